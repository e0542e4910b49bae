// Tests of the crossings of lines, circles and planes, the planes at given angles and the
// quadratic solver.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "Geometry1.h"
#include "GeometryTestSupport.h"

namespace {

constexpr double kPi = std::numbers::pi;
// These values are exactly representable in binary and unlike any result, so EXPECT_EQ can show
// that a failing call left its output alone.
const Point2D kSentinel2(-123.25, 456.5);
const Point3D kSentinel3(-123.25, 456.5, 7.75);

// Builds a line from a random unit normal and a distance from the origin between 0 and 5, so each
// random line passes within 5 of the origin.
Line2D RandomLine(RandomValues& random) {
    Line2D l;
    l.CreateLine_NormalVector_Distance(random.Direction2(), random.Uniform(0, 5));
    return l;
}

// The plane counterpart of RandomLine: a random unit normal and a distance from the origin between
// 0 and 5.
Plane3D RandomPlane(RandomValues& random) {
    Plane3D e;
    e.CreatePlane_NormalVector_Distance(random.Direction3(), random.Uniform(0, 5));
    return e;
}

// Compares with the (9, 9, 9), 9 plane that the failure tests start from, showing that a failing
// call wrote nothing.
void ExpectPlaneUntouched(const Plane3D& e) {
    EXPECT_EQ(e.n, Vector3D(9, 9, 9));
    EXPECT_EQ(e.d, 9);
}

// The least |m|^2 over the vectors m with m . u1 = c1 and m . u2 = c2, for unit u1, u2 not
// parallel: a unit m exists exactly when this is at most 1.
double LeastNormSquared(const Vector3D& u1, double c1, const Vector3D& u2, double c2) {
    const double g = DotProduct(u1, u2);
    // The least-norm m lies in the span of u1 and u2, and solving the 2 x 2 Gram system with
    // off-diagonal g gives this quotient. Example: u1 = x, u2 = y, g = 0, c1 = c2 = 0.8 gives
    // 1.28, so no unit normal meets both cosines.
    return (c1 * c1 - 2 * g * c1 * c2 + c2 * c2) / (1 - g * g);
}

TEST(CrossTwoLines, Examples) {
    Point2D X = kSentinel2;
    // Line2D(n, c) holds the points with n . p = c, so x = 1 and y = 2 cross at (1, 2), compared
    // exactly.
    EXPECT_TRUE(Line2D(Vector2D(1, 0), 1).Cross_TwoLines(Line2D(Vector2D(0, 1), 2), X));
    EXPECT_EQ(X, Point2D(1, 2));

    X = kSentinel2;
    // Normals (1, 1) and (-2, -2) are parallel, so the lines never cross; a default-constructed
    // line fails as well, and both failures leave X.
    EXPECT_FALSE(Line2D(Vector2D(1, 1), 1).Cross_TwoLines(Line2D(Vector2D(-2, -2), 5), X));
    EXPECT_EQ(X, kSentinel2);
    Line2D zero;
    EXPECT_FALSE(zero.Cross_TwoLines(Line2D(Vector2D(0, 1), 2), X));
    EXPECT_EQ(X, kSentinel2);
}

TEST(CrossTwoLines, CrossingLiesOnBothLines) {
    RandomValues random(101);
    for (int i = 0; i < 300; ++i) {
        const Line2D l1 = RandomLine(random);
        const Line2D l2 = RandomLine(random);
        // Pairs within 0.05 rad of parallel, at angles near 0 or pi, are skipped because their
        // crossing lies far off and is badly conditioned.
        if (std::fabs(Angle_TwoLines(l1, l2).Radians()) < 0.05 ||
            std::fabs(Angle_TwoLines(l1, l2).Radians()) > kPi - 0.05) {
            continue;
        }
        Point2D X;
        ASSERT_TRUE(l1.Cross_TwoLines(l2, X));
        EXPECT_NEAR(l1.SignedDistance(X), 0, kSolved);
        EXPECT_NEAR(l2.SignedDistance(X), 0, kSolved);
    }
}

TEST(CrossTwoCircles, Examples) {
    // P is the crossing to the left of the way from k1's centre to k2's. Going up from (0, 0) to
    // (0, 8) with radius 5, the crossings at y = 4 are x = -3 and 3 by the 3-4-5 triangle, so P =
    // (-3, 4); swapping the circles reverses the way and the points.
    const struct {
        const char* name;
        Circle2D k1;
        Circle2D k2;
        Point2D P;
        Point2D Q;
    } cases[] = {
        {"unit circles a radius apart", Circle2D(Point2D(0, 0), 1), Circle2D(Point2D(1, 0), 1),
         Point2D(0.5, 0.8660254037844386), Point2D(0.5, -0.8660254037844386)},
        {"touching inside", Circle2D(Point2D(0, 0), 2), Circle2D(Point2D(1, 0), 1), Point2D(2, 0),
         Point2D(2, 0)},
        // 6 * 0.1 lies one step above 0.1 + 0.5: the slack of 2^-23 keeps them touching.
        {"touching inside after rounding", Circle2D(Point2D(0, 0), 6 * 0.1),
         Circle2D(Point2D(0.5, 0), 0.1), Point2D(6 * 0.1, 0), Point2D(6 * 0.1, 0)},
        {"touching outside", Circle2D(Point2D(0, 0), 1), Circle2D(Point2D(3, 0), 2), Point2D(1, 0),
         Point2D(1, 0)},
        {"along +y, P to the left", Circle2D(Point2D(0, 0), 5), Circle2D(Point2D(0, 8), 5),
         Point2D(-3, 4), Point2D(3, 4)},
        {"along -y, P to the left", Circle2D(Point2D(0, 8), 5), Circle2D(Point2D(0, 0), 5),
         Point2D(3, 4), Point2D(-3, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point2D P = kSentinel2;
        Point2D Q = kSentinel2;
        ASSERT_TRUE(c.k1.Cross_TwoCircles(c.k2, P, Q));
        // Compared exactly, so the solver must produce these bit patterns, with touching cases
        // giving one point twice.
        EXPECT_EQ(P, c.P);
        EXPECT_EQ(Q, c.Q);
    }
}

// Circles that are apart, nested or concentric must return false and keep both points; concentric
// circles fail even with radii only 2^-24 apart or both zero.
TEST(CrossTwoCircles, FailuresLeaveBothPoints) {
    const struct {
        const char* name;
        Circle2D k1;
        Circle2D k2;
    } cases[] = {
        {"apart", Circle2D(Point2D(0, 0), 1), Circle2D(Point2D(3, 0), 1)},
        {"second inside the first", Circle2D(Point2D(0, 0), 5), Circle2D(Point2D(1, 0), 1)},
        {"first inside the second", Circle2D(Point2D(1, 0), 1), Circle2D(Point2D(0, 0), 5)},
        {"concentric, equal radii", Circle2D(Point2D(2, 3), 1), Circle2D(Point2D(2, 3), 1)},
        {"concentric, radii 2^-24 apart", Circle2D(Point2D(0, 0), 1 + 0x1p-24),
         Circle2D(Point2D(0, 0), 1)},
        {"concentric, both points", Circle2D(Point2D(0, 0), 0), Circle2D(Point2D(0, 0), 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point2D P = kSentinel2;
        Point2D Q = kSentinel2;
        EXPECT_FALSE(c.k1.Cross_TwoCircles(c.k2, P, Q));
        EXPECT_EQ(P, kSentinel2);
        EXPECT_EQ(Q, kSentinel2);
    }
}

TEST(CrossTwoCircles, CrossingsLieOnBothCirclesOrTheCirclesDoNotMeet) {
    RandomValues random(103);
    int crossed = 0;
    for (int i = 0; i < 1000; ++i) {
        const Circle2D k1(random.Point2(3), random.Uniform(0.1, 4));
        const Circle2D k2(random.Point2(3), random.Uniform(0.1, 4));
        const double D = distance(k1.centre, k2.centre);
        Point2D P = kSentinel2;
        Point2D Q = kSentinel2;
        // A failure is accepted only if the centres are farther apart than the sum of the radii or
        // closer than their difference, give or take kSolved.
        if (!k1.Cross_TwoCircles(k2, P, Q)) {
            EXPECT_TRUE(D > k1.radius + k2.radius - kSolved ||
                        D < std::fabs(k1.radius - k2.radius) + kSolved);
            EXPECT_EQ(P, kSentinel2);
            EXPECT_EQ(Q, kSentinel2);
            continue;
        }
        ++crossed;
        const Vector2D way = k2.centre - k1.centre;
        for (const Point2D& X : {P, Q}) {
            EXPECT_NEAR(distance(X, k1.centre), k1.radius, kSolved);
            EXPECT_NEAR(distance(X, k2.centre), k2.radius, kSolved);
        }
        const Vector2D toP = P - k1.centre;
        const Vector2D toQ = Q - k1.centre;
        // The z component of way x toP is non-negative exactly when P lies to the left of the way,
        // which matches the ordering in the examples.
        EXPECT_GE(way.x * toP.y - way.y * toP.x, -kSolved) << "P lies to the left";
        EXPECT_LE(way.x * toQ.y - way.y * toQ.x, kSolved) << "Q lies to the right";
    }
    // At least 200 of the 1000 random pairs must cross, so the success branch is really exercised.
    EXPECT_GT(crossed, 200);
}

// Point order: on the line y = 0, P takes the larger x; on the line x = 0.5, P takes the larger y.
// The off-centre case is the line y = 4 through the centre (3, 4), giving x = 3 + 5 and x = 3 - 5.
TEST(CrossLineCircle, Examples) {
    const Circle2D unit(Point2D(0, 0), 1);
    const struct {
        const char* name;
        Circle2D k;
        Line2D l;
        Point2D P;
        Point2D Q;
    } cases[] = {
        {"y = 0, solved for x", unit, Line2D(Vector2D(0, 1), 0), Point2D(1, 0), Point2D(-1, 0)},
        {"x = 0.5, solved for y", unit, Line2D(Vector2D(1, 0), 0.5),
         Point2D(0.5, 0.8660254037844386), Point2D(0.5, -0.8660254037844386)},
        {"tangent y = 1", unit, Line2D(Vector2D(0, 1), 1), Point2D(0, 1), Point2D(0, 1)},
        {"off-centre circle", Circle2D(Point2D(3, 4), 5), Line2D(Vector2D(0, 1), 4),
         Point2D(8, 4), Point2D(-2, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point2D P = kSentinel2;
        Point2D Q = kSentinel2;
        ASSERT_TRUE(c.k.Cross_LineCircle(c.l, P, Q));
        EXPECT_EQ(P, c.P);
        EXPECT_EQ(Q, c.Q);
    }
}

TEST(CrossLineCircle, FailuresLeaveBothPoints) {
    const Circle2D unit(Point2D(0, 0), 1);
    Line2D farBelow;
    farBelow.n = Vector2D(0, 1);
    farBelow.c = -3;  // the centre lies 3 on the positive side
    Line2D farAbove(Vector2D(0, 1), 3);
    Line2D zero;
    for (const Line2D& l : {farBelow, farAbove, zero}) {
        SCOPED_TRACE(testing::Message() << "line " << l.n << ", c = " << l.c);
        Point2D P = kSentinel2;
        Point2D Q = kSentinel2;
        EXPECT_FALSE(unit.Cross_LineCircle(l, P, Q));
        EXPECT_EQ(P, kSentinel2);
        EXPECT_EQ(Q, kSentinel2);
    }
}

TEST(CrossLineCircle, CrossingsLieOnTheLineAndTheCircle) {
    RandomValues random(107);
    int crossed = 0;
    for (int i = 0; i < 1000; ++i) {
        const Circle2D k(random.Point2(3), random.Uniform(0.1, 4));
        const Line2D l = RandomLine(random);
        Point2D P = kSentinel2;
        Point2D Q = kSentinel2;
        if (!k.Cross_LineCircle(l, P, Q)) {
            // Without a crossing, the line must lie at least the radius from the centre, less
            // kSolved.
            EXPECT_GT(std::fabs(l.SignedDistance(k.centre)), k.radius - kSolved);
            EXPECT_EQ(P, kSentinel2);
            EXPECT_EQ(Q, kSentinel2);
            continue;
        }
        ++crossed;
        // Written as y over x, a line near the vertical loses digits with its slope.
        const double slope = std::fabs(l.n.x / l.n.y);
        // The slope is |n.x / n.y| while |n.y| > 1e-5 and its inverse otherwise. For example, n =
        // (0.999, 0.045) gives a slope near 22 and a tolerance near 23 kSolved, and n.y = 0 makes
        // the inverse 0, which leaves kSolved.
        const double tolerance = kSolved * (1 + (std::fabs(l.n.y) > 1e-5 ? slope : 1 / slope));
        for (const Point2D& X : {P, Q}) {
            EXPECT_NEAR(l.SignedDistance(X), 0, tolerance);
            EXPECT_NEAR(distance(X, k.centre), k.radius, tolerance);
        }
    }
    EXPECT_GT(crossed, 200);
}

TEST(CrossLinePlane, Examples) {
    const Line3D diagonal(Vector3D(1, 1, 1), Point3D(0, 0, 0));
    Point3D X = kSentinel3;
    // The diagonal t (1, 1, 1) reaches z = 3 at t = 3, hence (3, 3, 3).
    EXPECT_TRUE(diagonal.Cross_Line_Plane(Plane3D(Vector3D(0, 0, 1), 3), X));
    EXPECT_NEAR(X.x, 3, kTight);
    EXPECT_NEAR(X.y, 3, kTight);
    EXPECT_NEAR(X.z, 3, kTight);

    // The unit normal is used against the stored d: (0, 0, 2) . p = 3 is read as z = 3.
    EXPECT_TRUE(diagonal.Cross_Line_Plane(Plane3D(Vector3D(0, 0, 2), 3), X));
    EXPECT_NEAR(X.z, 3, kTight);

    X = kSentinel3;
    // A line along x at z = 5 runs parallel to the plane z = 3 and fails, keeping X; a default
    // Line3D fails as well.
    EXPECT_FALSE(Line3D(Vector3D(1, 0, 0), Point3D(0, 0, 5))
                     .Cross_Line_Plane(Plane3D(Vector3D(0, 0, 1), 3), X));
    EXPECT_EQ(X, kSentinel3);
    EXPECT_FALSE(Line3D().Cross_Line_Plane(Plane3D(Vector3D(0, 0, 1), 3), X));
    EXPECT_EQ(X, kSentinel3);
}

TEST(CrossLinePlane, CrossingLiesOnTheLineAndThePlane) {
    RandomValues random(109);
    for (int i = 0; i < 300; ++i) {
        const Line3D g(random.Direction3(), random.Point3());
        const Plane3D e = RandomPlane(random);
        // Lines whose direction is within 0.05 of parallel to the plane are skipped, because their
        // crossing point is badly conditioned.
        if (std::fabs(DotProduct(g.direction, e.n)) < 0.05) continue;
        Point3D X;
        ASSERT_TRUE(g.Cross_Line_Plane(e, X));
        EXPECT_NEAR(e.SignedDistance(X), 0, kSolved);
        // For a unit direction, |(X - point) x direction| is X's distance from the line.
        const Vector3D off = CrossProduct(X - g.point, g.direction);
        EXPECT_NEAR(std::sqrt(DotProduct(off, off)), 0, kSolved);
    }
}

TEST(CrossThreePlanes, Examples) {
    const Plane3D x1(Vector3D(1, 0, 0), 1);
    const Plane3D y2(Vector3D(0, 1, 0), 2);
    const Plane3D z3(Vector3D(0, 0, 1), 3);
    Point3D X = kSentinel3;
    EXPECT_TRUE(x1.Cross_3_Planes(y2, z3, X));
    EXPECT_EQ(X, Point3D(1, 2, 3));

    X = kSentinel3;
    // The parallel planes x = 1 and x = 2 have no common point.
    EXPECT_FALSE(x1.Cross_3_Planes(Plane3D(Vector3D(1, 0, 0), 2), z3, X));
    EXPECT_EQ(X, Point3D(0, 0, 0)) << "failure writes the origin";
    X = kSentinel3;
    // The normals x, y and x + y lie in one plane, so their determinant is zero and no single
    // common point exists.
    EXPECT_FALSE(x1.Cross_3_Planes(y2, Plane3D(Vector3D(1, 1, 0), 5), X));
    EXPECT_EQ(X, Point3D(0, 0, 0));
}

TEST(CrossThreePlanes, PointLiesOnAllThreePlanes) {
    RandomValues random(113);
    int checked = 0;
    // A while loop is used so that exactly 300 well-conditioned triples are checked; triples with
    // |det| < 0.1 are drawn again.
    while (checked < 300) {
        const Plane3D e1 = RandomPlane(random);
        const Plane3D e2 = RandomPlane(random);
        const Plane3D e3 = RandomPlane(random);
        if (std::fabs(Matrix3(e1.n, e2.n, e3.n).Determinant3()) < 0.1) continue;
        ++checked;
        Point3D X;
        ASSERT_TRUE(e1.Cross_3_Planes(e2, e3, X));
        EXPECT_NEAR(e1.SignedDistance(X), 0, kSolved);
        EXPECT_NEAR(e2.SignedDistance(X), 0, kSolved);
        EXPECT_NEAR(e3.SignedDistance(X), 0, kSolved);
    }
}

TEST(VectorCrossTwoPlanes, DirectionOfTheCrossingLine) {
    UnitVector3D u;
    // (0, 0, 2) x (3, 0, 0) = (0, 6, 0), normalised to (0, 1, 0), so the lengths of the normals do
    // not matter.
    EXPECT_TRUE(Plane3D(Vector3D(0, 0, 2), 1).Vector_Cross_TwoPlanes(Plane3D(Vector3D(3, 0, 0), 1), u));
    EXPECT_EQ(u, Vector3D(0, 1, 0));

    u.Set(5, 5, 5);
    // Parallel normals give no direction; unlike the other failures here, u is then set to zero.
    EXPECT_FALSE(Plane3D(Vector3D(0, 0, 1), 1).Vector_Cross_TwoPlanes(Plane3D(Vector3D(0, 0, -2), 4), u));
    EXPECT_EQ(u, Vector3D(0, 0, 0));

    RandomValues random(127);
    for (int i = 0; i < 200; ++i) {
        const Plane3D e1 = RandomPlane(random);
        const Plane3D e2 = RandomPlane(random);
        ASSERT_TRUE(e1.Vector_Cross_TwoPlanes(e2, u));
        EXPECT_NEAR(DotProduct(u, u), 1, kTight);
        EXPECT_NEAR(DotProduct(u, e1.n), 0, kTight);
        EXPECT_NEAR(DotProduct(u, e2.n), 0, kTight);
        // Besides being a unit vector at right angles to both normals, u must point the same way
        // as N1 x N2, not its opposite.
        EXPECT_GT(DotProduct(u, CrossProduct(e1.n, e2.n)), 0) << "the sense of N1 x N2";
    }
}

TEST(PlanesAtAngles, VectorPointAngleExample) {
    // Planes through the origin containing y whose normals lean a from z.
    const double a = 0.3;
    Plane3D f1;
    Plane3D f2;
    ASSERT_TRUE(CreatePlanes_VectorPoint_Angle(Point3D(0, 0, 0), Vector3D(0, 1, 0), Angle(a),
                                               Plane3D(Vector3D(0, 0, 1), 1), f1, f2));
    // Normals at angle a from z and at right angles to y are (+-sin a, 0, cos a); f1 takes +sin a,
    // and d is 0 because the planes pass through the origin.
    EXPECT_NEAR(f1.n.x, std::sin(a), kTight);
    EXPECT_NEAR(f1.n.y, 0, kTight);
    EXPECT_NEAR(f1.n.z, std::cos(a), kTight);
    EXPECT_NEAR(f2.n.x, -std::sin(a), kTight);
    EXPECT_NEAR(f2.n.z, std::cos(a), kTight);
    EXPECT_NEAR(f1.d, 0, kTight);

    Plane3D g1;
    Plane3D g2;
    ASSERT_TRUE(CreatePlanes_2Points_Angle(Point3D(0, 0, 0), Point3D(0, 3, 0), Angle(a),
                                           Plane3D(Vector3D(0, 0, 1), 1), g1, g2));
    // Two points on the y axis give the same direction, so the two-point form must give the very
    // same normals.
    EXPECT_EQ(g1.n, f1.n);
    EXPECT_EQ(g2.n, f2.n);
}

TEST(PlanesAtAngles, FailuresLeaveBothPlanes) {
    const Plane3D horizontal(Vector3D(0, 0, 1), 1);
    const Plane3D untouched(Vector3D(9, 9, 9), 9);
    const struct {
        const char* name;
        Point3D p1;
        Point3D p2;
        Angle a;
    } byPoints[] = {
        // The pivot (n x v).x vanishes for v along x, even though such planes exist.
        {"pivot 0", Point3D(0, 0, 0), Point3D(2, 0, 0), Angle(0.3)},
        {"equal points", Point3D(1, 2, 3), Point3D(1, 2, 3), Angle(0.3)},
        // A normal across (0, 0.6, 0.8) leans at least acos 0.6 = 0.927 rad from z.
        {"angle out of reach", Point3D(0, 0, 0), Point3D(0, 0.6, 0.8), Angle(0.5)},
    };
    for (const auto& c : byPoints) {
        SCOPED_TRACE(c.name);
        Plane3D f1(untouched);
        Plane3D f2(untouched);
        EXPECT_FALSE(CreatePlanes_2Points_Angle(c.p1, c.p2, c.a, horizontal, f1, f2));
        ExpectPlaneUntouched(f1);
        ExpectPlaneUntouched(f2);
        // The vector form receives p2 - p1, so equal points become a zero vector.
        EXPECT_FALSE(CreatePlanes_VectorPoint_Angle(c.p1, c.p2 - c.p1, c.a, horizontal, f1, f2));
        ExpectPlaneUntouched(f1);
        ExpectPlaneUntouched(f2);
    }

    Plane3D f1(untouched);
    Plane3D f2(untouched);
    EXPECT_FALSE(CreatePlanes_Point_2Angles(Point3D(0, 0, 0), Angle(1), horizontal, Angle(1),
                                            Plane3D(Vector3D(1, 0, 0), 1), f1, f2))
        << "pivot 0";
    // cos 0.1 is about 0.995, and with the normals z and y at right angles LeastNormSquared gives
    // 2 x 0.990 = 1.98 > 1, so no unit normal exists.
    EXPECT_FALSE(CreatePlanes_Point_2Angles(Point3D(0, 0, 0), Angle(0.1), horizontal, Angle(0.1),
                                            Plane3D(Vector3D(0, 1, 0), 1), f1, f2))
        << "no normal lies near both z and y";
    // f1 and f2 serve both calls above, so these checks cover both failures.
    ExpectPlaneUntouched(f1);
    ExpectPlaneUntouched(f2);
}

TEST(PlanesAtAngles, Point2AnglesExample) {
    Plane3D f1;
    Plane3D f2;
    ASSERT_TRUE(CreatePlanes_Point_2Angles(Point3D(0, 0, 2), Angle(kPi / 3),
                                           Plane3D(Vector3D(0, 0, 1), 1), Angle(kPi / 3),
                                           Plane3D(Vector3D(0, 1, 0), 1), f1, f2));
    // At 60 degrees from both z and y, n.z = n.y = 0.5 and n.x = +-sqrt(1 - 0.25 - 0.25) = +-sqrt
    // 0.5; through (0, 0, 2), d = 0.5 x 2 = 1.
    const double r = std::sqrt(0.5);
    EXPECT_NEAR(f1.n.x, r, kTight);
    EXPECT_NEAR(f1.n.y, 0.5, kTight);
    EXPECT_NEAR(f1.n.z, 0.5, kTight);
    EXPECT_NEAR(f1.d, 1, kTight);
    EXPECT_NEAR(f2.n.x, -r, kTight);
    EXPECT_NEAR(f2.n.y, 0.5, kTight);
    EXPECT_NEAR(f2.n.z, 0.5, kTight);
}

TEST(PlanesAtAngles, VectorPointAngleOnRandomInputs) {
    RandomValues random(131);
    int built = 0;
    for (int i = 0; i < 500; ++i) {
        const Point3D p = random.Point3();
        const UnitVector3D v = random.Direction3();
        const Plane3D e = RandomPlane(random);
        const double a = random.Uniform(0.05, kPi - 0.05);
        const double cosine = std::cos(a);
        Plane3D f1;
        Plane3D f2;
        if (!CreatePlanes_VectorPoint_Angle(p, v, Angle(a), e, f1, f2)) {
            // A failure is correct only when no unit normal is at right angles to v and at angle a
            // to e, that is, when LeastNormSquared with c1 = 0 and c2 = cos a exceeds 1.
            EXPECT_GT(LeastNormSquared(v, 0, e.n, cosine), 1 - kSolved);
            continue;
        }
        ++built;
        EXPECT_LE(LeastNormSquared(v, 0, e.n, cosine), 1 + kSolved);
        for (const Plane3D& f : {f1, f2}) {
            EXPECT_NEAR(DotProduct(f.n, f.n), 1, kTight);
            EXPECT_GE(f.d, 0);
            EXPECT_NEAR(f.SignedDistance(p), 0, kSolved);
            EXPECT_NEAR(DotProduct(f.n, v), 0, kSolved);
            // Absolute values accept either sense of the normal.
            EXPECT_NEAR(std::fabs(DotProduct(f.n, e.n)), std::fabs(cosine), kSolved);
        }
    }
    EXPECT_GT(built, 100);
}

TEST(PlanesAtAngles, Point2AnglesOnRandomInputs) {
    RandomValues random(137);
    int built = 0;
    for (int i = 0; i < 500; ++i) {
        const Point3D p = random.Point3();
        const Plane3D e1 = RandomPlane(random);
        const Plane3D e2 = RandomPlane(random);
        const double c1 = std::cos(random.Uniform(0.05, kPi - 0.05));
        const double c2 = std::cos(random.Uniform(0.05, kPi - 0.05));
        // Near-parallel references are skipped because LeastNormSquared divides by 1 - g^2, which
        // goes to zero there.
        if (std::fabs(DotProduct(e1.n, e2.n)) > 0.99) continue;
        Plane3D f1;
        Plane3D f2;
        if (!CreatePlanes_Point_2Angles(p, Angle(std::acos(c1)), e1, Angle(std::acos(c2)), e2, f1,
                                        f2)) {
            EXPECT_GT(LeastNormSquared(e1.n, c1, e2.n, c2), 1 - kSolved);
            continue;
        }
        ++built;
        for (const Plane3D& f : {f1, f2}) {
            EXPECT_NEAR(DotProduct(f.n, f.n), 1, kTight);
            EXPECT_NEAR(f.SignedDistance(p), 0, kSolved);
            // normer may turn the whole normal round, so both cosines change sign together.
            const double decisive = std::fabs(c1) >= std::fabs(c2) ? DotProduct(f.n, e1.n) * c1
                                                                   : DotProduct(f.n, e2.n) * c2;
            // The larger cosine is chosen so that the sign s comes from a product well away from
            // zero, not from rounding.
            const double s = decisive >= 0 ? 1 : -1;
            EXPECT_NEAR(DotProduct(f.n, e1.n), s * c1, kSolved);
            EXPECT_NEAR(DotProduct(f.n, e2.n), s * c2, kSolved);
        }
    }
    EXPECT_GT(built, 100);
}

// x1 takes the + root, (-b + sqrt(b^2 - 4ac)) / 2a: for 1, -3, 2 that is (3 + 1) / 2 = 2, and for
// a = -1, b = 0, c = 4 it is 4 / -2 = -2, so x1 need not be the larger root. With no real root,
// both are set to 0.
TEST(SolveQuadratic, Cases) {
    const struct {
        const char* name;
        double a, b, c;
        bool solved;
        double x1, x2;
    } cases[] = {
        {"two roots, + first", 1, -3, 2, true, 2, 1},
        {"no real root", 1, 0, 1, false, 0, 0},
        {"double root", 1, 2, 1, true, -1, -1},
        {"symmetric", 2, 0, -8, true, 2, -2},
        {"negative a", -1, 0, 4, true, -2, 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        double x1 = 99;
        double x2 = 99;
        EXPECT_EQ(SolveQuadratic(t.a, t.b, t.c, x1, x2), t.solved);
        EXPECT_EQ(x1, t.x1);
        EXPECT_EQ(x2, t.x2);
    }
}

TEST(SolveQuadratic, WithoutASquareTermFailsAndLeavesTheRoots) {
    for (const double b : {0.0, 2.0}) {
        double x1 = 99;
        double x2 = -99;
        // With a = 0 the call fails and leaves both roots, even for b = 2, where a linear root
        // exists.
        EXPECT_FALSE(SolveQuadratic(0, b, 1, x1, x2));
        EXPECT_EQ(x1, 99);
        EXPECT_EQ(x2, -99);
    }
}

}  // namespace
