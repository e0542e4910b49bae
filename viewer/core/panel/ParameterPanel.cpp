// The parameter table: its refill, the selection, the value editor, the arrow buttons and
// the change routine with its steps (trial, hold, apply, read-back).
#include "ParameterPanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "GemoraApp.h"
#include "MainWindowIds.h"

namespace {

constexpr const char* ErrorInputString = "Error input string!";
constexpr const char* ErrorInSetParameter = "Error in SetParameter: ";
constexpr uint32_t TextRed = 0x0000FF;
constexpr uint32_t TextBlack = 0x000000;
// Characters of the value edit selected when it opens.
constexpr int EditSelection = 40;
// Columns 0 to 5 of a row whose value cannot be read.
constexpr const char* ReadErrorTexts[] = {"   Error GetValue!", "Click button \"Reset Cut\"", "", "", "", "Error"};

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
    if (unit == UNIT_DEGREE) return v / PanelDegree;
    if (unit == UNIT_PERCENT || unit == UNIT_PERCENT_WIDTH) return v * 100.0;
    return v;
}

}  // namespace

ParameterPanel::ParameterPanel(CGemoraApp& app, MainWindowControls& controls, ViewLink& view, MainWindowTools& tools)
    : App(app), Controls(controls), View(view), Tools(tools)
{
}

void ParameterPanel::SetText(int id, const std::string& text)
{
    ++ProgramWrites;
    Controls.SetControlText(id, text);
    --ProgramWrites;
}

void ParameterPanel::Start()
{
    ++ProgramWrites;
    Controls.SetSliderRange(StepSliderMin, StepSliderMax);
    Controls.SetSliderPosition(StepSliderStart);
    --ProgramWrites;
    SetSteps(StepSliderStart);
    Rebuild(RebuildSelection::FirstRow);
}

// ---------------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------------

void ParameterPanel::Rebuild(RebuildSelection selection)
{
    Controls.SetListStyle();
    Fill();
    if (selection == RebuildSelection::FirstRow) {
        if (RowCount() > 0) SelectParameterRow(0);
    } else {
        RepaintSelectedRow();
    }
}

void ParameterPanel::Fill()
{
    // A value held on the old table means nothing on the new one.
    CloseValueEditor();
    EndHold();
    App.DisplayValues.clear();
    Cells.clear();
    Controls.ClearList(true);
    const auto columns = PanelColumns(Controls.ListClientWidth());
    Controls.SetListColumns(columns);

    // Every row is read from the plug-in: one installation of the fault guard for them all.
    const FaultGuardScope guard;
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

void ParameterPanel::Clear()
{
    CloseValueEditor();
    EndHold();
    Cells.clear();
    App.DisplayValues.clear();
    Controls.ClearList(true);
    HideEditorAndButtons();
}

void ParameterPanel::RefreshInternalNames()
{
    if (!App.Plugin) return;
    const auto& params = App.Plugin->Params;
    for (int i = 0; i < static_cast<int>(params.size()) && i < RowCount(); ++i)
        ShowCell(i, COL_INTERNAL, InternalNameText(params[i].Id, params[i].InternalName, App.VemarNames));
}

std::string ParameterPanel::CellText(int row, int column) const
{
    if (!RowExists(row) || column < 0 || column >= COLUMN_COUNT) return {};
    return Cells[row][column];
}

void ParameterPanel::ShowCell(int row, int column, const std::string& text)
{
    Cells[row][column] = text;
    Controls.SetCellText(row, column, text);
}

bool ParameterPanel::RowWritable(int row) const
{
    return App.Plugin && row >= 0 && row < static_cast<int>(App.Plugin->Params.size()) &&
           !App.Plugin->Params[row].ReadOnly;
}

int ParameterPanel::RowId(int row) const { return App.Plugin->Params[row].Id; }

int ParameterPanel::RowUnit(int row) const { return App.Plugin->Params[row].Unit; }

void ParameterPanel::ShowReadError(int row)
{
    for (int column = COL_NAME; column <= COL_VALUE; ++column) ShowCell(row, column, ReadErrorTexts[column]);
}

void ParameterPanel::ShowAppliedValue(int row)
{
    if (!RowExists(row) || row >= static_cast<int>(App.DisplayValues.size())) return;
    const double applied = App.DisplayValues[row];
    ShowCell(row, COL_VALUE, std::isfinite(applied) ? FormatValue(applied) : ReadErrorTexts[COL_VALUE]);
}

void ParameterPanel::ShowWeight(const char* errorText)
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

void ParameterPanel::ShowModelValidity()
{
    const uint32_t color = App.ModelValid ? TextBlack : TextRed;
    Controls.SetControlTextColor(IDC_CUT_NAME, color);
    Controls.SetControlTextColor(IDC_CARAT_WEIGHT, color);
}

// ---------------------------------------------------------------------------------
// Selection, the arrow buttons and the value editor
// ---------------------------------------------------------------------------------

void ParameterPanel::HideEditorAndButtons()
{
    CloseValueEditor();
    Controls.SetVisible(IDC_VALUE_EDIT, false);
    Controls.SetVisible(IDC_STEP_DOWN, false);
    Controls.SetVisible(IDC_STEP_UP, false);
}

void ParameterPanel::ShowStepButtons()
{
    Controls.SetVisible(IDC_STEP_DOWN, true);
    Controls.SetVisible(IDC_STEP_UP, true);
    Controls.SetFocus(IDC_STEP_UP);
    Controls.SetFocus(IDC_STEP_DOWN);
    Controls.SetFocus(IDC_STEP_UP);
}

void ParameterPanel::PlaceStepButtons(int row, ButtonPlacement placement, bool show)
{
    StepButtonsRow = row;
    StepButtonsPlacement = placement;
    MoveStepButtons();
    if (show) ShowStepButtons();
}

void ParameterPanel::MoveStepButtons()
{
    const PanelRect down = Controls.CellRect(StepButtonsRow, COL_DOWN);
    const PanelRect up = Controls.CellRect(StepButtonsRow, COL_UP);
    if (StepButtonsPlacement == ButtonPlacement::Select) {
        Controls.MoveControl(IDC_STEP_DOWN, Offset(down, -1, 4, 0));
        Controls.MoveControl(IDC_STEP_UP, Offset(up, 1, 4, 1));
    } else {
        Controls.MoveControl(IDC_STEP_DOWN, Offset(down, -2, 2, 0));
        Controls.MoveControl(IDC_STEP_UP, Offset(up, -1, 2, 1));
    }
}

PanelRect ParameterPanel::EditorRect() const
{
    // The right click's editor sits one pixel higher.
    return Offset(Controls.CellRect(EditorRow, COL_VALUE), -2, EditorFromRightClick ? 2 : 3, 0);
}

void ParameterPanel::OnListScrolled()
{
    if (RowExists(StepButtonsRow)) MoveStepButtons();
    if (RowExists(EditorRow)) Controls.MoveControl(IDC_VALUE_EDIT, EditorRect());
}

void ParameterPanel::SelectParameterRow(int row)
{
    if (RowExists(SelectedRow)) Controls.SetRowFocused(SelectedRow);
    SelectedRow = RowExists(row) ? row : -1;
    SelectedColumn = 0;
    if (SelectedRow < 0) {
        HideEditorAndButtons();
        return;
    }
    SavedValueText = Cells[row][COL_VALUE];
    SelectedCellRect = Controls.RowRect(row);
    Controls.RepaintList(SelectedCellRect);
    if (!RowWritable(row)) return;
    PlaceStepButtons(row, ButtonPlacement::Select, true);
}

void ParameterPanel::ChangeRowSelection(int row)
{
    // An edit left over the old row would take its text for the new one.
    if (row != SelectedRow) {
        CloseValueEditor();
        Controls.SetVisible(IDC_VALUE_EDIT, false);
    }
    if (RowExists(SelectedRow)) Controls.SetRowFocused(SelectedRow);
    Controls.RepaintList(SelectedCellRect);
    SelectedRow = row;
    Controls.SetRowFocused(row);
    SelectedCellRect = Controls.RowRect(row);
    Controls.RepaintList(SelectedCellRect);
    SavedValueText = Cells[row][COL_VALUE];
}

void ParameterPanel::RepaintSelectedRow()
{
    if (!RowExists(SelectedRow)) return;
    SelectedCellRect = Controls.RowRect(SelectedRow);
    Controls.RepaintList(SelectedCellRect);
}

void ParameterPanel::RestoreSelection(int row)
{
    if (RowExists(row)) SelectedRow = row;
    RepaintSelectedRow();
}

void ParameterPanel::OnNMClickParameterPanel(int row, int column)
{
    // A left click ends a hold: the held row shows its applied value again.
    EndHold();
    RowClick(row, column, false);
}

void ParameterPanel::OnNMRclickParameterPanel(int row, int column) { RowClick(row, column, true); }

void ParameterPanel::RowClick(int row, int column, bool right)
{
    if (ValueEditorOpen()) CommitValueEditor();
    if (!RowExists(row) || column < 0) {
        HideEditorAndButtons();
        return;
    }
    ChangeRowSelection(row);
    SelectedColumn = column >= COL_VALUE && column <= COL_UP ? column : 0;
    if (!RowWritable(row)) return;
    // A click on the Value cell moves the arrow buttons without showing them: the editor
    // takes the focus.
    PlaceStepButtons(row, ButtonPlacement::Click, false);
    if (column == COL_VALUE) {
        // The right click's editor starts from the saved text.
        OpenValueEditor(row, right, right ? SavedValueText : Cells[row][COL_VALUE]);
        return;
    }
    if (column == COL_DOWN || column == COL_UP)
        ChangeParameterRow(row, StepStartValue(row), column == COL_DOWN ? CHANGE_STEP_DOWN : CHANGE_STEP_UP);
    ShowStepButtons();
}

void ParameterPanel::OnLvnColumnclickParameterPanel()
{
    if (RowCount() == 0) return;
    Controls.SetSelectionMark(100);
    ShowStepButtons();
}

void ParameterPanel::OpenValueEditor(int row, bool rightClick, const std::string& text)
{
    EditorRow = row;
    EditorFromRightClick = rightClick;
    Controls.MoveControl(IDC_VALUE_EDIT, EditorRect());
    Controls.SetVisible(IDC_VALUE_EDIT, true);
    SetText(IDC_VALUE_EDIT, text);
    ValueEditRow = row;
    ValueEditStart = text;
    Controls.SetFocus(IDC_VALUE_EDIT);
    Controls.SelectEditText(IDC_VALUE_EDIT, EditSelection);
}

void ParameterPanel::OnEnSetfocusValueEdit()
{
    if (!RowExists(SelectedRow)) return;
    const std::string text = Cells[SelectedRow][COL_VALUE];
    SetText(IDC_VALUE_EDIT, text);
    Controls.SelectEditText(IDC_VALUE_EDIT, EditSelection);
    ValueEditRow = SelectedRow;
    ValueEditStart = text;
}

void ParameterPanel::OnEnKillfocusValueEdit() { CommitOpenValueEditor(); }

void ParameterPanel::CommitOpenValueEditor()
{
    if (ValueEditorOpen()) CommitValueEditor();
}

void ParameterPanel::CommitValueEditor()
{
    const int row = ValueEditRow;
    const std::string start = ValueEditStart;
    ValueEditRow = -1;
    const std::string text = Controls.ControlText(IDC_VALUE_EDIT);
    SavedValueText = text;
    const bool optionKey = KeyToggled;
    KeyToggled = false;
    // Unchanged text would only reapply the rounded value shown.
    const bool unchanged = text == start;
    const bool number = IsNumberString(text);
    // A text refused as no number stays in the editor as typed.
    if (!unchanged && !number && !optionKey) {
        App.ShowMessage(ErrorInputString);
        return;
    }
    // Committed, the editor goes: what shows over the cell from now on is the row's value, which
    // later steps change.
    Controls.SetVisible(IDC_VALUE_EDIT, false);
    // The letter of an option key reached the edit: the key did its work, nothing is typed.
    if (unchanged || !number) return;
    const int mode = SelectedColumn == COL_DOWN ? CHANGE_STEP_DOWN
                     : SelectedColumn == COL_UP ? CHANGE_STEP_UP
                                                : CHANGE_SET;
    ChangeParameterRow(row, NumberStringValue(text), mode);
}

void ParameterPanel::CloseValueEditor() { ValueEditRow = -1; }

void ParameterPanel::DropRefusedText()
{
    // Shown but no longer open, the editor holds a text its commit refused.
    if (!ValueEditorOpen() && RowExists(EditorRow)) Controls.SetVisible(IDC_VALUE_EDIT, false);
}

void ParameterPanel::CancelValueEdit()
{
    if (Controls.FocusedControl() != IDC_VALUE_EDIT) return;
    CloseValueEditor();
    SetText(IDC_VALUE_EDIT, SavedValueText);
    Controls.SetVisible(IDC_VALUE_EDIT, false);
}

void ParameterPanel::CommitValueEdit()
{
    CommitOpenValueEditor();
    Controls.SetVisible(IDC_VALUE_EDIT, false);
    Controls.SetFocus(IDC_VALUE_EDIT);
}

// ---------------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------------

void ParameterPanel::OnHScroll(int code, int position)
{
    if (ProgramWrites > 0 || code != SB_THUMBPOSITION) return;
    SetSteps(position);
}

void ParameterPanel::SetSteps(int position)
{
    if (position < StepSliderMin || position > StepSliderMax) return;
    NumberStep = StepTable[position].NumberStep;
    PercentStep = StepTable[position].PercentStep;
    AngleStep = StepTable[position].AngleStep;
}

double ParameterPanel::StepStartValue(int row) const
{
    if (App.TestValuePending && PendingRow == row && App.AdditionalTest && RowExists(row)) return PendingValue;
    if (row < 0 || row >= static_cast<int>(App.DisplayValues.size())) return std::nan("");
    return App.DisplayValues[row];
}

void ParameterPanel::StepParameterRow(int row, bool up)
{
    if (!RowExists(row)) return;
    SelectedRow = row;
    ChangeParameterRow(row, StepStartValue(row), up ? CHANGE_STEP_UP : CHANGE_STEP_DOWN);
}

void ParameterPanel::SelectNextParameter()
{
    MoveSelection([](int selected, int rows) { return selected < 0 || selected > rows - 2 ? 0 : selected + 1; });
}

void ParameterPanel::SelectPrevParameter()
{
    MoveSelection([](int selected, int rows) {
        if (selected == 0) return rows - 1;
        return selected > 0 ? std::min(selected - 1, rows - 1) : 0;
    });
}

void ParameterPanel::MoveSelection(int (*rowAfter)(int selected, int rows))
{
    const int n = RowCount();
    if (n <= 0) return;
    // A change typed into the open editor belongs to the row it was opened on.
    if (ValueEditorOpen()) {
        CommitValueEditor();
        Controls.SetVisible(IDC_VALUE_EDIT, false);
    }
    const int row = rowAfter(SelectedRow, n);
    ChangeRowSelection(row);
    SelectedColumn = 0;
    if (RowWritable(row)) PlaceStepButtons(row, ButtonPlacement::Click, true);
    Controls.RevealSelectedValue();
}

void ParameterPanel::StepSelectedRow(int mode, int button)
{
    // The focus goes to the list: an edit in progress is committed first.
    CommitOpenValueEditor();
    Controls.SetFocus(IDC_PARAMETER_PANEL);
    if (RowExists(SelectedRow)) ChangeParameterRow(SelectedRow, StepStartValue(SelectedRow), mode);
    View.Redraw();
    Controls.SetFocus(button);
}

void ParameterPanel::DecreaseParameter()
{
    StepSelectedRow(CHANGE_STEP_DOWN, IDC_STEP_DOWN);
    Controls.RevealSelectedValue();
}

void ParameterPanel::IncreaseParameter()
{
    StepSelectedRow(CHANGE_STEP_UP, IDC_STEP_UP);
    Controls.RevealSelectedValue();
}

int ParameterPanel::OnRepeatStep(int controlId, int /*pass*/)
{
    // A held button steps where the user holds it: nothing scrolls from under the pointer.
    if (controlId == IDC_STEP_DOWN) {
        SelectedColumn = COL_DOWN;
        StepSelectedRow(CHANGE_STEP_DOWN, IDC_STEP_DOWN);
    } else if (controlId == IDC_STEP_UP) {
        SelectedColumn = COL_UP;
        StepSelectedRow(CHANGE_STEP_UP, IDC_STEP_UP);
    }
    return 0;
}

// ---------------------------------------------------------------------------------
// The change routine
// ---------------------------------------------------------------------------------

void ParameterPanel::EndHold()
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

ChangeResult ParameterPanel::ChangeParameter(double value, int mode)
{
    return ChangeParameterRow(SelectedRow, value, mode);
}

ChangeResult ParameterPanel::ChangeParameterRow(int row, double value, int mode)
{
    if (!App.Plugin || !RowExists(row) || row >= static_cast<int>(App.Plugin->Params.size()))
        return ChangeResult::NoRow;
    if (!std::isfinite(value)) return ChangeResult::NotFinite;
    // One installation of the fault guard for every plug-in call of the change.
    const FaultGuardScope guard;
    const int unit = RowUnit(row);
    const StepSizes steps{NumberStep, PercentStep, AngleStep};
    const RowChange change{.Row = row,
                           .Id = RowId(row),
                           .Unit = unit,
                           .Value = value,
                           .Mode = mode,
                           .Steps = steps,
                           .Written = PluginValue(unit, value, static_cast<ChangeMode>(mode), steps)};

    // A value the plug-in refuses to take is refused whatever the options say; one that only
    // fails IsCorrect is applied, refused or held as the options say.
    switch (Trial(change)) {
    case TrialResult::NoCopy: return ChangeResult::NoTrial;
    case TrialResult::WriteRefused: return ChangeResult::WriteRefused;
    case TrialResult::Failed:
        if (App.CheckCorrect) return App.AdditionalTest ? Hold(change) : ChangeResult::Refused;
        break;
    case TrialResult::Passed: break;
    }
    if (const ChangeResult applied = Apply(change); applied != ChangeResult::Applied) return applied;
    if (!ReadBack()) return ChangeResult::RowNotReadBack;
    ShowVolume(change.Id);
    return ChangeResult::Applied;
}

// The new value written on a copy of the bound cut, which IsCorrect then judges; the copy
// is released before anything else happens.
ParameterPanel::TrialResult ParameterPanel::Trial(const RowChange& change)
{
    std::unique_ptr<CDiamondDLL> trial = App.Plugin->MakeTrialCopy();
    if (!trial) return TrialResult::NoCopy;
    double value = change.Written;
    if (trial->WriteParameter(change.Id, &value) == 0) return TrialResult::WriteRefused;
    return trial->IsCutCorrect() ? TrialResult::Passed : TrialResult::Failed;
}

// The row shows the value tried, which the next step on this row starts from; the bound cut
// is not touched. A step is held only on a row that shows a number.
ChangeResult ParameterPanel::Hold(const RowChange& change)
{
    double held = change.Value;
    if (change.Mode != CHANGE_SET) {
        if (!IsNumberString(Cells[change.Row][COL_VALUE])) {
            App.ShowMessage(ErrorInputString);
            return ChangeResult::NotANumber;
        }
        held = HeldStep(change.Unit, change.Value, change.Mode, change.Steps);
    }
    // One value is held at a time: a row held before shows its applied value again.
    if (App.TestValuePending && PendingRow != change.Row) ShowAppliedValue(PendingRow);
    PendingRow = change.Row;
    PendingValue = held;
    App.TestValuePending = true;
    ShowCell(change.Row, COL_VALUE, FormatValue(held));
    DropRefusedText();
    App.ModelValid = false;
    ShowModelValidity();
    return ChangeResult::Held;
}

// The value written on the bound cut and its vertices rebuilt; a refusal or a failed vertex
// update puts the previous record back. Then the tool tables, the model's vertices and, when
// either test is on, the facet tests follow.
ChangeResult ParameterPanel::Apply(const RowChange& change)
{
    CDiamondDLL& plugin = *App.Plugin;
    std::vector<unsigned char> previous;
    if (plugin.Cut.data != nullptr && plugin.Cut.dataSize > 0) {
        const auto* data = static_cast<const unsigned char*>(plugin.Cut.data);
        previous.assign(data, data + plugin.Cut.dataSize);
    }
    const auto restore = [&] {
        if (!previous.empty() && plugin.Cut.data != nullptr && plugin.Cut.dataSize == static_cast<int>(previous.size()))
            std::memcpy(plugin.Cut.data, previous.data(), previous.size());
    };
    double value = change.Written;
    if (plugin.WriteParameter(change.Id, &value) == 0) {
        restore();
        return ChangeResult::WriteRefused;
    }
    if (plugin.UpdateVertices() != 1) {
        restore();
        plugin.UpdateVertices();
        App.ShowMessage(ErrorInSetParameter + FormatInt(change.Id));
        return ChangeResult::VerticesFailed;
    }
    App.TestValuePending = false;
    App.ModelValid = true;
    ShowModelValidity();
    DropRefusedText();

    Tools.RefreshTables();
    App.Model.RefreshVertices(plugin.Vertices());
    if (App.CheckConvex || App.CheckBrokenPlanes) App.Model.TestFacets(App.BrokenValue);
    return ChangeResult::Applied;
}

// A write may move other rows too: every row is read again. A row that cannot be read shows
// the read error; the others go on.
bool ParameterPanel::ReadBack()
{
    CDiamondDLL& plugin = *App.Plugin;
    bool allRead = true;
    for (int r = 0; r < RowCount() && r < static_cast<int>(plugin.Params.size()); ++r) {
        double x = 0.0;
        if (plugin.ReadParameter(plugin.ParameterId(r), &x) == 0) {
            ShowReadError(r);
            allRead = false;
            continue;
        }
        // The value steps start from is the one read, even where its rounded text is the
        // one shown already; only the cell is left alone then.
        const double d = ReadBackDisplayValue(RowUnit(r), x);
        if (r < static_cast<int>(App.DisplayValues.size())) App.DisplayValues[r] = d;
        const std::string text = FormatValue(d);
        if (text != Cells[r][COL_VALUE]) ShowCell(r, COL_VALUE, text);
    }
    return allRead;
}

void ParameterPanel::ShowVolume(int id)
{
    App.Volume = App.Model.ComputeVolume();
    ShowWeight((ErrorInSetParameter + FormatInt(id)).c_str());
}
