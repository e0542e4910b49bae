// The 191-vertex five-fold model: the wavy girdle, the construction, the scalers, the
// correctness check, the parameter reader and writer, and the sides and colour tables.
#include "Fivefold191.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "CutToolkit.h"
#include "Shell.h"

namespace Fivefold191 {

namespace {

// The outline turns in 80 steps of pi / 8 of the wave parameter (full precision).
constexpr double OutlineStep = 0.39269908169872414;  // pi / 8
// The base circle and the wave term turn at these rates of the wave parameter: once and six
// times round in 80 steps, so the radius waves five times.
constexpr double BaseRate = 0.2;
constexpr double WaveRate = 1.2;
constexpr double BaseRadius = 0.6;

// Wave laws chosen by `wavy`.
constexpr double FirstPowerLaw = 2;  // from here cos(h)^(2n), n = floor(wavy) - 1
constexpr double DoubleWaveLaw = 9;  // from here cos(h)^2 cos(2h)^2
constexpr double PlainLaw = 10;      // from here (and below FirstPowerLaw) the plain amplitude

// The wavy stepper's dead band round the stored value and its floor.
constexpr double StepperDeadBand = 0.00001;
constexpr double MinWavy = 1;

// The main pavilion plane through the culet with inclination a, facing the chord u-v.
Plane3D MainPlane(double a, const Point3D& u, const Point3D& v, const Point3D& culet)
{
    const UnitVector2D r(u.y - v.y, v.x - u.x);
    Plane3D e;
    e.CreatePlane_NormalVector_Point(Vector3D(std::sin(a) * r.x, std::sin(a) * r.y, -std::cos(a)), culet);
    return e;
}

// P[m] from the outline: even m the corner main facet m/2, odd m the middle one.
Plane3D MainPlaneOf(const FenwarrowData& d, const Point3D* G, const Point3D& culet, int m)
{
    const int k = m / 2;
    if (m % 2 == 0) return MainPlane(d.pavAngleMain1, G[Wrap(16 * k - 8, OutlinePoints)], G[16 * k + 8], culet);
    return MainPlane(d.pavAngleMain2, G[16 * k], G[Wrap(16 * k + 16, OutlinePoints)], culet);
}

// The vertical plane through the axis and the lower girdle anchor L[8m].
Plane3D MeridianOf(const Point3D* lower, int m)
{
    return PlaneThrough(Point3D(0, 0, 0), Point3D(0, 0, 1), lower[8 * m]);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Girdle outline
// ---------------------------------------------------------------------------------

double WaveAmplitude(const FenwarrowData& d, int j)
{
    const double h = j * OutlineStep;
    const double w = d.wavy;
    if (w >= FirstPowerLaw && w < DoubleWaveLaw) {
        const int n = static_cast<int>(std::floor(w)) - 1;
        const double c = std::cos(h);
        double power = 1;
        for (int i = 0; i < 2 * n; ++i) power *= c;
        return d.convexity * power;
    }
    if (w >= DoubleWaveLaw && w < PlainLaw) {
        const double c = std::cos(h);
        const double c2 = std::cos(2 * h);
        return d.convexity * c * c * c2 * c2;
    }
    return d.convexity;  // also for a wavy that is not a number
}

void BuildGirdle(const FenwarrowData& d, Point3D out[GirdleVertexCount])
{
    const double k = 0.5 / (BaseRadius + d.convexity);
    for (int j = 0; j < OutlinePoints; ++j) {
        const double h = j * OutlineStep;
        const double phi1 = TruncatedHalfPi - BaseRate * h;
        const double phi2 = TruncatedHalfPi - WaveRate * h;
        const double s = WaveAmplitude(d, j);
        const double x = d.ratio * k * (BaseRadius * std::cos(phi1) + s * std::cos(phi2));
        const double y = k * (BaseRadius * std::sin(phi1) + s * std::sin(phi2));
        out[j] = Point3D(x, y, d.girdle / 2);
        out[OutlinePoints + j] = Point3D(x, y, -d.girdle / 2);
    }
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

void BuildModel(const FenwarrowData& d, Model& m)
{
    m = Model{};
    Point3D* const V = m.V;
    const double top = d.girdle / 2;

    Point3D rings[GirdleVertexCount];
    BuildGirdle(d, rings);
    const Point3D* const U = rings;
    const Point3D* const L = rings + OutlinePoints;
    for (int j = 0; j < OutlinePoints; ++j) {
        m.outline[j] = Point3D(U[j].x, U[j].y, 0);
        V[UpperGirdle + j] = U[j];
        V[LowerGirdle + j] = L[j];
    }
    const Point3D* const G = m.outline;

    // Table corners: the girdle corners seen from the table apex, cut by the table plane.
    const Point3D tableApex(0, 0, top + d.crownHeight * 0.5 / (0.5 - TableFactor * d.table));
    const Plane3D tablePlane = Level(top + d.crownHeight);
    for (int k = 0; k < Corners; ++k) {
        Line3D ray;
        ray.CreateLine_TwoPoints(tableApex, U[16 * k]);
        ray.Cross_Line_Plane(tablePlane, V[TableCorner + k]);
    }

    // Crown points: the girdle middle points seen from the crown apex.
    const Point3D crownApex(0, 0, top + 0.5 * std::tan(d.crownAngle2));
    const Plane3D crownPointLevel = Level(top + d.crownMiddleHeight);
    for (int k = 0; k < Corners; ++k) {
        Line3D ray;
        ray.CreateLine_TwoPoints(crownApex, U[8 + 16 * k]);
        ray.Cross_Line_Plane(crownPointLevel, V[CrownPoint + k]);
    }

    // The upper girdle edge follows the upper girdle facets; only the anchors stay at +g/2.
    for (int s = 0; s < MainFacets; ++s) {
        const Plane3D facet = PlaneThrough(U[8 * s], U[Wrap(8 * s + 8, OutlinePoints)], V[CrownPoint + s / 2]);
        for (int i = 1; i <= 7; ++i) ProjectVertically(V[UpperGirdle + 8 * s + i], facet);
    }

    V[Culet] = Point3D(0, 0, -(top + d.pavilionDepth));
    for (int s = 0; s < MainFacets; ++s) m.main[s] = MainPlaneOf(d, G, V[Culet], s);

    Plane3D meridian[MainFacets];
    for (int s = 0; s < MainFacets; ++s) meridian[s] = MeridianOf(L, s);

    const Plane3D cornerLevel = Level(-(top + d.pavCornerDepth));
    const Plane3D middleLevel = Level(-(top + d.pavCornerDepth2));
    for (int k = 0; k < Corners; ++k) {
        cornerLevel.Cross_3_Planes(m.main[2 * k], meridian[2 * k], V[PavilionCorner + k]);
        middleLevel.Cross_3_Planes(m.main[2 * k + 1], meridian[2 * k + 1], V[PavilionMiddle + k]);
    }

    const Plane3D lowerFacetLevel = Level(-(top + d.lowerFacets * d.pavilionDepth));
    for (int s = 0; s < MainFacets; ++s)
        lowerFacetLevel.Cross_3_Planes(m.main[s], m.main[Wrap(s + 1, MainFacets)], V[LowerFacetPoint + s]);

    // The lower girdle edge follows the lower girdle facets.
    for (int s = 0; s < MainFacets; ++s) {
        const Point3D& corner = V[PavilionCorner + Wrap((s + 1) / 2, Corners)];
        const Plane3D facet = PlaneThrough(corner, L[8 * s], L[Wrap(8 * s + 8, OutlinePoints)]);
        for (int i = 1; i <= 7; ++i) ProjectVertically(V[LowerGirdle + 8 * s + i], facet);
    }
}

int BuildVertices(DiamondCutting* diam)
{
    const FenwarrowData* d = RecordAs<FenwarrowData>(diam);
    if (!d || !diam->vertex) return 0;
    Model m;
    BuildModel(*d, m);
    return WriteScaledVertices(m.V, VertexCount, d->diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Scalers
// ---------------------------------------------------------------------------------

void ScaleCrown(double f, FenwarrowData& d)
{
    d.crownAngle2 = std::atan2(f * 0.5 * std::tan(d.crownAngle2), 0.5);
    d.crownHeight = d.crownHeight * f;
    d.crownMiddleHeight = d.crownMiddleHeight * f;
}

void ScalePavilion(double f, FenwarrowData& d)
{
    const double top = d.girdle / 2;
    Point3D rings[GirdleVertexCount];
    BuildGirdle(d, rings);
    Point3D G[OutlinePoints];
    for (int j = 0; j < OutlinePoints; ++j) G[j] = Point3D(rings[j].x, rings[j].y, 0);
    const Point3D* const L = rings + OutlinePoints;

    Point3D culet(0, 0, -(top + d.pavilionDepth));
    const Plane3D corner = MainPlaneOf(d, G, culet, 0);
    const Plane3D middle = MainPlaneOf(d, G, culet, 1);
    Point3D Q, M, E;
    Level(-(top + d.pavCornerDepth)).Cross_3_Planes(corner, MeridianOf(L, 0), Q);
    Level(-(top + d.pavCornerDepth2)).Cross_3_Planes(middle, MeridianOf(L, 1), M);
    Level(-(top + d.lowerFacets * d.pavilionDepth)).Cross_3_Planes(corner, middle, E);

    for (Point3D* p : {&Q, &M, &E, &culet}) p->z = (p->z + top) * f - top;

    d.pavAngleMain1 = PavilionInclination(PlaneThrough(Q, culet, E));
    d.pavAngleMain2 = PavilionInclination(PlaneThrough(M, culet, E));
    d.pavilionDepth = d.pavilionDepth * f;
    d.pavCornerDepth = d.pavCornerDepth * f;
    d.pavCornerDepth2 = d.pavCornerDepth2 * f;
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const FenwarrowData& d)
{
    if (d.diameter <= 0) return {Refusal::Diameter};
    if (d.lowerFacets > 1) return {Refusal::LowerFacetsAboveOne};
    if (d.lowerFacets <= 0) return {Refusal::LowerFacetsNotPositive};
    if (d.girdle < 0) return {Refusal::GirdleNegative};
    if (d.crownMiddleHeight <= 0) return {Refusal::CrownMiddleNotPositive};
    if (d.crownHeight <= d.crownMiddleHeight) return {Refusal::CrownMiddleNotBelowTable};
    if (d.pavCornerDepth <= 0) return {Refusal::PavCornerNotPositive};
    return {};
}

namespace {

// The girdle vertices 10 + i and 90 + i tested for i = 0 .. 40: by the stone's mirror
// symmetry half the girdle answers for the whole.
constexpr int CheckedGirdleVertices = 41;

// One tested pavilion sector: the vertices of its inner small facet, outer small facet and
// lower girdle facet, in the order their planes are built.
struct PavilionSector {
    int inner[3];
    int outer[3];
    int girdle[3];
    bool limited;  // the lower girdle facet is held to MaxInclination
};

constexpr PavilionSector PavilionSectors[] = {
    {{170, 179, 189}, {170, 179, 162}, {170, 90, 162}, true},
    {{170, 175, 180}, {170, 175, 98}, {170, 90, 98}, true},
    {{171, 175, 181}, {171, 175, 98}, {171, 98, 106}, false},
    {{171, 176, 182}, {171, 176, 114}, {171, 106, 114}, false},
    {{172, 176, 183}, {172, 176, 114}, {172, 114, 122}, false},
    {{172, 177, 184}, {172, 177, 130}, {172, 122, 130}, false},
    {{173, 177, 185}, {173, 177, 130}, {173, 130, 138}, false},
};

}  // namespace

CheckResult CheckGeometry(const FenwarrowData& d)
{
    Model m;
    BuildModel(d, m);
    const Point3D* const V = m.V;
    if (!PointsAreFinite(V, VertexCount)) return {Refusal::NotFinite};
    auto plane = [V](const int(&p)[3]) { return PlaneThrough(V[p[0]], V[p[1]], V[p[2]]); };

    // Crown, one sector: it must grow steeper from the table outwards. Every test is a
    // refusal condition that a NaN would slip through, so the measures must be numbers.
    const double upperGirdle = CrownInclination(plane({5, 10, 18}));
    const double crownTriangle = CrownInclination(plane({5, 0, 10}));
    const double star = CrownInclination(plane({0, 1, 5}));
    if (!AllFinite({upperGirdle, crownTriangle, star})) return {Refusal::NotFinite};
    if (upperGirdle > MaxInclination) return {Refusal::CrownTooSteep};
    if (crownTriangle >= upperGirdle) return {Refusal::CrownTriangleTooSteep};
    if (crownTriangle <= star) return {Refusal::CrownTriangleTooFlat};

    for (int i = 0; i < CheckedGirdleVertices; ++i) {
        const double upper = V[UpperGirdle + i].z;
        if (upper < V[LowerGirdle + i].z) return {Refusal::GirdleUpperBelowLower, i};
        if (V[CrownPoint].z <= upper) return {Refusal::GirdleAboveCrownPoints, i};
        if (V[PavilionCorner].z >= upper) return {Refusal::GirdleBelowPavilionCorners, i};
    }

    // Pavilion: it must grow steeper from the main facets outwards.
    for (int s = 0; s < static_cast<int>(std::size(PavilionSectors)); ++s) {
        const PavilionSector& sector = PavilionSectors[s];
        const double inner = PavilionInclination(plane(sector.inner));
        const double outer = PavilionInclination(plane(sector.outer));
        const double girdle = PavilionInclination(plane(sector.girdle));
        if (!AllFinite({inner, outer, girdle})) return {Refusal::NotFinite, s};
        if (sector.limited && girdle > MaxInclination) return {Refusal::PavilionTooSteep, s};
        if (outer <= inner) return {Refusal::PavilionSmallFacetTooFlat, s};
        if (outer >= girdle) return {Refusal::PavilionSmallFacetTooSteep, s};
    }

    // The lower-facet points next to the y axis stay on the +x side: lower facets that
    // reach the culet or cross the axis fail here.
    if (V[LowerFacetPoint].x <= 0) return {Refusal::LowerFacetPoint180};
    if (V[LowerFacetPoint + 4].x <= 0) return {Refusal::LowerFacetPoint184};
    return {};
}

CheckResult Check(const FenwarrowData& d)
{
    const CheckResult ranges = CheckRanges(d);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d);
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

double TotalHeight(const FenwarrowData& d) { return d.pavilionDepth + d.girdle + d.crownHeight; }

namespace {

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,      IdSecondDiameter,        BX_GirdleRatio,     IdTotalHeightMm,
    BX_TotalHeight,   IdTotalHeightFixPercent, IdTotalHeightFixMm, BX_CrownHeight,
    IdCrownHeight2,   IdCrownMiddleHeight,     BX_CrownAngle,      IdCrownAngle2,
    BX_TableDiameter, BX_GirdleThickness,      IdConvexity,        BX_PavilionDepth,
    IdPavilionDepth2, BX_PavilionAngle,        IdPavAngleMain1,    IdPavAngleMain2,
    IdPavCornerDepth, IdPavCornerDepth2,       IdLowerFacets,      IdWavy,
};

void ScaleCrownOf(void* data, double f) { ScaleCrown(f, *static_cast<FenwarrowData*>(data)); }
void ScalePavilionOf(void* data, double f) { ScalePavilion(f, *static_cast<FenwarrowData*>(data)); }

// IdWavy: one whole step towards v whatever the distance, never below MinWavy; values
// within the dead band (or not a number) change nothing.
void StepWavy(double v, double& wavy)
{
    const double w = wavy;
    if (v > w + StepperDeadBand) {
        wavy = w + 1;
    } else if (v < w - StepperDeadBand) {
        wavy = w - 1;
        if (wavy < MinWavy) wavy = MinWavy;
    }
}

// The writer's body, working on a copy the caller commits.
int Write(double v, int id, FenwarrowData& d)
{
    const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &d, ScaleCrownOf, ScalePavilionOf};
    switch (id) {
    case BX_Diameter: d.diameter = v; return 1;
    case BX_GirdleRatio: d.ratio = v; return 1;
    case IdSecondDiameter: return SetSecondDiameter(v, d.diameter, &d.ratio);
    case BX_TotalHeight: return SetTotalHeight(heights, v);
    case IdTotalHeightMm: return SetTotalHeightMm(heights, v);
    case IdTotalHeightFixMm: return SetTotalHeightFixMm(heights, v, FixMmRule::GirdleOverFactor);
    case IdTotalHeightFixPercent: return SetTotalHeightFixPercent(heights, v, FixPercentRule::FractionTimesDFiniteInputs);
    case BX_CrownHeight: return SetHeightByScale(v, d.crownHeight, &d, ScaleCrownOf);
    case IdCrownHeight2: d.crownHeight = v; return 1;
    case IdCrownMiddleHeight: d.crownMiddleHeight = v; return 1;
    case BX_CrownAngle: d.crownHeight = std::tan(v) * (0.5 - TableFactor * d.table); return 1;
    case IdCrownAngle2: d.crownAngle2 = v; return 1;
    case BX_TableDiameter: d.table = v; return 1;
    case BX_GirdleThickness: d.girdle = v; return 1;
    case IdConvexity: d.convexity = v; return 1;
    case BX_PavilionDepth: return SetHeightByScale(v, d.pavilionDepth, &d, ScalePavilionOf);
    case IdPavilionDepth2: d.pavilionDepth = v; return 1;
    case BX_PavilionAngle: {
        if (!Usable(d.pavilionDepth)) return 0;
        const double f = 0.5 * std::tan(v) / d.pavilionDepth;
        if (!std::isfinite(f)) return 0;
        ScalePavilion(f, d);
        return 1;
    }
    case IdPavAngleMain1: d.pavAngleMain1 = v; return 1;
    case IdPavAngleMain2: d.pavAngleMain2 = v; return 1;
    case IdPavCornerDepth: d.pavCornerDepth = v; return 1;
    case IdPavCornerDepth2: d.pavCornerDepth2 = v; return 1;
    case IdLowerFacets: d.lowerFacets = v; return 1;
    case IdWavy: StepWavy(v, d.wavy); return 1;
    default: return 0;
    }
}

}  // namespace

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, ParameterIds, static_cast<int>(std::size(ParameterIds)));
}

void NameParameter(ParameterInfo* info)
{
    if (NameHeightRow(info)) return;
    const char* name = nullptr;
    switch (info->parameter) {
    case IdConvexity: name = "Girdle convexity"; break;
    case IdCrownHeight2: name = "Crown height 2"; break;
    case IdCrownMiddleHeight: name = "Crown ht. middle"; break;
    case IdPavilionDepth2: name = "Pavilion depth 2"; break;
    case IdPavCornerDepth: name = "Pav. corner depth"; break;
    case IdPavCornerDepth2: name = "Pav. corn.depth 2"; break;
    case IdLowerFacets: name = "Lower facets depth"; break;
    case IdPavAngleMain1: name = "Pav.angle main 1"; break;
    case IdPavAngleMain2: name = "Pav.angle main 2"; break;
    case IdCrownAngle2: name = "Crown angle 2"; break;
    case IdWavy: name = "Wavy"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
}

int GetParameterValue(int id, const FenwarrowData& d, double* value)
{
    double v;
    switch (id) {
    case BX_Diameter: v = d.diameter; break;
    case IdSecondDiameter: v = d.ratio * d.diameter; break;
    case BX_GirdleRatio: v = d.ratio; break;
    case IdTotalHeightMm:
    case IdTotalHeightFixPercent: v = TotalHeight(d) * d.diameter; break;
    case BX_TotalHeight:
    case IdTotalHeightFixMm: v = TotalHeight(d); break;
    case BX_CrownHeight:
    case IdCrownHeight2: v = d.crownHeight; break;
    case IdCrownMiddleHeight: v = d.crownMiddleHeight; break;
    // BX_CrownAngle and BX_PavilionAngle measure as if the girdle radius were 0.5 in every
    // direction.
    case BX_CrownAngle: v = std::atan2(d.crownHeight, 0.5 - TableFactor * d.table); break;
    case IdCrownAngle2: v = d.crownAngle2; break;
    case BX_TableDiameter: v = d.table; break;
    case BX_GirdleThickness: v = d.girdle; break;
    case IdConvexity: v = d.convexity; break;
    case BX_PavilionDepth:
    case IdPavilionDepth2: v = d.pavilionDepth; break;
    case BX_PavilionAngle: v = std::atan2(d.pavilionDepth, 0.5); break;
    case IdPavAngleMain1: v = d.pavAngleMain1; break;
    case IdPavAngleMain2: v = d.pavAngleMain2; break;
    case IdPavCornerDepth: v = d.pavCornerDepth; break;
    case IdPavCornerDepth2: v = d.pavCornerDepth2; break;
    case IdLowerFacets: v = d.lowerFacets; break;
    case IdWavy: v = d.wavy; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, FenwarrowData& d)
{
    return WriteOnCopy(d, [&](FenwarrowData& next) { return Write(value, id, next); });
}

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

namespace {

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    // table
    b.facet({0, 4, 3, 2, 1});
    // star facets
    for (int k = 0; k < 5; ++k) b.facet({5 + k, k, Wrap(k + 1, 5)});
    // Crown triangles: two per table corner k, either side of the edge from the corner to
    // girdle corner 10 + 16k.
    b.facet({0, 10, 9});
    b.facet({0, 5, 10});
    b.facet({5, 1, 26});
    b.facet({1, 6, 26});
    b.facet({6, 2, 42});
    b.facet({2, 7, 42});
    b.facet({3, 58, 7});
    b.facet({3, 8, 58});
    b.facet({4, 74, 8});
    b.facet({4, 9, 74});
    // upper girdle facets
    for (int m = 0; m < 10; ++m) {
        const auto u = [&](int i) { return 10 + Wrap(8 * m + 8 - i, 80); };
        b.facet({5 + m / 2, u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7), u(8)});
    }
    // girdle
    for (int j = 0; j < 80; ++j) b.facet({10 + j, 10 + Wrap(j + 1, 80), 90 + Wrap(j + 1, 80), 90 + j});
    // lower girdle facets
    for (int n = 0; n < 10; ++n) {
        const auto l = [&](int i) { return 90 + Wrap(8 * n - 8 + i, 80); };
        b.facet({170 + n / 2, l(0), l(1), l(2), l(3), l(4), l(5), l(6), l(7), l(8)});
    }
    // small pavilion triangles
    for (int k = 0; k < 5; ++k) {
        b.facet({170 + k, 180 + Wrap(2 * k - 1, 10), 175 + Wrap(k - 1, 5)});  // inner
        b.facet({170 + k, 175 + Wrap(k - 1, 5), 90 + Wrap(16 * k - 8, 80)});  // outer
        b.facet({170 + k, 90 + 16 * k + 8, 175 + k});                         // outer
        b.facet({170 + k, 175 + k, 180 + 2 * k});                             // inner
    }
    // pavilion main facets
    for (int m = 0; m < 10; ++m) {
        const int c = m % 2 == 0 ? 170 + m / 2 : 175 + (m - 1) / 2;
        b.facet({190, 180 + Wrap(m - 1, 10), c, 180 + m});
    }
    return b.Finish();
}

// The facet groups in sides-table order. The twenty small pavilion triangles go round each
// pavilion corner as inner, outer, outer, inner: two pairs per corner, each pair one group.
constexpr int GroupSizes[] = {1, 5, 10, 10, 80, 10, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 10};

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 1] == MAXPHINDEX && SidesTable[SidesEntries - 2] == 190,
              "the 146 facets fill the table up to its end mark");

// One pair of codes per group, in GroupSizes order: table, star facets, crown triangles,
// upper girdle, girdle, lower girdle, the ten small pavilion pairs, main facets.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {40, 40}, {25, 25}, {30, 35}, {20, 25}, {20, 15}, {23, 27},
    {40, 30}, {35, 40}, {40, 30}, {35, 40}, {40, 30}, {35, 40}, {40, 30}, {35, 40}, {40, 30}, {35, 40},
    {20, 25},
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {74, 74}, {60, 60}, {70, 78}, {62, 66}, {70, 74}, {66, 62},
    {69, 72}, {75, 69}, {69, 72}, {75, 69}, {69, 72}, {75, 69}, {69, 72}, {75, 69}, {69, 72}, {75, 69},
    {70, 74},
}});

constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(GroupSizes, {{
    {42, 42}, {90, 90}, {70, 78}, {80, 88}, {10, 15}, {80, 88},
    {60, 35}, {56, 60}, {60, 35}, {56, 60}, {60, 35}, {56, 60}, {60, 35}, {56, 60}, {60, 35}, {56, 60},
    {90, 98},
}});
// clang-format on

}  // namespace Fivefold191
