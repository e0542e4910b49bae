// Tests of the figures: lines in the plane and in space, planes and circles.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "Geometry1.h"
#include "GeometryTestSupport.h"

namespace {

// Checks the plane and space figures from Geometry1.h (2D lines, 3D lines, planes and inscribed
// circles) against fixed examples and seeded random cases. Fixed cases pin exact results: sign
// conventions, failure returns, and whether a failed build leaves or clears the old fields. Random
// loops use a fixed seed so every run repeats, and they check properties rather than values: a
// built figure passes through its points, normals have unit length, and a builder undoes its
// inverse. Comparisons with kTight are for direct formulas, and kSolved is used where results pass
// through more arithmetic.
constexpr double kPi = std::numbers::pi;

// Compares with EXPECT_EQ, so callers pass only values that come out exact in binary, such as 0,
// 1, 2 or 3.
void ExpectLine(const Line2D& l, double a, double b, double c) {
    EXPECT_EQ(l.n.x, a);
    EXPECT_EQ(l.n.y, b);
    EXPECT_EQ(l.c, c);
}

// Nothing is normalised here, so n must already be scaled as the plane is expected to hold it.
void ExpectPlaneNear(const Plane3D& e, const Vector3D& n, double d, double tolerance) {
    EXPECT_NEAR(e.n.x, n.x, tolerance);
    EXPECT_NEAR(e.n.y, n.y, tolerance);
    EXPECT_NEAR(e.n.z, n.z, tolerance);
    EXPECT_NEAR(e.d, d, tolerance);
}

// |n| = 1, d >= 0 and the tie-break of a plane through the origin.
void ExpectPlaneInNormalForm(const Plane3D& e) {
    EXPECT_NEAR(DotProduct(e.n, e.n), 1, kTight);
    EXPECT_GE(e.d, 0);
    // Only a plane through the origin needs the tie-break, because d > 0 already fixes the sign of
    // the normal.
    if (e.d == 0) {
        // The first nonzero of z, y, x must be positive: (-1, -1, 1)/√3 passes, while (1, 1,
        // -1)/√3 would fail.
        const bool tieBreak = e.n.z > 0 || (e.n.z == 0 && (e.n.y > 0 || (e.n.y == 0 && e.n.x > 0)));
        EXPECT_TRUE(tieBreak) << e.n;
    }
}

// A line in normal form with a constant clearly above 0.
Line2D RandomLine(RandomValues& random) {
    Line2D l;
    // Keeping c at 0.5 or more means no random line passes near the origin, where the sign rules
    // for c = 0 would decide the normal.
    l.CreateLine_NormalVector_Distance(random.Direction2(), random.Uniform(0.5, 5));
    return l;
}

// The two points, then the expected n.x, n.y and c of the line through them.
struct TwoPointsCase {
    Point2D p1;
    Point2D p2;
    double a;
    double b;
    double c;
};

// For lines through the origin these cases show the constructor picks the normal with n.x < 0, or
// n.x = 0 and n.y < 0, whichever way the points run: (1, 0) and (-3, 0) both give (0, -1).
// Otherwise c >= 0 decides it.
TEST(Line2D, TwoPointsUsesItsOwnSignRule) {
    const double r = std::sqrt(0.5);
    const TwoPointsCase cases[] = {
        {Point2D(0, 0), Point2D(1, 0), 0, -1, 0},
        {Point2D(0, 0), Point2D(0, 1), -1, 0, 0},
        {Point2D(0, 1), Point2D(1, 1), 0, 1, 1},
        {Point2D(0, 0), Point2D(-3, 0), 0, -1, 0},
        {Point2D(0, 0), Point2D(0, -2), -1, 0, 0},
        {Point2D(0, 0), Point2D(1, 1), -r, r, 0},
        {Point2D(0, 0), Point2D(1, -1), -r, -r, 0},
        {Point2D(2, 0), Point2D(2, 5), 1, 0, 2},
        {Point2D(-2, 5), Point2D(-2, 0), -1, 0, 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.p1 << " to " << t.p2);
        Line2D l(t.p1, t.p2);
        EXPECT_NEAR(l.n.x, t.a, kTight);
        EXPECT_NEAR(l.n.y, t.b, kTight);
        EXPECT_NEAR(l.c, t.c, kTight);
    }
}

TEST(Line2D, TwoPointsOnRandomPointsPassesThroughBothWithCNotNegative) {
    RandomValues random(41);
    for (int i = 0; i < 200; ++i) {
        const Point2D p1 = random.Point2();
        const Point2D p2 = random.Point2();
        Line2D l;
        l.CreateLine_TwoPoints(p1, p2);
        // The line must hold both points, and its normal must be a unit vector with c >= 0, for
        // any random pair.
        EXPECT_NEAR(l.SignedDistance(p1), 0, kTight);
        EXPECT_NEAR(l.SignedDistance(p2), 0, kTight);
        EXPECT_NEAR(DotProduct(l.n, l.n), 1, kTight);
        EXPECT_GE(l.c, 0);
    }
}

// Coinciding points, even both at the origin, leave the previous line (0, 1), 3 in place.
TEST(Line2D, TwoEqualPointsLeaveTheLine) {
    Line2D l(Vector2D(0, 1), 3);
    l.CreateLine_TwoPoints(Point2D(2, 2), Point2D(2, 2));
    ExpectLine(l, 0, 1, 3);
    l.CreateLine_TwoPoints(Point2D(0, 0), Point2D(0, 0));
    ExpectLine(l, 0, 1, 3);
}

// The constructor gives (0, -1) for the x axis, and normer flips it to (0, 1), so its rule for c =
// 0 differs from the two-point rule.
TEST(Line2D, NormerReversesALineBuiltThroughTheOrigin) {
    Line2D l(Point2D(0, 0), Point2D(1, 0));
    ASSERT_TRUE(l.normer());
    ExpectLine(l, 0, 1, 0);
}

struct LineNormerCase {
    double a, b, c;
    double ea, eb, ec;
};

// Each case divides by |n| and flips when c < 0: (3, 4, -10) becomes (0.6, 0.8, -2), then (-0.6,
// -0.8, 2). When c = 0 the cases show n.y > 0, or n.y = 0 and n.x > 0.
TEST(Line2D, NormerBringsTheNormalForm) {
    const LineNormerCase cases[] = {
        {0, -2, 0, 0, 1, 0},
        {3, 4, -10, -0.6, -0.8, 2},
        {-2, 0, 0, 1, 0, 0},
        {2, -2, 0, -std::sqrt(0.5), std::sqrt(0.5), 0},
        {0, 5, 10, 0, 1, 2},
        {0, 5, -10, 0, -1, 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.a << " x + " << t.b << " y = " << t.c);
        Line2D l;
        l.n = Vector2D(t.a, t.b);
        l.c = t.c;
        ASSERT_TRUE(l.normer());
        EXPECT_DOUBLE_EQ(l.n.x, t.ea);
        EXPECT_DOUBLE_EQ(l.n.y, t.eb);
        EXPECT_DOUBLE_EQ(l.c, t.ec);
    }
    // A zero normal cannot be scaled, so normer returns false and c stays 5 rather than being
    // divided.
    Line2D zero;
    zero.c = 5;
    EXPECT_FALSE(zero.normer());
    ExpectLine(zero, 0, 0, 5);
}

TEST(Line2D, BuildersEndInNormalForm) {
    Line2D l;
    // The normal (0, -1) through (5, 3) gives c = -3, and flipping gives (0, 1), 3.
    EXPECT_TRUE(l.CreateLine_NormalVector_Point(Vector2D(0, -2), Point2D(5, 3)));
    ExpectLine(l, 0, 1, 3);
    // Direction (1, 0) through (5, -3) gives a normal along y, and the sign is flipped so that c =
    // 3 is positive.
    EXPECT_TRUE(l.CreateLine_Vector_Point(Vector2D(2, 0), Point2D(5, -3)));
    ExpectLine(l, 0, -1, 3);
    // The current normal (0, -1) is used as the new direction, giving the vertical line x = 1.
    EXPECT_TRUE(l.CreateLine_Vector_Point(l.n, Point2D(1, 0))) << "its own normal as direction";
    ExpectLine(l, 1, 0, 1);
    EXPECT_FALSE(l.CreateLine_Vector_Point(Vector2D(0, 0), Point2D(1, 1)));
    // (0, 4) with -8 scales to (0, 1), -2, then flips to (0, -1), 2.
    EXPECT_TRUE(l.CreateLine_NormalVector_Distance(Vector2D(0, 4), -8));
    ExpectLine(l, 0, -1, 2);
    // Both the normal and the constant are divided by |(-3, 0)| = 3.
    const Line2D built(Vector2D(-3, 0), 6);
    ExpectLine(built, -1, 0, 2);
    EXPECT_EQ(built.normal(), Vector2D(-1, 0));
    EXPECT_EQ(built.GetC(), 2);
}

// 1.7976931348623157e308 is the largest finite double, and it is returned when the line never
// meets the asked coordinate.
TEST(Line2D, AxisCrossingsAndTheLargestDoubleForParallelLines) {
    const Line2D vertical(Vector2D(1, 0), 2);
    EXPECT_EQ(vertical.X_AtY(5), 2);
    EXPECT_EQ(vertical.Y_AtX(1), 1.7976931348623157e308);
    const Line2D horizontal(Vector2D(0, -1), 3);
    EXPECT_EQ(horizontal.Y_AtX(9), -3);
    EXPECT_EQ(horizontal.X_AtY(1), 1.7976931348623157e308);
    Line2D slanted;
    slanted.n = Vector2D(1, 2);
    slanted.c = 4;
    // The line x + 2y = 4 gives x = 4 - 2·1 = 2 at y = 1, and y = (4 - 2)/2 = 1 at x = 2.
    EXPECT_EQ(slanted.X_AtY(1), 2);
    EXPECT_EQ(slanted.Y_AtX(2), 1);
    // 2^-52 is about 2.22e-16, so 1e-16 falls below the cut and 3e-16 above it.
    slanted.n = Vector2D(1e-16, 1);
    EXPECT_EQ(slanted.X_AtY(0), 1.7976931348623157e308) << "below 2^-52 counts as parallel";
    slanted.n = Vector2D(3e-16, 1);
    EXPECT_NE(slanted.X_AtY(0), 1.7976931348623157e308);
}

struct LineAngleCase {
    const char* name;
    Vector2D n1;
    Vector2D n2;
    double expected;
};

// These cases show the angle is signed by the turn from n1 to n2, except that any perpendicular
// pair gives +π/2 and opposite normals give +π.
TEST(Line2D, AngleTwoLinesIsSignedAndExactlyAQuarterForPerpendicularNormals) {
    const double r = std::sqrt(0.5);
    const LineAngleCase cases[] = {
        {"perpendicular, turning clockwise", Vector2D(1, 0), Vector2D(0, -1), kPi / 2},
        {"perpendicular, turning anticlockwise", Vector2D(1, 0), Vector2D(0, 1), kPi / 2},
        {"perpendicular from y", Vector2D(0, 1), Vector2D(1, 0), kPi / 2},
        {"opposite", Vector2D(1, 0), Vector2D(-1, 0), kPi},
        {"opposite from -x", Vector2D(-1, 0), Vector2D(1, 0), kPi},
        {"same", Vector2D(0, 1), Vector2D(0, 1), 0},
        {"eighth anticlockwise", Vector2D(1, 0), Vector2D(r, r), kPi / 4},
        {"eighth clockwise", Vector2D(1, 0), Vector2D(r, -r), -kPi / 4},
        {"three eighths clockwise", Vector2D(1, 0), Vector2D(-r, -r), -3 * kPi / 4},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Line2D l1;
        l1.n = t.n1;
        Line2D l2;
        l2.n = t.n2;
        EXPECT_NEAR(Angle_TwoLines(l1, l2).Radians(), t.expected, kTight);
    }
    Line2D l1;
    l1.n = Vector2D(1, 0);
    Line2D l2;
    l2.n = Vector2D(0, -1);
    // Exact equality with the double nearest π/2, so a result carrying rounding error would fail
    // here.
    EXPECT_EQ(Angle_TwoLines(l1, l2).Radians(), 1.5707963267948966);
    // The negative zero in y checks that opposite normals still give +π when the sign of zero
    // could point the other way.
    l2.n = Vector2D(-1, -0.0);
    EXPECT_EQ(Angle_TwoLines(l1, l2).Radians(), kPi) << "never -pi";
}

TEST(Line2D, TransformAndShiftMoveTheLine) {
    RandomValues random(45);
    for (int i = 0; i < 50; ++i) {
        const Line2D l = RandomLine(random);
        const Point2D p = random.Point2();
        const Vector2D v = random.Point2();

        Line2D shifted(l);
        shifted.Shift(v);
        // A point p - v on the shifted line has the same signed distance as p on the original, so
        // Shift(v) translates the line by -v.
        EXPECT_NEAR(shifted.SignedDistance(Point2D(p - v)), l.SignedDistance(p), kTight)
            << "Shift moves the line by -v";

        const Matrix2 turn = Rotation2(Angle(random.Uniform(-3, 3)));
        Line2D turned(l);
        // A rotation keeps c, because the rotated normal has the same length and the origin stays
        // fixed.
        turned.Transform(turn);
        EXPECT_EQ(turned.c, l.c);
        EXPECT_NEAR(turned.SignedDistance(Point2D(Multiply(turn, p))), l.SignedDistance(p), kTight);
    }
}

TEST(Line2D, MidParallel) {
    Line2D result;
    // The midline of x = 1 and x = -1 is pinned at n (1, 0) with c exactly 0.00001 rather than 0.
    result.CreateLine_MidParallel(Line2D(Vector2D(1, 0), 1), Line2D(Vector2D(-1, 0), 1));
    EXPECT_EQ(result.n, Vector2D(1, 0));
    EXPECT_EQ(result.c, 0.00001);

    // Same normals: the constants 1 and 3 are averaged to 2.
    result.CreateLine_MidParallel(Line2D(Vector2D(1, 0), 1), Line2D(Vector2D(1, 0), 3));
    ExpectLine(result, 1, 0, 2);

    // The lines y = 1 and y = -3 have the midline -y = 1, and it is pinned at 1.00001, so the same
    // 0.00001 appears for opposite normals.
    result.CreateLine_MidParallel(Line2D(Vector2D(0, 1), 1), Line2D(Vector2D(0, -1), 3));
    EXPECT_EQ(result.n, Vector2D(0, -1)) << "the normal of the line with the larger constant";
    EXPECT_DOUBLE_EQ(result.c, 1.00001);

    // The result object is also the first input; (1 + 5)/2 = 3 shows the old line is still read
    // correctly.
    Line2D self(Vector2D(1, 0), 1);
    self.CreateLine_MidParallel(self, Line2D(Vector2D(1, 0), 5));
    ExpectLine(self, 1, 0, 3);
}

TEST(Line2D, BisectorHasEqualSignedDistances) {
    RandomValues random(47);
    int checked = 0;
    while (checked < 200) {
        const Line2D l1 = RandomLine(random);
        const Line2D l2 = RandomLine(random);
        Point2D X;
        // Away from the axes, where the crossing is snapped to 0, and from far crossings.
        if (!l1.Cross_TwoLines(l2, X) || std::fabs(X.x) < 1e-3 || std::fabs(X.y) < 1e-3 ||
            distance(X, Point2D(0, 0)) > 100) {
            continue;
        }
        // Nearly opposite lines are skipped because their crossing and bisector become ill
        // conditioned.
        if (std::fabs(Angle_TwoLines(l1, l2).Degrees()) > 179) continue;
        ++checked;
        Line2D b;
        b.CreateLine_Bisector(l1, l2);
        EXPECT_NEAR(DotProduct(b.n, b.n), 1, kTight);
        EXPECT_NEAR(b.SignedDistance(X), 0, kSolved);
        // One unit from X along the bisector, where both lines must show the same signed distance;
        // this singles out one of the two bisectors.
        const Point2D along(X + Vector2D(b.n.y, -b.n.x));
        EXPECT_NEAR(l1.SignedDistance(along), l2.SignedDistance(along), kSolved);
    }
}

TEST(Line2D, BisectorSnapsCrossingCoordinatesNearZero) {
    // x = 5e-6 and y = 3 cross at (5e-6, 3); the bisector is drawn through (0, 3).
    Line2D b;
    b.CreateLine_Bisector(Line2D(Vector2D(1, 0), 5e-6), Line2D(Vector2D(0, 1), 3));
    // The bisector of perpendicular lines runs at 45°, so the true crossing lies 5e-6 · sin 45° ≈
    // 3.54e-6 off it.
    EXPECT_NEAR(b.SignedDistance(Point2D(0, 3)), 0, 1e-15);
    EXPECT_NEAR(std::fabs(b.SignedDistance(Point2D(5e-6, 3))), 5e-6 * std::sqrt(0.5), 1e-15);
}

TEST(Line2D, BisectorOfOppositeNormalsIsTheMidParallel) {
    const Line2D l1(Vector2D(1, 0), 1);
    const Line2D l2(Vector2D(-1, 0), 3);
    Line2D bisector;
    bisector.CreateLine_Bisector(l1, l2);
    Line2D mid;
    mid.CreateLine_MidParallel(l1, l2);
    EXPECT_EQ(bisector.n, mid.n);
    EXPECT_EQ(bisector.c, mid.c);
}

TEST(Circle2D, ThreeLinesGiveTheInscribedCircle) {
    // The triangle (-0.5, -0.5), (3.5, -0.5), (-0.5, 2.5): legs 4 and 3, inradius 1.
    Circle2D k(Point2D(9, 9), 9);
    // The sides are y = -0.5, 0.6x + 0.8y = 1.7 and x = -0.5, all with outward normals; inradius
    // (3 + 4 - 5)/2 = 1 puts the centre at (0.5, 0.5).
    EXPECT_TRUE(k.CreateCircle_3Lines(Line2D(Vector2D(0, -1), 0.5), Line2D(Vector2D(0.6, 0.8), 1.7),
                                      Line2D(Vector2D(-1, 0), 0.5)));
    EXPECT_NEAR(k.centre.x, 0.5, kTight);
    EXPECT_NEAR(k.centre.y, 0.5, kTight);
    EXPECT_NEAR(k.radius, 1, kTight);

    RandomValues random(53);
    for (int i = 0; i < 100; ++i) {
        // Three normals more than a quarter turn apart enclose the origin.
        const double start = random.Uniform(-kPi, kPi);
        Line2D l[3];
        for (int j = 0; j < 3; ++j) {
            // The gaps between neighbouring normals stay within 2π/3 ± 0.6, about 1.49 to 2.69 rad
            // and all below π, so with c > 0 the three lines bound a triangle around the origin.
            const double a = start + j * 2 * kPi / 3 + random.Uniform(-0.3, 0.3);
            l[j].CreateLine_NormalVector_Distance(Vector2D(std::cos(a), std::sin(a)),
                                                  random.Uniform(0.5, 3));
        }
        Circle2D c;
        ASSERT_TRUE(c.CreateCircle_3Lines(l[0], l[1], l[2]));
        for (const Line2D& side : l) {
            // Outward normals put the centre on their negative side, at distance radius from each
            // side.
            EXPECT_NEAR(side.SignedDistance(c.centre), -c.radius, 1e-4);
        }
    }
}

TEST(Line3D, BuildersNormaliseTheDirection) {
    // Two points give a unit direction from the first to the second, and the first point is
    // stored.
    const Line3D byPoints(Point3D(1, 2, 3), Point3D(1, 2, 7));
    EXPECT_EQ(byPoints.direction, Vector3D(0, 0, 1));
    EXPECT_EQ(byPoints.Point(), Point3D(1, 2, 3));
    const Line3D byVector(Vector3D(0, -3, 4), Point3D(5, 5, 5));
    EXPECT_EQ(byVector.direction, Vector3D(0, -0.6, 0.8));
    EXPECT_EQ(byVector.point, Point3D(5, 5, 5));
    // Equal points give a zero direction instead of a failure.
    const Line3D degenerate(Point3D(1, 1, 1), Point3D(1, 1, 1));
    EXPECT_EQ(degenerate.direction, Vector3D(0, 0, 0));

    Line3D self(Point3D(1, 1, 1), Point3D(1, 1, 3));
    // The line's own point (1, 1, 1) is the second argument, and the expected direction (1, 1,
    // 1)/√3 shows the old point is the one used.
    self.CreateLine_TwoPoints(Point3D(0, 0, 0), self.point);
    EXPECT_EQ(self.direction, UnitVector3D(1, 1, 1));
    EXPECT_EQ(self.point, Point3D(0, 0, 0));
}

TEST(Line3D, TransformAndShift) {
    Line3D l(Vector3D(1, 0, 0), Point3D(1, 2, 3));
    // The matrix doubles x, so both the direction and the point change, and the direction stays at
    // length 2.
    l.Transform(Matrix3(Vector3D(2, 0, 0), Vector3D(0, 1, 0), Vector3D(0, 0, 1)));
    EXPECT_EQ(l.direction, Vector3D(2, 0, 0)) << "no renormalising";
    EXPECT_EQ(l.point, Point3D(2, 2, 3));
    // Shift subtracts v from the point: (2, 2, 3) - (1, 1, 1).
    l.Shift(Vector3D(1, 1, 1));
    EXPECT_EQ(l.point, Point3D(1, 1, 2));
}

struct PlaneNormerCase {
    Vector3D n;
    double d;
    Vector3D en;
    double ed;
};

// Each input is divided by |n| and flipped when d < 0: (0, 4, 3), 10 becomes (0, 0.8, 0.6), 2.
// With d = 0 the tie-break decides, so (1, 1, -1) turns to (-1, -1, 1)/√3.
TEST(Plane3D, NormerBringsTheNormalForm) {
    const PlaneNormerCase cases[] = {
        {Vector3D(0, 0, -2), 0, Vector3D(0, 0, 1), 0},
        {Vector3D(0, -3, 0), 0, Vector3D(0, 1, 0), 0},
        {Vector3D(-4, 0, 0), 0, Vector3D(1, 0, 0), 0},
        {Vector3D(5, -5, 0), 0, Vector3D(-std::sqrt(0.5), std::sqrt(0.5), 0), 0},
        {Vector3D(1, 1, -1), 0, Vector3D(-1, -1, 1), 0},
        {Vector3D(0, 0, 2), -4, Vector3D(0, 0, -1), 2},
        {Vector3D(0, 4, 3), 10, Vector3D(0, 0.8, 0.6), 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.n << ", d = " << t.d);
        Plane3D e(t.n, t.d);
        ASSERT_TRUE(e.normer());
        // Expected normals are written unscaled and divided by their length here.
        const double length = std::sqrt(DotProduct(t.en, t.en));
        ExpectPlaneNear(e, Vector3D(t.en.x / length, t.en.y / length, t.en.z / length), t.ed,
                        kTight);
        ExpectPlaneInNormalForm(e);
    }
    // A zero normal returns false with the fields untouched, as Line2D::normer does.
    Plane3D zero(Vector3D(0, 0, 0), 5);
    EXPECT_FALSE(zero.normer());
    EXPECT_EQ(zero.n, Vector3D(0, 0, 0));
    EXPECT_EQ(zero.d, 5);
}

TEST(Plane3D, ThreePointsExamples) {
    const Point3D onZ1[] = {Point3D(1, 0, 1), Point3D(0, 1, 1), Point3D(-1, 0, 1)};
    const Point3D onX0[] = {Point3D(0, 1, 0), Point3D(0, 0, 1), Point3D(0, -1, -3)};
    const Point3D onZ0[] = {Point3D(0, 0, 0), Point3D(2, 1, 0), Point3D(-1, 3, 0)};
    // All six orders of the points must give the same normal form, so orientation never leaks into
    // the result.
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& o : orders) {
        SCOPED_TRACE(testing::Message() << "order " << o[0] << o[1] << o[2]);
        Plane3D e;
        EXPECT_TRUE(e.CreatePlane_3Points(onZ1[o[0]], onZ1[o[1]], onZ1[o[2]]));
        EXPECT_EQ(e.n, Vector3D(0, 0, 1));
        EXPECT_EQ(e.d, 1);
        EXPECT_TRUE(e.CreatePlane_3Points(onX0[o[0]], onX0[o[1]], onX0[o[2]]));
        EXPECT_EQ(e.n, Vector3D(1, 0, 0));
        EXPECT_EQ(e.d, 0);
        EXPECT_TRUE(e.CreatePlane_3Points(onZ0[o[0]], onZ0[o[1]], onZ0[o[2]]));
        EXPECT_EQ(e.n, Vector3D(0, 0, 1));
        EXPECT_EQ(e.d, 0);
    }
}

// Unlike the Line2D builders, a failed three-point build clears n and d to zero.
TEST(Plane3D, ThreePointsOnOneLineFail) {
    Plane3D e(Vector3D(1, 2, 3), 4);
    EXPECT_FALSE(e.CreatePlane_3Points(Point3D(1, 2, 3), Point3D(2, 4, 6), Point3D(3, 6, 9)));
    EXPECT_EQ(e.n, Vector3D(0, 0, 0));
    EXPECT_EQ(e.d, 0);
    // Two coinciding points out of three also count as degenerate.
    EXPECT_FALSE(e.CreatePlane_3Points(Point3D(1, 0, 5), Point3D(2, 0, 5), Point3D(2, 0, 5)));
}

TEST(Plane3D, ThreeRandomPointsGiveTheSameNormalFormInEveryOrder) {
    RandomValues random(59);
    for (int i = 0; i < 200; ++i) {
        const Point3D p[3] = {random.Point3(), random.Point3(), random.Point3()};
        Plane3D first(p[0], p[1], p[2]);
        // Planes near the origin are skipped, because rounding there could tip the tie-break
        // differently between point orders.
        if (first.d < 1e-3) continue;
        ExpectPlaneInNormalForm(first);
        for (const Point3D& q : p) EXPECT_NEAR(first.SignedDistance(q), 0, kSolved);
        // The order {0, 1, 2} is already first.
        const int orders[5][3] = {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto& o : orders) {
            const Plane3D other(p[o[0]], p[o[1]], p[o[2]]);
            ExpectPlaneNear(other, first.n, first.d, kSolved);
        }
    }
}

TEST(Plane3D, NormalVectorDistanceStoresItsInput) {
    const Plane3D e(Vector3D(0, 0, 2), 3);
    EXPECT_EQ(e.n, Vector3D(0, 0, 2));
    EXPECT_EQ(e.GetD(), 3);
    // The stored normal stays (0, 0, 2), while normal() returns it at unit length.
    EXPECT_EQ(e.normal(), Vector3D(0, 0, 1));
    Plane3D negative;
    // A negative distance is stored as given and not flipped.
    negative.CreatePlane_NormalVector_Distance(Vector3D(0, -1, 0), -2);
    EXPECT_EQ(negative.n, Vector3D(0, -1, 0));
    EXPECT_EQ(negative.d, -2);
}

TEST(Plane3D, SignedDistanceOfTheOriginIsMinusD) {
    RandomValues random(61);
    for (int i = 0; i < 50; ++i) {
        Plane3D e;
        e.CreatePlane_NormalVector_Point(random.Direction3(), random.Point3());
        // Exact equality shows SignedDistance is n · p - d with n · 0 contributing exactly zero.
        EXPECT_EQ(e.SignedDistance(Point3D(0, 0, 0)), -e.d);
        const Point3D p = random.Point3();
        // Moving by the unit normal raises the signed distance by |n|² = 1.
        EXPECT_NEAR(e.SignedDistance(Point3D(p + e.n)), e.SignedDistance(p) + 1, kTight)
            << "positive on the side the normal points to";
    }
}

TEST(Plane3D, BuildersThroughPointsAndDirections) {
    RandomValues random(67);
    for (int i = 0; i < 100; ++i) {
        const Vector3D v = random.Direction3();
        const Point3D p1 = random.Point3();
        const Point3D p2 = random.Point3();
        Plane3D e;
        // The plane holds both points and runs parallel to v, so its normal is orthogonal to v.
        ASSERT_TRUE(e.CreatePlane_Vector_2Points(v, p1, p2));
        ExpectPlaneInNormalForm(e);
        EXPECT_NEAR(e.SignedDistance(p1), 0, kSolved);
        EXPECT_NEAR(e.SignedDistance(p2), 0, kSolved);
        EXPECT_NEAR(DotProduct(e.n, v), 0, kTight);

        const Vector3D u = random.Direction3();
        // The plane is spanned by u and v through p1.
        ASSERT_TRUE(e.CreatePlane_2Vectors_Point(u, v, p1));
        ExpectPlaneInNormalForm(e);
        EXPECT_NEAR(e.SignedDistance(p1), 0, kSolved);
        EXPECT_NEAR(DotProduct(e.n, u), 0, kTight);
        EXPECT_NEAR(DotProduct(e.n, v), 0, kTight);

        // The normal 4u is scaled back to unit length.
        ASSERT_TRUE(e.CreatePlane_NormalVector_Point(Vector3D(u.x * 4, u.y * 4, u.z * 4), p2));
        ExpectPlaneInNormalForm(e);
        EXPECT_NEAR(e.SignedDistance(p2), 0, kSolved);
    }
    Plane3D e;
    // Parallel spanning vectors fail.
    EXPECT_FALSE(e.CreatePlane_2Vectors_Point(Vector3D(1, 0, 0), Vector3D(2, 0, 0), Point3D(1, 1, 1)));
    // A direction parallel to p2 - p1, here (0, 0, 3), fails.
    EXPECT_FALSE(e.CreatePlane_Vector_2Points(Vector3D(0, 0, 1), Point3D(1, 1, 1), Point3D(1, 1, 4)));
}

TEST(Plane3D, TransformTurnsAboutTheOriginAndShiftMovesByMinusV) {
    RandomValues random(71);
    for (int i = 0; i < 50; ++i) {
        Plane3D e;
        e.CreatePlane_NormalVector_Point(random.Direction3(), random.Point3());
        const Point3D p = random.Point3();
        const Matrix3 turn = Rotation_Axis_Angle(random.Direction3(), Angle(random.Uniform(-3, 3)));
        Plane3D turned(e);
        turned.Transform(turn);
        EXPECT_EQ(turned.d, e.d);
        // Rotation about the origin keeps d, and the plane moves with the points it turns.
        EXPECT_NEAR(turned.SignedDistance(Point3D(Multiply(turn, p))), e.SignedDistance(p), kSolved);

        const Vector3D v = random.Point3();
        Plane3D shifted(e);
        shifted.Shift(v);
        EXPECT_NEAR(shifted.SignedDistance(Point3D(p - v)), e.SignedDistance(p), kSolved);
    }
}

TEST(Plane3D, LineAngleBuildsThePlaneOfAVerticalSection) {
    Plane3D e;
    e.CreatePlane_Line_Angle(Angle(kPi / 2), Line2D(Vector2D(3, 4), 10));
    ExpectPlaneNear(e, Vector3D(0, 0.6, 0.8), 2, kTight);

    Line2D unnormalised;
    unnormalised.n = Vector2D(0, 2);
    unnormalised.c = 3;
    // Only the normal is normalised: (0, 2) becomes (0, 0, 1) while d keeps the unscaled 3.
    e.CreatePlane_Line_Angle(Angle(0), unnormalised);
    EXPECT_EQ(e.n, Vector3D(0, 0, 1)) << "the unit normal of the line";
    EXPECT_EQ(e.d, 3) << "its constant unscaled";
}

TEST(Plane3D, SectionLineUndoesLineAngle) {
    RandomValues random(73);
    for (int i = 0; i < 200; ++i) {
        // Angles beyond ±2π check that a full turn changes nothing.
        const Angle a(random.Uniform(-7, 7));
        const Line2D l = RandomLine(random);
        Plane3D e;
        e.CreatePlane_Line_Angle(a, l);
        Line2D section;
        // At p = origin the section line must be the original normal-form line.
        ASSERT_TRUE(e.SectionLine_Plane_Angle(a, section, Point3D(0, 0, 0)));
        EXPECT_NEAR(section.n.x, l.n.x, kSolved);
        EXPECT_NEAR(section.n.y, l.n.y, kSolved);
        EXPECT_NEAR(section.c, l.c, kSolved);
    }
}

TEST(Plane3D, SectionLinePointsLieOnThePlane) {
    RandomValues random(79);
    int checked = 0;
    while (checked < 200) {
        Plane3D e;
        e.CreatePlane_NormalVector_Point(random.Direction3(), random.Point3());
        const double a = random.Uniform(-4, 4);
        const Point3D p = random.Point3();
        const Vector3D radial(std::cos(a), std::sin(a), 0);
        const Vector3D across(-std::sin(a), std::cos(a), 0);
        // Planes whose normal lies almost along across are nearly parallel to the section plane,
        // and those are skipped.
        if (std::fabs(DotProduct(e.n, across)) > 0.999) continue;
        ++checked;
        Line2D l;
        ASSERT_TRUE(e.SectionLine_Plane_Angle(Angle(a), l, p));
        // (s, z) on l is the point s radial + (across . p) across + z Z.
        const Point2D foot(l.c * l.n.x, l.c * l.n.y);
        for (double t : {0.0, 3.0, -7.0}) {
            const Point2D q(foot.x + t * l.n.y, foot.y - t * l.n.x);
            // The component of p along across places the section plane through p.
            const double offset = DotProduct(across, p);
            const Point3D inSpace(q.x * radial.x + offset * across.x,
                                  q.x * radial.y + offset * across.y, q.y);
            EXPECT_NEAR(e.SignedDistance(inSpace), 0, kSolved);
        }
    }
}

TEST(Plane3D, SectionLineOfAPlaneAlongTheSectionFailsAndLeavesTheLine) {
    // Across at angle 0 is (0, 1, 0), so the section plane x-z is parallel to y = 1 and the build
    // fails, leaving l unchanged.
    const Plane3D e(Vector3D(0, 1, 0), 1);
    Line2D l(Vector2D(1, 0), 7);
    EXPECT_FALSE(e.SectionLine_Plane_Angle(Angle(0), l, Point3D(0, 0, 0)));
    ExpectLine(l, 1, 0, 7);
}

}  // namespace
