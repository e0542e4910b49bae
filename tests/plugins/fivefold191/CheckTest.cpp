// The correctness check of the five-fold cut: which test refuses a record, from the family
// library, and that the plug-in's IsCorrect answers accordingly.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "FenwarrowTestSupport.h"
#include "Fivefold191.h"
#include "PluginLibrary.h"

namespace {

using namespace Fivefold191;
using namespace fenwarrow;

// One row of the check table: a label printed on failure, a change applied to a fresh copy of
// Defaults, the refusal Check must give, and optionally the sector Check must report in
// result.where.
struct Case {
    const char* what;
    std::function<void(FenwarrowData&)> change;
    Refusal refusal;
    int where = -1;  // the pavilion sector, where the refusal names one
};

// Builds a change that overwrites one double field through a pointer to member, so each row names
// its field and value in one call; Set(&FenwarrowData::girdle, -0.01) sets girdle to -0.01 on
// whatever record it is given.
std::function<void(FenwarrowData&)> Set(double FenwarrowData::*field, double value)
{
    return [field, value](FenwarrowData& d) { d.*field = value; };
}

// Leaves the record as it is, so the first row checks that the unchanged Defaults pass with
// Refusal::None.
const std::function<void(FenwarrowData&)> Nothing = [](FenwarrowData&) {};

// The worked cases of the check, other fields at the defaults.
const Case Cases[] = {
    {"defaults", Nothing, Refusal::None},
    // Range checks
    {"diameter 0", Set(&FenwarrowData::diameter, 0.0), Refusal::Diameter},
    {"diameter -6", Set(&FenwarrowData::diameter, -6.0), Refusal::Diameter},
    {"diameter 1e-9", Set(&FenwarrowData::diameter, 1e-9), Refusal::None},
    {"lower facets 1.0000001", Set(&FenwarrowData::lowerFacets, 1.0000001), Refusal::LowerFacetsAboveOne},
    {"lower facets 1", Set(&FenwarrowData::lowerFacets, 1.0), Refusal::LowerFacetPoint180},
    {"lower facets 0.99", Set(&FenwarrowData::lowerFacets, 0.99), Refusal::None},
    {"lower facets 0", Set(&FenwarrowData::lowerFacets, 0.0), Refusal::LowerFacetsNotPositive},
    {"girdle -0.01", Set(&FenwarrowData::girdle, -0.01), Refusal::GirdleNegative},
    {"girdle 0", Set(&FenwarrowData::girdle, 0.0), Refusal::GirdleUpperBelowLower},
    {"crown middle height 0", Set(&FenwarrowData::crownMiddleHeight, 0.0), Refusal::CrownMiddleNotPositive},
    {"crown middle height 0.12", Set(&FenwarrowData::crownMiddleHeight, 0.12), Refusal::CrownMiddleNotBelowTable},
    {"crown middle height 0.11", Set(&FenwarrowData::crownMiddleHeight, 0.11), Refusal::None},
    {"pavilion corner depth 0", Set(&FenwarrowData::pavCornerDepth, 0.0), Refusal::PavCornerNotPositive},
    // Crown
    {"crown angle 2 of 20 degrees", Set(&FenwarrowData::crownAngle2, 20 * DegreeTruncated),
     Refusal::CrownTriangleTooSteep},
    {"crown angle 2 of 60 degrees", Set(&FenwarrowData::crownAngle2, 60 * DegreeTruncated),
     Refusal::GirdleUpperBelowLower},
    {"crown points 5 D above the girdle under a steep apex",
     [](FenwarrowData& d) { d.crownAngle2 = 89.5 * DegreeTruncated, d.crownMiddleHeight = 5, d.crownHeight = 10; },
     Refusal::CrownTooSteep},
    {"table 0.9", Set(&FenwarrowData::table, 0.9), Refusal::CrownTriangleTooSteep},
    {"crown height 0.2", Set(&FenwarrowData::crownHeight, 0.2), Refusal::CrownTriangleTooSteep},
    {"table 0.3", Set(&FenwarrowData::table, 0.3), Refusal::None},
    {"convexity 0.2", Set(&FenwarrowData::convexity, 0.2), Refusal::CrownTriangleTooFlat},
    {"convexity 0.08", Set(&FenwarrowData::convexity, 0.08), Refusal::CrownTriangleTooFlat},
    {"convexity 0", Set(&FenwarrowData::convexity, 0.0), Refusal::None},
    // Pavilion
    {"pavilion main angle 1 of 45 degrees", Set(&FenwarrowData::pavAngleMain1, 45 * DegreeTruncated),
     Refusal::PavilionSmallFacetTooSteep, 0},
    {"pavilion corner depth 0.2", Set(&FenwarrowData::pavCornerDepth, 0.2), Refusal::PavilionSmallFacetTooSteep, 0},
    {"pavilion middle depth 0.04", Set(&FenwarrowData::pavCornerDepth2, 0.04), Refusal::PavilionSmallFacetTooSteep, 0},
    {"pavilion middle depth 0.3", Set(&FenwarrowData::pavCornerDepth2, 0.3), Refusal::None},
    // Wave law
    {"wavy 3", Set(&FenwarrowData::wavy, 3.0), Refusal::None},
    {"wavy 1", Set(&FenwarrowData::wavy, 1.0), Refusal::GirdleUpperBelowLower},
    {"wavy 5", Set(&FenwarrowData::wavy, 5.0), Refusal::GirdleUpperBelowLower},
    {"wavy 8", Set(&FenwarrowData::wavy, 8.0), Refusal::GirdleUpperBelowLower},
    {"wavy 9", Set(&FenwarrowData::wavy, 9.0), Refusal::GirdleUpperBelowLower},
    // Ratio
    {"ratio 1.05", Set(&FenwarrowData::ratio, 1.05), Refusal::PavilionSmallFacetTooSteep, 2},
    {"ratio 1.2", Set(&FenwarrowData::ratio, 1.2), Refusal::PavilionSmallFacetTooSteep, 2},
    {"ratio 1.5", Set(&FenwarrowData::ratio, 1.5), Refusal::PavilionSmallFacetTooSteep, 2},
    {"ratio 0.95", Set(&FenwarrowData::ratio, 0.95), Refusal::GirdleUpperBelowLower},
    {"ratio 0.8", Set(&FenwarrowData::ratio, 0.8), Refusal::PavilionSmallFacetTooSteep, 0},
    // Stones whose construction divides by zero pass every other test, so the points must
    // be numbers first.
    {"convexity -0.6 (outline factor 0.5 / 0)", Set(&FenwarrowData::convexity, -0.6), Refusal::NotFinite},
    {"table apex at infinity", Set(&FenwarrowData::table, 0.5 / TableFactor), Refusal::NotFinite},
    // Finite points can still give a measure that is not a number: with no table the star
    // facet's two table corners are one point, and its plane has no normal.
    {"table 0", Set(&FenwarrowData::table, 0.0), Refusal::NotFinite},
};

// Each case starts again from Defaults, so no change carries over into the next row; the sector is
// compared only for rows that give one, since the rest keep where at -1.
TEST(FenwarrowCheck, EachWorkedCaseIsRefusedByItsTest)
{
    for (const Case& c : Cases) {
        FenwarrowData d = Defaults;
        c.change(d);
        const CheckResult result = Check(d);
        EXPECT_EQ(result.refusal, c.refusal) << c.what;
        if (c.where >= 0) {
            EXPECT_EQ(result.where, c.where) << c.what;
        }
    }
}

// lowerFacets 0 gives a stone CheckGeometry accepts, so only the bounds step of Check refuses it,
// with LowerFacetsNotPositive.
TEST(FenwarrowCheck, LowerFacetsOfZeroFailOnlyTheBounds)
{
    FenwarrowData d = Defaults;
    d.lowerFacets = 0;
    EXPECT_EQ(CheckGeometry(d).refusal, Refusal::None);
    EXPECT_EQ(Check(d).refusal, Refusal::LowerFacetsNotPositive);
}

// Runs the same table through the loaded plug-in; if loading fails the test stops there and prints
// the loader's error.
TEST(FenwarrowCheck, PluginAnswersAsTheCheck)
{
    PluginLibrary lib(PluginPath());
    ASSERT_TRUE(lib.Loaded()) << PluginLibrary::Error();
    TestInstance inst;
    ASSERT_TRUE(inst.Init(lib));
    for (const Case& c : Cases) {
        // The record is written straight into the instance's own byte buffer, so the bytes
        // IsCorrect examines are the ones each case just changed.
        FenwarrowData& d = *reinterpret_cast<FenwarrowData*>(inst.data.data());
        d = Defaults;
        c.change(d);
        // IsCorrect answers 1 only when Check gives Refusal::None, and 0 for every named refusal,
        // so a plug-in answer can be checked against the library's result.
        EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), c.refusal == Refusal::None ? 1 : 0) << c.what;
        // Cut number 2 must give 0 for every row, including the defaults that cut 1 accepts.
        EXPECT_EQ(lib.IsCorrect(&inst.cut, 2), 0) << c.what << ": cut 2 is refused before any test";
    }
}

}  // namespace
