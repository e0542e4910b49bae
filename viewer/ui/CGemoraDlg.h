// The viewer's main window: the controls of dialog template 102, the 3-D view over the place
// of static 1000 and the three-part status bar. It shows what MainWindowLogic and its
// ParameterPanel set, forwards every control notification and key to them, and shows their
// messages in message boxes.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

#include "COpenGL.h"
#include "MainWindowLayout.h"
#include "MainWindowLogic.h"
#include "MainWindowViewBridge.h"
#include "MessageSink.h"

class COpenGLWidget;
class ParameterTable;
class QLineEdit;
class QScrollArea;
class QSlider;
class RepeatArrowButton;
class StatusBar;
class UpDownControl;
class WindowManagerWatch;

class CGemoraDlg : public QDialog, public MainWindowControls, public MessageSink {
public:
    // tools: the secondary windows and commands; null for the hooks that do nothing.
    explicit CGemoraDlg(CGemoraApp& app, MainWindowTools* tools = nullptr, QWidget* parent = nullptr);
    ~CGemoraDlg() override;

    MainWindowLogic& Logic() { return WindowLogic; }
    COpenGL& View() { return ViewObject; }
    // The GL view; null where the platform offers no OpenGL (the view's place then stays an
    // empty black area).
    COpenGLWidget* ViewWidget() { return ViewWindow; }
    // The widget over the view's place: the GL view, or the empty area that stands in for it.
    QWidget* ViewArea() { return ViewPlace; }
    // The scrolled area above the status bar, and the panel in it that holds the controls and
    // the view (their coordinates are the panel's).
    QScrollArea* ControlsScroller() const { return Scroller; }
    QWidget* ControlsPanel() const { return Panel; }
    // The widget of a control id (the status bar is 101); null for an unknown id.
    QWidget* Control(int id) const;

    // MainWindowControls
    void SetControlText(int id, const std::string& text) override;
    std::string ControlText(int id) const override;
    void SetControlTextColor(int id, uint32_t colorRef) override;
    void SetChecked(int id, bool checked) override;
    void SetEnabled(int id, bool enabled) override;
    void SetVisible(int id, bool visible) override;
    void MoveControl(int id, const PanelRect& rect) override;
    void SetFocus(int id) override;
    void RevealSelectedValue() override;
    int FocusedControl() const override;
    void SelectEditText(int id, int count) override;
    void SetWindowTitle(const std::string& text) override;
    void SetStatusText(int part, const std::string& text) override;
    void SetListStyle() override;
    void ClearList(bool columns) override;
    void SetListColumns(std::span<const ColumnLayout> columns) override;
    int ListClientWidth() const override;
    void InsertListRow(int row, std::span<const std::string> texts) override;
    void SetCellText(int row, int column, const std::string& text) override;
    void SetRowFocused(int row) override;
    void SetSelectionMark(int row) override;
    PanelRect CellRect(int row, int column) const override;
    PanelRect RowRect(int row) const override;
    void RepaintList(const PanelRect& rect) override;
    void SetSliderRange(int low, int high) override;
    void SetSliderPosition(int position) override;
    void SetSpinRange(int low, int high) override;
    void SetSpinPosition(int position) override;
    std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                              int selectedFilter) override;
    bool AskYesNo(const std::string& text) override;
    void ShowMaximized() override;
    void EndDialog() override;

    // MessageSink: a modal box with "OK", owned by this window.
    void ShowMessage(const std::string& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    // Runs the keyboard map on a key press; what then becomes of the key.
    KeyDisposition FilterKeyPress(QKeyEvent* event);
    // The control that Tab (next) or Shift+Tab reaches from a place in the tab order, by the
    // rules of Qt's own walk from a control focused there; null where none can take the focus.
    QWidget* TabTargetFrom(QWidget* place, bool next);
    void PlaceStatusBar();
    void PlaceControlsArea();
    // A control placed over the list (the arrow buttons, the value edit) shows, and takes
    // clicks, only where it lies in the list's view.
    void ClipToList(QWidget* control);
    // Whether the window is maximised or full screen as far as the window manager has granted.
    bool GrantedMaximized();
    void ReportSize();
    QSize FrameSize() const;
    PixelSize RoomOnScreen();
    // The size the window opens with, in what the screen offers.
    PixelSize OpeningSize();
    void FitToScreen();
    // Moves the window, frame and all, into the screen's available area where it no longer lies
    // whole in it, and shrinks it on a side the area is too short for.
    void MoveIntoAvailableArea();
    // Where the frame lies, and where it would lie moved into the available area.
    PixelRect FramePlace() const;
    PixelRect FrameMovedIntoAvailableArea() const;
    // Fits a window framed past the screen's edge to its opening size, once the frame is known.
    void FitIntoFrame();
    // After a restore from maximised or full screen, moves the window into the available area
    // at every change of its place for a moment (RestoreFollowMs), as the window manager gives
    // it its place back.
    void FollowRestore();
    // Notes whether the window, neither maximised nor minimised, lies whole in the available area.
    void NoteRestoredPlace();
    bool LiesWholeInAvailableArea() const;
    // Whether the window lies whole in the available area, or, where the server shows it
    // maximised already, what was noted last.
    bool WholeUnlessMaximized() const;
    // Resizes the window and keeps its frame's corner where it is.
    void ResizeInFrame(const QSize& size);
    void FollowWindowManager();

    CGemoraApp& App;
    MainWindowTools DefaultTools;
    MainWindowTools* Tools;
    // The view and the logic reach each other through these two bridges; each member is
    // only bound to the next ones here, and used once all are made.
    MainWindowViewHost ViewHostObject;
    COpenGL ViewObject;
    COpenGLViewLink ViewLinkObject;
    MainWindowLogic WindowLogic;
    COpenGLWidget* ViewWindow = nullptr;
    QWidget* ViewPlace = nullptr;
    MessageSink* PreviousMessages;

    QScrollArea* Scroller = nullptr;
    QWidget* Panel = nullptr;
    // The offsets the user scrolled the controls to, kept while a larger window or full-screen
    // mode shortens the scroll bars; and whether the area is being placed (its own changes of
    // the offsets are not the user's).
    QPoint ScrolledTo;
    bool PlacingControls = false;
    std::map<int, QWidget*> Controls;
    ParameterTable* List = nullptr;
    QLineEdit* ValueEdit = nullptr;
    QLineEdit* CutNumberEdit = nullptr;
    QSlider* StepSlider = nullptr;
    UpDownControl* CutNumberSpin = nullptr;
    StatusBar* Status = nullptr;
    int StatusHeight = 0;
    DialogBaseUnits Units;
    RepeatArrowButton* StepDown = nullptr;
    RepeatArrowButton* StepUp = nullptr;

    // The keyboard map returned the key unhandled: the focused control gets it, the dialog's
    // own key handling (Enter, Esc) does not.
    bool KeyReturnedUnhandled = false;
    // Such a key is being handed to the focused control: focus moves are refused meanwhile.
    bool DeliveringUnhandledKey = false;
    // A control hidden while it had the focus (the value edit after Enter or Esc, say) leaves the
    // focus with the window itself, at the control's place: Tab and Shift+Tab go on from there,
    // as from the control. A control that takes the focus ends it.
    QPointer<QWidget> FocusPlace;
    // The last size reported to the logic, so that a state change and its resize count once.
    int LastSizeType = -1;
    QSize LastSize;
    // What the window manager has granted the window (X11).
    std::unique_ptr<WindowManagerWatch> WindowManager;
    // The largest frame the window manager has put around the window, or said it would, and
    // whether the window was made to fit the screen once its frame was there.
    QSize Frame{0, 0};
    bool FittedInFrame = false;
    QMetaObject::Connection ScreenArea;
    // The smallest size waits for the window manager to grow the window to it; the window's
    // size changes are followed while it does.
    bool SmallestHeldBack = false;
    // Whether the window lay whole in the available area before it was last maximised, and how
    // long ago it was restored (invalid once the move after the restore is over).
    bool WholeWhenRestored = true;
    QElapsedTimer Restored;
    // The size the window manager last gave the window maximised.
    QSize MaximizedSize;
    static constexpr qint64 RestoreFollowMs = 1000;
    QMetaObject::Connection SizeGranted;
};
