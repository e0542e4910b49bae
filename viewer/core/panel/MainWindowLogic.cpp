// The main window's logic: plug-in life, check boxes, cut number, full screen, the parameter
// panel and its change routine, key commands and arrow-button steps.
#include "MainWindowLogic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GemoraApp.h"

namespace {

constexpr const char* ProblemWithDll = "Problem with DLL !";
constexpr const char* ErrorInParameters = "Error in parameters !";
constexpr const char* ErrorInputString = "Error input string!";
constexpr const char* ErrorInSetParameter = "Error in SetParameter: ";
constexpr const char* TitleSeparator = "     ";
constexpr uint32_t TextRed = 0x0000FF;
constexpr uint32_t TextBlack = 0x000000;
constexpr float NoColorGrey = 0.6f;
// Characters of the value edit selected when it opens.
constexpr int EditSelection = 40;
// Columns 0 to 5 of a row whose value cannot be read.
constexpr const char* ReadErrorTexts[] = {"   Error GetValue!", "Click button \"Reset Cut\"", "", "", "", "Error"};

// The controls that come back when full-screen mode ends: all but the arrow buttons and the
// value edit.
bool StaysHiddenAfterFullScreen(int id) { return id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT; }

// The placement offsets of the arrow buttons and the value editor were set against window
// coordinates: the list's and the dialog's outer origins less the dialog's frame. In client
// coordinates that frame (a 3-pixel dialog border, the list's 2-pixel client edge) moves
// them by (+1, -5), which keeps them over their cells.
constexpr int FrameShiftX = 1;
constexpr int FrameShiftY = -5;

PanelRect Offset(const PanelRect& cell, int dx, int dy, int shrink)
{
    dx += FrameShiftX;
    dy += FrameShiftY;
    return {cell.left + dx, cell.top + dy, cell.right + dx - shrink, cell.bottom + dy};
}

// A held step in display units: the value converted to plug-in units, stepped, and
// converted back.
double HeldStep(int unit, double display, int mode, const StepSizes& steps)
{
    const double v = PluginValue(unit, display, static_cast<ChangeMode>(mode), steps);
    if (unit == UNIT_DEGREE)
        return v / PanelDegree;
    if (unit == UNIT_PERCENT || unit == UNIT_PERCENT_WIDTH)
        return v * 100.0;
    return v;
}

}  // namespace

MainWindowLogic::MainWindowLogic(CGemoraApp& app, MainWindowControls& controls, ViewLink& view,
                                 MainWindowTools& tools)
    : App(app), Controls(controls), View(view), Tools(tools)
{
}

// ---------------------------------------------------------------------------------
// Control writes
// ---------------------------------------------------------------------------------

void MainWindowLogic::SetText(int id, const std::string& text)
{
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
    Controls.SetStatusText(0, "Facet = ");
    Controls.SetStatusText(1, "Vertex: ");
    Controls.SetStatusText(2, "Plane: ");
    App.ExeName = ExeNameFromPath(exePath);
    Controls.SetWindowTitle(App.ExeName);

    SetCheck(IDC_ADDITIONAL_TEST, App.AdditionalTest);
    SetCheck(IDC_BACK_PLANES, App.BackPlanesVisible);
    SetCheck(IDC_CHECK_CONVEX, App.CheckConvex);
    SetCheck(IDC_CHECK_BROKEN_PLANES, App.CheckBrokenPlanes);
    SetCheck(IDC_CHECK_CORRECT, App.CheckCorrect);
    SetCheck(IDC_VEMAR_NAMES, App.VemarNames);
    SetCheck(IDC_ADDITIONAL_PARS, App.AdditionalPars);
    SetCheck(IDC_SHOW_AXES, ShowAxes);
    SetCheck(IDC_FACET_LABELS, ShowFacetLabels);
    App.FacetEdge = true;
    SetCheck(IDC_FACET_EDGE, true);
    Controls.SetEnabled(IDC_HELP_CUT, false);

    SetParameterPanelStyle();
    FillParameterPanel();
    ++ProgramWrites;
    Controls.SetSliderRange(StepSliderMin, StepSliderMax);
    Controls.SetSliderPosition(StepSliderStart);
    --ProgramWrites;
    SetSteps(StepSliderStart);
    if (RowCount() > 0)
        SelectParameterRow(0);

    Controls.SetEnabled(IDC_VERTEX, false);
    Controls.SetEnabled(IDC_PLANES, false);
    return true;
}

void MainWindowLogic::OnBnClickedOk()
{
    UnloadCutPlugin();
    Controls.EndDialog();
}

void MainWindowLogic::OnClose() { UnloadCutPlugin(); }

void MainWindowLogic::OnBnClickedResetCut() { ResetCut(); }

void MainWindowLogic::OnBnClickedFullScreen() { Controls.ShowMaximized(); }

void MainWindowLogic::OnBnClickedTune() { Tools.RunTune(); }

void MainWindowLogic::OnBnClickedSavePars() { Tools.SavePars(); }

void MainWindowLogic::OnBnClickedLoadPars() { Tools.LoadPars(); }

void MainWindowLogic::OnBnClickedVertex()
{
    if (VertexOpen)
        return;
    VertexOpen = true;
    Tools.OpenVertexTable();
}

void MainWindowLogic::OnBnClickedPlanes()
{
    if (PlanesOpen)
        return;
    PlanesOpen = true;
    Tools.OpenPlanesTable();
}

void MainWindowLogic::OnBnClickedHelpCut()
{
    if (CutHelpOpen)
        return;
    CutHelpOpen = true;
    Tools.OpenCutHelp();
}

void MainWindowLogic::OnBnClickedHelp()
{
    if (HelpOpen)
        return;
    HelpOpen = true;
    Tools.OpenHelp();
}

bool MainWindowLogic::OnHelpInfo()
{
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
    if (!path || path->empty())
        return;
    PluginPath = *path;
    // The documentation and source viewers show texts of the plug-in this load unloads.
    if (CutHelpOpen) {
        Tools.CloseCutHelp();
        CutHelpOpen = false;
    }
    Tools.CloseCodeText();

    App.CutIndex = 0;
    SetSpinPosition(0);
    SetText(IDC_CUT_NUMBER, "0");
    App.Volume = 0.0;
    App.WarnExtraParameter = true;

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
    ShowWeight(ErrorInParameters);

    SetSpinRange(0, App.CutCount - 1);
    SetSpinPosition(App.CutIndex);
    SetText(IDC_CUT_NUMBER, FormatInt(App.CutIndex));

    SetParameterPanelStyle();
    FillParameterPanel();
    if (RowCount() > 0)
        SelectParameterRow(0);
    ShowPluginTexts();

    if (VertexOpen) {
        Tools.CloseVertexTable();
        VertexOpen = false;
    }
    // A planes table kept open shows the new cut.
    Tools.RefreshTables();
}

bool MainWindowLogic::LoadCutPlugin()
{
    UnloadCutPlugin();
    // Facet names, help and source texts and vertex counts of an earlier plug-in must not
    // pass for this one's when it gives none.
    App.ClearPluginTexts();
    const int r = App.LoadPlugin(PluginPath);
    if (r == ATTACH_FAILED) {
        UnloadCutPlugin();
        // What the plug-in handed over before it failed (its help text among them) is not
        // a loaded plug-in's.
        App.ClearPluginTexts();
        Controls.SetEnabled(IDC_VERTEX, false);
        Controls.SetEnabled(IDC_PLANES, false);
        return false;
    }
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
        Controls.SetEnabled(IDC_CR_GD_PAV, r != ATTACH_NO_CUTVERTEX);
    }
    Controls.SetEnabled(IDC_HELP_CUT, App.HasHelpText);
    return true;
}

void MainWindowLogic::UnloadCutPlugin()
{
    if (!App.Plugin && App.PluginModule == nullptr)
        return;
    App.UnloadPlugin();
    Controls.SetEnabled(IDC_HELP_CUT, false);
}

int MainWindowLogic::ResetCut()
{
    if (PluginPath.empty())
        return 0;
    if (!LoadCutPlugin()) {
        App.ShowMessage(ProblemWithDll);
        ShowNoPlugin();
        return 0;
    }
    // The same grey-and-edges set-up as a load, so that flag and box agree.
    GreyFacetsWithoutColors();
    App.RebuildModel();

    SetParameterPanelStyle();
    FillParameterPanel();
    Tools.RefreshTables();
    View.ResetView();
    if (RowExists(SelectedRow)) {
        SelectedCellRect = Controls.RowRect(SelectedRow);
        Controls.RepaintList(SelectedCellRect);
    }
    ShowPluginTexts();

    App.ModelValid = true;
    ShowModelValidity();
    ShowWeight(ErrorInParameters);
    return App.ModelValid ? 1 : 0;
}

void MainWindowLogic::GreyFacetsWithoutColors()
{
    if (App.HasFacetColors)
        return;
    if (App.ColorScheme >= 0 && App.ColorScheme < FacetColorSchemes) {
        for (auto& color : App.FacetColors[App.ColorScheme])
            color[0] = color[1] = color[2] = NoColorGrey;
    }
    App.FacetEdge = true;
    SetCheck(IDC_FACET_EDGE, true);
}

void MainWindowLogic::ShowNoPlugin()
{
    ClearTable();
    HideEditorAndButtons();
    App.RebuildModel();  // no plug-in: no vertices, no facets, no volume
    App.ModelValid = true;
    ShowModelValidity();
    for (int id : {IDC_CUT_NAME, IDC_CLASS_ID, IDC_SYMMETRY, IDC_CARAT_WEIGHT})
        SetText(id, "");
    Controls.SetWindowTitle(App.ExeName);
    View.ResetView();
    View.Redraw();
}

void MainWindowLogic::ShowPluginTexts()
{
    if (!App.Plugin)
        return;
    CDiamondDLL& plugin = *App.Plugin;
    SetText(IDC_CUT_NAME, plugin.Name);
    Controls.SetWindowTitle(App.ExeName + TitleSeparator + PluginPath);
    const CLSID* id = plugin.GetClassId();
    SetText(IDC_CLASS_ID, id != nullptr ? ClassIdToText(*id) : std::string());
    int symmetry = plugin.GetSymmetryCoefficient(BX_OptimizationInfo1);
    if (symmetry < 0)
        symmetry = plugin.GetSymmetryCoefficient(BX_OptimizationInfo);
    SetText(IDC_SYMMETRY, symmetry < 0 ? std::string("Symm. Coeff. is not defined") : FormatInt(symmetry));
}

void MainWindowLogic::ShowWeight(const char* errorText)
{
    if (const auto weight = CutModel::CaratWeight(App.Volume, App.Density)) {
        App.ModelValid = true;
        SetText(IDC_CARAT_WEIGHT, FormatValue(*weight));
    } else {
        App.ModelValid = false;
        SetText(IDC_CARAT_WEIGHT, errorText);
    }
    ShowModelValidity();
}

void MainWindowLogic::ShowModelValidity()
{
    const uint32_t color = App.ModelValid ? TextBlack : TextRed;
    Controls.SetControlTextColor(IDC_CUT_NAME, color);
    Controls.SetControlTextColor(IDC_CARAT_WEIGHT, color);
}

void MainWindowLogic::ClearTable()
{
    CloseValueEditor();
    EndHold();
    Cells.clear();
    App.DisplayValues.clear();
    Controls.ClearList(true);
}

// ---------------------------------------------------------------------------------
// Check boxes, cut number, full screen
// ---------------------------------------------------------------------------------

const std::vector<MainWindowLogic::OptionBox>& MainWindowLogic::OptionBoxes()
{
    using E = OptionEffect;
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
    bool& flag = box.flag(*this);
    flag = !flag;
    if (byKey || !box.boxChecksItself)
        SetCheck(box.control, flag);
    switch (box.effect) {
    case OptionEffect::None: break;
    case OptionEffect::RetestWhenOn:
        if (flag)
            App.Model.TestFacets(App.BrokenValue);
        break;
    case OptionEffect::RefillTable: FillParameterPanel(); break;
    case OptionEffect::InternalNames: RefreshInternalNames(); break;
    case OptionEffect::FillColors:
        App.ScreenColor = App.FacetFill ? 0xF5F5F0 : 0x000000;
        App.LineColor = App.FacetFill ? 0x000000 : 0xCCCC00;
        break;
    case OptionEffect::IndexColors: App.ScreenColor = App.IndexAll ? 0xF5FFE6 : 0x000000; break;
    }
    if (byKey && box.keyMarksToggled)
        KeyToggled = true;
}

void MainWindowLogic::OnCheckBoxClicked(int id)
{
    if (ProgramWrites > 0)
        return;
    for (const OptionBox& box : OptionBoxes())
        if (box.control == id)
            ToggleOption(box, false);
}

void MainWindowLogic::OnVScroll(int position)
{
    if (ProgramWrites > 0 || position < 0 || position >= App.CutCount)
        return;
    if (position != App.CutIndex) {
        App.CutIndex = position;
        ResetCut();
    }
    App.CutIndex = position;
}

void MainWindowLogic::OnEnChangeCutNumber(const std::string& text)
{
    if (ProgramWrites > 0 || text.empty())
        return;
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
    if (n != App.CutIndex) {
        App.CutIndex = n;
        ResetCut();
    }
    App.CutIndex = n;
}

void MainWindowLogic::OnSize(int type, int cx, int cy)
{
    if (type == SIZE_MAXIMIZED) {
        // The focus leaves the value edit: what it holds is committed.
        if (ValueEditorOpen())
            CommitValueEditor();
        Controls.SetFocus(IDC_CHECK_BROKEN_PLANES);
        for (int id : FullScreenControls)
            Controls.SetVisible(id, false);
        View.OnSize(type, cx, cy);
        View.SetFullScreen(true);
        if (RowExists(SelectedRow))
            View.SetCurrentRow(SelectedRow);
        return;
    }
    if (type == SIZE_RESTORED && View.FullScreen()) {
        Controls.SetFocus(IDC_CHECK_BROKEN_PLANES);
        for (int id : FullScreenControls)
            Controls.SetVisible(id, !StaysHiddenAfterFullScreen(id));
        View.OnSize(type, cx, cy);
        View.SetFullScreen(false);
        if (RowExists(View.CurrentRow()))
            SelectedRow = View.CurrentRow();
        if (RowExists(SelectedRow)) {
            SelectedCellRect = Controls.RowRect(SelectedRow);
            Controls.RepaintList(SelectedCellRect);
        }
    }
}

// ---------------------------------------------------------------------------------
// Parameter panel
// ---------------------------------------------------------------------------------

void MainWindowLogic::SetParameterPanelStyle() { Controls.SetListStyle(); }

std::string MainWindowLogic::CellText(int row, int column) const
{
    if (!RowExists(row) || column < 0 || column >= COLUMN_COUNT)
        return {};
    return Cells[row][column];
}

bool MainWindowLogic::RowWritable(int row) const
{
    return App.Plugin && row >= 0 && row < static_cast<int>(App.Plugin->Params.size()) &&
           !App.Plugin->Params[row].ReadOnly;
}

int MainWindowLogic::RowId(int row) const { return App.Plugin->Params[row].Id; }

int MainWindowLogic::RowUnit(int row) const { return App.Plugin->Params[row].Unit; }

void MainWindowLogic::ShowReadError(int row)
{
    for (int column = COL_NAME; column <= COL_VALUE; ++column) {
        Cells[row][column] = ReadErrorTexts[column];
        Controls.SetCellText(row, column, Cells[row][column]);
    }
}

void MainWindowLogic::FillParameterPanel()
{
    // A value held on the old table means nothing on the new one.
    CloseValueEditor();
    EndHold();
    App.DisplayValues.clear();
    Cells.clear();
    Controls.ClearList(true);
    const auto columns = PanelColumns(Controls.ListClientWidth());
    Controls.SetListColumns(columns);

    int rows = 0;
    if (App.Plugin) {
        rows = App.AdditionalPars ? App.TotalParamCount : App.ListedParamCount;
        rows = std::max(0, std::min(rows, static_cast<int>(App.Plugin->Params.size())));
    }
    for (int i = 0; i < rows; ++i) {
        const ParamEntry& p = App.Plugin->Params[i];
        std::array<std::string, COLUMN_COUNT> texts;
        texts[COL_NAME] = DisplayNameText(p.Id, p.Name);
        texts[COL_INTERNAL] = InternalNameText(p.Id, p.InternalName, App.VemarNames);
        texts[COL_ID] = FormatInt(p.Id);
        texts[COL_ACCESS] = p.ReadOnly ? "Read only" : "WR";
        texts[COL_UNIT] = UnitName(p.Unit);
        texts[COL_DOWN] = p.ReadOnly ? " " : "<";
        texts[COL_UP] = p.ReadOnly ? " " : ">";
        // A failed read shows the read error, never the preset the read started from.
        double value = 0.0;
        if (App.Plugin->ReadParameter(p.Id, &value) != 0) {
            const double display = FillDisplayValue(p.Unit, value);
            App.DisplayValues.push_back(display);
            texts[COL_VALUE] = FormatValue(display);
        } else {
            App.DisplayValues.push_back(std::nan(""));
            std::copy(std::begin(ReadErrorTexts), std::end(ReadErrorTexts), texts.begin());
        }
        Cells.push_back(texts);
        Controls.InsertListRow(i, texts);
    }
    HideEditorAndButtons();
}

void MainWindowLogic::RefreshInternalNames()
{
    if (!App.Plugin)
        return;
    const auto& params = App.Plugin->Params;
    for (int i = 0; i < static_cast<int>(params.size()) && i < RowCount(); ++i) {
        const std::string text = InternalNameText(params[i].Id, params[i].InternalName, App.VemarNames);
        Cells[i][COL_INTERNAL] = text;
        Controls.SetCellText(i, COL_INTERNAL, text);
    }
}

void MainWindowLogic::HideEditorAndButtons()
{
    CloseValueEditor();
    Controls.SetVisible(IDC_VALUE_EDIT, false);
    Controls.SetVisible(IDC_STEP_DOWN, false);
    Controls.SetVisible(IDC_STEP_UP, false);
}

void MainWindowLogic::ShowStepButtons()
{
    Controls.SetVisible(IDC_STEP_DOWN, true);
    Controls.SetVisible(IDC_STEP_UP, true);
    Controls.SetFocus(IDC_STEP_UP);
    Controls.SetFocus(IDC_STEP_DOWN);
    Controls.SetFocus(IDC_STEP_UP);
}

void MainWindowLogic::PlaceStepButtons(int row, ButtonPlacement placement, bool show)
{
    const PanelRect down = Controls.CellRect(row, COL_DOWN);
    const PanelRect up = Controls.CellRect(row, COL_UP);
    if (placement == ButtonPlacement::Select) {
        Controls.MoveControl(IDC_STEP_DOWN, Offset(down, -1, 4, 0));
        Controls.MoveControl(IDC_STEP_UP, Offset(up, 1, 4, 1));
    } else {
        Controls.MoveControl(IDC_STEP_DOWN, Offset(down, -2, 2, 0));
        Controls.MoveControl(IDC_STEP_UP, Offset(up, -1, 2, 1));
    }
    if (show)
        ShowStepButtons();
}

void MainWindowLogic::SelectParameterRow(int row)
{
    if (RowExists(SelectedRow))
        Controls.SetRowFocused(SelectedRow);
    SelectedRow = RowExists(row) ? row : -1;
    SelectedColumn = 0;
    if (SelectedRow < 0) {
        HideEditorAndButtons();
        return;
    }
    SavedValueText = Cells[row][COL_VALUE];
    SelectedCellRect = Controls.RowRect(row);
    Controls.RepaintList(SelectedCellRect);
    if (!RowWritable(row))
        return;
    PlaceStepButtons(row, ButtonPlacement::Select, true);
}

void MainWindowLogic::ChangeRowSelection(int row)
{
    // An edit left over the old row would take its text for the new one.
    if (row != SelectedRow) {
        CloseValueEditor();
        Controls.SetVisible(IDC_VALUE_EDIT, false);
    }
    if (RowExists(SelectedRow))
        Controls.SetRowFocused(SelectedRow);
    Controls.RepaintList(SelectedCellRect);
    SelectedRow = row;
    Controls.SetRowFocused(row);
    SelectedCellRect = Controls.RowRect(row);
    Controls.RepaintList(SelectedCellRect);
    SavedValueText = Cells[row][COL_VALUE];
}

void MainWindowLogic::OnNMClickParameterPanel(int row, int column)
{
    // A left click ends a hold: the held row shows its applied value again.
    EndHold();
    RowClick(row, column, false);
}

void MainWindowLogic::OnNMRclickParameterPanel(int row, int column) { RowClick(row, column, true); }

void MainWindowLogic::RowClick(int row, int column, bool right)
{
    if (ValueEditorOpen())
        CommitValueEditor();
    if (!RowExists(row) || column < 0) {
        HideEditorAndButtons();
        return;
    }
    ChangeRowSelection(row);
    SelectedColumn = column >= COL_VALUE && column <= COL_UP ? column : 0;
    if (!RowWritable(row))
        return;
    // A click on the Value cell moves the arrow buttons without showing them: the editor
    // takes the focus.
    PlaceStepButtons(row, ButtonPlacement::Click, false);
    if (column == COL_VALUE) {
        // The right click's editor sits one pixel higher and starts from the saved text.
        const PanelRect cell = Controls.CellRect(row, COL_VALUE);
        OpenValueEditor(row, Offset(cell, -2, right ? 2 : 3, 0), right ? SavedValueText : Cells[row][COL_VALUE]);
        return;
    }
    if (column == COL_DOWN || column == COL_UP)
        ChangeParameterRow(row, StepStartValue(row), column == COL_DOWN ? CHANGE_STEP_DOWN : CHANGE_STEP_UP);
    ShowStepButtons();
}

void MainWindowLogic::OnLvnColumnclickParameterPanel()
{
    if (RowCount() == 0)
        return;
    Controls.SetSelectionMark(100);
    ShowStepButtons();
}

void MainWindowLogic::OpenValueEditor(int row, const PanelRect& where, const std::string& text)
{
    Controls.MoveControl(IDC_VALUE_EDIT, where);
    Controls.SetVisible(IDC_VALUE_EDIT, true);
    SetText(IDC_VALUE_EDIT, text);
    ValueEditRow = row;
    ValueEditStart = text;
    Controls.SetFocus(IDC_VALUE_EDIT);
    Controls.SelectEditText(IDC_VALUE_EDIT, EditSelection);
}

void MainWindowLogic::OnEnSetfocusValueEdit()
{
    if (!RowExists(SelectedRow))
        return;
    const std::string text = Cells[SelectedRow][COL_VALUE];
    SetText(IDC_VALUE_EDIT, text);
    Controls.SelectEditText(IDC_VALUE_EDIT, EditSelection);
    ValueEditRow = SelectedRow;
    ValueEditStart = text;
}

void MainWindowLogic::OnEnKillfocusValueEdit()
{
    if (ValueEditorOpen())
        CommitValueEditor();
}

void MainWindowLogic::CommitValueEditor()
{
    const int row = ValueEditRow;
    const std::string start = ValueEditStart;
    ValueEditRow = -1;
    const std::string text = Controls.ControlText(IDC_VALUE_EDIT);
    SavedValueText = text;
    const bool optionKey = KeyToggled;
    KeyToggled = false;
    // Unchanged text would only reapply the rounded value shown.
    if (text == start)
        return;
    if (IsNumberString(text)) {
        const int mode = SelectedColumn == COL_DOWN ? CHANGE_STEP_DOWN
                         : SelectedColumn == COL_UP ? CHANGE_STEP_UP
                                                    : CHANGE_SET;
        ChangeParameterRow(row, NumberStringValue(text), mode);
        return;
    }
    // The letter of an option key reached the edit: the key did its work, nothing is typed.
    if (!optionKey)
        App.ShowMessage(ErrorInputString);
}

void MainWindowLogic::CloseValueEditor() { ValueEditRow = -1; }

void MainWindowLogic::OnHScroll(int code, int position)
{
    if (ProgramWrites > 0 || code != SB_THUMBPOSITION)
        return;
    SetSteps(position);
}

void MainWindowLogic::SetSteps(int position)
{
    if (position < StepSliderMin || position > StepSliderMax)
        return;
    NumberStep = StepTable[position].NumberStep;
    PercentStep = StepTable[position].PercentStep;
    AngleStep = StepTable[position].AngleStep;
}

double MainWindowLogic::StepStartValue(int row) const
{
    if (App.TestValuePending && PendingRow == row && App.AdditionalTest && RowExists(row))
        return PendingValue;
    if (row < 0 || row >= static_cast<int>(App.DisplayValues.size()))
        return std::nan("");
    return App.DisplayValues[row];
}

void MainWindowLogic::ShowAppliedValue(int row)
{
    if (!RowExists(row) || row >= static_cast<int>(App.DisplayValues.size()))
        return;
    const double applied = App.DisplayValues[row];
    Cells[row][COL_VALUE] = std::isfinite(applied) ? FormatValue(applied) : ReadErrorTexts[COL_VALUE];
    Controls.SetCellText(row, COL_VALUE, Cells[row][COL_VALUE]);
}

void MainWindowLogic::EndHold()
{
    if (App.TestValuePending) {
        ShowAppliedValue(PendingRow);
        App.TestValuePending = false;
        App.ModelValid = CutModel::IsValidVolume(App.Volume);
        ShowModelValidity();
    }
    PendingRow = -1;
    PendingValue = NoPendingValue;
}

int MainWindowLogic::ChangeParameter(double value, int mode) { return ChangeParameterRow(SelectedRow, value, mode); }

int MainWindowLogic::ChangeParameterRow(int row, double value, int mode)
{
    if (!App.Plugin || !RowExists(row) || row >= static_cast<int>(App.Plugin->Params.size()))
        return -1;
    if (!std::isfinite(value))
        return -1;
    CDiamondDLL& plugin = *App.Plugin;
    const int id = RowId(row);
    const int unit = RowUnit(row);
    const StepSizes steps{NumberStep, PercentStep, AngleStep};
    const double v = PluginValue(unit, value, static_cast<ChangeMode>(mode), steps);

    // The trial: the new value on a copy of the instance. A value the plug-in refuses to
    // take is refused whatever the options say.
    std::unique_ptr<CDiamondDLL> trial = plugin.MakeTrialCopy();
    if (!trial)
        return -1;
    double trialValue = v;
    const bool written = trial->WriteParameter(id, &trialValue) != 0;
    const bool passed = written && trial->IsCutCorrect();
    trial.reset();
    if (!written)
        return -1;

    if (!passed && App.CheckCorrect) {
        if (!App.AdditionalTest)
            return -1;
        // Hold: the row shows the value tried, which the next step on this row starts from.
        // A step is held only on a row that shows a number.
        double held = value;
        if (mode != CHANGE_SET) {
            if (!IsNumberString(Cells[row][COL_VALUE])) {
                App.ShowMessage(ErrorInputString);
                return 0;
            }
            held = HeldStep(unit, value, mode, steps);
        }
        // One value is held at a time: a row held before shows its applied value again.
        if (App.TestValuePending && PendingRow != row)
            ShowAppliedValue(PendingRow);
        PendingRow = row;
        PendingValue = held;
        App.TestValuePending = true;
        Cells[row][COL_VALUE] = FormatValue(held);
        Controls.SetCellText(row, COL_VALUE, Cells[row][COL_VALUE]);
        App.ModelValid = false;
        ShowModelValidity();
        return -1;
    }

    // Apply on the bound instance; a refusal or a failed vertex update puts the previous
    // record back.
    std::vector<unsigned char> previous;
    if (plugin.Cut.data != nullptr && plugin.Cut.dataSize > 0) {
        const auto* data = static_cast<const unsigned char*>(plugin.Cut.data);
        previous.assign(data, data + plugin.Cut.dataSize);
    }
    const auto restore = [&] {
        if (!previous.empty() && plugin.Cut.data != nullptr && plugin.Cut.dataSize == static_cast<int>(previous.size()))
            std::memcpy(plugin.Cut.data, previous.data(), previous.size());
    };
    double applied = v;
    if (plugin.WriteParameter(id, &applied) == 0) {
        restore();
        return -1;
    }
    if (plugin.UpdateVertices() != 1) {
        restore();
        plugin.UpdateVertices();
        App.ShowMessage(ErrorInSetParameter + FormatInt(id));
        return -1;
    }
    App.TestValuePending = false;
    App.ModelValid = true;
    ShowModelValidity();

    Tools.RefreshTables();
    App.Model.RefreshVertices(plugin.Vertices());
    if (App.CheckConvex || App.CheckBrokenPlanes)
        App.Model.TestFacets(App.BrokenValue);

    bool readBackFailed = false;
    for (int r = 0; r < RowCount() && r < static_cast<int>(plugin.Params.size()); ++r) {
        double x = 0.0;
        if (plugin.ReadParameter(plugin.ParameterId(r), &x) == 0) {
            ShowReadError(r);
            readBackFailed = true;
            continue;
        }
        // The value steps start from is the one read, even where its rounded text is the
        // one shown already; only the cell is left alone then.
        const double d = ReadBackDisplayValue(RowUnit(r), x);
        if (r < static_cast<int>(App.DisplayValues.size()))
            App.DisplayValues[r] = d;
        const std::string text = FormatValue(d);
        if (text != Cells[r][COL_VALUE]) {
            Cells[r][COL_VALUE] = text;
            Controls.SetCellText(r, COL_VALUE, text);
        }
    }
    if (readBackFailed)
        return -2;

    App.Volume = App.Model.ComputeVolume();
    ShowWeight((ErrorInSetParameter + FormatInt(id)).c_str());
    return 1;
}

void MainWindowLogic::StepParameterRow(int row, bool up)
{
    if (!RowExists(row))
        return;
    SelectedRow = row;
    ChangeParameterRow(row, StepStartValue(row), up ? CHANGE_STEP_UP : CHANGE_STEP_DOWN);
}

// ---------------------------------------------------------------------------------
// Keys and arrow buttons
// ---------------------------------------------------------------------------------

KeyDisposition MainWindowLogic::PreTranslateKeyDown(int key, int modifiers)
{
    KeyState state;
    state.FullScreen = View.FullScreen();
    state.ModuleLoaded = App.PluginModule != nullptr;
    state.PluginBound = App.Plugin != nullptr;
    state.FocusedControl = Controls.FocusedControl();
    state.HasHelpText = App.HasHelpText;
    state.CutHelpOpen = CutHelpOpen;
    const KeyDecision d = KeyMap(key, modifiers, state);
    RunKeyCommand(d);
    if (d.Message != 0)
        View.PostMessage(d.Message, d.Param);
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
        for (const OptionBox& box : OptionBoxes())
            if (box.key == d.Command)
                ToggleOption(box, true);
        break;
    case KC_SelectNextParameter: SelectNextParameter(); break;
    case KC_SelectPrevParameter: SelectPrevParameter(); break;
    case KC_DecreaseParameter: DecreaseParameter(); break;
    case KC_IncreaseParameter: IncreaseParameter(); break;
    case KC_RequestResetCut: KeyToggled = true; break;
    case KC_ToggleLegend: App.ShowLegend = !App.ShowLegend; break;
    case KC_CancelValueEdit: CancelValueEdit(); break;
    case KC_CommitValueEdit: CommitValueEdit(); break;
    case KC_OpenCutHelp: OpenCutHelpFromKey(d.Param != 0); break;
    case KC_SendViewCommand: break;
    case KC_OpenCodeText: Tools.OpenCodeText(); break;
    case KC_OpenQuorvexText: Tools.OpenQuorvexText(); break;
    case KC_PromptExport: PromptExport(d.Param); break;
    }
}

void MainWindowLogic::CancelValueEdit()
{
    if (Controls.FocusedControl() != IDC_VALUE_EDIT)
        return;
    CloseValueEditor();
    SetText(IDC_VALUE_EDIT, SavedValueText);
    Controls.SetVisible(IDC_VALUE_EDIT, false);
}

void MainWindowLogic::CommitValueEdit()
{
    if (ValueEditorOpen())
        CommitValueEditor();
    Controls.SetVisible(IDC_VALUE_EDIT, false);
    Controls.SetFocus(IDC_VALUE_EDIT);
}

void MainWindowLogic::OpenCutHelpFromKey(bool explain)
{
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
    if (!App.HasHelpText || CutHelpOpen)
        return;
    CutHelpOpen = true;
    Tools.OpenCutHelp();
}

void MainWindowLogic::PromptExport(int kind)
{
    if (kind == EXPORT_WEBGL) {
        if (!Controls.AskYesNo("Create files for WebGL?"))
            return;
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
    for (const MeshExport& e : MeshExports) {
        if (e.kind != kind)
            continue;
        if (!Controls.AskYesNo(e.question))
            return;
        Tools.BuildExportMesh();
        (Tools.*e.write)();
        return;
    }
}

void MainWindowLogic::SelectNextParameter()
{
    const int n = RowCount();
    if (n <= 0)
        return;
    // A change typed into the open editor belongs to the row it was opened on.
    if (ValueEditorOpen()) {
        CommitValueEditor();
        Controls.SetVisible(IDC_VALUE_EDIT, false);
    }
    const int row = SelectedRow < 0 || SelectedRow > n - 2 ? 0 : SelectedRow + 1;
    ChangeRowSelection(row);
    SelectedColumn = 0;
    if (!RowWritable(row))
        return;
    PlaceStepButtons(row, ButtonPlacement::Click, true);
}

void MainWindowLogic::SelectPrevParameter()
{
    const int n = RowCount();
    if (n <= 0)
        return;
    if (ValueEditorOpen()) {
        CommitValueEditor();
        Controls.SetVisible(IDC_VALUE_EDIT, false);
    }
    int row = 0;
    if (SelectedRow == 0)
        row = n - 1;
    else if (SelectedRow > 0)
        row = std::min(SelectedRow - 1, n - 1);
    ChangeRowSelection(row);
    SelectedColumn = 0;
    if (!RowWritable(row))
        return;
    PlaceStepButtons(row, ButtonPlacement::Click, true);
}

void MainWindowLogic::StepSelectedRow(int mode)
{
    // The focus goes to the list: an edit in progress is committed first.
    if (ValueEditorOpen())
        CommitValueEditor();
    Controls.SetFocus(IDC_PARAMETER_PANEL);
    if (RowExists(SelectedRow))
        ChangeParameterRow(SelectedRow, StepStartValue(SelectedRow), mode);
    View.Redraw();
}

void MainWindowLogic::DecreaseParameter()
{
    StepSelectedRow(CHANGE_STEP_DOWN);
    Controls.SetFocus(IDC_STEP_DOWN);
}

void MainWindowLogic::IncreaseParameter()
{
    StepSelectedRow(CHANGE_STEP_UP);
    Controls.SetFocus(IDC_STEP_UP);
}

int MainWindowLogic::OnRepeatStep(int controlId, int /*pass*/)
{
    if (controlId == IDC_STEP_DOWN) {
        SelectedColumn = COL_DOWN;
        DecreaseParameter();
    } else if (controlId == IDC_STEP_UP) {
        SelectedColumn = COL_UP;
        IncreaseParameter();
    }
    return 0;
}
