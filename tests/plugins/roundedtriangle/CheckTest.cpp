// The correctness checks of both cuts: which test refuses a record (family library), and
// that the plug-ins' IsCorrect answers accordingly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "PluginLibrary.h"
#include "RoundedTestSupport.h"
#include "RoundedTriangle.h"

namespace {

using cuttest::DegreeTruncated;
using namespace RoundedTriangle;
using rounded::BrovanelDefaults;
using rounded::TorquemilDefaults;

// Quiet NaN written into single fields so that each cut's NotFinite refusal can be reached;
// INFINITY covers the other non-finite case.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Expected outcome of one check, which Expect compares field by field with the CheckResult. The
// index defaults to -1, so a row that names only a refusal also requires the check to report -1
// for it.
struct Verdict {
    Refusal refusal;
    int index = -1;
};

// One record change, tried on one cut or both, with each cut's expected verdict.
struct Case {
    // Label printed with every failed expectation of the row.
    const char* what;
    // Applied to a fresh copy of the Brovanel defaults. It may be empty only when b is empty,
    // since RunCases calls it whenever b holds a verdict.
    std::function<void(BrovanelData&)> brovanel;
    std::function<void(TorquemilData&)> torquemil;
    // Expected verdicts per cut. An empty optional means the row is not tried on that cut at all,
    // neither through Check nor through the plug-in.
    std::optional<Verdict> b, t;
};

// A change of a field both records have, with the verdict of each cut.
template <class F>
Case Both(const char* what, F change, Verdict b, Verdict t)
{
    // The one generic lambda converts to both std::function types, so it is instantiated once for
    // each record type and only compiles when both records have the field it writes.
    return {what, change, change, b, t};
}
// Rows for Brovanel alone: the Torquemil function and verdict stay empty, so RunCases skips that
// cut.
Case B(const char* what, std::function<void(BrovanelData&)> change, Verdict b) { return {what, change, {}, b, {}}; }
// Torquemil's counterpart of B: the Brovanel side stays empty.
Case T(const char* what, std::function<void(TorquemilData&)> change, Verdict t) { return {what, {}, change, {}, t}; }

// Verdict of an accepted record: refusal None and index -1. Expect then also requires IsCorrect to
// return 1.
const Verdict Sound{Refusal::None};

// Built once, on first call, as a function-local static. Rows where both cuts run show where they
// part. A diameter of 0.00001 passes Brovanel but Torquemil refuses it as StoneTooLow, while
// 0.0000099 is refused by both as Diameter. A square table of 1 makes both refuse with
// UpperEdgeHigh, but Brovanel reports point 5 and Torquemil point 1.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        Both(
            "defaults", [](auto&) {}, Sound, Sound),
        Both("girdle angle 62 degrees: the outline fails", [](auto& d) { d.girdleAngle = 62 * DegreeTruncated; },
             {Refusal::Outline}, {Refusal::Outline}),
        Both("corner radius 0.5: the corner centres coincide", [](auto& d) { d.cornerRadius = 0.5; },
             {Refusal::Outline}, {Refusal::Outline}),
        Both("ratio 0.01: the girdle facets stop turning", [](auto& d) { d.ratio = 0.01; },
             {Refusal::GirdleNotConvex, 3}, {Refusal::GirdleNotConvex, 3}),
        Both("diameter 0.00001", [](auto& d) { d.diameter = 0.00001; }, Sound, {Refusal::StoneTooLow}),
        Both("diameter 0.0000099", [](auto& d) { d.diameter = 0.0000099; }, {Refusal::Diameter}, {Refusal::Diameter}),
        Both("crown angle at the truncated quarter turn", [](auto& d) { d.crownAngle = TruncatedHalfPi; },
             {Refusal::CrownAngleSteep}, {Refusal::CrownAngleSteep}),
        Both("crown angle 0", [](auto& d) { d.crownAngle = 0; }, {Refusal::CrownAngleFlat}, {Refusal::CrownAngleFlat}),
        Both("square table 1: the crown points drop to the girdle", [](auto& d) { d.squareTable = 1; },
             {Refusal::UpperEdgeHigh, 5}, {Refusal::UpperEdgeHigh, 1}),
        Both("square table -1: the crown points reach the table", [](auto& d) { d.squareTable = -1; },
             {Refusal::CrownProportion, 96}, {Refusal::CrownProportion, 96}),
        Both("square table -0.81", [](auto& d) { d.squareTable = -0.81; }, {Refusal::CrownPointInside, 103},
             {Refusal::CrownPointInside, 103}),
        Both("square table -0.5", [](auto& d) { d.squareTable = -0.5; }, {Refusal::CrownPointHigh, 103},
             {Refusal::CrownPointHigh, 103}),
        Both("table 0.9", [](auto& d) { d.table = 0.9; }, {Refusal::GirdleAboveCrown, 102},
             {Refusal::GirdleAboveCrown, 102}),
        Both("girdle 0.03: the upper girdle facets cut the lower ones", [](auto& d) { d.girdle = 0.03; },
             {Refusal::EdgesCrossed, 1}, {Refusal::EdgesCrossed, 1}),
        Both("ratio NaN", [](auto& d) { d.ratio = NaN; }, {Refusal::NotFinite}, {Refusal::NotFinite}),
        Both("diameter infinite", [](auto& d) { d.diameter = INFINITY; }, {Refusal::NotFinite}, {Refusal::NotFinite}),

        B("pavilion angle equal to the corner angle", [](BrovanelData& d) { d.pavilionAngle = 0.6283185307178399; },
          {Refusal::MainSteeperThanCorner}),
        B(
            "pavilion angle 0.62831", [](BrovanelData& d) { d.pavilionAngle = 0.62831; }, Sound),
        B("corner angle 89 degrees in full", [](BrovanelData& d) { d.cornerAngle = 1.5533430342749532; },
          {Refusal::CornerAngle}),
        B("lower facets depth 1", [](BrovanelData& d) { d.lowerFacetsDepth = 1.0; }, {Refusal::LowerFacetsDeep}),
        B("lower facets depth 0.01 passes its range", [](BrovanelData& d) { d.lowerFacetsDepth = 0.01; },
          {Refusal::CornerLowerFacetSteep}),
        B("flank angle 40 degrees", [](BrovanelData& d) { d.flankAngle = 40 * DegreeTruncated; },
          {Refusal::FlankLowerFacetSteep}),
        B("pavilion angle 0.06", [](BrovanelData& d) { d.pavilionAngle = 0.06; }, {Refusal::SmallFacetOrder, 1}),
        B("h1 0.05", [](BrovanelData& d) { d.axisDepth = 0.05; }, {Refusal::SmallFacetOrder, 2}),
        B("h0 1.3", [](BrovanelData& d) { d.junctionDepth = 1.3; }, {Refusal::AxisPointHigh, 0}),
        B("h0 0.03: the lower girdle facets dip below the girdle", [](BrovanelData& d) { d.junctionDepth = 0.03; },
          {Refusal::LowerEdgeLow, 1}),
        B("h0 NaN", [](BrovanelData& d) { d.junctionDepth = NaN; }, {Refusal::NotFinite}),
        B("h1 NaN", [](BrovanelData& d) { d.axisDepth = NaN; }, {Refusal::NotFinite}),
        B("crown rising less than 0.0001", [](BrovanelData& d) { d.crownAngle = 0.0001; }, {Refusal::CrownTooLow}),

        T(
            "pavilion level 0.9999", [](TorquemilData& d) { d.pavilionLevel = 0.9999; }, Sound),
        T("pavilion level 1", [](TorquemilData& d) { d.pavilionLevel = 1; }, {Refusal::PavilionLevelHigh}),
        T("pavilion level 0", [](TorquemilData& d) { d.pavilionLevel = 0; }, {Refusal::PavilionLevelLow}),
        T("pavilion level 1e-9 passes its range", [](TorquemilData& d) { d.pavilionLevel = 1e-9; },
          {Refusal::LowerEdgeLow, 1}),
        T("culet offset 0.3 along y", [](TorquemilData& d) { d.culetY = 0.3; }, {Refusal::EdgesCrossed, 1}),
        T(
            "culet offset 0.1 along x", [](TorquemilData& d) { d.culetX = 0.1; }, Sound),
        T("culet offset NaN", [](TorquemilData& d) { d.culetX = NaN; }, {Refusal::NotFinite}),
        T("pavilion angle at the truncated quarter turn", [](TorquemilData& d) { d.pavilionAngle = TruncatedHalfPi; },
          {Refusal::PavilionAngleSteep}),
        T("pavilion angle 0", [](TorquemilData& d) { d.pavilionAngle = 0; }, {Refusal::PavilionAngleFlat}),
    };
    return cases;
}

// One failing value per range check, in the order each cut runs them: every row also breaks
// the checks after its own, so an earlier verdict shows the order.
const std::vector<Case>& OrderCases()
{
    // Each lambda sets two fields with the comma operator, the first failing an earlier check and
    // the second a later one, so the verdict names whichever check runs first. The row with
    // MinFacetAngle and MaxFacetAngle shows the bounds themselves are accepted: both range checks
    // pass and the record fails later, at MainSteeperThanCorner.
    static const std::vector<Case> cases = {
        B("diameter before the crown angle", [](BrovanelData& d) { d.diameter = 0, d.crownAngle = 0; },
          {Refusal::Diameter}),
        B("crown angle before h0", [](BrovanelData& d) { d.crownAngle = 1.6, d.junctionDepth = 0; },
          {Refusal::CrownAngleSteep}),
        B("h0 before h1", [](BrovanelData& d) { d.junctionDepth = 0.0000099, d.axisDepth = 0; },
          {Refusal::JunctionDepth}),
        B("h1 before the lower facets", [](BrovanelData& d) { d.axisDepth = 0.0000099, d.lowerFacetsDepth = 0; },
          {Refusal::AxisDepth}),
        B("lower facets before the corner angle",
          [](BrovanelData& d) { d.lowerFacetsDepth = 0.0099, d.cornerAngle = 0; }, {Refusal::LowerFacetsShallow}),
        B("corner angle before the flank angle", [](BrovanelData& d) { d.cornerAngle = 0.0174, d.flankAngle = 0; },
          {Refusal::CornerAngle}),
        B("flank angle before the pavilion angle", [](BrovanelData& d) { d.flankAngle = 1.56, d.pavilionAngle = 0; },
          {Refusal::FlankAngle}),
        B("pavilion angle before the crown's rise",
          [](BrovanelData& d) { d.pavilionAngle = 0.0174, d.crownAngle = 0.0001; }, {Refusal::PavilionAngle}),
        B("the angle bounds themselves pass",
          [](BrovanelData& d) { d.cornerAngle = MinFacetAngle, d.flankAngle = MaxFacetAngle; },
          {Refusal::MainSteeperThanCorner}),
        B("crown's rise before the outline",
          [](BrovanelData& d) { d.crownAngle = 0.0001, d.girdleAngle = 62 * DegreeTruncated; }, {Refusal::CrownTooLow}),
        B("ranges before the outline",
          [](BrovanelData& d) { d.lowerFacetsDepth = 1, d.girdleAngle = 62 * DegreeTruncated; },
          {Refusal::LowerFacetsDeep}),

        T("diameter first", [](TorquemilData& d) { d.diameter = 0, d.girdleAngle = 62 * DegreeTruncated; },
          {Refusal::Diameter}),
        T("outline before every angle",
          [](TorquemilData& d) { d.girdleAngle = 62 * DegreeTruncated, d.crownAngle = 0; }, {Refusal::Outline}),
        T("girdle convexity before the ranges", [](TorquemilData& d) { d.ratio = 0.01, d.pavilionLevel = 0; },
          {Refusal::GirdleNotConvex, 3}),
        T("stone height before the crown angle", [](TorquemilData& d) { d.diameter = 0.00001, d.crownAngle = 0; },
          {Refusal::StoneTooLow}),
        T("crown angle before the pavilion angle", [](TorquemilData& d) { d.crownAngle = 0, d.pavilionAngle = 0; },
          {Refusal::CrownAngleFlat}),
        T("pavilion angle before the level", [](TorquemilData& d) { d.pavilionAngle = 0, d.pavilionLevel = 0; },
          {Refusal::PavilionAngleFlat}),
        T("level before the geometry", [](TorquemilData& d) { d.pavilionLevel = 1.5, d.squareTable = 1; },
          {Refusal::PavilionLevelHigh}),
    };
    return cases;
}

// Checks one verdict twice: first against the family library's Check result, then against the
// loaded plug-in, whose IsCorrect must return 1 exactly when the expected refusal is None.
template <class Data>
void Expect(const char* cut, const Case& c, const Data& d, const CheckResult& result, const Verdict& expected,
            PluginLibrary& lib, TestInstance& inst)
{
    EXPECT_EQ(result.refusal, expected.refusal) << cut << ": " << c.what;
    EXPECT_EQ(result.index, expected.index) << cut << ": " << c.what;
    // Overwrites the first sizeof d bytes of the instance's record with the changed record, so d
    // must be the record type of the plug-in that inst was initialised from. The bytes stay until
    // the next row overwrites them, which is why no reset is needed between rows.
    std::memcpy(inst.data.data(), &d, sizeof d);
    EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), expected.refusal == Refusal::None ? 1 : 0) << cut << ": " << c.what;
}

// Loads both plug-ins and one instance of each once per test, then runs every row on the cuts it
// names. Each row starts from a fresh copy of that cut's defaults, so one row's change never leaks
// into the next.
void RunCases(const std::vector<Case>& cases)
{
    PluginLibrary brovanel(rounded::PluginPath("Brovanel"));
    PluginLibrary torquemil(rounded::PluginPath("Torquemil"));
    // ASSERT here returns from RunCases only. The calling tests do nothing after it, so a plug-in
    // that fails to load ends the test, with the loader's error in the message.
    ASSERT_TRUE(brovanel.Loaded() && torquemil.Loaded()) << PluginLibrary::Error();
    TestInstance b, t;
    ASSERT_TRUE(b.Init(brovanel));
    ASSERT_TRUE(t.Init(torquemil));
    for (const Case& c : cases) {
        if (c.b) {
            BrovanelData d = BrovanelDefaults;
            c.brovanel(d);
            Expect("Brovanel", c, d, Brovanel::Check(d), *c.b, brovanel, b);
        }
        if (c.t) {
            TorquemilData d = TorquemilDefaults;
            c.torquemil(d);
            Expect("Torquemil", c, d, Torquemil::Check(d), *c.t, torquemil, t);
        }
    }
}

TEST(Check, WorkedCasesFailAtTheNamedTest) { RunCases(Cases()); }

TEST(Check, ChecksRunInEachCutsOrder) { RunCases(OrderCases()); }

// Brovanel tests its girdle edge heights on the right half only, Torquemil on all 48
// points. Both stones are mirror images of themselves, so only the test itself, on points
// of its own, shows the difference.
TEST(Check, GirdleEdgesAreTestedOnTheGivenPointsOnly)
{
    // The points are set by hand rather than built from an outline, so only their heights change
    // from one call to the next.
    Shape s = ShapeOf(BrovanelDefaults);
    // Zero-initialised. The loop puts each upper girdle edge point (index i) at +girdle/2 and each
    // lower one (FirstLowerEdge + i) at -girdle/2, both at x = y = 0.
    Point3D v[FirstTableCorner] = {};
    for (int i = 0; i < OutlinePoints; ++i) {
        v[i] = Point3D(0, 0, s.girdle / 2);
        v[FirstLowerEdge + i] = Point3D(0, 0, -s.girdle / 2);
    }
    // Lowering point 30's lower edge to -girdle puts it below -girdle/2 on the left half. A call
    // limited to HalfOutline points never reaches it and passes, while the call over all
    // OutlinePoints refuses with LowerEdgeLow at index 30.
    v[FirstLowerEdge + 30].z = -s.girdle;  // left half
    EXPECT_EQ(CheckGirdleEdges(s, v, HalfOutline).refusal, Refusal::None);
    const CheckResult all = CheckGirdleEdges(s, v, OutlinePoints);
    EXPECT_EQ(all.refusal, Refusal::LowerEdgeLow);
    EXPECT_EQ(all.index, 30);
    v[FirstLowerEdge + 30].z = -s.girdle / 2;  // equality passes
    v[5].z = s.girdle / 2;
    // With every point back at exactly ±girdle/2, the check over all points passes, so a height
    // equal to the bound is not refused.
    EXPECT_EQ(CheckGirdleEdges(s, v, OutlinePoints).refusal, Refusal::None);
}

}  // namespace
