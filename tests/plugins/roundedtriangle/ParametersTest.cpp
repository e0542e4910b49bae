// The parameters of both plug-ins through GetParameter and SetParameter: the worked reads
// and writes, the ignored and refused writes, and round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "CutFixture.h"
#include "CutProperties.h"

namespace {

using namespace rounded;

// Non-finite values for writes that must be refused.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Empty typed fixture: each TYPED_TEST below runs once per cut in BothCuts, named by CutNames.
// Members are reached through this-> because the base depends on the template parameter.
template <class Cut>
class Parameters : public CutFixture<Cut> {
};
TYPED_TEST_SUITE(Parameters, BothCuts, CutNames);

// Plain fixtures for tests that hold for one cut only; in their bodies the fixture's members need
// no this->.
class BrovanelParameters : public CutFixture<BrovanelCut> {};
class TorquemilParameters : public CutFixture<TorquemilCut> {};

// ---------------------------------------------------------------------------------
// Worked reads and writes
// ---------------------------------------------------------------------------------

TEST_F(BrovanelParameters, DefaultsReadTheMeasuredPavilion)
{
    // Total height is expected as 0.055 + pavilion depth + crown height, added in that order. The
    // crown height equals Torquemil's.
    EXPECT_TRUE(Near(Get(BX_PavilionDepth), 0.36242675657737305));
    EXPECT_TRUE(Near(Get(BX_CrownHeight), 0.14004150764190756));
    EXPECT_TRUE(Near(Get(BX_TotalHeight), (0.055 + 0.36242675657737305) + 0.14004150764190756));
}

TEST_F(TorquemilParameters, DefaultsReadThePavilionFromItsAngle)
{
    EXPECT_TRUE(Near(Get(BX_PavilionDepth), 0.41954981558852766));
    EXPECT_TRUE(Near(Get(BX_TotalHeight), 0.5995913232304352));
    EXPECT_TRUE(Near(Get(BX_CrownHeight), 0.14004150764190756));
}

TEST_F(BrovanelParameters, PavilionDepthScalesThePavilionAndNothingElse)
{
    const BrovanelData old = Record();
    // Writing a depth of 0.45 rewrites the pavilion angle, both other facet angles and both
    // depths, and the depth then reads back as written.
    ASSERT_EQ(Set(BX_PavilionDepth, 0.45), 1);
    const BrovanelData& d = Record();
    EXPECT_TRUE(Near(d.pavilionAngle, 0.6598450420771713));
    EXPECT_TRUE(Near(d.cornerAngle, 0.7339725306970228));
    EXPECT_TRUE(Near(d.flankAngle, 0.8927757358594217));
    EXPECT_TRUE(Near(d.junctionDepth, 0.12416301827426786));
    EXPECT_TRUE(Near(d.axisDepth, 0.18624452741140177));
    EXPECT_TRUE(Near(Get(BX_PavilionDepth), 0.45));
    // Bytes 0 to 71 and 80 to 87 stay.
    EXPECT_EQ(std::memcmp(&d, &old, 72), 0);
    EXPECT_EQ(d.lowerFacetsDepth, old.lowerFacetsDepth);
}

TEST_F(TorquemilParameters, PavilionDepthSetsThePavilionAngle)
{
    ASSERT_EQ(Set(BX_PavilionDepth, 0.5), 1);
    EXPECT_TRUE(Near(Record().pavilionAngle, 0.7853981633974483));
    EXPECT_TRUE(Near(Get(BX_PavilionDepth), 0.5));
}

TYPED_TEST(Parameters, SideRadiusIsOneMinusTheCornerRadius)
{
    // Identifiers 4106 and 4109 are tied: writing 0.7 to 4106 stores cornerRadius 1 - 0.7 = 0.3,
    // which 4109 reads back, while 4106 still reads 0.7.
    ASSERT_EQ(this->Set(4106, 0.7), 1);
    EXPECT_TRUE(Near(this->Record().cornerRadius, 0.3));
    EXPECT_TRUE(Near(this->Get(4109), 0.3));
    EXPECT_TRUE(Near(this->Get(4106), 0.7));
}

TYPED_TEST(Parameters, CrownHeightMovesTheTableAndCrownAngleKeepsTheHeight)
{
    const double angle = this->Record().crownAngle;
    ASSERT_EQ(this->Set(BX_CrownHeight, 0.12), 1);
    // Writing a crown height of 0.12 leaves the angle unchanged and moves the table to 1 - 2 ·
    // 0.12 / tan(angle). After the angle is then changed, the height still reads 0.12.
    EXPECT_TRUE(Near(this->Record().table, 1 - 2 * 0.12 / std::tan(angle)));
    EXPECT_EQ(this->Record().crownAngle, angle);
    EXPECT_TRUE(Near(this->Get(BX_CrownHeight), 0.12));

    ASSERT_EQ(this->Set(BX_CrownAngle, 40 * DegreeTruncated), 1);
    EXPECT_EQ(this->Record().crownAngle, 40 * DegreeTruncated);
    EXPECT_TRUE(Near(this->Get(BX_CrownHeight), 0.12));
}

TYPED_TEST(Parameters, SecondDiameterIsTheLengthAlongYInMillimetres)
{
    // Identifier 4136 reads 6.0 on the defaults. Writing 7.2 stores ratio 7.2 / 6 = 1.2 and leaves
    // the diameter at 6.0.
    EXPECT_EQ(this->Get(4136), 6.0);
    ASSERT_EQ(this->Set(4136, 7.2), 1);
    EXPECT_TRUE(Near(this->Record().ratio, 1.2));
    EXPECT_EQ(this->Record().diameter, 6.0);
}

// ---------------------------------------------------------------------------------
// Ignored, read-only and refused writes
// ---------------------------------------------------------------------------------

TYPED_TEST(Parameters, GuardedWritesIgnoreTheirValuesAndSucceed)
{
    const std::vector<unsigned char> defaults = this->Bytes();
    struct Row {
        int id;
        double value;
    };
    // Each of these writes returns 1 yet leaves every byte unchanged, so no reset is needed
    // between rows. The lines after the loop pin the edges: a crown angle of 1.1e-6 is written
    // where 1e-6 was ignored, and a table of 0.999 where 1.0 was ignored.
    const Row ignored[] = {
        {BX_TableDiameter, 1.0}, {BX_TableDiameter, 5.0}, {BX_CrownHeight, 9.9e-7},   {BX_CrownHeight, -0.1},
        {BX_CrownAngle, 1e-6},   {BX_CrownAngle, -0.5},   {BX_PavilionDepth, 9.9e-7}, {BX_PavilionDepth, -1.0},
    };
    for (const Row& r : ignored) {
        EXPECT_EQ(this->Set(r.id, r.value), 1) << r.id << " = " << r.value;
        EXPECT_EQ(this->Bytes(), defaults) << r.id << " = " << r.value;
    }
    ASSERT_EQ(this->Set(BX_CrownAngle, 0.0000011), 1);
    EXPECT_EQ(this->Record().crownAngle, 0.0000011) << "just above the threshold the angle is written";
    ASSERT_EQ(this->Set(BX_TableDiameter, 0.999), 1);
    EXPECT_EQ(this->Record().table, 0.999);
}

TYPED_TEST(Parameters, TotalHeightIsReadOnlyAndStopsAList)
{
    double values[3] = {0.55, 0.9, 0.07};
    int ids[3] = {BX_TableDiameter, BX_TotalHeight, BX_GirdleThickness};
    const double girdle = this->Record().girdle;
    // Three identifiers in one call: the table is written, then the read-only total height makes
    // the call return 0 and stops the list, so the girdle thickness is never written.
    EXPECT_EQ(this->lib->SetParameter(values, ids, 3, &this->inst.cut, 1), 0);
    EXPECT_EQ(this->Record().table, 0.55) << "the identifier before stays set";
    EXPECT_EQ(this->Record().girdle, girdle) << "the identifier after is not reached";
}

// Writes that would divide by zero, scale by a factor that is not a finite positive number
// or store a value that is not a number are refused, and the record stays as it was.
TYPED_TEST(Parameters, WritesThatWouldBreakTheRecordAreRefused)
{
    using Data = typename TypeParam::Data;
    // Each case resets the record, applies its prepare step straight to the record's bytes, then
    // takes the snapshot that a refused write must leave intact; Set must return 0.
    struct Case {
        const char* what;
        void (*prepare)(Data&);
        int id;
        double value;
    };
    const Case cases[] = {
        {"crown height over a flat crown", [](Data& d) { d.crownAngle = 0; }, BX_CrownHeight, 0.1},
        {"crown height of 1e308", [](Data&) {}, BX_CrownHeight, 1e308},
        {"second diameter with no diameter", [](Data& d) { d.diameter = 0; }, 4136, 6},
        {"crown angle NaN", [](Data&) {}, BX_CrownAngle, NaN},
        {"diameter NaN", [](Data&) {}, BX_Diameter, NaN},
        {"pavilion angle infinite", [](Data&) {}, BX_PavilionAngle, Infinity},
        {"table NaN", [](Data&) {}, BX_TableDiameter, NaN},
        {"pavilion depth NaN", [](Data&) {}, BX_PavilionDepth, NaN},
    };
    for (const Case& c : cases) {
        // Needed because the previous case's prepare step changed the record.
        this->Reset();
        c.prepare(this->Record());
        const std::vector<unsigned char> before = this->Bytes();
        EXPECT_EQ(this->Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(this->Bytes(), before) << c.what;
    }
}

TEST_F(BrovanelParameters, PavilionDepthRefusesAPavilionItCannotScale)
{
    struct Case {
        const char* what;
        void (*prepare)(BrovanelData&);
        double value;
    };
    // Each prepared record makes the pavilion unscalable in its own way. The last case needs no
    // preparation, as the depth 1e308 alone is refused.
    const Case cases[] = {
        // Vertical main facets never meet: the culet falls back to the origin, depth -g/2.
        {"main facets vertical", [](BrovanelData& d) { d.pavilionAngle = 0; }, 0.4},
        {"culet above the girdle's lower plane", [](BrovanelData& d) { d.pavilionAngle = -0.5; }, 0.4},
        {"no outline", [](BrovanelData& d) { d.girdleAngle = 62 * DegreeTruncated; }, 0.4},
        {"a depth whose heights overflow", [](BrovanelData&) {}, 1e308},
    };
    for (const Case& c : cases) {
        Reset();
        c.prepare(Record());
        const std::vector<unsigned char> before = Bytes();
        EXPECT_EQ(Set(BX_PavilionDepth, c.value), 0) << c.what;
        EXPECT_EQ(Bytes(), before) << c.what;
    }
}

TEST_F(BrovanelParameters, HeightsOfAStoneWithoutOutlineCannotBeRead)
{
    // A girdle angle of 62 truncated degrees leaves no outline, as in the outline tests; the
    // sentinel 7 is passed to each read.
    Record().girdleAngle = 62 * DegreeTruncated;
    double value = 7;
    EXPECT_EQ(Read(BX_PavilionDepth, &value), 0);
    EXPECT_EQ(Read(BX_TotalHeight, &value), 0);
    EXPECT_EQ(Read(BX_CrownHeight, &value), 1) << "the crown height needs no outline";
}

TEST_F(TorquemilParameters, BrovanelsOwnIdentifiersAreUnknown)
{
    // Each identifier is read and written by Brovanel rows elsewhere in this file. Torquemil must
    // refuse both the read and the write and leave the read's output untouched.
    for (int id : {4113, 4114, 4115, 4119, 4120}) {
        double value = 7;
        EXPECT_EQ(Read(id, &value), 0) << id;
        EXPECT_EQ(value, 7) << id;
        EXPECT_EQ(Set(id, 0.5), 0) << id;
    }
}

// ---------------------------------------------------------------------------------
// Round trips
// ---------------------------------------------------------------------------------

// Rows only one cut has, or reads back from values of its own.
template <class Cut>
std::vector<std::pair<int, double>> OwnReadBackRows()
{
    // if constexpr keeps the discarded branch's rows out of the instantiation for the other cut.
    // Torquemil's rows include the culet offsets.
    if constexpr (std::is_same_v<Cut, BrovanelCut>) {
        return {
            {BX_PavilionAngle, 0.58}, {BX_PavilionDepth, 0.4}, {4113, 0.9},  {4119, 0.7},
            {4120, 0.8},              {4114, 0.12},            {4115, 0.17},
        };
    } else {
        return {{BX_PavilionAngle, 0.72}, {BX_PavilionDepth, 0.45}, {BX_CuletX, 0.03}, {BX_CuletY, -0.02}};
    }
}

TYPED_TEST(Parameters, EveryWritableParameterReadsBackWhatWasWritten)
{
    // Rows both cuts share. A Set that returns 1, followed by a read within 1e-12 of the value,
    // shows that each read inverts its write.
    std::vector<std::pair<int, double>> rows = {
        {BX_Diameter, 7.5},
        {4136, 6.6},
        {BX_GirdleRatio, 1.2},
        {BX_GirdleThickness, 0.05},
        {BX_CrownAngle, 0.65},
        {BX_CrownHeight, 0.13},
        {BX_TableDiameter, 0.55},
        {4112, 0.2},
        {4106, 0.75},
        {4109, 0.22},
        {4116, 0.9},
    };
    const auto own = OwnReadBackRows<TypeParam>();
    rows.insert(rows.end(), own.begin(), own.end());
    for (const auto& [id, value] : rows) {
        // Each row starts from the defaults, so no earlier write changes what the next one reads
        // back.
        this->Reset();
        ASSERT_EQ(this->Set(id, value), 1) << id;
        EXPECT_TRUE(Near(this->Get(id), value, 1e-12)) << id;
    }
}

TYPED_TEST(Parameters, WritingBackWhatWasReadKeepsTheRecord)
{
    // Ratio and table are moved off their defaults first, so the write-back is checked on a record
    // other than the defaults.
    this->Record().ratio = 1.15;
    this->Record().table = 0.57;
    cuttest::ExpectWriteBackKeepsRecord(*this->lib, this->inst, {.leftOut = {BX_TotalHeight}});  // read-only
}

}  // namespace
