// IsCorrect of Sillanor and Quenbrel: the range checks at their bounds, the geometric checks
// that refuse misshapen stones, non-numbers, and that the check changes nothing.
#include <limits>

#include "Cut259Support.h"

namespace {

// A quiet NaN and infinity, used to put non-numbers into a single field.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One field of the default record changed, and the answer of each cut.
struct Edit {
    const char* what;
    double CutData::*field;
    double value;
    int sillanor;
    int quenbrel;
};

// Each row changes one field of the default record. Only the deviation rows split the cuts. Of the
// values tried, Sillanor accepts just -0.015, 0 and 0.016, while Quenbrel accepts everything from
// -0.2499 to 0.2. Both cuts refuse -0.25, 0.25 and 0.4, and every other row expects the same
// answer from both.
const Edit Edits[] = {
    {"diameter at its bound", &CutData::diameter, 1e-5, 1, 1},
    {"diameter below its bound", &CutData::diameter, 9.99e-6, 0, 0},
    {"deviation at the lower bound", &CutData::deviation, -0.25, 0, 0},
    {"deviation at the upper bound", &CutData::deviation, 0.4, 0, 0},
    {"deviation just inside the lower bound", &CutData::deviation, -0.2499, 0, 1},
    {"upper girdle facet 1 not turned past facet 0", &CutData::deviation, -0.02, 0, 1},
    {"small negative wave", &CutData::deviation, -0.015, 1, 1},
    {"no wave", &CutData::deviation, 0.0, 1, 1},
    {"default wave", &CutData::deviation, 0.016, 1, 1},
    {"upper girdle facet 0 not turned past the main facet", &CutData::deviation, 0.02, 0, 1},
    {"squarer outline", &CutData::deviation, 0.1, 0, 1},
    {"squarer outline still", &CutData::deviation, 0.2, 0, 1},
    {"table outline turns concave", &CutData::deviation, 0.25, 0, 0},
    {"crown angle zero", &CutData::crownAngle, 0.0, 0, 0},
    {"crown angle at the truncated right angle", &CutData::crownAngle, 1.5707963267946, 0, 0},
    {"crown angle just below it: crown down ring outside", &CutData::crownAngle, 1.5707963267945, 0, 0},
    {"flat crown: star or table below the tiers", &CutData::crownAngle, 0.2, 0, 0},
    {"steep crown", &CutData::crownAngle, 1.2, 0, 0},
    {"crown down height zero", &CutData::crownDownHeight, 0.0, 0, 0},
    {"crown tiers at one height", &CutData::crownMiddleHeight, 0.08, 0, 0},
    {"main pavilion angle zero", &CutData::mainPavilionAngle, 0.0, 0, 0},
    {"main pavilion angle at the right angle", &CutData::mainPavilionAngle, 1.5707963267946, 0, 0},
    {"main pavilion as steep as the up facets", &CutData::mainPavilionAngle, 1.01229096615652, 0, 0},
    {"flat main pavilion", &CutData::mainPavilionAngle, 0.3, 0, 0},
    {"pavilion up angle zero", &CutData::pavilionUpAngle, 0.0, 0, 0},
    {"pavilion up angle at the right angle", &CutData::pavilionUpAngle, 1.5707963267946, 0, 0},
    {"steep pavilion up facets lift the girdle edge", &CutData::pavilionUpAngle, 1.5, 0, 0},
    {"lower facets at the girdle", &CutData::lowerFacetsDepth, 0.0, 0, 0},
    {"lower facets near the culet", &CutData::lowerFacetsDepth, 0.999, 1, 1},
    {"lower facets below the culet", &CutData::lowerFacetsDepth, 1.0001, 0, 0},
    {"negative girdle", &CutData::girdle, -0.001, 0, 0},
    {"no girdle band", &CutData::girdle, 0.0, 0, 0},
    {"table below its bound", &CutData::table, 0.009, 0, 0},
    {"table at its bound", &CutData::table, 0.01, 1, 1},
    {"table below the crown tiers", &CutData::table, 0.9, 0, 0},
    {"ratio below its bound", &CutData::ratio, 0.49, 0, 0},
    {"ratio at its bound", &CutData::ratio, 0.5, 1, 1},
    {"narrow", &CutData::ratio, 0.6, 1, 1},
    {"long", &CutData::ratio, 3.0, 1, 1},
    {"no pavilion", &CutData::pavilionDepth, 0.0, 0, 0},
    {"pavilion above the girdle", &CutData::pavilionDepth, -0.1, 0, 0},
    {"pavilion up ring too deep", &CutData::pavilionUpHeight, 0.5, 0, 0},
    {"pavilion up ring outside the girdle's chord", &CutData::pavilionUpHeight, 0.04, 0, 0},
};

// Each test runs once per cut, on a fresh stone holding that cut's default record.
class Correctness : public ::testing::TestWithParam<Cut259> {
protected:
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }
    // Starts from the defaults on every call, so only the named field differs, and returns
    // IsCorrect's answer for the changed record.
    int CorrectWith(double CutData::*field, double value)
    {
        CutData d = defaults;
        d.*field = value;
        stone.SetRecord(d);
        return stone.Correct();
    }

    Stone stone{GetParam()};
    // This member must stay declared after stone. Members initialise in declaration order, so
    // stone has to be built before its record is read here.
    const CutData defaults = stone.Record();
};

TEST_P(Correctness, DefaultsPassOnCutOneOnly)
{
    EXPECT_EQ(stone.Correct(), 1);
    // Cut numbers 0 and 2 are refused even with the default record, so only cut 1 passes.
    EXPECT_EQ(stone.lib.IsCorrect(&stone.inst.cut, 0), 0);
    EXPECT_EQ(stone.lib.IsCorrect(&stone.inst.cut, 2), 0);
}

TEST_P(Correctness, FieldsAtAndBeyondTheirLimits)
{
    const bool sillanor = GetParam() == Cut259::Sillanor;
    for (const Edit& e : Edits)
        EXPECT_EQ(CorrectWith(e.field, e.value), sillanor ? e.sillanor : e.quenbrel) << e.what << ": " << e.value;
}

// Ordered comparisons pass a NaN, so a record or model holding one must be refused apart.
TEST_P(Correctness, ValuesThatAreNotNumbersAreRefused)
{
    EXPECT_EQ(CorrectWith(&CutData::deviation, NaN), 0);
    EXPECT_EQ(CorrectWith(&CutData::crownAngle, NaN), 0);
    // Infinities of both signs are covered as well as NaN.
    EXPECT_EQ(CorrectWith(&CutData::pavilionDepth, Inf), 0);
    EXPECT_EQ(CorrectWith(&CutData::ratio, -Inf), 0);
}

TEST_P(Correctness, ModelOverflowingToNonNumbersIsRefused)
{
    // Every field is finite and within its range, but the crown tiers stand so high that the
    // crown's planes overflow; left to the comparisons, the model would pass.
    CutData d = defaults;
    // 5e299 stays below 1e300, so the tiers keep their order and pass the range checks. Only the
    // later non-number test can stop this record.
    d.crownDownHeight = 5e299;
    d.crownMiddleHeight = 1e300;
    stone.SetRecord(d);
    EXPECT_EQ(stone.Correct(), 0);
    // Building from the same record returns 0 as well.
    EXPECT_EQ(stone.Build(), 0);
}

TEST_P(Correctness, CheckChangesNeitherRecordNorVertices)
{
    // Rows 0 and 38 are accepted, row 1 is refused by a range check, and rows 15 and 34 pass the
    // range checks but are refused by the geometric tests. Together they cover every way out of
    // the check.
    for (const Edit& e : {Edits[0], Edits[1], Edits[15], Edits[34], Edits[38]}) {
        CutData d = defaults;
        d.*e.field = e.value;
        stone.SetRecord(d);
        // Every vertex is filled with one sentinel point, so any vertex the check writes shows up
        // as a difference.
        std::fill(stone.inst.vertices.begin(), stone.inst.vertices.end(), Point3D(1.5, -2.5, 3.5));
        stone.Correct();
        EXPECT_TRUE(SameBytes(stone.Record(), d)) << e.what;
        // ASSERT ends the test at the first changed vertex, instead of reporting up to
        // QV_MaxVertices failures.
        for (int v = 0; v < QV_MaxVertices; ++v) ASSERT_EQ(stone.Vertex(v), Point3D(1.5, -2.5, 3.5)) << e.what;
    }
}

// The range stage alone: which of R1 to R18 refuses first (None: the record reaches the
// geometric tests). The angle bounds are pi/2 cut short, so 1.5707963267947, below the true
// right angle, is refused.
TEST(RangeChecks, FirstRefusingCheckInTheirFixedOrder)
{
    struct Case {
        const char* what;
        // A captureless lambda converts to this plain function pointer.
        void (*edit)(CutData&);
        Refusal refusal;
    };
    // Each case edits the default record and names the first check that refuses it, or None. Cases
    // with two bad fields, such as diameter 0 with ratio 0.1, expect the earlier check in the
    // fixed order. The NaN case expects R8 because comparisons with NaN are false.
    const Case cases[] = {
        {"defaults", [](CutData&) {}, Refusal::None},
        {"diameter at its bound", [](CutData& d) { d.diameter = 1e-5; }, Refusal::None},
        {"diameter below it", [](CutData& d) { d.diameter = 9.99e-6; }, Refusal::R1},
        {"deviation -0.25", [](CutData& d) { d.deviation = -0.25; }, Refusal::R2},
        {"deviation -0.2499", [](CutData& d) { d.deviation = -0.2499; }, Refusal::None},
        {"deviation 0.4", [](CutData& d) { d.deviation = 0.4; }, Refusal::R3},
        {"deviation 0.3999", [](CutData& d) { d.deviation = 0.3999; }, Refusal::None},
        {"crown angle 0", [](CutData& d) { d.crownAngle = 0; }, Refusal::R4},
        {"crown angle at the cut-short right angle", [](CutData& d) { d.crownAngle = 1.5707963267946; }, Refusal::R5},
        {"crown angle between it and pi/2", [](CutData& d) { d.crownAngle = 1.5707963267947; }, Refusal::R5},
        {"crown angle just below the bound", [](CutData& d) { d.crownAngle = 1.5707963267945; }, Refusal::None},
        {"crown down height 0", [](CutData& d) { d.crownDownHeight = 0; }, Refusal::R6},
        {"crown tiers at one height", [](CutData& d) { d.crownMiddleHeight = 0.08; }, Refusal::R7},
        {"a NaN down height slips past R6 and R7",
         [](CutData& d) { d.crownDownHeight = NaN, d.crownMiddleHeight = -0.1; }, Refusal::R8},
        {"main pavilion angle 0", [](CutData& d) { d.mainPavilionAngle = 0; }, Refusal::R9},
        {"main pavilion angle between the bound and pi/2",
         [](CutData& d) { d.mainPavilionAngle = 1.5707963267947, d.pavilionUpAngle = 1.6; }, Refusal::R10},
        {"pavilion up angle 0", [](CutData& d) { d.pavilionUpAngle = 0; }, Refusal::R11},
        {"pavilion up angle between the bound and pi/2", [](CutData& d) { d.pavilionUpAngle = 1.5707963267947; }, Refusal::R12},
        {"pavilion up angle just below the bound", [](CutData& d) { d.pavilionUpAngle = 1.5707963267945; }, Refusal::None},
        {"main pavilion as steep as the up facets",
         [](CutData& d) { d.mainPavilionAngle = d.pavilionUpAngle; }, Refusal::R13},
        {"lower facets depth 0", [](CutData& d) { d.lowerFacetsDepth = 0; }, Refusal::R14},
        {"lower facets depth 1", [](CutData& d) { d.lowerFacetsDepth = 1; }, Refusal::None},
        {"lower facets depth above 1", [](CutData& d) { d.lowerFacetsDepth = 1.0001; }, Refusal::R15},
        {"girdle -0.001", [](CutData& d) { d.girdle = -0.001; }, Refusal::R16},
        {"girdle 0 is left to the girdle band", [](CutData& d) { d.girdle = 0; }, Refusal::None},
        {"table 0.009", [](CutData& d) { d.table = 0.009; }, Refusal::R17},
        {"table 0.01", [](CutData& d) { d.table = 0.01; }, Refusal::None},
        {"ratio 0.49", [](CutData& d) { d.ratio = 0.49; }, Refusal::R18},
        {"ratio 0.5", [](CutData& d) { d.ratio = 0.5; }, Refusal::None},
        {"diameter before ratio", [](CutData& d) { d.diameter = 0, d.ratio = 0.1; }, Refusal::R1},
        {"table before ratio", [](CutData& d) { d.table = 0, d.ratio = 0.1; }, Refusal::R17},
        // Refused by the geometric tests only.
        {"flat crown", [](CutData& d) { d.crownAngle = 0.2; }, Refusal::None},
        {"steep crown", [](CutData& d) { d.crownAngle = 1.2; }, Refusal::None},
        {"table 0.9", [](CutData& d) { d.table = 0.9; }, Refusal::None},
        {"no pavilion", [](CutData& d) { d.pavilionDepth = 0; }, Refusal::None},
        {"pavilion above the girdle", [](CutData& d) { d.pavilionDepth = -0.1; }, Refusal::None},
        {"pavilion up ring too deep", [](CutData& d) { d.pavilionUpHeight = 0.5; }, Refusal::None},
        {"flat main pavilion", [](CutData& d) { d.mainPavilionAngle = 0.3; }, Refusal::None},
        {"steep pavilion up facets", [](CutData& d) { d.pavilionUpAngle = 1.5; }, Refusal::None},
    };
    // CheckRanges is given only the record, and Sillanor's defaults serve as the base for every
    // case.
    Stone stone(Cut259::Sillanor);
    ASSERT_TRUE(stone.loaded) << PluginLibrary::Error();
    const CutData defaults = stone.Record();
    for (const Case& c : cases) {
        CutData d = defaults;
        c.edit(d);
        // Only the refusal field of CheckRanges' result is compared.
        EXPECT_EQ(CheckRanges(d).refusal, c.refusal) << c.what;
    }
}

// Each instance is named after its cut through CutParamName.
INSTANTIATE_TEST_SUITE_P(Cuts, Correctness, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel), CutParamName);

}  // namespace
