// The girdle laws and ring builders of the 301-vertex model, from the family library.
#include <gtest/gtest.h>

#include <cmath>

#include "CutTestSupport.h"
#include "Twelvefold301.h"

namespace {

using namespace Twelvefold301;

// Exercises the family library's girdle and ring builders directly, without loading a plug-in.
// Record builds a value-initialised CutData with version 1, diameter 6 and the three given values,
// so every other field is zero. The tests check where the points start and that they lie on the
// expected curve: an ellipse for the wavy law, or a superellipse with exponent 2/(1-deviation).
// They also check that the lower girdle copies the upper one at index offset 96 with z =
// -girdle/2, and that the superellipse law refuses out-of-range deviations before writing
// anything. Worked example: with deviation -0.016, point 0 sits at radius 0.5/0.984 ≈ 0.50813 and
// point 4 at 0.5/1.016.
CutData Record(double ratio, double girdle, double deviation)
{
    CutData d{};
    d.recordVersion = 1;
    d.diameter = 6;
    d.ratio = ratio;
    d.girdle = girdle;
    d.deviation = deviation;
    return d;
}

TEST(GirdleLaw301, WavyGirdleSwingsBetweenSectorCentresAndTheirBorders)
{
    for (double deviation : {-0.016, 0.0, 0.2}) {
        const CutData d = Record(1.0, 0.03, deviation);
        Point3D g[GirdleVertexCount];
        ASSERT_TRUE(BuildGirdle(d, GirdleLaw::Wavy, g));
        EXPECT_NEAR(g[0].x, 0, 1e-12) << "the right angle is cut short";
        EXPECT_DOUBLE_EQ(g[0].y, 0.5 / (1 + deviation)) << deviation;
        EXPECT_DOUBLE_EQ(g[0].z, 0.015);
        EXPECT_NEAR(std::hypot(g[4].x, g[4].y), 0.5 / (1 - deviation), 1e-12) << deviation;
        EXPECT_NEAR(std::hypot(g[8].x, g[8].y), 0.5 / (1 + deviation), 1e-12) << deviation;
        for (int i = 0; i < 96; ++i) {
            EXPECT_EQ(g[96 + i].x, g[i].x);
            EXPECT_EQ(g[96 + i].y, g[i].y);
            EXPECT_DOUBLE_EQ(g[96 + i].z, -0.015);
        }
        EXPECT_GT(g[1].x, 0) << "the points run clockwise from +y";
    }
}

TEST(GirdleLaw301, SuperellipseGirdleLiesOnItsCurve)
{
    for (double deviation : {-1.0, -0.2, 0.0, 0.3, 0.99}) {
        const CutData d = Record(1.4, 0.035, deviation);
        const double n = 2 / (1 - deviation);
        Point3D g[GirdleVertexCount];
        ASSERT_TRUE(BuildGirdle(d, GirdleLaw::Superellipse, g)) << deviation;
        EXPECT_NEAR(g[0].x, 0, 1e-12);
        EXPECT_NEAR(g[0].y, 0.5, 1e-12) << deviation;
        for (int i = 0; i < 96; ++i) {
            const double level = std::pow(std::fabs(g[i].x / 0.7), n) + std::pow(std::fabs(g[i].y / 0.5), n);
            EXPECT_NEAR(level, 1, 1e-9) << deviation << " point " << i;
            EXPECT_EQ(g[96 + i].y, g[i].y);
            EXPECT_DOUBLE_EQ(g[96 + i].z, -0.0175);
        }
    }
}

TEST(GirdleLaw301, SuperellipseRefusesExponentsOutsideItsBoundsWithoutWriting)
{
    for (double deviation : {-1.0000001, 0.995, 1.0, 5.0}) {
        const CutData d = Record(1.0, 0.035, deviation);
        Point3D g[GirdleVertexCount];
        Point3D r[RingSize];
        for (Point3D& p : g) p = Point3D(9, 9, 9);
        for (Point3D& p : r) p = Point3D(9, 9, 9);
        EXPECT_FALSE(BuildGirdle(d, GirdleLaw::Superellipse, g)) << deviation;
        EXPECT_FALSE(RingPoints(d, GirdleLaw::Superellipse, r, 0.3)) << deviation;
        EXPECT_EQ(g[0], Point3D(9, 9, 9));
        EXPECT_EQ(g[191], Point3D(9, 9, 9));
        EXPECT_EQ(r[23], Point3D(9, 9, 9));
        EXPECT_TRUE(RingPoints(d, GirdleLaw::Wavy, r, 0.3)) << "the wavy cut's rings are ellipses";
    }
}

TEST(GirdleLaw301, RingsStartOnTheYAxisAndMeetTheTableAt75Degrees)
{
    for (GirdleLaw law : {GirdleLaw::Wavy, GirdleLaw::Superellipse}) {
        for (double deviation : {-0.2, 0.0, 0.35}) {
            const CutData d = Record(1.4, 0.03, deviation);
            Point3D r[RingSize];
            ASSERT_TRUE(RingPoints(d, law, r, 0.3));
            EXPECT_NEAR(r[0].x, 0, 1e-12);
            EXPECT_NEAR(r[0].y, 0.3, 1e-12);
            EXPECT_EQ(r[5].z, 0);
            // The wavy cut's rings stay elliptic whatever its deviation.
            const double n = law == GirdleLaw::Wavy ? 2 : 2 / (1 - deviation);
            for (const Point3D& p : r)
                EXPECT_NEAR(std::pow(std::fabs(p.x / 0.42), n) + std::pow(std::fabs(p.y / 0.3), n), 1, 1e-9);

            const Point3D probe(0, 0.27, 0);
            ASSERT_TRUE(RingPoints(d, law, r, OutlineScaleAt75(d, law, probe)));
            EXPECT_NEAR(r[1].y, 0.27, 1e-15);
            EXPECT_GT(r[1].x, 0);
        }
    }
}

}  // namespace
