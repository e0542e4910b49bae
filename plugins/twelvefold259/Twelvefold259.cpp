// The 259-vertex twelve-fold model: girdle laws, the crown-then-pavilion construction, the
// correctness check, the parameter reader and writer, and the sides and colour tables.
#include "Twelvefold259.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "Shell.h"

namespace Twelvefold259 {

namespace {

// Steps of the girdle laws, cut short on purpose: the wavy girdle takes 2 pi / 96 to full
// precision, the superellipse girdle and the ring pi / 48 and pi / 3 from pi cut short.
constexpr double WavyStep = 0.06544984694978735;          // 2 pi / 96
constexpr double SuperellipseStep = 0.06544984694791667;  // 3.1415926535 / 48
constexpr double RingStep = 1.0471975511666667;           // 6.283185307 / 6
// The wavy cut's main pavilion facets aim at the plain ellipse, whatever the wave.
constexpr double EllipseExponent = 2;  // SuperellipseExponent(0)

// Checks
constexpr double MinDiameter = 1e-5;
constexpr double MinDeviation = -0.25;
constexpr double MaxDeviation = 0.4;
constexpr double MinTable = 0.01;
constexpr double MinRatio = 0.5;
constexpr double MinGirdleBand = 1e-6;  // the girdle band's least thickness

// The horizontal chord across ring point i: point i - 4 minus point i + 4 (a 96-point ring).
UnitVector3D Chord(const Point3D* ring, int i)
{
    const Point3D& a = ring[Wrap(i - 4, GirdlePoints)];
    const Point3D& b = ring[Wrap(i + 4, GirdlePoints)];
    return UnitVector3D(a.x - b.x, a.y - b.y, 0);
}

// The ring on the superellipse of exponent n (2: the ellipse):
// R[i] = (ratio scale q cos s, -scale q sin s, 0), s = i RingStep - pi/2.
void SuperellipseRing(const CutData& d, Point3D out[RingSize], double scale, double n)
{
    for (int i = 0; i < RingSize; ++i) {
        const double s = i * RingStep - TruncatedHalfPi;
        const double q = 1 / SuperellipseRho(std::sin(s), std::cos(s), n);
        out[i] = Point3D(d.ratio * scale * q * std::cos(s), -scale * q * std::sin(s), 0);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// Girdle laws
// ---------------------------------------------------------------------------------

bool BuildGirdle(const CutData& d, GirdleLaw law, Point3D out[GirdleVertexCount])
{
    if (law == GirdleLaw::Wavy) {
        // r = 0.5 / (deviation cos 12t + 1): 0.5 / (1 + deviation) at the sector centres 8k,
        // 0.5 / (1 - deviation) between them. t starts a little short of pi/2 (on +y) and
        // runs clockwise seen from above.
        for (int i = 0; i < GirdlePoints; ++i)
            out[i] = WavyOutlinePoint(TruncatedHalfPi - i * WavyStep, 12, d.deviation, d.ratio, d.girdle * 0.5);
    } else {
        // The points on |x / (0.5 ratio)|^n + |y / 0.5|^n = 1, clockwise from +y seen from
        // above: n from 1 (the rhombus) through 2 (the ellipse) to 400.
        if (SuperellipseRefuses(d.deviation)) return false;
        const double n = SuperellipseExponent(d.deviation);
        for (int i = 0; i < GirdlePoints; ++i) {
            const double s = i * SuperellipseStep - TruncatedHalfPi;
            const double q = 1 / SuperellipseRho(std::cos(s), std::sin(s), n);
            out[i] = Point3D(0.5 * d.ratio * q * std::cos(s), -0.5 * q * std::sin(s), d.girdle * 0.5);
        }
    }
    for (int i = 0; i < GirdlePoints; ++i) out[GirdlePoints + i] = Point3D(out[i].x, out[i].y, d.girdle * -0.5);
    return true;
}

bool RingPoints(const CutData& d, GirdleLaw law, Point3D out[RingSize], double scale)
{
    if (law == GirdleLaw::Wavy) {
        SuperellipseRing(d, out, scale, EllipseExponent);
        return true;
    }
    if (SuperellipseRefuses(d.deviation)) return false;
    SuperellipseRing(d, out, scale, SuperellipseExponent(d.deviation));
    return true;
}

double ReferenceHalfWidth(const CutData& d, GirdleLaw law)
{
    // The wavy girdle's y at its first point, 0.5 / (1 + deviation) to rounding (its t is
    // the cut-short pi/2); every superellipse of the law passes through (0, 0.5).
    if (law == GirdleLaw::Wavy)
        return std::sin(TruncatedHalfPi) * 0.5 / (std::cos(12 * TruncatedHalfPi) * d.deviation + 1);
    return 0.5;
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

void BuildCrown(const CutData& d, GirdleLaw law, Model& m)
{
    m = Model{};
    m.girdleBuilt = BuildGirdle(d, law, m.G);

    const UnitVector3D Y(0, 1, 0);
    m.w = ReferenceHalfWidth(d, law);

    // Main crown facets: through upper girdle point 8k, along the chord across it, aimed
    // at the crown apex on the axis.
    const double apexZ = d.girdle / 2 + m.w * std::tan(d.crownAngle);
    for (int k = 0; k < 12; ++k) {
        const Point3D& g = m.G[8 * k];
        const UnitVector3D toApex(-g.x, -g.y, apexZ - g.z);
        m.crownMain[k].CreatePlane_2Vectors_Point(toApex, Chord(m.G, 8 * k), g);
    }

    const Plane3D down = Level(d.girdle / 2 + d.crownDownHeight);
    for (int k = 0; k < 12; ++k) down.Cross_3_Planes(m.crownMain[k], m.crownMain[Wrap(k + 1, 12)], m.C[24 + k]);

    for (int j = 0; j < 24; ++j) m.meridian[j].CreatePlane_3Points(Point3D(0, 0, 0), Point3D(0, 0, 1), m.G[4 * j]);

    const Plane3D middle = Level(d.girdle / 2 + d.crownMiddleHeight);
    for (int k = 0; k < 12; ++k) middle.Cross_3_Planes(m.crownMain[k], m.meridian[2 * k], m.C[12 + k]);

    for (int k = 0; k < 12; ++k)
        m.crownUpper[k].CreatePlane_3Points(m.C[24 + k], m.C[12 + k], m.C[12 + Wrap(k + 1, 12)]);

    // Table: corner 0 lies at y = table/2 on upper crown facet 0; the table's height follows.
    const Plane3D tableEdge(Y, d.table * 0.5);
    m.crownUpper[0].Cross_3_Planes(tableEdge, m.meridian[1], m.tableProbe);
    const Plane3D tablePlane = Level(m.tableProbe.z);
    for (int k = 0; k < 12; ++k) tablePlane.Cross_3_Planes(m.crownUpper[k], m.meridian[2 * k + 1], m.C[k]);

    // The upper girdle edge between the corners follows the upper girdle facets.
    for (int j = 0; j < 24; ++j) {
        Plane3D facet;
        facet.CreatePlane_3Points(m.G[4 * j], m.G[Wrap(4 * j + 4, 96)], m.C[24 + j / 2]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(m.G[4 * j + i], facet);
    }
}

void BuildPavilion(const CutData& d, GirdleLaw law, Model& m)
{
    Point3D* lower = m.G + 96;

    m.P[30] = Point3D(0, 0, -d.pavilionDepth - d.girdle / 2);

    // Pavilion up facets: through lower girdle point 8k, along the chord across it, aimed
    // at the pavilion up apex on the axis.
    const double apexDrop = m.w * std::tan(d.pavilionUpAngle);
    for (int k = 0; k < 12; ++k) {
        const Point3D& h = lower[8 * k];
        const UnitVector3D fromApex(h.x, h.y, h.z + d.girdle / 2 + apexDrop);
        m.pavilionUp[k].CreatePlane_2Vectors_Point(Chord(m.G, 8 * k), fromApex, h);
    }

    const Plane3D upLevel = Level(-d.pavilionUpHeight - d.girdle / 2);
    for (int k = 0; k < 12; ++k) upLevel.Cross_3_Planes(m.pavilionUp[k], m.pavilionUp[Wrap(k + 1, 12)], m.P[k]);

    // Main pavilion facets: through the culet, aimed by the ring of six points.
    Point3D R[6] = {};
    m.ringBuilt = RingPoints(d, law, R, d.pavilionDepth / std::tan(d.mainPavilionAngle));
    for (int i = 0; i < 6; ++i) {
        const UnitVector3D fromBase(R[i].x, R[i].y, R[i].z + d.pavilionDepth);
        m.pavilionMain[i].CreatePlane_2Vectors_Point(Chord(lower, 16 * i), fromBase, m.P[30]);
    }

    const Plane3D lowerFacetsLevel = Level(-(d.lowerFacetsDepth * d.pavilionDepth) - d.girdle / 2);
    for (int i = 0; i < 6; ++i)
        lowerFacetsLevel.Cross_3_Planes(m.pavilionMain[i], m.pavilionMain[Wrap(i + 1, 6)], m.P[24 + i]);

    // Even points of the pavilion middle ring: two are built, four mirrored (the girdle is
    // symmetric in x and in y under both laws).
    const Plane3D planeX(UnitVector3D(1, 0, 0), 0);
    Plane3D sector2;
    sector2.CreatePlane_3Points(Point3D(0, 0, 0), m.P[30], lower[16]);
    planeX.Cross_3_Planes(m.pavilionUp[0], m.pavilionMain[0], m.P[12]);
    sector2.Cross_3_Planes(m.pavilionUp[2], m.pavilionMain[1], m.P[14]);
    m.P[16] = MirrorY(m.P[14]);
    m.P[18] = MirrorY(m.P[12]);
    m.P[20] = MirrorX(m.P[16]);
    m.P[22] = MirrorX(m.P[14]);

    // Odd points: where pavilion up facet 2m + 1 meets the two pavilion lower facets.
    Plane3D pavilionLower[12];
    for (int j = 0; j < 12; ++j)
        pavilionLower[j].CreatePlane_3Points(m.P[12 + 2 * Wrap((j + 1) / 2, 6)], m.P[j], m.P[24 + j / 2]);
    for (int k = 0; k < 6; ++k)
        m.pavilionUp[2 * k + 1].Cross_3_Planes(pavilionLower[2 * k], pavilionLower[2 * k + 1], m.P[13 + 2 * k]);

    // The lower girdle edge between the corners follows the lower girdle facets.
    for (int j = 0; j < 24; ++j) {
        Plane3D facet;
        facet.CreatePlane_3Points(m.P[j / 2], lower[4 * j], lower[Wrap(4 * j + 4, 96)]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(lower[4 * j + i], facet);
    }
}

int BuildVertices(DiamondCutting* diam, GirdleLaw law)
{
    const CutData* d = RecordAs<CutData>(diam);
    if (!d || !diam->vertex) return 0;
    Model m;
    BuildCrown(*d, law, m);
    BuildPavilion(*d, law, m);
    // A refused girdle law would leave the girdle and the ring at the origin.
    if (!m.girdleBuilt || !m.ringBuilt) return 0;

    static_assert(CrownVertexCount + GirdleVertexCount + PavilionVertexCount == VertexCount,
                  "the crown, girdle and pavilion points fill the vertex list");
    Point3D points[VertexCount];
    JoinPoints(points, m.C, m.G, m.P);
    return WriteScaledVertices(points, VertexCount, d->diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const CutData& d)
{
    if (d.diameter < MinDiameter) return {Refusal::R1};
    if (d.deviation <= MinDeviation) return {Refusal::R2};
    if (d.deviation >= MaxDeviation) return {Refusal::R3};
    if (d.crownAngle <= 0) return {Refusal::R4};
    if (d.crownAngle >= TruncatedHalfPi) return {Refusal::R5};
    if (d.crownDownHeight <= 0) return {Refusal::R6};
    if (d.crownMiddleHeight <= d.crownDownHeight) return {Refusal::R7};
    if (d.crownMiddleHeight <= 0) return {Refusal::R8};
    if (d.mainPavilionAngle <= 0) return {Refusal::R9};
    if (d.mainPavilionAngle >= TruncatedHalfPi) return {Refusal::R10};
    if (d.pavilionUpAngle <= 0) return {Refusal::R11};
    if (d.pavilionUpAngle >= TruncatedHalfPi) return {Refusal::R12};
    if (d.mainPavilionAngle >= d.pavilionUpAngle) return {Refusal::R13};
    if (d.lowerFacetsDepth <= 0) return {Refusal::R14};
    if (d.lowerFacetsDepth > 1) return {Refusal::R15};
    if (d.girdle < 0) return {Refusal::R16};
    if (d.table < MinTable) return {Refusal::R17};
    if (d.ratio < MinRatio) return {Refusal::R18};
    return {};
}

namespace {

struct FacetCorners {
    const Point3D& a;
    const Point3D& b;
    const Point3D& c;
};

// True when the azimuths of the planes through the given corners rise strictly, one
// facet to the next.
bool AzimuthsRise(std::initializer_list<FacetCorners> facets)
{
    bool first = true;
    double previous = 0;
    for (const FacetCorners& f : facets) {
        const double azimuth = Azimuth(PlaneThrough(f.a, f.b, f.c));
        if (!first && azimuth <= previous) return false;
        previous = azimuth;
        first = false;
    }
    return true;
}

}  // namespace

CheckResult CheckGeometry(const CutData& d, const CheckRules& rules)
{
    Model m;
    BuildCrown(d, rules.law, m);
    const Point3D* C = m.C;
    const Point3D* G = m.G;
    const Point3D* P = m.P;
    if (!m.girdleBuilt) return {Refusal::GirdleLaw};
    // A NaN passes every ordered comparison below, so points that are not numbers refuse here.
    if (!PointsAreFinite(C, CrownVertexCount) || !PointsAreFinite(G, GirdlePoints)) return {Refusal::NotFinite};

    // The crown.
    const double mainSlope = CrownInclination(m.crownMain[0]);
    if (mainSlope <= CrownInclination(m.crownUpper[0])) return {Refusal::K1};
    if (mainSlope <= CrownInclination(PlaneThrough(C[0], C[11], C[12]))) return {Refusal::K2};
    if (Side(C[1], C[0], C[2]) <= 0) return {Refusal::K3};
    if (Side(C[24], G[0], G[8]) >= 0) return {Refusal::K4};
    if (Side(C[25], G[8], G[16]) >= 0) return {Refusal::K5};
    if (Side(C[26], G[16], G[24]) >= 0) return {Refusal::K6};
    if (Side(C[0], C[11], C[1]) <= 0) return {Refusal::K7};
    if (C[0].z <= C[24].z) return {Refusal::K8};
    if (C[0].z <= C[12].z) return {Refusal::K9};

    // The crown facets along the upper girdle edge in the first quarter, from +y to +x.
    if (rules.girdleAzimuthOrder && !AzimuthsRise({{C[35], C[24], G[0]},
                                                   {C[24], G[0], G[4]},
                                                   {C[24], G[4], G[8]},
                                                   {C[24], C[25], G[8]},
                                                   {C[25], G[8], G[12]},
                                                   {C[25], G[12], G[16]},
                                                   {C[25], C[26], G[16]},
                                                   {C[26], G[16], G[20]},
                                                   {C[26], G[20], G[24]},
                                                   {C[26], C[27], G[24]}}))
        return {Refusal::UpperEdgeOrder};

    BuildPavilion(d, rules.law, m);
    if (!m.ringBuilt) return {Refusal::GirdleLaw};
    if (!PointsAreFinite(P, PavilionVertexCount) || !PointsAreFinite(G + GirdlePoints, GirdlePoints))
        return {Refusal::NotFinite};

    // The girdle band: at least MinGirdleBand thick, its edges within the girdle's planes.
    for (int i = 0; i < GirdlePoints; ++i) {
        const Point3D& u = G[i];
        const Point3D& l = G[GirdlePoints + i];
        if (l.z + MinGirdleBand > u.z) return {Refusal::B1, i};
        if (d.girdle * 0.5 < u.z) return {Refusal::B2, i};
        if (d.girdle * -0.5 > l.z) return {Refusal::B3, i};
    }

    // The pavilion.
    if (P[12].y >= P[0].y) return {Refusal::Q1};
    if (P[13].y >= P[0].y) return {Refusal::Q2};
    if (P[24].y >= P[12].y) return {Refusal::Q3};
    if (P[13].x >= P[14].x) return {Refusal::Q4};
    if (P[13].z >= P[0].z) return {Refusal::Q5};
    if (P[24].z >= P[12].z) return {Refusal::Q6};
    if (P[30].z >= P[24].z) return {Refusal::Q7};
    if (P[24].z >= P[13].z) return {Refusal::Q8};
    if (P[0].z <= P[12].z) return {Refusal::Q9};
    if (P[2].z <= P[15].z) return {Refusal::Q10};
    if (P[2].x <= P[15].x) return {Refusal::Q11};
    if (P[25].x >= P[15].x) return {Refusal::Q12};
    if (P[25].z >= P[15].z) return {Refusal::Q13};
    if (Side(P[0], G[96], G[104]) >= 0) return {Refusal::Q14};

    // The pavilion facets along the lower girdle edge in the first quarter.
    if (rules.girdleAzimuthOrder && !AzimuthsRise({{P[0], P[11], G[96]},
                                                   {P[0], G[96], G[100]},
                                                   {P[0], G[104], G[100]},
                                                   {P[0], P[1], G[104]},
                                                   {P[1], G[104], G[108]},
                                                   {P[1], G[108], G[112]},
                                                   {P[1], P[2], G[112]},
                                                   {P[2], G[112], G[116]},
                                                   {P[2], G[116], G[120]},
                                                   {P[2], P[3], G[120]}}))
        return {Refusal::LowerEdgeOrder};

    return {};
}

CheckResult Check(const CutData& d, const CheckRules& rules)
{
    const CheckResult ranges = CheckRanges(d);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d, rules);
}

// ---------------------------------------------------------------------------------
// Crown height and scaling
// ---------------------------------------------------------------------------------

double CrownHeight(const CutData& d, GirdleLaw law)
{
    Model m;
    BuildCrown(d, law, m);
    return m.tableProbe.z - d.girdle / 2;
}

double TotalHeight(const CutData& d, GirdleLaw law) { return CrownHeight(d, law) + d.girdle + d.pavilionDepth; }

void ScaleCrown(CutData& d, GirdleLaw law, double f)
{
    Model m;
    BuildCrown(d, law, m);
    // The slope main crown facet 0 has once its top corner C[12] stands f times as high.
    d.crownAngle = std::atan2(f * d.crownMiddleHeight, m.w - m.C[12].y);
    d.crownDownHeight = f * d.crownDownHeight;
    d.crownMiddleHeight = f * d.crownMiddleHeight;
}

void ScalePavilion(CutData& d, GirdleLaw law, double f)
{
    Model m;
    BuildCrown(d, law, m);
    BuildPavilion(d, law, m);

    // Three corners of main pavilion facet 0, their depths below the girdle stretched by f.
    const double half = d.girdle / 2;
    auto stretched = [f, half](Point3D p) {
        p.z = f * (p.z + half) - half;
        return p;
    };
    const double tipDepth = -half - m.P[12].z;
    d.pavilionUpAngle = std::atan2(f * tipDepth, m.w - m.P[12].y);
    const Plane3D mainFacet = PlaneThrough(stretched(m.P[30]), stretched(m.P[12]), stretched(m.P[24]));
    d.mainPavilionAngle = Pi - std::acos(mainFacet.normal().z);
    d.pavilionUpHeight = f * d.pavilionUpHeight;
    d.pavilionDepth = f * d.pavilionDepth;
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

namespace {

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,         IdSecondDiameter,        BX_GirdleRatio,     IdTotalHeightMm,
    BX_TotalHeight,      IdTotalHeightFixPercent, IdTotalHeightFixMm, BX_CrownHeight,
    BX_CrownAngle,       BX_PavilionDepth,        IdPavilionDepth2,   BX_PavilionAngle,
    BX_TableDiameter,    BX_GirdleThickness,      IdDeviation,        IdLowerFacetsDepth,
    IdMainPavilionAngle, IdPavilionUpAngle,       IdPavilionUpHeight, IdCrownDownHeight,
    IdCrownMiddleHeight,
};

// The scalers as the shell's height rules take them, one pair per girdle law.
template <GirdleLaw Law>
void ScaleCrownOf(void* data, double f)
{
    ScaleCrown(*static_cast<CutData*>(data), Law, f);
}
template <GirdleLaw Law>
void ScalePavilionOf(void* data, double f)
{
    ScalePavilion(*static_cast<CutData*>(data), Law, f);
}

using Scaler = void (*)(void* data, double factor);

Scaler CrownScaler(GirdleLaw law)
{
    return law == GirdleLaw::Wavy ? ScaleCrownOf<GirdleLaw::Wavy> : ScaleCrownOf<GirdleLaw::Superellipse>;
}
Scaler PavilionScaler(GirdleLaw law)
{
    return law == GirdleLaw::Wavy ? ScalePavilionOf<GirdleLaw::Wavy> : ScalePavilionOf<GirdleLaw::Superellipse>;
}

HeightRules Heights(CutData& d, GirdleLaw law)
{
    return HeightRules{&d.diameter, &d.girdle, TotalHeight(d, law), &d, CrownScaler(law), PavilionScaler(law)};
}

int Write(double x, int id, CutData& d, GirdleLaw law)
{
    switch (id) {
    case BX_Diameter: d.diameter = x; return 1;
    case IdSecondDiameter: return SetSecondDiameter(x, d.diameter, &d.ratio);
    case BX_GirdleRatio: d.ratio = x; return 1;
    case IdTotalHeightMm: return SetTotalHeightMm(Heights(d, law), x);
    case BX_TotalHeight: return SetTotalHeight(Heights(d, law), x);
    case IdTotalHeightFixPercent:
        return SetTotalHeightFixPercent(Heights(d, law), x, FixPercentRule::FractionTimesDFinite);
    case IdTotalHeightFixMm: return SetTotalHeightFixMm(Heights(d, law), x, FixMmRule::GirdleTimesInverse);
    case BX_CrownHeight: {
        const double crownHeight = CrownHeight(d, law);
        if (crownHeight == 0) return 0;
        const double f = x / crownHeight;
        if (!std::isfinite(f)) return 0;
        ScaleCrown(d, law, f);
        return 1;
    }
    case BX_CrownAngle: return SetCrownAngleKeepHeight(x, &d.crownAngle, &d.table);
    case BX_PavilionDepth: return SetHeightByScale(x, d.pavilionDepth, &d, PavilionScaler(law));
    case IdPavilionDepth2: d.pavilionDepth = x; return 1;
    case BX_PavilionAngle: {
        if (d.pavilionDepth == 0) return 0;
        const double f = ReferenceHalfWidth(d, law) * std::tan(x) / d.pavilionDepth;
        if (!std::isfinite(f)) return 0;
        ScalePavilion(d, law, f);
        return 1;
    }
    case BX_TableDiameter: d.table = x; return 1;
    case BX_GirdleThickness: d.girdle = x; return 1;
    case IdDeviation: d.deviation = x; return 1;
    case IdLowerFacetsDepth: d.lowerFacetsDepth = x; return 1;
    case IdMainPavilionAngle: d.mainPavilionAngle = x; return 1;
    case IdPavilionUpAngle: d.pavilionUpAngle = x; return 1;
    case IdPavilionUpHeight: d.pavilionUpHeight = x; return 1;
    case IdCrownDownHeight: d.crownDownHeight = x; return 1;
    case IdCrownMiddleHeight: d.crownMiddleHeight = x; return 1;
    default: return 0;
    }
}

}  // namespace

void FillParameterList(ParameterList* list) { AppendParameters(list, ParameterIds, int(std::size(ParameterIds))); }

void NameParameter(ParameterInfo* info, const char* deviationName)
{
    if (NameHeightRow(info)) return;
    switch (info->parameter) {
    case IdPavilionDepth2: info->name = "Pavilion depth 2"; break;
    case IdDeviation: info->name = deviationName; break;
    case IdLowerFacetsDepth: info->name = "Lower facets depth"; break;
    case IdMainPavilionAngle: info->name = "Main pav. angle"; break;
    case IdPavilionUpAngle: info->name = "Angle pav.up"; break;
    case IdPavilionUpHeight: info->name = "Ht. pav. up"; break;
    case IdCrownDownHeight: info->name = "Ht.crown down"; break;
    case IdCrownMiddleHeight: info->name = "Ht.crown middle"; break;
    default: break;  // the viewer's default row stands
    }
}

int GetParameterValue(int id, const CutData& d, GirdleLaw law, double* value)
{
    switch (id) {
    case BX_Diameter: *value = d.diameter; return 1;
    case IdSecondDiameter: *value = d.ratio * d.diameter; return 1;
    case BX_GirdleRatio: *value = d.ratio; return 1;
    case IdTotalHeightMm: *value = TotalHeight(d, law) * d.diameter; return 1;
    case BX_TotalHeight: *value = TotalHeight(d, law); return 1;
    case IdTotalHeightFixPercent: *value = TotalHeight(d, law) * d.diameter; return 1;
    case IdTotalHeightFixMm: *value = TotalHeight(d, law); return 1;
    case BX_CrownHeight: *value = CrownHeight(d, law); return 1;
    case BX_CrownAngle: *value = d.crownAngle; return 1;
    case BX_PavilionDepth: *value = d.pavilionDepth; return 1;
    case IdPavilionDepth2: *value = d.pavilionDepth; return 1;
    case BX_PavilionAngle: *value = std::atan2(d.pavilionDepth, ReferenceHalfWidth(d, law)); return 1;
    case BX_TableDiameter: *value = d.table; return 1;
    case BX_GirdleThickness: *value = d.girdle; return 1;
    case IdDeviation: *value = d.deviation; return 1;
    case IdLowerFacetsDepth: *value = d.lowerFacetsDepth; return 1;
    case IdMainPavilionAngle: *value = d.mainPavilionAngle; return 1;
    case IdPavilionUpAngle: *value = d.pavilionUpAngle; return 1;
    case IdPavilionUpHeight: *value = d.pavilionUpHeight; return 1;
    case IdCrownDownHeight: *value = d.crownDownHeight; return 1;
    case IdCrownMiddleHeight: *value = d.crownMiddleHeight; return 1;
    default: return 0;
    }
}

int SetParameterValue(double value, int id, CutData& d, GirdleLaw law)
{
    return WriteOnCopy(d, [&](CutData& next) { return Write(value, id, next, law); });
}

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

namespace {

// clang-format off
constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    b.facet({0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});                        // table
    for (int n = 0; n < 12; ++n)                                               // star
        b.facet({n, Wrap(n + 1, 12), 12 + Wrap(n + 1, 12)});
    for (int n = 0; n < 12; ++n)                                               // upper crown
        b.facet({n, 12 + Wrap(n + 1, 12), 24 + n, 12 + n});
    for (int n = 0; n < 12; ++n)                                               // main crown
        b.facet({12 + n, 24 + n, 36 + 8 * n, 24 + Wrap(n - 1, 12)});
    for (int n = 0; n < 24; ++n) {                                             // upper girdle
        auto g = [n](int m) { return 36 + Wrap(4 * n + 4 - m, 96); };
        b.facet({24 + n / 2, g(0), g(1), g(2), g(3), g(4)});
    }
    for (int n = 0; n < 96; ++n)                                               // girdle
        b.facet({36 + n, 36 + Wrap(n + 1, 96), 132 + Wrap(n + 1, 96), 132 + n});
    for (int n = 0; n < 24; ++n) {                                             // lower girdle
        auto g = [n](int m) { return 132 + Wrap(4 * n + m, 96); };
        b.facet({228 + n / 2, g(0), g(1), g(2), g(3), g(4)});
    }
    for (int n = 0; n < 12; ++n)                                               // pavilion up
        b.facet({240 + n, 228 + Wrap(n - 1, 12), 132 + 8 * n, 228 + n});
    for (int n = 0; n < 12; ++n)                                               // pavilion lower
        b.facet({252 + n / 2, 240 + n, 228 + n, 240 + Wrap(n + 1, 12)});
    for (int n = 0; n < 6; ++n)                                                // main pavilion
        b.facet({258, 252 + Wrap(n - 1, 6), 240 + 2 * n, 252 + n});
    return b.Finish();
}
// clang-format on

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 1] == MAXPHINDEX && SidesTable[SidesEntries - 2] == VertexCount - 1,
              "the main pavilion facets close the table at the culet");

// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {42, 42}, {35, 35}, {25, 25}, {35, 35}, {23, 30}, {15, 18}, {23, 30}, {35, 40}, {25, 30}, {35, 40},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {74, 74}, {60, 60}, {72, 72}, {76, 76}, {64, 68}, {40, 45}, {64, 68}, {72, 72}, {75, 78}, {60, 64},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {99, 99}, {60, 60}, {89, 89}, {35, 35}, {60, 68}, {5, 15}, {60, 68}, {35, 40}, {80, 69}, {91, 99},
}});
// clang-format on

constexpr CutVertex VertexNumber = {VertexCount, CrownVertexCount, GirdleVertexCount, PavilionVertexCount};

}  // namespace Twelvefold259
