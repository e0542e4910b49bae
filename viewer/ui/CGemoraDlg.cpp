// The viewer's main window.
#include "CGemoraDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyleHints>
#include <QWindow>
#include <cmath>
#include <cstdio>

#include "COpenGLWidget.h"
#include "Colors.h"
#include "DialogControls.h"
#include "FileTools.h"
#include "GemoraApp.h"
#include "KeyTranslation.h"
#include "ParameterTable.h"
#include "PluginFolder.h"
#include "RepeatArrowButton.h"
#include "StatusBar.h"
#include "Text1251.h"
#include "UpDownControl.h"
#include "WindowManagerWatch.h"

namespace {

// Trackbar notification codes of slider actions other than the end of a thumb drag.
int TrackbarCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 0;  // line up
    case QAbstractSlider::SliderSingleStepAdd: return 1;  // line down
    case QAbstractSlider::SliderPageStepSub: return 2;    // page up
    case QAbstractSlider::SliderPageStepAdd: return 3;    // page down
    case QAbstractSlider::SliderMove: return 5;           // thumb track
    case QAbstractSlider::SliderToMinimum: return 6;      // top
    case QAbstractSlider::SliderToMaximum: return 7;      // bottom
    default: return 8;                                    // end track
    }
}

// Whether the platform can host the GL view. The offscreen platform counts as one without
// OpenGL, even where a display lets it make a context through GLX.
bool OpenGLAvailable()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    QOpenGLContext context;
    return context.create() && context.isValid();
}

}  // namespace

CGemoraDlg::CGemoraDlg(CGemoraApp& app, MainWindowTools* tools, QWidget* parent)
    : QDialog(parent),
      App(app),
      Tools(tools != nullptr ? tools : &DefaultTools),
      ViewHostObject(WindowLogic, *this, *Tools),
      ViewObject(app, ViewHostObject),
      ViewLinkObject(ViewObject,
                     [this](std::function<void()> call) {
                         QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
                     }),
      WindowLogic(app, *this, ViewLinkObject, *Tools),
      PreviousMessages(app.Messages)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    App.Messages = this;
    WindowManager = std::make_unique<WindowManagerWatch>(*this, [this] { FollowWindowManager(); });
    CreateControls();
    ConnectControls();
    qApp->installEventFilter(this);
    WindowLogic.OnInitDialog(QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath().toStdString());
    move(0, 0);
}

CGemoraDlg::~CGemoraDlg()
{
    qApp->removeEventFilter(this);
    WindowManager.reset();
    WindowLogic.UnloadCutPlugin();
    // The controls and the view's widget refer to the logic and the view object: they go
    // before those members do.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    App.Messages = PreviousMessages;
}

void CGemoraDlg::CreateControls()
{
    const DialogTemplate& dialog = MainDialogTemplate();
    setFont(DialogFont(dialog));
    setWindowTitle(FromCp1251(dialog.Caption));
    const DialogBaseUnits units = Units = BaseUnitsOf(font());
    // The controls and the view lie on a panel that scrolls where the window is smaller than
    // they are; the status bar stays outside it, along the window's bottom edge. The view's
    // native window makes every widget up to the window native, so that the scrolled area
    // clips it; the controls beside it stay alien, drawn in their panel's window (Qt would
    // otherwise give each of them a native window to keep their stacking).
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    Scroller = new QScrollArea(this);
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setFocusPolicy(Qt::NoFocus);
    Scroller->setWidgetResizable(true);
    Panel = new QWidget;
    Scroller->setWidget(Panel);
    // Where the user scrolls the controls to, by the bars, the wheel, the keys or a focus move.
    connect(Scroller->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int x) {
        if (!PlacingControls && !ViewObject.FullScreen) ScrolledTo.setX(x);
    });
    connect(Scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int y) {
        if (!PlacingControls && !ViewObject.FullScreen) ScrolledTo.setY(y);
    });

    const auto repeatNumber = [this] { return App.RepeatNumber; };
    for (const ControlTemplate& control : dialog.Controls) {
        QWidget* widget = CreateStandardControl(control, Panel);
        if (widget == nullptr) {
            switch (control.Kind) {
            case ControlKind::OwnerDrawButton: {
                auto* button = new RepeatArrowButton(control.Id, &WindowLogic.Panel(), repeatNumber, Panel);
                button->setText(FromCp1251(control.Caption));
                (control.Id == IDC_STEP_DOWN ? StepDown : StepUp) = button;
                widget = button;
                break;
            }
            case ControlKind::ReportList:
                widget = List = new ParameterTable(Panel);
                break;
            default:
                widget = CutNumberSpin = new UpDownControl(Panel);
                break;
            }
        }
        widget->setGeometry(ToQRect(DialogRectToPixels(control.Rect, units)));
        Controls[control.Id] = widget;
        if (control.Kind == ControlKind::GroupBox) widget->lower();
    }
    ValueEdit = static_cast<QLineEdit*>(Controls[IDC_VALUE_EDIT]);
    CutNumberEdit = static_cast<QLineEdit*>(Controls[IDC_CUT_NUMBER]);
    StepSlider = static_cast<QSlider*>(Controls[IDC_STEP_SLIDER]);
    CutNumberSpin->SetBuddy(CutNumberEdit);

    Status = new StatusBar(this);
    Controls[IDC_STATUS_BAR] = Status;
    StatusHeight = StatusBarHeight(dialog, units, Status->LeastHeight());
    // The template's size, or what the screen offers where that is smaller. The window manager
    // says what frame it will give the window; one that fits the screen only without its frame
    // could be taken for one to maximise or not be placed at all.
    if (const std::optional<QSize> frame = WindowManager->FrameEstimate()) Frame = *frame;
    const PixelSize opening = OpeningSize();
    resize(opening.width, opening.height);
    PlaceStatusBar();
    PlaceControlsArea();

    // The window asks never to be so small that a control would slide under the status bar
    // or out of the window, nor larger than the screen.
    FitToScreen();

    // The view takes the rectangle of its place holder; its timer draws the frames.
    const QRect place = Controls[IDC_VIEW_PLACE]->geometry();
    if (OpenGLAvailable()) {
        ViewPlace = ViewWindow = new COpenGLWidget(ViewObject, Panel);
        ViewWindow->Create({place.x(), place.y(), place.width(), place.height()});
        ViewWindow->StartRedrawTimer();
    } else {
        std::fprintf(stderr, "Gemora: this display offers no OpenGL; the 3-D view stays empty.\n");
        ViewPlace = new QWidget(Panel);
        ViewPlace->setAutoFillBackground(true);
        QPalette black = ViewPlace->palette();
        black.setColor(QPalette::Window, Qt::black);
        ViewPlace->setPalette(black);
        ViewPlace->setGeometry(place);
        ViewObject.Create({place.x(), place.y(), place.width(), place.height()});
    }

    StepDown->Repeat().SetTarget(&WindowLogic.Panel(), RepeatTargetDelayMs);
    StepUp->Repeat().SetTarget(&WindowLogic.Panel(), RepeatTargetDelayMs);

    List->SetPainting(
        [this](int row, int column) {
            return ParameterCellPaint(row, column, WindowLogic.Panel().SelectedRow, App.ListedParamCount);
        },
        [this](int row) { return WindowLogic.Panel().ArrowCellsDrawn(row); });
}

void CGemoraDlg::ConnectControls()
{
    static constexpr std::pair<int, void (MainWindowLogic::*)()> Buttons[] = {
        {IDOK, &MainWindowLogic::OnBnClickedOk},
        {IDC_LOAD_DLL_CUT, &MainWindowLogic::OnBnClickedLoadDllCut},
        {IDC_RESET_CUT, &MainWindowLogic::OnBnClickedResetCut},
        {IDC_FULL_SCREEN, &MainWindowLogic::OnBnClickedFullScreen},
        {IDC_TUNE, &MainWindowLogic::OnBnClickedTune},
        {IDC_SAVE_PARS, &MainWindowLogic::OnBnClickedSavePars},
        {IDC_LOAD_PARS, &MainWindowLogic::OnBnClickedLoadPars},
        {IDC_VERTEX, &MainWindowLogic::OnBnClickedVertex},
        {IDC_PLANES, &MainWindowLogic::OnBnClickedPlanes},
        {IDC_HELP_CUT, &MainWindowLogic::OnBnClickedHelpCut},
        {IDC_HELP, &MainWindowLogic::OnBnClickedHelp},
    };
    for (const auto& [id, handler] : Buttons)
        connect(static_cast<QPushButton*>(Controls[id]), &QPushButton::clicked, this,
                [this, handler = handler] { (WindowLogic.*handler)(); });
    for (const auto& [id, widget] : Controls) {
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            connect(box, &QCheckBox::clicked, this, [this, id = id] { WindowLogic.OnCheckBoxClicked(id); });
    }
    connect(CutNumberEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { WindowLogic.OnEnChangeCutNumber(ToCp1251(text)); });
    connect(CutNumberSpin, &UpDownControl::PositionChanged, this,
            [this](int position) { WindowLogic.OnVScroll(position); });
    connect(StepSlider, &QSlider::actionTriggered, this,
            [this](int action) { WindowLogic.Panel().OnHScroll(TrackbarCode(action), StepSlider->sliderPosition()); });
    connect(StepSlider, &QSlider::sliderReleased, this,
            [this] { WindowLogic.Panel().OnHScroll(SB_THUMBPOSITION, StepSlider->sliderPosition()); });
    connect(List, &ParameterTable::LeftClicked, this,
            [this](int row, int column) { WindowLogic.Panel().OnNMClickParameterPanel(row, column); });
    connect(List, &ParameterTable::RightClicked, this,
            [this](int row, int column) { WindowLogic.Panel().OnNMRclickParameterPanel(row, column); });
    connect(List->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { WindowLogic.Panel().OnLvnColumnclickParameterPanel(); });
    // However the list scrolls (wheel, keys, its bars), what lies over its cells follows them.
    for (QScrollBar* bar : {List->horizontalScrollBar(), List->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { WindowLogic.Panel().OnListScrolled(); });
}

QWidget* CGemoraDlg::Control(int id) const
{
    const auto found = Controls.find(id);
    return found != Controls.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------

bool CGemoraDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The list's view narrows or widens as its scroll bars come and go.
        if (List != nullptr && watched == List->viewport())
            for (int id : {IDC_STEP_DOWN, IDC_STEP_UP, IDC_VALUE_EDIT}) ClipToList(Control(id));
        break;
    case QEvent::FocusIn:
        if (watched == ValueEdit) WindowLogic.Panel().OnEnSetfocusValueEdit();
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget != nullptr && widget != this && widget->window() == this)
            FocusPlace = nullptr;
        break;
    case QEvent::FocusOut:
        // A context menu takes the focus only for its own time: no commit.
        if (watched == ValueEdit && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            WindowLogic.Panel().OnEnKillfocusValueEdit();
        break;
    case QEvent::KeyPress: {
        // Every key of this window passes the keyboard map once, before the control that has
        // the focus sees it (the first receiver: the focus widget, else the window itself).
        // The window's own focus child is asked, not the application's: while a box the key
        // raised closes, the application has no focus widget and the key, passed on from the
        // control to the window, would run the map a second time.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* focus = focusWidget();
        if (widget == nullptr || widget->window() != this || widget != (focus != nullptr ? focus : this)) break;
        const QPointer<QObject> target(watched);
        // A key the map discards (Alt with a key that navigates) reaches no control and no parent.
        if (FilterKeyPress(static_cast<QKeyEvent*>(event)) == KEY_DISCARD) {
            event->accept();
            return true;
        }
        // A key the map returns unhandled goes to the control alone: no control's own focus move
        // (a button's arrow keys) runs, and no parent (the scrolled area) takes a key it ignores.
        if (KeyReturnedUnhandled && widget != this) {
            KeyReturnedUnhandled = false;
            const QScopedValueRollback delivering(DeliveringUnhandledKey, true);
            if (target) target->event(event);
            // Accepted, so that Qt does not hand it on to the parents after all.
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

KeyDisposition CGemoraDlg::FilterKeyPress(QKeyEvent* event)
{
    KeyReturnedUnhandled = false;
    const int key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0) return KEY_PASS_ON;
    const KeyDisposition disposition = WindowLogic.PreTranslateKeyDown(key, int(event->modifiers()));
    // F1 is not in the map: it is the help key.
    if (key == VK_F1) WindowLogic.OnHelpInfo();
    KeyReturnedUnhandled = disposition == KEY_RETURN_UNHANDLED;
    return disposition;
}

void CGemoraDlg::keyPressEvent(QKeyEvent* event)
{
    if (KeyReturnedUnhandled) {
        KeyReturnedUnhandled = false;
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CGemoraDlg::focusNextPrevChild(bool next)
{
    if (DeliveringUnhandledKey) return false;
    // The window itself holds the focus at a hidden control's place: the walk starts there.
    const QWidget* focus = focusWidget();
    if (FocusPlace && (focus == nullptr || focus == this)) {
        if (QWidget* target = TabTargetFrom(FocusPlace, next)) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // As the scrolled area does for a Tab among its controls.
            Scroller->ensureWidgetVisible(target);
            return true;
        }
    }
    return QDialog::focusNextPrevChild(next);
}

QWidget* CGemoraDlg::TabTargetFrom(QWidget* place, bool next)
{
    const Qt::FocusPolicy wanted =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
    for (QWidget* w = next ? place->nextInFocusChain() : place->previousInFocusChain(); w != nullptr && w != place;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w == this || !isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled()) continue;
        // A part of a compound control whose focus goes to the control (a list's view) is
        // passed over, as Qt's walk passes it over.
        QWidget* proxy = w->focusProxy();
        while (proxy != nullptr && proxy->focusProxy() != nullptr) proxy = proxy->focusProxy();
        if (((proxy != nullptr ? proxy : w)->focusPolicy() & wanted) != wanted) continue;
        if (proxy != nullptr && (proxy == place || (next ? proxy->isAncestorOf(w) : w->isAncestorOf(proxy)))) continue;
        return w;
    }
    return nullptr;
}

void CGemoraDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (Status != nullptr) PlaceStatusBar();
    ReportSize();
    NoteRestoredPlace();
    FollowRestore();
}

void CGemoraDlg::PlaceStatusBar()
{
    // The parts share the bar in the same proportion at every width, the facet number whole.
    Status->SetParts(StatusBarPartEdges(width(), Status->FacetPartLeastWidth()));
    Status->setGeometry(ToQRect(StatusBarRect(width(), height(), StatusHeight)));
}

void CGemoraDlg::PlaceControlsArea()
{
    // The panel is never smaller than the area: scroll bars show where the controls overflow.
    const ControlsArea area =
        MainWindowControlsArea(MainDialogTemplate(), Units, {width(), height()}, StatusHeight, ViewObject.FullScreen);
    const QScopedValueRollback placing(PlacingControls, true);
    Panel->setMinimumSize(area.LeastContent.width, area.LeastContent.height);
    Scroller->setGeometry(ToQRect(area.Area));
    // A larger area, or full-screen mode, shortens the scroll bars and cuts their offsets; the
    // offsets the user scrolled to come back as far as the new area allows.
    if (!ViewObject.FullScreen) {
        Scroller->horizontalScrollBar()->setValue(ScrolledTo.x());
        Scroller->verticalScrollBar()->setValue(ScrolledTo.y());
    }
}

void CGemoraDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    ReportSize();
    constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if (windowState() & (Qt::WindowMinimized | sized)) return;
    // A panel that came while the window was minimised left it where it was: shown again, it
    // moves out of the panel's way, once Qt has its place.
    if (old & Qt::WindowMinimized)
        QMetaObject::invokeMethod(this, [this] { MoveIntoAvailableArea(); }, Qt::QueuedConnection);
    // So did one that came while it was maximised or full screen, where the window lay whole in
    // the available area before: restored, it moves out of the way too. The window manager gives
    // the restored place and the state in either order, so the move follows every change of the
    // place for a moment.
    if ((old & sized) && WholeWhenRestored) Restored.start();
}

void CGemoraDlg::FollowRestore()
{
    if (!Restored.isValid()) return;
    if (Restored.hasExpired(RestoreFollowMs)) {
        Restored.invalidate();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Not while Qt still has the maximised size: the window manager's restored place is
            // yet to come, and a move asked for now would keep the maximised frame.
            if (size() != MaximizedSize && !LiesWholeInAvailableArea()) MoveIntoAvailableArea();
        },
        Qt::QueuedConnection);
}

void CGemoraDlg::NoteRestoredPlace()
{
    // Whether the window lies whole in the available area as the user has it, not maximised.
    if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        !GrantedMaximized() && !Restored.isValid())
        WholeWhenRestored = WholeUnlessMaximized();
}

bool CGemoraDlg::WholeUnlessMaximized() const
{
    // The frame is read as the server shows it now, and so is the state: the window manager's
    // notice of a maximise can reach Qt after those of the frame it gave with it (icewm gives the
    // frame first), and that frame, which may hang past the screen's edges, is no place the user
    // gave the window. The last place noted stands.
    return WindowManager->MaximizedOnServer() ? WholeWhenRestored : LiesWholeInAvailableArea();
}

bool CGemoraDlg::LiesWholeInAvailableArea() const
{
    // As the server shows it where it can: Qt may not have heard yet of a move made just before,
    // and at a fractional scale it rounds the frame to the window's pixels. A frame that reaches
    // the area's edge lies whole in it.
    const QRect area = screen()->availableGeometry();
    if (const std::optional<QRect> frame = WindowManager->FrameOnServer()) {
        const qreal ratio = devicePixelRatio();
        return QRect(qRound(area.x() * ratio), qRound(area.y() * ratio), qRound(area.width() * ratio),
                     qRound(area.height() * ratio))
            .contains(*frame);
    }
    return area.contains(frameGeometry());
}

void CGemoraDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A smallest size held back (FitToScreen) follows once the window has grown.
    if (QWindow* window = windowHandle(); window != nullptr && !SizeGranted) {
        const auto granted = [this] {
            if (SmallestHeldBack) FitToScreen();
        };
        SizeGranted = connect(window, &QWindow::widthChanged, this, granted);
        connect(window, &QWindow::heightChanged, this, granted);
    }
    // Under a scale factor Qt gives the window manager a base size of minus the factor, which
    // some window managers take for a window 65535 pixels wide: the base size is none.
    if (QWindow* window = windowHandle(); window != nullptr && window->baseSize() != QSize(0, 0))
        window->setBaseSize(QSize(0, 0));
    // The room follows what the screen's panels leave free, and so does the window: its smallest
    // size first, which could otherwise keep it from shrinking into the new area.
    if (!ScreenArea)
        ScreenArea = connect(screen(), &QScreen::availableGeometryChanged, this, [this] {
            FitToScreen();
            MoveIntoAvailableArea();
        });
    FitToScreen();
}

void CGemoraDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // Qt learns the window's frame as the window manager moves the window into it.
    FitIntoFrame();
    NoteRestoredPlace();
    FollowRestore();
}

QSize CGemoraDlg::FrameSize() const
{
    // The window manager's own word where it gives one; Qt takes the frame from the windows
    // around this one, and can lag behind a change of it.
    return WindowManager->Frame().value_or(frameGeometry().size() - size());
}

PixelSize CGemoraDlg::RoomOnScreen()
{
    // The screen's available area less the window's frame, once the window manager has put
    // one around it. The largest frame seen counts: a maximised window may wear less of a
    // frame, and a smallest size taken from that would keep the window manager from restoring
    // the window.
    Frame = Frame.expandedTo(FrameSize());
    const QSize available = screen()->availableGeometry().size();
    return {available.width() - Frame.width(), available.height() - Frame.height()};
}

PixelSize CGemoraDlg::OpeningSize()
{
    return MainWindowOpeningSize(MainDialogTemplate(), Units, StatusHeight,
                                 Scroller->horizontalScrollBar()->sizeHint().height(), RoomOnScreen());
}

void CGemoraDlg::FitToScreen()
{
    const PixelSize room = RoomOnScreen();
    const PixelSize least = MainWindowMinimumSize(MainDialogTemplate(), Units, StatusHeight, room);
    QSize smallest(least.width, least.height);
    // A maximised window is the window manager's to size, its size to restore to included: it is
    // asked for no new size, and a smallest size that grows waits for the restore (icewm takes
    // the size in the hints that carry a larger smallest size for the size to restore to). One
    // that shrinks follows at once, so that the window manager can fit the window to a panel.
    if (GrantedMaximized()) {
        const QSize held = smallest.boundedTo(minimumSize()).boundedTo(size());
        SmallestHeldBack = held != smallest;
        if (minimumSize() != held) setMinimumSize(held);
        return;
    }
    // Qt would grow a shown window smaller than its new smallest size by a resize of its own,
    // which loses the window's place (see ResizeInFrame): the window manager is asked to grow
    // it, and the smallest size follows once it has.
    SmallestHeldBack = isVisible() && (width() < smallest.width() || height() < smallest.height());
    if (SmallestHeldBack) {
        // Grown on one side, the window is never asked to be larger than the room on the other:
        // Qt's size can still be one from before a shrink the window manager has yet to grant.
        const QSize largest(std::max(room.width, 2) - 1, std::max(room.height, 2) - 1);
        ResizeInFrame(size().expandedTo(smallest).boundedTo(largest));
        smallest = smallest.boundedTo(size());
    }
    if (minimumSize() != smallest) setMinimumSize(smallest);
}

void CGemoraDlg::FitIntoFrame()
{
    // A window manager that did not say what frame it would give the window may have framed
    // it past the screen's edge: the window is made to fit, once, as soon as Qt knows where the
    // frame is. A frame that lies whole in the available area by then is left as it is: the
    // fit is spent, and a size the user gives the window later is never cut back at a restore.
    if (FittedInFrame || frameGeometry().size() == size() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    FittedInFrame = true;
    // The smallest size first: the one from before the frame was known can be larger than
    // the fitted size.
    FitToScreen();
    if (FrameMovedIntoAvailableArea() == FramePlace()) return;
    const PixelSize opening = OpeningSize();
    const QSize fitted = size().boundedTo(QSize(opening.width, opening.height));
    if (fitted != size()) ResizeInFrame(fitted);
}

void CGemoraDlg::ResizeInFrame(const QSize& size)
{
    // Qt's resize of a shown window sends its place too, and marks the place as the client
    // area's from then on: the size hints say StaticGravity, and a pager that moves the window
    // to 0,0 puts the client area there and the title bar above the screen. The window manager
    // is asked for the size alone; the place stays the frame's corner (NorthWestGravity), as
    // the constructor's move gave it.
    if (!isVisible() || !WindowManager->RequestGeometry(size)) resize(size);
}

PixelRect CGemoraDlg::FramePlace() const
{
    const QRect frame = frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

PixelRect CGemoraDlg::FrameMovedIntoAvailableArea() const
{
    // At a fractional scale the frame's size in the window's pixels is rounded, and the frame
    // can reach a screen pixel further than it says: the far edges keep a pixel to spare.
    QRect area = screen()->availableGeometry();
    if (devicePixelRatio() != std::floor(devicePixelRatio())) area.adjust(0, 0, -1, -1);
    return FrameWithinArea(FramePlace(), {area.x(), area.y(), area.width(), area.height()});
}

void CGemoraDlg::MoveIntoAvailableArea()
{
    // A maximised or minimised window is the window manager's to fit; a minimised one that is
    // moved would also be shown again.
    if ((windowState() & Qt::WindowMinimized) || GrantedMaximized()) return;
    const PixelRect frame = FramePlace();
    const PixelRect fitted = FrameMovedIntoAvailableArea();
    if (fitted == frame) return;
    const QSize resized = size() + QSize(fitted.width - frame.width, fitted.height - frame.height);
    // Asked of the window manager with the frame's corner as the place, which Qt's own move would
    // mark as the client area's from then on (see ResizeInFrame). The corner is the one Qt's frame
    // was fitted from, not a shift from where the server shows the frame by then: a window manager
    // that framed a window Qt still takes for unframed (icewm puts the frame of a window opened at
    // 0,0 there, where Qt takes the client area for the one at 0,0), or has already granted an
    // earlier request, would otherwise move the window by the difference.
    if (WindowManager->RequestGeometry(resized, QPoint(fitted.x, fitted.y))) return;
    // Off X11 a top-level's move places its frame. (QWindow::setFramePosition would also have the
    // window manager keep the frame's corner, but Qt takes that corner for the client area's until
    // the window manager answers, and a resize before then misplaces the window.)
    resize(resized);
    move(fitted.x, fitted.y);
}

void CGemoraDlg::FollowWindowManager()
{
    FitToScreen();
    ReportSize();
    FollowRestore();
}

bool CGemoraDlg::GrantedMaximized()
{
    // On X11 the window manager's answer decides: a maximise that it refused, or has not
    // granted yet, does not count.
    return WindowManager->Maximized().value_or((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0);
}

void CGemoraDlg::ReportSize()
{
    // A maximise the window manager has not granted leaves the controls where they are.
    const int type = (windowState() & Qt::WindowMinimized) ? SIZE_MINIMIZED
                     : GrantedMaximized()                  ? SIZE_MAXIMIZED
                                                           : SIZE_RESTORED;
    if (type == SIZE_MAXIMIZED) MaximizedSize = size();
    if (type != LastSizeType || size() != LastSize) {
        LastSizeType = type;
        LastSize = size();
        WindowLogic.OnSize(type, width(), height());
    }
    // Entering or leaving full-screen mode changes the controls' area too.
    if (Scroller != nullptr) PlaceControlsArea();
}

void CGemoraDlg::closeEvent(QCloseEvent* event)
{
    WindowLogic.OnClose();
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------------------------
// MainWindowControls
// ---------------------------------------------------------------------------------

void CGemoraDlg::SetControlText(int id, const std::string& text) { ::SetControlText(Control(id), FromCp1251(text)); }

std::string CGemoraDlg::ControlText(int id) const { return ToCp1251(::ControlText(Control(id))); }

void CGemoraDlg::SetControlTextColor(int id, uint32_t colorRef)
{
    if (QWidget* widget = Control(id)) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, FromColorRef(colorRef));
        widget->setPalette(palette);
    }
}

void CGemoraDlg::SetChecked(int id, bool checked)
{
    if (auto* box = qobject_cast<QCheckBox*>(Control(id))) box->setChecked(checked);
}

void CGemoraDlg::SetEnabled(int id, bool enabled)
{
    if (QWidget* widget = Control(id)) widget->setEnabled(enabled);
}

void CGemoraDlg::SetVisible(int id, bool visible)
{
    QWidget* widget = Control(id);
    if (widget == nullptr) return;
    // A control being hidden gives the focus to the window itself, so that keys never reach
    // a hidden control (Qt would pass the focus on to the next control, itself hidden next
    // when full screen hides them all). The focus keeps the control's place in the tab order.
    const QWidget* focus = focusWidget();
    if (!visible && focus != nullptr && (focus == widget || widget->isAncestorOf(focus))) {
        setFocus(Qt::OtherFocusReason);
        FocusPlace = widget;
    }
    widget->setVisible(visible);
}

void CGemoraDlg::MoveControl(int id, const PanelRect& rect)
{
    if (QWidget* widget = Control(id)) {
        widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        // Above the list it lies on.
        widget->raise();
        if (id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT) ClipToList(widget);
    }
}

void CGemoraDlg::ClipToList(QWidget* control)
{
    const QWidget* viewport = List->viewport();
    QRect view(viewport->mapTo(Panel, QPoint()), viewport->size());
    // While no row is scrolled under the header, a control over the first row reaches over the
    // header's lower edge, as it is placed to.
    if (List->verticalScrollBar()->value() == 0) view.setTop(List->geometry().top());
    const QRect shown = control->geometry() & view;
    if (shown == control->geometry())
        control->clearMask();
    else if (shown.isEmpty())
        // Nothing of it: a mask that lies off the control (an empty one would be no mask at all).
        control->setMask(QRegion(-1, -1, 1, 1));
    else
        control->setMask(shown.translated(-control->pos()));
}

void CGemoraDlg::SetFocus(int id)
{
    if (QWidget* widget = Control(id)) widget->setFocus(Qt::OtherFocusReason);
}

void CGemoraDlg::RevealSelectedValue()
{
    const int row = WindowLogic.Panel().SelectedRow;
    if (row < 0 || row >= List->rowCount()) return;
    // In the list first (the arrow buttons follow its cells), then in the scrolled controls.
    List->scrollTo(List->model()->index(row, COL_UP));
    List->scrollTo(List->model()->index(row, COL_VALUE));
    const auto rect = [](const PanelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); };
    QRect shown = rect(CellRect(row, COL_VALUE)) | rect(CellRect(row, COL_UP));
    for (const QWidget* button : {static_cast<QWidget*>(StepDown), static_cast<QWidget*>(StepUp)})
        if (button->isVisible()) shown |= button->geometry();
    // The margins reach from the centre to the edges: the least scroll that shows it all.
    Scroller->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
}

int CGemoraDlg::FocusedControl() const
{
    const QWidget* focus = QApplication::focusWidget();
    for (const auto& [id, widget] : Controls) {
        if (focus != nullptr && (widget == focus || widget->isAncestorOf(focus))) return id;
    }
    return 0;
}

void CGemoraDlg::SelectEditText(int id, int count)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
        edit->setSelection(0, std::min(count, int(edit->text().size())));
}

void CGemoraDlg::SetWindowTitle(const std::string& text) { setWindowTitle(FromCp1251(text)); }

void CGemoraDlg::SetStatusText(int part, const std::string& text) { Status->SetText(part, text); }

void CGemoraDlg::SetListStyle() { List->setShowGrid(true); }

void CGemoraDlg::ClearList(bool columns)
{
    List->setRowCount(0);
    if (columns) List->setColumnCount(0);
}

void CGemoraDlg::SetListColumns(std::span<const ColumnLayout> columns) { List->SetColumns(columns); }

int CGemoraDlg::ListClientWidth() const { return List->ClientWidth(); }

void CGemoraDlg::InsertListRow(int row, std::span<const std::string> texts) { List->InsertRow(row, texts); }

void CGemoraDlg::SetCellText(int row, int column, const std::string& text) { List->SetText(row, column, text); }

void CGemoraDlg::SetRowFocused(int row)
{
    if (row < 0 || row >= List->rowCount()) return;
    // The list would scroll to the row's first cell, from under the pointer of a click.
    const bool autoScroll = List->hasAutoScroll();
    List->setAutoScroll(false);
    List->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    List->setAutoScroll(autoScroll);
}

void CGemoraDlg::SetSelectionMark(int) {}

PanelRect CGemoraDlg::CellRect(int row, int column) const { return List->CellRectIn(Panel, row, column); }

PanelRect CGemoraDlg::RowRect(int row) const { return List->RowRectIn(Panel, row); }

void CGemoraDlg::RepaintList(const PanelRect&) { List->viewport()->update(); }

void CGemoraDlg::SetSliderRange(int low, int high)
{
    const QSignalBlocker quiet(StepSlider);
    StepSlider->setRange(low, high);
}

void CGemoraDlg::SetSliderPosition(int position)
{
    const QSignalBlocker quiet(StepSlider);
    StepSlider->setValue(position);
}

void CGemoraDlg::SetSpinRange(int low, int high) { CutNumberSpin->SetRange(low, high); }

void CGemoraDlg::SetSpinPosition(int position) { CutNumberSpin->SetPosition(position); }

std::optional<std::string> CGemoraDlg::OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                                      int selectedFilter)
{
    return OpenExistingFile(this, title, PluginFolder(), filters, selectedFilter);
}

bool CGemoraDlg::AskYesNo(const std::string& text) { return ::AskYesNo(this, App, text); }

void CGemoraDlg::ShowMaximized()
{
    // Whether the window lies whole in the available area where the user last put it.
    if (!GrantedMaximized()) WholeWhenRestored = WholeUnlessMaximized();
    // After a maximise the window manager refused, Qt still takes the window for maximised and
    // would not ask again: the request starts from the state the window manager granted.
    if (isMaximized() && !WindowManager->Maximized().value_or(true))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    showMaximized();
}

void CGemoraDlg::EndDialog() { accept(); }

void CGemoraDlg::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, FromCp1251(App.MessageTitle()), FromCp1251(text), QMessageBox::Ok, this);
    box.exec();
}
