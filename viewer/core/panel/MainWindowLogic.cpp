// The main window's logic: plug-in life, check boxes, cut number, full screen and key
// commands.
#include "MainWindowLogic.h"

#include <vector>

#include "GemoraApp.h"

namespace {

// These texts go to App.ShowMessage when a plug-in cannot be loaded, when its parameters give no
// weight, and when the cut number typed is rejected.
constexpr const char* ProblemWithDll = "Problem with DLL !";
constexpr const char* ErrorInParameters = "Error in parameters !";
constexpr const char* ErrorInputString = "Error input string!";
// This separator is placed between the executable's name and the plug-in path in the window title
// that ShowPluginTexts sets.
constexpr const char* TitleSeparator = "     ";
// Each of the red, green and blue components of every colour in the current scheme is set to this
// value when the plug-in supplies no facet colours.
constexpr float NoColorGrey = 0.6f;

// The controls that come back when full-screen mode ends: all but the arrow buttons and the
// value edit.
bool StaysHiddenAfterFullScreen(int id) { return id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT; }

}  // namespace

// Only references are stored here. Parameters gets the same application, controls, view and tools,
// so both objects act on one window. Nothing is shown until OnInitDialog runs.
MainWindowLogic::MainWindowLogic(CGemoraApp& app, MainWindowControls& controls, ViewLink& view, MainWindowTools& tools)
    : App(app), Controls(controls), View(view), Tools(tools), Parameters(app, controls, view, tools)
{
}

// ---------------------------------------------------------------------------------
// Control writes
// ---------------------------------------------------------------------------------

void MainWindowLogic::SetText(int id, const std::string& text)
{
    // ProgramWrites is raised around every write the logic makes. Change notifications the control
    // raises during the write then find it above zero and return: OnCheckBoxClicked, OnVScroll and
    // OnEnChangeCutNumber all test it. A counter rather than a flag keeps nested writes guarded.
    ++ProgramWrites;
    Controls.SetControlText(id, text);
    --ProgramWrites;
}

void MainWindowLogic::SetCheck(int id, bool checked)
{
    ++ProgramWrites;
    Controls.SetChecked(id, checked);
    --ProgramWrites;
}

void MainWindowLogic::SetSpinPosition(int position)
{
    // A guarded spin move keeps OnVScroll from treating the program's own position as a request to
    // switch cuts.
    ++ProgramWrites;
    Controls.SetSpinPosition(position);
    --ProgramWrites;
}

void MainWindowLogic::SetSpinRange(int low, int high)
{
    ++ProgramWrites;
    Controls.SetSpinRange(low, high);
    --ProgramWrites;
}

// ---------------------------------------------------------------------------------
// Initialisation and buttons
// ---------------------------------------------------------------------------------

bool MainWindowLogic::OnInitDialog(const std::string& exePath)
{
    // The three status-bar parts start with their labels only.
    Controls.SetStatusText(0, "Facet = ");
    Controls.SetStatusText(1, "Vertex: ");
    Controls.SetStatusText(2, "Plane: ");
    // ExeName is kept in App because ShowNoPlugin and ShowPluginTexts rebuild the title from it.
    App.ExeName = ExeNameFromPath(exePath);
    Controls.SetWindowTitle(App.ExeName);

    // The boxes are set from the current flags through the guarded SetCheck, so no flag is toggled
    // back by the boxes' change notifications.
    SetCheck(IDC_ADDITIONAL_TEST, App.AdditionalTest);
    SetCheck(IDC_BACK_PLANES, App.BackPlanesVisible);
    SetCheck(IDC_CHECK_CONVEX, App.CheckConvex);
    SetCheck(IDC_CHECK_BROKEN_PLANES, App.CheckBrokenPlanes);
    SetCheck(IDC_CHECK_CORRECT, App.CheckCorrect);
    SetCheck(IDC_VEMAR_NAMES, App.VemarNames);
    SetCheck(IDC_ADDITIONAL_PARS, App.AdditionalPars);
    SetCheck(IDC_SHOW_AXES, ShowAxes);
    SetCheck(IDC_FACET_LABELS, ShowFacetLabels);
    // Facet edges start on whatever the earlier value was, and the box is set to match.
    App.FacetEdge = true;
    SetCheck(IDC_FACET_EDGE, true);
    // Help cut stays disabled until LoadCutPlugin finds a plug-in that has a help text.
    Controls.SetEnabled(IDC_HELP_CUT, false);

    Parameters.Start();

    // Vertex and Planes stay disabled until LoadCutPlugin succeeds.
    Controls.SetEnabled(IDC_VERTEX, false);
    Controls.SetEnabled(IDC_PLANES, false);
    return true;
}

void MainWindowLogic::OnBnClickedOk()
{
    // The plug-in is unloaded before the modal run ends. OnClose unloads it without ending the
    // run.
    UnloadCutPlugin();
    Controls.EndDialog();
}

void MainWindowLogic::OnClose() { UnloadCutPlugin(); }

void MainWindowLogic::OnBnClickedResetCut() { ResetCut(); }

// ShowMaximized makes the window report SIZE_MAXIMIZED to OnSize, which is where full-screen mode
// is actually entered.
void MainWindowLogic::OnBnClickedFullScreen() { Controls.ShowMaximized(); }

void MainWindowLogic::OnBnClickedTune() { Tools.RunTune(); }

void MainWindowLogic::OnBnClickedSavePars() { Tools.SavePars(); }

void MainWindowLogic::OnBnClickedLoadPars() { Tools.LoadPars(); }

// One open flag per secondary window: when the window is already open, it is brought to the front
// instead of being opened again. Otherwise the flag is set before the open hook is called through
// the member pointer. Within this file, CutHelpOpen is cleared by CloseCutTexts and VertexOpen by
// a new load.
void MainWindowLogic::ShowSecondaryWindow(SecondaryWindow window, bool& open, void (MainWindowTools::*openHook)())
{
    if (open) {
        Tools.BringToFront(window);
        return;
    }
    open = true;
    (Tools.*openHook)();
}

void MainWindowLogic::OnBnClickedVertex()
{
    ShowSecondaryWindow(SecondaryWindow::VertexTable, VertexOpen, &MainWindowTools::OpenVertexTable);
}

void MainWindowLogic::OnBnClickedPlanes()
{
    ShowSecondaryWindow(SecondaryWindow::PlanesTable, PlanesOpen, &MainWindowTools::OpenPlanesTable);
}

void MainWindowLogic::OnBnClickedHelpCut()
{
    ShowSecondaryWindow(SecondaryWindow::CutHelp, CutHelpOpen, &MainWindowTools::OpenCutHelp);
}

void MainWindowLogic::OnBnClickedHelp()
{
    ShowSecondaryWindow(SecondaryWindow::Help, HelpOpen, &MainWindowTools::OpenHelp);
}

bool MainWindowLogic::OnHelpInfo()
{
    // F1 opens help through the same open-once path as the Help button.
    OnBnClickedHelp();
    return true;
}

void MainWindowLogic::OnAboutBox() { Tools.RunAbout(); }

// ---------------------------------------------------------------------------------
// Loading, resetting, unloading
// ---------------------------------------------------------------------------------

void MainWindowLogic::OnBnClickedLoadDllCut()
{
    static constexpr FileFilter Filters[] = {{"All files (*)", "*"}, {"Cut DLL files (*.so)", "*.so"}};
    const std::optional<std::string> path = Controls.OpenFileDialog("DLL", Filters, 1);
    // A cancelled or empty choice changes nothing: the loaded plug-in and PluginPath stay as they
    // were.
    if (!path || path->empty()) return;
    // PluginPath is set before the load is tried, so after a failed load ResetCut retries this
    // same path.
    PluginPath = *path;
    CloseCutTexts();

    // The cut index goes back to 0. The spin and the number text are written through the guarded
    // setters, so their notifications do not trigger SwitchToCut.
    App.CutIndex = 0;
    SetSpinPosition(0);
    SetText(IDC_CUT_NUMBER, "0");
    App.Volume = 0.0;
    App.WarnExtraParameter = true;

    // On failure the message is shown first, then ShowNoPlugin empties the table, texts and view.
    if (!LoadCutPlugin()) {
        App.ShowMessage(ProblemWithDll);
        ShowNoPlugin();
        return;
    }
    View.ResetView();
    GreyFacetsWithoutColors();

    // A model without volume still shows its table, name and identifiers: the user needs
    // them to see what is wrong.
    App.RebuildModel();
    Parameters.ShowWeight(ErrorInParameters);

    // The spin covers cut indices 0 to CutCount − 1; for example, with 3 cuts the range is 0..2.
    SetSpinRange(0, App.CutCount - 1);
    SetSpinPosition(App.CutIndex);
    SetText(IDC_CUT_NUMBER, FormatInt(App.CutIndex));

    // A new plug-in starts on its first row, whereas ResetCut keeps the current row.
    Parameters.Rebuild(RebuildSelection::FirstRow);
    ShowPluginTexts();

    // The vertex table is closed on a new load, while an open planes table is refreshed in place.
    if (VertexOpen) {
        Tools.CloseVertexTable();
        VertexOpen = false;
    }
    // A planes table kept open shows the new cut.
    Tools.RefreshTables();
}

bool MainWindowLogic::LoadCutPlugin()
{
    // Any earlier plug-in is unloaded first, so only one is attached at a time.
    UnloadCutPlugin();
    // Facet names, help and source texts and vertex counts of an earlier plug-in must not
    // pass for this one's when it gives none.
    App.ClearPluginTexts();
    const int r = App.LoadPlugin(PluginPath);
    // ATTACH_FAILED is the only result treated as a failure. Anything the plug-in attached is
    // unloaded, and its texts are cleared a second time.
    if (r == ATTACH_FAILED) {
        UnloadCutPlugin();
        // What the plug-in handed over before it failed (its help text among them) is not
        // a loaded plug-in's.
        App.ClearPluginTexts();
        Controls.SetEnabled(IDC_VERTEX, false);
        Controls.SetEnabled(IDC_PLANES, false);
        return false;
    }
    // A scheme of −1 after attaching turns facet fill and edges off and sets the scheme to 0. In
    // this branch the Cr-Gd-Pav box is left as it was.
    if (App.ColorScheme == -1) {
        SetCheck(IDC_FACET_FILL, false);
        Controls.SetEnabled(IDC_VERTEX, true);
        Controls.SetEnabled(IDC_PLANES, true);
        App.FacetFill = false;
        App.FacetEdge = false;
        App.ColorScheme = 0;
    } else {
        Controls.SetEnabled(IDC_VERTEX, true);
        Controls.SetEnabled(IDC_PLANES, true);
        // Cr-Gd-Pav is enabled unless the attach result is ATTACH_NO_CUTVERTEX.
        Controls.SetEnabled(IDC_CR_GD_PAV, r != ATTACH_NO_CUTVERTEX);
    }
    Controls.SetEnabled(IDC_HELP_CUT, App.HasHelpText);
    return true;
}

void MainWindowLogic::UnloadCutPlugin()
{
    // When neither the plug-in object nor the module is set, nothing happens, so calling this
    // several times is harmless. Either one being set triggers the full unload.
    if (!App.Plugin && App.PluginModule == nullptr) return;
    App.UnloadPlugin();
    Controls.SetEnabled(IDC_HELP_CUT, false);
}

int MainWindowLogic::ResetCut()
{
    // ResetCut returns 1 only when a reload and rebuild leave a valid model. It returns 0 when no
    // path was ever chosen, when the load fails or when the model is invalid.
    if (PluginPath.empty()) return 0;
    if (!LoadCutPlugin()) {
        App.ShowMessage(ProblemWithDll);
        ShowNoPlugin();
        return 0;
    }
    // The same grey-and-edges set-up as a load, so that flag and box agree.
    GreyFacetsWithoutColors();
    App.RebuildModel();

    Parameters.Rebuild(RebuildSelection::KeepRow);
    Tools.RefreshTables();
    View.ResetView();
    ShowPluginTexts();

    Parameters.ShowWeight(ErrorInParameters);
    return App.ModelValid ? 1 : 0;
}

void MainWindowLogic::SwitchToCut(int n)
{
    // CutIndex is assigned before the reload, so ResetCut and everything it calls already see the
    // new index.
    App.CutIndex = n;
    CloseCutTexts();
    ResetCut();
}

void MainWindowLogic::GreyFacetsWithoutColors()
{
    // A plug-in that supplies its own facet colours keeps them and keeps its edge setting.
    if (App.HasFacetColors) return;
    // This bounds check keeps the FacetColors access inside the array; a scheme outside
    // 0..FacetColorSchemes − 1 skips greying but still gets edges.
    if (App.ColorScheme >= 0 && App.ColorScheme < FacetColorSchemes) {
        for (auto& color : App.FacetColors[App.ColorScheme])
            color[0] = color[1] = color[2] = NoColorGrey;
    }
    App.FacetEdge = true;
    SetCheck(IDC_FACET_EDGE, true);
}

void MainWindowLogic::CloseCutTexts()
{
    // Cut help is closed only when its flag says it is open; the code text is closed
    // unconditionally.
    if (CutHelpOpen) {
        Tools.CloseCutHelp();
        CutHelpOpen = false;
    }
    Tools.CloseCodeText();
}

void MainWindowLogic::ShowNoPlugin()
{
    CloseCutTexts();
    Parameters.Clear();
    // ModelValid is forced true after the empty rebuild, so ShowModelValidity reports the empty
    // model as valid.
    App.RebuildModel();  // no plug-in: no vertices, no facets, no volume
    App.ModelValid = true;
    Parameters.ShowModelValidity();
    for (int id : {IDC_CUT_NAME, IDC_CLASS_ID, IDC_SYMMETRY, IDC_CARAT_WEIGHT})
        SetText(id, "");
    Controls.SetWindowTitle(App.ExeName);
    View.ResetView();
    View.Redraw();
}

void MainWindowLogic::ShowPluginTexts()
{
    // Without a bound plug-in the texts are left as ShowNoPlugin set them.
    if (!App.Plugin) return;
    CDiamondDLL& plugin = *App.Plugin;
    SetText(IDC_CUT_NAME, plugin.Name);
    Controls.SetWindowTitle(App.ExeName + TitleSeparator + PluginPath);
    const CLSID* id = plugin.GetClassId();
    // A null class identifier leaves the field empty.
    SetText(IDC_CLASS_ID, id != nullptr ? ClassIdToText(*id) : std::string());
    int symmetry = plugin.GetSymmetryCoefficient(BX_OptimizationInfo1);
    // The first query is answered when it gives a non-negative value; otherwise the second query
    // is tried. A negative result from both is shown as "not defined".
    if (symmetry < 0) symmetry = plugin.GetSymmetryCoefficient(BX_OptimizationInfo);
    SetText(IDC_SYMMETRY, symmetry < 0 ? std::string("Symm. Coeff. is not defined") : FormatInt(symmetry));
}

// ---------------------------------------------------------------------------------
// Check boxes, cut number, full screen
// ---------------------------------------------------------------------------------

const std::vector<MainWindowLogic::OptionBox>& MainWindowLogic::OptionBoxes()
{
    using E = OptionEffect;
    // Each entry holds the control, the key command, an accessor to the flag, the effect, whether
    // a click already checks the box, and whether a key toggle sets KeyToggled. The function-local
    // static is built once, on the first call. Entries with KC_None can change only by a click.
    static const std::vector<OptionBox> boxes = {
        {IDC_BACK_PLANES, KC_ToggleBackPlanes, [](MainWindowLogic& w) -> bool& { return w.App.BackPlanesVisible; },
         E::None, true, false},
        {IDC_CHECK_CONVEX, KC_ToggleCheckConvex, [](MainWindowLogic& w) -> bool& { return w.App.CheckConvex; },
         E::RetestWhenOn, true, false},
        {IDC_CHECK_BROKEN_PLANES, KC_ToggleCheckBrokenPlanes, [](MainWindowLogic& w) -> bool& { return w.App.CheckBrokenPlanes; },
         E::RetestWhenOn, true, false},
        {IDC_CHECK_CORRECT, KC_ToggleCheckCorrect, [](MainWindowLogic& w) -> bool& { return w.App.CheckCorrect; },
         E::None, true, false},
        {IDC_ADDITIONAL_TEST, KC_None, [](MainWindowLogic& w) -> bool& { return w.App.AdditionalTest; },
         E::None, false, false},
        {IDC_ADDITIONAL_PARS, KC_None, [](MainWindowLogic& w) -> bool& { return w.App.AdditionalPars; },
         E::RefillTable, false, false},
        {IDC_VEMAR_NAMES, KC_ToggleVemarNames, [](MainWindowLogic& w) -> bool& { return w.App.VemarNames; },
         E::InternalNames, true, true},
        {IDC_FACET_FILL, KC_ToggleFacetFill, [](MainWindowLogic& w) -> bool& { return w.App.FacetFill; },
         E::FillColors, false, false},
        {IDC_INDEX_SELECTED, KC_None, [](MainWindowLogic& w) -> bool& { return w.App.IndexSelected; },
         E::None, false, false},
        {IDC_FACET_EDGE, KC_None, [](MainWindowLogic& w) -> bool& { return w.App.FacetEdge; },
         E::None, false, false},
        {IDC_INDEX_ALL, KC_ToggleIndexAll, [](MainWindowLogic& w) -> bool& { return w.App.IndexAll; },
         E::IndexColors, false, false},
        {IDC_CR_GD_PAV, KC_None, [](MainWindowLogic& w) -> bool& { return w.App.CrGdPav; },
         E::None, false, false},
        {IDC_SHOW_AXES, KC_None, [](MainWindowLogic& w) -> bool& { return w.ShowAxes; },
         E::None, false, false},
        {IDC_FACET_LABELS, KC_None, [](MainWindowLogic& w) -> bool& { return w.ShowFacetLabels; },
         E::None, false, false},
    };
    return boxes;
}

void MainWindowLogic::ToggleOption(const OptionBox& box, bool byKey)
{
    // The accessor returns a reference into App or into this window, so the toggle below writes
    // the real flag.
    bool& flag = box.flag(*this);
    flag = !flag;
    // A click on a box that checks itself has already changed its check, so only the flag changes.
    // A key press, or a box that does not check itself, gets the new state written through the
    // guarded SetCheck.
    if (byKey || !box.boxChecksItself) SetCheck(box.control, flag);
    switch (box.effect) {
    case OptionEffect::None: break;
    case OptionEffect::RetestWhenOn:
        // Facets are retested only when the check is switched on; switching it off just clears the
        // flag.
        if (flag) App.Model.TestFacets(App.BrokenValue);
        break;
    case OptionEffect::RefillTable: Parameters.Rebuild(RebuildSelection::KeepRow); break;
    case OptionEffect::InternalNames: Parameters.RefreshInternalNames(); break;
    case OptionEffect::FillColors:
        // The screen and line colours follow the new FacetFill value.
        App.ScreenColor = App.FacetFill ? 0xF5F5F0 : 0x000000;
        App.LineColor = App.FacetFill ? 0x000000 : 0xCCCC00;
        break;
    case OptionEffect::IndexColors: App.ScreenColor = App.IndexAll ? 0xF5FFE6 : 0x000000; break;
    }
    // Only key toggles of entries marked keyMarksToggled set KeyToggled; in the table that is the
    // Vemar names entry alone.
    if (byKey && box.keyMarksToggled) Parameters.KeyToggled = true;
}

void MainWindowLogic::OnCheckBoxClicked(int id)
{
    // Notifications raised by the logic's own writes are ignored. Each box whose control matches
    // the id is toggled once.
    if (ProgramWrites > 0) return;
    for (const OptionBox& box : OptionBoxes())
        if (box.control == id) ToggleOption(box, false);
}

void MainWindowLogic::OnVScroll(int position)
{
    // Positions outside 0..CutCount − 1 are ignored, and so is the current index, so moving to the
    // same cut never reloads the plug-in.
    if (ProgramWrites > 0 || position < 0 || position >= App.CutCount) return;
    if (position != App.CutIndex) SwitchToCut(position);
}

void MainWindowLogic::OnEnChangeCutNumber(const std::string& text)
{
    // Empty text is ignored silently. Non-numbers and out-of-range numbers show a message. For
    // example, with 4 cuts, "5" is rejected, while "2" typed while cut 0 is shown moves the spin
    // to 2 and switches.
    if (ProgramWrites > 0 || text.empty()) return;
    if (!IsNumberString(text)) {
        App.ShowMessage(ErrorInputString);
        return;
    }
    const int n = NumberStringInteger(text);
    if (n < 0 || n >= App.CutCount) {
        App.ShowMessage(ErrorInputString);
        return;
    }
    SetSpinPosition(n);
    if (n != App.CutIndex) SwitchToCut(n);
}

void MainWindowLogic::OnSize(int type, int cx, int cy)
{
    if (type == SIZE_MAXIMIZED) {
        // The focus leaves the value edit: what it holds is committed.
        Parameters.CommitOpenValueEditor();
        Controls.SetFocus(IDC_CHECK_BROKEN_PLANES);
        for (int id : FullScreenControls)
            Controls.SetVisible(id, false);
        View.OnSize(type, cx, cy);
        View.SetFullScreen(true);
        // Selection is handed to the view only when that row exists, so the full-screen keys step
        // from the same parameter.
        if (Parameters.RowExists(Parameters.SelectedRow)) View.SetCurrentRow(Parameters.SelectedRow);
        return;
    }
    // Only a restore out of full screen acts; other size changes are ignored.
    if (type == SIZE_RESTORED && View.FullScreen()) {
        Controls.SetFocus(IDC_CHECK_BROKEN_PLANES);
        for (int id : FullScreenControls)
            Controls.SetVisible(id, !StaysHiddenAfterFullScreen(id));
        View.OnSize(type, cx, cy);
        View.SetFullScreen(false);
        // Selection comes back from the view's current row, which the keys in full-screen mode may
        // have moved.
        Parameters.RestoreSelection(View.CurrentRow());
    }
}

// ---------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------

KeyDisposition MainWindowLogic::PreTranslateKeyDown(int key, int modifiers)
{
    // The key state is read fresh at every key-down, so the map always sees the current mode,
    // focus and plug-in.
    KeyState state;
    state.FullScreen = View.FullScreen();
    state.ModuleLoaded = App.PluginModule != nullptr;
    state.PluginBound = App.Plugin != nullptr;
    state.FocusedControl = Controls.FocusedControl();
    state.HasHelpText = App.HasHelpText;
    state.CutHelpOpen = CutHelpOpen;
    const KeyDecision d = KeyMap(key, modifiers, state);
    // The command runs before the message is posted. For 'R', KeyToggled is set first, then
    // WM_RESET_CUT is posted to the view.
    RunKeyCommand(d);
    if (d.Message != 0) View.PostMessage(d.Message, d.Param);
    return d.Disposition;
}

void MainWindowLogic::RunKeyCommand(const KeyDecision& d)
{
    switch (d.Command) {
    case KC_None: break;
    case KC_ToggleIndexAll:
    case KC_ToggleFacetFill:
    case KC_ToggleCheckCorrect:
    case KC_ToggleCheckConvex:
    case KC_ToggleBackPlanes:
    case KC_ToggleCheckBrokenPlanes:
    case KC_ToggleVemarNames:
        // The toggle command is matched to its box through the table's key field, so a key and a
        // click share one toggle.
        for (const OptionBox& box : OptionBoxes())
            if (box.key == d.Command) ToggleOption(box, true);
        break;
    case KC_SelectNextParameter: Parameters.SelectNextParameter(); break;
    case KC_SelectPrevParameter: Parameters.SelectPrevParameter(); break;
    case KC_DecreaseParameter: Parameters.DecreaseParameter(); break;
    case KC_IncreaseParameter: Parameters.IncreaseParameter(); break;
    case KC_RequestResetCut: Parameters.KeyToggled = true; break;
    case KC_ToggleLegend: App.ShowLegend = !App.ShowLegend; break;
    case KC_CancelValueEdit: Parameters.CancelValueEdit(); break;
    case KC_CommitValueEdit: Parameters.CommitValueEdit(); break;
    // Param is 0 for H and 1 for F2.
    case KC_OpenCutHelp: OpenCutHelpFromKey(d.Param != 0); break;
    // Nothing is done locally: the view command is the message that PreTranslateKeyDown posts with
    // Param.
    case KC_SendViewCommand: break;
    case KC_OpenCodeText: Tools.OpenCodeText(); break;
    case KC_OpenQuorvexText: Tools.OpenQuorvexText(); break;
    case KC_PromptExport: PromptExport(d.Param); break;
    }
}

void MainWindowLogic::OpenCutHelpFromKey(bool explain)
{
    // F2 explains why help cannot open. H is quiet, and its row matches only when a help text
    // exists and the cut help window is closed.
    if (explain) {
        if (!App.Plugin) {
            App.ShowMessage("No loaded DLL !");
            return;
        }
        if (!App.HasHelpText) {
            App.ShowMessage("No Help for this DLL !");
            return;
        }
    }
    // Cut help opens through the button's path, so a window already open is brought to the front.
    if (App.HasHelpText) OnBnClickedHelpCut();
}

void MainWindowLogic::PromptExport(int kind)
{
    if (kind == EXPORT_WEBGL) {
        // The question comes before the colour check, so "No current color!" appears only after
        // Yes.
        if (!Controls.AskYesNo("Create files for WebGL?")) return;
        if (App.ColorScheme == -1) {
            App.ShowMessage("No current color!");
            return;
        }
        Tools.ExportWebGL();
        return;
    }
    // The mesh exports: a question, then the export mesh, then the writer.
    struct MeshExport {
        int kind;
        const char* question;
        void (MainWindowTools::*write)();
    };
    static constexpr MeshExport MeshExports[] = {
        {EXPORT_OBJ_TRIANGLES, "Create Obj (triangles)?", &MainWindowTools::ExportObjTriangles},
        {EXPORT_OBJ_FACETS, "Create Obj (facets)?", &MainWindowTools::ExportObjFacets},
        {EXPORT_STL, "Create files for STL?", &MainWindowTools::ExportStl},
        {EXPORT_ALL_DATA, "Write all data", &MainWindowTools::ExportAllData},
    };
    // A kind not in the table asks nothing and exports nothing. On Yes, the export mesh is built
    // before the chosen writer runs.
    for (const MeshExport& e : MeshExports) {
        if (e.kind != kind) continue;
        if (!Controls.AskYesNo(e.question)) return;
        Tools.BuildExportMesh();
        (Tools.*e.write)();
        return;
    }
}
