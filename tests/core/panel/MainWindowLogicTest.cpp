// Tests of the main window's logic against the real plug-in host: the load and reset roads,
// check boxes, cut number, full screen, the parameter panel and its change policy, the key
// commands and the arrow buttons. The Cube fixture and the probe plug-ins give the cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "GemoraApp.h"
#include "HostTestSupport.h"
#include "MainWindowFakes.h"

namespace {

// Drives MainWindowLogic and its ParameterPanel through their handlers the way the dialog would,
// against real plug-in files loaded by the host, and checks what the recording fakes saw. Each
// test starts from a fixture whose controls, view, tool and message fakes are wired to one
// CGemoraApp and one MainWindowLogic, and SetUp runs OnInitDialog before any test body. Load
// queues a file-dialog answer and clicks the load button, so every panel, key or cut-number test
// must load first to have rows. Read and Set go straight to the bound plug-in, so they show what a
// change actually wrote, apart from what the table shows. CubePath and Probe build plug-in paths
// from directories given at build time.
const std::string CubePath = std::string(GEMORA_FIXTURE_DIR) + "/Cube.so";
// An empty variant names the plain probe; Probe("Help") gives the PanelProbeHelp.so file in the
// same directory, and so on for each variant used below.
std::string Probe(const char* variant = "") { return std::string(PANEL_PROBE_DIR) + "/PanelProbe" + variant + ".so"; }

// Rows of the probe plug-in.
enum ProbeRow { RowDiameter, RowRatio, RowHeight, RowTilt, RowShare, RowCuletX, RowTotal, RowFailMode, RowGirdle };
// Identifier of the probe's Height row, matching its identifier cell; FailModeId is the row whose
// value, once written, makes the probe's later calls fail in the ways the fail-mode tests below
// show.
constexpr int HeightId = 4126;
constexpr int FailModeId = 4127;
// Text colours as RecordingControls stores them for the cut name and the carat weight;
// NameAndWeightRed and NameAndWeightBlack compare both fields against these.
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Black = 0x000000;

// Members are built in declaration order, so app exists before logic binds to it and panel is
// taken from logic last; every TEST_F gets a fresh set.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink is attached before OnInitDialog so that any message start-up raises is
        // recorded. The path given yields ExeName "Gemora", its last component, as the first test
        // checks.
        app->Messages = &sink;
        logic.OnInitDialog("/opt/gemora/bin/Gemora");
    }

    void Load(const std::string& path)
    {
        // Queues the path as the answer the file dialog gives and clicks the load button, the same
        // road a user takes.
        controls.FileAnswers.push_back(path);
        logic.OnBnClickedLoadDllCut();
    }
    double Read(int id)
    {
        // Reads by identifier, not by row. A return other than 1 fails the test but still returns,
        // giving 0.0 when nothing was written; EXPECT is used because ASSERT cannot return from a
        // function with a value.
        double v = 0.0;
        EXPECT_EQ(app->Plugin->ReadParameter(id, &v), 1) << id;
        return v;
    }
    // Writes straight to the plug-in, bypassing the panel's change policy; used to switch the
    // probe's fail mode on and off.
    void Set(int id, double v) { ASSERT_EQ(app->Plugin->WriteParameter(id, &v), 1); }
    // at() throws on a missing row or column, so reading a cell of an empty or short table fails
    // the test instead of reading past the end.
    std::string Cell(int row, int column) const { return controls.Rows.at(size_t(row)).at(size_t(column)); }
    // Selects a row as a click on its name would, then changes it.
    ChangeResult Change(int row, double value, int mode)
    {
        // Setting SelectedRow directly skips the click handlers, so neither the arrow buttons nor
        // the value edit move; only the change policy runs.
        panel.SelectedRow = row;
        return panel.ChangeParameter(value, mode);
    }
    bool NameAndWeightRed() const
    {
        // Both fields must agree; at() fails the test if a colour was never set for either.
        return controls.TextColor.at(IDC_CUT_NAME) == Red && controls.TextColor.at(IDC_CARAT_WEIGHT) == Red;
    }
    bool NameAndWeightBlack() const
    {
        return controls.TextColor.at(IDC_CUT_NAME) == Black && controls.TextColor.at(IDC_CARAT_WEIGHT) == Black;
    }
    std::string TempFile(const std::string& name, const std::string& content)
    {
        // The process id prefixes the name so runs of the test binary that share one temporary
        // directory do not write over each other's files.
        const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is handed to the loader.
        std::ofstream(path) << content;
        return path;
    }

    std::unique_ptr<CGemoraApp> app = std::make_unique<CGemoraApp>();
    RecordingControls controls;
    RecordingView view;
    RecordingTools tools;
    RecordingSink sink;
    // Takes references to app and the three fakes, so it must stay after them in the member list.
    MainWindowLogic logic{*app, controls, view, tools};
    // A reference into logic, valid for the fixture's life; tests read and set its public state
    // directly.
    ParameterPanel& panel = logic.Panel();
};

// ---------------------------------------------------------------------------------
// Start, load, unload
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, StartsWithTheOptionsOfTheApplicationAndAnEmptyTable)
{
    // The convex, broken-planes and correct checks, the axes and the facet edges start checked;
    // the rest start unchecked.
    const std::pair<int, bool> boxes[] = {
        {IDC_ADDITIONAL_TEST, false}, {IDC_BACK_PLANES, false}, {IDC_CHECK_CONVEX, true},
        {IDC_CHECK_BROKEN_PLANES, true}, {IDC_CHECK_CORRECT, true}, {IDC_VEMAR_NAMES, false},
        {IDC_ADDITIONAL_PARS, false}, {IDC_SHOW_AXES, true}, {IDC_FACET_LABELS, false}, {IDC_FACET_EDGE, true},
    };
    for (const auto& [id, checked] : boxes)
        EXPECT_EQ(controls.Checked.at(id), checked) << id;
    EXPECT_TRUE(app->FacetEdge);
    // The cut's help, the vertex table and the planes table stay disabled until a plug-in is
    // loaded.
    for (int id : {IDC_HELP_CUT, IDC_VERTEX, IDC_PLANES})
        EXPECT_FALSE(controls.Enabled.at(id)) << id;
    EXPECT_EQ(controls.Title, "Gemora");
    EXPECT_EQ(app->ExeName, "Gemora");
    EXPECT_EQ(controls.Status, (std::array<std::string, 3>{"Facet = ", "Vertex: ", "Plane: "}));
    // Slider range 0..4 at position 2 goes with the default steps below: 0.1 for numbers, 0.02 for
    // percent rows and one degree in radians for angles.
    EXPECT_EQ(controls.SliderRange, std::make_pair(0, 4));
    EXPECT_EQ(controls.SliderPosition, 2);
    EXPECT_EQ(panel.NumberStep, 0.1);
    EXPECT_EQ(panel.PercentStep, 0.02);
    EXPECT_EQ(panel.AngleStep, 0.01745329251994);
    EXPECT_EQ(controls.Columns.size(), 9u);
    EXPECT_TRUE(controls.Rows.empty());
    // With no plug-in there are no rows, so a change has no row to act on.
    EXPECT_EQ(panel.ChangeParameter(1.0, CHANGE_SET), ChangeResult::NoRow);
}

TEST_F(MainWindowTest, LoadingTheCubeShowsItsTextsTableAndWeight)
{
    Load(CubePath);
    ASSERT_TRUE(app->Plugin);
    EXPECT_EQ(controls.DialogTitle, "DLL");
    ASSERT_EQ(controls.DialogFilters.size(), 2u);
    // Of the two filters offered, the one selected must be the shared-object pattern.
    EXPECT_STREQ(controls.DialogFilters[controls.DialogSelectedFilter].Pattern, "*.so");
    EXPECT_EQ(controls.Text[IDC_CUT_NAME], "Cube");
    // The exe name, five spaces, then the full path of the loaded plug-in.
    EXPECT_EQ(controls.Title, "Gemora     " + CubePath);
    EXPECT_EQ(controls.Text[IDC_CLASS_ID], "{6A1F3C20-51D2-4E0B-9A41-1C7E02B358C6}");
    EXPECT_EQ(controls.Text[IDC_SYMMETRY], "4");
    // 216 x 3.522 / 200 = 3.8038, shown with two decimals.
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80");  // 216 mm^3 x 3.522 / 200
    EXPECT_TRUE(NameAndWeightBlack());
    // A single-cut plug-in: the cut number shows 0 and the spin box can only reach 0.
    EXPECT_EQ(controls.Text[IDC_CUT_NUMBER], "0");
    EXPECT_EQ(controls.SpinRange, std::make_pair(0, 0));
    EXPECT_TRUE(controls.Enabled[IDC_VERTEX]);
    EXPECT_TRUE(controls.Enabled[IDC_PLANES]);
    EXPECT_TRUE(controls.Enabled[IDC_CR_GD_PAV]);
    EXPECT_FALSE(controls.Enabled[IDC_HELP_CUT]);
    // The load resets the view once.
    EXPECT_EQ(view.Resets, 1);

    // Each row: name, internal name, identifier, access, unit, value, the "<" and ">" cells, then
    // an empty ninth column.
    const std::vector<std::vector<std::string>> rows = {
        {"Diameter", "BX_Diameter", "1", "WR", "mm", "6.00", "<", ">", ""},
        {"Girdle ratio", "BX_GirdleRatio", "10", "WR", "num", "1.00", "<", ">", ""},
        {"Height", "BX_UserParameterNumber", "4126", "WR", "num", "1.00", "<", ">", ""},
        {"Second diameter", "BX_UserParameterMetric", "4136", "WR", "mm", "6.00", "<", ">", ""},
    };
    EXPECT_EQ(controls.Rows, rows);
    // Row 0 is selected with its arrow buttons over its arrow cells.
    EXPECT_EQ(panel.SelectedRow, 0);
    EXPECT_EQ(panel.SavedValueText, "6.00");
    EXPECT_TRUE(controls.IsVisible(IDC_STEP_DOWN));
    EXPECT_TRUE(controls.IsVisible(IDC_STEP_UP));
    // Both buttons share one row band, top 49 to bottom 69, the down button left of the up button.
    EXPECT_EQ(controls.Placed[IDC_STEP_DOWN], (PanelRect{190, 49, 220, 69}));
    EXPECT_EQ(controls.Placed[IDC_STEP_UP], (PanelRect{222, 49, 251, 69}));
    // After the load's selection of row 0 the up button holds the focus.
    EXPECT_EQ(controls.Focus, IDC_STEP_UP);
}

TEST_F(MainWindowTest, ProbeRowsShowEveryUnitAndTheHiddenStandardParameter)
{
    Load(Probe());
    // Read-only rows show "Read only" and blank arrow cells; angle and percent rows show display
    // units, Tilt 40.00 and Share 25.00.
    const std::vector<std::vector<std::string>> rows = {
        {"Diameter", "BX_Diameter", "1", "WR", "mm", "6.00", "<", ">", ""},
        {"Girdle ratio", "BX_GirdleRatio", "10", "WR", "num", "1.00", "<", ">", ""},
        {"Height", "BX_UserParameterNumber", "4126", "WR", "num", "1.00", "<", ">", ""},
        {"Tilt", "BX_UserParameterAngle", "4116", "WR", "\xB0", "40.00", "<", ">", ""},
        {"Share", "BX_UserParameterPercent", "4106", "WR", "%", "25.00", "<", ">", ""},
        {"Culet X", "BX_CuletX", "56", "WR", "%", "0.00", "<", ">", ""},
        {"Total height", "BX_TotalHeight", "19", "Read only", "%", "100.00", " ", " ", ""},
        {"Fail mode", "BX_UserParameterNumber1", "4127", "WR", "num", "0.00", "<", ">", ""},
    };
    EXPECT_EQ(controls.Rows, rows);
    // One display value is kept per listed row.
    EXPECT_EQ(app->DisplayValues.size(), rows.size());
    EXPECT_TRUE(panel.ArrowCellsDrawn(RowHeight));
    EXPECT_FALSE(panel.ArrowCellsDrawn(RowTotal));
    // Row 40 does not exist, so it has no arrow cells.
    EXPECT_FALSE(panel.ArrowCellsDrawn(40));

    // Additional parameters add a ninth row after the listed ones.
    logic.OnCheckBoxClicked(IDC_ADDITIONAL_PARS);
    ASSERT_EQ(controls.Rows.size(), 9u);
    EXPECT_EQ(controls.Rows[RowGirdle],
              (std::vector<std::string>{"Girdle thickness", "BX_GirdleThickness", "37", "WR", "%", "2.00", "<", ">", ""}));
    // A row past ListedParamCount has its identifier cell painted 0xC8C8C8, whatever row is
    // selected.
    EXPECT_EQ(ParameterCellPaint(RowGirdle, COL_ID, panel.SelectedRow, app->ListedParamCount).Background, 0xC8C8C8u);
    EXPECT_FALSE(controls.IsVisible(IDC_STEP_UP));  // the refill hides the arrow buttons
}

TEST_F(MainWindowTest, VemarNamesSwitchTheInternalColumn)
{
    Load(Probe());
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* diameter;
        const char* culetX;
        bool checked;
    };
    // The steps run in order and build on each other: the box switches the names on, P switches
    // them off, P switches them on again.
    const Step steps[] = {
        {"box on", [&] { logic.OnCheckBoxClicked(IDC_VEMAR_NAMES); }, "GirdleDiameter", "StretchX", false},
        {"key P off", [&] { logic.PreTranslateKeyDown('P', 0); }, "BX_Diameter", "BX_CuletX", false},
        {"key P on", [&] { logic.PreTranslateKeyDown('P', 0); }, "GirdleDiameter", "StretchX", true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Cell(RowDiameter, COL_INTERNAL), s.diameter) << s.what;
        EXPECT_EQ(Cell(RowCuletX, COL_INTERNAL), s.culetX) << s.what;
        // The box's own click leaves its check to the box; the key sets it.
        if (std::string(s.what) != "box on") {
            EXPECT_EQ(controls.Checked[IDC_VEMAR_NAMES], s.checked) << s.what;
        }
    }
    // P, unlike the box, marks the panel as key-toggled.
    EXPECT_TRUE(panel.KeyToggled);
}

TEST_F(MainWindowTest, APluginWithoutColoursIsDrawnGreyWithEdges)
{
    // Fill switched on and one facet colour preset to 0.1 first, so the load is seen to undo both.
    app->FacetFill = true;
    controls.Checked[IDC_FACET_FILL] = true;
    app->FacetColors[0][3][0] = 0.1f;
    Load(Probe("NoColors"));
    ASSERT_TRUE(app->Plugin);
    EXPECT_EQ(app->ColorScheme, 0);
    EXPECT_FALSE(app->FacetFill);
    EXPECT_FALSE(controls.Checked[IDC_FACET_FILL]);
    EXPECT_TRUE(app->FacetEdge);
    EXPECT_TRUE(controls.Checked[IDC_FACET_EDGE]);
    // Each channel sum of 3 x 0.6 shows every facet colour was reset to 0.6, the preset 0.1
    // included.
    for (const auto& color : app->FacetColors[0])
        ASSERT_EQ(color[0] + color[1] + color[2], 3 * 0.6f);
    EXPECT_TRUE(controls.Enabled[IDC_VERTEX]);

    // A reset repeats the set-up, so that flag and box agree.
    controls.Checked[IDC_FACET_EDGE] = false;
    // ResetCut returns 1 when the reload succeeds and 0 when it fails, as the reset tests below
    // show.
    EXPECT_EQ(logic.ResetCut(), 1);
    EXPECT_TRUE(app->FacetEdge);
    EXPECT_TRUE(controls.Checked[IDC_FACET_EDGE]);
}

TEST_F(MainWindowTest, VertexCountsAndHelpTextEnableTheirControls)
{
    struct Case {
        std::string path;
        bool crGdPav;
        bool helpCut;
    };
    // Loaded one after another in the same fixture, so each case also checks that a load replaces
    // the enables the one before left.
    const Case cases[] = {
        {Probe("NoVertexNumber"), false, false},
        {Probe(), true, false},
        {Probe("Help"), true, true},
        {CubePath, true, false},
    };
    for (const Case& c : cases) {
        Load(c.path);
        ASSERT_TRUE(app->Plugin) << c.path;
        EXPECT_EQ(controls.Enabled[IDC_CR_GD_PAV], c.crGdPav) << c.path;
        EXPECT_EQ(controls.Enabled[IDC_HELP_CUT], c.helpCut) << c.path;
        EXPECT_EQ(app->HasHelpText, c.helpCut) << c.path;
    }
}

TEST_F(MainWindowTest, AFileThatIsNoPluginLeavesNothingBound)
{
    Load(CubePath);
    // The planes table, the arrow buttons and a built model all exist before the failed load, so
    // the checks below see them cleared.
    logic.OnBnClickedPlanes();
    panel.OnNMClickParameterPanel(0, COL_UP);  // the arrow buttons over the first row
    ASSERT_TRUE(controls.IsVisible(IDC_STEP_UP));
    ASSERT_FALSE(app->Model.Facets.empty());
    // A text file with a shared-object name, which the loader cannot bind.
    const std::string notPlugin = TempFile("not-a-plugin.so", "plain text\n");
    Load(notPlugin);
    // Nothing of the cube stays on screen: texts, title path, model, arrow buttons.
    for (int id : {IDC_CUT_NAME, IDC_CLASS_ID, IDC_SYMMETRY, IDC_CARAT_WEIGHT})
        EXPECT_EQ(controls.Text[id], "") << id;
    EXPECT_EQ(controls.Title, app->ExeName);
    EXPECT_TRUE(app->Model.Facets.empty());
    EXPECT_TRUE(app->Model.Vertices.empty());
    EXPECT_FALSE(controls.IsVisible(IDC_STEP_UP));
    EXPECT_FALSE(controls.IsVisible(IDC_STEP_DOWN));
    EXPECT_FALSE(controls.IsVisible(IDC_VALUE_EDIT));
    // Exactly one message for the failed load.
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"Problem with DLL !"});
    EXPECT_FALSE(app->Plugin);
    EXPECT_EQ(app->PluginModule, nullptr);
    EXPECT_TRUE(controls.Rows.empty());
    EXPECT_TRUE(controls.Columns.empty());
    EXPECT_EQ(panel.RowCount(), 0);
    EXPECT_FALSE(controls.Enabled[IDC_VERTEX]);
    EXPECT_FALSE(controls.Enabled[IDC_PLANES]);
    EXPECT_FALSE(controls.Enabled[IDC_HELP_CUT]);
    EXPECT_EQ(panel.ChangeParameter(1.0, CHANGE_SET), ChangeResult::NoRow);
    // With no rows Down has no row to move to; the selection stays 0.
    EXPECT_EQ(logic.PreTranslateKeyDown(VK_DOWN, 0), KEY_RETURN_UNHANDLED);  // no rows: nothing
    EXPECT_EQ(panel.SelectedRow, 0);
}

TEST_F(MainWindowTest, ACancelledOrEmptyFileDialogChangesNothing)
{
    Load(CubePath);
    const auto rows = controls.Rows;
    // A cancelled dialog, no answer at all, and an empty path are both taken as no choice.
    for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("")}) {
        controls.FileAnswers.push_back(answer);
        logic.OnBnClickedLoadDllCut();
        // PluginPath keeps the cube and nothing reloads: no message and no second view reset.
        EXPECT_EQ(logic.PluginPath, CubePath);
        EXPECT_TRUE(app->Plugin);
        EXPECT_EQ(controls.Rows, rows);
        EXPECT_TRUE(sink.Messages.empty());
        EXPECT_EQ(view.Resets, 1);
    }
}

bool Mapped(const std::string& path)
{
    // Scans this process's memory map line by line for the path; a hit means the shared object is
    // still mapped, none that it was released.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(path) != std::string::npos) return true;
    return false;
}

TEST_F(MainWindowTest, ASecondLoadReleasesTheFirstAndClosesTheVertexTable)
{
    Load(CubePath);
    // Both tables are open before the second load.
    logic.OnBnClickedVertex();
    logic.OnBnClickedPlanes();
    ASSERT_TRUE(Mapped(CubePath));
    const int refreshes = tools.Count("RefreshTables");
    Load(Probe());
    // The cube is no longer mapped once the probe has loaded.
    EXPECT_FALSE(Mapped(CubePath));
    // The planes table kept open is told to show the new cut.
    EXPECT_EQ(tools.Count("RefreshTables"), refreshes + 1);
    EXPECT_EQ(controls.Text[IDC_CUT_NAME], "Probe");
    // The vertex table is closed, not refreshed, while the planes table stays open.
    EXPECT_EQ(tools.Count("CloseVertexTable"), 1);
    EXPECT_FALSE(logic.VertexOpen);
    EXPECT_TRUE(logic.PlanesOpen);

    // OK unloads the plug-in and ends the dialog once.
    logic.OnBnClickedOk();
    EXPECT_FALSE(app->Plugin);
    EXPECT_FALSE(Mapped(Probe()));
    EXPECT_EQ(controls.EndDialogCalls, 1);
}

// The documentation and source viewers show one cut's texts: whatever replaces the cut, or
// leaves none, closes them; what keeps the cut keeps them.
TEST_F(MainWindowTest, WhatReplacesTheCutClosesItsDocumentationAndSourceViewers)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        bool closes;
    };
    const std::string noPlugin = TempFile("no-plugin.so", "plain text\n");
    // A copy of the probe plug-in, replaced by a new file (the loaded one stays mapped).
    const std::string probeCopy = TempFile("probe-for-texts.so", "");
    // Removes the file before writing so the new content goes to a new file and the plug-in mapped
    // from the old one is left alone. With false the copy becomes text no load accepts.
    const auto replaceCopy = [&](bool withPlugin) {
        std::remove(probeCopy.c_str());
        std::ifstream in(withPlugin ? Probe() : noPlugin, std::ios::binary);
        std::ofstream(probeCopy, std::ios::binary) << in.rdbuf();
    };
    // Only the loading of another file, a new cut number or a failed reset close the viewers; a
    // cancelled dialog, the same cut number and a reset that reloads the same cut keep them.
    const Case cases[] = {
        {"loading another plug-in", [&] { Load(Probe()); }, true},
        {"loading a file that is no plug-in", [&] { Load(noPlugin); }, true},
        {"a cancelled load dialog",
         [&] {
             controls.FileAnswers.push_back(std::nullopt);
             logic.OnBnClickedLoadDllCut();
         },
         false},
        {"the plug-in's next cut by number", [&] { logic.OnEnChangeCutNumber("1"); }, true},
        {"the plug-in's next cut by the spin box", [&] { logic.OnVScroll(1); }, true},
        {"the same cut number again", [&] { logic.OnEnChangeCutNumber("0"); }, false},
        {"a reset of the same cut", [&] { logic.OnBnClickedResetCut(); }, false},
        {"a reset the plug-in file no longer allows",
         [&] {
             replaceCopy(false);
             logic.OnBnClickedResetCut();
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, freshly loaded, with both the cut's documentation
        // and the built-in help open.
        replaceCopy(true);
        Load(probeCopy);
        logic.OnBnClickedHelpCut();
        logic.OnBnClickedHelp();
        // Calls are cleared so the counts below see only the case's own action.
        tools.Calls.clear();
        c.act();
        EXPECT_EQ(tools.Count("CloseCutHelp"), c.closes ? 1 : 0) << c.what;
        // CloseCodeText may be called more than once, so only whether it was called is checked.
        EXPECT_EQ(tools.Count("CloseCodeText") > 0, c.closes) << c.what;
        EXPECT_EQ(logic.CutHelpOpen, !c.closes) << c.what;
        EXPECT_TRUE(logic.HelpOpen) << c.what;  // the built-in help belongs to no plug-in
        // Flags and messages are cleared by hand; the next case opens the viewers again.
        logic.CutHelpOpen = logic.HelpOpen = false;
        sink.Messages.clear();
    }
}

TEST_F(MainWindowTest, AModelWithoutVolumeStillShowsItsTableAndTexts)
{
    // The Flat probe builds a model without volume: the weight field shows an error in red while
    // every other text and the table still fill.
    Load(Probe("Flat"));
    ASSERT_TRUE(app->Plugin);
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "Error in parameters !");
    EXPECT_FALSE(app->ModelValid);
    EXPECT_TRUE(NameAndWeightRed());
    EXPECT_EQ(controls.Text[IDC_CUT_NAME], "Probe");
    EXPECT_EQ(controls.Title, "Gemora     " + Probe("Flat"));
    EXPECT_EQ(controls.Text[IDC_SYMMETRY], "4");
    EXPECT_EQ(controls.Rows.size(), 8u);
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "0.00");
    // Spin range 0..1: the probe offers two cuts.
    EXPECT_EQ(controls.SpinRange, std::make_pair(0, 1));

    // A sound load after it turns both texts black again.
    Load(Probe());
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80");
    EXPECT_TRUE(NameAndWeightBlack());
}

TEST_F(MainWindowTest, AFailedResetEmptiesTheTable)
{
    const std::string copy = TempFile("probe-copy.so", "");
    {
        std::ifstream in(Probe(), std::ios::binary);
        std::ofstream(copy, std::ios::binary) << in.rdbuf();
    }
    Load(copy);
    ASSERT_TRUE(app->Plugin);
    // A new file under the old name; the loaded one stays mapped until it is released.
    std::remove(copy.c_str());
    std::ofstream(copy) << "gone\n";
    // The reset reloads from the path, finds text, and leaves no plug-in and an empty table rather
    // than the old rows.
    EXPECT_EQ(logic.ResetCut(), 0);
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"Problem with DLL !"});
    EXPECT_TRUE(controls.Rows.empty());
    EXPECT_TRUE(controls.Columns.empty());
    EXPECT_FALSE(app->Plugin);
}

TEST_F(MainWindowTest, APluginThatFailsAfterHandingOverItsHelpLeavesNoHelp)
{
    // This probe hands over its help text and then fails to start: the load fails and the help
    // text is emptied to a zero first byte.
    Load(Probe("HelpRefusingInit"));
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"Problem with DLL !"});
    EXPECT_FALSE(app->Plugin);
    EXPECT_FALSE(app->HasHelpText);
    EXPECT_EQ(app->HelpText[0], '\0');
    EXPECT_FALSE(controls.Enabled[IDC_HELP_CUT]);
    // H with no help text opens nothing.
    logic.PreTranslateKeyDown('H', 0);
    EXPECT_EQ(tools.Count("OpenCutHelp"), 0);
    EXPECT_FALSE(logic.CutHelpOpen);
}

// The panel reads a plug-in's answers as the host gives them: an IsCorrect answer other than
// 1 refuses the change; without the symmetry query its older form answers, and without both
// the field says so.
TEST_F(MainWindowTest, AnswersOtherThanTheExpectedOnesAreNotTakenForThem)
{
    struct Case {
        const char* label;
        int defect;
        ChangeResult changeResult;
        const char* symmetry;
    };
    constexpr ChangeResult Applied = ChangeResult::Applied, Refused = ChangeResult::Refused;
    const Case cases[] = {
        {"sound", DefectNone, Applied, "4"},
        {"IsCorrect answers 2", IsCorrectAnswersTwo, Refused, "4"},
        {"IsCorrect answers -1", IsCorrectAnswersMinusOne, Refused, "4"},
        {"no symmetry query answered", SymmetryUndefined, Applied, "Symm. Coeff. is not defined"},
        {"only the older symmetry query", SymmetryOnlyOlder, Applied, "3"},
    };
    constexpr int RatioRow = 1;
    for (const Case& c : cases) {
        // A fresh fixture per case, its defect set before the load so the host meets it from the
        // start.
        FixtureHandle fixture(HostFixturePath("HostBox"));
        ASSERT_TRUE(fixture.Loaded());
        fixture.SetDefect(c.defect);
        Load(fixture.Path);
        ASSERT_TRUE(app->Plugin) << c.label;
        EXPECT_EQ(controls.Text[IDC_SYMMETRY], c.symmetry) << c.label;
        // Row 1 must be the girdle ratio for the change below to test it.
        ASSERT_EQ(app->Plugin->ParameterId(RatioRow), BX_GirdleRatio);
        EXPECT_EQ(Change(RatioRow, 2.0, CHANGE_SET), c.changeResult) << c.label;
        // A refused change keeps the fixture's own ratio, 1.5.
        EXPECT_EQ(Read(BX_GirdleRatio), c.changeResult == Applied ? 2.0 : 1.5) << c.label;
        // Unloaded by hand so the next case loads into an empty host.
        app->UnloadPlugin();
    }
}

TEST_F(MainWindowTest, ResetReloadsAndKeepsTheSelectedRow)
{
    Load(Probe());
    logic.OnBnClickedVertex();
    // Height row selected, then set to 2.0.
    panel.OnNMClickParameterPanel(RowHeight, COL_NAME);
    EXPECT_EQ(Change(RowHeight, 2.0, CHANGE_SET), ChangeResult::Applied);
    const int refreshes = tools.Count("RefreshTables");
    // The reset reloads the plug-in, which gives back its own height 1.00, yet the height row
    // stays selected.
    EXPECT_EQ(logic.ResetCut(), 1);
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "1.00");
    EXPECT_EQ(panel.SelectedRow, RowHeight);
    EXPECT_EQ(tools.Count("RefreshTables"), refreshes + 1);
    // Two view resets: the load's and the reset's.
    EXPECT_EQ(view.Resets, 2);
    EXPECT_TRUE(logic.VertexOpen);  // a reset keeps the tables open
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80");

    // With no path kept a reset has nothing to reload and returns 0.
    logic.PluginPath.clear();
    EXPECT_EQ(logic.ResetCut(), 0);
}

// ---------------------------------------------------------------------------------
// Cut number
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, CutNumberTextsAcceptOnlyListedCuts)
{
    Load(Probe());  // two cuts
    struct Case {
        const char* text;
        bool error;
        int cutIndex;
        const char* name;
    };
    // Cases run in order on one cut index: an empty text changes nothing silently; "x", "2", past
    // the two cuts, and "-1" give the error and keep the cut; "1.5" selects cut 1; "+0" and "-0"
    // select cut 0.
    const Case cases[] = {
        {"", false, 0, "Probe"},   {"x", true, 0, "Probe"},    {"2", true, 0, "Probe"},
        {"-1", true, 0, "Probe"},  {"1.5", false, 1, "Probe two"}, {"+0", false, 0, "Probe"},
        {"1", false, 1, "Probe two"}, {"-0", false, 0, "Probe"},
    };
    for (const Case& c : cases) {
        sink.Messages.clear();
        logic.OnEnChangeCutNumber(c.text);
        EXPECT_EQ(!sink.Messages.empty(), c.error) << c.text;
        if (c.error) {
            EXPECT_EQ(sink.Messages[0], "Error input string!");
        }
        EXPECT_EQ(app->CutIndex, c.cutIndex) << c.text;
        EXPECT_EQ(controls.Text[IDC_CUT_NAME], c.name) << c.text;
    }
    // The spin box ends at position 0, where the last accepted text left the cut.
    EXPECT_EQ(controls.SpinPosition, 0);
}

TEST_F(MainWindowTest, TheSameCutNumberDoesNotResetAndOneCutAcceptsOnlyZero)
{
    Load(Probe());
    logic.OnEnChangeCutNumber("1");
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "1.90");  // cut 2 is half as tall
    const int resets = view.Resets;
    // Cut 1 asked for again by text and by the spin box: no further view reset.
    logic.OnEnChangeCutNumber("1");
    logic.OnVScroll(1);
    EXPECT_EQ(view.Resets, resets);
    // The spin box at 0 switches back to cut 0 and resets the view once.
    logic.OnVScroll(0);
    EXPECT_EQ(view.Resets, resets + 1);
    EXPECT_EQ(controls.Text[IDC_CUT_NAME], "Probe");

    // The cube has one cut, so 1 gives the error and 0 is accepted without a message.
    Load(CubePath);
    logic.OnEnChangeCutNumber("1");
    EXPECT_EQ(sink.Messages.back(), "Error input string!");
    sink.Messages.clear();
    logic.OnEnChangeCutNumber("0");
    EXPECT_TRUE(sink.Messages.empty());
}

TEST_F(MainWindowTest, TextsSetByTheProgramFireNoChangeHandler)
{
    Load(Probe());
    logic.OnEnChangeCutNumber("1");
    ASSERT_EQ(app->CutIndex, 1);
    // A toolkit that reports every text set as a change, with whatever text it likes.
    int echoes = 0;
    // Every text the program sets on the cut-number field calls back into both change handlers
    // asking for cut 1, as an echoing toolkit would.
    controls.OnTextSet = [&](int id, const std::string&) {
        if (id == IDC_CUT_NUMBER) {
            ++echoes;
            logic.OnEnChangeCutNumber("1");
            logic.OnVScroll(1);
        }
    };
    const int resets = view.Resets;
    // The load sets the field to 0; the echoed handlers must neither take the cut back to 1 nor
    // reset the view again.
    Load(Probe());
    EXPECT_GT(echoes, 0);
    EXPECT_EQ(view.Resets, resets + 1);  // the load's own reset of the view, nothing more
    EXPECT_EQ(app->CutIndex, 0);
    EXPECT_EQ(controls.Text[IDC_CUT_NAME], "Probe");
}

// ---------------------------------------------------------------------------------
// Full screen
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, FullScreenHidesEverythingButTheViewAndHandsTheRowOver)
{
    Load(Probe());
    // The button asks for a maximise; the controls change only when OnSize reports it.
    logic.OnBnClickedFullScreen();
    EXPECT_EQ(controls.MaximizeCalls, 1);
    // Height selected so the view receives it as its row.
    panel.OnNMClickParameterPanel(RowHeight, COL_NAME);

    logic.OnSize(SIZE_MAXIMIZED, 1280, 1000);
    for (int id : FullScreenControls)
        EXPECT_FALSE(controls.IsVisible(id)) << id;
    EXPECT_EQ(controls.Focus, IDC_CHECK_BROKEN_PLANES);
    EXPECT_TRUE(view.Full);
    EXPECT_EQ(view.Row, RowHeight);
    ASSERT_EQ(view.Sizes.size(), 1u);
    EXPECT_EQ(view.Sizes[0], (std::array<int, 3>{SIZE_MAXIMIZED, 1280, 1000}));

    // The view moved to Share while in full screen; restoring must hand that row back to the
    // panel.
    view.Row = RowShare;
    logic.OnSize(SIZE_RESTORED, 900, 600);
    for (int id : FullScreenControls) {
        // Restored, every control shows again except the arrow buttons and the value edit, which
        // stay hidden.
        const bool hidden = id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT;
        EXPECT_EQ(controls.IsVisible(id), !hidden) << id;
    }
    EXPECT_FALSE(view.Full);
    EXPECT_EQ(panel.SelectedRow, RowShare);
    // The handed-back row is the last one repainted.
    EXPECT_EQ(controls.Repainted.back(), controls.RowRect(RowShare));

    // Restoring a window that is not in full screen, or a row the table does not have.
    const auto sizes = view.Sizes.size();
    // A restore with no full screen to leave is not passed on to the view.
    logic.OnSize(SIZE_RESTORED, 900, 600);
    EXPECT_EQ(view.Sizes.size(), sizes);
    logic.OnSize(SIZE_MAXIMIZED, 1280, 1000);
    // Row 99 is past the table, so the panel keeps Share.
    view.Row = 99;
    logic.OnSize(SIZE_RESTORED, 900, 600);
    EXPECT_EQ(panel.SelectedRow, RowShare);
    // Minimising after a maximise leaves full screen off.
    logic.OnSize(SIZE_MINIMIZED, 0, 0);
    EXPECT_FALSE(view.Full);
}

// ---------------------------------------------------------------------------------
// Check boxes and the dialogs they open
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, CheckBoxesToggleTheirFlagsWithTheirEffects)
{
    Load(Probe());
    struct Case {
        int id;
        std::function<bool()> flag;
        std::function<void()> checkOn;  // the extra effect of switching on
    };
    // checkOn runs only after a click that leaves the flag on, checking that switching on has its
    // extra effect.
    const Case cases[] = {
        {IDC_BACK_PLANES, [&] { return app->BackPlanesVisible; }, nullptr},
        {IDC_CHECK_CORRECT, [&] { return app->CheckCorrect; }, nullptr},
        {IDC_ADDITIONAL_TEST, [&] { return app->AdditionalTest; }, nullptr},
        {IDC_INDEX_SELECTED, [&] { return app->IndexSelected; }, nullptr},
        {IDC_FACET_EDGE, [&] { return app->FacetEdge; }, nullptr},
        {IDC_CR_GD_PAV, [&] { return app->CrGdPav; }, nullptr},
        {IDC_SHOW_AXES, [&] { return logic.ShowAxes; }, nullptr},
        {IDC_FACET_LABELS, [&] { return logic.ShowFacetLabels; }, nullptr},
        {IDC_FACET_FILL, [&] { return app->FacetFill; },
         [&] {
             EXPECT_EQ(app->ScreenColor, 0xF5F5F0u);
             EXPECT_EQ(app->LineColor, 0u);
         }},
        {IDC_INDEX_ALL, [&] { return app->IndexAll; }, [&] { EXPECT_EQ(app->ScreenColor, 0xF5FFE6u); }},
        {IDC_ADDITIONAL_PARS, [&] { return app->AdditionalPars; }, [&] { EXPECT_EQ(controls.Rows.size(), 9u); }},
        {IDC_CHECK_CONVEX, [&] { return app->CheckConvex; }, [&] { EXPECT_EQ(app->Model.FacetStatus[0], FACET_OK); }},
        {IDC_CHECK_BROKEN_PLANES, [&] { return app->CheckBrokenPlanes; },
         [&] { EXPECT_EQ(app->Model.FacetStatus[0], FACET_OK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool before = c.flag();
        for (int click = 1; click <= 2; ++click) {
            // Statuses are set untested before every click, so FACET_OK afterwards proves the
            // click retested the facets.
            app->Model.FacetStatus.assign(app->Model.FacetStatus.size(), FACET_UNTESTED);
            logic.OnCheckBoxClicked(c.id);
            const bool now = c.flag();
            // The first click inverts the flag and the second restores it; the box must match the
            // flag each time.
            EXPECT_EQ(now, click == 1 ? !before : before);
            EXPECT_EQ(controls.Checked[c.id], now);
            if (now && c.checkOn) c.checkOn();
        }
    }
    // Switched off, the colour boxes put the dark screen back.
    EXPECT_EQ(app->ScreenColor, 0u);
    EXPECT_EQ(app->LineColor, 0xCCCC00u);
    EXPECT_EQ(controls.Rows.size(), 8u);
}

TEST_F(MainWindowTest, EachToolWindowOpensOnceAndThenComesToTheFront)
{
    struct Case {
        std::function<void()> click;
        bool* flag;
        const char* call;
        SecondaryWindow window;
    };
    // Help is reached twice, by its button and by OnHelpInfo, which must report the help request
    // handled.
    const Case cases[] = {
        {[&] { logic.OnBnClickedVertex(); }, &logic.VertexOpen, "OpenVertexTable", SecondaryWindow::VertexTable},
        {[&] { logic.OnBnClickedPlanes(); }, &logic.PlanesOpen, "OpenPlanesTable", SecondaryWindow::PlanesTable},
        {[&] { logic.OnBnClickedHelp(); }, &logic.HelpOpen, "OpenHelp", SecondaryWindow::Help},
        {[&] { EXPECT_TRUE(logic.OnHelpInfo()); }, &logic.HelpOpen, "OpenHelp", SecondaryWindow::Help},
        {[&] { logic.OnBnClickedHelpCut(); }, &logic.CutHelpOpen, "OpenCutHelp", SecondaryWindow::CutHelp},
    };
    for (const Case& c : cases) {
        const std::string front = "BringToFront " + std::to_string(int(c.window));
        const int before = tools.Count(c.call);
        const int frontBefore = tools.Count(front);
        // The first click opens the window without bringing it to the front.
        c.click();
        EXPECT_EQ(tools.Count(front), frontBefore) << c.call;
        // The second click brings it to the front and does not open it again.
        c.click();
        EXPECT_EQ(tools.Count(c.call), before + 1) << c.call;
        EXPECT_EQ(tools.Count(front), frontBefore + 1) << c.call;
        EXPECT_TRUE(*c.flag);
        *c.flag = false;  // the window closed
    }
    // The remaining tools have no window to track: each click runs its tool once.
    logic.OnBnClickedTune();
    logic.OnBnClickedSavePars();
    logic.OnBnClickedLoadPars();
    logic.OnAboutBox();
    for (const char* call : {"RunTune", "SavePars", "LoadPars", "RunAbout"})
        EXPECT_EQ(tools.Count(call), 1) << call;
}

// ---------------------------------------------------------------------------------
// Rows, the value edit and the steps
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, RowClicksSelectOpenTheEditorOrStep)
{
    Load(Probe());
    struct Case {
        const char* what;
        int row, column;
        int selectedRow, selectedColumn;
        bool editor, arrows;
        const char* height;  // the height row's value afterwards
    };
    // Cases run in order on the height row: the up cell steps 1.00 to 1.10 and the down cell back
    // to 1.00; read-only rows select but never open the editor; a click outside the rows keeps the
    // selection and hides the arrows.
    const Case cases[] = {
        {"name cell", RowHeight, COL_NAME, RowHeight, 0, false, true, "1.00"},
        {"value cell", RowHeight, COL_VALUE, RowHeight, COL_VALUE, true, true, "1.00"},
        {"up arrow cell", RowHeight, COL_UP, RowHeight, COL_UP, false, true, "1.10"},
        {"down arrow cell", RowHeight, COL_DOWN, RowHeight, COL_DOWN, false, true, "1.00"},
        {"read-only value", RowTotal, COL_VALUE, RowTotal, COL_VALUE, false, true, "1.00"},
        {"read-only arrow", RowTotal, COL_DOWN, RowTotal, COL_DOWN, false, true, "1.00"},
        {"outside the rows", -1, -1, RowTotal, COL_DOWN, false, false, "1.00"},
    };
    for (const Case& c : cases) {
        // The edit is hidden before each case so its visibility afterwards shows this click's
        // doing.
        controls.Visible[IDC_VALUE_EDIT] = false;
        panel.OnNMClickParameterPanel(c.row, c.column);
        EXPECT_EQ(panel.SelectedRow, c.selectedRow) << c.what;
        EXPECT_EQ(panel.SelectedColumn, c.selectedColumn) << c.what;
        EXPECT_EQ(controls.IsVisible(IDC_VALUE_EDIT), c.editor) << c.what;
        EXPECT_EQ(panel.ValueEditorOpen(), c.editor) << c.what;
        EXPECT_EQ(controls.IsVisible(IDC_STEP_UP), c.arrows) << c.what;
        EXPECT_EQ(Cell(RowHeight, COL_VALUE), c.height) << c.what;
        if (c.editor) {
            EXPECT_EQ(controls.Text[IDC_VALUE_EDIT], "1.00");
            EXPECT_EQ(controls.Placed[IDC_VALUE_EDIT], (PanelRect{159, 88, 189, 108}));
            EXPECT_EQ(controls.Focus, IDC_VALUE_EDIT);
            EXPECT_EQ(controls.Selection[IDC_VALUE_EDIT], 40);
            // Closing the editor with its text unchanged leaves the height at 1.0.
            panel.OnEnKillfocusValueEdit();
        }
    }
    EXPECT_DOUBLE_EQ(Read(HeightId), 1.0);
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80");

    // The right click places the editor one pixel higher and fills it from the saved text.
    panel.OnNMRclickParameterPanel(RowTilt, COL_VALUE);
    EXPECT_EQ(controls.Placed[IDC_VALUE_EDIT], (PanelRect{159, 107, 189, 127}));
    EXPECT_EQ(controls.Text[IDC_VALUE_EDIT], "40.00");
    panel.OnLvnColumnclickParameterPanel();
    EXPECT_EQ(controls.SelectionMark, 100);
}

TEST_F(MainWindowTest, AValueCellClickMovesTheArrowButtonsWithoutShowingThem)
{
    Load(Probe());
    logic.OnCheckBoxClicked(IDC_ADDITIONAL_PARS);  // the refill hides the arrow buttons
    ASSERT_FALSE(controls.IsVisible(IDC_STEP_UP));
    panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
    EXPECT_TRUE(panel.ValueEditorOpen());
    EXPECT_EQ(controls.Focus, IDC_VALUE_EDIT);
    EXPECT_FALSE(controls.IsVisible(IDC_STEP_DOWN));
    EXPECT_FALSE(controls.IsVisible(IDC_STEP_UP));
    // Placed over the row all the same, where a click on another cell shows them.
    const PanelRect down = controls.Placed[IDC_STEP_DOWN];
    // The down button's top sits 3 pixels above its cell's top.
    EXPECT_EQ(down.top, controls.CellRect(RowHeight, COL_DOWN).top - 3);
    // A name click on the same row only shows the buttons; their place does not change.
    panel.OnNMClickParameterPanel(RowHeight, COL_NAME);
    EXPECT_TRUE(controls.IsVisible(IDC_STEP_DOWN));
    EXPECT_TRUE(controls.IsVisible(IDC_STEP_UP));
    EXPECT_EQ(controls.Placed[IDC_STEP_DOWN], down);
    EXPECT_EQ(controls.Focus, IDC_STEP_UP);
}

TEST_F(MainWindowTest, ARowChangeClosesTheValueEdit)
{
    Load(Probe());
    struct Case {
        const char* what;
        bool focusLeftFirst;  // the edit lost the focus (and committed) before the row changed
        std::function<void()> changeRow;
        int row;
    };
    const Case cases[] = {
        {"click on another row", false, [&] { panel.OnNMClickParameterPanel(RowTilt, COL_NAME); }, RowTilt},
        {"right click on another row", true, [&] { panel.OnNMRclickParameterPanel(RowShare, COL_UP); }, RowShare},
        {"Down after the focus left", true, [&] { logic.PreTranslateKeyDown(VK_DOWN, 0); }, RowTilt},
    };
    // Height grows by 0.5 each case, 2.5, 3.0 and 3.5, so each check sees a value no earlier case
    // wrote.
    double height = 2.0;
    for (const Case& c : cases) {
        panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
        height += 0.5;
        controls.Text[IDC_VALUE_EDIT] = FormatValue(height);
        // In two cases the focus leaves, and commits, before the row changes; in the first the row
        // change itself must commit.
        if (c.focusLeftFirst) panel.OnEnKillfocusValueEdit();
        c.changeRow();
        EXPECT_EQ(panel.SelectedRow, c.row) << c.what;
        EXPECT_DOUBLE_EQ(Read(HeightId), height) << c.what;
        EXPECT_FALSE(controls.IsVisible(IDC_VALUE_EDIT)) << c.what;
        EXPECT_FALSE(panel.ValueEditorOpen()) << c.what;
    }
    // A click on another cell of the edit's own row commits the edit too, and it goes.
    panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
    controls.Text[IDC_VALUE_EDIT] = "3";
    panel.OnNMClickParameterPanel(RowHeight, COL_UP);
    // 3 is committed first, then one step of 0.1 gives 3.1, so the commit comes before the step.
    EXPECT_DOUBLE_EQ(Read(HeightId), 3.1);
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "3.10");
    EXPECT_FALSE(controls.IsVisible(IDC_VALUE_EDIT));
}

// A text refused as no number stays over its cell for the user to mend until the row's value
// moves on, by whichever route; a step that changes nothing leaves it there.
TEST_F(MainWindowTest, ARefusedTextGoesOnceTheValueMovesOn)
{
    Load(Probe());
    // Is Correct on, so IsCorrect's limit of 45 degrees for the tilt applies.
    app->CheckCorrect = true;
    const auto right = [&] { logic.PreTranslateKeyDown(VK_RIGHT, 0); };
    struct Case {
        const char* what;
        std::function<void()> step;
        double from;       // the tilt before, degrees (IsCorrect refuses above 45)
        bool hold;         // "Additional test" on
        const char* cell;  // the tilt's Value cell afterwards
        bool stays;        // the refused text is still shown
    };
    // From 40 each route moves one degree and is applied, taking the refused text away; from 45 a
    // step to 46 is refused with the hold off, nothing moves and the text stays; with the hold on
    // 46 is held and shown, which counts as moving on.
    const Case cases[] = {
        {"Right", right, 40.0, false, "41.00", false},
        {"Left", [&] { logic.PreTranslateKeyDown(VK_LEFT, 0); }, 40.0, false, "39.00", false},
        {"\">\" held", [&] { panel.OnRepeatStep(IDC_STEP_UP, 1); }, 40.0, false, "41.00", false},
        {"\"<\" held", [&] { panel.OnRepeatStep(IDC_STEP_DOWN, 1); }, 40.0, false, "39.00", false},
        {"the row's \">\" cell", [&] { panel.OnNMClickParameterPanel(RowTilt, COL_UP); }, 40.0, false, "41.00", false},
        {"a step refused", right, 45.0, false, "45.00", true},
        {"a step held", right, 45.0, true, "46.00", false},
    };
    for (const Case& c : cases) {
        app->AdditionalTest = false;
        // The start value is set with the hold off so that it is applied, not held.
        ASSERT_EQ(Change(RowTilt, c.from, CHANGE_SET), ChangeResult::Applied) << c.what;
        app->AdditionalTest = c.hold;
        panel.OnNMClickParameterPanel(RowTilt, COL_VALUE);
        // A comma is refused as no number, so the edit stays shown over its cell.
        controls.Text[IDC_VALUE_EDIT] = "40,5";
        panel.OnEnKillfocusValueEdit();
        ASSERT_TRUE(controls.IsVisible(IDC_VALUE_EDIT)) << c.what;
        c.step();
        EXPECT_EQ(Cell(RowTilt, COL_VALUE), c.cell) << c.what;
        EXPECT_EQ(controls.IsVisible(IDC_VALUE_EDIT), c.stays) << c.what;
    }
}

TEST_F(MainWindowTest, StepsStartFromTheValueReadBackWhereItsTextIsUnchanged)
{
    Load(Probe());
    // Two commits in a row; the second overwrites the first.
    for (const char* typed : {"1.234", "1.231"}) {
        panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
        controls.Text[IDC_VALUE_EDIT] = typed;
        panel.OnEnKillfocusValueEdit();
    }
    EXPECT_DOUBLE_EQ(Read(HeightId), 1.231);
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "1.23");
    EXPECT_DOUBLE_EQ(app->DisplayValues[RowHeight], 1.231);
    // The cell rounds to 1.23, but the step starts from the read-back 1.231: 1.231 + 0.1 = 1.331,
    // not 1.33.
    panel.OnNMClickParameterPanel(RowHeight, COL_UP);
    EXPECT_NEAR(Read(HeightId), 1.331, 1e-12);
}

TEST_F(MainWindowTest, SliderThumbPositionsChooseTheSteps)
{
    Load(Probe());
    struct Case {
        int code, position;
        double number, percent, angle;
    };
    // Position 0 gives 0.01, 0.001 and 0.1 degree; 3 gives 0.5, 0.05 and 2 degrees; 4 gives 1, 0.1
    // and 5 degrees; 7, past the range, gives what 4 gives; a code other than SB_THUMBPOSITION
    // leaves the steps as they were.
    const Case cases[] = {
        {SB_THUMBPOSITION, 0, 0.01, 0.001, 0.001745329251994},
        {5, 4, 0.01, 0.001, 0.001745329251994},  // other notifications change nothing
        {SB_THUMBPOSITION, 4, 1.0, 0.1, 0.0872664625997},
        {SB_THUMBPOSITION, 7, 1.0, 0.1, 0.0872664625997},
        {SB_THUMBPOSITION, 3, 0.5, 0.05, 0.03490658503988},
    };
    for (const Case& c : cases) {
        panel.OnHScroll(c.code, c.position);
        EXPECT_EQ(panel.NumberStep, c.number);
        EXPECT_EQ(panel.PercentStep, c.percent);
        EXPECT_EQ(panel.AngleStep, c.angle);
    }
    // A step on each kind of row takes its own step size (slider at 3).
    struct StepCase {
        int row, id;
        double plugin;  // plug-in value after one step up
    };
    // Slider at 3: height 1.0 + 0.5 = 1.5; share 25 % is 0.25, plus 0.05 is 0.30; tilt 40 degrees
    // in radians plus 2 degrees.
    const StepCase steps[] = {
        {RowHeight, HeightId, 1.5},
        {RowShare, 4106, 0.30},
        {RowTilt, 4116, 40 * 0.01745329251994 + 0.03490658503988},
    };
    // The display value is set to exactly 40 so the tilt step starts from 40 degrees rather than
    // from a converted read-back.
    app->DisplayValues[RowTilt] = 40.0;
    for (const StepCase& s : steps) {
        panel.OnNMClickParameterPanel(s.row, COL_UP);
        EXPECT_DOUBLE_EQ(Read(s.id), s.plugin) << s.row;
    }
}

TEST_F(MainWindowTest, AnAngleStepSendsTheDegreeConvertedValueLessOneDegree)
{
    Load(Probe());
    app->DisplayValues[RowTilt] = 40.0;  // the row shows 40.00
    panel.OnNMClickParameterPanel(RowTilt, COL_DOWN);
    // The same degree constant converts 40 and the one-degree step, so the written radians compare
    // exactly.
    EXPECT_EQ(Read(4116), 40 * 0.01745329251994 - 0.01745329251994);
    EXPECT_EQ(Cell(RowTilt, COL_VALUE), "39.00");
}

TEST_F(MainWindowTest, ValueEditCommits)
{
    Load(Probe());
    // 400 nines lie beyond the range of a double.
    const std::string tooLarge(400, '9');
    struct Case {
        const char* what;
        const char* typed;
        int optionKey;     // a key pressed while the edit has the focus, 0 none
        const char* message;
        double height;     // the plug-in's height afterwards
        bool unreadable = false;  // the height cannot be read: its cell, and the editor, show "Error"
    };
    // Cases run in order on one height, so each expected height follows from the earlier ones; the
    // number beyond a double is dropped without a message.
    const Case cases[] = {
        {"a number", "2.5", 0, nullptr, 2.5},
        {"precise number", "1.234", 0, nullptr, 1.234},
        {"unchanged text", nullptr, 0, nullptr, 1.234},  // not rounded to the 1.23 shown
        {"not a number", "abc", 0, "Error input string!", 1.234},
        {"option letter typed", "1.5e", 'E', nullptr, 1.234},
        {"number after an option key", "1.5", 'W', nullptr, 1.5},
        {"number beyond a double", tooLarge.c_str(), 0, nullptr, 1.5},
        {"unchanged text that is no number", nullptr, 0, nullptr, 1.5, true},
    };
    for (const Case& c : cases) {
        sink.Messages.clear();
        if (c.unreadable) {
            // Fail mode 2 makes the height unreadable before the editor opens on it.
            ASSERT_EQ(Change(RowFailMode, 2.0, CHANGE_SET), ChangeResult::RowNotReadBack);
        }
        panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
        // E pressed while editing toggles Is Convex and the typed 1.5e is not committed; W toggles
        // Is Correct and the 1.5 typed after it is.
        if (c.optionKey != 0) logic.PreTranslateKeyDown(c.optionKey, 0);
        if (c.typed != nullptr) controls.Text[IDC_VALUE_EDIT] = c.typed;
        panel.OnEnKillfocusValueEdit();
        EXPECT_EQ(sink.Messages.empty(), c.message == nullptr) << c.what;
        if (c.message != nullptr && !sink.Messages.empty()) {
            EXPECT_EQ(sink.Messages[0], c.message) << c.what;
        }
        // Fail mode back to 0 so the height can be read again.
        if (c.unreadable) Set(FailModeId, 0.0);
        EXPECT_DOUBLE_EQ(Read(HeightId), c.height) << c.what;
        EXPECT_FALSE(panel.KeyToggled) << c.what;
        EXPECT_FALSE(panel.ValueEditorOpen()) << c.what;
        // Committed, the editor goes and the cell shows the value; a refused text stays shown.
        EXPECT_EQ(controls.IsVisible(IDC_VALUE_EDIT), c.message != nullptr) << c.what;
    }
    // E and W were each pressed once, turning off two options that start on.
    EXPECT_FALSE(app->CheckConvex);  // E toggled its option
    EXPECT_FALSE(app->CheckCorrect);
}

TEST_F(MainWindowTest, EnterCommitsAndEscapeCancels)
{
    Load(Probe());
    panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
    controls.Text[IDC_VALUE_EDIT] = "2";
    // Enter commits and hides the edit yet leaves the focus id on it; the key is not reported
    // handled.
    EXPECT_EQ(logic.PreTranslateKeyDown(VK_RETURN, 0), KEY_RETURN_UNHANDLED);
    EXPECT_DOUBLE_EQ(Read(HeightId), 2.0);
    EXPECT_FALSE(controls.IsVisible(IDC_VALUE_EDIT));
    EXPECT_EQ(controls.Focus, IDC_VALUE_EDIT);

    panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
    controls.Text[IDC_VALUE_EDIT] = "3";
    // Escape hides the edit and puts back the text of the last committed value, 2.00.
    EXPECT_EQ(logic.PreTranslateKeyDown(VK_ESCAPE, 0), KEY_RETURN_UNHANDLED);
    EXPECT_FALSE(controls.IsVisible(IDC_VALUE_EDIT));
    EXPECT_EQ(controls.Text[IDC_VALUE_EDIT], "2.00");
    panel.OnEnKillfocusValueEdit();  // the focus leaving the hidden edit commits nothing
    EXPECT_DOUBLE_EQ(Read(HeightId), 2.0);
    // Neither key ends the dialog.
    EXPECT_EQ(controls.EndDialogCalls, 0);
}

TEST_F(MainWindowTest, UpOrDownCommitTheEditToTheRowItWasOpenedOn)
{
    Load(Probe());
    for (int key : {VK_DOWN, VK_UP}) {
        panel.OnNMClickParameterPanel(RowHeight, COL_VALUE);
        const double ratio = Read(10);
        // Down ends on Tilt and Up on Ratio, yet the typed value goes to the height either way;
        // ratio and tilt, 40 degrees or 0.698 radians, stay as they were.
        controls.Text[IDC_VALUE_EDIT] = key == VK_DOWN ? "2.5" : "3.5";
        logic.PreTranslateKeyDown(key, 0);
        panel.OnEnKillfocusValueEdit();  // the focus moving on afterwards
        EXPECT_DOUBLE_EQ(Read(HeightId), key == VK_DOWN ? 2.5 : 3.5);
        EXPECT_DOUBLE_EQ(Read(10), ratio);
        EXPECT_EQ(panel.SelectedRow, key == VK_DOWN ? RowTilt : RowRatio);
        EXPECT_DOUBLE_EQ(Read(4116), 0.6981317007976);
    }
}

TEST_F(MainWindowTest, UpAndDownWalkTheRowsAround)
{
    Load(Probe());
    const int last = RowFailMode;
    struct Case {
        int from;
        int key;
        int to;
    };
    // Eight rows, 0 to 7: Down from the last wraps to 0 and Up from 0 to the last; -1 goes to 0
    // either way; row 40, past the end, goes to 0 on Down and to the last row on Up.
    const Case cases[] = {
        {-1, VK_DOWN, 0}, {-1, VK_UP, 0}, {last, VK_DOWN, 0}, {0, VK_UP, last},
        {2, VK_DOWN, 3},  {2, VK_UP, 1},  {40, VK_DOWN, 0},   {40, VK_UP, last},
    };
    for (const Case& c : cases) {
        panel.SelectedRow = c.from;
        EXPECT_EQ(logic.PreTranslateKeyDown(c.key, 0), KEY_RETURN_UNHANDLED);
        EXPECT_EQ(panel.SelectedRow, c.to) << c.from << ' ' << c.key;
        EXPECT_EQ(panel.SelectedColumn, 0);
        // Each move saves the new row's value text and puts the list's focus on that row.
        EXPECT_EQ(panel.SavedValueText, Cell(c.to, COL_VALUE));
        EXPECT_EQ(controls.FocusedRow, c.to);
    }
    // A read-only row keeps the arrow buttons where they were.
    panel.SelectedRow = RowShare;
    logic.PreTranslateKeyDown(VK_DOWN, 0);
    const PanelRect up = controls.Placed[IDC_STEP_UP];
    logic.PreTranslateKeyDown(VK_DOWN, 0);
    EXPECT_EQ(panel.SelectedRow, RowTotal);
    EXPECT_EQ(controls.Placed[IDC_STEP_UP], up);
}

TEST_F(MainWindowTest, OnlyTheKeysThatSelectOrStepARowBringItsValueIntoView)
{
    // What the mouse is on stays under it, and a load leaves the controls where they are: only
    // the keys scroll to what they change.
    Load(Probe());
    EXPECT_EQ(controls.Reveals, 0) << "a load";
    struct Case {
        const char* what;
        std::function<void()> act;
        bool reveals;
    };
    // Clicks, a rebuild, a reset and a held button reveal nothing; each arrow key reveals once,
    // even onto a read-only row.
    const Case cases[] = {
        {"a rebuild selecting row 0 (a parameter file)", [&] { panel.Rebuild(RebuildSelection::FirstRow); }, false},
        {"a reset", [&] { logic.ResetCut(); }, false},
        {"a click on a name", [&] { panel.OnNMClickParameterPanel(RowHeight, COL_NAME); }, false},
        {"a click on an arrow cell", [&] { panel.OnNMClickParameterPanel(RowHeight, COL_UP); }, false},
        {"a click on a value", [&] { panel.OnNMClickParameterPanel(RowHeight, COL_VALUE); }, false},
        {"a right click", [&] { panel.OnNMRclickParameterPanel(RowTilt, COL_NAME); }, false},
        {"a click on a header", [&] { panel.OnLvnColumnclickParameterPanel(); }, false},
        {"a held button's step", [&] { panel.OnRepeatStep(IDC_STEP_UP, 1); }, false},
        {"Down", [&] { logic.PreTranslateKeyDown(VK_DOWN, 0); }, true},
        {"Up", [&] { logic.PreTranslateKeyDown(VK_UP, 0); }, true},
        {"Right", [&] { logic.PreTranslateKeyDown(VK_RIGHT, 0); }, true},
        {"Left", [&] { logic.PreTranslateKeyDown(VK_LEFT, 0); }, true},
        {"Down onto a read-only row", [&] {
             panel.SelectedRow = RowShare;
             logic.PreTranslateKeyDown(VK_DOWN, 0);
         }, true},
    };
    for (const Case& c : cases) {
        const int before = controls.Reveals;
        c.act();
        EXPECT_EQ(controls.Reveals - before, c.reveals ? 1 : 0) << c.what;
    }
}

TEST_F(MainWindowTest, TheArrowButtonsAndTheEditorFollowTheListsScroll)
{
    // Each keeps its offsets from the cells it was placed over: the selection's, a left or a
    // right click's.
    Load(Probe());
    const auto shifted = [](PanelRect r, int dx, int dy) {
        return PanelRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    };
    // Moves the recorded scroll offset and tells the panel, as the list would after scrolling.
    const auto scrollBy = [&](int dx, int dy) {
        controls.ListScroll = {controls.ListScroll.x + dx, controls.ListScroll.y + dy};
        panel.OnListScrolled();
    };
    struct Case {
        const char* what;
        std::function<void()> place;
        std::vector<int> follow;
    };
    // follow lists the controls that must move; the edit is placed only by clicks on a value cell.
    const Case cases[] = {
        {"row 0 selected by a load", [] {}, {IDC_STEP_DOWN, IDC_STEP_UP}},
        {"a left click on a value", [&] { panel.OnNMClickParameterPanel(RowHeight, COL_VALUE); },
         {IDC_STEP_DOWN, IDC_STEP_UP, IDC_VALUE_EDIT}},
        {"a right click on a value", [&] { panel.OnNMRclickParameterPanel(RowTilt, COL_VALUE); },
         {IDC_STEP_DOWN, IDC_STEP_UP, IDC_VALUE_EDIT}},
        {"Down", [&] { logic.PreTranslateKeyDown(VK_DOWN, 0); }, {IDC_STEP_DOWN, IDC_STEP_UP}},
    };
    for (const Case& c : cases) {
        c.place();
        const std::map<int, PanelRect> placed = controls.Placed;
        // Scrolled 21 right and then 40 down in two moves, each follower must sit 21 left and 40
        // up of where it was.
        scrollBy(21, 0);
        scrollBy(0, 40);
        for (int id : c.follow) EXPECT_EQ(controls.Placed[id], shifted(placed.at(id), -21, -40)) << c.what << ' ' << id;
        // Scrolling back must restore every follower's place exactly.
        scrollBy(-21, -40);
        for (int id : c.follow) EXPECT_EQ(controls.Placed[id], placed.at(id)) << c.what << ' ' << id;
    }
}

// ---------------------------------------------------------------------------------
// The change policy
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, ChangePolicyByTrialAndOptions)
{
    // The ratio is refused by IsCorrect above 10; the probe builds any ratio.
    struct Case {
        bool checkCorrect, additionalTest;
        double value;
        ChangeResult result;
        double ratio;
        const char* shown;
        bool held, red;
    };
    using R = ChangeResult;
    // Is Correct alone refuses 12 and keeps 1; with Additional test too, 12 is held and shown in
    // red while the plug-in keeps 1; Is Correct off applies 12 either way; 3 passes IsCorrect and
    // is applied with both on.
    const Case cases[] = {
        {true, false, 12.0, R::Refused, 1.0, "1.00", false, false},
        {true, true, 12.0, R::Held, 1.0, "12.00", true, true},
        {false, false, 12.0, R::Applied, 12.0, "12.00", false, false},
        {false, true, 12.0, R::Applied, 12.0, "12.00", false, false},
        {true, true, 3.0, R::Applied, 3.0, "3.00", false, false},
    };
    for (const Case& c : cases) {
        // A fresh load per case so each starts from ratio 1.
        Load(Probe());
        app->CheckCorrect = c.checkCorrect;
        app->AdditionalTest = c.additionalTest;
        const std::string what = std::to_string(c.checkCorrect) + std::to_string(c.additionalTest);
        EXPECT_EQ(Change(RowRatio, c.value, CHANGE_SET), c.result) << what;
        EXPECT_DOUBLE_EQ(Read(10), c.ratio) << what;
        EXPECT_EQ(Cell(RowRatio, COL_VALUE), c.shown) << what;
        EXPECT_EQ(app->TestValuePending, c.held) << what;
        if (c.held) {
            EXPECT_EQ(panel.PendingRow, RowRatio);
            EXPECT_EQ(panel.PendingValue, c.value);  // the value typed, not the cell's old one
        }
        EXPECT_EQ(NameAndWeightRed(), c.red) << what;
        EXPECT_EQ(NameAndWeightBlack(), !c.red) << what;
        EXPECT_EQ(app->ModelValid, !c.red) << what;
    }
}

TEST_F(MainWindowTest, HeldStepsWalkOnFromTheShownValueUntilOneIsAccepted)
{
    Load(Probe());
    app->AdditionalTest = true;
    // 9.9 is within IsCorrect's ratio limit of 10, so it is applied.
    ASSERT_EQ(Change(RowRatio, 9.9, CHANGE_SET), ChangeResult::Applied);
    panel.OnNMClickParameterPanel(RowRatio, COL_NAME);
    struct Step {
        int control;  // arrow button or key
        const char* shown;
        bool held;
        double ratio;
    };
    // From 9.9: up to 10.00 is applied; 10.10 is held; Right walks on from the shown 10.10 to
    // 10.20, still held; down to 10.10 held; Left to 10.00 is accepted and ends the hold. The
    // plug-in keeps 10 from the first step on.
    const Step steps[] = {
        {IDC_STEP_UP, "10.00", false, 10.0},
        {IDC_STEP_UP, "10.10", true, 10.0},
        {VK_RIGHT, "10.20", true, 10.0},
        {IDC_STEP_DOWN, "10.10", true, 10.0},
        {VK_LEFT, "10.00", false, 10.0},
    };
    for (const Step& s : steps) {
        if (s.control == IDC_STEP_UP || s.control == IDC_STEP_DOWN)
            panel.OnRepeatStep(s.control, 1);
        else
            logic.PreTranslateKeyDown(s.control, 0);
        EXPECT_EQ(Cell(RowRatio, COL_VALUE), s.shown);
        EXPECT_EQ(app->TestValuePending, s.held) << s.shown;
        EXPECT_EQ(NameAndWeightRed(), s.held) << s.shown;
        EXPECT_NEAR(Read(10), s.ratio, 1e-12) << s.shown;
    }
    // One redraw per step, held or applied.
    EXPECT_EQ(view.Redraws, 5);
}

// A refused step on a row shown in degrees or percent holds the value tried in the row's own
// unit, and the next step walks on from it.
TEST_F(MainWindowTest, AHeldStepOnAnAngleOrPercentRowStaysInTheRowsUnit)
{
    struct Case {
        int row;
        double limit;     // the largest value IsCorrect takes, in the row's unit
        const char* held;  // the cell after one step past the limit
        const char* next;  // and after a second one
    };
    // From the limit, Tilt steps one degree to 46 then 47, and Share two percent to 52 then 54.
    const Case cases[] = {
        {RowTilt, 45.0, "46.00", "47.00"},  // one degree a step
        {RowShare, 50.0, "52.00", "54.00"},  // two percent a step
    };
    for (const Case& c : cases) {
        Load(Probe());
        app->AdditionalTest = true;
        panel.OnNMClickParameterPanel(c.row, COL_NAME);
        ASSERT_EQ(Change(c.row, c.limit, CHANGE_SET), ChangeResult::Applied) << c.held;
        panel.OnRepeatStep(IDC_STEP_UP, 1);
        EXPECT_TRUE(app->TestValuePending) << c.held;
        EXPECT_EQ(Cell(c.row, COL_VALUE), c.held);
        // The step start is the held value in the row's unit, 46 or 52, not radians or a fraction.
        EXPECT_EQ(panel.StepStartValue(c.row), std::stod(c.held));
        panel.OnRepeatStep(IDC_STEP_UP, 1);
        EXPECT_EQ(Cell(c.row, COL_VALUE), c.next);
        EXPECT_EQ(app->DisplayValues[size_t(c.row)], c.limit) << "the applied value stays";
    }
}

// Ending a hold shows the model's own state: black on a sound model, red on one without a
// valid volume.
TEST_F(MainWindowTest, EndingAHoldShowsWhetherTheModelIsSound)
{
    struct Case {
        const char* probe;
        bool sound;
    };
    // The plain probe ends the hold black; the Flat one, with no volume, stays red.
    for (const Case& c : {Case{"", true}, Case{"Flat", false}}) {
        Load(Probe(c.probe));
        app->AdditionalTest = true;
        panel.OnNMClickParameterPanel(RowRatio, COL_NAME);
        ASSERT_EQ(Change(RowRatio, 11.0, CHANGE_SET), ChangeResult::Held) << c.probe;
        ASSERT_TRUE(NameAndWeightRed());
        panel.OnNMClickParameterPanel(RowRatio, COL_NAME);  // a left click ends the hold
        EXPECT_FALSE(app->TestValuePending) << c.probe;
        EXPECT_EQ(NameAndWeightBlack(), c.sound) << c.probe;
        EXPECT_EQ(NameAndWeightRed(), !c.sound) << c.probe;
        EXPECT_EQ(app->ModelValid, c.sound) << c.probe;
    }
}

TEST_F(MainWindowTest, OneValueIsHeldAtATime)
{
    Load(Probe());
    app->AdditionalTest = true;
    ASSERT_EQ(Change(RowRatio, 12.0, CHANGE_SET), ChangeResult::Held);  // IsCorrect refuses a ratio above 10
    ASSERT_EQ(Cell(RowRatio, COL_VALUE), "12.00");
    // Holding the height drops the ratio's hold, so the ratio's cell and step start go back to 1.
    ASSERT_EQ(Change(RowHeight, 6.0, CHANGE_SET), ChangeResult::Held);  // and a height above 5
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "6.00");
    EXPECT_EQ(Cell(RowRatio, COL_VALUE), "1.00");  // no longer held: its applied value
    EXPECT_EQ(panel.PendingRow, RowHeight);
    EXPECT_EQ(panel.StepStartValue(RowHeight), 6.0);
    EXPECT_EQ(panel.StepStartValue(RowRatio), 1.0);
    EXPECT_TRUE(NameAndWeightRed());
}

TEST_F(MainWindowTest, AHeldStepOfATypedValueHoldsTheValueTried)
{
    Load(Probe());
    app->AdditionalTest = true;
    panel.OnNMClickParameterPanel(RowRatio, COL_NAME);
    panel.OnRepeatStep(IDC_STEP_DOWN, 1);  // applied: 0.90, and "<" is the last column used
    ASSERT_EQ(Cell(RowRatio, COL_VALUE), "0.90");
    // The edit takes the focus again: what is typed is stepped down, tried and held.
    panel.OnEnSetfocusValueEdit();
    controls.Text[IDC_VALUE_EDIT] = "11";
    panel.OnEnKillfocusValueEdit();
    EXPECT_TRUE(app->TestValuePending);
    EXPECT_DOUBLE_EQ(panel.PendingValue, 10.9);
    EXPECT_EQ(Cell(RowRatio, COL_VALUE), "10.90");
    EXPECT_NEAR(Read(10), 0.9, 1e-12);
}

TEST_F(MainWindowTest, ALeftClickEndsAHold)
{
    Load(Probe());
    app->AdditionalTest = true;
    panel.OnNMClickParameterPanel(RowRatio, COL_NAME);
    ASSERT_EQ(Change(RowRatio, 11.0, CHANGE_SET), ChangeResult::Held);
    ASSERT_TRUE(app->TestValuePending);
    panel.OnNMClickParameterPanel(RowRatio, COL_NAME);
    EXPECT_FALSE(app->TestValuePending);
    EXPECT_EQ(panel.PendingValue, NoPendingValue);
    EXPECT_EQ(Cell(RowRatio, COL_VALUE), "1.00");
    EXPECT_TRUE(NameAndWeightBlack());
    // The next step starts from the applied value, not from the ended hold.
    panel.OnNMClickParameterPanel(RowRatio, COL_UP);
    EXPECT_DOUBLE_EQ(Read(10), 1.1);
    // The right click keeps a hold.
    ASSERT_EQ(Change(RowRatio, 11.0, CHANGE_SET), ChangeResult::Held);
    panel.OnNMRclickParameterPanel(RowRatio, COL_NAME);
    EXPECT_TRUE(app->TestValuePending);
    EXPECT_EQ(panel.StepStartValue(RowRatio), 11.0);
}

TEST_F(MainWindowTest, WritesThePluginRefusesAreRefusedChanges)
{
    struct Case {
        const char* what;
        double failMode;
        bool checkCorrect, additionalTest;
    };
    // Fail modes 3 to 5 refuse the trial write, refuse the real write, or store it and then
    // refuse; each ends WriteRefused with the height at 1.00, no hold and black texts.
    const Case cases[] = {
        {"trial write refused, Is Correct off", 3, false, false},
        {"trial write refused, both options on", 3, true, true},
        {"real write refused after a good trial", 4, true, false},
        {"real write stored, then refused", 5, true, false},
    };
    for (const Case& c : cases) {
        Load(Probe());
        // A direct write sets the probe's fail mode before the change.
        Set(FailModeId, c.failMode);
        app->CheckCorrect = c.checkCorrect;
        app->AdditionalTest = c.additionalTest;
        EXPECT_EQ(Change(RowHeight, 2.0, CHANGE_SET), ChangeResult::WriteRefused) << c.what;
        EXPECT_DOUBLE_EQ(Read(HeightId), 1.0) << c.what;
        EXPECT_EQ(Cell(RowHeight, COL_VALUE), "1.00") << c.what;
        EXPECT_FALSE(app->TestValuePending) << c.what;
        EXPECT_TRUE(NameAndWeightBlack()) << c.what;
        EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80") << c.what;
    }
}

TEST_F(MainWindowTest, AFailedVertexUpdateRestoresTheRecordAndIsReported)
{
    Load(Probe());
    const int refreshes = tools.Count("RefreshTables");
    // IsCorrect allows it; InitVertex writes the vertices of 4.5, then fails.
    EXPECT_EQ(Change(RowHeight, 4.5, CHANGE_SET), ChangeResult::VerticesFailed);
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"Error in SetParameter: 4126"});
    EXPECT_DOUBLE_EQ(Read(HeightId), 1.0);
    // Vertex 4 sits at z 3.0 for height 1 and at 6.0 for height 2, so 3.0 shows the record
    // restored from before the failed 4.5.
    EXPECT_DOUBLE_EQ(app->Plugin->Cut.vertex[4].z, 3.0);
    EXPECT_DOUBLE_EQ(app->Model.Vertices[4].z, 3.0);
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "1.00");
    // A failed change refreshes no table.
    EXPECT_EQ(tools.Count("RefreshTables"), refreshes);
    EXPECT_TRUE(app->ModelValid);
    // The restored record takes the next change as before.
    EXPECT_EQ(Change(RowHeight, 2.0, CHANGE_SET), ChangeResult::Applied);
    EXPECT_DOUBLE_EQ(app->Model.Vertices[4].z, 6.0);
    // Height doubled: 2 x 3.8038 = 7.6075, shown 7.61.
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "7.61");
}

TEST_F(MainWindowTest, AnUnreadableRowShowsTheReadErrorAndSkipsTheVolume)
{
    Load(Probe());
    // The first six cells of a row whose value cannot be read.
    const std::vector<std::string> errorRow = {"   Error GetValue!", "Click button \"Reset Cut\"", "", "", "", "Error"};
    // Fail mode 2 makes the height (not the last row) unreadable.
    EXPECT_EQ(Change(RowFailMode, 2.0, CHANGE_SET), ChangeResult::RowNotReadBack);
    EXPECT_EQ(std::vector<std::string>(controls.Rows[RowHeight].begin(), controls.Rows[RowHeight].begin() + 6), errorRow);
    EXPECT_EQ(Cell(RowFailMode, COL_VALUE), "2.00");
    // The weight is not recomputed and keeps 3.80.
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80");

    // Refilled while unreadable: the read error, never the read's preset.
    panel.Rebuild(RebuildSelection::KeepRow);
    EXPECT_EQ(std::vector<std::string>(controls.Rows[RowHeight].begin(), controls.Rows[RowHeight].begin() + 6), errorRow);
    // The display value is NaN, so a step has no number to start from.
    EXPECT_TRUE(std::isnan(app->DisplayValues[RowHeight]));
    const int refreshes = tools.Count("RefreshTables");
    panel.StepParameterRow(RowHeight, true);  // nothing to step from: nothing is applied
    EXPECT_EQ(tools.Count("RefreshTables"), refreshes);

    // The row's identifier comes from its record, whatever its cells show.
    ASSERT_EQ(Change(RowFailMode, 0.0, CHANGE_SET), ChangeResult::Applied);
    EXPECT_EQ(Change(RowHeight, 2.0, CHANGE_SET), ChangeResult::Applied);
    EXPECT_DOUBLE_EQ(Read(HeightId), 2.0);
    EXPECT_EQ(Cell(RowHeight, COL_VALUE), "2.00");
}

// A row that shows no number gives a step nothing to start from and nothing to hold.
TEST_F(MainWindowTest, NoStepIsHeldOnARowThatShowsNoNumber)
{
    Load(Probe());
    app->AdditionalTest = true;
    ASSERT_EQ(Change(RowFailMode, 2.0, CHANGE_SET), ChangeResult::RowNotReadBack);  // the height shows "Error"
    struct Case {
        const char* what;
        double from;
        ChangeResult result;
        std::vector<std::string> messages;
    };
    // A NaN start ends NotFinite silently; a start of 10 stepped up, past the height's limit of 5,
    // ends NotANumber with the input error; neither is held.
    const Case cases[] = {
        {"from the unread value", std::nan(""), ChangeResult::NotFinite, {}},
        {"to a value IsCorrect refuses", 10.0, ChangeResult::NotANumber, {"Error input string!"}},
    };
    for (const Case& c : cases) {
        sink.Messages.clear();
        EXPECT_EQ(Change(RowHeight, c.from, CHANGE_STEP_UP), c.result) << c.what;
        EXPECT_EQ(sink.Messages, c.messages) << c.what;
        EXPECT_FALSE(app->TestValuePending) << c.what;
        EXPECT_EQ(Cell(RowHeight, COL_VALUE), "Error") << c.what;
        EXPECT_TRUE(NameAndWeightBlack()) << c.what;
    }
    Set(FailModeId, 0.0);
    EXPECT_DOUBLE_EQ(Read(HeightId), 1.0);
}

// A fault in any plug-in call of a change (the trial's, the apply's, the vertex update or a
// read-back) gives the change's failed result, and the next change works: the whole change
// runs under one installation of the fault guard, which must survive the faults inside it.
struct ChangeFault {
    const char* label;
    // Which plug-in call to fault, named by the fixture's Call constants.
    int call;
    // Narrows the call further; nonzero only for the class-record query.
    int flavor;
    int skip;             // calls of that kind to let through first
    ChangeResult result;  // of the faulted change
};

// ApplyWrite lets one SetParameter through, the trial's, so the real write faults; LastReadBack
// lets six GetParameter calls through and faults the seventh.
const ChangeFault ChangeFaults[] = {
    {"TrialCutList", CallGetCuttingList, 0, 0, ChangeResult::NoTrial},
    {"TrialClassRecord", CallGetCuttingInfo, BX_ClassDiamondCutting, 0, ChangeResult::NoTrial},
    {"TrialWrite", CallSetParameter, 0, 0, ChangeResult::WriteRefused},
    {"TrialIsCorrect", CallIsCorrect, 0, 0, ChangeResult::Refused},
    {"ApplyWrite", CallSetParameter, 0, 1, ChangeResult::WriteRefused},
    {"InitVertex", CallInitVertex, 0, 0, ChangeResult::VerticesFailed},
    {"FirstReadBack", CallGetParameter, 0, 0, ChangeResult::RowNotReadBack},
    {"LastReadBack", CallGetParameter, 0, 6, ChangeResult::RowNotReadBack},
};

class FaultDuringAChange : public MainWindowTest, public testing::WithParamInterface<ChangeFault> {};

TEST_P(FaultDuringAChange, GivesTheFailedResultAndTheNextChangeWorks)
{
    const ChangeFault& c = GetParam();
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    Load(fixture.Path);
    ASSERT_TRUE(app->Plugin);
    // The HostBox fixture lists seven rows, row 1 being the ratio at 1.5.
    ASSERT_EQ(panel.RowCount(), 7);
    constexpr int RatioRow = 1;  // identifier 10, 1.5
    ASSERT_EQ(app->Plugin->ParameterId(RatioRow), 10);
    // Each fault kind with the label its failure messages carry.
    const std::pair<int, const char*> kinds[] = {{FaultNullWrite, "SIGSEGV"},
                                                 {FaultDivideByZero, "SIGFPE"},
                                                 {FaultThrow, "exception"},
                                                 {FaultTrap, "SIGILL"},
                                                 {FaultBusError, "SIGBUS"}};
    // Every kind twice: a fault signal left blocked after the first would kill the second.
    double value = 2.0;
    // value climbs 0.5 per kind: each pass faults a change to value, then applies value + 0.5 and
    // checks that plug-in and cell agree.
    for (int round = 0; round < 2; ++round)
        for (const auto& [kind, described] : kinds) {
            // Armed anew before each faulted change; skip counts the calls of that kind let
            // through first.
            fixture.ArmFault(c.call, c.flavor, kind, c.skip);
            EXPECT_EQ(Change(RatioRow, value, CHANGE_SET), c.result) << described;
            value += 0.5;
            EXPECT_EQ(Change(RatioRow, value, CHANGE_SET), ChangeResult::Applied) << described;
            EXPECT_DOUBLE_EQ(Read(10), value) << described;
            EXPECT_EQ(Cell(RatioRow, COL_VALUE), FormatValue(value)) << described;
        }
}

// Each instance is named after its fault's label.
INSTANTIATE_TEST_SUITE_P(Calls, FaultDuringAChange, testing::ValuesIn(ChangeFaults),
                         [](const testing::TestParamInfo<ChangeFault>& info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, AChangeTestsTheFacetsAgainWhenEitherTestIsOn)
{
    struct Case {
        bool convex, planes;
        int status;
    };
    // Either test on retests all six facets of the probe to OK; both off leave them untested.
    const Case cases[] = {
        {true, true, FACET_OK},
        {true, false, FACET_OK},
        {false, true, FACET_OK},
        {false, false, FACET_UNTESTED},
    };
    for (const Case& c : cases) {
        Load(Probe());
        app->CheckConvex = c.convex;
        app->CheckBrokenPlanes = c.planes;
        app->Model.FacetStatus.assign(app->Model.FacetStatus.size(), FACET_UNTESTED);
        ASSERT_EQ(Change(RowRatio, 2.0, CHANGE_SET), ChangeResult::Applied);
        EXPECT_EQ(app->Model.FacetStatus, std::vector<int>(6, c.status)) << c.convex << c.planes;
    }
}

TEST_F(MainWindowTest, ADegenerateModelAfterAChangeNamesTheParameter)
{
    Load(CubePath);  // the Cube takes a ratio of 0 only with Is Correct off
    app->CheckCorrect = false;
    EXPECT_EQ(Change(1, 0.0, CHANGE_SET), ChangeResult::Applied);
    // Applied, yet the model is degenerate: the weight field names parameter 10 in red.
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "Error in SetParameter: 10");
    EXPECT_TRUE(NameAndWeightRed());
    // A ratio of 1 restores the cube's weight and black texts.
    EXPECT_EQ(Change(1, 1.0, CHANGE_SET), ChangeResult::Applied);
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], "3.80");
    EXPECT_TRUE(NameAndWeightBlack());
}

TEST_F(MainWindowTest, PercentOfWidthAndLongNamesAreShownWhole)
{
    Load(Probe());
    // Unit and name are changed in the plug-in's own parameter records, then the table is rebuilt
    // to show them.
    app->Plugin->Params[RowShare].Unit = UNIT_PERCENT_WIDTH;
    app->Plugin->Params[RowHeight].Name = std::string(100, 'h');
    panel.Rebuild(RebuildSelection::KeepRow);
    EXPECT_EQ(Cell(RowShare, COL_UNIT), "% of width");
    EXPECT_EQ(Cell(RowShare, COL_VALUE), "25.00");
    EXPECT_EQ(Cell(RowHeight, COL_NAME), std::string(100, 'h'));
    EXPECT_EQ(Change(RowShare, 30.0, CHANGE_SET), ChangeResult::Applied);
    // 30 % of width is written as 0.3.
    EXPECT_DOUBLE_EQ(Read(4106), 0.3);
    EXPECT_EQ(Cell(RowShare, COL_VALUE), "30.00");
}

TEST_F(MainWindowTest, StepsOnRowsThatDoNotExistDoNothing)
{
    Load(Probe());
    // Rows -1, 8, one past the last of rows 0..7, and 100 must be ignored by every route.
    for (int row : {-1, 8, 100}) {
        panel.StepParameterRow(row, true);
        panel.SelectedRow = row;
        EXPECT_EQ(panel.ChangeParameter(1.0, CHANGE_SET), ChangeResult::NoRow);
        panel.OnRepeatStep(IDC_STEP_UP, 1);
        logic.PreTranslateKeyDown(VK_RIGHT, 0);
    }
    EXPECT_TRUE(std::isnan(panel.StepStartValue(8)));
    // Stepping a real row selects it and adds 0.1.
    panel.StepParameterRow(RowHeight, true);
    EXPECT_EQ(panel.SelectedRow, RowHeight);
    EXPECT_DOUBLE_EQ(Read(HeightId), 1.1);
}

// ---------------------------------------------------------------------------------
// Key commands and arrow buttons
// ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, ArrowButtonsAndKeysStepTheSelectedRow)
{
    Load(Probe());
    panel.OnNMClickParameterPanel(RowHeight, COL_NAME);
    struct Case {
        std::function<void()> act;
        int column;
        int focus;
        double height;
    };
    // Right moves the focus to the up button yet leaves "<" as the last column used; OnRepeatStep
    // with the panel's own id steps nothing.
    const Case cases[] = {
        {[&] { panel.OnRepeatStep(IDC_STEP_UP, 1); }, COL_UP, IDC_STEP_UP, 1.1},
        {[&] { panel.OnRepeatStep(IDC_STEP_DOWN, 2); }, COL_DOWN, IDC_STEP_DOWN, 1.0},
        {[&] { logic.PreTranslateKeyDown(VK_RIGHT, 0); }, COL_DOWN, IDC_STEP_UP, 1.1},
        {[&] { logic.PreTranslateKeyDown(VK_LEFT, 0); }, COL_DOWN, IDC_STEP_DOWN, 1.0},
        {[&] { panel.OnRepeatStep(IDC_PARAMETER_PANEL, 1); }, COL_DOWN, IDC_STEP_DOWN, 1.0},
    };
    int redraws = view.Redraws;
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(panel.SelectedColumn, c.column);
        EXPECT_EQ(controls.Focus, c.focus);
        EXPECT_NEAR(Read(HeightId), c.height, 1e-12);
    }
    redraws = view.Redraws - redraws;
    // Four redraws for five actions: the panel's own id gives none.
    EXPECT_EQ(redraws, 4);
}

TEST_F(MainWindowTest, HoldingAnArrowButtonStepsUpToTheRepeatNumber)
{
    Load(Probe());
    panel.OnNMClickParameterPanel(RowHeight, COL_NAME);
    // A timer host that records instead of waiting: StartTimer flags a pending tick that the loop
    // below delivers.
    struct Clock : RepeatButtonHost {
        void StartTimer(int) override { pending = true; }
        void StopTimer() override { pending = false; }
        void ReleaseButton() override { ++released; }
        bool pending = false;
        int released = 0;
    } clock;
    RepeatButton up(IDC_STEP_UP, RepeatInitialDelayMs, clock, nullptr);
    up.SetTarget(&panel, RepeatTargetDelayMs);
    // Three repeats: 1.0 + 3 x 0.1 = 1.3.
    app->RepeatNumber = 3;
    up.OnLButtonDown(app->RepeatNumber);
    // Ten ticks at most, so the loop ends even if the button keeps starting timers.
    for (int tick = 0; tick < 10 && clock.pending; ++tick) {
        clock.pending = false;
        up.OnTimer();
    }
    // The button is released once, after its last repeat.
    EXPECT_EQ(clock.released, 1);
    EXPECT_NEAR(Read(HeightId), 1.3, 1e-12);
}

TEST_F(MainWindowTest, OptionKeysToggleTheirFlagsAndBoxes)
{
    Load(Probe());
    struct Case {
        int key;
        int box;
        std::function<bool()> flag;
        bool keyToggled;
    };
    // N and F toggle without marking the panel key-toggled; W, E, Q and T mark it.
    const Case cases[] = {
        {'N', IDC_INDEX_ALL, [&] { return app->IndexAll; }, false},
        {'F', IDC_FACET_FILL, [&] { return app->FacetFill; }, false},
        {'W', IDC_CHECK_CORRECT, [&] { return app->CheckCorrect; }, true},
        {'E', IDC_CHECK_CONVEX, [&] { return app->CheckConvex; }, true},
        {'Q', IDC_BACK_PLANES, [&] { return app->BackPlanesVisible; }, true},
        {'T', IDC_CHECK_BROKEN_PLANES, [&] { return app->CheckBrokenPlanes; }, true},
    };
    for (const Case& c : cases) {
        // Each key is pressed twice, on then off, so every flag ends where it began.
        for (int press = 0; press < 2; ++press) {
            panel.KeyToggled = false;
            const bool before = c.flag();
            app->Model.FacetStatus.assign(app->Model.FacetStatus.size(), FACET_UNTESTED);
            EXPECT_EQ(logic.PreTranslateKeyDown(c.key, 0), KEY_PASS_ON);
            EXPECT_NE(c.flag(), before) << char(c.key);
            EXPECT_EQ(controls.Checked[c.box], c.flag()) << char(c.key);
            EXPECT_EQ(panel.KeyToggled, c.keyToggled) << char(c.key);
            if ((c.key == 'E' || c.key == 'T') && c.flag()) {
                EXPECT_EQ(app->Model.FacetStatus[0], FACET_OK);
            }
        }
    }
    // After N and F were each pressed twice the screen colour is back to 0.
    EXPECT_EQ(app->ScreenColor, 0u);
}

TEST_F(MainWindowTest, KeysForTheViewArePosted)
{
    Load(Probe());
    panel.OnNMClickParameterPanel(RowHeight, COL_NAME);
    // The digits, the comma and D are posted to the view as commands 4, 5, 10 and 14.
    for (int key : {int('4'), int('5'), int(VK_OEM_COMMA), int('D')})
        EXPECT_EQ(logic.PreTranslateKeyDown(key, 0), KEY_PASS_ON);
    // R posts a cut reset and marks the panel key-toggled.
    EXPECT_EQ(logic.PreTranslateKeyDown('R', 0), KEY_PASS_ON);
    EXPECT_TRUE(panel.KeyToggled);
    // With the view full, Down and Left go to the view as next and decrease messages, and V posts
    // nothing and leaves the legend off.
    view.Full = true;
    logic.PreTranslateKeyDown(VK_DOWN, 0);
    logic.PreTranslateKeyDown(VK_LEFT, 0);
    logic.PreTranslateKeyDown('V', 0);
    EXPECT_FALSE(app->ShowLegend);
    const std::vector<std::pair<int, int>> posted = {
        {WM_VIEW_COMMAND, 4}, {WM_VIEW_COMMAND, 5}, {WM_VIEW_COMMAND, 10}, {WM_VIEW_COMMAND, 14},
        {WM_RESET_CUT, 0},    {WM_NEXT_PARAMETER, 0}, {WM_DECREASE_PARAMETER, 0},
    };
    EXPECT_EQ(view.Posted, posted);
    // None of the posted keys changes the height here.
    EXPECT_DOUBLE_EQ(Read(HeightId), 1.0);  // the view steps its own row, later
}

TEST(MainWindowKeys, CutHelpKeys)
{
    // Builds its own app and fakes instead of the fixture, so the first case can start with no
    // plug-in loaded.
    struct Case {
        const char* plugin;  // null: none loaded
        int key;
        const char* message;
        int opened;
        int broughtToFront;  // by the second press
    };
    // Each key is pressed twice. Without a plug-in or without help F2 says so on both presses; H
    // with no help says nothing; with help F2 opens and then brings to the front, while H opens
    // once and the second press does nothing.
    const Case cases[] = {
        {nullptr, VK_F2, "No loaded DLL !", 0, 0},
        {"", VK_F2, "No Help for this DLL !", 0, 0},
        {"", 'H', nullptr, 0, 0},
        {"Help", VK_F2, nullptr, 1, 1},
        {"Help", 'H', nullptr, 1, 0},  // H types a letter while the documentation is open
    };
    for (const Case& c : cases) {
        auto app = std::make_unique<CGemoraApp>();
        RecordingControls controls;
        RecordingView view;
        RecordingTools tools;
        RecordingSink sink;
        app->Messages = &sink;
        MainWindowLogic logic(*app, controls, view, tools);
        logic.OnInitDialog("Gemora");
        if (c.plugin != nullptr) {
            controls.FileAnswers.push_back(Probe(c.plugin));
            logic.OnBnClickedLoadDllCut();
        }
        logic.PreTranslateKeyDown(c.key, 0);
        logic.PreTranslateKeyDown(c.key, 0);  // again while open
        EXPECT_EQ(tools.Count("OpenCutHelp"), c.opened) << c.key;
        EXPECT_EQ(tools.Count("BringToFront " + std::to_string(int(SecondaryWindow::CutHelp))), c.broughtToFront)
            << c.key;
        if (c.message != nullptr) {
            // Two messages, one per press.
            ASSERT_EQ(sink.Messages.size(), 2u);
            EXPECT_EQ(sink.Messages[0], c.message);
        } else {
            EXPECT_TRUE(sink.Messages.empty());
        }
        EXPECT_EQ(logic.CutHelpOpen, c.opened == 1);
    }
}

TEST_F(MainWindowTest, ExportKeysAskFirst)
{
    Load(Probe());
    struct Case {
        int key;
        bool yes;
        int colorScheme;
        const char* question;
        std::vector<std::string> calls;
        const char* message;
    };
    // Every export asks first and a no runs nothing; F5 with colour scheme -1 asks, then reports
    // no current colour; the Obj, STL and all-data exports build their mesh before writing.
    const Case cases[] = {
        {VK_F5, true, 0, "Create files for WebGL?", {"ExportWebGL"}, nullptr},
        {VK_F5, true, -1, "Create files for WebGL?", {}, "No current color!"},
        {VK_F5, false, 0, "Create files for WebGL?", {}, nullptr},
        {VK_F6, true, 0, "Create Obj (triangles)?", {"BuildExportMesh", "ExportObjTriangles"}, nullptr},
        {VK_F6, false, 0, "Create Obj (triangles)?", {}, nullptr},
        {VK_F7, true, 0, "Create Obj (facets)?", {"BuildExportMesh", "ExportObjFacets"}, nullptr},
        {VK_F8, true, 0, "Create files for STL?", {"BuildExportMesh", "ExportStl"}, nullptr},
        {VK_F9, true, 0, "Write all data", {"BuildExportMesh", "ExportAllData"}, nullptr},
    };
    for (const Case& c : cases) {
        tools.Calls.clear();
        sink.Messages.clear();
        controls.Questions.clear();
        // One queued answer for the one question asked.
        controls.YesNo = {c.yes};
        app->ColorScheme = c.colorScheme;
        EXPECT_EQ(logic.PreTranslateKeyDown(c.key, 0), KEY_PASS_ON);
        EXPECT_EQ(controls.Questions, std::vector<std::string>{c.question});
        EXPECT_EQ(tools.Calls, c.calls) << c.question;
        EXPECT_EQ(sink.Messages.empty(), c.message == nullptr);
    }
    tools.Calls.clear();
    // F3 twice opens the code text twice, with no bringing to the front; F4 opens its own text.
    logic.PreTranslateKeyDown(VK_F3, 0);
    logic.PreTranslateKeyDown(VK_F3, 0);
    logic.PreTranslateKeyDown(VK_F4, 0);
    EXPECT_EQ(tools.Calls, (std::vector<std::string>{"OpenCodeText", "OpenCodeText", "OpenQuorvexText"}));
}

}  // namespace
