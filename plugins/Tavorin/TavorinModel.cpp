// The Tavorin outline, the plane-by-plane construction of its 139 vertices, and the measures
// and rescalings that the derived parameters read and write.
#include "TavorinModel.h"

#include <algorithm>
#include <cmath>

#include "CutToolkit.h"
#include "Shell.h"

namespace Tavorin {

namespace {

// Number of intervals between ArcPoints arc points; the arc's last angle is placed ArcSteps whole
// steps after the first.
constexpr int ArcSteps = ArcPoints - 1;
// Allowed gap between the target star ratio and ComputeStarFacets in SolveSquareTable.
constexpr double SolveTolerance = 0.00001;
constexpr double FirstSolveStep = 0.01;
// Caps the search; after this many rounds the last trial x is returned as it stands.
constexpr int SolveRounds = 500;

// Table points 1 .. 9 stand above these main girdle points.
constexpr int TableGirdlePoints[9] = {0, 4, 12, 20, 24, 28, 36, 44, 48};
// The crown point that closes each upper girdle facet j (over g(4j) .. g(4j + 4)).
constexpr int UpperGirdleCrownPoint[12] = {11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17};
// The moon point that closes each lower girdle facet j.
constexpr int LowerGirdleMoonPoint[12] = {117, 118, 119, 119, 120, 121, 122, 122, 123, 124, 125, 126};

Point2D Flat(const Point3D& p) { return Point2D(p.x, p.y); }

// The vertical plane through p along the direction w (from -y towards +x).
Plane3D VerticalAlong(const Point3D& p, double w)
{
    // The two extra points differ from each other only in z, so the plane is vertical. Its
    // horizontal direction is (tan w, −1): w = 0 gives the plane x = p.x.
    const double t = std::tan(w);
    return PlaneThrough(p, Point3D(p.x + t, p.y - 1, 0), Point3D(p.x + t, p.y - 1, 1));
}

Point3D CrownApex(const TavorinData& d)
{
    // The apex lies on the axis y = 0 at height girdle/2 + tan(crownAngle)/2. With the defaults
    // that is x = −0.18 and z ≈ 0.01 + 0.3501 = 0.3601.
    return Point3D(d.offsetX - 0.5, 0, d.girdle * 0.5 + std::tan(d.crownAngle) / 2);
}

// The crossings c1 .. c5 of the chord lines at g4, g12, g20, g28, g36, g44, each through its
// point along the chord from its predecessor to its successor.
void ChordCrossings(const Point3D* upper, Point2D c[5])
{
    Line2D chord[6];
    for (int k = 0; k < 6; ++k) {
        // The chords sit at i = 4, 12, 20, 28, 36 and 44. Each line passes through upper[i]
        // parallel to the segment upper[i−1] → upper[i+1].
        const int i = 4 + 8 * k;
        chord[k].CreateLine_Vector_Point(Vector2D(upper[i + 1].x - upper[i - 1].x, upper[i + 1].y - upper[i - 1].y),
                                         Flat(upper[i]));
    }
    // Six lines meet pairwise in five crossings, with c[k] taken from lines k and k+1.
    for (int k = 0; k < 5; ++k) chord[k].Cross_TwoLines(chord[k + 1], c[k]);
}

// The plane through lower g0 that contains the lower back edge and falls towards +x with
// slope pavFacetAngle.
Plane3D BackPavilionFacet(const TavorinData& d, const Point3D* lower)
{
    // q is the horizontal normal of the back edge lower[0] → lower[48]. The plane normal tilts
    // away from vertical by pavFacetAngle about that edge.
    Vector2D q(lower[0].y - lower[48].y, lower[48].x - lower[0].x);
    q.normer();
    const double p = d.pavFacetAngle;
    Plane3D e;
    e.CreatePlane_NormalVector_Point(Vector3D(-std::sin(p) * q.x, -std::sin(p) * q.y, -std::cos(p)), lower[0]);
    return e;
}

// z of e above (x, y); fallback where the vertical runs parallel to e.
double HeightAt(const Plane3D& e, double x, double y, double fallback)
{
    Point3D p(x, y, fallback);
    ProjectVertically(p, e);
    return p.z;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

bool BuildGirdle(const TavorinData& d, Point3D out[OutlineEntries])
{
    const Point2D P(-0.5, 0.5);
    const Point2D T(d.ratio - 0.5, 0);
    const Point2D M((P.x + T.x) / 2, (P.y + T.y) / 2);
    // A negative bulge is refused before any geometry is built.
    if (d.gA < 0) return false;

    Point2D g[ArcPoints];
    // Below StraightSideBulge the side is the chord P → T, split into ArcSteps equal parts.
    if (d.gA < StraightSideBulge) {
        for (int i = 0; i < ArcPoints; ++i)
            g[i] = Point2D(P.x + i * (T.x - P.x) / ArcSteps, P.y + i * (T.y - P.y) / ArcSteps);
    } else {
        // The arc's apex B lies on the line from Q through M turned by fiA, gA away from
        // where that line crosses the chord PT.
        const Point2D Q(-0.5, -0.5);
        const Point2D turned(M.x * std::cos(d.fiA) - M.y * std::sin(d.fiA),
                             M.x * std::sin(d.fiA) + M.y * std::cos(d.fiA));
        const Line2D L(Q, turned);
        const Line2D chord(P, T);
        Point2D X;
        if (!L.Cross_TwoLines(chord, X)) return false;
        // The bulge must be shorter than the distance from X to each end. Otherwise the apex would
        // reach past P or T along the chord.
        if (!(d.gA < distance(X, P) && d.gA < distance(X, T))) return false;
        Point2D B1, B2;
        if (!Circle2D(X, d.gA).Cross_LineCircle(L, B1, B2)) return false;
        // Of the two points at distance gA along L, the one at or above M's height is kept.
        const Point2D B = M.y <= B1.y ? B1 : B2;

        // The circle through P, B and T.
        Line2D bisectorPB, bisectorTB;
        bisectorPB.CreateLine_NormalVector_Point(B - P, Point2D((P.x + B.x) / 2, (P.y + B.y) / 2));
        bisectorTB.CreateLine_NormalVector_Point(B - T, Point2D((T.x + B.x) / 2, (T.y + B.y) / 2));
        Point2D O;
        // The perpendicular bisectors of PB and TB meet at the circle's centre. If P, B and T are
        // collinear the bisectors are parallel, and the outline fails.
        if (!bisectorPB.Cross_TwoLines(bisectorTB, O)) return false;
        const double R = distance(P, O);

        const double V = Angle_TwoLines(Line2D(O, P), Line2D(O, T)).value;
        // The sign of V selects which reading of the angle between OP and OT sets the per-step
        // sweep s.
        const double s = V > 0 ? (Pi - V) / ArcSteps : -V / ArcSteps;
        // Angles from +y towards +x; deltaAngle makes the inner steps grow linearly, and the
        // last step closes the arc at T whatever it is.
        double a[ArcPoints];
        // atan2(dx, dy) measures the angle from +y towards +x, matching the sin/cos pair on the
        // point line below.
        a[0] = std::atan2(P.x - O.x, P.y - O.y);
        // Step i is s − deltaAngle·(1 − i/12), so step 12 is exactly s. With deltaAngle 0.012 the
        // first step is s − 0.011.
        for (int i = 1; i < ArcSteps; ++i) a[i] = a[i - 1] + s - d.deltaAngle + d.deltaAngle * i / 12;
        // Set directly rather than accumulated, so any surplus from deltaAngle falls into the
        // final step.
        a[ArcSteps] = a[0] + ArcSteps * s;
        for (int i = 0; i < ArcPoints; ++i) g[i] = Point2D(O.x + R * std::sin(a[i]), O.y + R * std::cos(a[i]));
    }

    const double hg = d.girdle * 0.5;
    for (int i = 0; i < ArcPoints; ++i) out[i] = Point3D(g[i].x, g[i].y, hg);
    // The mirror copies points ArcSteps−1 down to 0 and skips T. The ring therefore runs P → T →
    // mirrored P with T appearing once.
    for (int k = 0; k < ArcSteps; ++k) out[ArcPoints + k] = MirrorY(out[ArcSteps - 1 - k]);
    // The lower ring repeats the upper ring at −girdle/2, index for index.
    for (int i = 0; i < OutlinePoints; ++i) out[OutlinePoints + i] = Point3D(out[i].x, out[i].y, -hg);
    return true;
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

void BuildModel(const TavorinData& d, Model& m)
{
    // Resetting first means a failed outline leaves zeroed points rather than stale ones.
    // Construction still runs to the end, and callers must test outlineBuilt.
    m = Model{};
    m.outlineBuilt = BuildGirdle(d, m.outline);
    const Point3D* const upper = m.outline;
    const Point3D* const lower = m.outline + OutlinePoints;
    Point3D* const V = m.vertex;
    const double hg = d.girdle * 0.5;
    for (int i = 0; i < OutlinePoints; ++i) {
        V[UpperGirdleFirst + i] = upper[i];
        V[LowerGirdleFirst + i] = lower[i];
    }

    // Crown: table and star points on the lines from the apex to the girdle.
    const Point3D A = CrownApex(d);
    m.apex = A;
    for (int k = 0; k < 9; ++k) V[1 + k] = Towards(A, upper[TableGirdlePoints[k]], d.table);
    // The level a fraction table of the way from the apex down to the girdle top. Defaults give
    // 0.3601 + 0.6·(0.01 − 0.3601) ≈ 0.150.
    m.tableHeight = A.z + d.table * (hg - A.z);
    const Plane3D tablePlane = Level(m.tableHeight);

    Point2D c[5];
    ChordCrossings(upper, c);
    const double h = StarPointLevel(d.table, d.squareTable);
    for (int k = 0; k < 5; ++k) V[12 + k] = Towards(A, Point3D(c[k].x, c[k].y, hg), h);
    m.starHeight = A.z + h * (hg - A.z);
    const Plane3D starPlane = Level(m.starHeight);

    const Point3D& P = upper[0];
    // e is the horizontal direction from the back corner P towards the apex, measured the same way
    // VerticalAlong measures w.
    const double e = std::atan2(std::fabs(A.x - P.x), std::fabs(A.y - P.y));
    // V[11] lies on the star level, on the vertical plane at e + crownAngleDelta1, and in the
    // plane of g4, table point 2 and star point 12.
    starPlane.Cross_3_Planes(VerticalAlong(P, e + d.crownAngleDelta1), PlaneThrough(upper[4], V[2], V[12]), V[11]);
    Plane3D crownBack;
    crownBack.CreatePlane_NormalVector_Point(Vector3D(std::sin(d.crownAngleDown), 0, -std::cos(d.crownAngleDown)), P);
    // V[10] takes its height plane from crownBack, which contains P and tilts by crownAngleDown
    // about the y direction.
    starPlane.Cross_3_Planes(VerticalAlong(P, e - d.crownAngleDelta2), crownBack, V[10]);
    V[18] = MirrorY(V[10]);
    V[17] = MirrorY(V[11]);

    Vector2D q(V[10].y - V[18].y, V[18].x - V[10].x);
    q.normer();
    const double b = d.crownAngleUp;
    Plane3D towardTable;
    towardTable.CreatePlane_NormalVector_Point(Vector3D(std::sin(b) * q.x, std::sin(b) * q.y, -std::cos(b)), V[10]);
    const Plane3D meridian(Vector3D(0, 1, 0), 0);
    // V[0] is where the table level, the meridian y = 0 and the plane through V[10] tilted by
    // crownAngleUp meet.
    tablePlane.Cross_3_Planes(meridian, towardTable, V[0]);

    for (int j = 0; j < 12; ++j) {
        const Plane3D facet = PlaneThrough(upper[4 * j], upper[4 * j + 4], V[UpperGirdleCrownPoint[j]]);
        // Each upper girdle facet j spans g(4j) to g(4j+4). Its three inner girdle points are
        // moved vertically onto that facet, which covers g0 to g48.
        for (int i = 1; i <= 3; ++i) ProjectVertically(V[UpperGirdleFirst + 4 * j + i], facet);
    }

    // Pavilion: the moon plane through the horizontal line at F parallel to g0 g24, falling
    // towards g12 by moonRotateAngle.
    Vector2D u(upper[24].x - upper[0].x, upper[24].y - upper[0].y);
    u.normer();
    Line2D axis, acrossAtG12, yOne, alongAtF;
    axis.CreateLine_NormalVector_Point(Vector2D(0, 1), Point2D(0, 0));
    acrossAtG12.CreateLine_Vector_Point(Vector2D(u.y, -u.x), Flat(upper[12]));
    Point2D F, F1;
    axis.Cross_TwoLines(acrossAtG12, F);
    yOne.CreateLine_NormalVector_Point(Vector2D(0, 1), Point2D(0, 1));
    alongAtF.CreateLine_Vector_Point(u, F);
    // F lies on the axis, across from g12 perpendicular to g0 → g24. F1 is found along g0 → g24 at
    // y = 1. Together they give a horizontal line at −girdle/2.
    yOne.Cross_TwoLines(alongAtF, F1);
    m.moonDistance = distance(F, Flat(upper[12]));
    const Plane3D moonPlane =
        PlaneThrough(Point3D(F.x, F.y, -hg), Point3D(F1.x, F1.y, -hg),
                     Point3D(upper[12].x, upper[12].y, -hg - m.moonDistance * std::tan(d.moonRotateAngle)));

    Plane3D moonFacet[6];
    const double mf = d.moonFacetAngle;
    for (int k = 0; k < 6; ++k) {
        const Point3D& from = lower[4 * k];
        const Point3D& to = lower[4 * k + 4];
        Vector2D n(-(to.y - from.y), to.x - from.x);
        n.normer();
        moonFacet[k].CreatePlane_NormalVector_Point(Vector3D(std::sin(mf) * n.x, std::sin(mf) * n.y, -std::cos(mf)),
                                                    from);
    }
    // Moon points 117 to 121 lie where the moon plane meets each pair of adjacent moon facets k
    // and k+1.
    for (int k = 0; k < 5; ++k) moonPlane.Cross_3_Planes(moonFacet[k], moonFacet[k + 1], V[117 + k]);
    // Index 122 mirrors 121 and 126 mirrors 117, so the far side lists the points in reverse.
    for (int k = 0; k < 5; ++k) V[122 + k] = MirrorY(V[121 - k]);

    for (int j = 0; j < 12; ++j) {
        const Plane3D facet = PlaneThrough(V[LowerGirdleMoonPoint[j]], lower[4 * j], lower[4 * j + 4]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(V[LowerGirdleFirst + 4 * j + i], facet);
    }

    // Default culet: x = 0.34 − 0.5 = −0.16 and z = −(0.43 + 0.01) = −0.44.
    const Point3D K(d.culetX - 0.5, 0, -(d.pavilionDepth + hg));
    V[CuletVertex] = K;
    auto horizontal = [](const Point3D& a, const Point3D& b) { return Vector3D(a.x - b.x, a.y - b.y, 0); };
    Plane3D main1, main2, main3;
    // Each main facet contains the culet, a moon point and the horizontal direction of a girdle
    // chord (g0→g8, g8→g16, g16→g24).
    main1.CreatePlane_Vector_2Points(horizontal(upper[0], upper[8]), K, V[117]);
    main2.CreatePlane_Vector_2Points(horizontal(upper[8], upper[16]), K, V[119]);
    main3.CreatePlane_Vector_2Points(horizontal(upper[16], upper[24]), K, V[121]);

    // Defaults give z2 = −(0.8·0.43 + 0.01) = −0.354.
    const double z2 = -(d.lowerFacets * d.pavilionDepth + hg);
    const Plane3D lowerRing = Level(z2);
    lowerRing.Cross_3_Planes(main1, main2, V[132]);
    lowerRing.Cross_3_Planes(main2, main3, V[133]);
    lowerRing.Cross_3_Planes(main3, meridian, V[134]);
    V[135] = MirrorY(V[133]);
    V[136] = MirrorY(V[132]);

    const Plane3D backFacet = BackPavilionFacet(d, lower);
    lowerRing.Cross_3_Planes(main1, PlaneThrough(K, lower[0], upper[0]), V[131]);
    V[137] = MirrorY(V[131]);
    // V[130] stays on the axis, pavDelta1 behind V[131] in x, at the same lower ring level.
    V[130] = Point3D(V[131].x - d.pavDelta1, 0, z2);
    Plane3D cornerSection;
    cornerSection.CreatePlane_2Vectors_Point(Vector3D(-std::cos(d.pavHorAngle), std::sin(d.pavHorAngle), 0),
                                             Vector3D(0, 0, 1), V[130]);
    // V[128] lies on the back facet, on the plane through the culet, V[130] and V[131], and on the
    // vertical plane through V[130] at pavHorAngle.
    backFacet.Cross_3_Planes(PlaneThrough(K, V[130], V[131]), cornerSection, V[128]);
    V[129] = MirrorY(V[128]);
    V[127] = Point3D(-0.5 + d.pavDelta0, 0, 0);
    // V[127] is dropped onto the back facet from a point on the axis, pavDelta0 in from the back
    // edge.
    ProjectVertically(V[127], backFacet);
}

int BuildVertices(DiamondCutting* diam)
{
    const TavorinData* d = RecordAs<TavorinData>(diam);
    // Returns 0 for a record that cannot be viewed or a host without a vertex buffer, before any
    // building.
    if (!d || !diam->vertex) return 0;
    Model m;
    BuildModel(*d, m);
    if (!m.outlineBuilt) return 0;
    // The unit-sized model is scaled by diameter only when the outline succeeded.
    return WriteScaledVertices(m.vertex, VertexCount, d->diameter, diam->vertex);
}

// ---------------------------------------------------------------------------------
// Measures
// ---------------------------------------------------------------------------------

double ComputeCrownHeight(const TavorinData& d) { return (1 - d.table) * std::tan(d.crownAngle) / 2; }

// Defaults: crown (1 − 0.6)·0.7002/2 ≈ 0.140, plus girdle 0.02 and pavilion 0.43, giving about
// 0.590.
double TotalHeight(const TavorinData& d) { return ComputeCrownHeight(d) + d.girdle + d.pavilionDepth; }

double ComputePavilionAngle(const TavorinData& d)
{
    Point3D outline[OutlineEntries] = {};
    BuildGirdle(d, outline);
    const Point3D* const lower = outline + OutlinePoints;
    const Point3D K(d.culetX - 0.5, 0, -(d.pavilionDepth + d.girdle * 0.5));
    Plane3D measure;
    // The measured facet contains the culet, lower g12 and the horizontal direction g8 → g16, the
    // same plane main2 uses but through g12.
    measure.CreatePlane_Vector_2Points(Vector3D(outline[8].x - outline[16].x, outline[8].y - outline[16].y, 0), K,
                                       lower[12]);
    return Pi - std::acos(measure.n.z);
}

double PavilionDepthForAngle(const TavorinData& d, double a)
{
    Point3D outline[OutlineEntries] = {};
    BuildGirdle(d, outline);
    const Point3D* const lower = outline + OutlinePoints;
    Vector2D q(-(outline[16].y - outline[8].y), outline[16].x - outline[8].x);
    q.normer();
    Plane3D facet;
    facet.CreatePlane_NormalVector_Point(Vector3D(std::sin(a) * q.x, std::sin(a) * q.y, -std::cos(a)), lower[12]);
    const double hg = d.girdle * 0.5;
    // Inverse of ComputePavilionAngle: the plane with slope a through lower g12 is evaluated above
    // the culet's x on the axis, and its depth below the girdle bottom is returned.
    return -(hg + HeightAt(facet, d.culetX - 0.5, 0, -hg));
}

double ComputeStarFacets(const TavorinData& d, double x)
{
    // An x at or above StoredSquareTable means the stored squareTable is used.
    if (x >= StoredSquareTable) x = d.squareTable;
    Point3D upper[OutlineEntries] = {};
    BuildGirdle(d, upper);
    const Point3D A = CrownApex(d);
    const Point3D table4 = Towards(A, upper[4], d.table);
    const Point3D table12 = Towards(A, upper[12], d.table);
    Point2D c[5];
    ChordCrossings(upper, c);
    const Point3D S = Towards(A, Point3D(c[0].x, c[0].y, d.girdle * 0.5), StarPointLevel(d.table, x));
    const Line2D edge(Flat(table4), Flat(table12));
    // 0 when star point 12 lies on the table edge t4–t12; 1 when it is as far from that edge as
    // g8.
    return edge.SignedDistance(Flat(S)) / edge.SignedDistance(Flat(upper[8]));
}

double SolveSquareTable(const TavorinData& d, double t, double lo, double hi)
{
    auto F = [&d](double x) { return ComputeStarFacets(d, x); };
    double x0 = d.squareTable;
    // A stored value outside the bounds restarts from the middle, where the search can go
    // either way.
    if (x0 < lo || x0 > hi) x0 = (lo + hi) / 2;
    const double f0 = F(x0);
    // The first step heads towards the target and is at most half the distance to the nearer bound
    // in that direction. From 0.995 with hi = 1 the step is 0.0025.
    double step = t - f0 > 0 ? std::min(FirstSolveStep, (hi - x0) / 2) : -std::min(FirstSolveStep, (x0 - lo) / 2);

    double xPrevious = x0, fPrevious = f0;
    double x = x0 + step;
    double f = F(x);
    bool bracketed = false;
    double xa = 0, fa = 0, xb = 0, fb = 0;
    for (int round = 0; round < SolveRounds; ++round) {
        if (std::fabs(t - f) <= SolveTolerance) break;
        if (!bracketed) {
            if ((fPrevious - t) * (f - t) <= 0) {
                bracketed = true;
                xa = xPrevious, fa = fPrevious, xb = x, fb = f;
            } else {
                // Until the target lies between two trials, the step doubles, and each trial is
                // clamped to [lo, hi].
                step *= 2;
                xPrevious = x, fPrevious = f;
                x = std::clamp(x + step, lo, hi);
                f = F(x);
                continue;
            }
        }
        // Once bracketed, false position replaces whichever end has the same sign as the new
        // value, keeping the target between xa and xb.
        x = xa + (t - fa) * (xb - xa) / (fb - fa);
        f = F(x);
        if ((fa - t) * (f - t) > 0)
            xa = x, fa = f;
        else
            xb = x, fb = f;
    }
    // Returns the last trial whether or not the tolerance was reached.
    return x;
}

// ---------------------------------------------------------------------------------
// Rescalings
// ---------------------------------------------------------------------------------

void ScaleCrown(TavorinData& d, double f)
{
    Model m;
    BuildModel(d, m);
    const double hg = d.girdle * 0.5;
    // Heights above the girdle top are multiplied by f; x and y are kept.
    auto scaled = [hg, f](Point3D p) { return Point3D(p.x, p.y, hg + f * (p.z - hg)); };
    const Point3D A = scaled(m.apex);
    const Point3D v0 = scaled(m.vertex[0]);
    const Point3D v10 = scaled(m.vertex[10]);
    const Point3D v18 = scaled(m.vertex[18]);
    // Inverts CrownApex, whose z − girdle/2 equals tan(crownAngle)/2, so f = 1 returns the same
    // crownAngle.
    d.crownAngle = std::atan2(A.z - hg, 0.5);
    d.crownAngleDown = std::acos(PlaneThrough(m.outline[0], m.outline[48], v10).n.z);
    // Only the three crown angles change; table, deltas and star settings keep their values.
    d.crownAngleUp = std::acos(PlaneThrough(v0, v10, v18).n.z);
}

namespace {

// The pavilion rebuilt with its depths below the girdle bottom scaled by f.
void ScaledPavilion(const TavorinData& d, double f, Model& m)
{
    BuildModel(d, m);
    const double hg = d.girdle * 0.5;
    // Depths below the girdle bottom, from PavilionFirst onwards, are scaled by f. This is the
    // model built with the current, unscaled pavilionDepth.
    for (int v = PavilionFirst; v < VertexCount; ++v) m.vertex[v].z = f * (m.vertex[v].z + hg) - hg;
}

double PavilionBackSlope(const Model& m)
{
    const Point3D* const lower = m.outline + OutlinePoints;
    return Pi - std::acos(PlaneThrough(m.vertex[127], lower[48], lower[0]).n.z);
}

}  // namespace

void ScalePavilion(TavorinData& d, double f)
{
    Model m;
    ScaledPavilion(d, f, m);
    const double hg = d.girdle * 0.5;
    const Point3D& g12 = m.outline[OutlinePoints + 12];
    d.pavFacetAngle = PavilionBackSlope(m);
    // Updated after the model was scaled, so the scaling used the old depth.
    d.pavilionDepth = f * d.pavilionDepth;
    // Measured against the axis point at the girdle bottom, not against the line through F
    // that the construction uses: even f = 1 moves it a little.
    const Plane3D moonMeasure = PlaneThrough(Point3D(0, 0, -hg), m.vertex[118], m.vertex[119]);
    const double z12 = HeightAt(moonMeasure, g12.x, g12.y, -hg);
    // z12 lies below −girdle/2, so hg + z12 is negative and the angle comes out positive.
    d.moonRotateAngle = -std::atan2(hg + z12, m.moonDistance);
    d.moonFacetAngle = Pi - std::acos(PlaneThrough(m.vertex[118], m.vertex[119], g12).n.z);
}

// Same as ScalePavilion, but only the back slope and depth are written; the moon angles are left
// unchanged.
void ScalePavilionTier2(TavorinData& d, double f)
{
    Model m;
    ScaledPavilion(d, f, m);
    d.pavFacetAngle = PavilionBackSlope(m);
    d.pavilionDepth = f * d.pavilionDepth;
}

}  // namespace Tavorin
