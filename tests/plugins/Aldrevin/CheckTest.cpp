// Aldrevin's check: each range check and geometric test refusing the record that shows it, by
// name, and the records the check must refuse although no range check looks at them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "AldrevinModel.h"
#include "CutTestSupport.h"

namespace {

using cuttest::DegreeTruncated;
using namespace Aldrevin;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Change = std::function<void(AldrevinData&)>;
// Builds a change that stores v in one double field of the record, chosen by pointer to member, so
// each row can name the single field it breaks.
Change Set(double AldrevinData::*field, double v)
{
    return [field, v](AldrevinData& d) { d.*field = v; };
}

// One case: a label, a change applied to a copy of DefaultData, the refusal Check must give, and,
// for NoseProfile refusals only, the code that says which nose test failed.
struct Row {
    const char* what;
    Change change;
    Refusal refusal;
    int code = 0;
};

// Each row starts from a fresh copy of DefaultData, so changes never carry over between rows. The
// code is compared only for NoseProfile rows, so the other rows may leave it at 0.
void ExpectRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        AldrevinData d = DefaultData;
        r.change(d);
        const CheckResult result = Check(d);
        EXPECT_EQ(result.refusal, r.refusal) << r.what;
        if (r.refusal == Refusal::NoseProfile) {
            EXPECT_EQ(result.code, r.code) << r.what;
        }
    }
}

// The baseline every row below changes one thing in; it must raise no refusal.
TEST(AldrevinCheck, DefaultRecordPasses) { EXPECT_EQ(Check(DefaultData).refusal, Refusal::None); }

// Each row breaks one check and expects that check's own refusal. A record breaking two checks
// gets the earlier one, so the rows pin the order. The limit for every angle is TruncatedHalfPi: a
// value at it is refused, while the next double below passes the range checks and is refused later
// by the geometry.
TEST(AldrevinCheck, RangeChecksInTheirOrder)
{
    const double K = TruncatedHalfPi;
    ExpectRows({
        {"sectionRatio 0", Set(&AldrevinData::sectionRatio, 0), Refusal::SectionRatio},
        {"angleA1 0", Set(&AldrevinData::angleA1, 0), Refusal::A1NotPositive},
        {"angleA1 at K (before the order checks)", Set(&AldrevinData::angleA1, K), Refusal::A1NotBelowHalfPi},
        {"angleA2 at K", Set(&AldrevinData::angleA2, K), Refusal::A2NotBelowHalfPi},
        {"angleA3 at K", Set(&AldrevinData::angleA3, K), Refusal::A3NotBelowHalfPi},
        {"angleA3 just below K passes the range", Set(&AldrevinData::angleA3, std::nextafter(K, 0.0)),
         Refusal::Ring1AboveApex},
        {"angleA2 = angleA1", Set(&AldrevinData::angleA2, DefaultData.angleA1), Refusal::A1A2Order},
        {"angleA3 = angleA2", Set(&AldrevinData::angleA3, DefaultData.angleA2), Refusal::A2A3Order},
        {"angleB1 0", Set(&AldrevinData::angleB1, 0), Refusal::B1NotPositive},
        {"angleB1 at K", Set(&AldrevinData::angleB1, K), Refusal::B1NotBelowHalfPi},
        {"angleB2 at K", Set(&AldrevinData::angleB2, K), Refusal::B2NotBelowHalfPi},
        {"angleB2 = angleB1", Set(&AldrevinData::angleB2, DefaultData.angleB1), Refusal::B1B2Order},
        {"angleC1 0", Set(&AldrevinData::angleC1, 0), Refusal::C1NotPositive},
        {"angleC1 at K", Set(&AldrevinData::angleC1, K), Refusal::C1NotBelowHalfPi},
        {"angleC2 at K", Set(&AldrevinData::angleC2, K), Refusal::C2NotBelowHalfPi},
        {"angleC3 at K", Set(&AldrevinData::angleC3, K), Refusal::C3NotBelowHalfPi},
        {"angleC4 = 1.5707963267946", Set(&AldrevinData::angleC4, 1.5707963267946), Refusal::C4NotBelowHalfPi},
        {"angleC2 = angleC1", Set(&AldrevinData::angleC2, DefaultData.angleC1), Refusal::C1C2Order},
        {"angleC3 = angleC2", Set(&AldrevinData::angleC3, DefaultData.angleC2), Refusal::C2C3Order},
        {"angleC4 = angleC3", Set(&AldrevinData::angleC4, DefaultData.angleC3), Refusal::C3C4Order},
        {"sectionRatio before the angles",
         [](AldrevinData& d) {
             // Breaks two checks at once: sectionRatio must win over the angleA1 check that
             // follows it.
             d.sectionRatio = -1;
             d.angleA1 = 0;
         },
         Refusal::SectionRatio},
    });
}

// Worked records on either side of each geometric limit. angleA3 at 50 truncated degrees is
// refused and 49 passes; vp 0.8 is refused and 0.7 passes; angleB2 at 50 is refused and 60 passes.
// All the nose tests share the refusal NoseProfile and are told apart by their code.
TEST(AldrevinCheck, GeometricTestsOnTheWorkedRecords)
{
    ExpectRows({
        {"angleA3 50 degrees: ring 1 above the nose apex", Set(&AldrevinData::angleA3, 50 * DegreeTruncated),
         Refusal::Ring1AboveApex},
        {"angleA3 49 degrees", Set(&AldrevinData::angleA3, 49 * DegreeTruncated), Refusal::None},
        {"vp 0.8: the nose angle reaches pi/2", Set(&AldrevinData::vp, 0.8), Refusal::NoseProfile, NoseAngleTooSteep},
        {"vp 0.7", Set(&AldrevinData::vp, 0.7), Refusal::None},
        {"vp -0.5: f tan e <= 2", Set(&AldrevinData::vp, -0.5), Refusal::NoseProfile, NoseTooBlunt},
        {"Lh 0.9: f tan e <= 2", Set(&AldrevinData::Lh, 0.9), Refusal::NoseProfile, NoseTooBlunt},
        {"Lh 1.2: negative nose length", Set(&AldrevinData::Lh, 1.2), Refusal::NoseProfile, NoseLengthNegative},
        {"Lh -0.5: negative end length", Set(&AldrevinData::Lh, -0.5), Refusal::NoseProfile, NoseEndNegative},
        {"squareEllipse 0.995", Set(&AldrevinData::squareEllipse, 0.995), Refusal::Section},
        {"squareEllipse -1 passes the section but not ring 5", Set(&AldrevinData::squareEllipse, -1),
         Refusal::Ring6NotBelowRing5},
        {"vs 0.3", Set(&AldrevinData::vs, 0.3), Refusal::EndTooShallow},
        {"vs -0.2", Set(&AldrevinData::vs, -0.2), Refusal::EndTooShallow},
        {"angleB2 50 degrees", Set(&AldrevinData::angleB2, 50 * DegreeTruncated), Refusal::Ring6NotBelowRing5},
        {"angleB2 60 degrees", Set(&AldrevinData::angleB2, 60 * DegreeTruncated), Refusal::None},
        {"angleC2 13 degrees: point 0 crosses the yz plane", Set(&AldrevinData::angleC2, 13 * DegreeTruncated),
         Refusal::Ring6Point0PastAxis},
        {"angleC2 30 degrees", Set(&AldrevinData::angleC2, 30 * DegreeTruncated), Refusal::None},
        {"angleB1 60 degrees", Set(&AldrevinData::angleB1, 60 * DegreeTruncated), Refusal::Ring6NotBelowRing5},
    });
}

// Records no check of the original test looks at, which give no sound stone.
TEST(AldrevinCheck, RecordsWithoutASoundStoneAreRefused)
{
    // Records that no range check catches. Non-finite fields are refused, and so is a diameter
    // that is zero or negative. 1e-300 passes because only its sign is tested. 1.7e308 is positive
    // but is refused as NotFinite.
    ExpectRows({
        {"squareEllipse NaN", Set(&AldrevinData::squareEllipse, NaN), Refusal::NotFinite},
        {"ratio infinite", Set(&AldrevinData::ratio, std::numeric_limits<double>::infinity()), Refusal::NotFinite},
        {"diameter 0: every vertex at the origin", Set(&AldrevinData::diameter, 0), Refusal::Diameter},
        {"diameter -6: a mirrored stone", Set(&AldrevinData::diameter, -6), Refusal::Diameter},
        {"diameter 1e-300 is positive", Set(&AldrevinData::diameter, 1e-300), Refusal::None},
        {"points past the largest double", [](AldrevinData& d) { d.diameter = 1.7e308; }, Refusal::NotFinite},
    });
}

// ---------------------------------------------------------------------------------
// Reader and writer on the record
// ---------------------------------------------------------------------------------

TEST(AldrevinParameters, EveryIdReadsAndWritesItsOwnField)
{
    // Each parameter id paired with the record field it must read and write.
    const std::pair<int, double AldrevinData::*> rows[] = {
        {1, &AldrevinData::diameter},
        {10, &AldrevinData::ratio},
        {4116, &AldrevinData::vp},
        {4106, &AldrevinData::Lh},
        {4107, &AldrevinData::vs},
        {4109, &AldrevinData::sectionRatio},
        {4110, &AldrevinData::squareEllipse},
        {4117, &AldrevinData::angleA1},
        {4118, &AldrevinData::angleA2},
        {4119, &AldrevinData::angleA3},
        {4120, &AldrevinData::angleB1},
        {4121, &AldrevinData::angleB2},
        {4122, &AldrevinData::angleC1},
        {4123, &AldrevinData::angleC2},
        {4124, &AldrevinData::angleC3},
        {4125, &AldrevinData::angleC4},
    };
    // Reading must return 1 and the field's default value. Writing -123.5 must return 1 and change
    // that field alone, checked by comparing the whole record bytewise with a copy in which only
    // that field differs.
    for (const auto& [id, field] : rows) {
        AldrevinData d = DefaultData;
        double v = 0;
        ASSERT_EQ(GetParameterValue(id, d, &v), 1) << id;
        EXPECT_EQ(v, DefaultData.*field) << id;
        // Any value is stored unchanged, out of range or not.
        ASSERT_EQ(SetParameterValue(-123.5, id, d), 1) << id;
        AldrevinData expected = DefaultData;
        expected.*field = -123.5;
        EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0) << id << " writes its field and no other";
    }
}

// Id 4136 is a derived length, ratio times diameter; the defaults give 10.2. Writing 12 while the
// diameter is 6 must store ratio 2 and keep the diameter.
TEST(AldrevinParameters, LengthIsRatioTimesDiameter)
{
    AldrevinData d = DefaultData;
    double v = 0;
    ASSERT_EQ(GetParameterValue(4136, d, &v), 1);
    EXPECT_NEAR(v, 10.2, 1e-14);
    ASSERT_EQ(SetParameterValue(12.0, 4136, d), 1);
    EXPECT_NEAR(d.ratio, 2.0, 1e-15);
    EXPECT_EQ(d.diameter, 6.0);

    // While the diameter is 0 the length cannot be turned into a ratio: refused, unchanged.
    d.diameter = 0;
    // Snapshot proving that the refused write changes nothing; reading afterwards gives 0, ratio
    // times a zero diameter.
    const AldrevinData before = d;
    EXPECT_EQ(SetParameterValue(12.0, 4136, d), 0);
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
    ASSERT_EQ(GetParameterValue(4136, d, &v), 1);
    EXPECT_EQ(v, 0.0);
}

// Ids absent from the table, including neighbours of used ones such as 4108 and 4135, must return
// 0 from both calls and leave the output value and the record untouched.
TEST(AldrevinParameters, IdsTheCutDoesNotUseAreNeitherReadNorWritten)
{
    for (int id : {2, 3, 19, 37, 4108, 4111, 4115, 4126, 4135, 4137}) {
        AldrevinData d = DefaultData;
        double v = 77;
        EXPECT_EQ(GetParameterValue(id, d, &v), 0) << id;
        EXPECT_EQ(v, 77) << id;
        EXPECT_EQ(SetParameterValue(1.0, id, d), 0) << id;
        EXPECT_EQ(std::memcmp(&d, &DefaultData, sizeof d), 0) << id;
    }
}

}  // namespace
