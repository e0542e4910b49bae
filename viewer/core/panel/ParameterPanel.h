// The parameter table of the main window with no toolkit: its cells, the selected row, the
// value editor, the arrow buttons' places, the step slider's steps and the one routine every
// change of a parameter goes through, typed, stepped with a cell, a button or a key, or
// asked by the 3-D view. It also shows what a change decides about the model: the carat
// weight and whether the cut name and weight are drawn red.
//
// Contract:
// - The table is rebuilt only by Rebuild (and emptied by Clear); between rebuilds only the
//   internal-name column (RefreshInternalNames) and the Value column (ChangeParameter)
//   change. Row i shows CDiamondDLL::Params[i]; CGemoraApp::DisplayValues holds one value
//   per row in display units, the value steps start from.
// - A change is tried on a copy of the cut first; it is applied to the bound cut, refused or
//   held as "Is Correct" and "Additional test" say, and its ChangeResult says which. Nothing
//   of the bound cut changes unless the result is Applied or RowNotReadBack.
// - Control writes made here do not run the change handlers here (OnHScroll).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "MainWindowControls.h"
#include "MainWindowTools.h"
#include "PanelRules.h"
#include "RepeatButton.h"
#include "ViewLink.h"

class CGemoraApp;

// Notification code of the step slider that changes the steps (thumb position).
inline constexpr int SB_THUMBPOSITION = 4;

// What one change of a parameter row came to, in the order the change runs.
enum class ChangeResult {
    NoRow,           // no plug-in bound, or the table has no such row: nothing changes
    NotFinite,       // the value is not a finite number (an unreadable row's, a typed one beyond a double)
    NoTrial,         // no trial copy of the cut could be made: nothing changes
    WriteRefused,    // the plug-in refused to take the value, on the trial copy or on the bound cut
                     // (whose record is put back): nothing changes, no message
    Refused,         // IsCorrect failed, "Is Correct" on and "Additional test" off: nothing changes,
                     // no message
    Held,            // IsCorrect failed with both on: the row shows the value tried, steps on that row
                     // start from it, the cut name and weight turn red; the model is unchanged
    NotANumber,      // a step to hold on a row whose cell shows no number: "Error input string!"
    VerticesFailed,  // the bound cut took the value but built no vertices: its record is put back,
                     // "Error in SetParameter: " with the id
    RowNotReadBack,  // applied, but a row could not be read back: it shows the read error; the
                     // volume and weight are not computed again
    Applied,         // applied, every row read back, the volume and carat weight shown again
};

// What the selection is after the table is rebuilt.
enum class RebuildSelection {
    FirstRow,  // row 0 is selected with its arrow buttons (when the table has rows)
    KeepRow,   // the selected row number stays and is repainted; the arrow buttons stay hidden
};

class ParameterPanel : public RepeatStepTarget {
public:
    ParameterPanel(CGemoraApp& app, MainWindowControls& controls, ViewLink& view, MainWindowTools& tools);
    ParameterPanel(const ParameterPanel&) = delete;
    ParameterPanel& operator=(const ParameterPanel&) = delete;

    // The window's start: the step slider at its start position, the table rebuilt (empty
    // while no plug-in is bound).
    void Start();

    // ---- Events of the list, the value edit, the slider and the arrow buttons -----------
    // A click on the list at row, column (-1 where no row or column was hit). A left click
    // ends a hold first; the right click keeps it and opens the editor on the saved text.
    void OnNMClickParameterPanel(int row, int column);
    void OnNMRclickParameterPanel(int row, int column);
    void OnLvnColumnclickParameterPanel();
    void OnEnSetfocusValueEdit();
    void OnEnKillfocusValueEdit();
    // The step slider notified code with its position.
    void OnHScroll(int code, int position);
    // WM_REPEAT_STEP from an arrow button.
    int OnRepeatStep(int controlId, int pass) override;
    // The list scrolled its rows or columns: the arrow buttons and the value editor move with
    // the cells they were placed over.
    void OnListScrolled();

    // ---- The table -------------------------------------------------------------------------
    // Columns and rows built again from the bound plug-in (the list's style set, any held
    // value and open editor dropped, the editor and arrow buttons hidden), then the selection.
    void Rebuild(RebuildSelection selection);
    // No plug-in: no columns, no rows, no value held, the editor and arrow buttons hidden.
    void Clear();
    void SelectParameterRow(int row);
    void RefreshInternalNames();
    int RowCount() const { return static_cast<int>(Cells.size()); }
    bool RowExists(int row) const { return row >= 0 && row < RowCount(); }
    // The text of a cell, empty outside the table.
    std::string CellText(int row, int column) const;
    bool ValueEditorOpen() const { return ValueEditRow >= 0; }
    // Columns 6 and 7 of the row are drawn as arrow buttons (ArrowCellPicture): a plug-in is
    // bound and the row is one of its writable parameters.
    bool ArrowCellsDrawn(int row) const { return RowWritable(row); }
    // The row the view had current in full screen becomes the selected row, when the table
    // has it; the selected row is repainted.
    void RestoreSelection(int row);

    // ---- Changes -------------------------------------------------------------------------------
    // value in display units, mode a ChangeMode; acts on SelectedRow.
    ChangeResult ChangeParameter(double value, int mode);
    // The value the steps of a row start from: the held value when one is held on that row
    // under "Additional test", else the row's CGemoraApp::DisplayValues (not a number for a
    // row that does not exist).
    double StepStartValue(int row) const;
    // One step of a row asked by the view in full-screen mode (WM_DECREASE_PARAMETER,
    // WM_INCREASE_PARAMETER): the row becomes SelectedRow and is stepped.
    void StepParameterRow(int row, bool up);

    // ---- Key commands ----------------------------------------------------------------------
    // Each ends by bringing the selected row's value into view (RevealSelectedValue).
    void SelectNextParameter();
    void SelectPrevParameter();
    void DecreaseParameter();
    void IncreaseParameter();
    // Esc: a focused value edit takes the saved text back and is hidden, without a commit.
    void CancelValueEdit();
    // Enter on the value edit: committed, hidden, and given the focus back.
    void CommitValueEdit();
    // The focus leaves the value edit (full screen): an open edit is committed.
    void CommitOpenValueEditor();

    // ---- The model's state as the window shows it ---------------------------------------
    // The carat weight of CGemoraApp::Volume in static 1023, or errorText in red when the
    // volume is not a sound model's; sets CGemoraApp::ModelValid to match.
    void ShowWeight(const char* errorText);
    // The cut name and the weight black while CGemoraApp::ModelValid, else red.
    void ShowModelValidity();

    // ---- Members -------------------------------------------------------------------------
    int SelectedRow = -1;
    int SelectedColumn = 0;
    // The value held by "Additional test" (display units) and its row; CGemoraApp::
    // TestValuePending says whether one is held.
    int PendingRow = -1;
    double PendingValue = NoPendingValue;
    // The selected row's Value text when it was selected or the value edit last lost the focus.
    std::string SavedValueText;
    double NumberStep = StepTable[StepSliderStart].NumberStep;
    double PercentStep = StepTable[StepSliderStart].PercentStep;
    double AngleStep = StepTable[StepSliderStart].AngleStep;
    // Set by the option keys, whose letters also reach a focused value edit: its next commit
    // then takes a text that is no number for the key's, without a message.
    bool KeyToggled = false;

private:
    enum class ButtonPlacement { Select, Click };

    // One change as its steps see it: the row, its id and unit, the value asked (display
    // units) with its mode and the steps, and the value to write (plug-in units, stepped).
    struct RowChange {
        int Row;
        int Id;
        int Unit;
        double Value;
        int Mode;
        StepSizes Steps;
        double Written;
    };
    enum class TrialResult { NoCopy, WriteRefused, Failed, Passed };

    ChangeResult ChangeParameterRow(int row, double value, int mode);
    // The steps of a change, in their order.
    TrialResult Trial(const RowChange& change);
    ChangeResult Hold(const RowChange& change);
    ChangeResult Apply(const RowChange& change);
    // Every row read again from the bound cut; false when a row could not be read.
    bool ReadBack();
    void ShowVolume(int id);

    void Fill();
    void RowClick(int row, int column, bool right);
    // One step of the selected row, the focus then on the arrow button of its direction.
    void StepSelectedRow(int mode, int button);

    // The value edit: opens it over a row's Value cell (placed as a right or a left click
    // places it), commits it against the row it was opened on and hides it (a text refused as
    // no number stays shown), or closes it without a commit.
    void OpenValueEditor(int row, bool rightClick, const std::string& text);
    void CommitValueEditor();
    void CloseValueEditor();
    // A text refused as no number stays over its cell, for the user to mend, until the value
    // moves on (a change applied or held): then it goes, and the cell shows the value.
    void DropRefusedText();

    // Moves the arrow buttons over the row's arrow cells; show also shows and focuses them.
    void PlaceStepButtons(int row, ButtonPlacement placement, bool show);
    void MoveStepButtons();
    PanelRect EditorRect() const;
    void HideEditorAndButtons();
    void ShowStepButtons();
    void ChangeRowSelection(int row);
    // Selects row rowAfter(SelectedRow, rows) of the table by the keyboard, after the open
    // value edit is committed, with the arrow buttons over a writable row.
    void MoveSelection(int (*rowAfter)(int selected, int rows));
    void RepaintSelectedRow();
    bool RowWritable(int row) const;
    int RowId(int row) const;
    int RowUnit(int row) const;
    void ShowReadError(int row);
    // The row's Value cell shows its applied value (CGemoraApp::DisplayValues) again.
    void ShowAppliedValue(int row);
    void ShowCell(int row, int column, const std::string& text);
    void EndHold();
    void SetSteps(int position);
    // A control write that may make a toolkit report a change.
    void SetText(int id, const std::string& text);

    CGemoraApp& App;
    MainWindowControls& Controls;
    ViewLink& View;
    MainWindowTools& Tools;

    std::vector<std::array<std::string, COLUMN_COUNT>> Cells;
    PanelRect SelectedCellRect;  // the selected row's rectangle when it was last repainted
    int ValueEditRow = -1;       // row the open value edit commits to, -1 when closed
    // Where the arrow buttons and the value editor were last placed, shown or not: a row and
    // the offsets from its cells, which they keep as the list scrolls.
    int StepButtonsRow = -1;
    ButtonPlacement StepButtonsPlacement = ButtonPlacement::Select;
    int EditorRow = -1;
    bool EditorFromRightClick = false;
    std::string ValueEditStart;  // text the value edit was opened with
    int ProgramWrites = 0;       // control writes in progress
};
