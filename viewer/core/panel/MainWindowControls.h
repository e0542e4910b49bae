// What the main window's logic asks of its window: the controls by id, the parameter list,
// the slider and spin, the title and status bar, and the file and Yes/No dialogs. The Qt
// window implements it; tests record it. Texts are 8-bit code page 1251. Message boxes with
// "OK" go through the application's MessageSink (CGemoraApp::Messages).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "PanelRules.h"

// One filter of the plug-in file dialog.
struct FileFilter {
    const char* Label;
    const char* Pattern;
};

class MainWindowControls {
public:
    virtual ~MainWindowControls() = default;

    // Controls by ControlId. Setting a text or a check state must not call back into the
    // logic's change handlers (the logic ignores such calls in any case).
    virtual void SetControlText(int id, const std::string& text) = 0;
    virtual std::string ControlText(int id) const = 0;
    // Text colour of a static (0x00BBGGRR): red 0x0000FF or black 0 for 1002 and 1023.
    virtual void SetControlTextColor(int id, uint32_t colorRef) = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual void SetVisible(int id, bool visible) = 0;
    // Moves a control (the arrow buttons, the value edit) to a rectangle of the main window's
    // client area.
    virtual void MoveControl(int id, const PanelRect& rect) = 0;
    virtual void SetFocus(int id) = 0;
    // Scrolls the list and the window's controls, where they scroll, the least that shows the
    // selected row's Value cell and the arrow buttons: the keys that select and step a row keep
    // what they change in view. Nothing else scrolls them.
    virtual void RevealSelectedValue() = 0;
    // The control that has the keyboard focus, 0 when none of the window's controls has it.
    virtual int FocusedControl() const = 0;
    // Selects the first count characters of an edit's text.
    virtual void SelectEditText(int id, int count) = 0;

    virtual void SetWindowTitle(const std::string& text) = 0;
    virtual void SetStatusText(int part, const std::string& text) = 0;

    // The parameter list (1005). Full-row selection and grid lines.
    virtual void SetListStyle() = 0;
    // Deletes every row, and every column too when columns is true.
    virtual void ClearList(bool columns) = 0;
    virtual void SetListColumns(std::span<const ColumnLayout> columns) = 0;
    virtual int ListClientWidth() const = 0;
    virtual void InsertListRow(int row, std::span<const std::string> texts) = 0;
    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    // The row gets the list's focused state only (not selected). The selected row is drawn
    // from ParameterPanel::SelectedRow by ParameterCellPaint.
    virtual void SetRowFocused(int row) = 0;
    virtual void SetSelectionMark(int row) = 0;
    // A cell's and a row's bounds, mapped into the main window's client area.
    virtual PanelRect CellRect(int row, int column) const = 0;
    virtual PanelRect RowRect(int row) const = 0;
    virtual void RepaintList(const PanelRect& rect) = 0;

    virtual void SetSliderRange(int low, int high) = 0;
    virtual void SetSliderPosition(int position) = 0;
    virtual void SetSpinRange(int low, int high) = 0;
    virtual void SetSpinPosition(int position) = 0;

    // The modal open-file dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                                      int selectedFilter) = 0;
    // A modal question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // Shows the window maximised (it then reports the size change to OnSize).
    virtual void ShowMaximized() = 0;
    // Ends the window's modal run (the dialog's OK).
    virtual void EndDialog() = 0;
};
