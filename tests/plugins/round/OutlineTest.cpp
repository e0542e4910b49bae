// The round family's outline point: on its superellipse, mirrored by a negative half-axis,
// and refused, without writing, where the law refuses the deviation.
#include <gtest/gtest.h>

#include <cmath>

#include "Round.h"

namespace {

TEST(SuperellipsePoint, LiesOnItsCurveAlongItsDirection)
{
    const double phis[] = {1.5707963267946, 1.2, 0.7853981633974483, 0.3, -2.5};
    for (double deviation : {-1.0, -0.25, 0.0, 0.4, 0.99}) {
        const double n = 2 / (1 - deviation);
        for (double phi : phis) {
            Point2D p(9, 9);
            ASSERT_TRUE(Round::SuperellipsePoint(phi, deviation, 0.65, 0.5, p)) << deviation;
            EXPECT_NEAR(std::pow(std::fabs(p.x / 0.65), n) + std::pow(std::fabs(p.y / 0.5), n), 1, 1e-9)
                << deviation << " at " << phi;
            // The point lies on the ray of the stretched direction (0.65 cos phi, 0.5 sin phi).
            EXPECT_NEAR(p.x * 0.5 * std::sin(phi) - p.y * 0.65 * std::cos(phi), 0, 1e-12) << deviation << " at " << phi;
            EXPECT_GE(p.x * std::cos(phi) + p.y * std::sin(phi), 0);
        }
    }
    Point2D onY;
    ASSERT_TRUE(Round::SuperellipsePoint(1.5707963267946, 0.3, 0.65, 0.5, onY));
    EXPECT_NEAR(onY.x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(onY.y, 0.5);
}

TEST(SuperellipsePoint, NegativeHalfAxisMirrorsThePoint)
{
    Point2D p, q;
    ASSERT_TRUE(Round::SuperellipsePoint(0.4, 0.2, 0.7, 0.5, p));
    ASSERT_TRUE(Round::SuperellipsePoint(0.4, 0.2, 0.7, -0.5, q));
    EXPECT_EQ(q.x, p.x);
    EXPECT_EQ(q.y, -p.y);
    // A drop cut's cross-section point: X = cos c / R, Y = r sin c / R.
    const double c = 0.9, r = 0.35, n = 2 / (1 - 0.2);
    const double R = std::pow(std::pow(std::fabs(std::cos(c)), n) + std::pow(std::fabs(std::sin(c)), n), 1 / n);
    ASSERT_TRUE(Round::SuperellipsePoint(c, 0.2, 1, r, p));
    EXPECT_NEAR(p.x, std::cos(c) / R, 1e-15);
    EXPECT_NEAR(p.y, r * std::sin(c) / R, 1e-15);
}

TEST(SuperellipsePoint, RefusedDeviationLeavesThePointAlone)
{
    for (double deviation : {-1.0000001, 0.995, 1.0, 3.0}) {
        Point2D p(9, 9);
        EXPECT_FALSE(Round::SuperellipsePoint(0.5, deviation, 1, 1, p)) << deviation;
        EXPECT_EQ(p, Point2D(9, 9)) << deviation;
    }
}

TEST(RoundConstructions, ProjectVerticallyFollowsTheVerticalAndSparesAVerticalPlane)
{
    Point3D p(0.3, 0.2, 5);
    ProjectVertically(p, Plane3D(Point3D(0, 0, 1), Point3D(1, 0, 2), Point3D(0, 1, 1)));
    EXPECT_DOUBLE_EQ(p.x, 0.3);
    EXPECT_DOUBLE_EQ(p.y, 0.2);
    EXPECT_DOUBLE_EQ(p.z, 1.3);
    Point3D q(0.3, 0.2, 5);
    ProjectVertically(q, Plane3D(Point3D(1, 0, 0), Point3D(1, 1, 0), Point3D(1, 0, 1)));
    EXPECT_EQ(q, Point3D(0.3, 0.2, 5));
}

}  // namespace
