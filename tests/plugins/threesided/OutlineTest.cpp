// The three-sided family: the girdle outline and its rings, the widths across it, and the
// crown's star points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ThreeSided.h"
#include "ThreeSidedTestSupport.h"

namespace {

using namespace ThreeSided;
using threesided_test::NessaricDefaults;
using threesided_test::OmbriselDefaults;

Shape Defaults() { return ShapeOf(NessaricDefaults); }

Shape With(std::function<void(Shape&)> change)
{
    Shape s = Defaults();
    change(s);
    return s;
}

// The centre of the circle through three points.
Point2D Circumcentre(const Point3D& a, const Point3D& b, const Point3D& c)
{
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return Point2D((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                   (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
}

double Radius(const Point3D& p, const Point2D& centre) { return std::hypot(p.x - centre.x, p.y - centre.y); }

TEST(Outline, DefaultOutlineRunsThroughTheCornersAndBulgesEachSide)
{
    Point3D ring[RingPointCount];
    ASSERT_EQ(BuildGirdle(Defaults(), ring), Outline::Built);
    const struct {
        int point;
        double x, y;
    } rows[] = {{0, -0.25, 0.4330127}, {16, 0.7, 0}, {32, -0.25, -0.4330127}, {40, -0.4, 0}};
    for (const auto& r : rows) {
        EXPECT_NEAR(ring[r.point].x, r.x, 5e-8) << "point " << r.point;
        EXPECT_NEAR(ring[r.point].y, r.y, 5e-8) << "point " << r.point;
    }
    // The corners stand at the stored angles -120 and -240 degrees.
    EXPECT_NEAR(ring[0].x, std::cos(-4.1887902047856) * 0.5, 1e-15);
    EXPECT_NEAR(ring[32].y, std::sin(-2.0943951023928) * 0.5, 1e-15);
    for (int i = 0; i < OutlinePointCount; ++i) {
        EXPECT_EQ(ring[i].z, 0.02) << i;
        EXPECT_EQ(ring[LowerRing + i], Point3D(ring[i].x, ring[i].y, -0.02)) << i;
    }

    Widths w;
    ASSERT_TRUE(ComputeGirdleWidths(Defaults(), w));
    // The corners' stored angles are cut short, so symmetries hold to about 1e-13.
    EXPECT_NEAR(w.A, 1.1, 1e-12);  // 0.7 + 0.25 + 0.15
    EXPECT_NEAR(w.B, w.C, 1e-12);  // the default outline is symmetric about the x axis
    EXPECT_NEAR(w.B * 6, 5.728, 5e-4);

    ASSERT_TRUE(ComputeGirdleWidths(ShapeOf(OmbriselDefaults), w));
    for (double width : {w.A, w.B, w.C}) EXPECT_NEAR(width, 0.9, 1e-12);  // 0.75 + 0.15
}

TEST(Outline, EachArchedSideIsAnArcFromCornerToCornerRunningClockwise)
{
    // Turned apex directions move the apexes off the medians; the sides stay arcs.
    const Shape s = With([](Shape& s) { s.fiA = 0.3, s.fiB = -0.2, s.fiC = 0.1, s.g2 = 0.1; });
    Point3D ring[RingPointCount];
    ASSERT_EQ(BuildGirdle(s, ring), Outline::Built);
    const Point3D corner[4] = {ring[0], ring[16], ring[32], ring[0]};
    EXPECT_NEAR(corner[0].y, std::sin(-4.1887902047856) * 0.5, 1e-12);
    EXPECT_NEAR(corner[1].x, 0.7, 1e-12);
    for (int k = 0; k < 3; ++k) {
        auto point = [&ring, k](int i) { return ring[(SideSteps * k + i) % OutlinePointCount]; };
        const Point2D centre = Circumcentre(point(0), point(8), point(16));
        const double r = Radius(point(0), centre);
        for (int i = 0; i <= SideSteps; ++i) {
            EXPECT_NEAR(Radius(point(i), centre), r, 1e-12) << "side " << k << " point " << i;
            if (i > 0) {
                const Point3D a = point(i - 1), b = point(i);
                EXPECT_LT(a.x * b.y - a.y * b.x, 0) << "side " << k << " step " << i << " turns anticlockwise";
            }
        }
        // Equal steps along the arc.
        EXPECT_NEAR(distance(point(0), point(1)), distance(point(15), point(16)), 1e-12) << "side " << k;
    }
    Widths w;
    ASSERT_TRUE(ComputeGirdleWidths(s, w));
    EXPECT_GT(w.C, 0);
}

TEST(Outline, TheBulgeDecidesWhetherTheOutlineBuilds)
{
    const struct {
        const char* what;
        std::function<void(Shape&)> change;
        Outline outline;
        bool widths;
    } rows[] = {
        {"g1 0.4", [](Shape& s) { s.g1 = 0.4; }, Outline::Built, true},
        // The apex of side CA would lie 0.5 from the side's middle, which lies 0.5220 from C
        // and A: the arc bends so far that the outline turns inwards at the corners.
        {"g1 0.5", [](Shape& s) { s.g1 = 0.5; }, Outline::NotConvex, true},
        {"g1 0.6", [](Shape& s) { s.g1 = 0.6; }, Outline::NoApex, false},
        {"g1 -0.01", [](Shape& s) { s.g1 = -0.01; }, Outline::NegativeBulge, false},
        {"g2 -0.01 is a straight side", [](Shape& s) { s.g2 = -0.01; }, Outline::Built, true},
        {"g3 -0.01 is a straight side", [](Shape& s) { s.g3 = -0.01; }, Outline::Built, true},
        {"g3 0.8 on the last side", [](Shape& s) { s.g3 = 0.8; }, Outline::NoApex, false},
        {"fiA 1.2", [](Shape& s) { s.fiA = 1.2; }, Outline::Built, true},
        // Turned this far, the line from B crosses side CA within the bulge of corner C.
        {"fiA 1.4", [](Shape& s) { s.fiA = 1.4; }, Outline::NoApex, false},
        {"fiA -1.2", [](Shape& s) { s.fiA = -1.2; }, Outline::NoApex, false},
    };
    for (const auto& r : rows) {
        const Shape s = With(r.change);
        Point3D ring[RingPointCount];
        EXPECT_EQ(BuildGirdle(s, ring), r.outline) << r.what;
        Widths w;
        EXPECT_EQ(ComputeGirdleWidths(s, w), r.widths) << r.what;
    }
}

TEST(Outline, StraightSidesMakeATriangleOfEqualSteps)
{
    // Bulges below 0.00001 are straight, negative ones too (but for g1).
    const Shape s = With([](Shape& s) { s.g1 = 0.000009, s.g2 = 0, s.g3 = -0.5; });
    Point3D ring[RingPointCount];
    ASSERT_EQ(BuildGirdle(s, ring), Outline::Built);
    const Point3D A = ring[16], B = ring[32], C = ring[0];
    const Point3D ends[3][2] = {{C, A}, {A, B}, {B, C}};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < SideSteps; ++i) {
            const Point3D& p = ring[SideSteps * k + i];
            const double t = i / 16.0;
            EXPECT_NEAR(p.x, ends[k][0].x + t * (ends[k][1].x - ends[k][0].x), 1e-15) << k << " " << i;
            EXPECT_NEAR(p.y, ends[k][0].y + t * (ends[k][1].y - ends[k][0].y), 1e-15) << k << " " << i;
        }
    // A straight side's width is the median plus its bulge.
    Widths w;
    ASSERT_TRUE(ComputeGirdleWidths(s, w));
    EXPECT_NEAR(w.A, 0.95 - 0.5, 1e-12);
    auto median = [](const Point3D& from, const Point3D& a, const Point3D& b) {
        return std::hypot(from.x - (a.x + b.x) / 2, from.y - (a.y + b.y) / 2);
    };
    EXPECT_NEAR(w.B, median(B, C, A) + 0.000009, 1e-14);
    EXPECT_NEAR(w.C, median(C, A, B), 1e-14);
}

// ---------------------------------------------------------------------------------
// Crown
// ---------------------------------------------------------------------------------

TEST(Crown, SquareTableMovesTheStarPointsBetweenTableReachAndGirdle)
{
    const double apex = 0.02 + std::tan(0.6108652381979) * 0.5;
    const struct {
        double squareTable, h;
    } rows[] = {
        {0, 0.6 * 1.2071067811865475},
        {1, 1},    // on the tangent corners at the girdle top
        {-1, 0.4},  // 1 - table
        {0.5, 0.6 * 1.2071067811865475 + 0.5 * (1 - 0.6 * 1.2071067811865475)},
    };
    for (const auto& r : rows) {
        const Shape s = With([&r](Shape& s) { s.squareTable = r.squareTable; });
        Point3D ring[RingPointCount];
        ASSERT_EQ(BuildGirdle(s, ring), Outline::Built);
        Point2D X[StarCount];
        TangentCorners(ring, X);
        Point3D crown[CrownPointCount];
        BuildCrown(s, 0.5, ring, crown);
        for (int k = 0; k < StarCount; ++k) {
            const Point3D& star = crown[FirstStar - FirstTableCorner + k];
            EXPECT_NEAR(star.x, r.h * X[k].x, 1e-15) << r.squareTable << " star " << k;
            EXPECT_NEAR(star.y, r.h * X[k].y, 1e-15) << r.squareTable << " star " << k;
            EXPECT_NEAR(star.z, apex + r.h * (0.02 - apex), 1e-15) << r.squareTable << " star " << k;
        }
    }
}

TEST(Crown, TangentCornersLieOutsideTheOutlineNearEveryEighthPoint)
{
    Point3D ring[RingPointCount];
    ASSERT_EQ(BuildGirdle(Defaults(), ring), Outline::Built);
    Point2D X[StarCount];
    TangentCorners(ring, X);
    // Corner A lies on the x axis and the outline is symmetric about it.
    EXPECT_NEAR(X[2].y, 0, 1e-12);
    EXPECT_GT(X[2].x, 0.7);
    for (int k = 0; k < StarCount; ++k) {
        const Point3D& near = ring[8 * k];
        EXPECT_GT(std::hypot(X[k].x, X[k].y), std::hypot(near.x, near.y)) << k;
        EXPECT_LT(std::hypot(X[k].x - near.x, X[k].y - near.y), 0.25) << k;
    }
}

}  // namespace
