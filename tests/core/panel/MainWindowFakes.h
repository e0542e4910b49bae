// Recording stand-ins for the main window's controls, the 3-D view, the tool windows and the
// message boxes, for driving MainWindowLogic without a toolkit.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowLogic.h"
#include "MessageSink.h"

// Each override stores its argument in a public field that a test reads afterwards. Dialog and
// question answers come from the FileAnswers and YesNo queues, which tests fill beforehand and
// which are consumed front first.
class RecordingControls : public MainWindowControls {
public:
    void SetControlText(int id, const std::string& text) override
    {
        Text[id] = text;
        // The callback runs after the map is updated, so a ControlText call inside it already sees
        // the new text.
        if (OnTextSet) OnTextSet(id, text);
    }
    std::string ControlText(int id) const override
    {
        const auto it = Text.find(id);
        // An id whose text was never set reads as an empty string.
        return it == Text.end() ? std::string() : it->second;
    }
    void SetControlTextColor(int id, uint32_t colorRef) override { TextColor[id] = colorRef; }
    void SetChecked(int id, bool checked) override { Checked[id] = checked; }
    void SetEnabled(int id, bool enabled) override { Enabled[id] = enabled; }
    void SetVisible(int id, bool visible) override { Visible[id] = visible; }
    void MoveControl(int id, const PanelRect& rect) override { Placed[id] = rect; }
    void SetFocus(int id) override
    {
        Focus = id;
        FocusHistory.push_back(id);
    }
    void RevealSelectedValue() override { ++Reveals; }
    int FocusedControl() const override { return Focus; }
    void SelectEditText(int id, int count) override { Selection[id] = count; }
    void SetWindowTitle(const std::string& text) override { Title = text; }
    // Status holds three parts. at() throws std::out_of_range for any other part, including a
    // negative one, which converts to a huge size_t.
    void SetStatusText(int part, const std::string& text) override { Status.at(size_t(part)) = text; }
    void SetListStyle() override { ++ListStyleCalls; }
    void ClearList(bool columns) override
    {
        Rows.clear();
        if (columns) Columns.clear();
    }
    void SetListColumns(std::span<const ColumnLayout> columns) override
    {
        Columns.assign(columns.begin(), columns.end());
    }
    // A fixed width of 764, whatever the columns, so that column sizing comes out the same in
    // every test.
    int ListClientWidth() const override { return 382 * 2; }
    void InsertListRow(int row, std::span<const std::string> texts) override
    {
        // row must lie in 0..Rows.size(). Later rows shift down by one.
        Rows.insert(Rows.begin() + row, std::vector<std::string>(texts.begin(), texts.end()));
    }
    void SetCellText(int row, int column, const std::string& text) override
    {
        // Throws unless both the row and the column already exist from InsertListRow.
        Rows.at(size_t(row)).at(size_t(column)) = text;
    }
    void SetRowFocused(int row) override { FocusedRow = row; }
    void SetSelectionMark(int row) override { SelectionMark = row; }
    PanelRect CellRect(int row, int column) const override
    {
        // Columns step 30 across from 10 and rows 20 down from 50, each cell 30 wide and 20 high,
        // all shifted back by ListScroll. For example, row 2, column 1 with ListScroll {5, 0}
        // gives {35, 90, 65, 110}.
        return {10 + 30 * column - ListScroll.x, 50 + 20 * row - ListScroll.y, 40 + 30 * column - ListScroll.x,
                70 + 20 * row - ListScroll.y};
    }
    PanelRect RowRect(int row) const override
    {
        // A row spans 10..280 across, at the same height as its cells, and is shifted by the
        // scroll the same way.
        return {10 - ListScroll.x, 50 + 20 * row - ListScroll.y, 280 - ListScroll.x, 70 + 20 * row - ListScroll.y};
    }
    void RepaintList(const PanelRect& rect) override { Repainted.push_back(rect); }
    void SetSliderRange(int low, int high) override { SliderRange = {low, high}; }
    void SetSliderPosition(int position) override { SliderPosition = position; }
    void SetSpinRange(int low, int high) override { SpinRange = {low, high}; }
    void SetSpinPosition(int position) override { SpinPosition = position; }
    std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                              int selectedFilter) override
    {
        DialogTitle = title;
        DialogFilters.assign(filters.begin(), filters.end());
        DialogSelectedFilter = selectedFilter;
        // Title, filters and selected filter are recorded even when no answer is queued. An empty
        // queue, or a queued nullopt, returns nullopt.
        if (FileAnswers.empty()) return std::nullopt;
        auto answer = FileAnswers.front();
        FileAnswers.pop_front();
        return answer;
    }
    bool AskYesNo(const std::string& text) override
    {
        Questions.push_back(text);
        // With no queued answer, every question is answered no.
        if (YesNo.empty()) return false;
        const bool answer = YesNo.front();
        YesNo.pop_front();
        return answer;
    }
    void ShowMaximized() override { ++MaximizeCalls; }
    void EndDialog() override { ++EndDialogCalls; }

    // An id never passed to SetVisible counts as hidden.
    bool IsVisible(int id) const
    {
        const auto it = Visible.find(id);
        return it != Visible.end() && it->second;
    }

    std::map<int, std::string> Text;
    std::map<int, uint32_t> TextColor;
    std::map<int, bool> Checked, Enabled, Visible;
    std::map<int, PanelRect> Placed;
    std::map<int, int> Selection;
    int Focus = 0;
    std::vector<int> FocusHistory;
    int Reveals = 0;
    std::string Title;
    std::array<std::string, 3> Status;
    int ListStyleCalls = 0;
    std::vector<ColumnLayout> Columns;
    std::vector<std::vector<std::string>> Rows;
    // -1 here, and in the selection mark, slider, spin and selected-filter fields, marks a value
    // the logic never set.
    int FocusedRow = -1;
    // How far the list's cells are scrolled across and down.
    PanelPoint ListScroll{0, 0};
    int SelectionMark = -1;
    std::vector<PanelRect> Repainted;
    std::pair<int, int> SliderRange{-1, -1};
    int SliderPosition = -1;
    std::pair<int, int> SpinRange{-1, -1};
    int SpinPosition = -1;
    std::string DialogTitle;
    std::vector<FileFilter> DialogFilters;
    int DialogSelectedFilter = -1;
    std::deque<std::optional<std::string>> FileAnswers;
    std::vector<std::string> Questions;
    std::deque<bool> YesNo;
    int MaximizeCalls = 0;
    int EndDialogCalls = 0;
    // Called after every text set: lets a test echo the toolkit's change notification.
    std::function<void(int, const std::string&)> OnTextSet;
};

// Holds the full-screen flag and the current row as plain fields, so each setter round-trips
// through its getter. Other calls are counted or logged in order.
class RecordingView : public ViewLink {
public:
    void ResetView() override { ++Resets; }
    bool FullScreen() const override { return Full; }
    void SetFullScreen(bool on) override { Full = on; }
    int CurrentRow() const override { return Row; }
    void SetCurrentRow(int row) override { Row = row; }
    // Each resize is kept as {type, cx, cy} in call order.
    void OnSize(int type, int cx, int cy) override { Sizes.push_back({type, cx, cy}); }
    void Redraw() override { ++Redraws; }
    // Each post is kept as a (message, wParam) pair in call order.
    void PostMessage(int message, int wParam) override { Posted.push_back({message, wParam}); }

    int Resets = 0;
    bool Full = false;
    int Row = 0;
    std::vector<std::array<int, 3>> Sizes;
    int Redraws = 0;
    std::vector<std::pair<int, int>> Posted;
};

// Every call appends its name to Calls, in order. BringToFront and SelectFacetInTables add their
// argument in decimal after a space, with the window given as its int value.
class RecordingTools : public MainWindowTools {
public:
    void OpenVertexTable() override { Calls.push_back("OpenVertexTable"); }
    void CloseVertexTable() override { Calls.push_back("CloseVertexTable"); }
    void OpenPlanesTable() override { Calls.push_back("OpenPlanesTable"); }
    void OpenCutHelp() override { Calls.push_back("OpenCutHelp"); }
    void OpenHelp() override { Calls.push_back("OpenHelp"); }
    void BringToFront(SecondaryWindow window) override
    {
        Calls.push_back("BringToFront " + std::to_string(int(window)));
    }
    void OpenCodeText() override { Calls.push_back("OpenCodeText"); }
    void OpenQuorvexText() override { Calls.push_back("OpenQuorvexText"); }
    void CloseCutHelp() override { Calls.push_back("CloseCutHelp"); }
    void CloseCodeText() override { Calls.push_back("CloseCodeText"); }
    void RefreshTables() override { Calls.push_back("RefreshTables"); }
    void SelectFacetInTables(int facet) override { Calls.push_back("SelectFacet " + std::to_string(facet)); }
    void RunTune() override { Calls.push_back("RunTune"); }
    void RunAbout() override { Calls.push_back("RunAbout"); }
    void SavePars() override { Calls.push_back("SavePars"); }
    void LoadPars() override { Calls.push_back("LoadPars"); }
    void BuildExportMesh() override { Calls.push_back("BuildExportMesh"); }
    void ExportWebGL() override { Calls.push_back("ExportWebGL"); }
    void ExportObjTriangles() override { Calls.push_back("ExportObjTriangles"); }
    void ExportObjFacets() override { Calls.push_back("ExportObjFacets"); }
    void ExportStl() override { Calls.push_back("ExportStl"); }
    void ExportAllData() override { Calls.push_back("ExportAllData"); }

    // Matches whole entries only, so a call that carries an argument must be counted with it, as
    // in "SelectFacet 3".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : Calls)
            n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> Calls;
};

// Keeps every message shown, in order, for a test to compare.
class RecordingSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    std::vector<std::string> Messages;
};
