// IsCorrect of Sillanor and Quenbrel: the range checks at their bounds, the geometric checks
// that refuse misshapen stones, non-numbers, and that the check changes nothing.
#include <limits>

#include "Cut259Support.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One field of the default record changed, and the answer of each cut.
struct Edit {
    const char* what;
    double Twelvefold259Data::*field;
    double value;
    int sillanor;
    int quenbrel;
};

const Edit Edits[] = {
    {"diameter at its bound", &Twelvefold259Data::diameter, 1e-5, 1, 1},
    {"diameter below its bound", &Twelvefold259Data::diameter, 9.99e-6, 0, 0},
    {"deviation at the lower bound", &Twelvefold259Data::deviation, -0.25, 0, 0},
    {"deviation at the upper bound", &Twelvefold259Data::deviation, 0.4, 0, 0},
    {"deviation just inside the lower bound", &Twelvefold259Data::deviation, -0.2499, 0, 1},
    {"upper girdle facet 1 not turned past facet 0", &Twelvefold259Data::deviation, -0.02, 0, 1},
    {"small negative wave", &Twelvefold259Data::deviation, -0.015, 1, 1},
    {"no wave", &Twelvefold259Data::deviation, 0.0, 1, 1},
    {"default wave", &Twelvefold259Data::deviation, 0.016, 1, 1},
    {"upper girdle facet 0 not turned past the main facet", &Twelvefold259Data::deviation, 0.02, 0, 1},
    {"squarer outline", &Twelvefold259Data::deviation, 0.1, 0, 1},
    {"squarer outline still", &Twelvefold259Data::deviation, 0.2, 0, 1},
    {"table outline turns concave", &Twelvefold259Data::deviation, 0.25, 0, 0},
    {"crown angle zero", &Twelvefold259Data::crownAngle, 0.0, 0, 0},
    {"crown angle at the truncated right angle", &Twelvefold259Data::crownAngle, 1.5707963267946, 0, 0},
    {"crown angle just below it: crown down ring outside", &Twelvefold259Data::crownAngle, 1.5707963267945, 0, 0},
    {"flat crown: star or table below the tiers", &Twelvefold259Data::crownAngle, 0.2, 0, 0},
    {"steep crown", &Twelvefold259Data::crownAngle, 1.2, 0, 0},
    {"crown down height zero", &Twelvefold259Data::crownDownHeight, 0.0, 0, 0},
    {"crown tiers at one height", &Twelvefold259Data::crownMiddleHeight, 0.08, 0, 0},
    {"main pavilion angle zero", &Twelvefold259Data::mainPavilionAngle, 0.0, 0, 0},
    {"main pavilion angle at the right angle", &Twelvefold259Data::mainPavilionAngle, 1.5707963267946, 0, 0},
    {"main pavilion as steep as the up facets", &Twelvefold259Data::mainPavilionAngle, 1.01229096615652, 0, 0},
    {"flat main pavilion", &Twelvefold259Data::mainPavilionAngle, 0.3, 0, 0},
    {"pavilion up angle zero", &Twelvefold259Data::pavilionUpAngle, 0.0, 0, 0},
    {"pavilion up angle at the right angle", &Twelvefold259Data::pavilionUpAngle, 1.5707963267946, 0, 0},
    {"steep pavilion up facets lift the girdle edge", &Twelvefold259Data::pavilionUpAngle, 1.5, 0, 0},
    {"lower facets at the girdle", &Twelvefold259Data::lowerFacetsDepth, 0.0, 0, 0},
    {"lower facets near the culet", &Twelvefold259Data::lowerFacetsDepth, 0.999, 1, 1},
    {"lower facets below the culet", &Twelvefold259Data::lowerFacetsDepth, 1.0001, 0, 0},
    {"negative girdle", &Twelvefold259Data::girdle, -0.001, 0, 0},
    {"no girdle band", &Twelvefold259Data::girdle, 0.0, 0, 0},
    {"table below its bound", &Twelvefold259Data::table, 0.009, 0, 0},
    {"table at its bound", &Twelvefold259Data::table, 0.01, 1, 1},
    {"table below the crown tiers", &Twelvefold259Data::table, 0.9, 0, 0},
    {"ratio below its bound", &Twelvefold259Data::ratio, 0.49, 0, 0},
    {"ratio at its bound", &Twelvefold259Data::ratio, 0.5, 1, 1},
    {"narrow", &Twelvefold259Data::ratio, 0.6, 1, 1},
    {"long", &Twelvefold259Data::ratio, 3.0, 1, 1},
    {"no pavilion", &Twelvefold259Data::pavilionDepth, 0.0, 0, 0},
    {"pavilion above the girdle", &Twelvefold259Data::pavilionDepth, -0.1, 0, 0},
    {"pavilion up ring too deep", &Twelvefold259Data::pavilionUpHeight, 0.5, 0, 0},
    {"pavilion up ring outside the girdle's chord", &Twelvefold259Data::pavilionUpHeight, 0.04, 0, 0},
};

class Correctness : public ::testing::TestWithParam<Cut259> {
protected:
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }
    int CorrectWith(double Twelvefold259Data::*field, double value)
    {
        Twelvefold259Data d = defaults;
        d.*field = value;
        stone.SetRecord(d);
        return stone.Correct();
    }

    Stone stone{GetParam()};
    const Twelvefold259Data defaults = stone.Record();
};

TEST_P(Correctness, DefaultsPassOnCutOneOnly)
{
    EXPECT_EQ(stone.Correct(), 1);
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
    EXPECT_EQ(CorrectWith(&Twelvefold259Data::deviation, NaN), 0);
    EXPECT_EQ(CorrectWith(&Twelvefold259Data::crownAngle, NaN), 0);
    EXPECT_EQ(CorrectWith(&Twelvefold259Data::pavilionDepth, Inf), 0);
    EXPECT_EQ(CorrectWith(&Twelvefold259Data::ratio, -Inf), 0);
}

TEST_P(Correctness, ModelOverflowingToNonNumbersIsRefused)
{
    // Every field is finite and within its range, but the crown tiers stand so high that the
    // crown's planes overflow; left to the comparisons, the model would pass.
    Twelvefold259Data d = defaults;
    d.crownDownHeight = 5e299;
    d.crownMiddleHeight = 1e300;
    stone.SetRecord(d);
    EXPECT_EQ(stone.Correct(), 0);
    EXPECT_EQ(stone.Build(), 0);
}

TEST_P(Correctness, CheckChangesNeitherRecordNorVertices)
{
    for (const Edit& e : {Edits[0], Edits[1], Edits[15], Edits[34], Edits[38]}) {
        Twelvefold259Data d = defaults;
        d.*e.field = e.value;
        stone.SetRecord(d);
        std::fill(stone.inst.vertices.begin(), stone.inst.vertices.end(), Point3D(1.5, -2.5, 3.5));
        stone.Correct();
        EXPECT_TRUE(SameBytes(stone.Record(), d)) << e.what;
        for (int v = 0; v < QV_MaxVertices; ++v) ASSERT_EQ(stone.Vertex(v), Point3D(1.5, -2.5, 3.5)) << e.what;
    }
}

// The range stage alone: which of R1 to R18 refuses first (0: the record reaches the
// geometric tests). The angle bounds are pi/2 cut short, so 1.5707963267947, below the true
// right angle, is refused.
TEST(RangeChecks, FirstRefusingCheckInTheirFixedOrder)
{
    struct Case {
        const char* what;
        void (*edit)(Twelvefold259Data&);
        int check;
    };
    const Case cases[] = {
        {"defaults", [](Twelvefold259Data&) {}, 0},
        {"diameter at its bound", [](Twelvefold259Data& d) { d.diameter = 1e-5; }, 0},
        {"diameter below it", [](Twelvefold259Data& d) { d.diameter = 9.99e-6; }, 1},
        {"deviation -0.25", [](Twelvefold259Data& d) { d.deviation = -0.25; }, 2},
        {"deviation -0.2499", [](Twelvefold259Data& d) { d.deviation = -0.2499; }, 0},
        {"deviation 0.4", [](Twelvefold259Data& d) { d.deviation = 0.4; }, 3},
        {"deviation 0.3999", [](Twelvefold259Data& d) { d.deviation = 0.3999; }, 0},
        {"crown angle 0", [](Twelvefold259Data& d) { d.crownAngle = 0; }, 4},
        {"crown angle at the cut-short right angle", [](Twelvefold259Data& d) { d.crownAngle = 1.5707963267946; }, 5},
        {"crown angle between it and pi/2", [](Twelvefold259Data& d) { d.crownAngle = 1.5707963267947; }, 5},
        {"crown angle just below the bound", [](Twelvefold259Data& d) { d.crownAngle = 1.5707963267945; }, 0},
        {"crown down height 0", [](Twelvefold259Data& d) { d.crownDownHeight = 0; }, 6},
        {"crown tiers at one height", [](Twelvefold259Data& d) { d.crownMiddleHeight = 0.08; }, 7},
        {"a NaN down height slips past R6 and R7",
         [](Twelvefold259Data& d) { d.crownDownHeight = NaN, d.crownMiddleHeight = -0.1; }, 8},
        {"main pavilion angle 0", [](Twelvefold259Data& d) { d.mainPavilionAngle = 0; }, 9},
        {"main pavilion angle between the bound and pi/2",
         [](Twelvefold259Data& d) { d.mainPavilionAngle = 1.5707963267947, d.pavilionUpAngle = 1.6; }, 10},
        {"pavilion up angle 0", [](Twelvefold259Data& d) { d.pavilionUpAngle = 0; }, 11},
        {"pavilion up angle between the bound and pi/2", [](Twelvefold259Data& d) { d.pavilionUpAngle = 1.5707963267947; }, 12},
        {"pavilion up angle just below the bound", [](Twelvefold259Data& d) { d.pavilionUpAngle = 1.5707963267945; }, 0},
        {"main pavilion as steep as the up facets",
         [](Twelvefold259Data& d) { d.mainPavilionAngle = d.pavilionUpAngle; }, 13},
        {"lower facets depth 0", [](Twelvefold259Data& d) { d.lowerFacetsDepth = 0; }, 14},
        {"lower facets depth 1", [](Twelvefold259Data& d) { d.lowerFacetsDepth = 1; }, 0},
        {"lower facets depth above 1", [](Twelvefold259Data& d) { d.lowerFacetsDepth = 1.0001; }, 15},
        {"girdle -0.001", [](Twelvefold259Data& d) { d.girdle = -0.001; }, 16},
        {"girdle 0 is left to the girdle band", [](Twelvefold259Data& d) { d.girdle = 0; }, 0},
        {"table 0.009", [](Twelvefold259Data& d) { d.table = 0.009; }, 17},
        {"table 0.01", [](Twelvefold259Data& d) { d.table = 0.01; }, 0},
        {"ratio 0.49", [](Twelvefold259Data& d) { d.ratio = 0.49; }, 18},
        {"ratio 0.5", [](Twelvefold259Data& d) { d.ratio = 0.5; }, 0},
        {"diameter before ratio", [](Twelvefold259Data& d) { d.diameter = 0, d.ratio = 0.1; }, 1},
        {"table before ratio", [](Twelvefold259Data& d) { d.table = 0, d.ratio = 0.1; }, 17},
        // Refused by the geometric tests only.
        {"flat crown", [](Twelvefold259Data& d) { d.crownAngle = 0.2; }, 0},
        {"steep crown", [](Twelvefold259Data& d) { d.crownAngle = 1.2; }, 0},
        {"table 0.9", [](Twelvefold259Data& d) { d.table = 0.9; }, 0},
        {"no pavilion", [](Twelvefold259Data& d) { d.pavilionDepth = 0; }, 0},
        {"pavilion above the girdle", [](Twelvefold259Data& d) { d.pavilionDepth = -0.1; }, 0},
        {"pavilion up ring too deep", [](Twelvefold259Data& d) { d.pavilionUpHeight = 0.5; }, 0},
        {"flat main pavilion", [](Twelvefold259Data& d) { d.mainPavilionAngle = 0.3; }, 0},
        {"steep pavilion up facets", [](Twelvefold259Data& d) { d.pavilionUpAngle = 1.5; }, 0},
    };
    Stone stone(Cut259::Sillanor);
    ASSERT_TRUE(stone.loaded) << PluginLibrary::Error();
    const Twelvefold259Data defaults = stone.Record();
    for (const Case& c : cases) {
        Twelvefold259Data d = defaults;
        c.edit(d);
        EXPECT_EQ(FailedRangeCheck259(d), c.check) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, Correctness, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel), CutParamName);

}  // namespace
