// Marquelle's outline, the construction of its 369 vertices and its correctness check.
#include "MarquelleModel.h"

#include <cmath>

#include "Round.h"
#include "Shell.h"

namespace Marquelle {

using Round::AxialPlane;
using Round::HorizontalDirection;

namespace {

// The outline parameter runs from the quarter turn cut short; both steps are intended.
constexpr double GirdleStep = 0.0490873852109375;  // the quarter turn / 32, cut short
constexpr double DirectionStep = 0.3926990816875;  // 8 girdle steps

// Range checks
constexpr double MinDiameter = 0.00001;
constexpr double MinDeviation = -0.25;
constexpr double MaxDeviation = 0.4;
constexpr double MinTable = 0.01;
constexpr double MinRatio = 0.5;
constexpr double MinGirdleThickness = 0.000001;
constexpr int CheckedGirdlePoints = 32;  // the first quadrant's top and bottom points
// Tier 1 comes from crossing planes and lands a rounding step or two away from its level, so
// crownDown + crownMiddle equal to crownHeight would fail the table test; this margin (in units
// of D) lets every exactly equal pair pass and still refuses a pair 1e-9 above.
constexpr double TableTestTolerance = 1e-12;

// Outline parameter of girdle point k and of direction j.
double GirdleParameter(int k) { return k * GirdleStep - TruncatedHalfPi; }
double DirectionParameter(int j) { return j * DirectionStep - TruncatedHalfPi; }

// The cut's outline point: x = ax c / r, y = -ay s / r.
Point2D OutlinePoint(const MarquelleData& d, double t, double ax, double ay)
{
    Point2D p;
    Round::SuperellipsePoint(t, d.squareDeviation, ax, -ay, p);
    return p;
}

// Fills a half-step tier (points 0 .. 3 built) by the stone's symmetry in both axes.
void MirrorHalfStepTier(Point3D* P)
{
    for (int m = 0; m < 4; ++m) {
        P[7 - m] = MirrorY(P[m]);
        P[8 + m] = MirrorX(MirrorY(P[m]));
        P[15 - m] = MirrorX(P[m]);
    }
}

// Fills a main-direction tier (points 0 .. 4 built) likewise.
void MirrorMainTier(Point3D* P)
{
    P[8] = MirrorY(P[0]);
    P[12] = MirrorX(P[4]);
    for (int m = 1; m < 4; ++m) {
        P[8 - m] = MirrorY(P[m]);
        P[8 + m] = MirrorX(MirrorY(P[m]));
        P[16 - m] = MirrorX(P[m]);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

bool BuildGirdle(const MarquelleData& d, Point3D out[GirdleVertexCount])
{
    if (SuperellipseRefuses(d.squareDeviation)) return false;
    for (int k = 0; k < OutlinePoints; ++k) {
        const Point2D p = OutlinePoint(d, GirdleParameter(k), d.ratio * 0.5, 0.5);
        out[k] = Point3D(p.x, p.y, d.girdle * 0.5);
    }
    for (int k = 0; k < OutlinePoints; ++k) out[OutlinePoints + k] = Point3D(out[k].x, out[k].y, d.girdle * -0.5);
    return true;
}

bool RingPointsAtHeight(const MarquelleData& d, Point3D out[Directions])
{
    if (SuperellipseRefuses(d.squareDeviation)) return false;
    for (int j = 0; j < Directions; ++j) {
        const Point2D p = OutlinePoint(d, DirectionParameter(j), d.ratio * d.table * 0.5, d.table * 0.5);
        out[j] = Point3D(p.x, p.y, d.girdle * 0.5 + d.crownHeight);
    }
    return true;
}

bool RingPoints(const MarquelleData& d, double scale, Point3D out[Directions])
{
    if (SuperellipseRefuses(d.squareDeviation)) return false;
    for (int j = 0; j < Directions; ++j) {
        const Point2D p = OutlinePoint(d, DirectionParameter(j), d.ratio * scale, scale);
        out[j] = Point3D(p.x, p.y, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

bool BuildModel(const MarquelleData& d, Model& m)
{
    m = Model{};
    Point3D* const T = m.V + TableCorner;
    Point3D* const U = m.V + CrownTier1;
    Point3D* const V = m.V + CrownTier2;
    Point3D* const W = m.V + CrownTier3;
    Point3D* const X = m.V + PavilionTier1;
    Point3D* const Y = m.V + PavilionTier2;
    Point3D* const Z = m.V + PavilionTier3;
    if (!BuildGirdle(d, m.V + GirdleTop) || !RingPointsAtHeight(d, T)) return false;
    auto G = [&m](int k) -> Point3D& { return m.V[GirdleTop + Wrap(k, OutlinePoints)]; };
    auto H = [&m](int k) -> Point3D& { return m.V[GirdleBottom + Wrap(k, OutlinePoints)]; };
    const double g = d.girdle;

    // Crown: main planes through the table corners towards the apex A, along the girdle
    // chord beneath them; on the y axis their slope is mainCrownAngle.
    const Point3D A(0, 0, g * 0.5 + d.crownHeight + std::tan(d.mainCrownAngle) * d.table * 0.5);
    Plane3D M[5];
    for (int j = 0; j <= 4; ++j)
        M[j].CreatePlane_2Vectors_Point(UnitVector3D(A - T[j]), HorizontalDirection(G(8 * j - 4), G(8 * j + 4)), T[j]);
    const Plane3D tier1Level = Level(g * 0.5 + d.crownDown + d.crownMiddle);
    for (int j = 0; j < 4; ++j) U[j] = Crossing(tier1Level, M[j], M[j + 1]);
    const Plane3D tier2Level = Level(g * 0.5 + d.crownMiddle);
    for (int j = 0; j <= 4; ++j) V[j] = Crossing(tier2Level, AxialPlane(Point3D(0, 0, 1), G(8 * j)), M[j]);
    const Plane3D tier3Level = Level(g * 0.5 + d.crownDown);
    for (int j = 0; j < 4; ++j) {
        Plane3D E, F;
        E.CreatePlane_3Points(U[j], V[j], G(8 * j));
        F.CreatePlane_3Points(U[j], V[j + 1], G(8 * j + 8));
        W[j] = Crossing(tier3Level, E, F);
    }
    MirrorHalfStepTier(U);
    MirrorMainTier(V);
    MirrorHalfStepTier(W);

    // The girdle's top line drops onto the upper girdle facets between the main points.
    for (int j = 0; j < Directions; ++j) {
        Plane3D Q;
        Q.CreatePlane_3Points(G(8 * j), G(8 * j + 8), W[j]);
        for (int k = 1; k <= 7; ++k) ProjectVertically(G(8 * j + k), Q);
    }

    // Pavilion: main planes through the culet K towards the outline of half-size s at the
    // girdle bottom; on the y axis their slope is mainPavilionAngle.
    const Point3D K(0, 0, -d.pavilionDepth - g * 0.5);
    Point3D R[Directions];
    RingPoints(d, d.pavilionDepth / std::tan(d.mainPavilionAngle), R);
    Plane3D N[5];
    for (int j = 0; j <= 4; ++j)
        N[j].CreatePlane_2Vectors_Point(HorizontalDirection(H(8 * j - 4), H(8 * j + 4)),
                                        UnitVector3D(R[j].x, R[j].y, R[j].z + d.pavilionDepth), K);
    const Plane3D pavilion3Level = Level(-(d.lowerFacetsDepth * d.pavilionDepth) - g * 0.5);
    for (int j = 0; j < 4; ++j) Z[j] = Crossing(pavilion3Level, N[j], N[j + 1]);
    const Plane3D pavilion2Level = Level(-d.pavilionMiddle - g * 0.5);
    for (int j = 0; j <= 4; ++j) Y[j] = Crossing(pavilion2Level, N[j], AxialPlane(K, H(8 * j)));
    const Plane3D pavilion1Level = Level(-d.pavilionUp - g * 0.5);
    for (int j = 0; j < 4; ++j) {
        Plane3D E, F;
        E.CreatePlane_3Points(Y[j], Z[j], H(8 * j));
        F.CreatePlane_3Points(Y[j + 1], Z[j], H(8 * j + 8));
        X[j] = Crossing(pavilion1Level, E, F);
    }
    MirrorHalfStepTier(Z);
    MirrorMainTier(Y);
    MirrorHalfStepTier(X);

    // The bottom line rises onto the lower girdle facets likewise.
    for (int j = 0; j < Directions; ++j) {
        Plane3D Q;
        Q.CreatePlane_3Points(X[j], H(8 * j), H(8 * j + 8));
        for (int k = 1; k <= 7; ++k) ProjectVertically(H(8 * j + k), Q);
    }
    m.V[Culet] = K;
    return true;
}

int BuildVertices(DiamondCutting* diam)
{
    const MarquelleData* d = RecordAs<MarquelleData>(diam);
    if (!d || !diam->vertex) return 0;
    Model m;
    if (!BuildModel(*d, m)) return 0;
    return WriteScaledVertices(m.V, VertexCount, d->diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const MarquelleData& d)
{
    if (d.diameter < MinDiameter) return {Refusal::Diameter};
    if (d.crownHeight <= 0) return {Refusal::CrownHeight};
    if (d.squareDeviation <= MinDeviation) return {Refusal::DeviationLow};
    if (d.squareDeviation >= MaxDeviation) return {Refusal::DeviationHigh};
    if (d.mainCrownAngle <= 0) return {Refusal::CrownAngleLow};
    if (d.mainCrownAngle >= TruncatedHalfPi) return {Refusal::CrownAngleHigh};
    if (d.mainPavilionAngle <= 0) return {Refusal::PavilionAngleLow};
    if (d.mainPavilionAngle >= TruncatedHalfPi) return {Refusal::PavilionAngleHigh};
    if (d.lowerFacetsDepth <= 0) return {Refusal::LowerFacetsLow};
    if (d.lowerFacetsDepth > 1) return {Refusal::LowerFacetsHigh};
    if (d.girdle < 0) return {Refusal::Girdle};
    if (d.table < MinTable) return {Refusal::Table};
    if (d.ratio < MinRatio) return {Refusal::Ratio};
    return {};
}

namespace {

// The twelve planes along one girdle line in the first quadrant, three per sector: their
// azimuths must rise strictly from +y towards +x.
CheckResult CheckAzimuthOrder(const Plane3D (&planes)[12], Refusal refusal)
{
    double previous = Azimuth(planes[0]);
    if (!std::isfinite(previous)) return {Refusal::NotFinite};
    for (int i = 1; i < 12; ++i) {
        const double azimuth = Azimuth(planes[i]);
        if (!std::isfinite(azimuth)) return {Refusal::NotFinite};
        if (azimuth <= previous) return {refusal, -1, i};
        previous = azimuth;
    }
    return {};
}

}  // namespace

CheckResult CheckGeometry(const MarquelleData& d)
{
    Model m;
    if (!BuildModel(d, m)) return {Refusal::OutlineLaw};
    // Every test is a refusal condition that a NaN would slip through.
    if (!PointsAreFinite(m.V, VertexCount)) return {Refusal::NotFinite};
    const Point3D* const U = m.V + CrownTier1;
    const Point3D* const V = m.V + CrownTier2;
    const Point3D* const W = m.V + CrownTier3;
    const Point3D* const G = m.V + GirdleTop;
    const Point3D* const H = m.V + GirdleBottom;
    const Point3D* const X = m.V + PavilionTier1;
    const Point3D* const Y = m.V + PavilionTier2;
    const Point3D* const Z = m.V + PavilionTier3;
    const double g = d.girdle;

    Plane3D crown[12];
    for (int j = 0; j < 4; ++j) {
        crown[3 * j] = PlaneThrough(V[j], W[j], G[8 * j]);
        crown[3 * j + 1] = PlaneThrough(W[j], G[8 * j], G[8 * j + 8]);
        crown[3 * j + 2] = PlaneThrough(V[j + 1], W[j], G[8 * j + 8]);
    }
    const CheckResult crownOrder = CheckAzimuthOrder(crown, Refusal::CrownOrder);
    if (crownOrder.refusal != Refusal::None) return crownOrder;

    if (U[0].z > g * 0.5 + d.crownHeight + TableTestTolerance) return {Refusal::TableBelowTier1};

    for (int k = 0; k < CheckedGirdlePoints; ++k) {
        if (H[k].z + MinGirdleThickness > G[k].z) return {Refusal::GirdleThin, k};
        if (G[k].z > g * 0.5) return {Refusal::GirdleTopHigh, k};
        if (H[k].z < g * -0.5) return {Refusal::GirdleBottomLow, k};
    }

    Plane3D pavilion[12];
    for (int j = 0; j < 4; ++j) {
        pavilion[3 * j] = PlaneThrough(X[j], Y[j], H[8 * j]);
        pavilion[3 * j + 1] = PlaneThrough(X[j], H[8 * j], H[8 * j + 8]);
        pavilion[3 * j + 2] = PlaneThrough(X[j], Y[j + 1], H[8 * j + 8]);
    }
    const CheckResult pavilionOrder = CheckAzimuthOrder(pavilion, Refusal::PavilionOrder);
    if (pavilionOrder.refusal != Refusal::None) return pavilionOrder;

    if (!(Z[0].z < X[0].z)) return {Refusal::PavilionTiers};
    return {};
}

CheckResult Check(const MarquelleData& d)
{
    if (!RecordIsFinite(&d, sizeof d)) return {Refusal::NotFinite};
    const CheckResult ranges = CheckRanges(d);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d);
}

}  // namespace Marquelle
