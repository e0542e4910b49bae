// Calvenor's model library: the check's refusals in their order, the pavilion rescaling and
// the girdle of the rebuilt stone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "CalvenorModel.h"
#include "CutTestSupport.h"

namespace {

using cuttest::DegreeExact;
using namespace Calvenor;

// A quiet NaN written into a field must be refused as NotFinite, just like the infinite pavilion
// depth further down.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Change = std::function<void(CalvenorData&)>;

// Builds a Change that writes value into the member named by the pointer-to-member, so
// Set(&CalvenorData::ratio, 0.8) turns into d.ratio = 0.8 when applied.
Change Set(double CalvenorData::*field, double value)
{
    return [field, value](CalvenorData& d) { d.*field = value; };
}

// Leaves the record as it is, so the "defaults" case shows that DefaultData itself passes every
// check.
const Change Nothing = [](CalvenorData&) {};

// One row of the table: a label printed when an expectation fails, the edit applied to a fresh
// copy of DefaultData, and the refusal Check must report for it.
struct Case {
    const char* what;
    Change change;
    Refusal refusal;
};

// Each change made to the default record, and the first check that refuses it.
const Case RangeCases[] = {
    {"defaults", Nothing, Refusal::None},
    {"ratio 0.8", Set(&CalvenorData::ratio, 0.8), Refusal::None},
    {"ratio 0.7999999", Set(&CalvenorData::ratio, 0.7999999), Refusal::Ratio},
    {"diameter 0.00001", Set(&CalvenorData::diameter, 0.00001), Refusal::None},
    {"diameter 0.0000099", Set(&CalvenorData::diameter, 0.0000099), Refusal::Diameter},
    {"girdle 0", Set(&CalvenorData::girdle, 0.0), Refusal::Girdle},
    {"table 0.00000099", Set(&CalvenorData::table, 0.00000099), Refusal::Table},
    {"crown height 0", Set(&CalvenorData::crownHeight, 0.0), Refusal::CrownAngle},
    {"table beyond the girdle", Set(&CalvenorData::table, 1.2), Refusal::CrownAngle},
    {"crown middle diameter 0.01", Set(&CalvenorData::crownMiddleDiameter, 0.01), Refusal::CrownMiddleDiameter},
    {"crown middle diameter 1", Set(&CalvenorData::crownMiddleDiameter, 1.0), Refusal::CrownMiddleDiameter},
    {"upCleanLevel1 0", Set(&CalvenorData::upCleanLevel1, 0.0), Refusal::UpCleanLevel},
    {"upCleanLevel1 at crownMiddle", Set(&CalvenorData::upCleanLevel1, 0.16), Refusal::CrownMiddleLow},
    {"crownMiddle at crownHeight", Set(&CalvenorData::crownMiddle, 0.28), Refusal::CrownMiddleHigh},
    {"pavilion depth 0", Set(&CalvenorData::pavilionDepth, 0.0), Refusal::PavilionAngle},
    {"downAngleLevel0 0", Set(&CalvenorData::downAngleLevel0, 0.0), Refusal::DownAngle},
    {"downAngleLevel0 at the quarter turn cut short", Set(&CalvenorData::downAngleLevel0, 1.5707963267946),
     Refusal::DownAngle},
    {"downCleanLevel1 0.01", Set(&CalvenorData::downCleanLevel1, 0.01), Refusal::DownCleanLevel},
    {"downCleanLevel1 0.0100001", Set(&CalvenorData::downCleanLevel1, 0.0100001), Refusal::None},
    {"pavFacet1 1", Set(&CalvenorData::pavFacet1, 1.0), Refusal::PavFacet1},
    {"pavFacet2 at pavFacet1", Set(&CalvenorData::pavFacet2, 0.75), Refusal::PavFacetOrder},
    {"pavFacet2 0", Set(&CalvenorData::pavFacet2, 0.0), Refusal::PavFacet2},
    {"square deviation -0.5", Set(&CalvenorData::squareDeviation, -0.5), Refusal::None},
    {"the first failing check wins", [](CalvenorData& d) { d.ratio = 0.5, d.table = 0, d.girdle = 0; }, Refusal::Ratio},
    {"a field that is not a number", Set(&CalvenorData::table, NaN), Refusal::NotFinite},
    {"an infinite field", Set(&CalvenorData::pavilionDepth, std::numeric_limits<double>::infinity()),
     Refusal::NotFinite},
    {"square deviation 0.995", Set(&CalvenorData::squareDeviation, 0.995), Refusal::OutlineLaw},
    {"square deviation below -1", Set(&CalvenorData::squareDeviation, -1.5), Refusal::OutlineLaw},
};

TEST(CalvenorCheck, RangeChecksRefuseInTheirOrder)
{
    // Each case starts from its own copy of DefaultData, so edits never pile up from one row to
    // the next; the case that sets ratio, table and girdle together expects Ratio, showing that
    // the checks run in a fixed order.
    for (const Case& c : RangeCases) {
        CalvenorData d = DefaultData;
        c.change(d);
        EXPECT_EQ(Check(d).refusal, c.refusal) << c.what;
    }
}

// Records that pass the range checks and are judged by the geometric tests.
TEST(CalvenorCheck, GeometricTestsNameTheTierOutOfOrder)
{
    // vertex defaults to -1, the value Check must report for every row that names no vertex,
    // including those expected to pass.
    struct GeometricCase {
        const char* what;
        Change change;
        Refusal refusal;
        int vertex = -1;
    };
    const GeometricCase cases[] = {
        {"table 0.000001", Set(&CalvenorData::table, 0.000001), Refusal::None},
        {"downAngleLevel0 just below the quarter turn", Set(&CalvenorData::downAngleLevel0, 1.5707963257946),
         Refusal::CuletAboveTier4},
        {"table 0.95", Set(&CalvenorData::table, 0.95), Refusal::MiddleAboveStar, 8},
        {"crown middle ring beyond the outline", Set(&CalvenorData::crownMiddleDiameter, 0.99),
         Refusal::LowerCrownOutside},
        {"pavilion shallower than the virtual apex", Set(&CalvenorData::pavilionDepth, 0.2), Refusal::CuletAboveTier4},
        {"downCleanLevel1 5", Set(&CalvenorData::downCleanLevel1, 5.0), Refusal::Tier4AboveTier3},
        {"girdle 0.0001", Set(&CalvenorData::girdle, 0.0001), Refusal::GirdleThin, 1},
        {"square deviation 0.5", Set(&CalvenorData::squareDeviation, 0.5), Refusal::GirdleThin, 6},
        {"ratio 2.5", Set(&CalvenorData::ratio, 2.5), Refusal::None},
    };
    for (const GeometricCase& c : cases) {
        CalvenorData d = DefaultData;
        c.change(d);
        // The record must first clear CheckRanges, so any refusal that follows comes from the
        // geometric tests in Check and not from a range limit.
        EXPECT_EQ(CheckRanges(d).refusal, Refusal::None) << c.what;
        const CheckResult r = Check(d);
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
        EXPECT_EQ(r.vertex, c.vertex) << c.what;
    }
}

// A star point whose three planes nearly share a line runs off far from the stone. The
// tests look at every star point the construction crosses, not at point 8 alone, so such a
// record is refused instead of being shown inside out.
TEST(CalvenorCheck, AStarPointThatRunsOffIsRefused)
{
    // These full-precision values were chosen so that star point 9 runs far out while star point 8
    // still looks sound; rounding them could lose that case.
    CalvenorData d = DefaultData;
    d.diameter = 12.723106172401458;
    d.ratio = 1.2093122296500951;
    d.girdle = 0.068221022590063504;
    d.squareDeviation = 0.19797790450975294;
    d.table = 0.049296820989111437;
    d.crownMiddleDiameter = 0.75190297685773111;
    d.crownHeight = 0.28663629748579111;
    d.upCleanLevel1 = 0.09772984781698324;
    d.crownMiddle = 0.14070147430896759;
    d.pavilionDepth = 0.45515269040642309;
    d.downAngleLevel0 = 1.0015739886976796;
    d.downCleanLevel1 = 0.089900335785932844;
    d.pavFacet1 = 0.67204012490110465;
    d.pavFacet2 = 0.5383354644337669;
    Model m;
    // Construction itself succeeds for this record, so the refusal below can only come from Check
    // inspecting the built points.
    ASSERT_TRUE(BuildModel(d, m));
    // std::hypot of x and y gives the point's horizontal distance from the vertical axis.
    EXPECT_GT(std::hypot(m.V[9].x, m.V[9].y), 10) << "star point 9 lies far outside the stone";
    // Point 8 lies below V[0] and above V[16] in height, so a test of point 8 alone would pass;
    // Check must still refuse, naming vertex 9.
    EXPECT_LT(m.V[8].z, m.V[0].z) << "star point 8 alone looks sound";
    EXPECT_GT(m.V[8].z, m.V[16].z);
    const CheckResult r = Check(d);
    EXPECT_EQ(r.refusal, Refusal::StarAboveTable);
    EXPECT_EQ(r.vertex, 9);
}

TEST(CalvenorModel, DefaultGirdleStaysThickAndBendsOntoItsFacets)
{
    Model m;
    ASSERT_TRUE(BuildModel(DefaultData, m));
    // G and L point into the model's vertex array at the UpperRing and LowerRing offsets, so G[k]
    // and L[k] are the upper and lower girdle points above and below outline point k.
    const Point3D* G = m.V + UpperRing;
    const Point3D* L = m.V + LowerRing;
    for (int k = 0; k < OutlinePoints; ++k) {
        // Both rings share each outline point's x and y exactly, so the girdle walls are vertical.
        EXPECT_EQ(G[k].x, L[k].x) << k;
        EXPECT_EQ(G[k].y, L[k].y) << k;
        // Every fourth outline point keeps the full half thickness of ±0.03; the points between
        // bend inward toward the facets but stay strictly apart, so the girdle never closes to
        // zero.
        if (k % 4 == 0) {
            EXPECT_DOUBLE_EQ(G[k].z, 0.03) << k;
            EXPECT_DOUBLE_EQ(L[k].z, -0.03) << k;
        } else {
            EXPECT_LT(G[k].z, 0.03) << k;
            EXPECT_GT(L[k].z, -0.03) << k;
            EXPECT_GT(G[k].z, L[k].z) << k;
        }
    }
}

TEST(CalvenorModel, OutlineBuildersRefuseWithoutWriting)
{
    // 0.995 and -1.0000001 lie outside the outline law; the arrays are filled with the marker
    // (9,9,9) beforehand so any write made before the refusal would show.
    for (double deviation : {0.995, -1.0000001}) {
        CalvenorData d = DefaultData;
        d.squareDeviation = deviation;
        Point3D upper[OutlinePoints], lower[OutlinePoints], ring[RingSize];
        for (Point3D& p : upper) p = Point3D(9, 9, 9);
        lower[63] = ring[15] = Point3D(9, 9, 9);
        EXPECT_FALSE(BuildGirdle(d, upper, lower)) << deviation;
        EXPECT_FALSE(RingPoints(d, 0.3, ring)) << deviation;
        EXPECT_EQ(upper[0], Point3D(9, 9, 9));
        EXPECT_EQ(lower[63], Point3D(9, 9, 9));
        EXPECT_EQ(ring[15], Point3D(9, 9, 9));
    }
    CalvenorData d = DefaultData;
    d.squareDeviation = -1;  // the law's own bound is accepted
    Point3D upper[OutlinePoints], lower[OutlinePoints];
    // The same call with deviation exactly -1 succeeds, so the lower bound is inclusive.
    EXPECT_TRUE(BuildGirdle(d, upper, lower));
}

// ---------------------------------------------------------------------------------
// Pavilion rescaling
// ---------------------------------------------------------------------------------

TEST(CalvenorScale, PavilionFiguresOfTheDefaultRecord)
{
    // Each row gives a factor f, the pavilion depth it must produce, and the resulting down angle
    // in degrees.
    struct Row {
        double f, depth, degrees;
    };
    // Depth scales linearly from 0.46, so 0.9 gives 0.414 and 2 gives 0.92, while the angle does
    // not: f = 2 gives 68.66226 degrees, not twice 49.03891.
    const Row rows[] = {{0.9, 0.414, 49.03891}, {1.1, 0.506, 54.61536}, {0.5, 0.23, 32.61806}, {2, 0.92, 68.66226}};
    for (const Row& r : rows) {
        CalvenorData d = DefaultData;
        ScalePavilion(d, r.f);
        EXPECT_NEAR(d.pavilionDepth, r.depth, 1e-15) << r.f;
        EXPECT_NEAR(d.downAngleLevel0 / DegreeExact, r.degrees, 5e-6) << r.f;
        CalvenorData others = d;
        // After the two pavilion fields are put back, memcmp compares the whole record byte for
        // byte, so even a rounding change in any other field fails.
        others.pavilionDepth = DefaultData.pavilionDepth;
        others.downAngleLevel0 = DefaultData.downAngleLevel0;
        EXPECT_TRUE(std::memcmp(&others, &DefaultData, sizeof d) == 0) << "only the two pavilion fields change";
    }
    CalvenorData d = DefaultData;
    ScalePavilion(d, 0.9);
    // The same 0.9 case checked in radians with a tighter tolerance: 49.03891 degrees is about
    // 0.855890.
    EXPECT_NEAR(d.downAngleLevel0, 0.855890, 5e-7);
}

// Stretching the pavilion takes every construction point to f times its depth.
TEST(CalvenorScale, PavilionStretchesVerticallyForEveryOutline)
{
    // Three outline deviations, each with a shrinking, a neutral and a stretching factor, all on a
    // non-round ratio of 1.3.
    for (double deviation : {0.0, 0.4, -0.3}) {
        for (double f : {0.8, 1.0, 1.25}) {
            CalvenorData d = DefaultData;
            d.ratio = 1.3;
            d.squareDeviation = deviation;
            Model before, after;
            ASSERT_TRUE(BuildModel(d, before));
            ScalePavilion(d, f);
            ASSERT_TRUE(BuildModel(d, after));
            // ScalePavilion must leave ratio untouched.
            EXPECT_EQ(d.ratio, 1.3);
            // Every vertex from PavilionTier1 up to VertexCount keeps its x and y, while its
            // height above the girdle bottom at -girdle/2 scales by f; a point 0.2 below the
            // bottom moves to 0.25 below when f is 1.25.
            for (int v = PavilionTier1; v < VertexCount; ++v) {
                const double bottom = -d.girdle / 2;
                EXPECT_NEAR(after.V[v].x, before.V[v].x, 1e-12) << deviation << " f " << f << " vertex " << v;
                EXPECT_NEAR(after.V[v].y, before.V[v].y, 1e-12) << deviation << " f " << f << " vertex " << v;
                EXPECT_NEAR(after.V[v].z - bottom, f * (before.V[v].z - bottom), 1e-12)
                    << deviation << " f " << f << " vertex " << v;
            }
        }
    }
}

TEST(CalvenorScale, UnitFactorKeepsTheRecordForEveryOutline)
{
    CalvenorData d = DefaultData;
    d.ratio = 1.3;
    d.squareDeviation = 0.4;
    const CalvenorData before = d;
    // Twenty calls with factor 1 would let any rounding or re-derivation of the angle build up, so
    // the record must stay within 1e-15 of where it started.
    for (int repeat = 0; repeat < 20; ++repeat) ScalePavilion(d, 1);
    EXPECT_TRUE(cuttest::RecordsNear(d, before, 1e-15));
    // The angle stays at 52 degrees rather than becoming the 51.16834 named in the message.
    EXPECT_NEAR(d.downAngleLevel0 / DegreeExact, 52, 1e-9) << "not re-measured to 51.16834 degrees";
}

TEST(CalvenorScale, CrownHeightsScaleTogether)
{
    CalvenorData d = DefaultData;
    // The default crown height of 0.28 times 0.3/0.28 gives 0.3, and the two inner heights scale
    // by the same factor: crownMiddle goes from 0.16 to 0.171428…, and upCleanLevel1 from 0.085 to
    // 0.0910714….
    ScaleCrown(d, 0.3 / 0.28);
    EXPECT_NEAR(d.crownHeight, 0.3, 1e-15);
    EXPECT_NEAR(d.upCleanLevel1, 0.0910714285714286, 1e-15);
    EXPECT_NEAR(d.crownMiddle, 0.1714285714285714, 1e-15);
    // Table, crown middle diameter and girdle are not heights, so ScaleCrown must leave them
    // exactly as they were.
    EXPECT_EQ(d.table, DefaultData.table);
    EXPECT_EQ(d.crownMiddleDiameter, DefaultData.crownMiddleDiameter);
    EXPECT_EQ(d.girdle, DefaultData.girdle);
}

}  // namespace
