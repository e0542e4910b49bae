// The three-sided outline, its widths, the crown over it, and the checks and parameters
// Nessaric and Ombrisel share.
#include "ThreeSided.h"

#include <cmath>

#include "Shell.h"

namespace ThreeSided {

namespace {

// The outline places its corners with these angles as stored, cut short on purpose.
constexpr double CornerBAngle = -2.0943951023928;  // -2 pi / 3 (-120 degrees)
constexpr double CornerCAngle = -4.1887902047856;  // -4 pi / 3 (-240 degrees)

// Which of the two crossings of a side's construction lies outwards.
enum class Outward {
    Up,    // side CA: P when P.y >= M.y, else Q
    Down,  // side AB: P when P.y <= M.y, else Q
    Left,  // side BC: P when P.x <= M.x, else Q
};

struct Side {
    Point2D start, end;  // the outline runs from start to end (clockwise)
    Point2D opposite;    // the corner the side's width is measured from
    Point2D middle;      // the mean of start and end
    double bulge, turn;
    Outward outward;
};

Point2D Middle(const Point2D& a, const Point2D& b) { return Point2D((a.x + b.x) * 0.5, (a.y + b.y) * 0.5); }

// The sides CA, AB, BC in outline order.
void SidesOf(const Shape& s, Side sides[3])
{
    const Point2D A(s.k1, 0);
    const Point2D B(std::cos(CornerBAngle) * s.k2, std::sin(CornerBAngle) * s.k2);
    const Point2D C(std::cos(CornerCAngle) * s.k3, std::sin(CornerCAngle) * s.k3);
    sides[0] = {C, A, B, Middle(C, A), s.g1, s.fiA, Outward::Up};
    sides[1] = {A, B, C, Middle(A, B), s.g2, s.fiB, Outward::Down};
    sides[2] = {B, C, A, Middle(B, C), s.g3, s.fiC, Outward::Left};
}

bool IsStraight(const Side& side) { return side.bulge < StraightBulge; }

Point2D PickOutward(const Side& side, const Point2D& P, const Point2D& Q)
{
    switch (side.outward) {
    case Outward::Up: return P.y >= side.middle.y ? P : Q;
    case Outward::Down: return P.y <= side.middle.y ? P : Q;
    case Outward::Left: return P.x <= side.middle.x ? P : Q;
    }
    return Q;
}

// The apex of an arched side: on the line from the opposite corner through the side's
// middle (turned by the side's turn about the centre), the bulge away from where that line
// crosses the side. False when the bulge reaches either corner.
bool Apex(const Side& side, Point2D& X)
{
    const Point2D& M = side.middle;
    const Point2D R(M.x * std::cos(side.turn) - M.y * std::sin(side.turn),
                    M.x * std::sin(side.turn) + M.y * std::cos(side.turn));
    Line2D V;
    V.CreateLine_TwoPoints(side.opposite, R);
    Line2D sideLine;
    sideLine.CreateLine_TwoPoints(side.start, side.end);
    Point2D W(0, 0);  // stays at the centre when the lines are parallel
    sideLine.Cross_TwoLines(V, W);
    if (!(side.bulge < distance(W, side.start) && side.bulge < distance(W, side.end))) return false;
    Point2D P, Q;
    if (!Circle2D(W, side.bulge).Cross_LineCircle(V, P, Q)) return false;
    X = PickOutward(side, P, Q);
    return true;
}

// The circle through a side's corners and its apex X: its centre is where the chords'
// perpendicular bisectors cross.
bool ArcCircle(const Side& side, const Point2D& X, Circle2D& arc)
{
    Line2D bisector[2];
    const Point2D* ends[2] = {&side.start, &side.end};
    for (int i = 0; i < 2; ++i) {
        Line2D chord;
        chord.CreateLine_TwoPoints(*ends[i], X);
        const UnitVector2D n = chord.normal();
        bisector[i].CreateLine_NormalVector_Point(Vector2D(-n.y, n.x), Middle(*ends[i], X));
    }
    Point2D K(0, 0);
    if (!bisector[0].Cross_TwoLines(bisector[1], K)) return false;
    arc = Circle2D(K, distance(side.start, K));
    return true;
}

// The side's SideSteps + 1 points from start to end, turning clockwise about the arc's
// centre (or in equal steps along a straight side). False where the arc cannot be built.
bool SidePoints(const Side& side, Point2D out[SideSteps + 1])
{
    if (IsStraight(side)) {
        const Vector2D step = (side.end - side.start);
        for (int i = 0; i <= SideSteps; ++i)
            out[i] = Point2D(side.start.x + i * (step.x * 0.0625), side.start.y + i * (step.y * 0.0625));
        return true;
    }
    Point2D X;
    Circle2D arc;
    if (!Apex(side, X) || !ArcCircle(side, X, arc)) return false;
    const Point2D& K = arc.centre;
    Line2D toStart, toEnd;
    toStart.CreateLine_TwoPoints(K, side.start);
    toEnd.CreateLine_TwoPoints(K, side.end);
    const double theta = Angle_TwoLines(toStart, toEnd).value;
    const double sweep = theta > 0 ? Pi - theta : -theta;
    const double a0 = std::atan2(side.start.y - K.y, side.start.x - K.x);
    for (int i = 0; i <= SideSteps; ++i) {
        const double a = a0 - i * sweep / SideSteps;
        out[i] = Point2D(K.x + arc.radius * std::cos(a), K.y + arc.radius * std::sin(a));
    }
    return true;
}

// No outline point lies beyond the line of an edge of an arched side (a built line's
// normal points away from the centre). Edges of straight sides are not tested.
bool IsConvex(const Side sides[3], const Point2D outline[OutlinePointCount])
{
    for (int e = 0; e < OutlinePointCount; ++e) {
        if (IsStraight(sides[e / SideSteps])) continue;
        const int next = (e + 1) % OutlinePointCount;
        Line2D edge;
        edge.CreateLine_TwoPoints(outline[e], outline[next]);
        for (int s = 0; s < OutlinePointCount; ++s) {
            if (s == e || s == next || (e == 0 && s == OutlinePointCount - 1)) continue;
            if (edge.SignedDistance(outline[s]) > 0) return false;
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Girdle outline
// ---------------------------------------------------------------------------------

Outline BuildGirdle(const Shape& s, Point3D ring[RingPointCount])
{
    if (s.g1 < 0) return Outline::NegativeBulge;
    Side sides[3];
    SidesOf(s, sides);
    // Points 16 and 32 end one side and start the next; the later side's value stays.
    Point2D outline[OutlinePointCount + 1];
    for (int k = 0; k < 3; ++k) {
        const int base = k * SideSteps;
        if (!SidePoints(sides[k], outline + base)) return Outline::NoApex;
        for (int i = 0; i <= SideSteps && base + i < OutlinePointCount; ++i)
            ring[base + i] = Point3D(outline[base + i].x, outline[base + i].y, 0);
    }
    for (int i = 0; i < OutlinePointCount; ++i) {
        ring[i].z = s.girdle * 0.5;
        ring[LowerRing + i] = Point3D(ring[i].x, ring[i].y, s.girdle * -0.5);
    }
    return IsConvex(sides, outline) ? Outline::Built : Outline::NotConvex;
}

bool ComputeGirdleWidths(const Shape& s, Widths& w)
{
    if (s.g1 < 0) return false;
    Side sides[3];
    SidesOf(s, sides);
    double width[3];
    for (int k = 0; k < 3; ++k) {
        const Side& side = sides[k];
        if (IsStraight(side)) {
            width[k] = distance(side.middle, side.opposite) + side.bulge;
            continue;
        }
        Point2D X, P, Q;
        Circle2D arc;
        if (!Apex(side, X) || !ArcCircle(side, X, arc)) return false;
        Line2D across;
        across.CreateLine_TwoPoints(side.middle, side.opposite);
        if (!arc.Cross_LineCircle(across, P, Q)) return false;
        width[k] = distance(PickOutward(side, P, Q), side.opposite);
    }
    w = {width[2], width[0], width[1]};
    return true;
}

// ---------------------------------------------------------------------------------
// Crown
// ---------------------------------------------------------------------------------

void TangentCorners(const Point3D ring[RingPointCount], Point2D X[StarCount])
{
    Line2D tangent[StarCount];
    for (int k = 0; k < StarCount; ++k) {
        const Point3D& before = ring[8 * k + 3];
        const Point3D& after = ring[8 * k + 5];
        const Point3D& at = ring[8 * k + 4];
        tangent[k].CreateLine_Vector_Point(UnitVector2D(after.x - before.x, after.y - before.y), Point2D(at.x, at.y));
    }
    for (int k = 0; k < StarCount; ++k) {
        X[k] = Point2D(0, 0);
        tangent[(k + StarCount - 1) % StarCount].Cross_TwoLines(tangent[k], X[k]);
    }
}

double RadiusOfRingPoint4(const Point3D ring[RingPointCount])
{
    return distance(Point2D(ring[4].x, ring[4].y), Point2D(0, 0));
}

void BuildCrown(const Shape& s, double apexRadius, Point3D ring[RingPointCount], Point3D crown[CrownPointCount])
{
    const double top = s.girdle * 0.5;
    const Point3D T(0, 0, top + std::tan(s.crownAngle) * apexRadius);
    auto corner = [crown](int v) -> Point3D& { return crown[v - FirstTableCorner]; };

    // The table corners over the middles of the quarter-sides, then over the corners.
    const int sideCorners[6][2] = {{97, 4}, {98, 12}, {100, 20}, {101, 28}, {103, 36}, {104, 44}};
    for (const auto& [v, g] : sideCorners) corner(v) = Towards(T, ring[g], s.table);

    Point2D X[StarCount];
    TangentCorners(ring, X);
    const double h = StarPointLevel(s.table, s.squareTable);
    for (int k = 0; k < StarCount; ++k) corner(FirstStar + k) = Towards(T, Point3D(X[k].x, X[k].y, top), h);

    const Plane3D table = PlaneThrough(corner(97), corner(100), corner(103));
    const int cornerCorners[3][2] = {{96, 0}, {99, 16}, {102, 32}};
    for (const auto& [v, g] : cornerCorners) Line3D(ring[g], T).Cross_Line_Plane(table, corner(v));

    // Upper girdle facets: each quarter-side's middle points drop onto the plane through its
    // ends and its star point (star 105 serves the quarter-sides 0 and 11).
    for (int q = 0; q < QuarterSides; ++q) {
        const Point3D& star = corner(FirstStar + (q + 1) / 2 % StarCount);
        const Plane3D facet = PlaneThrough(ring[4 * q], ring[(4 * q + 4) % OutlinePointCount], star);
        for (int i = 1; i <= 3; ++i) ProjectVertically(ring[4 * q + i], facet);
    }
}

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

CheckResult FirstRefusal(std::initializer_list<CheckResult> results)
{
    for (const CheckResult& r : results)
        if (r.refusal != Refusal::None) return r;
    return {};
}

CheckResult CheckScale(double scale)
{
    if (scale < MinScale) return {Refusal::Scale};
    return {};
}

CheckResult CheckAngle(double angle, Refusal refusal)
{
    if (angle >= TruncatedHalfPi || angle <= 0) return {refusal};
    return {};
}

CheckResult CheckSharedRanges(const Shape& s)
{
    if (s.lowerFacets > 1 || s.lowerFacets <= 0) return {Refusal::LowerFacets};
    const std::pair<double, Refusal> turns[] = {{s.fiA, Refusal::FiA}, {s.fiB, Refusal::FiB}, {s.fiC, Refusal::FiC}};
    for (const auto& [turn, refusal] : turns)
        if (turn >= TruncatedHalfPi || turn <= -TruncatedHalfPi) return {refusal};
    if (s.girdle < 0) return {Refusal::Girdle};
    if (s.table < MinTable || s.table >= 1) return {Refusal::Table};
    const std::pair<double, Refusal> bulges[] = {{s.g1, Refusal::G1}, {s.g2, Refusal::G2}, {s.g3, Refusal::G3}};
    for (const auto& [bulge, refusal] : bulges)
        if (bulge <= MinBulge) return {refusal};
    const std::pair<double, Refusal> corners[] = {{s.k1, Refusal::K1}, {s.k2, Refusal::K2}, {s.k3, Refusal::K3}};
    for (const auto& [k, refusal] : corners)
        if (k <= MinCornerDistance) return {refusal};
    return {};
}

CheckResult CheckOutline(Outline outline)
{
    switch (outline) {
    case Outline::Built: return {};
    case Outline::NegativeBulge: return {Refusal::NegativeBulge};
    case Outline::NoApex: return {Refusal::NoApex};
    case Outline::NotConvex: return {Refusal::NotConvex};
    }
    return {Refusal::NotConvex};
}

CheckResult CheckCrown(const Point3D ring[RingPointCount], const Point3D crown[CrownPointCount])
{
    auto vertex = [crown](int v) { return crown[v - FirstTableCorner]; };
    // Each corner's star point lies nearer the girdle corner than its table corner.
    const struct {
        int ringPoint, tableCorner, star;
        Refusal refusal;
    } corners[] = {
        {0, 96, 105, Refusal::CornerStarC}, {16, 99, 107, Refusal::CornerStarA}, {32, 102, 109, Refusal::CornerStarB}};
    for (const auto& c : corners)
        if (distance(ring[c.ringPoint], vertex(c.tableCorner)) <= distance(ring[c.ringPoint], vertex(c.star)))
            return {c.refusal};
    const struct {
        int star, ringPoint;
        Refusal refusal;
    } sides[] = {{106, 8, Refusal::SideStarCA}, {108, 24, Refusal::SideStarAB}, {110, 40, Refusal::SideStarBC}};
    for (const auto& s : sides)
        if (vertex(s.star).z <= ring[s.ringPoint].z) return {s.refusal};
    return {};
}

CheckResult CheckGirdleThickness(const Point3D ring[RingPointCount])
{
    for (int i = 0; i < OutlinePointCount; ++i)
        if (ring[LowerRing + i].z > ring[i].z) return {Refusal::GirdleThickness, i};
    return {};
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

namespace {

// The record field an identifier reads and writes unchanged, or null.
template <class S>
auto FieldOf(S& s, int id) -> decltype(&s.girdle)
{
    switch (id) {
    case BX_GirdleThickness: return &s.girdle;
    case BX_LowerFacets: return &s.lowerFacets;
    case IdK1: return &s.k1;
    case IdK2: return &s.k2;
    case IdK3: return &s.k3;
    case IdG1: return &s.g1;
    case IdG2: return &s.g2;
    case IdG3: return &s.g3;
    case IdSquareTable: return &s.squareTable;
    case IdFiA: return &s.fiA;
    case IdFiB: return &s.fiB;
    case IdFiC: return &s.fiC;
    case BX_CuletX: return &s.culetX;
    case BX_CuletY: return &s.culetY;
    default: return nullptr;
    }
}

bool IsDiameter(int id) { return id == BX_Diameter || id == DiameterFromC || id == DiameterFromB; }

// The width a diameter reads, or NaN where it cannot be computed.
double WidthOf(int id, const Shape& s)
{
    Widths w;
    if (!ComputeGirdleWidths(s, w)) return std::nan("");
    return id == BX_Diameter ? w.A : (id == DiameterFromC ? w.C : w.B);
}

// The corner a diameter moves: the one its width is measured from.
double& CornerOf(int id, Shape& s) { return id == BX_Diameter ? s.k1 : (id == DiameterFromC ? s.k3 : s.k2); }

}  // namespace

int GetSharedParameterValue(int id, double scale, const Shape& s, double* value)
{
    if (IsDiameter(id)) {
        const double width = WidthOf(id, s);
        if (!std::isfinite(width)) return 0;
        *value = scale * width;
        return 1;
    }
    double v;
    if (const double* field = FieldOf(s, id)) {
        v = *field;
    } else if (id == BX_CrownAngle) {
        v = s.crownAngle;
    } else if (id == BX_TableDiameter) {
        v = s.table;
    } else {
        return 0;
    }
    *value = v;
    return 1;
}

int SetSharedParameterValue(double value, int id, double scale, Shape& s)
{
    if (IsDiameter(id)) {
        const double width = WidthOf(id, s);
        if (!std::isfinite(width) || scale == 0) return 0;
        const double k = CornerOf(id, s) + value / scale - width;
        if (!std::isfinite(k)) return 0;
        CornerOf(id, s) = k;
        return 1;
    }
    if (double* field = FieldOf(s, id)) {
        *field = value;
        return 1;
    }
    switch (id) {
    case BX_CrownAngle: return SetCrownAngleKeepHeight(value, &s.crownAngle, &s.table);
    case BX_TableDiameter:
        if (std::isnan(value)) return 0;
        if (value < 1) s.table = value;  // a table of the whole girdle or more is ignored
        return 1;
    default: return 0;
    }
}

void NameSharedParameter(ParameterInfo* info)
{
    const char* name = nullptr;
    switch (info->parameter) {
    case IdK1: name = "k1"; break;
    case IdK2: name = "k2"; break;
    case IdK3: name = "k3"; break;
    case IdG1: name = "g1"; break;
    case IdG2: name = "g2"; break;
    case IdG3: name = "g3"; break;
    case IdSquareTable: name = "Square table"; break;
    case IdFiA: name = "Fi A"; break;
    case IdFiB: name = "Fi B"; break;
    case IdFiC: name = "Fi C"; break;
    case DiameterFromC: name = RowSecDiameter; break;
    case DiameterFromB: name = "Third diameter"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
}

}  // namespace ThreeSided
