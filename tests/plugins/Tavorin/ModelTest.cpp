// The Tavorin model in units of D: the girdle outline, the measures behind the derived
// parameters, the star-facet search and the rescalings.
#include <gtest/gtest.h>

#include <cmath>

#include "TavorinModel.h"
#include "TavorinTestSupport.h"

namespace {

using namespace Tavorin;
using cuttest::DegreeExact;
using tavorin_test::Defaults;
using tavorin_test::Near;
using tavorin_test::SameBytes;

// An angle in radians against a figure in degrees printed to `digits` decimals.
testing::AssertionResult NearDegrees(double radians, double degrees, int digits)
{
    // Converts radians to degrees and rounds to `digits` decimals, the way a printed figure was
    // made; with digits 6, 0.33676… rad is 19.29534…°, which rounds to 19.295343 and is then
    // compared with the expected figure.
    const double printed = std::round(radians / DegreeExact * std::pow(10, digits)) / std::pow(10, digits);
    // Both sides are decimal figures with `digits` places, so any true mismatch is at least one
    // unit in the last place; half a unit absorbs only the binary rounding of the two doubles.
    if (std::fabs(printed - degrees) < 0.5 * std::pow(10, -digits)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << radians / DegreeExact << " degrees is not " << degrees;
}

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

// The centre of the circle through three points.
Point2D Circumcentre(const Point3D& a, const Point3D& b, const Point3D& c)
{
    // Twice the signed area of the triangle in the x–y plane; z is ignored. It is zero for
    // collinear points, so callers must pass three points of a curved arc.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return Point2D((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                   (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
}

TEST(TavorinOutline, DefaultArcRunsFromTheBackCornerToTheTipThroughTheWorkedPoints)
{
    // Holds both girdle rings: the upper ring first, then the lower ring starting at
    // OutlinePoints.
    Point3D g[OutlineEntries];
    ASSERT_TRUE(BuildGirdle(Defaults, g));
    // The arc starts at the back corner (-0.5, 0.5) and ends at the tip (0.8, 0) on the axis.
    EXPECT_NEAR(g[0].x, -0.5, 1e-15);
    EXPECT_NEAR(g[0].y, 0.5, 1e-15);
    EXPECT_NEAR(g[24].x, 0.8, 1e-14);
    EXPECT_NEAR(g[24].y, 0, 1e-14);
    EXPECT_NEAR(g[4].x, -0.2618002235, 1e-10);
    EXPECT_NEAR(g[4].y, 0.4922775219, 1e-10);
    EXPECT_NEAR(g[12].x, 0.2009011240, 1e-10);
    EXPECT_NEAR(g[12].y, 0.3823429225, 1e-10);
    // The half below y = 0 mirrors the arc: k = 0 pairs point 25 with 23, and k = 23 pairs point
    // 48 with point 0. Exact equality is required, so the mirror must be built by negation, not
    // recomputed.
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(g[25 + k].x, g[23 - k].x) << k;
        EXPECT_EQ(g[25 + k].y, -g[23 - k].y) << k;
    }
    for (int i = 0; i < OutlinePoints; ++i) {
        // The rings sit at ±0.01, half of the default girdle of 0.02 that the plugin reads back
        // for row 37.
        EXPECT_EQ(g[i].z, 0.01) << i;
        EXPECT_EQ(g[OutlinePoints + i].z, -0.01) << i;
        EXPECT_EQ(g[OutlinePoints + i].x, g[i].x) << "the lower ring lies straight below the upper";
        EXPECT_EQ(g[OutlinePoints + i].y, g[i].y) << i;
    }
}

TEST(TavorinOutline, ArcStepsAreEqualOrGrowLinearlyWithTheDeltaAngle)
{
    struct Case {
        double fiA, deltaAngle;
    };
    // Covers zero and non-zero fiA, with the delta angle zero, positive and negative.
    for (const Case c : {Case{0, 0}, Case{0.3, 0}, Case{-0.2, 0.01}, Case{0, -0.005}}) {
        TavorinData d = Defaults;
        d.fiA = c.fiA;
        d.deltaAngle = c.deltaAngle;
        Point3D g[OutlineEntries];
        ASSERT_TRUE(BuildGirdle(d, g));
        // Points 0, 11 and 24 fix the circle; the loop then checks that every arc point lies on
        // it.
        const Point2D O = Circumcentre(g[0], g[11], g[24]);
        const double R = std::hypot(g[0].x - O.x, g[0].y - O.y);
        double a[ArcPoints];
        for (int i = 0; i < ArcPoints; ++i) {
            EXPECT_NEAR(std::hypot(g[i].x - O.x, g[i].y - O.y), R, 1e-12) << "point " << i << " lies on the arc";
            // atan2(x, y) measures from the +y axis; only differences of these angles are used, so
            // the choice of zero does not matter.
            a[i] = std::atan2(g[i].x - O.x, g[i].y - O.y);
        }
        // The mean step over the 24 arc steps.
        const double s = (a[24] - a[0]) / 24;
        for (int i = 1; i < 24; ++i)
            EXPECT_NEAR(a[i] - a[i - 1], s - c.deltaAngle + c.deltaAngle * i / 12, 1e-12) << "step " << i;
        EXPECT_NEAR(g[24].x, 0.8, 1e-12) << "the arc ends at the tip";
        EXPECT_NEAR(g[24].y, 0, 1e-12);
    }
}

TEST(TavorinOutline, SidesBelowTheBulgeThresholdAreStraight)
{
    TavorinData d = Defaults;
    // A bulge just under 0.00001, so the side must come out as a straight line.
    d.gA = 0.0000099;
    Point3D g[OutlineEntries];
    ASSERT_TRUE(BuildGirdle(d, g));
    for (int i = 0; i <= 24; ++i) {
        // Linear interpolation from (-0.5, 0.5) to (0.8, 0) in 24 equal steps of 1.3/24 in x and
        // 0.5/24 in y.
        EXPECT_NEAR(g[i].x, -0.5 + i * 1.3 / 24, 1e-15) << i;
        EXPECT_NEAR(g[i].y, 0.5 - i * 0.5 / 24, 1e-15) << i;
        EXPECT_EQ(g[i].z, 0.01) << i;
    }
}

TEST(TavorinOutline, RecordsWithoutAnOutlineWriteNothing)
{
    struct Case {
        const char* what;
        double ratio, gA;
    };
    const Case cases[] = {
        {"negative bulge", 1.3, -0.001},
        {"bulge reaching the ends of a short side", 0.4, 0.35},
        {"bulge beyond half the side", 1.3, 0.7},
    };
    for (const Case& c : cases) {
        TavorinData d = Defaults;
        d.ratio = c.ratio;
        d.gA = c.gA;
        Point3D g[OutlineEntries];
        // The sentinel 7s reveal any entry that BuildGirdle writes before failing.
        for (Point3D& p : g) p = Point3D(7, 7, 7);
        EXPECT_FALSE(BuildGirdle(d, g)) << c.what;
        for (const Point3D& p : g) ASSERT_EQ(p, Point3D(7, 7, 7)) << c.what;

        Model m;
        // The full model build must also skip the outline, keeping its outline entries zero and
        // its flag false.
        BuildModel(d, m);
        EXPECT_FALSE(m.outlineBuilt) << c.what;
        for (const Point3D& p : m.outline)
            ASSERT_EQ(p, Point3D(0, 0, 0)) << c.what << ": the working outline stays zero";
    }
}

// ---------------------------------------------------------------------------------
// Measures
// ---------------------------------------------------------------------------------

TEST(TavorinMeasures, DefaultRecordGivesTheWorkedMeasures)
{
    // The total height is the crown plus the girdle plus the pavilion: 0.14004 + 0.02 + 0.43 =
    // 0.59004.
    EXPECT_TRUE(Near(ComputeCrownHeight(Defaults), 0.14004150764190756));
    EXPECT_TRUE(Near(TotalHeight(Defaults), 0.5900415076419075));
    EXPECT_TRUE(Near(ComputePavilionAngle(Defaults), 0.7239161941692176));
    // The same depth appears in the plugin test as the result of writing a 40° pavilion angle.
    EXPECT_TRUE(Near(PavilionDepthForAngle(Defaults, 40 * DegreeExact), 0.4081498415896391));

    // The StoredSquareTable row gives the star-facet figure the plugin reads for row 4108 under
    // the defaults. The ±0.01 rows straddle it, and the ±1 rows are the search bounds used below.
    const std::pair<double, double> starFacets[] = {
        {StoredSquareTable, 0.4019149568147311},
        {-0.01, 0.393935303},
        {0.01, 0.408700406},
        {1, 1.080459858},
        {-1, -0.396050435},
    };
    // The figures are printed to nine decimals, so half a unit in the ninth place is allowed.
    for (const auto& [x, expected] : starFacets) EXPECT_NEAR(ComputeStarFacets(Defaults, x), expected, 5e-10) << x;
}

TEST(TavorinMeasures, DepthForAnAngleGivesThatAngleBack)
{
    for (double ratio : {0.9, 1.3, 2.5})
        for (double degrees : {30.0, 41.0, 55.0}) {
            TavorinData d = Defaults;
            d.ratio = ratio;
            // Round trip: the depth found for an angle must reproduce that angle to 1e-12 for
            // several ratios.
            d.pavilionDepth = PavilionDepthForAngle(d, degrees * DegreeExact);
            EXPECT_TRUE(Near(ComputePavilionAngle(d), degrees * DegreeExact, 1e-12)) << ratio << " " << degrees;
        }
}

TEST(TavorinMeasures, StarFacetsValueIsLinearOnEachSideOfZero)
{
    const double f0 = ComputeStarFacets(Defaults, 0);
    for (double x : {0.25, 0.5, 1.0}) {
        // The slopes differ on the two sides: f(1) − f(0) ≈ 0.67855 and f(−1) − f(0) ≈ −0.79796,
        // so the curve has a kink at zero.
        EXPECT_NEAR(ComputeStarFacets(Defaults, x) - f0, x * (ComputeStarFacets(Defaults, 1) - f0), 1e-12) << x;
        EXPECT_NEAR(ComputeStarFacets(Defaults, -x) - f0, x * (ComputeStarFacets(Defaults, -1) - f0), 1e-12) << -x;
    }
}

// ---------------------------------------------------------------------------------
// Star-facet search
// ---------------------------------------------------------------------------------

TEST(TavorinSolve, SearchFindsTheWorkedSquareTables)
{
    struct Case {
        const char* what;
        double stored, target, expected;
    };
    const Case cases[] = {
        {"upward from the defaults", 0, 0.5, 0.144552030},
        {"downward from the defaults", 0, 0.3, -0.127718517},
        {"above every value: the upper bound", 0, 1.5, 1},
        {"below every value: the lower bound", 0, -0.5, -1},
        {"downward across zero from 0.5", 0.5, 0.3, -0.127718517},
        // A stored value outside the bounds restarts from their middle.
        {"upward from a stored value below the bounds", -3, 0.5, 0.144552030},
        {"downward from a stored value above the bounds", 3, 0.3, -0.127718517},
        {"upward from a stored value above the bounds", 3, 0.5, 0.144552030},
    };
    for (const Case& c : cases) {
        TavorinData d = Defaults;
        d.squareTable = c.stored;
        // A copy of the record, used to prove that the search leaves the caller's record
        // byte-for-byte intact.
        const TavorinData before = d;
        EXPECT_NEAR(SolveSquareTable(d, c.target, -1, 1), c.expected, 5e-10) << c.what;
        EXPECT_TRUE(SameBytes(&d, &before, sizeof d)) << c.what << ": the record is not changed";
    }
}

TEST(TavorinSolve, FoundSquareTableGivesTheTargetWithinTheSearchTolerance)
{
    for (double stored : {-0.7, 0.0, 0.4, 0.95})
        for (double target : {-0.3, 0.1, 0.45, 0.9}) {
            TavorinData d = Defaults;
            d.squareTable = stored;
            const double x = SolveSquareTable(d, target, -1, 1);
            // 0.00001 is the search tolerance; the result is checked against the target, not
            // against a closed form.
            EXPECT_NEAR(ComputeStarFacets(d, x), target, 0.00001) << stored << " -> " << target;
        }
}

// ---------------------------------------------------------------------------------
// Rescalings
// ---------------------------------------------------------------------------------

TEST(TavorinRescale, CrownAndPavilionRescalingsGiveTheWorkedAngles)
{
    TavorinData crown = Defaults;
    ScaleCrown(crown, 0.5);
    // Scaling by 0.5 halves each slope's tangent: 35° has tan 0.7002, half of it is 0.3501, and
    // atan gives 19.295343°. Likewise 64° becomes 45.711564° and 48° becomes 29.043688°.
    EXPECT_TRUE(NearDegrees(crown.crownAngle, 19.295343, 6));
    EXPECT_TRUE(NearDegrees(crown.crownAngleDown, 45.711564, 6));
    EXPECT_TRUE(NearDegrees(crown.crownAngleUp, 29.043688, 6));

    TavorinData half = Defaults;
    ScalePavilion(half, 0.5);
    // The depth halves from 0.43 to 0.215. The facet angles halve their tangents, so 64° becomes
    // 45.711564° and 56° becomes 36.548819°.
    EXPECT_TRUE(Near(half.pavilionDepth, 0.215, 1e-15));
    EXPECT_TRUE(NearDegrees(half.pavFacetAngle, 45.711564, 6));
    EXPECT_TRUE(NearDegrees(half.moonFacetAngle, 36.548819, 6));
    EXPECT_TRUE(NearDegrees(half.moonRotateAngle, 7.052622, 6));

    TavorinData same = Defaults;
    ScalePavilion(same, 1);
    EXPECT_EQ(same.pavilionDepth, Defaults.pavilionDepth);
    EXPECT_NEAR(same.pavFacetAngle, Defaults.pavFacetAngle, 1e-13);
    EXPECT_NEAR(same.moonFacetAngle, Defaults.moonFacetAngle, 1e-13);
    // Even a factor of 1 re-measures the moon rotate angle, moving it from 14° to 13.897781°. The
    // plugin must therefore skip rescaling when a write leaves the depth unchanged.
    EXPECT_TRUE(NearDegrees(same.moonRotateAngle, 13.897781, 6))
        << "measured against the axis point, not the line through F";

    TavorinData tier = Defaults;
    ScalePavilionTier2(tier, 1.2);
    // The second tier scales the depth by 1.2, from 0.43 to 0.516, and the pavilion facet tangent
    // by 1.2, giving 67.881020°. The moon angles are left exactly as they were.
    EXPECT_TRUE(Near(tier.pavilionDepth, 0.516, 1e-15));
    EXPECT_TRUE(NearDegrees(tier.pavFacetAngle, 67.881020, 6));
    EXPECT_EQ(tier.moonFacetAngle, Defaults.moonFacetAngle);
    EXPECT_EQ(tier.moonRotateAngle, Defaults.moonRotateAngle);
}

TEST(TavorinRescale, ScaleCrownMultipliesEveryCrownSlopesTangent)
{
    for (double f : {0.3, 0.8, 1.0, 1.7}) {
        TavorinData d = Defaults;
        // A non-default offset, so the crown-height check is not tied to the default record alone.
        d.offsetX = 0.4;
        const TavorinData before = d;
        ScaleCrown(d, f);
        EXPECT_NEAR(d.crownAngle, std::atan(f * std::tan(before.crownAngle)), 1e-13) << f;
        EXPECT_NEAR(d.crownAngleDown, std::atan(f * std::tan(before.crownAngleDown)), 1e-12) << f;
        EXPECT_NEAR(d.crownAngleUp, std::atan(f * std::tan(before.crownAngleUp)), 1e-12) << f;
        EXPECT_NEAR(ComputeCrownHeight(d), f * ComputeCrownHeight(before), 1e-15) << f;
        // Restores the three angles so that the byte comparison proves no other field moved.
        TavorinData rest = d;
        rest.crownAngle = before.crownAngle, rest.crownAngleDown = before.crownAngleDown,
        rest.crownAngleUp = before.crownAngleUp;
        EXPECT_TRUE(SameBytes(&rest, &before, sizeof rest)) << f << ": only the three crown angles change";
    }
}

}  // namespace
