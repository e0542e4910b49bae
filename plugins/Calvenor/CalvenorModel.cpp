// Calvenor's outline, the construction of its 209 vertices and its correctness check.
#include "CalvenorModel.h"

#include <cmath>

#include "Round.h"
#include "Shell.h"

namespace Calvenor {

using Round::HorizontalDirection;

namespace {

// The cut steps its directions from the quarter turn cut short; both steps are intended.
constexpr double OutlineStep = 0.098174770421875;  // the quarter turn / 16, cut short
constexpr double RingStep = 0.3926990816875;       // 4 outline steps

// Range checks
constexpr double MinDiameter = 0.00001;
constexpr double MinTable = 0.000001;
constexpr double MinCrownMiddleDiameter = 0.01;
constexpr double MinDownCleanLevel = 0.01;
constexpr int ComputedStarPoints = 3;  // star points 8, 9, 10; the others are mirrored

}  // namespace

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

bool BuildGirdle(const CalvenorData& d, Point3D upper[OutlinePoints], Point3D lower[OutlinePoints])
{
    if (SuperellipseRefuses(d.squareDeviation)) return false;
    for (int k = 0; k < OutlinePoints; ++k) {
        Point2D p;
        Round::SuperellipsePoint(TruncatedHalfPi - k * OutlineStep, d.squareDeviation, d.ratio * 0.5, 0.5, p);
        upper[k] = Point3D(p.x, p.y, d.girdle / 2);
        lower[k] = Point3D(p.x, p.y, -d.girdle / 2);
    }
    return true;
}

bool RingPoints(const CalvenorData& d, double r, Point3D out[RingSize])
{
    if (SuperellipseRefuses(d.squareDeviation)) return false;
    for (int j = 0; j < RingSize; ++j) {
        Point2D p;
        Round::SuperellipsePoint(TruncatedHalfPi - j * RingStep, d.squareDeviation, d.ratio * r, r, p);
        out[j] = Point3D(p.x, p.y, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

bool BuildModel(const CalvenorData& d, Model& m)
{
    m = Model{};
    Point3D* const V = m.V;
    Point3D* const G = V + UpperRing;
    Point3D* const L = V + LowerRing;
    if (!BuildGirdle(d, G, L)) return false;
    auto g = [G](int k) -> Point3D& { return G[Wrap(k, OutlinePoints)]; };
    auto l = [L](int k) -> Point3D& { return L[Wrap(k, OutlinePoints)]; };
    const double top = d.girdle / 2;

    // Table: the octagon of outline points 0, 8, .. 56 drawn towards the crown apex A, where
    // the cone through the top ring meets the table plane at `table` times its radius.
    const Plane3D tablePlane = Level(top + d.crownHeight);
    const Point3D A(0, 0, top + 0.5 * d.crownHeight / (0.5 - 0.5 * d.table));
    for (int i = 0; i < 8; ++i) Line3D(g(8 * i), A).Cross_Line_Plane(tablePlane, V[TableCorner + i]);

    Point3D R[RingSize];
    RingPoints(d, d.crownMiddleDiameter * 0.5, R);
    for (int i = 0; i < 8; ++i) V[CrownMiddle + i] = Point3D(R[2 * i + 1].x, R[2 * i + 1].y, top + d.crownMiddle);

    // Crown main planes carry their sector's chord direction; star planes close the table.
    Plane3D K[8], S[8];
    for (int i = 0; i < 8; ++i) {
        K[i].CreatePlane_Vector_2Points(HorizontalDirection(g(8 * i), g(8 * i + 8)), V[CrownMiddle + i], g(8 * i + 4));
        S[i].CreatePlane_3Points(V[TableCorner + i], V[TableCorner + Wrap(i + 1, 8)], V[CrownMiddle + i]);
    }
    const Plane3D lowerCrownLevel = Level(top + d.upCleanLevel1);
    for (int i = 0; i < 8; ++i) V[LowerCrown + i] = Crossing(lowerCrownLevel, K[Wrap(i - 1, 8)], K[i]);

    // Star points of the first quarter and the corner beyond it; the rest by mirroring.
    for (int i = 0; i < 3; ++i) {
        Plane3D B;
        B.CreatePlane_3Points(V[CrownMiddle + Wrap(i - 1, 8)], V[CrownMiddle + i], V[LowerCrown + i]);
        V[CrownStar + i] = Crossing(B, S[Wrap(i - 1, 8)], S[i]);
    }
    V[11] = MirrorY(V[9]);
    V[12] = MirrorY(V[8]);
    V[13] = MirrorX(V[11]);
    V[14] = MirrorX(V[10]);
    V[15] = MirrorX(V[9]);

    // Upper girdle facets: each lower crown point carries the two on either side of it; the
    // outline points between every fourth one drop onto them.
    for (int k = 0; k < 16; ++k) {
        Plane3D facet;
        facet.CreatePlane_3Points(g(4 * k), g(4 * k + 4), V[LowerCrown + Wrap((k + 1) / 2, 8)]);
        for (int m = 1; m <= 3; ++m) ProjectVertically(g(4 * k + m), facet);
    }

    // Pavilion: the culet, and the virtual apex P from which the main planes rise.
    V[Culet] = Point3D(0, 0, -top - d.pavilionDepth);
    const double zP = -0.5 * std::tan(d.downAngleLevel0) - top;
    const Point3D P(0, 0, zP);

    // The octagon circumscribed about the outline: one tangent per sector, corner C_i at
    // the corner of outline point 8i.
    Line2D T[8];
    for (int i = 0; i < 8; ++i) {
        const Point3D& a = g(8 * i + 3);
        const Point3D& b = g(8 * i + 5);
        T[i].CreateLine_Vector_Point(Vector2D(UnitVector2D(a.x - b.x, a.y - b.y)),
                                     Point2D(g(8 * i + 4).x, g(8 * i + 4).y));
    }
    Point2D C[8];
    for (int i = 0; i < 7; ++i) T[i].Cross_TwoLines(T[i + 1], C[i + 1]);
    T[7].Cross_TwoLines(T[0], C[0]);

    Point3D Q1[8], Q2[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3D toCorner(-C[i].x, -C[i].y, zP + top);
        Q2[i] = Point3D(P.x - d.pavFacet2 * toCorner.x, P.y - d.pavFacet2 * toCorner.y, P.z - d.pavFacet2 * toCorner.z);
        Q1[i] = Point3D(P.x - d.pavFacet1 * toCorner.x, P.y - d.pavFacet1 * toCorner.y, P.z - d.pavFacet1 * toCorner.z);
    }

    Plane3D M[8], St[8], H[16];
    for (int i = 0; i < 8; ++i) {
        const int next = Wrap(i + 1, 8);
        M[i].CreatePlane_3Points(V[Culet], Q2[i], Q2[next]);
        St[i].CreatePlane_3Points(l(8 * i + 4), Q1[i], Q1[next]);
        H[2 * i].CreatePlane_3Points(l(8 * i - 4), l(8 * i), Q1[i]);
        H[2 * i + 1].CreatePlane_3Points(l(8 * i), l(8 * i + 4), Q1[i]);
    }
    const Plane3D tier1Level = Level((top + zP) * d.downCleanLevel1 - top);
    for (int i = 0; i < 8; ++i) V[PavilionTier1 + i] = Crossing(tier1Level, H[2 * i], H[2 * i + 1]);

    // The hexagon planes of sectors 0 .. 2: a chord direction and the corner's line from P.
    Plane3D E[3];
    for (int i = 0; i < 3; ++i)
        E[i].CreatePlane_2Vectors_Point(HorizontalDirection(l(8 * i + 4), l(8 * i - 4)), UnitVector3D(Q1[i] - Q2[i]),
                                        V[PavilionTier1 + i]);

    V[183] = Crossing(E[0], St[7], H[0]);
    V[168] = Crossing(E[0], St[0], H[1]);
    V[199] = Crossing(E[0], St[7], M[7]);
    V[200] = Crossing(E[0], M[7], M[0]);
    V[184] = Crossing(E[0], St[0], M[0]);
    V[169] = Crossing(E[1], St[0], H[2]);
    V[170] = Crossing(E[1], St[1], H[3]);
    V[185] = Crossing(E[1], St[0], M[0]);
    V[201] = Crossing(E[1], M[0], M[1]);
    V[186] = Crossing(E[1], St[1], M[1]);
    V[171] = Crossing(E[2], St[1], H[4]);
    V[172] = Crossing(E[2], St[2], H[5]);
    V[187] = Crossing(E[2], St[1], M[1]);
    V[202] = Crossing(E[2], M[1], M[2]);
    V[188] = Crossing(E[2], St[2], M[2]);

    // The rest of the pavilion by mirroring: in a sixteen-point tier y negated takes point
    // j to (7 - j) mod 16 and x negated to 15 - j; in an eight-point tier to (4 - i) mod 8
    // and (8 - i) mod 8.
    for (int tier : {PavilionTier2, PavilionTier3}) {
        for (int j : {2, 1, 0, 15}) V[tier + Wrap(7 - j, 16)] = MirrorY(V[tier + j]);
        for (int j = 1; j <= 6; ++j) V[tier + 15 - j] = MirrorX(V[tier + j]);
    }
    V[203] = MirrorY(V[201]);
    V[204] = MirrorY(V[200]);
    V[205] = MirrorX(V[203]);
    V[206] = MirrorX(V[202]);
    V[207] = MirrorX(V[201]);

    // Pavilion girdle facets: the lower ring drops onto them like the upper one.
    for (int k = 0; k < 16; ++k) {
        Plane3D facet;
        facet.CreatePlane_3Points(V[PavilionTier1 + Wrap((k + 1) / 2, 8)], l(4 * k), l(4 * k + 4));
        for (int m = 1; m <= 3; ++m) ProjectVertically(l(4 * k + m), facet);
    }
    return true;
}

int BuildVertices(DiamondCutting* diam)
{
    const CalvenorData* d = RecordAs<CalvenorData>(diam);
    if (!d || !diam->vertex) return 0;
    Model m;
    if (!BuildModel(*d, m)) return 0;
    return WriteScaledVertices(m.V, VertexCount, d->diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const CalvenorData& d)
{
    if (d.ratio < MinRatioRounded) return {Refusal::Ratio};
    if (d.diameter < MinDiameter) return {Refusal::Diameter};
    if (d.girdle <= 0) return {Refusal::Girdle};
    if (d.table < MinTable) return {Refusal::Table};
    const double crownAngle = std::atan2(d.crownHeight, 0.5 - 0.5 * d.table);
    if (crownAngle <= 0 || crownAngle >= TruncatedHalfPi) return {Refusal::CrownAngle};
    if (d.crownHeight <= 0) return {Refusal::CrownHeight};
    if (d.crownMiddleDiameter <= MinCrownMiddleDiameter || d.crownMiddleDiameter >= 1)
        return {Refusal::CrownMiddleDiameter};
    if (d.upCleanLevel1 <= 0) return {Refusal::UpCleanLevel};
    if (d.crownMiddle <= d.upCleanLevel1) return {Refusal::CrownMiddleLow};
    if (d.crownHeight <= d.crownMiddle) return {Refusal::CrownMiddleHigh};
    const double pavilionAngle = std::atan2(d.pavilionDepth, 0.5);
    if (pavilionAngle <= 0 || pavilionAngle >= TruncatedHalfPi) return {Refusal::PavilionAngle};
    if (d.pavilionDepth <= 0) return {Refusal::PavilionDepth};
    if (d.downAngleLevel0 <= 0 || d.downAngleLevel0 >= TruncatedHalfPi) return {Refusal::DownAngle};
    if (d.downCleanLevel1 <= MinDownCleanLevel) return {Refusal::DownCleanLevel};
    if (d.pavFacet1 >= 1) return {Refusal::PavFacet1};
    if (d.pavFacet2 >= d.pavFacet1) return {Refusal::PavFacetOrder};
    if (d.pavFacet2 <= 0) return {Refusal::PavFacet2};
    return {};
}

CheckResult CheckGeometry(const CalvenorData& d)
{
    Model m;
    if (!BuildModel(d, m)) return {Refusal::OutlineLaw};
    const Point3D* const V = m.V;
    // Every test is a refusal condition that a NaN would slip through.
    if (!PointsAreFinite(V, VertexCount)) return {Refusal::NotFinite};
    const Point3D* const G = V + UpperRing;
    const Point3D* const L = V + LowerRing;

    // Every star point the construction crosses (the others are their mirror images) must
    // lie between the table and the crown middle ring: where its three planes nearly share
    // a line it runs off far above or below the stone.
    for (int i = CrownStar; i < CrownStar + ComputedStarPoints; ++i)
        if (V[i].z >= V[0].z) return {Refusal::StarAboveTable, i};
    if (V[16].z >= V[0].z) return {Refusal::MiddleAboveTable};
    for (int i = CrownStar; i < CrownStar + ComputedStarPoints; ++i)
        if (V[16].z >= V[i].z) return {Refusal::MiddleAboveStar, i};
    if (V[24].z >= V[16].z) return {Refusal::LowerCrownAboveMiddle};
    if (G[0].z >= V[24].z) return {Refusal::LowerCrownBelowGirdle};
    if (G[0].y <= V[24].y) return {Refusal::LowerCrownOutside};
    if (V[208].z >= V[200].z) return {Refusal::CuletAboveTier4};
    if (V[200].z >= V[184].z) return {Refusal::Tier4AboveTier3};
    if (V[184].z >= V[168].z) return {Refusal::Tier3AboveTier2};
    if (V[168].z >= V[160].z) return {Refusal::Tier2AboveTier1};
    if (V[168].z >= L[0].z) return {Refusal::Tier2AboveGirdle};
    if (V[184].x <= 0) return {Refusal::Tier3PastAxis};
    if (V[184].x >= V[185].x) return {Refusal::Tier3Order};
    for (int k = 0; k < 16; ++k)
        if (L[k].z >= G[k].z) return {Refusal::GirdleThin, k};
    return {};
}

CheckResult Check(const CalvenorData& d)
{
    if (!RecordIsFinite(&d, sizeof d)) return {Refusal::NotFinite};
    const CheckResult ranges = CheckRanges(d);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d);
}

}  // namespace Calvenor
