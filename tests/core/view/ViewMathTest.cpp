// The view's maths: fixed-function matrix operations, facet azimuth and slope, and the
// pixel polygon test that stands in for a platform region.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "FacetAngles.h"
#include "PixelPolygon.h"
#include "ViewFrame.h"
#include "ViewMatrix.h"

namespace {

// Applies a column-major 4x4 matrix to a point.
Vector3D Apply(const ViewMatrix& m, double x, double y, double z)
{
    // Column-major storage reads row i at i, i+4, i+8 and i+12; elements 12 to 14 are the
    // translation, added unscaled because the point's w is 1.
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

void ExpectNear(const Vector3D& a, const Vector3D& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

TEST(ViewMatrix, RotationsTurnCounterClockwiseAboutTheirAxis)
{
    ViewMatrix z;
    z.Rotate(90.0, 0.0, 0.0, 2.0);  // the axis's length does not matter
    // Each rotation turns one axis onto the next in the cyclic order x, y, z, which is the
    // counter-clockwise sense seen from the tip of the axis.
    ExpectNear(Apply(z, 1, 0, 0), {0, 1, 0});
    ViewMatrix x;
    x.Rotate(90.0, 1.0, 0.0, 0.0);
    ExpectNear(Apply(x, 0, 1, 0), {0, 0, 1});
    ViewMatrix y;
    y.Rotate(90.0, 0.0, 1.0, 0.0);
    ExpectNear(Apply(y, 0, 0, 1), {1, 0, 0});
}

TEST(ViewMatrix, OperationsMultiplyOnTheRightAsTheMatrixStackDoes)
{
    // Translate then rotate: the rotation acts first on a point, then the translation.
    ViewMatrix m;
    m.Translate(1.0, 2.0, 3.0);
    m.Rotate(90.0, 0.0, 0.0, 1.0);
    // Traced: (1, 0, 0) rotated 90 degrees about z gives (0, 1, 0), and the translation by (1, 2,
    // 3) then gives (1, 3, 3).
    ExpectNear(Apply(m, 1, 0, 0), {1, 3, 3});
    ViewMatrix n;
    n.LoadIdentity();
    // Multiplying the identity by m must reproduce m exactly, since EXPECT_EQ compares without
    // tolerance.
    n.MultMatrix(m.m);
    EXPECT_EQ(n, m);
}

TEST(ViewMatrix, RotationKeepsLengthsOnRandomAxes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int i = 0; i < 50; ++i) {
        ViewMatrix m;
        m.Rotate(d(random) * 360.0, d(random), d(random), d(random));
        const Vector3D v(d(random), d(random), d(random));
        const Vector3D r = Apply(m, v.x, v.y, v.z);
        // Squared lengths avoid the rounding of a square root; any rotation about a non-zero axis
        // must keep them equal.
        EXPECT_NEAR(DotProduct(r, r), DotProduct(v, v), 1e-12);
    }
}

TEST(ViewMatrix, ZeroAxisLeavesTheMatrixUnchanged)
{
    ViewMatrix m;
    m.Translate(1.0, 0.0, 0.0);
    const ViewMatrix before = m;
    // A zero axis gives no direction, so the call must keep the earlier translation and every
    // other element.
    m.Rotate(30.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(m, before);
}

TEST(FacetAngles, AzimuthAndSlopeOfTheNamedNormals)
{
    struct Case {
        Vector3D n;
        double azimuth;
        double slope;
    };
    // Azimuth is the angle of (x, y) from +x, counter-clockwise in degrees over [0, 360): (-0.6,
    // 0.8) gives 180 - 53.13 = 126.87. Slope is the angle from the z axis taken on |z|: acos 0.8 =
    // 36.87 for either sign of z. The last case is 90 degrees minus 2e-5 rad, 90 - 0.0011459 =
    // 89.99885.
    const Case cases[] = {
        {{0, 0, 1}, UndefinedAzimuth, 0.0},
        {{0, 0, -1}, UndefinedAzimuth, 0.0},
        {{1, 0, 0}, 0.0, 90.0},
        {{-1, 0, 0}, 180.0, 90.0},
        {{0, 1, 0}, 90.0, 90.0},
        {{0, -1, 0}, 270.0, 90.0},
        {{-0.6, 0.8, 0}, 126.86989764584402, 90.0},
        {{0.6, 0, 0.8}, 0.0, 36.86989764584402},
        {{0.6, 0.8, 0}, 53.13010235415598, 90.0},
        {{-0.6, -0.8, 0}, 233.13010235415598, 90.0},
        {{0.6, -0.8, 0}, 306.86989764584405, 90.0},
        {{0.6, 0, -0.8}, 0.0, 36.86989764584402},  // downward facets slope from the girdle too
        {{5e-6, 1, 0}, 90.0, 90.0},                  // within 1e-5 of the axis: snapped
        {{2e-5, 1, 0}, 89.99885408, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n.x << ", " << c.n.y << ", " << c.n.z);
        EXPECT_NEAR(FacetAzimuth(c.n), c.azimuth, 1e-8);
        EXPECT_NEAR(FacetSlope(c.n), c.slope, 1e-8);
    }
}

TEST(PixelPolygon, LeftAndTopEdgesInsideRightAndBottomOutside)
{
    // The square covers the half-open pixel range 10 <= x < 20 and 10 <= y < 20, so (10, 10)
    // counts while (20, 15) and (15, 20) do not.
    const std::vector<PixelPoint> square = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {15, 15, true}, {10, 15, true}, {15, 10, true}, {10, 10, true},
        {20, 15, false}, {15, 20, false}, {19, 19, true}, {9, 15, false}, {25, 15, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PolygonContains(square, c.x, c.y), c.inside) << c.x << ", " << c.y;
        // The sense of the outline does not matter.
        const std::vector<PixelPoint> reversed(square.rbegin(), square.rend());
        EXPECT_EQ(PolygonContains(reversed, c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

TEST(PixelPolygon, APointOnASharedEdgeBelongsToExactlyOnePolygon)
{
    // Two triangles split a square along its diagonal.
    const std::vector<PixelPoint> a = {{0, 0}, {40, 0}, {40, 30}};
    const std::vector<PixelPoint> b = {{0, 0}, {40, 30}, {0, 30}};
    // Each pixel of the 40 x 30 square, including pixels on the diagonal such as (4, 3), must fall
    // in exactly one triangle, so the two bools sum to 1.
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 30; ++y)
            EXPECT_EQ(PolygonContains(a, x, y) + PolygonContains(b, x, y), 1) << x << ", " << y;
    }
}

TEST(PixelPolygon, WindingRuleFillsTheCentreOfAStar)
{
    // A pentagram: the even-odd rule would leave its centre empty.
    const std::vector<PixelPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // The outline circles the centre pentagon twice (winding number 2), while (50, 20) lies in the
    // top spike and (5, 80) lies outside every spike.
    EXPECT_TRUE(PolygonContains(star, 50, 50));
    EXPECT_TRUE(PolygonContains(star, 50, 20));
    EXPECT_FALSE(PolygonContains(star, 5, 80));
    EXPECT_FALSE(PolygonContains({{0, 0}, {10, 10}}, 5, 5));
}

TEST(ViewFrameText, OnlyBytesWithGlyphsAreDrawn)
{
    EXPECT_EQ(GlyphBytes("T-3 \xB0\x1F~\x7F"), "T-3 ~\x7F");
    // The code's lowest byte becomes red: 0xC8 = 200 gives r = 200/255, and 0xCCCC00 puts 0xCC =
    // 204 into green and blue, which gives 204/255 = 0.8.
    EXPECT_EQ(ColorFromCode(0x0000C8), (ViewColor{200.0f / 255.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ColorFromCode(0xCCCC00), (ViewColor{0.0f, 0.8f, 0.8f}));
}

}  // namespace
