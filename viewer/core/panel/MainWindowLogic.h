// The main window's logic with no toolkit: loading, resetting and unloading the cut plug-in,
// the option check boxes, the cut number, full-screen mode, the parameter panel with its one
// change routine, the keyboard map's commands and the arrow buttons' steps. The window
// forwards its events to the On... handlers and shows what the logic sets through
// MainWindowControls; the 3-D view is reached through ViewLink.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "KeyMap.h"
#include "MainWindowControls.h"
#include "MainWindowIds.h"
#include "MainWindowTools.h"
#include "PanelRules.h"
#include "RepeatButton.h"
#include "ViewLink.h"

class CGemoraApp;

// Notification code of the step slider that changes the steps (thumb position).
inline constexpr int SB_THUMBPOSITION = 4;

class MainWindowLogic : public RepeatStepTarget {
public:
    MainWindowLogic(CGemoraApp& app, MainWindowControls& controls, ViewLink& view, MainWindowTools& tools);
    MainWindowLogic(const MainWindowLogic&) = delete;
    MainWindowLogic& operator=(const MainWindowLogic&) = delete;

    // ---- Window events -------------------------------------------------------------
    // Dialog initialisation, exePath being the program's full path. Returns true.
    bool OnInitDialog(const std::string& exePath);
    void OnBnClickedOk();
    void OnClose();
    void OnBnClickedLoadDllCut();
    void OnBnClickedResetCut();
    void OnBnClickedFullScreen();
    void OnBnClickedTune();
    void OnBnClickedSavePars();
    void OnBnClickedLoadPars();
    void OnBnClickedVertex();
    void OnBnClickedPlanes();
    void OnBnClickedHelpCut();
    void OnBnClickedHelp();
    bool OnHelpInfo();
    void OnAboutBox();
    // A click on a check box (its ControlId): toggles its flag and runs its extra effect.
    void OnCheckBoxClicked(int id);
    // The spin of the cut number moved to position.
    void OnVScroll(int position);
    // The user changed the text of the cut-number edit.
    void OnEnChangeCutNumber(const std::string& text);
    // The window's size changed (SizeType, client size).
    void OnSize(int type, int cx, int cy);

    // ---- Parameter panel events --------------------------------------------------------
    // A click on the list at row, column (-1 where no row or column was hit).
    void OnNMClickParameterPanel(int row, int column);
    void OnNMRclickParameterPanel(int row, int column);
    void OnLvnColumnclickParameterPanel();
    void OnEnSetfocusValueEdit();
    void OnEnKillfocusValueEdit();
    // The step slider notified code with its position.
    void OnHScroll(int code, int position);

    // ---- Keys and arrow buttons ----------------------------------------------------------
    // One key-down (VirtualKey code) through the keyboard map; what the window does with it then.
    KeyDisposition PreTranslateKeyDown(int key, int modifiers);
    // WM_REPEAT_STEP from an arrow button.
    int OnRepeatStep(int controlId, int pass) override;

    // ---- Operations ---------------------------------------------------------------------
    bool LoadCutPlugin();
    void UnloadCutPlugin();
    int ResetCut();
    void SetParameterPanelStyle();
    void FillParameterPanel();
    void SelectParameterRow(int row);
    // value in display units, mode a ChangeMode; acts on SelectedRow. 1 applied; -1 no
    // plug-in, no such row, trial impossible, refused, held or the vertex update failed;
    // 0 a held step's cell was not a number; -2 a row was not read back.
    int ChangeParameter(double value, int mode);
    void RefreshInternalNames();
    void SelectNextParameter();
    void SelectPrevParameter();
    void DecreaseParameter();
    void IncreaseParameter();
    // The value the steps of a row start from: the held value when one is held on that row
    // under "Additional test", else the row's CGemoraApp::DisplayValues (not a number for a
    // row that does not exist).
    double StepStartValue(int row) const;
    // One step of a row asked by the view in full-screen mode (WM_DECREASE_PARAMETER,
    // WM_INCREASE_PARAMETER): the row becomes SelectedRow and is stepped.
    void StepParameterRow(int row, bool up);

    // ---- The table as shown -----------------------------------------------------------
    int RowCount() const { return static_cast<int>(Cells.size()); }
    // The text of a cell, empty outside the table.
    std::string CellText(int row, int column) const;
    bool ValueEditorOpen() const { return ValueEditRow >= 0; }
    // Columns 6 and 7 of the row are drawn as arrow buttons (ArrowCellPicture): a plug-in is
    // bound and the row is one of its writable parameters.
    bool ArrowCellsDrawn(int row) const { return RowWritable(row); }

    // ---- Members -------------------------------------------------------------------------
    int PendingRow = -1;
    int SelectedRow = -1;
    int SelectedColumn = 0;
    double PendingValue = NoPendingValue;
    std::string PluginPath;
    bool VertexOpen = false;
    bool PlanesOpen = false;
    bool HelpOpen = false;
    bool CutHelpOpen = false;
    bool ShowAxes = true;
    bool ShowFacetLabels = false;
    std::string SavedValueText;
    double NumberStep = StepTable[StepSliderStart].NumberStep;
    double PercentStep = StepTable[StepSliderStart].PercentStep;
    double AngleStep = StepTable[StepSliderStart].AngleStep;
    PanelRect SelectedCellRect;
    bool KeyToggled = false;

private:
    enum class ButtonPlacement { Select, Click };

    int ChangeParameterRow(int row, double value, int mode);
    void RowClick(int row, int column, bool right);
    void RunKeyCommand(const KeyDecision& d);
    void PromptExport(int kind);
    void OpenCutHelpFromKey(bool explain);

    // One option check box: the flag it shows, the key command that toggles it too, and
    // what else follows a change. Clicks and keys run the same row (OptionBoxes).
    enum class OptionEffect {
        None,
        RetestWhenOn,   // the facets are tested again when the test is switched on
        RefillTable,    // the parameter table is filled again
        InternalNames,  // the internal-name column is written again
        FillColors,     // screen and line colours follow the facet fill
        IndexColors,    // the screen colour follows the all-index option
    };
    struct OptionBox {
        int control;
        KeyCommand key;  // KC_None: no key toggles it
        bool& (*flag)(MainWindowLogic& w);
        OptionEffect effect;
        bool keyMarksToggled;  // the key sets KeyToggled (its letter may reach the value edit)
        bool boxChecksItself;  // a click leaves the check mark to the box
    };
    static const std::vector<OptionBox>& OptionBoxes();
    void ToggleOption(const OptionBox& box, bool byKey);
    void CancelValueEdit();
    void CommitValueEdit();
    void StepSelectedRow(int mode);

    // The value edit: opens it over a row's Value cell, commits it against the row it was
    // opened on, or closes it without a commit.
    void OpenValueEditor(int row, const PanelRect& where, const std::string& text);
    void CommitValueEditor();
    void CloseValueEditor();

    // Moves the arrow buttons over the row's arrow cells; show also shows and focuses them.
    void PlaceStepButtons(int row, ButtonPlacement placement, bool show);
    void HideEditorAndButtons();
    void ShowStepButtons();
    void ChangeRowSelection(int row);
    bool RowExists(int row) const { return row >= 0 && row < RowCount(); }
    bool RowWritable(int row) const;
    int RowId(int row) const;
    int RowUnit(int row) const;
    void ShowReadError(int row);
    // The row's Value cell shows its applied value (CGemoraApp::DisplayValues) again.
    void ShowAppliedValue(int row);
    void EndHold();
    void ClearTable();

    void ShowPluginTexts();
    void ShowWeight(const char* errorText);
    void ShowModelValidity();
    void SetSteps(int position);
    void GreyFacetsWithoutColors();

    // Control writes that may make a toolkit report a change: the change handlers ignore
    // every call made while one of these runs.
    void SetText(int id, const std::string& text);
    void SetCheck(int id, bool checked);
    void SetSpinPosition(int position);
    void SetSpinRange(int low, int high);

    CGemoraApp& App;
    MainWindowControls& Controls;
    ViewLink& View;
    MainWindowTools& Tools;

    std::vector<std::array<std::string, COLUMN_COUNT>> Cells;
    int ValueEditRow = -1;        // row the open value edit commits to, -1 when closed
    std::string ValueEditStart;  // text the value edit was opened with
    int ProgramWrites = 0;       // control writes in progress
};
