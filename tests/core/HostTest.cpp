// The plug-in host against real fixture plug-in files: what Attach makes of each answer,
// the parameter list, the texts, and every malformed answer it must refuse or cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GemoraApp.h"
#include "HostTestSupport.h"

namespace {

// Each test gets a fresh app whose messages go to a recording sink, so tests can count what the
// host reports. Plugin() dereferences App->Plugin with no null check, so call it only after a load
// the test has asserted did not return ATTACH_FAILED.
class HostTest : public testing::Test {
protected:
    HostTest() { App->Messages = &Sink; }
    int Load(const std::string& fixture) { return App->LoadPlugin(HostFixturePath(fixture)); }
    CDiamondDLL& Plugin() { return *App->Plugin; }

    // Sink is declared before App, so it is built first and destroyed last, and stays alive for as
    // long as the app holds a pointer to it; keep this order.
    RecordingMessageSink Sink;
    std::unique_ptr<CGemoraApp> App = std::make_unique<CGemoraApp>();
};

// One row per fixture: the expected LoadPlugin result, the expected ColorScheme (-1 for none),
// which of the three colour schemes the plug-in gives, and whether cut-vertex info is reported.
struct VariantCase {
    const char* fixture;
    int result;
    int colorScheme;
    bool given[3];
    bool hasCutVertex;
};

class AttachVariant : public HostTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(AttachVariant, ReportsWhatThePluginGives)
{
    const VariantCase& c = GetParam();
    EXPECT_EQ(Load(c.fixture), c.result);
    EXPECT_EQ(App->ColorScheme, c.colorScheme);
    // HasFacetColors is checked as derived from the scheme: a negative scheme means no facet
    // colours.
    EXPECT_EQ(App->HasFacetColors, c.colorScheme >= 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(App->ColorSchemeGiven[k], c.given[k]) << "scheme " << k;
    EXPECT_EQ(App->HasCutVertex, c.hasCutVertex);
    // The partial results ATTACH_NO_COLORS and ATTACH_NO_CUTVERTEX still leave the plug-in
    // attached; only ATTACH_FAILED leaves Plugin null.
    EXPECT_NE(App->Plugin, nullptr);
}

// In both coloured rows ColorScheme is the lowest given scheme: HostBox gives 0 and 2 and gets 0,
// while HostColor1Only gives only 1 and gets 1. HostBare lacks both colours and cut vertex, yet
// returns ATTACH_NO_CUTVERTEX, so the missing cut vertex wins over the missing colours. The
// fixture name becomes the test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Fixtures, AttachVariant,
                         testing::Values(VariantCase{"HostBox", ATTACH_OK, 0, {true, false, true}, true},
                                         VariantCase{"HostNoColors", ATTACH_NO_COLORS, -1, {false, false, false}, true},
                                         VariantCase{"HostColor1Only", ATTACH_OK, 1, {false, true, false}, true},
                                         VariantCase{"HostNoVertexNumber", ATTACH_NO_CUTVERTEX, 0, {true, false, true}, false},
                                         VariantCase{"HostBare", ATTACH_NO_CUTVERTEX, -1, {false, false, false}, false}),
                         [](const testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.fixture); });

TEST_F(HostTest, MissingExportFailsBeforeAnyCall)
{
    // The handle opens the same fixture on its own so the test can count calls into it; a count of
    // zero shows the missing export is found before the host calls the plug-in at all.
    FixtureHandle fixture(HostFixturePath("HostNoIsCorrect"));
    ASSERT_TRUE(fixture.Loaded());
    EXPECT_EQ(Load("HostNoIsCorrect"), ATTACH_FAILED);
    EXPECT_EQ(fixture.CallCount(), 0);
    EXPECT_EQ(App->Plugin, nullptr);
    // A refused load leaves neither an instance nor an open module behind.
    EXPECT_EQ(App->PluginModule, nullptr);
}

// Two ways to fail: a file that exists but holds text instead of a shared library, and a path that
// does not exist. EXPECT does not return, so the temporary file is removed even when a check
// fails.
TEST_F(HostTest, FileThatIsNoLibraryFails)
{
    const std::string path = testing::TempDir() + "not_a_plugin.so";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a shared library\n", file);
    std::fclose(file);
    EXPECT_EQ(App->LoadPlugin(path), ATTACH_FAILED);
    EXPECT_EQ(App->Plugin, nullptr);
    EXPECT_EQ(App->LoadPlugin(testing::TempDir() + "missing.so"), ATTACH_FAILED);
    std::remove(path.c_str());
}

TEST_F(HostTest, BoxLoadsWholly)
{
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    EXPECT_EQ(Plugin().Name, "Host box");
    EXPECT_EQ(Plugin().GetClassId()->Data1, 0x3d2c1b0au);
    EXPECT_EQ(Plugin().Cut.dataSize, 72);
    // The instance's data size matches the size its class record gives.
    EXPECT_EQ(Plugin().Cut.classDiamond->dataSize, 72);
    EXPECT_EQ(Plugin().InterfaceVersion, 1);
    EXPECT_EQ(Plugin().CutId, 1);
    EXPECT_EQ(App->CutCount, 1);
    // The 30 entries make the six facets that RebuildModel finds below.
    ASSERT_EQ(Plugin().Sides().size(), 31u);  // 30 entries, then the end mark
    EXPECT_EQ(Plugin().Sides().back(), MAXPHINDEX);
    EXPECT_EQ(Plugin().VertexCount, 8);
    EXPECT_EQ(App->GirdleDiameter, 4.0);
    EXPECT_TRUE(Sink.Messages.empty());

    EXPECT_EQ(App->CutVertexInfo.nAll, 8);
    EXPECT_EQ(App->CutVertexInfo.nCrown, 4);
    EXPECT_TRUE(App->HasHelpText);
    EXPECT_STREQ(App->HelpText, "Box fixture: #1 is \"one\".");
    EXPECT_STREQ(App->CodeText, "#include \"box.h\"");
    // Only seven names are compared: the box names six facets, and the seventh shows that names
    // past the plug-in's list stay empty.
    const std::vector<std::string> names(App->FacetNames.begin(), App->FacetNames.begin() + 7);
    EXPECT_EQ(names, (std::vector<std::string>{"top", "bottom", "front", "back", "left", "right", ""}));

    // The box answers only the newer symmetry query; -1 is what an unanswered query reads as.
    EXPECT_EQ(Plugin().GetSymmetryCoefficient(BX_OptimizationInfo1), 4);
    EXPECT_EQ(Plugin().GetSymmetryCoefficient(BX_OptimizationInfo), -1);
    EXPECT_TRUE(Plugin().IsCutCorrect());
    EXPECT_EQ(Plugin().SetMaterialInterface(), 1);

    EXPECT_TRUE(App->RebuildModel());
    EXPECT_EQ(App->Model.Facets.size(), 6u);
    EXPECT_EQ(App->Model.FacetStatus, std::vector<int>(6, FACET_OK));
    EXPECT_DOUBLE_EQ(App->Volume, 48.0);
}

TEST_F(HostTest, ColoursOfTheGivenSchemesAreConverted)
{
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    // checks and facet are parallel arrays: entry i tests colour code checks[i].second of scheme
    // checks[i].first on facet[i]. For example, i = 2 expects facet 0 of scheme 2 to hold the
    // colour of code 96. The codes are not decoded here: each one is compared against
    // FacetColorFromCode.
    const std::pair<int, int> checks[] = {{0, 50}, {0, 55}, {2, 96}, {2, 100}, {2, 0}};
    const int facet[] = {0, 5, 0, 1, 2};
    for (size_t i = 0; i < std::size(checks); ++i) {
        const auto [scheme, code] = checks[i];
        const FacetColor expected = FacetColorFromCode(code);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(App->FacetColors[scheme][facet[i]][c], expected[c]) << "scheme " << scheme << " code " << code;
    }
    // Facets past the end mark and schemes not given keep their colour.
    EXPECT_EQ(App->FacetColors[0][6][0], 0.8f);
    // The box gives no scheme 1, so that scheme is never converted.
    EXPECT_EQ(App->FacetColors[1][0][0], 0.8f);
}

// Colours are not cleared on load. After a colourless plug-in, only HasFacetColors and ColorScheme
// tell that the colours in FacetColors are not in use.
TEST_F(HostTest, ColourlessPluginAfterAColouredOne)
{
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    EXPECT_EQ(Load("HostNoColors"), ATTACH_NO_COLORS);
    EXPECT_FALSE(App->HasFacetColors);
    EXPECT_EQ(App->ColorScheme, -1);
    EXPECT_EQ(App->FacetColors[0][1][0], 1.0f);  // the earlier plug-in's red stays
    EXPECT_EQ(App->FacetColors[0][1][1], 0.0f);
}

// Unlike colours, help text, code text, facet names and cut-vertex counts are reset on every load,
// so nothing of HostBox survives into HostBare; -1 marks a count as unknown.
TEST_F(HostTest, LoadStartsFromACleanSlate)
{
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    ASSERT_EQ(Load("HostBare"), ATTACH_NO_CUTVERTEX);
    EXPECT_FALSE(App->HasHelpText);
    EXPECT_STREQ(App->HelpText, "");
    EXPECT_STREQ(App->CodeText, "");
    EXPECT_TRUE(std::all_of(App->FacetNames.begin(), App->FacetNames.end(), [](const std::string& n) { return n.empty(); }));
    EXPECT_EQ(App->CutVertexInfo.nAll, -1);
    EXPECT_EQ(App->CutVertexInfo.nPavilion, -1);
}

TEST_F(HostTest, ParameterRows)
{
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    struct Row {
        int id;
        const char* name;
        const char* internalName;
        int unit;
        bool readOnly;
    };
    // Rows are expected in this order. The last row, read-only Table, is counted in
    // TotalParamCount (8) but not in ListedParamCount (7), so the extra row comes after the listed
    // ones.
    const Row expected[] = {
        {1, "Diameter", "GirdleDiameter", UNIT_MM, false},
        {10, "Ratio", "GirdleRatio", UNIT_NUM, false},
        {37, "Girdle thickness", "GirdleHeight_GIA", UNIT_PERCENT, false},
        {4126, "Height", "BX_UserParameterNumber", UNIT_NUM, false},
        {4110, "Percent shown as angle", "BX_UserParameterPercent4", UNIT_DEGREE, false},  // keeps its format's unit
        {4120, "Angle given as percent", "BX_UserParameterAngle4", UNIT_DEGREE, false},    // the range decides
        {4146, "Plain", "BX_UserParameterOther", UNIT_NUM, false},                          // no PF_IOFUNC
        {7, "Table", "Crown", UNIT_PERCENT, true},                                         // hidden, refuses its value
    };
    ASSERT_EQ(Plugin().Params.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ParamEntry& row = Plugin().Params[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(row.Id, expected[i].id);
        // ParameterId maps a row index to its parameter ID and gives -1 past the last row, as
        // index 8 shows below.
        EXPECT_EQ(Plugin().ParameterId(int(i)), expected[i].id);
        EXPECT_EQ(row.Name, expected[i].name);
        // The copies must hold the same name and unit as the rows they copy.
        EXPECT_EQ(row.NameCopy, expected[i].name);
        EXPECT_EQ(row.InternalName, expected[i].internalName);
        EXPECT_EQ(row.Unit, expected[i].unit);
        EXPECT_EQ(row.UnitCopy, expected[i].unit);
        EXPECT_EQ(row.ReadOnly, expected[i].readOnly);
    }
    EXPECT_EQ(App->ListedParamCount, 7);
    EXPECT_EQ(App->TotalParamCount, 8);
    EXPECT_EQ(Plugin().ParameterId(8), -1);
}

TEST_F(HostTest, UnreadableListedParametersAreDroppedWithOneMessage)
{
    // Listed IDs 87, 4150 and 4151 cannot be read and are dropped. Only one message comes out,
    // naming 4150 alone, and it must match the text byte for byte, including the space before the
    // first newline.
    ASSERT_NE(Load("HostUnreadableListed"), ATTACH_FAILED);
    ASSERT_EQ(Sink.Messages.size(), 1u);
    EXPECT_EQ(Sink.Messages[0],
              "Extra parameter in list of parameters \n in the full cut panel (BX_FullParameterList).\n"
              " Internal parameter number:  4150");
    // The warning flag is cleared once it has fired, so the repeated load below adds no second
    // message.
    EXPECT_FALSE(App->WarnExtraParameter);
    for (const ParamEntry& row : Plugin().Params)
        EXPECT_TRUE(row.Id != 87 && row.Id != 4150 && row.Id != 4151) << row.Id;
    EXPECT_EQ(App->ListedParamCount, 7);

    // A later load without the warning set says nothing.
    ASSERT_NE(Load("HostUnreadableListed"), ATTACH_FAILED);
    EXPECT_EQ(Sink.Messages.size(), 1u);
}

TEST_F(HostTest, RefusedReadStoresThePresetAsDiameter)
{
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    // After the load, changing CutId makes the fixture refuse the read. ReadParameter then returns
    // 0, yet the preset 1001 still reaches both the output value and GirdleDiameter.
    Plugin().CutId = 2;  // the plug-in refuses every other cut
    double value = 0.0;
    EXPECT_EQ(Plugin().ReadParameter(1, &value), 0);
    EXPECT_EQ(value, 1001.0);
    EXPECT_EQ(App->GirdleDiameter, 1001.0);
}

TEST_F(HostTest, CutIndexBeyondTheListFails)
{
    // The handle stays alive across both loads, so the defect set on it reaches the second load.
    // With CutIndex 1 and only one cut, the index is out of range and the load fails. With
    // SecondCut there are two cuts, and index 1 selects CutId 2; the box earlier loaded at the
    // default index with CutId 1.
    FixtureHandle fixture(HostFixturePath("HostBox"));
    App->CutIndex = 1;
    EXPECT_EQ(Load("HostBox"), ATTACH_FAILED);
    fixture.SetDefect(SecondCut);
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    EXPECT_EQ(App->CutCount, 2);
    EXPECT_EQ(Plugin().CutId, 2);
}

TEST_F(HostTest, DataBlockIsZeroBeforeInitDiamond)
{
    FixtureHandle fixture(HostFixturePath("HostBox"));
    fixture.SetDefect(InitDiamondWritesNothing);
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    const auto* bytes = static_cast<const unsigned char*>(Plugin().Cut.data);
    // Every byte of the data block is zero, so the host zeroes the block itself before InitDiamond
    // runs; the plug-in is not relied on to fill it.
    EXPECT_TRUE(std::all_of(bytes, bytes + Plugin().Cut.dataSize, [](unsigned char b) { return b == 0; }));
}

TEST_F(HostTest, TrialCopyHasItsOwnRecordAndAFullVertexArray)
{
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    const std::unique_ptr<CDiamondDLL> trial = Plugin().MakeTrialCopy();
    ASSERT_NE(trial, nullptr);
    // The instance's members are packed: they are taken by value.
    const ClassDiamondCutting* trialClass = trial->Cut.classDiamond;
    const ClassDiamondCutting* realClass = Plugin().Cut.classDiamond;
    const void* trialData = trial->Cut.data;
    const void* realData = Plugin().Cut.data;
    ASSERT_NE(trialClass, nullptr);
    // The trial has its own class record and data block, but they start as byte copies of the real
    // one's, with the same parameters and vertices.
    EXPECT_NE(trialClass, realClass);
    EXPECT_EQ(trialClass->dataSize, 72);
    EXPECT_NE(trialData, realData);
    EXPECT_EQ(std::memcmp(trialData, realData, 72), 0);
    EXPECT_EQ(trial->Params.size(), Plugin().Params.size());
    EXPECT_EQ(trial->Cut.vertex[7], Plugin().Cut.vertex[7]);

    double diameter = 5.0;
    // Writing diameter 5 to the trial leaves the real instance reading 4, which shows the two data
    // blocks are separate.
    EXPECT_EQ(trial->WriteParameter(1, &diameter), 1);
    EXPECT_TRUE(trial->IsCutCorrect());
    double real = 0.0;
    Plugin().ReadParameter(1, &real);
    EXPECT_EQ(real, 4.0);

    // A plug-in may write any of the QV_MaxVertices vertices of the trial, as of the real one.
    fixture.SetDefect(SidesIndexAtLimit);
    // The defect is set after the trial was made and takes effect on UpdateVertices. Writing
    // vertex 999 shows the trial's vertex array is as large as the real one's.
    EXPECT_EQ(trial->UpdateVertices(), 1);
    EXPECT_EQ(trial->Cut.vertex[999], Point3D(-3.75, 2.5, 1.25));
}

TEST_F(HostTest, TrialFailsWhenThePluginRefusesItsClassRecord)
{
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_EQ(Load("HostBox"), ATTACH_OK);
    // The class record is refused only after a sound load, so the original instance exists but no
    // trial can be made from it.
    fixture.SetDefect(ClassRefused);
    EXPECT_EQ(Plugin().MakeTrialCopy(), nullptr);
}

// ---------------------------------------------------------------------------------
// Malformed answers
// ---------------------------------------------------------------------------------

struct DefectCase {
    const char* label;
    int defect;
    int result;
    // check runs only when the result is not ATTACH_FAILED and check is set; the refused rows
    // leave it as nullptr.
    std::function<void(CGemoraApp&)> check;
};

class MalformedAnswer : public HostTest, public testing::WithParamInterface<DefectCase> {};

TEST_P(MalformedAnswer, IsRefusedOrCut)
{
    const DefectCase& c = GetParam();
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    fixture.SetDefect(c.defect);
    // Each case loads HostBox again, replacing whatever the previous load left.
    EXPECT_EQ(Load("HostBox"), c.result);
    if (c.result == ATTACH_FAILED) {
        EXPECT_EQ(App->Plugin, nullptr);
        EXPECT_EQ(App->PluginModule, nullptr);
    } else if (c.check) {
        ASSERT_NE(App->Plugin, nullptr);
        c.check(*App);
    }
    // The same file without the defect loads again.
    fixture.SetDefect(DefectNone);
    EXPECT_EQ(Load("HostBox"), ATTACH_OK);
}

// An empty check for the sound row, which has nothing to test beyond a load that succeeds.
void NoChecks(CGemoraApp&) {}

// Several rows pair a limit with the case just past it: a cut count over 100 is cut to 100; a data
// size of 65536 is accepted while DataSizeOverLimit is refused; the sides list reaches its entry,
// index and facet limits before being refused.
INSTANTIATE_TEST_SUITE_P(
    Defects, MalformedAnswer,
    testing::Values(
        DefectCase{"CutCountZero", CutCountZero, ATTACH_FAILED, nullptr},
        DefectCase{"CutCountNegative", CutCountNegative, ATTACH_FAILED, nullptr},
        DefectCase{"CutCountOver100", CutCountOver100, ATTACH_OK, [](CGemoraApp& app) { EXPECT_EQ(app.CutCount, 100); }},
        DefectCase{"ClassRefused", ClassRefused, ATTACH_FAILED, nullptr},
        DefectCase{"DataSizeZero", DataSizeZero, ATTACH_FAILED, nullptr},
        DefectCase{"DataSizeNegative", DataSizeNegative, ATTACH_FAILED, nullptr},
        DefectCase{"DataSizeHuge", DataSizeHuge, ATTACH_FAILED, nullptr},
        DefectCase{"DataSizeOverLimit", DataSizeOverLimit, ATTACH_FAILED, nullptr},
        DefectCase{"DataSizeAtLimit", DataSizeAtLimit, ATTACH_OK,
                   [](CGemoraApp& app) { EXPECT_EQ(app.Plugin->Cut.dataSize, 65536); }},
        DefectCase{"SidesNull", SidesNull, ATTACH_FAILED, nullptr},
        DefectCase{"SidesNoEndMark", SidesNoEndMark, ATTACH_FAILED, nullptr},
        DefectCase{"SidesUnclosed", SidesUnclosed, ATTACH_FAILED, nullptr},
        DefectCase{"SidesTwoCorners", SidesTwoCorners, ATTACH_FAILED, nullptr},
        DefectCase{"SidesIndexOverLimit", SidesIndexOverLimit, ATTACH_FAILED, nullptr},
        DefectCase{"SidesFacetsOverLimit", SidesFacetsOverLimit, ATTACH_FAILED, nullptr},
        DefectCase{"SidesEmpty", SidesEmpty, ATTACH_OK,
                   [](CGemoraApp& app) {
                       // With no entries, VertexCount is still 1, there are no facets to build,
                       // RebuildModel fails and Volume stays 0.
                       EXPECT_EQ(app.Plugin->Sides().size(), 1u);  // the end mark alone
                       EXPECT_EQ(app.Plugin->VertexCount, 1);
                       EXPECT_FALSE(app.RebuildModel());
                       EXPECT_TRUE(app.Model.Facets.empty());
                       EXPECT_EQ(app.Volume, 0.0);
                   }},
        DefectCase{"SidesEntriesAtLimit", SidesEntriesAtLimit, ATTACH_OK,
                   [](CGemoraApp& app) {
                       EXPECT_EQ(app.Plugin->Sides().size(), 10001u);  // and the end mark
                       app.RebuildModel();
                       // 10000 entries build 1000 facets, ten entries each.
                       EXPECT_EQ(app.Model.Facets.size(), 1000u);
                   }},
        DefectCase{"SidesIndexAtLimit", SidesIndexAtLimit, ATTACH_OK,
                   [](CGemoraApp& app) {
                       // The highest allowed index leaves the shape unchanged: the volume is still
                       // the box's 48.
                       EXPECT_EQ(app.Plugin->VertexCount, 1000);
                       EXPECT_TRUE(app.RebuildModel());
                       EXPECT_DOUBLE_EQ(app.Volume, 48.0);
                   }},
        DefectCase{"SidesFacetsAtLimit", SidesFacetsAtLimit, ATTACH_OK,
                   [](CGemoraApp& app) {
                       app.RebuildModel();
                       ASSERT_EQ(app.Model.Facets.size(), 1024u);
                       // The first and last facets share a ring, so facets may repeat within the
                       // 1024 limit.
                       EXPECT_EQ(app.Model.Facets[0].Ring, app.Model.Facets[1023].Ring);
                   }},
        DefectCase{"NullCutName", NullCutName, ATTACH_OK, [](CGemoraApp& app) { EXPECT_EQ(app.Plugin->Name, ""); }},
        DefectCase{"LongCutName", LongCutName, ATTACH_OK,
                   [](CGemoraApp& app) { EXPECT_EQ(app.Plugin->Name, std::string(MaxPluginNameLength, 'N')); }},
        DefectCase{"InitDiamondRefuses", InitDiamondRefuses, ATTACH_FAILED, nullptr},
        DefectCase{"ListCountNegative", ListCountNegative, ATTACH_FAILED, nullptr},
        DefectCase{"ListCountOverBuffer", ListCountOverBuffer, ATTACH_FAILED, nullptr},
        DefectCase{"ListUnanswered", ListUnanswered, ATTACH_OK,
                   [](CGemoraApp& app) {
                       EXPECT_TRUE(app.Plugin->Params.empty());
                       EXPECT_EQ(app.TotalParamCount, 0);
                   }},
        DefectCase{"NullParameterName", NullParameterName, ATTACH_OK,
                   [](CGemoraApp& app) {
                       ASSERT_EQ(app.Plugin->Params[1].Id, 10);
                       EXPECT_EQ(app.Plugin->Params[1].Name, "");
                   }},
        DefectCase{"ListedReadOnly", ListedReadOnly, ATTACH_OK,
                   [](CGemoraApp& app) { EXPECT_TRUE(app.Plugin->Params[1].ReadOnly); }},
        DefectCase{"HelpTextUnterminated", HelpTextUnterminated, ATTACH_OK,
                   [](CGemoraApp& app) { EXPECT_EQ(strnlen(app.HelpText, QV_HelpTextSize), size_t(QV_HelpTextSize - 1)); }},
        DefectCase{"CodeTextUnterminated", CodeTextUnterminated, ATTACH_OK,
                   [](CGemoraApp& app) {
                       EXPECT_EQ(strnlen(app.CodeText, QV_CodeTextSize), size_t(QV_CodeTextSize - 1));
                       EXPECT_EQ(app.CodeText[0], '#');
                   }},
        DefectCase{"FacetTextUnterminated", FacetTextUnterminated, ATTACH_OK,
                   [](CGemoraApp& app) {
                       // A name that fills its whole field with no terminator is kept at
                       // QV_FacetNameLength characters and does not run into the next name.
                       EXPECT_EQ(app.FacetNames[0], std::string(QV_FacetNameLength, 'f'));
                       EXPECT_EQ(app.FacetNames[1], "");
                   }},
        DefectCase{"FacetNameLong", FacetNameLong, ATTACH_OK,
                   [](CGemoraApp& app) {
                       // The long first name is cut to 19 characters, and the cut does not shift
                       // the second name.
                       EXPECT_EQ(app.FacetNames[0], "abcdefghijklmnopqrs");
                       EXPECT_EQ(app.FacetNames[1], "second");
                   }},
        DefectCase{"FacetNamesMany", FacetNamesMany, ATTACH_OK,
                   [](CGemoraApp& app) { EXPECT_EQ(app.FacetNames[QV_MaxFacetNames - 1], "L"); }},
        DefectCase{"NotFiniteVertices", NotFiniteVertices, ATTACH_OK,
                   [](CGemoraApp& app) {
                       EXPECT_FALSE(app.RebuildModel());
                       // Non-finite vertices make the model fail, and no carat weight can be
                       // derived from the resulting volume and density.
                       EXPECT_FALSE(CutModel::CaratWeight(app.Volume, app.Density).has_value());
                   }},
        DefectCase{"Reversed", ReversedFacets, ATTACH_OK, [](CGemoraApp& app) { EXPECT_FALSE(app.RebuildModel()); }},
        DefectCase{"NoDefect", DefectNone, ATTACH_OK, NoChecks}),
    [](const testing::TestParamInfo<DefectCase>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// How the host reads a plug-in's answers: IsCorrect means "correct" only with 1, and an
// unanswered symmetry query leaves the older one to answer.
TEST_F(HostTest, ReadsTheAnswersOfIsCorrectAndTheSymmetryQueries)
{
    struct Case {
        const char* label;
        int defect;
        bool correct;
        int symmetry1;  // BX_OptimizationInfo1
        int symmetry;   // BX_OptimizationInfo
    };
    // The last two rows show that each query answers on its own: with only the older query given,
    // the newer one reads -1 and the older one reads 3.
    const Case cases[] = {
        {"sound", DefectNone, true, 4, -1},
        {"IsCorrect answers 2", IsCorrectAnswersTwo, false, 4, -1},
        {"IsCorrect answers -1", IsCorrectAnswersMinusOne, false, 4, -1},
        {"no symmetry at all", SymmetryUndefined, true, -1, -1},
        {"only the older symmetry query", SymmetryOnlyOlder, true, -1, 3},
    };
    for (const Case& c : cases) {
        // Each case opens its own handle, so the defect applies only to this iteration's load.
        FixtureHandle fixture(HostFixturePath("HostBox"));
        ASSERT_TRUE(fixture.Loaded());
        fixture.SetDefect(c.defect);
        // An ASSERT failure here ends the whole test and skips the remaining cases, and the label
        // tells which case failed.
        ASSERT_NE(Load("HostBox"), ATTACH_FAILED) << c.label;
        EXPECT_EQ(Plugin().IsCutCorrect(), c.correct) << c.label;
        EXPECT_EQ(Plugin().GetSymmetryCoefficient(BX_OptimizationInfo1), c.symmetry1) << c.label;
        EXPECT_EQ(Plugin().GetSymmetryCoefficient(BX_OptimizationInfo), c.symmetry) << c.label;
        // Unloading before the next case makes each load start with no plug-in attached.
        App->UnloadPlugin();
    }
}

}  // namespace
