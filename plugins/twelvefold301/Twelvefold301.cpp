// The 301-vertex twelve-fold model: girdle laws, the tier-by-tier construction, the
// correctness check, the parameter reader and writer, and the sides and colour tables.
#include "Twelvefold301.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "CutToolkit.h"
#include "Shell.h"

namespace Twelvefold301 {

namespace {

// The twelve-fold cuts build their angles from pi cut short; these steps are intended.
constexpr double WavyStep = 0.06544984694978735;          // 2 pi / 96
constexpr double SuperellipseStep = 0.06544984694791667;  // 3.1415926535 / 48
constexpr double RingStep = 0.26179938779166667;          // 3.1415926535 / 12
constexpr double Ring75 = 1.3089969390029332;             // curve parameter of ring point 1

// Checks
constexpr double MinDiameter = 0.00001;
// CheckRanges refuses any ratio below this value with R2; 0.5 itself passes.
constexpr double MinRatio = 0.5;
// Both deviation bounds are exclusive and are tested only when the rules ask for a deviation
// range.
constexpr double MinDeviation = -0.25;
constexpr double MaxDeviation = 0.4;
constexpr double MinTable = 0.01;
// The smallest gap CheckGeometry allows between a lower girdle point and the upper point above it.
constexpr double MinGirdleThickness = 0.000001;
constexpr int CheckedGirdleFacets = 6;  // the check projects and tests one quarter
// Six projected facets of four girdle steps each: girdle indices 0 to 23 of each row are tested
// for thickness.
constexpr int CheckedGirdlePoints = 24;

// 1 / (|a|^n + |b|^n)^(1/n): the radius factor of a superellipse of exponent n.
double SuperellipseFactor(double a, double b, double n) { return 1 / SuperellipseRho(a, b, n); }

}  // namespace

// ---------------------------------------------------------------------------------
// Girdle laws
// ---------------------------------------------------------------------------------

bool BuildGirdle(const CutData& d, GirdleLaw law, Point3D out[GirdleVertexCount])
{
    // Upper girdle point i lies at curve parameter TruncatedHalfPi - i * step, so the row starts
    // near +y and runs with falling angle toward +x.
    if (law == GirdleLaw::Wavy) {
        for (int i = 0; i < 96; ++i)
            out[i] = WavyOutlinePoint(TruncatedHalfPi - i * WavyStep, 12, d.deviation, d.ratio, d.girdle * 0.5);
    } else {
        // A refused deviation returns false before anything is written; BuildModel passes that on,
        // and CheckGeometry reports it as Refusal::GirdleLaw.
        if (SuperellipseRefuses(d.deviation)) return false;
        const double n = SuperellipseExponent(d.deviation);
        for (int i = 0; i < 96; ++i) {
            const double t = TruncatedHalfPi - i * SuperellipseStep;
            // The radius factor is symmetric in its first two arguments, so taking sin and cos in
            // the opposite order from RingPoints gives the same q. With n = 2, q is 1 and the
            // point lies on the ellipse of half-axes ratio/2 and 1/2; at t = pi/2 that is (0,
            // 0.5).
            const double q = SuperellipseFactor(std::sin(t), std::cos(t), n);
            out[i] = Point3D(0.5 * d.ratio * q * std::cos(t), 0.5 * q * std::sin(t), d.girdle * 0.5);
        }
    }
    // The lower row, indices 96 to 191, starts directly below the upper row at -girdle/2;
    // BuildModel later moves its in-between points.
    for (int i = 0; i < 96; ++i) out[96 + i] = Point3D(out[i].x, out[i].y, d.girdle * -0.5);
    return true;
}

// Builds a horizontal ring at z = 0 whose y half-axis is scale and x half-axis is ratio * scale,
// stepping the parameter down from TruncatedHalfPi. BuildModel reads only the odd entries 1, 3,
// ..., 23, one per sector. It ignores the result, because BuildGirdle has already refused the same
// deviation under the superellipse law.
bool RingPoints(const CutData& d, GirdleLaw law, Point3D out[RingSize], double scale)
{
    double n = 2;  // the wavy cut's rings are ellipses whatever its deviation
    if (law == GirdleLaw::Superellipse) {
        if (SuperellipseRefuses(d.deviation)) return false;
        n = SuperellipseExponent(d.deviation);
    }
    for (int i = 0; i < RingSize; ++i) {
        const double t = TruncatedHalfPi - i * RingStep;
        const double q = SuperellipseFactor(std::cos(t), std::sin(t), n);
        out[i] = Point3D(d.ratio * scale * q * std::cos(t), scale * q * std::sin(t), 0);
    }
    return true;
}

// Solves y = scale * q * sin(Ring75) for scale, so that the ring point at Ring75 gets p.y; p.x is
// not read. For example, under the wavy law q is 1, so with p.y = 0.3 the scale is 0.3 / 0.966,
// about 0.311.
double OutlineScaleAt75(const CutData& d, GirdleLaw law, const Point3D& p)
{
    const double n = law == GirdleLaw::Wavy ? 2 : SuperellipseExponent(d.deviation);
    const double q = SuperellipseFactor(std::cos(Ring75), std::sin(Ring75), n);
    return p.y / (q * std::sin(Ring75));
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

bool BuildModel(const CutData& d, GirdleLaw law, int projectedGirdleFacets, Model& m)
{
    // Resetting the model leaves every plane and point that is not computed below at its default;
    // for example, only four crown middle planes are filled.
    m = Model{};
    Point3D* const C = m.C;
    Point3D* const G = m.G;
    Point3D* const P = m.P;
    if (!BuildGirdle(d, law, G)) return false;
    // Both accessors index through Wrap, so the last sector's upper(96) addresses the ring
    // cyclically instead of running past it.
    auto upper = [G](int i) -> Point3D& { return G[Wrap(i, 96)]; };
    auto lower = [G](int i) -> Point3D& { return G[96 + Wrap(i, 96)]; };

    const UnitVector3D Y(0, 1, 0);
    const double hc = CrownHeight(d);
    const double top = d.girdle * 0.5;

    // The table's ring scale puts table corner 0 at y = table/2.
    const Plane3D tableSide(Y, d.table * 0.5);
    // This plane holds the z axis and girdle point 4, the midpoint of sector 0, so it is vertical.
    // tableSide is vertical too, which means the level chosen below only fixes probe.z.
    // OutlineScaleAt75 reads just probe.y.
    const Plane3D meridian = PlaneThrough(Point3D(0, 0, 0), Point3D(0, 0, 1), upper(4));
    Point3D probe;
    Level(hc).Cross_3_Planes(meridian, tableSide, probe);

    // Every sector's facets run along the girdle chord beneath them.
    UnitVector3D chord[12];
    // Sector k spans upper girdle points 8k to 8k + 8, so twelve sectors cover all 96. Each chord
    // is the horizontal direction between those two ends.
    for (int k = 0; k < 12; ++k) {
        const Point3D& a = upper(8 * k);
        const Point3D& b = upper(8 * k + 8);
        chord[k] = UnitVector3D(a.x - b.x, a.y - b.y, 0);
    }

    Point3D R[RingSize] = {};
    RingPoints(d, law, R, OutlineScaleAt75(d, law, probe));
    // The table corners C[0..11] sit at the crown top, top + hc.
    for (int k = 0; k < 12; ++k) C[k] = Point3D(R[2 * k + 1].x, R[2 * k + 1].y, top + hc);

    RingPoints(d, law, R, d.crownMiddleDiameter * 0.5);
    // The crown middle ring C[24..35] sits at half the crown middle diameter and at
    // crownMiddleHeight above the girdle top.
    for (int k = 0; k < 12; ++k) C[24 + k] = Point3D(R[2 * k + 1].x, R[2 * k + 1].y, top + d.crownMiddleHeight);

    // The main crown facet of sector k contains its chord direction and passes through crown
    // middle point C[24+k] and the sector's girdle midpoint, upper(8k + 4).
    for (int k = 0; k < 12; ++k) m.crownMainPlane[k].CreatePlane_Vector_2Points(chord[k], C[24 + k], upper(8 * k + 4));
    for (int k = 0; k < 12; ++k) m.crownUpperPlane[k].CreatePlane_Vector_2Points(chord[k], C[k], C[24 + k]);

    // The star points are the meeting of two neighbouring upper crown planes at the crownUpHeight
    // level. The index is shifted, so C[12+j] lies between planes j - 1 and j; for k = 11, C[12]
    // comes from planes 11 and 0.
    const Plane3D crownUpLevel = Level(top + d.crownUpHeight);
    for (int k = 0; k < 12; ++k)
        crownUpLevel.Cross_3_Planes(m.crownUpperPlane[k], m.crownUpperPlane[Wrap(k + 1, 12)], C[12 + Wrap(k + 1, 12)]);

    // crownFootRing: the first quarter is built, the rest mirrored (the outline is
    // symmetric in x and in y).
    for (int k = 0; k < 4; ++k) m.crownMiddlePlane[k] = PlaneThrough(C[12 + k], C[24 + Wrap(k - 1, 12)], C[24 + k]);
    // Each crown foot point is the meeting of the middle plane k with the main planes k - 1 and k.
    // C[36] therefore uses crownMainPlane[11]. This step must follow the main planes and the star
    // points it reads.
    for (int k = 0; k < 4; ++k)
        m.crownMiddlePlane[k].Cross_3_Planes(m.crownMainPlane[Wrap(k - 1, 12)], m.crownMainPlane[k], C[36 + k]);
    // The reflections fill indices 40 to 47 in ring order from the quarter C[36..39]. The girdle
    // projection below reads all twelve foot points, so it must come after this step.
    C[40] = MirrorY(C[38]);
    C[41] = MirrorY(C[37]);
    C[42] = MirrorY(C[36]);
    C[43] = MirrorX(C[41]);
    C[44] = MirrorX(C[40]);
    C[45] = MirrorX(C[39]);
    C[46] = MirrorX(C[38]);
    C[47] = MirrorX(C[37]);

    // The upper girdle edge follows the upper girdle facets.
    for (int j = 0; j < projectedGirdleFacets; ++j) {
        // Girdle facet j spans points 4j to 4j + 4 and its apex is foot point 36 + (j + 1) / 2.
        // For example, j = 0 uses C[36], j = 1 and j = 2 use C[37], and j = 23 wraps back to
        // C[36]. Only the three inner points are moved, so the facet corners stay on the outline.
        const Plane3D facet = PlaneThrough(upper(4 * j), upper(4 * j + 4), C[36 + Wrap((j + 1) / 2, 12)]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(upper(4 * j + i), facet);
    }

    RingPoints(d, law, R, d.pavilionUpDiameter * 0.5);
    // The pavilion rings P[12..23] and P[36..47] lie below the girdle bottom, at the middle and
    // down heights.
    for (int k = 0; k < 12; ++k) P[12 + k] = Point3D(R[2 * k + 1].x, R[2 * k + 1].y, -d.pavilionMiddleHeight - top);
    RingPoints(d, law, R, d.pavilionDownDiameter * 0.5);
    for (int k = 0; k < 12; ++k) P[36 + k] = Point3D(R[2 * k + 1].x, R[2 * k + 1].y, -d.pavilionDownHeight - top);

    // The culet point on the axis, at pavilionDepth below the girdle bottom.
    P[60] = Point3D(0, 0, -d.pavilionDepth - top);
    for (int k = 0; k < 12; ++k) {
        // Each sector's three pavilion planes contain its chord direction. The main plane passes
        // through lower girdle midpoint 8k + 4, the down plane links the two rings, and the culet
        // plane runs from the down ring to the culet.
        m.pavilionMainPlane[k].CreatePlane_Vector_2Points(chord[k], P[12 + k], lower(8 * k + 4));
        m.pavilionDownPlane[k].CreatePlane_Vector_2Points(chord[k], P[36 + k], P[12 + k]);
        m.culetPlane[k].CreatePlane_Vector_2Points(chord[k], P[60], P[36 + k]);
    }

    // The lower facets level lies at the fraction lowerFacetsDepth of the pavilion depth. For
    // example, 0.8 of a depth of 0.43 puts it at -0.344 - top.
    const Plane3D lowerFacetsLevel = Level(-(d.lowerFacetsDepth * d.pavilionDepth) - top);
    for (int k = 0; k < 12; ++k)
        lowerFacetsLevel.Cross_3_Planes(m.culetPlane[Wrap(k - 1, 12)], m.culetPlane[k], P[48 + k]);

    for (int k = 0; k < 12; ++k) {
        // P[24+k] needs P[48+k] for its plane. The middle step then needs P[24+k], and the lower
        // girdle projection needs P[0..11], so these loops must keep this order.
        m.pavilionLowerPlane[k] = PlaneThrough(P[36 + Wrap(k - 1, 12)], P[36 + k], P[48 + k]);
        m.pavilionLowerPlane[k].Cross_3_Planes(m.pavilionDownPlane[Wrap(k - 1, 12)], m.pavilionDownPlane[k], P[24 + k]);
    }
    for (int k = 0; k < 12; ++k) {
        m.pavilionMiddlePlane[k] = PlaneThrough(P[24 + k], P[12 + Wrap(k - 1, 12)], P[12 + k]);
        m.pavilionMiddlePlane[k].Cross_3_Planes(m.pavilionMainPlane[Wrap(k - 1, 12)], m.pavilionMainPlane[k], P[k]);
    }

    // The lower girdle edge follows the lower girdle facets.
    for (int j = 0; j < projectedGirdleFacets; ++j) {
        // The lower girdle counterpart of the crown-side projection: lower facet j has apex P[(j +
        // 1) / 2] and moves lower points 4j + 1 to 4j + 3.
        const Plane3D facet = PlaneThrough(P[Wrap((j + 1) / 2, 12)], lower(4 * j), lower(4 * j + 4));
        for (int i = 1; i <= 3; ++i) ProjectVertically(lower(4 * j + i), facet);
    }
    // Past the girdle law, no step reports failure; any degenerate intersection shows up only as
    // non-finite points, which CheckGeometry tests.
    return true;
}

// Returns 0 when the record is missing, the vertex buffer is absent or the girdle law refuses;
// otherwise it returns what WriteScaledVertices returns.
int BuildVertices(DiamondCutting* diam, GirdleLaw law)
{
    const CutData* d = RecordAs<CutData>(diam);
    if (!d || !diam->vertex) return 0;
    Model m;
    if (!BuildModel(*d, law, GirdleFacets, m)) return 0;
    static_assert(CrownVertexCount + GirdleVertexCount + PavilionVertexCount == VertexCount,
                  "the crown, girdle and pavilion points fill the vertex list");
    Point3D points[VertexCount];
    // The sides table addresses the joined list as crown 0–47, upper girdle 48–143, lower girdle
    // 144–239 and pavilion 240–300, with the culet at 300.
    JoinPoints(points, m.C, m.G, m.P);
    // The model is built for a girdle of unit width in y, and its coordinates are scaled by the
    // diameter here.
    return WriteScaledVertices(points, VertexCount, d->diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const CutData& d, const CheckRules& rules)
{
    // The tests run in a fixed order, and the first one that fails names the refusal, so
    // reordering them changes which code a bad record reports.
    if (d.diameter < MinDiameter) return {Refusal::R1};
    if (d.ratio < MinRatio) return {Refusal::R2};
    // A zero girdle thickness passes here; it is refused later only if the girdle points end up
    // closer than MinGirdleThickness.
    if (d.girdle < 0) return {Refusal::R3};
    if (rules.deviationRange) {
        if (d.deviation <= MinDeviation) return {Refusal::R4};
        if (d.deviation >= MaxDeviation) return {Refusal::R5};
    }
    if (d.crownAngle <= 0) return {Refusal::R6};
    if (d.crownAngle >= TruncatedHalfPi) return {Refusal::R7};
    if (d.crownUpHeight <= 0) return {Refusal::R8};
    // Together with R10, this keeps crownMiddleHeight strictly between 0 and crownUpHeight.
    if (d.crownMiddleHeight >= d.crownUpHeight) return {Refusal::R9};
    if (d.crownMiddleHeight <= 0) return {Refusal::R10};
    if (d.table < MinTable) return {Refusal::R11};
    // Together with R13, this enforces table < crownMiddleDiameter < 1.
    if (d.table >= d.crownMiddleDiameter) return {Refusal::R12};
    if (d.crownMiddleDiameter >= 1) return {Refusal::R13};
    if (d.lowerFacetsDepth <= 0) return {Refusal::R14};
    if (d.lowerFacetsDepth >= 1) return {Refusal::R15};
    // The pavilion heights must rise strictly: middle height < down height < depth.
    if (d.pavilionDownHeight >= d.pavilionDepth) return {Refusal::R16};
    if (d.pavilionMiddleHeight >= d.pavilionDownHeight) return {Refusal::R17};
    // Both pavilion diameters must lie strictly between 0 and 1, with the up diameter larger than
    // the down one.
    if (d.pavilionUpDiameter <= d.pavilionDownDiameter) return {Refusal::R18};
    if (d.pavilionDownDiameter <= 0) return {Refusal::R19};
    if (d.pavilionDownDiameter >= 1) return {Refusal::R20};
    if (d.pavilionUpDiameter <= 0) return {Refusal::R21};
    if (d.pavilionUpDiameter >= 1) return {Refusal::R22};
    return {};
}

namespace {

// The facets along one girdle edge from +y to +x: each entry is a facet plane, and their
// outward normals must turn strictly clockwise (growing azimuth) from one to the next.
// t[0..3] are the four tier points of the sector quarter, ring(i) the girdle points.
template <typename Ring>
CheckResult CheckAzimuthOrder(const Point3D* t, Ring ring, Refusal firstRefusal)
{
    // The nine planes alternate between girdle facets, which join a tier point to two girdle
    // points four steps apart, and the facets that join two tier points to one girdle point.
    // Together they cover girdle points 0 to 24.
    const Plane3D planes[9] = {
        PlaneThrough(t[0], ring(0), ring(4)),   PlaneThrough(t[0], t[1], ring(4)),
        PlaneThrough(t[1], ring(4), ring(8)),   PlaneThrough(t[1], ring(8), ring(12)),
        PlaneThrough(t[1], t[2], ring(12)),     PlaneThrough(t[2], ring(12), ring(16)),
        PlaneThrough(t[2], ring(16), ring(20)), PlaneThrough(t[2], t[3], ring(20)),
        PlaneThrough(t[3], ring(20), ring(24)),
    };
    double previous = Azimuth(planes[0]);
    if (!std::isfinite(previous)) return {Refusal::NotFinite};
    for (int k = 1; k < 9; ++k) {
        const double azimuth = Azimuth(planes[k]);
        if (!std::isfinite(azimuth)) return {Refusal::NotFinite};
        // The failure code is counted from firstRefusal: a break between planes 0 and 1 reports
        // firstRefusal itself, and one between planes 7 and 8 reports firstRefusal + 7.
        if (azimuth <= previous) return {static_cast<Refusal>(static_cast<int>(firstRefusal) + k - 1)};
        previous = azimuth;
    }
    return {};
}

}  // namespace

// Builds only six projected girdle facets and tests sector 0 and the first quarter of the girdle,
// relying on the model's mirror symmetry for the rest.
CheckResult CheckGeometry(const CutData& d, const CheckRules& rules)
{
    Model m;
    // The only failure BuildModel reports is the girdle law refusing the deviation.
    if (!BuildModel(d, rules.law, CheckedGirdleFacets, m)) return {Refusal::GirdleLaw};
    if (!PointsAreFinite(m.C, CrownVertexCount) || !PointsAreFinite(m.G, GirdleVertexCount) ||
        !PointsAreFinite(m.P, PavilionVertexCount))
        return {Refusal::NotFinite};
    const Point3D* const C = m.C;
    const Point3D* const G = m.G;
    const Point3D* const P = m.P;

    // Every test below is a refusal condition that a NaN would slip through, so the
    // measures must be numbers first.
    const double upperSlope = CrownInclination(m.crownUpperPlane[0]);
    // The crown middle slope is compared below with the slopes of the upper and main facets.
    const double middleSlope = CrownInclination(m.crownMiddlePlane[0]);
    const double mainSlope = CrownInclination(m.crownMainPlane[0]);
    const double tableSide = Side(C[0], C[11], C[1]);
    const double footSide = Side(C[36], G[92], G[4]);
    if (!AllFinite({upperSlope, middleSlope, mainSlope, tableSide, footSide})) return {Refusal::NotFinite};

    // The middle crown facet must be steeper than the upper facet and flatter than the main facet,
    // strictly in both cases.
    if (middleSlope >= mainSlope) return {Refusal::K1};
    if (middleSlope <= upperSlope) return {Refusal::K2};
    // Girdle point 0 must lie farther out in y than the crown foot point C[36].
    if (G[0].y <= C[36].y) return {Refusal::K3};
    if (tableSide <= 0) return {Refusal::K4};
    if (footSide >= 0) return {Refusal::K5};
    // Along the sector-0 meridian, the table corner must be higher than the star point C[12] and
    // nearer the axis in y.
    if (C[0].z <= C[12].z) return {Refusal::K6};
    if (C[0].y >= C[12].y) return {Refusal::K7};
    if (rules.crownTierHeights) {
        if (C[12].z <= C[24].z) return {Refusal::K8};
        if (C[0].z <= C[24].z) return {Refusal::K9};
    }

    if (rules.girdleAzimuthOrder) {
        // C + 36 passes the foot points C[36..39] as the four tier points of the quarter.
        const CheckResult upperEdge = CheckAzimuthOrder(
            C + 36, [G](int i) { return G[i]; }, Refusal::A2);
        if (upperEdge.refusal != Refusal::None) return upperEdge;
    }

    for (int i = 0; i < CheckedGirdlePoints; ++i) {
        // Each failure also reports the index of the first girdle point that fails. The upper and
        // lower edges can leave the girdle band because the projection moved them.
        if (G[96 + i].z + MinGirdleThickness > G[i].z) return {Refusal::B1, i};
        if (d.girdle * 0.5 < G[i].z) return {Refusal::B2, i};
        if (d.girdle * -0.5 > G[96 + i].z) return {Refusal::B3, i};
    }

    const double mainPavilion = PavilionInclination(m.pavilionMainPlane[0]);
    const double middlePavilion = PavilionInclination(m.pavilionMiddlePlane[0]);
    const double downPavilion = PavilionInclination(m.pavilionDownPlane[0]);
    const double lowerPavilion = PavilionInclination(m.pavilionLowerPlane[0]);
    const double culetPavilion = PavilionInclination(m.culetPlane[0]);
    if (!AllFinite({mainPavilion, middlePavilion, downPavilion, lowerPavilion, culetPavilion}))
        return {Refusal::NotFinite};
    // The pavilion inclinations must fall strictly from main to middle to down to lower, and the
    // lower facets must still exceed the culet facets.
    if (middlePavilion >= mainPavilion) return {Refusal::Q1};
    if (downPavilion >= middlePavilion) return {Refusal::Q2};
    if (lowerPavilion >= downPavilion) return {Refusal::Q3};
    if (lowerPavilion <= culetPavilion) return {Refusal::Q4};

    // From the girdle down to the culet, each tier point of sector 0 must lie strictly nearer the
    // axis in y and strictly lower in z than the tier above it.
    if (G[96].y <= P[0].y) return {Refusal::Q5};
    if (P[0].y <= P[12].y) return {Refusal::Q6};
    if (P[0].z <= P[12].z) return {Refusal::Q7};
    if (P[12].y <= P[24].y) return {Refusal::Q8};
    if (P[12].z <= P[24].z) return {Refusal::Q9};
    if (P[24].y <= P[36].y) return {Refusal::Q10};
    if (P[24].z <= P[36].z) return {Refusal::Q11};
    if (P[36].y <= P[48].y) return {Refusal::Q12};
    if (P[36].z <= P[48].z) return {Refusal::Q13};
    if (P[48].z <= P[60].z) return {Refusal::Q14};

    if (rules.girdleAzimuthOrder) {
        // P passes P[0..3] as the four tier points of the lower quarter.
        const CheckResult lowerEdge = CheckAzimuthOrder(
            P, [G](int i) { return G[96 + i]; }, Refusal::E2);
        if (lowerEdge.refusal != Refusal::None) return lowerEdge;
    }
    return {};
}

// Running the range tests first means the geometry is never built from out-of-range values, such
// as a negative down diameter.
CheckResult Check(const CutData& d, const CheckRules& rules)
{
    const CheckResult ranges = CheckRanges(d, rules);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d, rules);
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

double CrownHeight(const CutData& d) { return std::tan(d.crownAngle) * (0.5 - d.table * 0.5); }

// Crown height, girdle thickness and pavilion depth add up to the total height.
double TotalHeight(const CutData& d) { return CrownHeight(d) + d.girdle + d.pavilionDepth; }

// Keeps the table and scales the crown height by f by giving the angle tan(new) = f * tan(old).
// The two crown tier heights scale by f as well. For example, f = 2 doubles hc.
void ScaleCrown(CutData& d, double f)
{
    const double a = 0.5 - d.table * 0.5;
    d.crownAngle = std::atan2(std::tan(d.crownAngle) * a * f, a);
    d.crownUpHeight = f * d.crownUpHeight;
    d.crownMiddleHeight = f * d.crownMiddleHeight;
}

// Only the three pavilion heights scale; the pavilion diameters keep their values.
void ScalePavilion(CutData& d, double f)
{
    d.pavilionDownHeight *= f;
    d.pavilionMiddleHeight *= f;
    d.pavilionDepth *= f;
}

// Keeps hc and moves the table edge to b = 0.5 - hc / tan(x); the crown middle diameter scales by
// the same ratio as the table. For example, hc = 0.15 and tan(x) = 0.842 give b ≈ 0.322 and a
// table of 0.644. A zero table returns 0 and changes nothing.
int SetCrownAngleKeepCrownHeight(CutData& d, double x)
{
    const double oldTable = d.table;
    if (oldTable == 0) return 0;
    const double b = 0.5 - CrownHeight(d) / std::tan(x);
    d.crownMiddleDiameter = d.crownMiddleDiameter * (2 * b / oldTable);
    d.table = 2 * b;
    d.crownAngle = x;
    return 1;
}

// The new angle satisfies tan(angle) * (0.5 - x / 2) = hc, so the crown height holds while the
// table and crown middle diameter change in proportion. A zero old table returns 0.
int SetTableKeepCrownHeight(CutData& d, double x)
{
    const double oldTable = d.table;
    if (oldTable == 0) return 0;
    const double hc = CrownHeight(d);
    d.table = x;
    d.crownMiddleDiameter = d.crownMiddleDiameter * (x / oldTable);
    d.crownAngle = std::atan2(hc, 0.5 - x * 0.5);
    return 1;
}

namespace {

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,          IdSecondDiameter,       BX_GirdleRatio,
    IdTotalHeightMm,      BX_TotalHeight,         IdTotalHeightFixPercent,
    IdTotalHeightFixMm,   BX_CrownHeight,         BX_CrownAngle,
    BX_PavilionDepth,     IdPavilionDepth2,       BX_PavilionAngle,
    BX_TableDiameter,     BX_GirdleThickness,     IdDeviation,
    IdCrownUpHeight,      IdCrownMiddleHeight,    IdCrownMiddleDiameter,
    IdLowerFacetsDepth,   IdPavilionMiddleHeight, IdPavilionDownHeight,
    IdPavilionUpDiameter, IdPavilionDownDiameter,
};

// These adapters let HeightRules scale the record through an untyped pointer.
void ScaleCrownOf(void* data, double f) { ScaleCrown(*static_cast<CutData*>(data), f); }
void ScalePavilionOf(void* data, double f) { ScalePavilion(*static_cast<CutData*>(data), f); }

// TotalHeight is taken at the moment of the call, so a Heights value must be built after any
// earlier change to the record.
HeightRules Heights(CutData& d)
{
    return HeightRules{&d.diameter, &d.girdle, TotalHeight(d), &d, ScaleCrownOf, ScalePavilionOf};
}

// The writer's body, working on a copy the caller commits.
int Write(double x, int id, CutData& d)
{
    switch (id) {
    case BX_Diameter: d.diameter = x; return 1;
    case IdSecondDiameter: return SetSecondDiameter(x, d.diameter, &d.ratio);
    case BX_GirdleRatio: d.ratio = x; return 1;
    case IdTotalHeightMm: return SetTotalHeightMm(Heights(d), x);
    case BX_TotalHeight: return SetTotalHeight(Heights(d), x);
    case IdTotalHeightFixPercent: return SetTotalHeightFixPercent(Heights(d), x, FixPercentRule::FractionTimesD);
    case IdTotalHeightFixMm: return SetTotalHeightFixMm(Heights(d), x, FixMmRule::GirdleTimesInverseByZero);
    // The requested height becomes a scale factor x / hc on the crown; a flat crown cannot be
    // scaled and is refused.
    case BX_CrownHeight: {
        const double hc = CrownHeight(d);
        if (hc == 0) return 0;
        ScaleCrown(d, x / hc);
        return 1;
    }
    case BX_CrownAngle:
        // Values at or below WriteThreshold are accepted without being written.
        if (x <= WriteThreshold) return 1;
        return SetCrownAngleKeepCrownHeight(d, x);
    // The pavilion depth row scales all pavilion heights through SetHeightByScale, while
    // IdPavilionDepth2 below sets only the depth.
    case BX_PavilionDepth: return SetHeightByScale(x, d.pavilionDepth, &d, ScalePavilionOf);
    case IdPavilionDepth2: d.pavilionDepth = x; return 1;
    case BX_PavilionAngle:
        if (d.pavilionDepth == 0) return 0;
        // This inverts the getter atan2(depth, 0.5): the depth becomes 0.5 * tan(x). For example,
        // tan(x) = 0.842 gives a depth of 0.421. A zero depth has no scale factor and is refused.
        ScalePavilion(d, 0.5 * std::tan(x) / d.pavilionDepth);
        return 1;
    case BX_TableDiameter: return SetTableKeepCrownHeight(d, x);
    case BX_GirdleThickness: d.girdle = x; return 1;
    case IdDeviation: d.deviation = x; return 1;
    case IdCrownUpHeight: d.crownUpHeight = x; return 1;
    case IdCrownMiddleHeight: d.crownMiddleHeight = x; return 1;
    case IdCrownMiddleDiameter: d.crownMiddleDiameter = x; return 1;
    case IdLowerFacetsDepth: d.lowerFacetsDepth = x; return 1;
    case IdPavilionMiddleHeight: d.pavilionMiddleHeight = x; return 1;
    case IdPavilionDownHeight: d.pavilionDownHeight = x; return 1;
    case IdPavilionUpDiameter: d.pavilionUpDiameter = x; return 1;
    case IdPavilionDownDiameter: d.pavilionDownDiameter = x; return 1;
    default: return 0;
    }
}

}  // namespace

// Rows are appended in the order of ParameterIds.
void FillParameterList(ParameterList* list)
{
    AppendParameters(list, ParameterIds, static_cast<int>(std::size(ParameterIds)));
}

void NameParameter(ParameterInfo* info, const char* deviationName)
{
    // The height rows are named by NameHeightRow. Every other row takes a name from the switch,
    // and the deviation's name comes from the caller.
    if (NameHeightRow(info)) return;
    const char* name = nullptr;
    bool percent = false;
    switch (info->parameter) {
    case IdPavilionDepth2: name = "Pavilion depth 2"; break;
    case IdDeviation: name = deviationName; break;
    case IdCrownUpHeight: name = "Ht.crown up"; break;
    case IdCrownMiddleHeight: name = "Ht.crown middle"; break;
    case IdCrownMiddleDiameter: name = "Crown middle diam."; break;
    case IdLowerFacetsDepth: name = "Lower facets depth"; break;
    case IdPavilionMiddleHeight: name = "Ht. pav. middle"; break;
    case IdPavilionDownHeight: name = "Ht. pav. down"; break;
    case IdPavilionUpDiameter:
        name = "Pav.up diameter";
        percent = true;
        break;
    case IdPavilionDownDiameter:
        name = "Pav.down diameter";
        percent = true;
        break;
    // Unknown rows return before info is touched.
    default: return;  // the viewer's default row stands
    }
    info->name = name;
    // Only the two pavilion diameter rows switch to the percent format.
    if (percent) info->format = QV_FormatCode(PFPercent);
}

// Returns 0 for an unknown id and leaves *value untouched.
int GetParameterValue(int id, const CutData& d, double* value)
{
    double v;
    switch (id) {
    case BX_Diameter: v = d.diameter; break;
    case IdSecondDiameter: v = d.ratio * d.diameter; break;
    case BX_GirdleRatio: v = d.ratio; break;
    case IdTotalHeightMm: v = TotalHeight(d) * d.diameter; break;
    case BX_TotalHeight: v = TotalHeight(d); break;
    // IdTotalHeightFixPercent reports the total height times the diameter, and IdTotalHeightFixMm
    // reports the relative total height.
    case IdTotalHeightFixPercent: v = TotalHeight(d) * d.diameter; break;
    case IdTotalHeightFixMm: v = TotalHeight(d); break;
    case BX_CrownHeight: v = CrownHeight(d); break;
    case BX_CrownAngle: v = d.crownAngle; break;
    case BX_PavilionDepth: v = d.pavilionDepth; break;
    case IdPavilionDepth2: v = d.pavilionDepth; break;
    // The angle whose tangent is the depth over the girdle radius of 0.5, matching the writer's
    // inverse.
    case BX_PavilionAngle: v = std::atan2(d.pavilionDepth, 0.5); break;
    case BX_TableDiameter: v = d.table; break;
    case BX_GirdleThickness: v = d.girdle; break;
    case IdDeviation: v = d.deviation; break;
    case IdCrownUpHeight: v = d.crownUpHeight; break;
    case IdCrownMiddleHeight: v = d.crownMiddleHeight; break;
    case IdCrownMiddleDiameter: v = d.crownMiddleDiameter; break;
    case IdLowerFacetsDepth: v = d.lowerFacetsDepth; break;
    case IdPavilionMiddleHeight: v = d.pavilionMiddleHeight; break;
    case IdPavilionDownHeight: v = d.pavilionDownHeight; break;
    case IdPavilionUpDiameter: v = d.pavilionUpDiameter; break;
    case IdPavilionDownDiameter: v = d.pavilionDownDiameter; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, CutData& d)
{
    // Write runs on a copy of the record held by WriteOnCopy, and its return value is passed
    // through.
    return WriteOnCopy(d, [&](CutData& next) { return Write(value, id, next); });
}

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

namespace {

// Each facet lists indices into the joined vertex list, giving 253 facets in thirteen groups, from
// the table down to the culet. The table lists its corners in falling order.
constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    // table
    b.facet({0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // star
    for (int k = 0; k < 12; ++k) b.facet({k, Wrap(k + 1, 12), 12 + Wrap(k + 1, 12)});
    // upper crown
    for (int k = 0; k < 12; ++k) b.facet({k, 12 + Wrap(k + 1, 12), 24 + k, 12 + k});
    // crown middle
    for (int k = 0; k < 12; ++k) b.facet({12 + k, 24 + k, 36 + k, 24 + Wrap(k - 1, 12)});
    // main crown
    for (int k = 0; k < 12; ++k) b.facet({24 + k, 36 + Wrap(k + 1, 12), 52 + 8 * k, 36 + k});
    // upper girdle
    for (int j = 0; j < 24; ++j) {
        // Upper girdle facet j has six vertices: its foot point, then girdle points 4j + 4 down to
        // 4j, the same points BuildModel projects onto that facet.
        const int u = 48 + 4 * j;
        b.facet({36 + Wrap((j + 1) / 2, 12), 48 + Wrap(4 * j + 4, 96), u + 3, u + 2, u + 1, u});
    }
    // girdle
    for (int i = 0; i < 96; ++i) b.facet({48 + i, 48 + Wrap(i + 1, 96), 144 + Wrap(i + 1, 96), 144 + i});
    // lower girdle
    for (int j = 0; j < 24; ++j) {
        // The lower girdle facets take their apex from the pavilion points 240 to 251 and list the
        // girdle points in rising order, the mirror of the upper girdle.
        const int l = 144 + 4 * j;
        b.facet({240 + Wrap((j + 1) / 2, 12), l, l + 1, l + 2, l + 3, 144 + Wrap(4 * j + 4, 96)});
    }
    // main pavilion
    for (int k = 0; k < 12; ++k) b.facet({252 + k, 240 + k, 148 + 8 * k, 240 + Wrap(k + 1, 12)});
    // pavilion middle
    for (int k = 0; k < 12; ++k) b.facet({264 + k, 252 + Wrap(k - 1, 12), 240 + k, 252 + k});
    // pavilion down
    for (int k = 0; k < 12; ++k) b.facet({276 + k, 264 + k, 252 + k, 264 + Wrap(k + 1, 12)});
    // pavilion lower
    for (int k = 0; k < 12; ++k) b.facet({288 + k, 276 + Wrap(k - 1, 12), 264 + k, 276 + k});
    // culet
    for (int k = 0; k < 12; ++k) b.facet({300, 288 + k, 276 + k, 288 + Wrap(k + 1, 12)});
    // The table is fixed at compile time, so an error in the indices can only be caught by the
    // static_assert below.
    return b.Finish();
}

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 1] == MAXPHINDEX && SidesTable[SidesEntries - 2] == 300,
              "the 253 facets fill the table up to its end mark");

// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {42, 42}, {35, 35}, {25, 25}, {35, 35}, {25, 25}, {23, 30}, {18, 15},
    {23, 30}, {35, 35}, {25, 25}, {30, 30}, {25, 25}, {32, 40},
}});

// The second colour set holds thirteen pairs as well, one more for each group MakeSidesTable
// writes, in the same layout as FacetColorTable.
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {74, 74}, {60, 60}, {74, 74}, {70, 70}, {75, 75}, {60, 68}, {40, 45},
    {60, 68}, {75, 75}, {70, 70}, {60, 60}, {75, 75}, {63, 67},
}});
// clang-format on

}  // namespace Twelvefold301
