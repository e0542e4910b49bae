// The plug-in conformance test: every plug-in the build makes runs through every case, as
// the test <plug-in>.<case>. The self-test runs the cases on broken fixtures and expects each
// to fail, so that every case is known to catch the fault it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BuiltPlugins.h"
#include "ConformanceChecks.h"
#include "HostTestSupport.h"

namespace {

// A test built at run time for one plug-in and one case; gtest creates an instance through the
// factory each time it runs the test.
class PluginConformance : public testing::Test {
public:
    PluginConformance(const ConformanceCase& c, std::string name, std::string path)
        : Case(c), Name(std::move(name)), Path(std::move(path))
    {
    }

    void TestBody() override
    {
        // The row is looked up by the plug-in's build name on every run; a plug-in with no row in
        // Expectations.cpp passes null, and the case named ExpectationRow must fail on that, as
        // PluginWithoutARowFails shows.
        const CheckResult result = Case.run(Path, FindExpectation(Name));
        // The report joins the plug-in, the case's name and its one-line description with the
        // case's own message, so a failure can be read without opening the case's source.
        EXPECT_TRUE(result.passed) << Name << " fails " << Case.name << " (" << Case.checks << "):\n  " << result.message;
    }

private:
    // Bound to an element of the span from ConformanceCases, so that element must outlive every
    // registered test, and those tests run only after RegisterPluginCases has returned.
    const ConformanceCase& Case;
    const std::string Name;
    const std::string Path;
};

void RegisterPluginCases()
{
    for (const BuiltPlugin& plugin : BuiltPlugins)
        for (const ConformanceCase& c : ConformanceCases()) {
            // Copied into strings so the factory lambda owns them by value; only the case is
            // captured by reference.
            const std::string name = plugin.name, path = plugin.path;
            // The suite is named after the plug-in and the test after the case, giving
            // <plug-in>.<case>; the two nulls leave the type and value parameters unnamed.
            testing::RegisterTest(plugin.name, c.name, nullptr, nullptr, __FILE__, __LINE__,
                                  [&c, name, path]() -> testing::Test* { return new PluginConformance(c, name, path); });
        }
}

// The host box fixture's own figures (it is no plug-in of the build, so it has no row in the
// table).
const PluginExpectation HostBoxRow = {
    .name = "HostBox",
    .vertexCount = 8,
    .facetCount = 6,
    .dataSize = 72,
    .symmetryCoefficient = 4,
    .answeredQueries = {BX_FacetColor, BX_FacetColor2, BX_VertexNumber, BX_HelpCutText, BX_FacetText, BX_CodeText,
                        BX_MaterialDescription, BX_OptimizationInfo1},
    .listedParameters = {1, 10, 37, 4126, 4110, 4120, 4146},
    .hiddenParameters = {7},
    .readOnlyParameters = {7},
    .cutVertex = {8, 4, 0, 4},
    .defaultValues = {{1, 4.0}, {10, 1.5}, {4126, 0.5}},
    .volume = 48.0,
};

// The baseline for the broken-fixture tests: without it, a case that failed on every plug-in would
// still pass ConformanceCatches.
TEST(ConformanceSelfTest, SoundFixturePassesEveryCase)
{
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    for (const ConformanceCase& c : ConformanceCases()) {
        const CheckResult result = c.run(fixture.Path, &HostBoxRow);
        EXPECT_TRUE(result.passed) << c.name << ": " << result.message;
    }
}

TEST(ConformanceSelfTest, PluginWithoutARowFails)
{
    // Only this case is run, with a null row, as the plug-in loop does for a plug-in without a
    // row; the message must name Expectations.cpp so the failure points at the table to extend.
    const CheckResult result = FindConformanceCase("ExpectationRow")->run(HostFixturePath("HostBox"), nullptr);
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.message.find("Expectations.cpp"), std::string::npos);
}

// A fixture with one fault, and the case that must catch it. The test is named after the
// case and the fault.
struct BrokenFixture {
    const char* caseName;
    const char* fault;  // what the fixture breaks
    const char* fixture;
    // Passed to SetDefect on the loaded fixture; DefectNone is used where the fault is built into
    // the fixture file itself, such as HostNoIsCorrect or HostUnreadableListed.
    int defect;
};

// A fault may serve several cases, as IsCorrectRefuses does for two; each caseName and fault pair
// must be unique and made of identifier characters, since together they become a test name.
const BrokenFixture BrokenFixtures[] = {
    {"ExportsBind", "NoIsCorrect", "HostNoIsCorrect", DefectNone},
    {"Attach", "CutCountZero", "HostBox", CutCountZero},
    {"Attach", "UnreadableListed", "HostUnreadableListed", DefectNone},
    {"CutList", "SecondCut", "HostBox", SecondCut},
    {"ClassRecord", "DataSizeAtLimit", "HostBox", DataSizeAtLimit},
    {"ClassRecord", "NullCutName", "HostBox", NullCutName},
    {"DefaultRecord", "InitDiamondWritesNothing", "HostBox", InitDiamondWritesNothing},
    {"ParameterList", "ListedReadOnly", "HostBox", ListedReadOnly},
    {"ParameterList", "UnreadableListed", "HostUnreadableListed", DefectNone},
    {"HiddenParameters", "AcceptsUnknownParameter", "HostBox", AcceptsUnknownParameter},
    {"ParameterRoundTrip", "WriteBackDrifts", "HostBox", WriteBackDrifts},
    {"DefaultValues", "InitDiamondWritesNothing", "HostBox", InitDiamondWritesNothing},
    {"UnknownParameter", "AcceptsUnknownParameter", "HostBox", AcceptsUnknownParameter},
    {"Queries", "AnswersDataVersion", "HostBox", AnswersDataVersion},
    {"Queries", "NoVertexNumber", "HostNoVertexNumber", DefectNone},
    {"FacetColors", "ColorListShort", "HostBox", ColorListShort},
    {"VertexNumber", "VertexNumberWrong", "HostBox", VertexNumberWrong},
    {"SymmetryCoefficient", "SymmetryUndefined", "HostBox", SymmetryUndefined},
    {"SidesTopology", "OpenTopology", "HostBox", OpenTopology},
    {"SidesTopology", "UnusedVertex", "HostBox", UnusedVertex},
    {"SidesTopology", "SidesFacetsAtLimit", "HostBox", SidesFacetsAtLimit},
    {"PlanarFacets", "NonPlanarFacet", "HostBox", NonPlanarFacet},
    {"Volume", "ReversedFacets", "HostBox", ReversedFacets},
    {"Volume", "NotFiniteVertices", "HostBox", NotFiniteVertices},
    {"IsCorrectPure", "IsCorrectWritesData", "HostBox", IsCorrectWritesData},
    {"IsCorrectPure", "IsCorrectWritesVertices", "HostBox", IsCorrectWritesVertices},
    {"IsCorrectPure", "IsCorrectRefuses", "HostBox", IsCorrectRefuses},
    {"TrialAcceptsOwnValues", "IsCorrectRefuses", "HostBox", IsCorrectRefuses},
    {"NotFiniteRecord", "AcceptsInfiniteDiameter", "HostBox", AcceptsInfiniteDiameter},
};

class ConformanceCatches : public testing::TestWithParam<BrokenFixture> {};

TEST_P(ConformanceCatches, TheFaultItNames)
{
    const BrokenFixture& b = GetParam();
    FixtureHandle fixture(HostFixturePath(b.fixture));
    ASSERT_TRUE(fixture.Loaded());
    // The defect is set after the load succeeds and before the case runs; every fixture, whichever
    // file it is, is then checked against HostBoxRow.
    fixture.SetDefect(b.defect);
    const ConformanceCase* c = FindConformanceCase(b.caseName);
    ASSERT_NE(c, nullptr);
    const CheckResult result = c->run(fixture.Path, &HostBoxRow);
    EXPECT_FALSE(result.passed) << b.caseName << " passes a fixture with the fault it should catch";
    // Failing is not enough: the case must also say why, since the plug-in tests print that
    // message as their report.
    EXPECT_FALSE(result.message.empty());
}

INSTANTIATE_TEST_SUITE_P(ConformanceSelfTest, ConformanceCatches, testing::ValuesIn(BrokenFixtures),
                         [](const testing::TestParamInfo<BrokenFixture>& info) {
                             // Joins case and fault, so the ReversedFacets row runs as
                             // ConformanceSelfTest/ConformanceCatches.TheFaultItNames/Volume_ReversedFacets.
                             return std::string(info.param.caseName) + "_" + info.param.fault;
                         });

// A case that no broken fixture makes fail is not known to work. The row check is shown
// failing by PluginWithoutARowFails.
TEST(ConformanceSelfTest, EveryCaseHasABrokenFixture)
{
    for (const ConformanceCase& c : ConformanceCases()) {
        // ExpectationRow fails only on a null row, which no entry of BrokenFixtures can give,
        // since each runs against HostBoxRow.
        if (std::string(c.name) == "ExpectationRow") continue;
        const bool covered = std::any_of(std::begin(BrokenFixtures), std::end(BrokenFixtures),
                                         [&c](const BrokenFixture& b) { return std::string(b.caseName) == c.name; });
        EXPECT_TRUE(covered) << c.name << " has no broken fixture that makes it fail";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The plug-in tests must be registered after gtest has read its flags and before
    // RUN_ALL_TESTS, which runs only the tests registered by then.
    RegisterPluginCases();
    return RUN_ALL_TESTS();
}
