// Marquelle's model library: the check's refusals in their order, the azimuths its order
// tests read, and the crown and pavilion rescalings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "MarquelleModel.h"
#include "CutTestSupport.h"

namespace {

using namespace Marquelle;

// Quiet NaN used to make a field that is not finite.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Change = std::function<void(MarquelleData&)>;

// Builds a Change that writes one field. Field and value are captured by value, so the lambda
// stays valid inside the static Cases table.
Change Set(double MarquelleData::*field, double value)
{
    return [field, value](MarquelleData& d) { d.*field = value; };
}

// The no-op change, used for the row that checks the defaults themselves.
const Change Nothing = [](MarquelleData&) {};

// One row: a label for failure messages, the change applied to a copy of the defaults, and the
// refusal Check must report first.
struct Case {
    const char* what;
    Change change;
    Refusal refusal;
};

// Each change made to the default record, and the first check that refuses it.
const Case Cases[] = {
    {"defaults", Nothing, Refusal::None},
    {"diameter 0.00001", Set(&MarquelleData::diameter, 0.00001), Refusal::None},
    {"diameter 0.0000099", Set(&MarquelleData::diameter, 0.0000099), Refusal::Diameter},
    {"crown height 0", Set(&MarquelleData::crownHeight, 0.0), Refusal::CrownHeight},
    {"square deviation -0.25", Set(&MarquelleData::squareDeviation, -0.25), Refusal::DeviationLow},
    {"square deviation 0.4", Set(&MarquelleData::squareDeviation, 0.4), Refusal::DeviationHigh},
    {"square deviation 0.15", Set(&MarquelleData::squareDeviation, 0.15), Refusal::None},
    {"square deviation -0.1", Set(&MarquelleData::squareDeviation, -0.1), Refusal::None},
    {"main crown angle 0", Set(&MarquelleData::mainCrownAngle, 0.0), Refusal::CrownAngleLow},
    {"main crown angle at the quarter turn cut short", Set(&MarquelleData::mainCrownAngle, 1.5707963267946),
     Refusal::CrownAngleHigh},
    {"main pavilion angle 0", Set(&MarquelleData::mainPavilionAngle, 0.0), Refusal::PavilionAngleLow},
    {"main pavilion angle at the quarter turn cut short", Set(&MarquelleData::mainPavilionAngle, 1.5707963267946),
     Refusal::PavilionAngleHigh},
    {"lower facets depth 0", Set(&MarquelleData::lowerFacetsDepth, 0.0), Refusal::LowerFacetsLow},
    {"lower facets depth 1 passes its range check", Set(&MarquelleData::lowerFacetsDepth, 1.0), Refusal::PavilionOrder},
    {"lower facets depth 1.0001", Set(&MarquelleData::lowerFacetsDepth, 1.0001), Refusal::LowerFacetsHigh},
    {"girdle below 0", Set(&MarquelleData::girdle, -1e-9), Refusal::Girdle},
    {"girdle 0", Set(&MarquelleData::girdle, 0.0), Refusal::GirdleThin},
    {"table 0.0099", Set(&MarquelleData::table, 0.0099), Refusal::Table},
    {"ratio 0.4999", Set(&MarquelleData::ratio, 0.4999), Refusal::Ratio},
    {"crown tier 1 just below the table", [](MarquelleData& d) { d.crownMiddle = 0.12, d.crownDown = 0.08 - 1e-9; },
     Refusal::None},
    {"crown tier 1 just above the table", [](MarquelleData& d) { d.crownMiddle = 0.12, d.crownDown = 0.08 + 1e-9; },
     Refusal::TableBelowTier1},
    {"pavilion tier 3 just below tier 1", [](MarquelleData& d) { d.pavilionUp = 0.7 * 0.52 - 1e-9; }, Refusal::None},
    {"pavilion tier 3 level with tier 1", [](MarquelleData& d) { d.pavilionUp = d.lowerFacetsDepth * d.pavilionDepth; },
     Refusal::PavilionTiers},
    {"the first failing check wins", [](MarquelleData& d) { d.crownHeight = 0, d.table = 0, d.ratio = 0; },
     Refusal::CrownHeight},
    {"a field that is not a number", Set(&MarquelleData::pavilionMiddle, NaN), Refusal::NotFinite},
    {"an infinite field", Set(&MarquelleData::crownDown, std::numeric_limits<double>::infinity()), Refusal::NotFinite},
};

TEST(MarquelleCheck, RefusesAtTheNamedCheck)
{
    // Each case gets a fresh copy of DefaultData, so only its own change is checked.
    for (const Case& c : Cases) {
        MarquelleData d = DefaultData;
        c.change(d);
        const CheckResult r = Check(d);
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
    }
    MarquelleData d = DefaultData;
    d.girdle = 0;
    // With girdle 0, the refusal is reported at girdle point 0.
    EXPECT_EQ(Check(d).girdlePoint, 0) << "a record without a girdle fails at the first point";
}

TEST(MarquelleCheck, DeviationsJustInsideTheRangeFailTheOrderTests)
{
    // -0.2499 and 0.3999 sit just inside the limits (-0.25 and 0.4 are refused by the range check
    // in Cases). They pass CheckRanges but fail the pavilion and crown order tests in
    // CheckGeometry.
    const std::pair<double, Refusal> cases[] = {{-0.2499, Refusal::PavilionOrder}, {0.3999, Refusal::CrownOrder}};
    for (const auto& [deviation, refusal] : cases) {
        MarquelleData d = DefaultData;
        d.squareDeviation = deviation;
        EXPECT_EQ(CheckRanges(d).refusal, Refusal::None) << deviation;
        EXPECT_EQ(CheckGeometry(d).refusal, refusal) << deviation;
    }
}

// Tier 1 level with the table passes: the crossing that places tier 1 may land a rounding
// step above the table, which must not refuse a pair whose sum is the crown height exactly.
TEST(MarquelleCheck, CrownTierSumEqualToTheCrownHeightPasses)
{
    struct Row {
        const char* what;
        double crownDown;
        double offset;  // added to crownDown after crownMiddle = crownHeight - crownDown
        Refusal refusal;
    };
    const Row rows[] = {
        {"0.1 + 0.1", 0.1, 0, Refusal::None},
        {"0.08 + 0.12", 0.08, 0, Refusal::None},
        {"0.05 + 0.15", 0.05, 0, Refusal::None},
        {"0.07 + 0.13", 0.07, 0, Refusal::None},
        {"0.11 + 0.09", 0.11, 0, Refusal::None},
        {"0.09 + 0.11", 0.09, 0, Refusal::None},
        {"0.1 + 0.1, 1e-9 above", 0.1, 1e-9, Refusal::TableBelowTier1},
        {"0.08 + 0.12, 1e-9 above", 0.08, 1e-9, Refusal::TableBelowTier1},
        {"0.1 + 0.1, 1e-9 below", 0.1, -1e-9, Refusal::None},
        {"0.08 + 0.12, 1e-9 below", 0.08, -1e-9, Refusal::None},
    };
    for (const Row& row : rows) {
        MarquelleData d = DefaultData;
        // crownMiddle is set to crownHeight - crownDown. The assert confirms the two add back to
        // crownHeight exactly in doubles; otherwise the row does not test an exact pair.
        d.crownMiddle = d.crownHeight - row.crownDown;
        ASSERT_EQ(row.crownDown + d.crownMiddle, d.crownHeight) << row.what << ": not an exact pair";
        // A 1e-9 offset above the exact sum must be refused, and one below must pass.
        d.crownDown = row.crownDown + row.offset;
        EXPECT_EQ(Check(d).refusal, row.refusal) << row.what;
    }
    // Many exact pairs: none may fail the table test.
    for (int k = 1; k < 300; ++k) {
        MarquelleData d = DefaultData;
        // crownDown runs through 299 values between 0.04 and 0.12, each paired with the middle
        // height that completes the crown exactly.
        d.crownDown = 0.04 + 0.08 * k / 300;
        d.crownMiddle = d.crownHeight - d.crownDown;
        ASSERT_EQ(d.crownDown + d.crownMiddle, d.crownHeight) << d.crownDown << ": not an exact pair";
        EXPECT_NE(CheckGeometry(d).refusal, Refusal::TableBelowTier1) << d.crownDown << " + " << d.crownMiddle;
    }
}

// The twelve planes of each order test on the default stone, from +y towards +x.
TEST(MarquelleCheck, DefaultAzimuthsRiseAlongBothGirdleLines)
{
    // Three planes per quarter j, checked to four decimals by the 5e-5 tolerance. The middle plane
    // of each triple rises by 0.3927 per j and is the same in both lists.
    const double crown[12] = {0.1033, 0.1963, 0.2894, 0.4960, 0.5890, 0.6821,
                              0.8887, 0.9817, 1.0748, 1.2814, 1.3744, 1.4675};
    const double pavilion[12] = {0.1454, 0.1963, 0.2473, 0.5381, 0.5890, 0.6400,
                                 0.9308, 0.9817, 1.0327, 1.3235, 1.3744, 1.4254};
    Model m;
    ASSERT_TRUE(BuildModel(DefaultData, m));
    // Views into the model's vertex array at each tier's offset. G[8 * j] and H[8 * j] are the
    // main points on the top and bottom girdle lines.
    const Point3D* V = m.V + CrownTier2;
    const Point3D* W = m.V + CrownTier3;
    const Point3D* G = m.V + GirdleTop;
    const Point3D* H = m.V + GirdleBottom;
    const Point3D* X = m.V + PavilionTier1;
    const Point3D* Y = m.V + PavilionTier2;
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(Azimuth(PlaneThrough(V[j], W[j], G[8 * j])), crown[3 * j], 5e-5) << j;
        EXPECT_NEAR(Azimuth(PlaneThrough(W[j], G[8 * j], G[8 * j + 8])), crown[3 * j + 1], 5e-5) << j;
        EXPECT_NEAR(Azimuth(PlaneThrough(V[j + 1], W[j], G[8 * j + 8])), crown[3 * j + 2], 5e-5) << j;
        EXPECT_NEAR(Azimuth(PlaneThrough(X[j], Y[j], H[8 * j])), pavilion[3 * j], 5e-5) << j;
        EXPECT_NEAR(Azimuth(PlaneThrough(X[j], H[8 * j], H[8 * j + 8])), pavilion[3 * j + 1], 5e-5) << j;
        EXPECT_NEAR(Azimuth(PlaneThrough(X[j], Y[j + 1], H[8 * j + 8])), pavilion[3 * j + 2], 5e-5) << j;
    }
}

TEST(MarquelleModel, OutlineBuildersRefuseWithoutWriting)
{
    // Both deviations are refused by all three outline builders. Each array carries a marked entry
    // that must come back unchanged.
    for (double deviation : {0.995, -1.0000001}) {
        MarquelleData d = DefaultData;
        d.squareDeviation = deviation;
        Point3D girdle[GirdleVertexCount], table[Directions], ring[Directions];
        girdle[255] = table[15] = ring[0] = Point3D(9, 9, 9);
        EXPECT_FALSE(BuildGirdle(d, girdle)) << deviation;
        EXPECT_FALSE(RingPointsAtHeight(d, table)) << deviation;
        EXPECT_FALSE(RingPoints(d, 0.3, ring)) << deviation;
        EXPECT_EQ(girdle[255], Point3D(9, 9, 9));
        EXPECT_EQ(table[15], Point3D(9, 9, 9));
        EXPECT_EQ(ring[0], Point3D(9, 9, 9));
    }
}

TEST(MarquelleModel, RoundOutlineAndTableLieOnCircles)
{
    Point3D girdle[GirdleVertexCount], table[Directions];
    ASSERT_TRUE(BuildGirdle(DefaultData, girdle));
    ASSERT_TRUE(RingPointsAtHeight(DefaultData, table));
    // On the default round outline, the girdle points lie on radius 0.5 and the table ring lies on
    // radius 0.27, half the 0.54 table.
    for (int k = 0; k < OutlinePoints; ++k) EXPECT_NEAR(std::hypot(girdle[k].x, girdle[k].y), 0.5, 1e-15) << k;
    for (int j = 0; j < Directions; ++j) EXPECT_NEAR(std::hypot(table[j].x, table[j].y), 0.27, 1e-15) << j;
    EXPECT_GT(girdle[1].x, 0) << "the points run clockwise from +y";
    EXPECT_NEAR(girdle[32].x, 0.5, 1e-12) << "point 32 on +x";
}

// ---------------------------------------------------------------------------------
// Rescaling
// ---------------------------------------------------------------------------------

TEST(MarquelleScale, CrownAndPavilionFiguresOfTheDefaultRecord)
{
    MarquelleData d = DefaultData;
    // Crown scaling by 1.5 multiplies the crown heights: 0.2 becomes 0.3, 0.055 becomes 0.0825,
    // and 0.06 becomes 0.09. The angle's tangent is scaled by the same factor.
    ScaleCrown(d, 1.5);
    EXPECT_NEAR(d.crownHeight, 0.3, 1e-15);
    EXPECT_NEAR(d.crownDown, 0.0825, 1e-15);
    EXPECT_NEAR(d.crownMiddle, 0.09, 1e-15);
    EXPECT_NEAR(d.mainCrownAngle, 0.899417, 5e-7);
    EXPECT_NEAR(d.mainCrownAngle, std::atan(1.5 * std::tan(DefaultData.mainCrownAngle)), 1e-12);
    // Pavilion scaling by 1.5 takes the depth from 0.52 to 0.78, and both tier heights from 0.12
    // to 0.18.
    ScalePavilion(d, 1.5);
    EXPECT_NEAR(d.pavilionDepth, 0.78, 1e-15);
    EXPECT_NEAR(d.pavilionMiddle, 0.18, 1e-15);
    EXPECT_NEAR(d.pavilionUp, 0.18, 1e-15);
    EXPECT_NEAR(d.mainPavilionAngle, 0.998797, 5e-7);
    EXPECT_NEAR(d.mainPavilionAngle, std::atan(1.5 * std::tan(DefaultData.mainPavilionAngle)), 1e-12);
    // These six fields must come through both rescalings bit for bit.
    for (double MarquelleData::*field : {&MarquelleData::diameter, &MarquelleData::ratio, &MarquelleData::girdle,
                                         &MarquelleData::squareDeviation, &MarquelleData::table,
                                         &MarquelleData::lowerFacetsDepth})
        EXPECT_EQ(d.*field, DefaultData.*field) << "the rescalings leave the outline, table and tier 3 fraction";
}

TEST(MarquelleScale, UnitFactorKeepsTheRecordAndOutlineDoesNotMatter)
{
    // Girdle, ratio and deviation values away from the defaults, used to show the rescaled angles
    // do not depend on the outline.
    const std::pair<double MarquelleData::*, double> outlines[] = {
        {&MarquelleData::girdle, 0.04}, {&MarquelleData::girdle, 0.1}, {&MarquelleData::ratio, 1.4},
        {&MarquelleData::squareDeviation, 0.35}, {&MarquelleData::squareDeviation, -0.2}};
    for (const auto& [field, value] : outlines) {
        MarquelleData d = DefaultData;
        d.*field = value;
        const MarquelleData before = d;
        ScaleCrown(d, 1);
        ScalePavilion(d, 1);
        // A factor of 1 must return the record to within 1e-14.
        EXPECT_TRUE(cuttest::RecordsNear(d, before, 1e-14)) << value;
        ScaleCrown(d, 0.8);
        ScalePavilion(d, 1.2);
        // Uneven factors of 0.8 for the crown and 1.2 for the pavilion still follow atan(factor ×
        // tan) whatever the outline.
        EXPECT_NEAR(d.mainCrownAngle, std::atan(0.8 * std::tan(before.mainCrownAngle)), 1e-12) << value;
        EXPECT_NEAR(d.mainPavilionAngle, std::atan(1.2 * std::tan(before.mainPavilionAngle)), 1e-12) << value;
    }
}

TEST(MarquelleScale, TierTwoLevelWithTheTableGivesAFlatAngle)
{
    MarquelleData d = DefaultData;
    // With tier 2 at the full crown height, scaling must give a crown angle of exactly 0, while
    // the height still scales from 0.2 to 0.26.
    d.crownMiddle = d.crownHeight;
    ScaleCrown(d, 1.3);
    EXPECT_EQ(d.mainCrownAngle, 0);
    EXPECT_NEAR(d.crownHeight, 0.26, 1e-15);
}

}  // namespace
