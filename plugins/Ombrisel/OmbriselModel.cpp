// Ombrisel's stone: the shared outline and crown over a pavilion of twelve moon facets,
// six triangles and six main facets; the check, the parameters and the sides table.
#include "OmbriselModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Shell.h"

namespace Ombrisel {

using namespace ThreeSided;

namespace {

// The outline points in the middle of the sides CA, AB and BC (lower ring 56, 72, 88).
constexpr int SideMiddle[3] = {8, 24, 40};

// Every point of the stone by vertex number; the crown lies between ring and pavilion.
struct Points {
    Model& m;
    Point3D& operator()(int v)
    {
        if (v < RingPointCount) return m.ring[v];
        if (v < FirstPavilionPoint) return m.crown[v - FirstTableCorner];
        return m.pavilion[v - FirstPavilionPoint];
    }
};

// The plane of side c that places its junction points: it holds the horizontal line
// through the centre of the girdle's lower face across the side's middle, and falls
// towards that middle at moonRotateAngle.
Plane3D InclinedPlane(const OmbriselData& d, const Point3D& middle)
{
    const double bottom = d.girdle * -0.5;
    const double rho = distance(Point2D(middle.x, middle.y), Point2D(0, 0));
    Line2D across;
    across.CreateLine_NormalVector_Point(UnitVector2D(middle.x, middle.y), Point2D(0, 0));
    const Line2D levelOne(Vector2D(0, 1), 1);  // y = 1
    Point2D H(0, 0);                           // stays at the centre when the middle lies on the y axis
    across.Cross_TwoLines(levelOne, H);
    Plane3D e;
    e.CreatePlane_3Points(Point3D(0, 0, bottom), Point3D(H.x, H.y, bottom),
                          Point3D(middle.x, middle.y, bottom - rho * std::tan(d.moonRotateAngle)));
    return e;
}

// The moon facet under quarter-side s: it holds the chord at the girdle bottom and falls
// towards the centre at moonFacetAngle.
Plane3D MoonPlane(const OmbriselData& d, const Point3D ring[RingPointCount], int s)
{
    const Point3D& a = ring[LowerRing + 4 * s];
    const Point3D& b = ring[LowerRing + (4 * s + 4) % OutlinePointCount];
    const UnitVector2D v(a.y - b.y, b.x - a.x);  // outward: the outline runs clockwise
    const UnitVector3D n(std::sin(d.moonFacetAngle) * v.x, std::sin(d.moonFacetAngle) * v.y,
                         -std::cos(d.moonFacetAngle));
    Plane3D e;
    e.CreatePlane_NormalVector_Point(n, Point3D(a.x, a.y, d.girdle * -0.5));
    return e;
}

void BuildPavilion(const OmbriselData& d, Model& m)
{
    Points P{m};
    const double bottom = d.girdle * -0.5;
    P(CuletVertex) = Point3D(d.culetX, d.culetY, bottom - d.pavilionDepth);

    Plane3D inclined[3];
    for (int c = 0; c < 3; ++c) inclined[c] = InclinedPlane(d, m.ring[LowerRing + SideMiddle[c]]);
    Plane3D moon[QuarterSides];
    for (int s = 0; s < QuarterSides; ++s) moon[s] = MoonPlane(d, m.ring, s);
    for (int c = 0; c < 3; ++c)
        for (int q = 0; q < 3; ++q)
            inclined[c].Cross_3_Planes(moon[4 * c + q], moon[4 * c + q + 1], P(FirstJunction + 3 * c + q));

    // The lower ring's middle points drop onto their moon facets.
    for (int s = 0; s < QuarterSides; ++s) {
        const int junction = FirstJunction + 3 * (s / 4) + std::min(s % 4, 2);
        const Plane3D facet =
            PlaneThrough(P(junction), P(LowerRing + 4 * s), P(LowerRing + (4 * s + 4) % OutlinePointCount));
        for (int i = 1; i <= 3; ++i) ProjectVertically(P(LowerRing + 4 * s + i), facet);
    }

    const Plane3D lowerFacets = Level(bottom - d.lowerFacets * d.pavilionDepth);

    // Near each corner: where the lines through the moon facets' lower points on either
    // side meet, seen from the culet, on the lower-facets plane.
    const struct {
        int vertex, a1, a2, b1, b2;
    } corners[] = {{120, 51, 53, 91, 93}, {122, 59, 61, 69, 67}, {124, 75, 77, 83, 85}};
    for (const auto& c : corners) {
        const Line2D first(Point2D(P(c.a1).x, P(c.a1).y), Point2D(P(c.a2).x, P(c.a2).y));
        const Line2D second(Point2D(P(c.b1).x, P(c.b1).y), Point2D(P(c.b2).x, P(c.b2).y));
        Point2D K(0, 0);
        first.Cross_TwoLines(second, K);
        const Line3D toCulet(P(CuletVertex) - Point3D(K.x, K.y, bottom), P(CuletVertex));
        toCulet.Cross_Line_Plane(lowerFacets, P(c.vertex));
    }

    // Between them: on the lower-facets plane and the main facets on either side.
    const struct {
        int vertex;
        int first[2], second[2];
    } sides[] = {{121, {120, 111}, {122, 113}}, {123, {122, 114}, {124, 116}}, {125, {124, 117}, {120, 119}}};
    for (const auto& s : sides)
        lowerFacets.Cross_3_Planes(PlaneThrough(P(CuletVertex), P(s.first[0]), P(s.first[1])),
                                   PlaneThrough(P(CuletVertex), P(s.second[0]), P(s.second[1])), P(s.vertex));
}

}  // namespace

Outline BuildModel(const OmbriselData& d, Model& m)
{
    m = Model{};
    const Shape s = ShapeOf(d);
    const Outline outline = BuildGirdle(s, m.ring);
    if (!IsComplete(outline)) return outline;
    BuildCrown(s, RadiusOfRingPoint4(m.ring), m.ring, m.crown);
    BuildPavilion(d, m);
    return outline;
}

int BuildVertices(DiamondCutting* diam)
{
    const OmbriselData* d = RecordAs<OmbriselData>(diam);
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

namespace {

// The facets below the moon facets, each by the three points its plane is built from, in
// their order around the stone from corner C over A to B.
constexpr int CheckedFacets[CheckedFacetCount][3] = {
    {120, 111, 48}, {126, 120, 111}, {121, 111, 112}, {121, 112, 113}, {126, 121, 113}, {122, 64, 113},
    {122, 114, 64}, {126, 122, 114}, {123, 114, 115}, {123, 115, 116}, {126, 123, 116}, {124, 80, 116},
    {124, 117, 80}, {126, 124, 117}, {125, 117, 118}, {125, 118, 119}, {126, 125, 119}, {119, 48, 120},
};

// Going around the stone the azimuths grow, and pass from +pi to -pi once on side AB, at
// facet 11 or 12; a step of half a turn or more there is that passage, not a turn back.
constexpr double AzimuthPassage = Pi;

// The facets' outward normals turn steadily around the stone, and every facet is less
// steep than the moon facets.
CheckResult CheckPavilionFacets(const OmbriselData& d, Model& m)
{
    Points P{m};
    double phi[CheckedFacetCount + 1];  // phi[k] for facet k = 1..18
    for (int k = 1; k <= CheckedFacetCount; ++k) {
        const int* v = CheckedFacets[k - 1];
        const Plane3D e = PlaneThrough(P(v[0]), P(v[1]), P(v[2]));
        phi[k] = Azimuth(e);
        const double slope = PavilionInclination(e);
        if (!std::isfinite(phi[k]) || !std::isfinite(slope)) return {Refusal::NotFinite, k};
        bool ordered = k != 1 && k != 7 && k != 13;  // the corners are compared after the walk
        if (k == 11 || k == 12) ordered = std::fabs(phi[k] - phi[k - 1]) < AzimuthPassage;
        if (ordered && phi[k] <= phi[k - 1]) return {Refusal::FacetOrder, k};
        if (slope >= d.moonFacetAngle) return {Refusal::FacetSlope, k};
    }
    if (phi[6] >= phi[7]) return {Refusal::FacetOrder, 7};
    if (phi[12] >= phi[13]) return {Refusal::FacetOrder, 13};
    if (phi[18] >= phi[1]) return {Refusal::FacetOrder, 1};
    return {};
}

}  // namespace

CheckResult CheckRanges(const OmbriselData& d)
{
    return FirstRefusal({CheckScale(d.scale), CheckAngle(d.moonFacetAngle, Refusal::MoonFacetAngle),
                         CheckAngle(d.moonRotateAngle, Refusal::MoonRotateAngle),
                         CheckAngle(d.crownAngle, Refusal::CrownAngle), CheckSharedRanges(ShapeOf(d))});
}

CheckResult CheckGeometry(const OmbriselData& d)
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
    const CheckResult facets = CheckPavilionFacets(d, m);
    if (facets.refusal != Refusal::None) return facets;
    const CheckResult girdle = CheckGirdleThickness(m.ring);
    if (girdle.refusal != Refusal::None) return girdle;
    // The stone in mm must be finite too.
    Point3D points[VertexCount], vertices[VertexCount];
    VertexOrder(m, points);
    if (!WriteScaledVertices(points, VertexCount, d.scale, vertices)) return {Refusal::NotFinite};
    return {};
}

CheckResult Check(const OmbriselData& d)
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
    BX_Diameter, DiameterFromC, DiameterFromB, BX_CrownAngle, BX_TableDiameter, BX_PavilionDepth,
    BX_GirdleThickness, BX_LowerFacets, IdMoonFacetAngle, IdMoonRotateAngle,
    IdK1, IdK2, IdK3, IdG1, IdG2, IdG3, IdFiA, IdFiB, IdFiC, IdSquareTable,
    BX_CuletX, BX_CuletY,
};
// clang-format on

// The fields only this cut has, read and written unchanged; null for any other identifier.
template <class D>
auto OwnField(D& d, int id) -> decltype(&d.pavilionDepth)
{
    switch (id) {
    case BX_PavilionDepth: return &d.pavilionDepth;
    case IdMoonFacetAngle: return &d.moonFacetAngle;
    case IdMoonRotateAngle: return &d.moonRotateAngle;
    default: return nullptr;
    }
}

}  // namespace

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, ParameterIds, static_cast<int>(std::size(ParameterIds)));
}

void NameParameter(ParameterInfo* info)
{
    switch (info->parameter) {
    case IdMoonFacetAngle: info->name = "Moon facet angle"; break;
    case IdMoonRotateAngle: info->name = "Moon rotate angle"; break;
    default: NameSharedParameter(info); break;
    }
}

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const OmbriselData* d = RecordAs<OmbriselData>(diam);
    if (!d) return 0;
    if (const double* field = OwnField(*d, id)) {
        *value = *field;
        return 1;
    }
    return GetSharedParameterValue(id, d->scale, ShapeOf(*d), value);
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    OmbriselData* d = RecordAs<OmbriselData>(diam);
    if (!d) return 0;
    return WriteOnCopy(*d, [&](OmbriselData& next) {
        if (double* field = OwnField(next, id)) {
            *field = value;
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
    for (int c = 0; c < 3; ++c) {  // moon facets
        const int g = LowerRing + 16 * c, r = FirstJunction + 3 * c;
        const int next = LowerRing + (16 * c + 16) % OutlinePointCount;
        b.facet({r, g, g + 1, g + 2, g + 3, g + 4});
        b.facet({r + 1, r, g + 4, g + 5, g + 6, g + 7, g + 8});
        b.facet({r + 2, r + 1, g + 8, g + 9, g + 10, g + 11, g + 12});
        b.facet({next, r + 2, g + 12, g + 13, g + 14, g + 15});
    }
    for (int c = 0; c < 3; ++c) {  // pavilion triangles
        const int k = FirstLowerPoint + 2 * c, m = k + 1, g = LowerRing + 16 * c, r = FirstJunction + 3 * c;
        const int p = c == 0 ? FirstJunction + JunctionCount - 1 : r - 1;
        b.facet({k, p, g});
        b.facet({k, g, r});
        b.facet({m, r, r + 1});
        b.facet({m, r + 1, r + 2});
    }
    for (int c = 0; c < 3; ++c) {  // pavilion main facets
        b.facet({CuletVertex, FirstLowerPoint + 2 * c, FirstJunction + 3 * c, FirstLowerPoint + 2 * c + 1});
        b.facet({CuletVertex, FirstLowerPoint + 2 * c + 1, FirstJunction + 3 * c + 2,
                 FirstLowerPoint + (2 * c + 2) % LowerPointCount});
    }
    return b.Finish();
}

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 2] == CuletVertex, "the pavilion main facets close the table");

}  // namespace Ombrisel
