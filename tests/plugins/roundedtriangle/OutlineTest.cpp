// The rounded three-sided outline: the worked points, which arc each point lies on, the
// ratio stretch and the failure of a girdle angle that takes a ray past a corner circle.
#include <gtest/gtest.h>

#include <cmath>

#include "RoundedTestSupport.h"
#include "RoundedTriangle.h"

namespace {

using cuttest::DegreeTruncated;
using namespace RoundedTriangle;
using rounded::Near;

// Every outline test starts from the shape of the Brovanel defaults and changes single fields of
// it.
Shape DefaultShape() { return ShapeOf(rounded::BrovanelDefaults); }

// Expected coordinates of one outline point, picked by index.
struct Figure {
    int index;
    double x, y;
};

TEST(Outline, DefaultsGiveTheWorkedPoints)
{
    Point2D P[OutlinePoints];
    ASSERT_TRUE(BuildRoundedTriangleOutline(DefaultShape(), P));
    // Points 0 and 24 lie on the axis (x = 0), and their y values differ by exactly 1; point 47 is
    // point 1 with x negated.
    const Figure figures[] = {
        {0, 0, 0.5464111615137557},  // the corner circle's enlargement by 1e-6 shows
        {1, 0.05450101736121731, 0.5388420692307252},
        {4, 0.19226162893326282, 0.4574124647332616},
        {8, 0.39282032302759046, 0.22679491924308334},
        {12, 0.49226162893326747, -0.06220277753747511},
        {16, 0.4732059467823015, -0.27320558075689044},
        {20, 0.3, -0.395209687195784},
        {24, 0, -0.4535888384862443},
        {47, -0.05450101736121731, 0.5388420692307252},
    };
    for (const Figure& f : figures) {
        EXPECT_TRUE(Near(P[f.index].x, f.x)) << "point " << f.index;
        EXPECT_TRUE(Near(P[f.index].y, f.y)) << "point " << f.index;
    }
}

// Corner centres of the defaults after the centroid shift: w = 0.6 apart, side arcs of
// radius 0.8 around the opposite corner, corner arcs of 0.2 (enlarged by 1e-6).
TEST(Outline, PointsLieOnTheirArcsAndMirrorAcrossTheAxis)
{
    Point2D P[OutlinePoints];
    ASSERT_TRUE(BuildRoundedTriangleOutline(DefaultShape(), P));
    // shift is a third of the top centre's height above the lower centres, so (top.y + 2 ·
    // lower.y) / 3 is zero and the centroid of the three centres sits at the origin.
    const double shift = std::tan(0.5235987755982) * 0.3;
    const Point2D lowerLeft(-0.3, -shift), top(0, std::sin(1.0471975511964) * 0.6 - shift), lowerRight(0.3, -shift);
    auto from = [&](const Point2D& c, int i) { return std::hypot(P[i].x - c.x, P[i].y - c.y); };

    EXPECT_NEAR(from(top, 0), 0.200001, 1e-12);
    EXPECT_NEAR(from(top, 1), 0.200001, 1e-12);
    // Points 2 to 14 lie on the arc around the opposite, lower left centre, and points 20 to 23 on
    // the arc around the top centre, both of radius 0.8.
    for (int i = 2; i <= 14; ++i) EXPECT_NEAR(from(lowerLeft, i), 0.8, 1e-12) << "right side arc, point " << i;
    EXPECT_NEAR(from(lowerRight, 16), 0.200001, 1e-12);
    for (int i = 20; i <= 23; ++i) EXPECT_NEAR(from(top, i), 0.8, 1e-12) << "lower side arc, point " << i;
    EXPECT_EQ(P[24].y, P[0].y - 1) << "constant width 1 along the axis";

    // Compared exactly, so the two halves must agree to the last bit: point OutlinePoints - i
    // mirrors point i across the y axis.
    for (int i = 1; i < HalfOutline; ++i) {
        EXPECT_GT(P[i].x, 0) << i;
        EXPECT_EQ(P[OutlinePoints - i].x, -P[i].x) << i;
        EXPECT_EQ(P[OutlinePoints - i].y, P[i].y) << i;
    }
    // Clockwise seen from above: the angle about the centre falls from point to point.
    for (int i = 1; i <= HalfOutline; ++i)
        EXPECT_LT(std::atan2(P[i - 1].x, P[i - 1].y), std::atan2(P[i].x, P[i].y)) << i;
}

TEST(Outline, GirdleAngleOfThirtyPutsTheBezelPointWhereCornerMeetsSide)
{
    Shape s = DefaultShape();
    s.girdleAngle = 30 * DegreeTruncated;
    Point2D P[OutlinePoints];
    ASSERT_TRUE(BuildRoundedTriangleOutline(s, P));
    // (0.1, 0.5196152422706) is 0.2 from the top centre (0, 0.3464) and 0.8 from the lower left
    // centre (-0.3, -0.1732), so it sits where the top corner arc meets the right side arc.
    EXPECT_NEAR(P[4].x, 0.1, 1e-9);
    EXPECT_NEAR(P[4].y, 0.5196152422706, 1e-9);
}

TEST(Outline, RatioStretchesEveryYAndNoX)
{
    Point2D round[OutlinePoints], stretched[OutlinePoints];
    Shape s = DefaultShape();
    ASSERT_TRUE(BuildRoundedTriangleOutline(s, round));
    s.ratio = 1.3;
    ASSERT_TRUE(BuildRoundedTriangleOutline(s, stretched));
    // 0.7103345099678824 = 0.5464111615137557 × 1.3 and -0.5896654900321177 = -0.4535888384862443
    // × 1.3, so the ends of the axis scale with the ratio. The loop then demands bit-exact
    // products and unchanged x.
    EXPECT_TRUE(Near(stretched[0].y, 0.7103345099678824));
    EXPECT_TRUE(Near(stretched[24].y, -0.5896654900321177));
    for (int i = 0; i < OutlinePoints; ++i) {
        EXPECT_EQ(stretched[i].x, round[i].x) << i;
        EXPECT_EQ(stretched[i].y, round[i].y * 1.3) << i;
    }
}

TEST(Outline, FailsWhereACircleIsMissed)
{
    struct Case {
        const char* what;
        double cornerRadius, girdleAngle;
        bool builds;
    };
    const Case cases[] = {
        {"defaults", 0.2, 60 * DegreeTruncated, true},
        {"girdle angle 62 degrees: a ray from the top centre misses the lower right corner", 0.2, 62 * DegreeTruncated,
         false},
        {"corner radius 0.5: the three corner centres coincide", 0.5, 60 * DegreeTruncated, false},
        {"corner radius 0.3", 0.3, 60 * DegreeTruncated, true},
    };
    // Each case starts from the defaults and sets both fields, so only the listed pair decides
    // whether the outline builds. The points of a failed build are not inspected.
    for (const Case& c : cases) {
        Shape s = DefaultShape();
        s.cornerRadius = c.cornerRadius;
        s.girdleAngle = c.girdleAngle;
        Point2D P[OutlinePoints];
        EXPECT_EQ(BuildRoundedTriangleOutline(s, P), c.builds) << c.what;
    }
}

}  // namespace
