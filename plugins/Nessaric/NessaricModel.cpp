// Nessaric's stone: the shared outline and crown, a pavilion of six lower facet points
// around an offset culet, the check, the parameters and the sides table.
#include "NessaricModel.h"

#include <cmath>
#include <iterator>

#include "Shell.h"

namespace Nessaric {

using namespace ThreeSided;

namespace {

// The crown closes over a girdle of this radius whatever the outline.
constexpr double CrownApexRadius = 0.5;
// The culet lies tan(pavilionAngle) times this below the girdle bottom.
constexpr double PavilionRadius = 0.5;

Point3D& CuletOf(Model& m) { return m.pavilion[CuletVertex - FirstPavilionPoint]; }

// Lower facet points at the fraction lowerFacets of the way from the tangent corners (at
// the girdle bottom) to the culet; the lower ring's middle points drop onto the facets.
void BuildPavilion(const NessaricData& d, Model& m)
{
    const double bottom = d.girdle * -0.5;
    Point3D& U = CuletOf(m);
    U = Point3D(d.culetX, d.culetY, bottom - std::tan(d.pavilionAngle) * PavilionRadius);
    Point2D X[StarCount];
    TangentCorners(m.ring, X);
    const double f = 1 - d.lowerFacets;
    for (int k = 0; k < StarCount; ++k)
        m.pavilion[k] = Point3D(U.x - f * (U.x - X[k].x), U.y - f * (U.y - X[k].y), U.z - f * (U.z - bottom));
    for (int q = 0; q < QuarterSides; ++q) {
        const Plane3D facet = PlaneThrough(m.pavilion[(q + 1) / 2 % StarCount], m.ring[LowerRing + 4 * q],
                                           m.ring[LowerRing + (4 * q + 4) % OutlinePointCount]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(m.ring[LowerRing + 4 * q + i], facet);
    }
}

}  // namespace

Outline BuildModel(const NessaricData& d, Model& m)
{
    m = Model{};
    const Shape s = ShapeOf(d);
    const Outline outline = BuildGirdle(s, m.ring);
    if (!IsComplete(outline)) return outline;
    BuildCrown(s, CrownApexRadius, m.ring, m.crown);
    BuildPavilion(d, m);
    return outline;
}

int BuildVertices(DiamondCutting* diam)
{
    const NessaricData* d = RecordAs<NessaricData>(diam);
    if (!d || !diam->vertex) return 0;
    Model m;
    if (!IsComplete(BuildModel(*d, m))) return 0;
    Point3D points[VertexCount];
    VertexOrder(m, points);
    return WriteScaledVertices(points, VertexCount, d->scale, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const NessaricData& d)
{
    return FirstRefusal({CheckScale(d.scale), CheckAngle(d.crownAngle, Refusal::CrownAngle),
                         CheckAngle(d.pavilionAngle, Refusal::PavilionAngle), CheckSharedRanges(ShapeOf(d))});
}

CheckResult CheckGeometry(const NessaricData& d)
{
    Model m;
    const CheckResult outline = CheckOutline(BuildModel(d, m));
    if (outline.refusal != Refusal::None) return outline;
    // Every test is a refusal condition that a NaN would slip through.
    if (!PointsAreFinite(m.ring, OutlinePointCount) || !PointsAreFinite(m.crown, CrownPointCount))
        return {Refusal::NotFinite};
    const CheckResult crown = CheckCrown(m.ring, m.crown);
    if (crown.refusal != Refusal::None) return crown;
    if (!PointsAreFinite(m.ring, RingPointCount) || !PointsAreFinite(m.pavilion, std::size(m.pavilion)))
        return {Refusal::NotFinite};
    const CheckResult girdle = CheckGirdleThickness(m.ring);
    if (girdle.refusal != Refusal::None) return girdle;
    // The stone in mm must be finite too.
    Point3D points[VertexCount], vertices[VertexCount];
    VertexOrder(m, points);
    if (!WriteScaledVertices(points, VertexCount, d.scale, vertices)) return {Refusal::NotFinite};
    return {};
}

CheckResult Check(const NessaricData& d)
{
    const CheckResult ranges = CheckRanges(d);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d);
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

namespace {

// clang-format off
constexpr int ParameterIds[] = {
    BX_Diameter, DiameterFromC, DiameterFromB, BX_CrownAngle, BX_TableDiameter, BX_PavilionAngle,
    BX_GirdleThickness, BX_LowerFacets,
    IdK1, IdK2, IdK3, IdG1, IdG2, IdG3, IdFiA, IdFiB, IdFiC, IdSquareTable,
    BX_CuletX, BX_CuletY,
};
// clang-format on

}  // namespace

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, ParameterIds, static_cast<int>(std::size(ParameterIds)));
}

void NameParameter(ParameterInfo* info) { NameSharedParameter(info); }

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const NessaricData* d = RecordAs<NessaricData>(diam);
    if (!d) return 0;
    if (id == BX_PavilionAngle) {
        *value = d->pavilionAngle;
        return 1;
    }
    return GetSharedParameterValue(id, d->scale, ShapeOf(*d), value);
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    NessaricData* d = RecordAs<NessaricData>(diam);
    if (!d) return 0;
    return WriteOnCopy(*d, [&](NessaricData& next) {
        if (id == BX_PavilionAngle) {
            next.pavilionAngle = value;
            return 1;
        }
        Shape s = ShapeOf(next);
        if (!SetSharedParameterValue(value, id, next.scale, s)) return 0;
        StoreShape(s, next);
        return 1;
    });
}

// ---------------------------------------------------------------------------------
// Sides table
// ---------------------------------------------------------------------------------

namespace {

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    AddCrownAndGirdleFacets(b);
    auto lower = [](int i) { return LowerRing + Wrap(i, OutlinePointCount); };
    for (int j = 0; j < StarCount; ++j) {  // lower girdle facets
        const int p = FirstLowerPoint + j;
        b.facet({p, lower(8 * j - 4), lower(8 * j - 3), lower(8 * j - 2), lower(8 * j - 1), lower(8 * j)});
        b.facet({p, lower(8 * j), lower(8 * j + 1), lower(8 * j + 2), lower(8 * j + 3), lower(8 * j + 4)});
    }
    for (int j = 0; j < StarCount; ++j)  // pavilion main facets
        b.facet({CuletVertex, FirstLowerPoint + j, lower(8 * j + 4), FirstLowerPoint + (j + 1) % StarCount});
    return b.Finish();
}

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 2] == CuletVertex, "the pavilion main facets close the table");

}  // namespace Nessaric
