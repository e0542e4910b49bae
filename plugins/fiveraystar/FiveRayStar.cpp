// The five-ray star model: the two outlines, the construction, the correctness check, the
// proportion solvers, the parameter reader and writer, and the sides and colour tables.
#include "FiveRayStar.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "CutToolkit.h"
#include "Shell.h"

namespace FiveRayStar {

namespace {

// Outlines. The wavy outline steps its parameter by pi / 8 and turns by the cut-short
// quarter turn; the five-fold one turns by the exact quarter turn, Pi / 2.
constexpr double WaveStep = 0.39269908169872414;      // pi / 8
constexpr double FiveFoldStep = 0.07853981633974483;  // pi / 40: one outline point
constexpr double WavyRadius = 0.6;
constexpr double WaveTurn = 0.2;  // the point's angle is a fifth of the wave's parameter: five waves a turn
constexpr double FiveFoldRadius = 0.5;
// From 1 up to (not including) this, the whole part n of wavePower gives the wave cos^2n;
// any other value gives the cos^2 cos^2 shape.
constexpr double WavePowerEnd = 8;
constexpr double MinWavePower = 1;

// Outline points from a star tip to the corner of the main pavilion facet beside it.
constexpr int Quarter = SectorSpan / 4;

// The correctness check looks at ring points 0 to this one (the stone is symmetric to the
// plane x = 0).
constexpr int LastCheckedRingPoint = 40;

// The horizontal unit normal of the chord from a to b that points away from the axis when
// the chord runs clockwise seen from above.
UnitVector3D ChordNormal(const Point3D& a, const Point3D& b) { return UnitVector3D(a.y - b.y, b.x - a.x, 0); }

// The plane through p that rises at slope `angle` towards the axis across the horizontal
// direction `outward` (a crown plane), or falls at it (a pavilion plane, down = true).
Plane3D SlopedPlane(const UnitVector3D& outward, double angle, const Point3D& p, bool down)
{
    Plane3D e;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    e.CreatePlane_NormalVector_Point(Vector3D(s * outward.x, s * outward.y, down ? -c : c), p);
    return e;
}

// The crown on the unmoved upper ring: star points and table corners.
void BuildCrown(const CutData& d, const Point3D* U, Point3D* S, Point3D* T)
{
    const double h = d.girdle / 2;
    Plane3D M[Sectors];
    for (int k = 0; k < Sectors; ++k) {
        const Point3D& tip = U[SectorSpan * k];
        M[k] = SlopedPlane(ChordNormal(tip, U[Wrap(SectorSpan * k + SectorSpan, OutlinePoints)]), d.crownAngle, tip,
                           false);
    }
    const Plane3D starLevel = Level(h + d.crownMiddle);
    for (int k = 0; k < Sectors; ++k) starLevel.Cross_3_Planes(M[Wrap(k - 1, Sectors)], M[k], S[k]);

    const Plane3D table = Level(h + d.crownHeight);
    for (int k = 0; k < Sectors; ++k) {
        const Plane3D E = SlopedPlane(ChordNormal(S[k], S[Wrap(k + 1, Sectors)]), d.crownAngleUp, S[k], false);
        Plane3D V;
        V.CreatePlane_3Points(U[SectorSpan * k + SectorSpan / 2], Point3D(0, 0, 0), Point3D(0, 0, 1));
        table.Cross_3_Planes(E, V, T[k]);
    }
}

// The pavilion points on the unmoved lower ring.
void BuildPavilion(const CutData& d, const Point3D* L, Stone& s)
{
    const double h = d.girdle / 2;
    s.culet = Point3D(0, 0, -(d.pavilionDepth + h));
    Plane3D P[Sectors], Q[Sectors];
    for (int k = 0; k < Sectors; ++k) {
        const Point3D& start = L[SectorSpan * k + Quarter];
        const Point3D& end = L[SectorSpan * k + 3 * Quarter];
        P[k] = SlopedPlane(ChordNormal(start, end), d.pavilionAngle, start, true);
        const UnitVector3D aroundTip = ChordNormal(L[Wrap(SectorSpan * k - Quarter, OutlinePoints)], start);
        Q[k] = SlopedPlane(aroundTip, d.pavilionAngleDown, s.culet, true);
    }
    const Plane3D cornerLevel = Level(-(h + d.pavilionCornerDepth));
    for (int k = 0; k < Sectors; ++k) cornerLevel.Cross_3_Planes(P[Wrap(k - 1, Sectors)], P[k], s.A[k]);
    for (int k = 0; k < Sectors; ++k) Q[k].Cross_3_Planes(P[Wrap(k - 1, Sectors)], P[k], s.B[k]);
    for (int k = 0; k < Sectors; ++k) P[k].Cross_3_Planes(Q[k], Q[Wrap(k + 1, Sectors)], s.C[k]);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Outlines
// ---------------------------------------------------------------------------------

void BuildGirdle(const CutData& d, const Outline& outline, Point3D out[2 * OutlinePoints])
{
    // Both laws fill C counter-clockwise; the outline starts at C[40] and runs back through
    // it, clockwise (the wavy law's C is also turned by a half turn on the way).
    Point2D C[OutlinePoints];
    if (outline.law == OutlineLaw::Wavy) {
        const double power = outline.wavePower;
        for (int i = 0; i < OutlinePoints; ++i) {
            const double g = i * WaveStep;
            const double c = std::cos(g);
            double amplitude;
            if (power >= MinWavePower && power < WavePowerEnd) {
                const int n = static_cast<int>(power);
                double p = c * c;
                for (int m = 1; m < n; ++m) p *= c * c;
                amplitude = d.convexity * p;
            } else {
                const double c2 = std::cos(2 * g);
                amplitude = d.convexity * (c * c) * (c2 * c2);
            }
            const double t1 = WaveTurn * g + TruncatedHalfPi;
            const double t2 = (g + WaveTurn * g) + TruncatedHalfPi;
            C[i] = Point2D(WavyRadius * std::cos(t1) - amplitude * std::cos(t2),
                           WavyRadius * std::sin(t1) - amplitude * std::sin(t2));
        }
        for (int j = 0; j < OutlinePoints; ++j) {
            const Point2D& c = C[Wrap(OutlinePoints / 2 - j, OutlinePoints)];
            out[j] = Point3D(-d.ratio * c.x, -c.y, 0);
        }
    } else {
        const double turnCos = std::cos(-(Pi / 2));
        const double turnSin = std::sin(-(Pi / 2));
        for (int i = 0; i < OutlinePoints; ++i) {
            const double f = i * FiveFoldStep;
            const double r = FiveFoldRadius / (std::cos(Sectors * f) * d.convexity + 1);
            const double x0 = r * std::cos(f);
            const double y0 = r * std::sin(f);
            C[i] = Point2D((turnCos * x0 - turnSin * y0) * d.ratio, turnSin * x0 + turnCos * y0);
        }
        for (int j = 0; j < OutlinePoints; ++j) {
            const Point2D& c = C[Wrap(OutlinePoints / 2 - j, OutlinePoints)];
            out[j] = Point3D(c.x, c.y, 0);
        }
    }
    const double h = d.girdle / 2;
    for (int j = 0; j < OutlinePoints; ++j) {
        out[OutlinePoints + j] = Point3D(out[j].x, out[j].y, -h);
        out[j].z = h;
    }
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

void BuildStone(const CutData& d, const Outline& outline, Stone& s)
{
    Point3D ring[2 * OutlinePoints];
    BuildGirdle(d, outline, ring);
    std::copy(ring, ring + OutlinePoints, s.U);
    std::copy(ring + OutlinePoints, ring + 2 * OutlinePoints, s.L);
    BuildCrown(d, s.U, s.S, s.T);

    // The upper ring between two star tips follows the main crown facet above it, even
    // where that facet dips below the girdle top.
    for (int k = 0; k < Sectors; ++k) {
        Plane3D facet;
        facet.CreatePlane_3Points(s.U[SectorSpan * k], s.U[Wrap(SectorSpan * k + SectorSpan, OutlinePoints)], s.S[k]);
        for (int j = SectorSpan * k + 1; j < SectorSpan * k + SectorSpan; ++j) ProjectVertically(s.U[j], facet);
    }

    BuildPavilion(d, s.L, s);

    // The lower ring follows the pavilion corner facets around each star tip, then the main
    // pavilion facets; L[16k], L[16k + 4] and L[16k + 12] stay on the girdle bottom.
    auto lower = [&s](int j) -> Point3D& { return s.L[Wrap(j, OutlinePoints)]; };
    for (int k = 0; k < Sectors; ++k) {
        const int tip = SectorSpan * k;
        Plane3D before, after;
        before.CreatePlane_3Points(s.A[k], lower(tip - Quarter), lower(tip));
        for (int j = tip - Quarter + 1; j < tip; ++j) ProjectVertically(lower(j), before);
        after.CreatePlane_3Points(s.A[k], lower(tip), lower(tip + Quarter));
        for (int j = tip + 1; j < tip + Quarter; ++j) ProjectVertically(lower(j), after);
    }
    for (int k = 0; k < Sectors; ++k) {
        const int tip = SectorSpan * k;
        Plane3D mainFacet;
        mainFacet.CreatePlane_3Points(s.C[k], lower(tip + Quarter), lower(tip + 3 * Quarter));
        for (int j = tip + Quarter + 1; j < tip + 3 * Quarter; ++j) ProjectVertically(lower(j), mainFacet);
    }
}

void StonePoints(const Stone& s, Point3D out[VertexCount])
{
    *JoinPoints(out, s.T, s.S, s.U, s.L, s.A, s.B, s.C) = s.culet;
}

int BuildVertices(DiamondCutting* diam, const CutData& d, const Outline& outline)
{
    if (!diam || !diam->vertex) return 0;
    Stone s;
    BuildStone(d, outline, s);
    Point3D points[VertexCount];
    StonePoints(s, points);
    return WriteScaledVertices(points, VertexCount, d.diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const CutData& d, const Outline& outline)
{
    // Every check below is a refusal condition that a NaN would slip through.
    if (!RecordIsFinite(&d, sizeof d)) return {Refusal::NotFinite};
    if (outline.law == OutlineLaw::Wavy && !std::isfinite(outline.wavePower)) return {Refusal::NotFinite};

    if (d.girdle < 0) return {Refusal::R2};
    if (d.crownMiddle <= 0) return {Refusal::R3};
    if (d.crownHeight <= d.crownMiddle) return {Refusal::R4};
    if (d.crownAngle >= TruncatedHalfPi) return {Refusal::R5};
    if (d.crownAngle <= 0) return {Refusal::R6};
    if (d.crownAngleUp >= TruncatedHalfPi) return {Refusal::R7};
    if (d.crownAngleUp <= 0) return {Refusal::R8};
    if (d.crownAngle <= d.crownAngleUp) return {Refusal::R9};
    if (d.pavilionAngle >= TruncatedHalfPi) return {Refusal::R10};
    if (d.pavilionAngle <= 0) return {Refusal::R11};
    if (d.pavilionAngleDown >= TruncatedHalfPi) return {Refusal::R12};
    if (d.pavilionAngleDown <= 0) return {Refusal::R13};
    if (d.pavilionAngleDown >= d.pavilionAngle) return {Refusal::R14};
    if (d.pavilionCornerDepth <= 0) return {Refusal::R15};
    if (d.diameter <= 0) return {Refusal::Diameter};
    return {};
}

CheckResult CheckGeometry(const CutData& d, const Outline& outline)
{
    Stone s;
    BuildStone(d, outline, s);
    Point3D points[VertexCount];
    StonePoints(s, points);
    if (!PointsAreFinite(points, VertexCount)) return {Refusal::NotFinite};
    const Point3D* const T = s.T;
    const Point3D* const S = s.S;
    const Point3D* const U = s.U;
    const Point3D* const L = s.L;
    const Point3D* const A = s.A;
    const Point3D* const B = s.B;
    const Point3D* const C = s.C;

    for (int j = 0; j <= LastCheckedRingPoint; ++j) {
        if (U[j].z < L[j].z) return {Refusal::U1, j};
        if (S[0].z <= U[j].z) return {Refusal::U2, j};
        if (A[0].z >= U[j].z) return {Refusal::U3, j};
    }

    if (T[1].x > S[1].x) return {Refusal::G1};
    if (T[0].y > S[0].y) return {Refusal::G2};
    if (T[4].x >= 0) return {Refusal::G3};
    if (T[3].y >= T[4].y) return {Refusal::G4};
    if (B[0].z > A[0].z) return {Refusal::G5};
    if (B[1].z > A[1].z) return {Refusal::G6};
    if (A[1].x <= B[1].x) return {Refusal::G7};
    if (A[2].x <= B[2].x) return {Refusal::G8};
    if (C[0].z > B[0].z) return {Refusal::G9};
    if (s.culet.z >= C[0].z) return {Refusal::G10};
    if (C[0].x <= 0) return {Refusal::G11};
    if (B[2].x <= 0) return {Refusal::G12};
    if (B[1].x <= C[0].x) return {Refusal::G13};
    if (B[1].x <= C[1].x) return {Refusal::G14};
    if (L[4].z <= A[0].z) return {Refusal::G15};
    if (L[16].z <= A[1].z) return {Refusal::G16};
    if (L[20].z <= A[1].z) return {Refusal::G17};
    if (L[28].z <= A[2].z) return {Refusal::G18};
    if (L[36].z <= A[2].z) return {Refusal::G19};
    if (L[0].z <= A[0].z) return {Refusal::G20};
    if (L[32].z <= A[2].z) return {Refusal::G21};
    if (L[0].y <= A[0].y) return {Refusal::G22};
    if (L[16].x <= A[1].x) return {Refusal::G23};
    if (L[32].x <= A[2].x) return {Refusal::G24};
    return {};
}

CheckResult Check(const CutData& d, const Outline& outline)
{
    const CheckResult ranges = CheckRanges(d, outline);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d, outline);
}

// ---------------------------------------------------------------------------------
// Proportion solvers
// ---------------------------------------------------------------------------------

double TotalHeight(const CutData& d) { return d.pavilionDepth + d.girdle + d.crownHeight; }

namespace {

// Sector 2 faces -y: its main crown plane, star plane and table corner lie symmetric to the
// y axis, so slopes measured along y in it are the facet angles.
constexpr int FrontSector = 2;
// Table corners 0 and 4 lie symmetric to the y axis at the table's largest y, for any ratio.
constexpr int BackCorner = 4;

struct Crown {
    Point3D U[2 * OutlinePoints];
    Point3D S[Sectors];
    Point3D T[Sectors];
};

void BuildCrownOf(const CutData& d, const Outline& outline, Crown& c)
{
    BuildGirdle(d, outline, c.U);
    BuildCrown(d, c.U, c.S, c.T);
}

}  // namespace

double MeasureTable(const CutData& d, const Outline& outline)
{
    Crown c;
    BuildCrownOf(d, outline, c);
    return c.T[BackCorner].y - c.T[FrontSector].y;
}

int SolveTable(CutData& d, const Outline& outline, double x)
{
    Crown c;
    BuildCrownOf(d, outline, c);
    const double extent = c.T[BackCorner].y - c.T[FrontSector].y;
    if (extent == 0) return 0;
    // The share of the table's y extent that lies below the axis.
    const double r = -c.T[FrontSector].y / extent;
    // The star plane through S_2 and S_3 that reaches the table level at y = -r x.
    const double run = -c.S[FrontSector].y - r * x;
    if (run == 0) return 0;
    d.crownAngleUp = std::atan((d.crownHeight - d.crownMiddle) / run);
    return 1;
}

void ScaleCrown(CutData& d, const Outline& outline, double f)
{
    Crown c;
    BuildCrownOf(d, outline, c);
    const double h = d.girdle / 2;
    const Point3D& corner = c.T[FrontSector];
    const Point3D& star = c.S[FrontSector + 1];
    const Point3D& tip = c.U[SectorSpan * (FrontSector + 1)];  // a star tip stays at z = h
    // The table corner and the star point raised or lowered about the girdle top.
    const double t = h + (corner.z - h) * f;
    const double s = h + f * (star.z - h);
    d.crownHeight = t - h;
    d.crownMiddle = s - h;
    d.crownAngle = std::atan2(s - tip.z, star.y - tip.y);
    d.crownAngleUp = std::atan2(t - s, corner.y - star.y);
}

void ScalePavilion(CutData& d, const Outline& outline, double f)
{
    Point3D ring[2 * OutlinePoints];
    BuildGirdle(d, outline, ring);
    const Point3D* const L = ring + OutlinePoints;
    Stone s;
    BuildPavilion(d, L, s);
    const double h = d.girdle / 2;
    // Depths below the lower ring multiplied by f.
    auto deeper = [h, f](const Point3D& p) { return Point3D(p.x, p.y, (h + p.z) * f - h); };
    const Point3D b = deeper(s.B[0]);
    const Point3D c = deeper(s.C[0]);
    const Point3D culet = deeper(s.culet);
    const Plane3D mainFacet = PlaneThrough(L[Quarter], L[3 * Quarter], c);
    const Plane3D lowerPlane = PlaneThrough(b, c, culet);
    // The angle between each plane and the horizontal.
    d.pavilionAngle = Pi - std::acos(mainFacet.normal().z);
    d.pavilionAngleDown = Pi - std::acos(lowerPlane.normal().z);
    d.pavilionDepth = f * d.pavilionDepth;
    d.pavilionCornerDepth = f * d.pavilionCornerDepth;
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

namespace {

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,      IdSecondDiameter,        BX_GirdleRatio,      IdTotalHeightMm,
    BX_TotalHeight,   IdTotalHeightFixPercent, IdTotalHeightFixMm,  BX_CrownHeight,
    IdCrownHeight2,   IdCrownMiddle,           BX_CrownAngle,       IdCrownAngleUp,
    BX_TableDiameter, BX_GirdleThickness,      IdConvexity,         BX_PavilionDepth,
    IdPavilionDepth2, BX_PavilionAngle,        IdPavilionAngleDown, IdPavilionCornerDepth,
};

// The record and its outline, as the shell's height rules hand them to the scalers.
struct Scaled {
    CutData& d;
    const Outline& outline;
};

void ScaleCrownOf(void* data, double f)
{
    auto* s = static_cast<Scaled*>(data);
    ScaleCrown(s->d, s->outline, f);
}

void ScalePavilionOf(void* data, double f)
{
    auto* s = static_cast<Scaled*>(data);
    ScalePavilion(s->d, s->outline, f);
}

// The writer's body, working on a copy the caller commits.
int Write(double x, int id, CutData& d, const Outline& outline)
{
    Scaled scaled{d, outline};
    const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &scaled, ScaleCrownOf, ScalePavilionOf};
    switch (id) {
    case BX_Diameter: d.diameter = x; return 1;
    case BX_PavilionAngle: d.pavilionAngle = x; return 1;
    case BX_TableDiameter:
        if (x < WriteThreshold) return 1;
        return SolveTable(d, outline, x);
    case BX_GirdleRatio: d.ratio = x; return 1;
    case BX_TotalHeight: return SetTotalHeight(heights, x);
    case BX_GirdleThickness: d.girdle = x; return 1;
    case BX_CrownHeight:
        if (x < WriteThreshold) return 1;
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, outline, x / d.crownHeight);
        return 1;
    case BX_CrownAngle: d.crownAngle = x; return 1;
    case BX_PavilionDepth: return SetHeightByScale(x, d.pavilionDepth, &scaled, ScalePavilionOf);
    case IdTotalHeightFixMm: return SetTotalHeightFixMm(heights, x, FixMmRule::GirdleOverFactor);
    case IdConvexity: d.convexity = x; return 1;
    case IdCrownHeight2: d.crownHeight = x; return 1;
    case IdCrownMiddle: d.crownMiddle = x; return 1;
    case IdPavilionDepth2: d.pavilionDepth = x; return 1;
    case IdPavilionCornerDepth: d.pavilionCornerDepth = x; return 1;
    case IdCrownAngleUp: d.crownAngleUp = x; return 1;
    case IdPavilionAngleDown: d.pavilionAngleDown = x; return 1;
    case IdSecondDiameter: return SetSecondDiameter(x, d.diameter, &d.ratio);
    case IdTotalHeightMm: return SetTotalHeightMm(heights, x);
    case IdTotalHeightFixPercent: return SetTotalHeightFixPercent(heights, x, FixPercentRule::FractionTimesD);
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
    case IdCrownMiddle: name = "Crown ht. middle"; break;
    case IdPavilionDepth2: name = "Pavilion depth 2"; break;
    case IdPavilionCornerDepth: name = "Pav. corner depth"; break;
    case IdCrownAngleUp: name = "Crown angle up"; break;
    case IdPavilionAngleDown: name = "Pav. angle down"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
}

int GetParameterValue(int id, const CutData& d, const Outline& outline, double* value)
{
    double v;
    switch (id) {
    case BX_Diameter: v = d.diameter; break;
    case BX_PavilionAngle: v = d.pavilionAngle; break;
    case BX_TableDiameter: v = MeasureTable(d, outline); break;
    case BX_GirdleRatio: v = d.ratio; break;
    case BX_TotalHeight: v = TotalHeight(d); break;
    case BX_GirdleThickness: v = d.girdle; break;
    case BX_CrownHeight: v = d.crownHeight; break;
    case BX_CrownAngle: v = d.crownAngle; break;
    case BX_PavilionDepth: v = d.pavilionDepth; break;
    case IdTotalHeightFixMm: v = TotalHeight(d); break;
    case IdConvexity: v = d.convexity; break;
    case IdCrownHeight2: v = d.crownHeight; break;
    case IdCrownMiddle: v = d.crownMiddle; break;
    case IdPavilionDepth2: v = d.pavilionDepth; break;
    case IdPavilionCornerDepth: v = d.pavilionCornerDepth; break;
    case IdCrownAngleUp: v = d.crownAngleUp; break;
    case IdPavilionAngleDown: v = d.pavilionAngleDown; break;
    case IdSecondDiameter: v = d.ratio * d.diameter; break;
    case IdTotalHeightMm: v = TotalHeight(d) * d.diameter; break;
    case IdTotalHeightFixPercent: v = TotalHeight(d) * d.diameter; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, CutData& d, const Outline& outline)
{
    return WriteOnCopy(d, [&](CutData& next) { return Write(value, id, next, outline); });
}

void StepWavePower(double written, double& wavePower)
{
    if (wavePower < written) {
        wavePower = wavePower + 1;
        return;
    }
    // Written at or below the stored value, or not a number.
    wavePower = wavePower - 1;
    if (wavePower < MinWavePower) wavePower = MinWavePower;
}

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

namespace {

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    auto sector = [](int k) { return Wrap(k, Sectors); };
    auto upper = [](int j) { return UpperRingVertex + Wrap(j, OutlinePoints); };
    auto lower = [](int j) { return LowerRingVertex + Wrap(j, OutlinePoints); };

    // table
    b.facet({0, 4, 3, 2, 1});
    // star facet and upper crown facet of each sector
    for (int k = 0; k < Sectors; ++k) {
        b.facet({TableVertex + k, StarVertex + k, TableVertex + sector(k - 1)});
        b.facet({TableVertex + k, StarVertex + sector(k + 1), StarVertex + k});
    }
    // main crown facets, down the upper ring
    for (int k = 0; k < Sectors; ++k) {
        auto u = [&](int t) { return upper(SectorSpan * k + t); };
        b.facet({StarVertex + k, StarVertex + sector(k + 1), u(16), u(15), u(14), u(13), u(12), u(11), u(10), u(9),
                 u(8), u(7), u(6), u(5), u(4), u(3), u(2), u(1), u(0)});
    }
    // girdle facets
    for (int j = 0; j < OutlinePoints; ++j) b.facet({upper(j), upper(j + 1), lower(j + 1), lower(j)});
    // pavilion corner facets before and after the star tip
    for (int k = 0; k < Sectors; ++k) {
        auto l = [&](int t) { return lower(SectorSpan * k + t); };
        b.facet({CornerVertex + k, l(-4), l(-3), l(-2), l(-1), l(0)});
        b.facet({CornerVertex + k, l(0), l(1), l(2), l(3), l(4)});
    }
    // main pavilion facets
    for (int k = 0; k < Sectors; ++k) {
        auto l = [&](int t) { return lower(SectorSpan * k + t); };
        b.facet({MainMeetVertex + k, LowerMeetVertex + k, CornerVertex + k, l(4), l(5), l(6), l(7), l(8), l(9), l(10),
                 l(11), l(12), CornerVertex + sector(k + 1), LowerMeetVertex + sector(k + 1)});
    }
    // culet facets on the lower pavilion planes
    for (int k = 0; k < Sectors; ++k)
        b.facet({CuletVertex, MainMeetVertex + sector(k - 1), LowerMeetVertex + k, MainMeetVertex + k});
    return b.Finish();
}

}  // namespace

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 2] == CuletVertex && SidesTable[SidesEntries - 1] == MAXPHINDEX,
              "the 116 facets fill the table up to its end mark");

// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeColorTable({
    .table = 72,
    .crown = {60, 64},
    .mainCrown = {72, 75, 78, 72, 75},
    .girdle = {60, 62},
    .pavilionCorner = {70, 73},
    .mainPavilion = {64, 66, 68, 66, 68},
    .culet = {70, 72, 74, 72, 74},
});

constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeColorTable({
    .table = 79,
    .crown = {80, 40},
    .mainCrown = {72, 75, 78, 72, 75},
    .girdle = {25, 30},
    .pavilionCorner = {70, 76},
    .mainPavilion = {60, 64, 68, 64, 60},
    .culet = {82, 80, 82, 80, 81},
});
// clang-format on

}  // namespace FiveRayStar
