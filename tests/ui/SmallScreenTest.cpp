// The main window on a screen smaller than its template, or one that holds it, under a window
// manager (openbox, xfwm4, fluxbox) or none, as GEMORA_TEST_WM names it: the
// window, and the program's own, opens whole on the screen and can be made to fit it, also
// beside a panel and with a wider frame, and moves out of the way of a panel that comes while
// it is open. Where the screen holds the controls they keep the template's places with no
// scroll bars; where it does not, they scroll, each can be shown whole, and the controls and
// the view work as they do unscrolled. "Full Screen" either fills the screen with the view or,
// where the window manager does not grant it, leaves the controls; the window manager's
// restore brings them back, and a maximise it refused can be asked for again.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtMath>

#include "COpenGLWidget.h"
#include "DialogControls.h"
#include "DialogTemplate.h"
#include "FakeInput.h"
#include "MainWindowLayout.h"
#include "PanelRules.h"
#include "ParameterTable.h"
#include "ServerWindows.h"
#include "UiTestSupport.h"
#include "WindowOnServer.h"

namespace {

const QString CubePath = QStringLiteral(GEMORA_FIXTURE_DIR "/Cube.so");
// A cut with a read-only row (the total height, row 3) between writable ones.
const QString ReadOnlyRowPath = QStringLiteral(GEMORA_PLUGIN_DIR "/Brovanel.so");

// What a case of nothingMovesUnderTheMouse does.
enum Act { LoadCut, LoadParameters, ClickCell, HoldDown, HoldUp };

// A task bar's height, in the server's pixels.
constexpr int PanelHeight = 40;

bool StaysHidden(int id) { return id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT; }

// The window lies whole on the screen, its frame holds the client area as its extents say (the
// window manager is not halfway through resizing the two), and Qt has the size the server
// shows: the window's fit into its frame, which the window manager grants before Qt hears of
// it, is over.
bool Placed(CGemoraDlg& w)
{
    const QRect frame = FrameShown(w);
    const QSize client = ClientShown(w);
    const std::vector<unsigned long> e = FrameExtentsOnServer(w.winId());
    const QSize extents = e.size() == 4 ? QSize(int(e[0] + e[1]), int(e[2] + e[3])) : QSize(0, 0);
    return AvailableShown(w).contains(frame) && frame.size() == client + extents &&
           client == w.size() * w.devicePixelRatio();
}

// The window with its frame fills the screen's available area.
bool FillsTheScreen(CGemoraDlg& w) { return FrameShown(w) == AvailableShown(w); }

QSize TemplateSize(CGemoraDlg& w)
{
    const DialogTemplate& dialog = MainDialogTemplate();
    return ToQRect(DialogRectToPixels({0, 0, dialog.Width, dialog.Height}, BaseUnitsOf(w.font()))).size();
}

// What the screen offers the client area: its available area less the window's frame, in the
// window's pixels.
QSize Room(CGemoraDlg& w)
{
    const QSize room = AvailableShown(w).size() - (FrameShown(w).size() - ClientShown(w));
    return {qRound(room.width() / w.devicePixelRatio()), qRound(room.height() / w.devicePixelRatio())};
}

int ScrollBarExtent(CGemoraDlg& w) { return w.ControlsScroller()->horizontalScrollBar()->sizeHint().height(); }

// The size the window opens with in that room.
QSize Opening(CGemoraDlg& w)
{
    const QSize room = Room(w);
    const PixelSize opening = MainWindowOpeningSize(MainDialogTemplate(), BaseUnitsOf(w.font()),
                                                    w.Control(IDC_STATUS_BAR)->height(), ScrollBarExtent(w),
                                                    {room.width(), room.height()});
    return {opening.width, opening.height};
}

// The window is not in full-screen mode and shows its controls: all of them after a restore,
// but the arrow buttons and the value edit, which a row selection shows.
bool ControlsShown(CGemoraDlg& w, bool restored = false)
{
    if (w.View().FullScreen) return false;
    for (int id : FullScreenControls) {
        const bool shown = w.Control(id)->isVisible();
        if (StaysHidden(id) ? restored && shown : !shown) return false;
    }
    return true;
}

bool FullScreenShown(CGemoraDlg& w)
{
    // The view over the whole window, unscrolled, with no scroll bars.
    QScrollArea* scroller = w.ControlsScroller();
    if (!w.View().FullScreen || QRect(w.ViewArea()->mapTo(&w, QPoint()), w.ViewArea()->size()) != w.rect() ||
        scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible())
        return false;
    for (int id : FullScreenControls)
        if (w.Control(id)->isVisible()) return false;
    return true;
}

// What the screen shows of a control is what the control draws.
bool DrawnOnScreen(CGemoraDlg& w, int id) { return DrawnOnScreen(w, w.Control(id)); }

// The part of the controls' panel that the screen shows, in the window's coordinates.
QRect ShownArea(CGemoraDlg& w)
{
    const QWidget* viewport = w.ControlsScroller()->viewport();
    return {viewport->mapTo(&w, QPoint()), viewport->size()};
}

// Whether the screen shows a part of a widget (in the widget's coordinates) as the window draws
// it: the widget with whatever of the window lies over it, but nothing else, the view least of
// all (a picture of the window leaves the view's native window out). Device pixels that a
// scaled screen shares with the part's neighbours are left out.
bool PartDrawnOnScreen(CGemoraDlg& w, QWidget* widget, const QRect& part)
{
    const qreal ratio = w.devicePixelRatio();
    const QRect r(widget->mapTo(&w, part.topLeft()), part.size());
    const QRect device(QPoint(qCeil(r.left() * ratio), qCeil(r.top() * ratio)),
                       QPoint(qFloor((r.right() + 1) * ratio) - 1, qFloor((r.bottom() + 1) * ratio) - 1));
    const QImage drawn = w.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(device);
    const QImage shown = ScreenShot(w).toImage().convertToFormat(QImage::Format_RGB32).copy(device);
    if (device.isEmpty() || shown.size() != drawn.size()) return false;
    // A pixel or two where the scroll left a line of the frame's blending as it was.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != drawn.pixel(x, y);
    return differing <= 4;
}

// The status bar and the scroll bars that show are drawn whole on the screen: nothing, the
// view least of all, lies over them.
bool BarsDrawnOnScreen(CGemoraDlg& w)
{
    QScrollArea* scroller = w.ControlsScroller();
    for (QWidget* bar : {w.Control(IDC_STATUS_BAR), static_cast<QWidget*>(scroller->horizontalScrollBar()),
                         static_cast<QWidget*>(scroller->verticalScrollBar())})
        if (bar->isVisible() && !PartDrawnOnScreen(w, bar, bar->rect())) return false;
    return true;
}

// Scrolls the controls so that a point of their panel shows, as the scroll bars would.
void ScrollToShow(CGemoraDlg& w, QPoint onPanel) { w.ControlsScroller()->ensureVisible(onPanel.x(), onPanel.y(), 1, 1); }

// Scrolls the controls to their far corner.
void ScrollToTheEnd(CGemoraDlg& w)
{
    QScrollArea* scroller = w.ControlsScroller();
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
}

// How far the controls are scrolled across and down.
QPoint ScrolledTo(CGemoraDlg& w)
{
    QScrollArea* scroller = w.ControlsScroller();
    return {scroller->horizontalScrollBar()->value(), scroller->verticalScrollBar()->value()};
}

bool Scrolls(CGemoraDlg& w)
{
    QScrollArea* scroller = w.ControlsScroller();
    return scroller->horizontalScrollBar()->maximum() > 0 || scroller->verticalScrollBar()->maximum() > 0;
}

// A click of the left button through the X server at a point of a widget, as a user's.
void ClickOnScreen(FakeInput& input, const QWidget* widget, QPoint at)
{
    const QPoint p = widget->mapToGlobal(at) * widget->devicePixelRatio();
    input.MoveTo(p.x(), p.y());
    QTest::qWait(50);
    input.Button(1, true);
    input.Button(1, false);
}

// Pixels of the overlay's text colour (1, 0.6, 0.6) in the bottom tenth of what the screen
// shows of the window: the legend's last lines, "Key 'r' - Reset Cut" among them.
int LegendPixelsShown(CGemoraDlg& w)
{
    const QImage shown = ScreenShot(w).toImage();
    int count = 0;
    for (int y = shown.height() * 9 / 10; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            count += qRed(p) > 240 && std::abs(qGreen(p) - 153) < 8 && std::abs(qBlue(p) - 153) < 8;
        }
    return count;
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void opensWholeOnTheScreen()
    {
        // At the template's size where the screen holds it, else a pixel short of what the
        // screen offers, with room for a scroll bar where the controls overflow one way only;
        // not maximised by the window manager for filling the screen.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2_WITH_TIMEOUT(OnScreen(w), qPrintable(Placement(w)), 10000);
        QTest::qWait(500);
        QVERIFY(!MaximizedOnServer(w.winId()));
        QVERIFY(ControlsShown(w));
        // On a scaled screen a pixel less is the rounding of the frame.
        const int slack = w.devicePixelRatio() == 1.0 ? 0 : 1;
        QSize expected;
        QTRY_VERIFY2((expected = Opening(w),
                      w.width() <= expected.width() && w.height() <= expected.height() &&
                          w.width() >= expected.width() - slack && w.height() >= expected.height() - slack),
                     qPrintable(QStringLiteral("%1x%2, not %3x%4")
                                    .arg(w.width())
                                    .arg(w.height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
        QVERIFY(ScreenShot(w).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-small-screen-%1.png").arg(WindowManager())));
        QTRY_VERIFY(DrawnOnScreen(w, IDC_LOAD_DLL_CUT));
    }

    void theProgramOpensWholeOnTheScreen()
    {
        // The program itself, whose window runs modally, as a window manager sees it.
        QProcess program;
        program.start(QStringLiteral(GEMORA_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        unsigned long window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = ShownWindowNamed("Gemora")) != 0, 20000);
        if (HasWindowManager()) QTRY_VERIFY_WITH_TIMEOUT(FrameShown(window).size() != ClientShown(window), 20000);
        // The window is on the screen once the window manager has framed it and the program has
        // fitted it into its frame, which on two busy cores can take the program a second; it
        // stays there.
        const QRect available = AvailableShown(*QGuiApplication::primaryScreen());
        QTRY_VERIFY2_WITH_TIMEOUT(available.contains(FrameShown(window)),
                                  qPrintable(Describe(FrameShown(window)) + QStringLiteral(" on ") + Describe(available)),
                                  20000);
        QTest::qWait(1000);
        QVERIFY2(available.contains(FrameShown(window)),
                 qPrintable(Describe(FrameShown(window)) + QStringLiteral(" on ") + Describe(available)));
        QVERIFY(!MaximizedOnServer(window));
        program.kill();
        program.waitForFinished();
    }

    void windowCanBeMadeToFitTheScreen()
    {
        // The smallest size is the controls' extent where the screen holds it, and less than
        // the screen offers: the window made as small as it goes lies whole on the screen, and
        // the window can take all the screen offers but a pixel.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2_WITH_TIMEOUT(Placed(w), qPrintable(Placement(w)), 20000);
        w.resize(1, 1);
        QTRY_COMPARE(w.size(), w.minimumSize());
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        QVERIFY(w.minimumSize().width() < Room(w).width() && w.minimumSize().height() < Room(w).height());

        // All of it would be a window a window manager may take for a maximised one.
        const QSize room = Room(w) - QSize(1, 1);
        w.resize(room);
        QTRY_COMPARE(w.size(), room);
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        QVERIFY(ControlsShown(w));
    }

    void aWiderFrameLeavesTheWindowLessRoom()
    {
        // When the window manager changes the frame it puts around the window, the smallest
        // size follows, so that the window with its new frame can still be made to fit. The
        // window manager's own changes as it takes the window are over first: the new frame
        // alone brings the change.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2_WITH_TIMEOUT(Placed(w), qPrintable(Placement(w)), 20000);
        QTest::qWait(1000);
        const qreal ratio = w.devicePixelRatio();
        const int side = qRound(150 * ratio);
        SetFrameExtents(w.winId(), side, side, side, side);
        const QSize room((AvailableShown(w).width() - 2 * side) / ratio, (AvailableShown(w).height() - 2 * side) / ratio);
        QTRY_VERIFY2(w.minimumWidth() <= room.width() && w.minimumHeight() <= room.height(),
                     qPrintable(QStringLiteral("smallest %1x%2, room %3x%4")
                                    .arg(w.minimumWidth())
                                    .arg(w.minimumHeight())
                                    .arg(room.width())
                                    .arg(room.height())));
    }

    void theWindowFitsWhatAPanelLeaves()
    {
        // A panel that comes while the window is open leaves it less room, and so does one that
        // is there before it opens.
        if (!HasWindowManager()) QSKIP("without a window manager no panel takes room from the screen");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2_WITH_TIMEOUT(Placed(w), qPrintable(Placement(w)), 20000);
        const int whole = w.screen()->availableGeometry().height();
        {
            const ServerPanel panel(qRound(60 * w.devicePixelRatio()));
            QTRY_VERIFY_WITH_TIMEOUT(w.screen()->availableGeometry().height() < whole, 20000);
            w.resize(1, 1);
            QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));

            WindowUnderTest second;
            QVERIFY(second.ShowActive());
            QVERIFY(Framed(*second.Window));
            QTRY_VERIFY2(OnScreen(*second.Window), qPrintable(Placement(*second.Window)));
        }
        // The next test starts on the whole screen.
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->availableGeometry().height(), whole, 20000);
    }

    void aPanelThatComesPushesTheWindowIntoWhatItLeaves_data()
    {
        QTest::addColumn<bool>("movedDown");
        QTest::newRow("as large as the room allows") << false;
        QTest::newRow("as small as it goes, at the screen's lower edge") << true;
    }

    void aPanelThatComesPushesTheWindowIntoWhatItLeaves()
    {
        // A panel mapped while the window is open: the window it would cover moves up out of
        // its way, and is shrunk only where that is not enough.
        if (!HasWindowManager()) QSKIP("without a window manager no panel takes room from the screen");
        QFETCH(bool, movedDown);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        const QRect whole = AvailableShown(w);
        if (movedDown) {
            w.resize(1, 1);
            QTRY_COMPARE(w.size(), w.minimumSize());
            if (FrameShown(w).height() > whole.height() - PanelHeight)
                QSKIP("the window's smallest size leaves no room for the panel on this screen");
            // Its frame's lower edge on the area's, or a pixel above where the scale rounds.
            const qreal ratio = w.devicePixelRatio();
            w.move(w.x(), qFloor((whole.bottom() + 1 - FrameShown(w).height()) / ratio));
            QTRY_VERIFY2(FrameShown(w).bottom() <= whole.bottom() && FrameShown(w).bottom() >= whole.bottom() - 2,
                         qPrintable(Placement(w)));
        } else {
            const QSize room = Room(w) - QSize(1, 1);
            w.resize(room);
            QTRY_COMPARE(w.size(), room);
        }
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        const QSize size = ClientShown(w);
        {
            const ServerPanel panel(PanelHeight);
            QTRY_VERIFY_WITH_TIMEOUT(AvailableShown(w).height() < whole.height(), 20000);
            QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
            if (movedDown) QCOMPARE(ClientShown(w), size);
        }
        // The next test starts on the whole screen.
        QTRY_COMPARE_WITH_TIMEOUT(AvailableShown(w), whole, 20000);
    }

    void aPanelThatComesLeavesAMaximisedOrMinimisedWindowToTheWindowManager_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("minimised") << Qt::WindowMinimized;
    }

    void aPanelThatComesLeavesAMaximisedOrMinimisedWindowToTheWindowManager()
    {
        // The window manager fits a maximised window into what the panel leaves, and a minimised
        // one once it is restored. The window moved by the program would be neither maximised
        // nor minimised any more.
        if (!HasWindowManager()) QSKIP("without a window manager no panel takes room from the screen");
        QFETCH(Qt::WindowState, state);
        const bool maximised = state == Qt::WindowMaximized;
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        const QRect whole = AvailableShown(w);
        const int smallestFrameHeight =
            FrameShown(w).height() - ClientShown(w).height() + qCeil(w.minimumHeight() * w.devicePixelRatio());
        if (maximised && WindowManager() == QLatin1String("xfwm4") &&
            smallestFrameHeight > whole.height() - PanelHeight)
            QSKIP("xfwm4 fits a maximised window to the panel before the window's smallest size follows it, and "
                  "keeps a window whose smallest size does not fit as it was");
        w.setWindowState(state);
        QTRY_VERIFY_WITH_TIMEOUT(maximised ? MaximizedOnServer(w.winId()) : MinimizedOnServer(w.winId()), 20000);
        {
            const ServerPanel panel(PanelHeight);
            QTRY_VERIFY_WITH_TIMEOUT(AvailableShown(w).height() < whole.height(), 20000);
            // Time for a move of the window, which would come after the window manager's fit.
            QTest::qWait(1000);
            if (maximised) {
                QTRY_VERIFY2(FillsTheScreen(w), qPrintable(Placement(w)));
                QVERIFY(MaximizedOnServer(w.winId()));
            } else {
                QVERIFY(MinimizedOnServer(w.winId()));
                w.showNormal();
                QTRY_VERIFY_WITH_TIMEOUT(!MinimizedOnServer(w.winId()), 20000);
                QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
            }
        }
        // The next test starts on the whole screen.
        QTRY_COMPARE_WITH_TIMEOUT(AvailableShown(w), whole, 20000);
    }

    void fullScreenFillsTheScreenOrKeepsTheControls()
    {
        // A window manager grants the maximise: only the view shows, over the whole window,
        // which fills the screen; its restore brings the controls back. Without one nothing is
        // granted, and the controls stay.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTRY_VERIFY(ControlsShown(w));
        // The size the window has once the window manager has placed it whole on the screen.
        QTRY_VERIFY2_WITH_TIMEOUT(Placed(w), qPrintable(Placement(w)), 20000);
        const QSize normal = w.size();

        // Full screen shows the whole view also from controls scrolled to their far corner.
        ScrollToTheEnd(w);
        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        if (!HasWindowManager()) {
            QTest::qWait(1500);
            QVERIFY(ControlsShown(w));
            QCOMPARE(w.size(), normal);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(FullScreenShown(w), 20000);
        QTRY_VERIFY2(FillsTheScreen(w), qPrintable(Placement(w)));
        QTRY_VERIFY_WITH_TIMEOUT(LegendPixelsShown(w) > 10, 10000);
        QVERIFY(ScreenShot(w).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-small-screen-full-%1.png").arg(WindowManager())));

        AskWindowManagerToRestore(w.winId());
        QTRY_VERIFY_WITH_TIMEOUT(ControlsShown(w, true), 20000);
        QTRY_COMPARE(w.size(), normal);
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        QTRY_VERIFY(DrawnOnScreen(w, IDC_FULL_SCREEN));
    }

    void fullScreenAndBackKeepsWhereTheControlsWereScrolled_data()
    {
        QTest::addColumn<QByteArray>("state");  // empty: the "Full Screen" button
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("the button") << QByteArray() << QByteArray();
        QTest::newRow("the window manager's maximise")
            << QByteArray("_NET_WM_STATE_MAXIMIZED_VERT") << QByteArray("_NET_WM_STATE_MAXIMIZED_HORZ");
        QTest::newRow("the window manager's full screen") << QByteArray("_NET_WM_STATE_FULLSCREEN") << QByteArray();
    }

    void fullScreenAndBackKeepsWhereTheControlsWereScrolled()
    {
        // Into full-screen mode and out again by each route, the controls come back scrolled as
        // the user left them.
        if (!HasWindowManager()) QSKIP("without a window manager nothing is maximised");
        QFETCH(QByteArray, state);
        QFETCH(QByteArray, second);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTRY_VERIFY2_WITH_TIMEOUT(Placed(w), qPrintable(Placement(w)), 20000);
        if (!Scrolls(w)) QSKIP("the screen holds the controls: nothing scrolls");
        ScrollToTheEnd(w);
        const QPoint scrolled = ScrolledTo(w);
        QVERIFY(!scrolled.isNull());

        const char* const other = second.isEmpty() ? nullptr : second.constData();
        if (state.isEmpty())
            QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        else
            AskWindowManagerForState(w.winId(), true, state.constData(), other);
        QTRY_VERIFY_WITH_TIMEOUT(FullScreenShown(w), 20000);
        if (state.isEmpty())
            AskWindowManagerToRestore(w.winId());
        else
            AskWindowManagerForState(w.winId(), false, state.constData(), other);
        QTRY_VERIFY_WITH_TIMEOUT(ControlsShown(w, true), 20000);
        QTRY_VERIFY2(Placed(w), qPrintable(Placement(w)));
        QTRY_COMPARE(ScrolledTo(w), scrolled);
        QTRY_VERIFY(BarsDrawnOnScreen(w));
    }

    void aRefusedMaximiseLeavesTheControlsAndCanBeAskedAgain()
    {
        // A window manager that refuses to maximise a window larger than the screen (xfwm4)
        // is made to refuse by a smallest size in the window's hints larger than the screen,
        // which it also gives the window. The controls stay; with the window's own hints back,
        // "Full Screen" is asked for again, and granted.
        if (WindowManager() != QLatin1String("xfwm4")) QSKIP("only xfwm4 refuses to maximise a window larger than the screen");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        const QSize screen = w.screen()->size() * w.devicePixelRatio();
        const ServerSize own = SetMinimumSizeHint(w.winId(), screen.width() + 50, screen.height() + 50);
        QVERIFY(own.width > 0);
        QTRY_VERIFY_WITH_TIMEOUT(w.width() > w.screen()->size().width(), 20000);

        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        QTest::qWait(1500);
        QVERIFY(!MaximizedOnServer(w.winId()));
        QVERIFY(ControlsShown(w));
        QVERIFY(DrawnOnScreen(w, IDC_FULL_SCREEN));

        SetMinimumSizeHint(w.winId(), own.width, own.height);
        QTest::qWait(500);
        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FullScreenShown(w), 20000);
        QVERIFY(MaximizedOnServer(w.winId()));
        AskWindowManagerToRestore(w.winId());
        QTRY_VERIFY_WITH_TIMEOUT(ControlsShown(w, true), 20000);
    }

    void controlsKeepTheirPlacesOrScrollWhereTheyOverflow()
    {
        // Where the screen holds the template, the window opens at its size with every control
        // at the template's place and no scroll bars, as it always did. Elsewhere the controls
        // keep their size and places on a panel that scrolls: a scroll bar shows exactly where
        // the panel is larger than the area above the status bar.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        QTest::qWait(300);
        const DialogBaseUnits units = BaseUnitsOf(w.font());
        for (const ControlTemplate& c : MainDialogTemplate().Controls)
            QCOMPARE(w.Control(c.Id)->geometry(), ToQRect(DialogRectToPixels(c.Rect, units)));
        QScrollArea* scroller = w.ControlsScroller();
        QWidget* bar = w.Control(IDC_STATUS_BAR);
        QCOMPARE(InWindow(w, scroller), QRect(0, 0, w.width(), w.height() - bar->height()));
        QCOMPARE(bar->geometry(), QRect(0, w.height() - bar->height(), w.width(), bar->height()));
        const QSize opening = TemplateSize(w);
        if (opening.width() < Room(w).width() && opening.height() < Room(w).height()) {
            QCOMPARE(w.size(), opening);
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
            QVERIFY(!scroller->verticalScrollBar()->isVisible());
            for (const ControlTemplate& c : MainDialogTemplate().Controls)
                QCOMPARE(InWindow(w, w.Control(c.Id)), ToQRect(DialogRectToPixels(c.Rect, units)));
            return;
        }
        const QSize panel = w.ControlsPanel()->size();
        const QSize shown = ShownArea(w).size();
        QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), panel.width() > shown.width());
        QTRY_COMPARE(scroller->verticalScrollBar()->isVisible(), panel.height() > shown.height());
        QVERIFY(Scrolls(w));
        // Both bars show only where the screen has no room for a window larger by a bar.
        if (scroller->horizontalScrollBar()->isVisible() && scroller->verticalScrollBar()->isVisible())
            QVERIFY2(w.width() + ScrollBarExtent(w) >= Room(w).width() && w.height() + ScrollBarExtent(w) >= Room(w).height(),
                     qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(w.width()).arg(w.height()).arg(Room(w).width()).arg(Room(w).height())));
        QTRY_VERIFY(BarsDrawnOnScreen(w));
    }

    void everyControlScrollsIntoViewWhole()
    {
        // Each control of the template, the arrow buttons and the value editor over a row
        // among them, can be scrolled into view and is then what the screen shows; one larger
        // than the scrolled area shows whole in parts, a corner at a time. The list's Value
        // column shows the values. The status bar and the scroll bars stay whole above the view.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        auto* table = static_cast<ParameterTable*>(w.Control(IDC_PARAMETER_PANEL));
        QVERIFY(table->rowCount() > 1);
        QWidget* panel = w.ControlsPanel();

        // The Value cell of the second row.
        const QRect value = table->visualRect(table->model()->index(1, COL_VALUE));
        QVERIFY(!table->item(1, COL_VALUE)->text().isEmpty());
        ScrollToShow(w, table->viewport()->mapTo(panel, value.topLeft()));
        ScrollToShow(w, table->viewport()->mapTo(panel, value.bottomRight()));
        QTRY_VERIFY(ShownArea(w).contains(QRect(table->viewport()->mapTo(&w, value.topLeft()), value.size())));
        QTRY_VERIFY(PartDrawnOnScreen(w, table->viewport(), value));

        // The editor and the arrow buttons over the first row, placed on the clicked row's
        // cells also while the controls are scrolled.
        const QRect first = table->visualRect(table->model()->index(0, COL_VALUE));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_VERIFY(w.Control(IDC_VALUE_EDIT)->isVisible());
        for (const auto& [id, column] : {std::pair(IDC_VALUE_EDIT, int(COL_VALUE)), std::pair(IDC_STEP_DOWN, int(COL_DOWN)),
                                         std::pair(IDC_STEP_UP, int(COL_UP))}) {
            const QRect cell = table->visualRect(table->model()->index(0, column));
            const QRect onCell(table->viewport()->mapTo(&w, cell.topLeft()), cell.size());
            const QRect control = InWindow(w, w.Control(id));
            QVERIFY2(onCell.contains(control.center()),
                     qPrintable(QStringLiteral("control %1 at %2, its cell at %3")
                                    .arg(id)
                                    .arg(Describe(control))
                                    .arg(Describe(onCell))));
        }
        for (const ControlTemplate& c : MainDialogTemplate().Controls) {
            if (c.Id == IDC_VIEW_PLACE) continue;
            QWidget* control = w.Control(c.Id);
            const QString name = QStringLiteral("control %1").arg(c.Id);
            QVERIFY2(control->isVisible(), qPrintable(name));
            QRegion covered;
            const QRect whole(control->mapTo(panel, QPoint()), control->size());
            for (const QPoint& corner : {whole.topLeft(), whole.topRight(), whole.bottomLeft(), whole.bottomRight()}) {
                ScrollToShow(w, corner);
                const QRect part = (InWindow(w, control) & ShownArea(w)).translated(-control->mapTo(&w, QPoint()));
                QVERIFY2(!part.isEmpty(), qPrintable(name));
                QTRY_VERIFY2(PartDrawnOnScreen(w, control, part), qPrintable(name));
                covered += part;
            }
            QVERIFY2(QRegion(control->rect()).subtracted(covered).isEmpty(), qPrintable(name));
            QTRY_VERIFY2(BarsDrawnOnScreen(w), qPrintable(name));
        }
    }

    void theViewPicksAndSavesWorkAfterScrolling()
    {
        // Scrolled to the far corner, the view moves with its place: the pointer's position in
        // it and the facet under the pointer are those the screen shows there. "Save pars."
        // clicked where the screen shows it writes the pair of files.
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        ProgramWindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        if (!Scrolls(w)) QSKIP("the screen holds the controls: nothing scrolls");
        COpenGLWidget* view = w.ViewWidget();
        const QPoint before = view->mapTo(&w, QPoint());
        ScrollToTheEnd(w);
        QTRY_VERIFY(view->mapTo(&w, QPoint()) != before);
        QTRY_VERIFY(BarsDrawnOnScreen(w));

        // A point a little inside the part of the view the screen shows.
        const QRect shown = (InWindow(w, view) & ShownArea(w)).translated(-view->mapTo(&w, QPoint()));
        QVERIFY(shown.width() > 20 && shown.height() > 20);
        const QPoint inside = shown.topLeft() + QPoint(5, 5);
        const QPoint p = view->mapToGlobal(inside) * w.devicePixelRatio();
        input.MoveTo(p.x(), p.y());
        QTRY_VERIFY2(std::abs(w.View().LastMouseX - inside.x()) <= 1 && std::abs(w.View().LastMouseY - inside.y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                    .arg(w.View().LastMouseX)
                                    .arg(w.View().LastMouseY)
                                    .arg(inside.x())
                                    .arg(inside.y())));
        // The box's top facet, seen from above.
        const int unit = view->height() / 10;
        const QPoint top(view->width() / 2 - 3 * unit / 2, view->height() / 2 - 3 * unit / 2);
        QVERIFY(shown.contains(top));
        const QPoint q = view->mapToGlobal(top) * w.devicePixelRatio();
        input.MoveTo(q.x(), q.y());
        QTRY_COMPARE(w.View().SelectedFacet, 0);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QWidget* save = w.Control(IDC_SAVE_PARS);
        ScrollToShow(w, save->mapTo(w.ControlsPanel(), QPoint()));
        ScrollToShow(w, save->mapTo(w.ControlsPanel(), save->rect().bottomRight()));
        QTRY_VERIFY(PartDrawnOnScreen(w, save, save->rect()));
        const auto answer = AnswerFileDialog(QDir(folder.path()).filePath(QStringLiteral("Cut1")));
        ClickOnScreen(input, save, save->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), 20000);
        QTRY_COMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Cut1.pars", "Cut1.txt"}));
    }

    void steppingKeepsTheValueInView_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fromValue");
        QTest::addColumn<int>("from");  // the row selected before the key, -1 the load's
        const std::pair<const char*, int> keys[] = {
            {"Right", Qt::Key_Right}, {"Left", Qt::Key_Left}, {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}};
        for (const auto& [name, key] : keys) {
            QTest::newRow(qPrintable(QStringLiteral("%1, scrolled to the Value column").arg(name))) << key << true << -1;
            QTest::newRow(qPrintable(QStringLiteral("%1, scrolled to the left edge").arg(name))) << key << false << -1;
        }
        // Onto the read-only row 3 of a cut that has one, from the rows on either side.
        QTest::newRow("Down onto a read-only row, scrolled to the left edge") << int(Qt::Key_Down) << false << 2;
        QTest::newRow("Up onto a read-only row, scrolled to the left edge") << int(Qt::Key_Up) << false << 4;
    }

    void steppingKeepsTheValueInView()
    {
        // A key that selects a row or steps its value shows the selected row's Value cell and
        // its arrow buttons; where they show already, nothing scrolls.
        QFETCH(int, key);
        QFETCH(bool, fromValue);
        QFETCH(int, from);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, from < 0 ? CubePath : ReadOnlyRowPath));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        if (from >= 0) {
            const auto* table = static_cast<const ParameterTable*>(w.Control(IDC_PARAMETER_PANEL));
            QCOMPARE(table->item(3, COL_ACCESS)->text(), QStringLiteral("Read only"));
            w.Logic().Panel().SelectParameterRow(from);
        }
        QWidget* panel = w.ControlsPanel();
        QScrollArea* scroller = w.ControlsScroller();
        const auto valueCell = [&] { return CellInWindow(w, w.Logic().Panel().SelectedRow, COL_VALUE); };
        const auto inView = [&] {
            QRect shown = valueCell();
            for (int id : {IDC_STEP_DOWN, IDC_STEP_UP}) shown |= InWindow(w, w.Control(id));
            return ShownArea(w).contains(shown);
        };

        // The Value cell and the arrow buttons of the selected row shown, or the panel scrolled
        // back to its left edge.
        const QRect first(valueCell().topLeft() - panel->mapTo(&w, QPoint()), valueCell().size());
        if (fromValue) {
            QRect shown = first;
            for (int id : {IDC_STEP_DOWN, IDC_STEP_UP}) shown |= w.Control(id)->geometry();
            ScrollToShow(w, shown.topLeft());
            ScrollToShow(w, shown.bottomRight());
        } else {
            scroller->horizontalScrollBar()->setValue(0);
        }
        const QPoint before = ScrolledTo(w);
        const bool shownBefore = inView();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY2(inView(), qPrintable(Describe(valueCell()) + QStringLiteral(" in ") + Describe(ShownArea(w))));
        if (from >= 0) QCOMPARE(w.Logic().Panel().SelectedRow, 3);
        if (shownBefore) QCOMPARE(ScrolledTo(w), before);
        QTRY_VERIFY(BarsDrawnOnScreen(w));
    }

    void theKeyboardGoesOnFromTheEditorsPlace_data()
    {
        QTest::addColumn<QByteArray>("closing");  // the key that closes the editor
        QTest::addColumn<bool>("forward");        // Tab, else Shift+Tab
        QTest::addColumn<int>("reached");
        QTest::addColumn<QString>("value");  // of the row afterwards
        QTest::newRow("Return, then Tab")
            << QByteArray("Return") << true << int(IDC_CHECK_CONVEX) << QStringLiteral("7.00");
        QTest::newRow("Esc, then Shift+Tab")
            << QByteArray("Escape") << false << int(IDC_STEP_UP) << QStringLiteral("1.00");
    }

    void theKeyboardGoesOnFromTheEditorsPlace()
    {
        // Return or Esc closes the value editor that has the focus: the user's next Tab or
        // Shift+Tab goes on from the editor's place, shows the control it reaches, and Return
        // there leaves the window open.
        QFETCH(QByteArray, closing);
        QFETCH(bool, forward);
        QFETCH(int, reached);
        QFETCH(QString, value);
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        auto* table = static_cast<ParameterTable*>(w.Control(IDC_PARAMETER_PANEL));
        // The row selected and the editor opened on it by the user's clicks, its Value cell shown;
        // each click awaited, so that the next is not taken for its release.
        auto* edit = static_cast<QLineEdit*>(w.Control(IDC_VALUE_EDIT));
        const std::function<bool()> clicked[] = {[&] { return w.Logic().Panel().SelectedRow == 1; },
                                                 [&] { return QApplication::focusWidget() == edit; }};
        for (int column : {int(COL_NAME), int(COL_VALUE)}) {
            const QRect cell = table->visualRect(table->model()->index(1, column));
            ScrollToShow(w, table->viewport()->mapTo(w.ControlsPanel(), cell.topLeft()));
            ScrollToShow(w, table->viewport()->mapTo(w.ControlsPanel(), cell.bottomRight()));
            ClickOnScreen(input, table->viewport(), cell.center());
            QTRY_VERIFY(clicked[column == COL_NAME ? 0 : 1]());
        }
        QCOMPARE(edit->selectedText(), edit->text());
        input.Type('7');
        QTRY_COMPARE(edit->text(), QStringLiteral("7"));
        input.Press(closing.constData());
        QTRY_VERIFY(!edit->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w));
        QCOMPARE(table->item(1, COL_VALUE)->text(), value);
        input.Press("Tab", !forward);
        QTRY_COMPARE(w.FocusedControl(), reached);
        QTRY_VERIFY2(
            ShownArea(w).contains(InWindow(w, w.Control(reached))),
            qPrintable(Describe(InWindow(w, w.Control(reached))) + QStringLiteral(" in ") + Describe(ShownArea(w))));
        input.Press("Return");
        QTest::qWait(200);
        QVERIFY(w.isVisible());
    }

    void nothingMovesUnderTheMouse_data()
    {
        QTest::addColumn<int>("act");     // Act
        QTest::addColumn<int>("column");  // the clicked cell's column
        QTest::newRow("a load") << int(LoadCut) << -1;
        QTest::newRow("a parameter file's load") << int(LoadParameters) << -1;
        QTest::newRow("a click on the name") << int(ClickCell) << int(COL_NAME);
        QTest::newRow("a click on \"N par.\"") << int(ClickCell) << int(COL_ID);
        QTest::newRow("a click on \"WR/RO\"") << int(ClickCell) << int(COL_ACCESS);
        QTest::newRow("a click on the unit") << int(ClickCell) << int(COL_UNIT);
        QTest::newRow("a click on \"<\", its row half out of view") << int(ClickCell) << int(COL_DOWN);
        QTest::newRow("\"<\" held, half out of view") << int(HoldDown) << -1;
        QTest::newRow("\">\" held, half out of view") << int(HoldUp) << -1;
    }

    void nothingMovesUnderTheMouse()
    {
        // A load and a click, press or hold of the mouse leave the controls where the user has
        // them scrolled, though "<" or ">" takes the focus: a second click at the same point of
        // the screen acts on the same cell.
        QFETCH(int, act);
        QFETCH(int, column);
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        ProgramWindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        if (!Scrolls(w)) QSKIP("the screen holds the controls: nothing scrolls");
        QScrollBar* across = w.ControlsScroller()->horizontalScrollBar();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString parameters = QDir(folder.path()).filePath(QStringLiteral("Cut1"));
        if (act == LoadCut) {
            QVERIFY(LoadThroughFileDialog(w, CubePath));
            QCOMPARE(ScrolledTo(w), QPoint(0, 0));
            return;
        }
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        if (act == LoadParameters) {
            {
                const auto answer = AnswerFileDialog(parameters);
                static_cast<QAbstractButton*>(w.Control(IDC_SAVE_PARS))->click();
                QVERIFY(answer->Answered());
            }
            across->setValue(0);
            const auto answer = AnswerFileDialog(parameters + QStringLiteral(".pars"));
            static_cast<QAbstractButton*>(w.Control(IDC_LOAD_PARS))->click();
            QVERIFY(answer->Answered());
            QCOMPARE(ScrolledTo(w), QPoint(0, 0));
            return;
        }

        auto* table = static_cast<ParameterTable*>(w.Control(IDC_PARAMETER_PANEL));
        const int row = 1;
        const auto value = [&] { return table->item(row, COL_VALUE)->text(); };
        QString stepped = QStringLiteral("1.00");
        QPoint at;  // the point pressed, in the window
        const bool held = act == HoldDown || act == HoldUp;
        if (held) {
            // The row selected, then scrolled so that the screen's edge cuts the button in half.
            ClickOnScreen(input, &w, CellInWindow(w, row, COL_NAME).center());
            QTRY_COMPARE(w.Logic().Panel().SelectedRow, row);
            QWidget* button = w.Control(act == HoldUp ? IDC_STEP_UP : IDC_STEP_DOWN);
            QTRY_VERIFY(button->isVisible());
            const int cut = across->value() + InWindow(w, button).center().x() - ShownArea(w).right();
            if (cut < 0) QSKIP("the controls do not scroll far enough across to cut the button");
            across->setValue(cut);
            QVERIFY(ShownArea(w).contains(InWindow(w, button).topLeft()));
            QVERIFY(!ShownArea(w).contains(InWindow(w, button).topRight()));
            at = (InWindow(w, button) & ShownArea(w)).center();
            stepped = act == HoldUp ? QStringLiteral("1.10") : QStringLiteral("0.90");
        } else {
            if (column == COL_DOWN) {
                // The "<" cell in view but for the upper half of its row.
                QScrollBar* down = w.ControlsScroller()->verticalScrollBar();
                if (down->maximum() < CellInWindow(w, row, COL_DOWN).center().y())
                    QSKIP("the controls do not scroll far enough down to hide half a row");
                across->setValue(across->maximum());
                down->setValue(down->value() + CellInWindow(w, row, COL_DOWN).center().y() - ShownArea(w).top());
                QVERIFY(ShownArea(w).contains(CellInWindow(w, row, COL_DOWN).bottomRight()));
                QVERIFY(!ShownArea(w).contains(CellInWindow(w, row, COL_DOWN).topLeft()));
                stepped = QStringLiteral("0.90");
            } else {
                across->setValue(0);
            }
            const QRect shown = CellInWindow(w, row, column) & ShownArea(w);
            QVERIFY(!shown.isEmpty());
            at = shown.center();
        }
        const QPoint before = ScrolledTo(w);
        const QPoint p = w.mapToGlobal(at) * w.devicePixelRatio();
        input.MoveTo(p.x(), p.y());
        QTest::qWait(50);
        if (held) {
            t.App->RepeatNumber = 1;
            input.Button(1, true);
            QTRY_COMPARE(value(), stepped);
            input.Button(1, false);
        } else {
            input.Button(1, true);
            input.Button(1, false);
            QTRY_COMPARE(w.Logic().Panel().SelectedRow, row);
            QTRY_COMPARE(value(), stepped);
        }
        QTest::qWait(200);
        QCOMPARE(ScrolledTo(w), before);
        if (held) return;

        // The second click: the same cell, where nothing opens or steps (the "<" button lies over
        // its cell by then, and a click on it released at once steps nothing).
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        input.Button(1, true);
        input.Button(1, false);
        QTest::qWait(300);
        QCOMPARE(value(), stepped);
        QCOMPARE(w.Logic().Panel().SelectedRow, row);
        QCOMPARE(w.Logic().Panel().SelectedColumn, column == COL_DOWN ? int(COL_DOWN) : 0);
        QVERIFY(!w.Control(IDC_VALUE_EDIT)->isVisible());
        QCOMPARE(ScrolledTo(w), before);
    }

    void theWheelScrollsThePanel()
    {
        // Over the panel's background the wheel scrolls the controls down, and a sideways
        // wheel across; a click there takes no focus.
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        if (!Scrolls(w)) QSKIP("the screen holds the controls: nothing scrolls");
        QWidget* panel = w.ControlsPanel();
        // A point of the background: no control there, nor the view.
        QPoint background(-1, -1);
        const QRect area = ShownArea(w);
        for (int y = area.top() + 4; y < area.bottom() && background.x() < 0; y += 6)
            for (int x = area.left() + 4; x < area.right() && background.x() < 0; x += 6)
                if (panel->childAt(panel->mapFrom(&w, QPoint(x, y))) == nullptr) background = QPoint(x, y);
        QVERIFY(background.x() >= 0);
        // A click there leaves the keyboard focus where it was: keys keep reaching the key map
        // and the focused control, never the scrolled area.
        const int focus = w.FocusedControl();
        QVERIFY(focus != 0);
        ClickOnScreen(input, &w, background);
        QTest::qWait(200);
        QCOMPARE(w.FocusedControl(), focus);
        struct Wheel {
            const char* what;
            int button;  // 5 down, 7 right
            QScrollBar* bar;
        };
        QScrollArea* scroller = w.ControlsScroller();
        const Wheel wheels[] = {{"down", 5, scroller->verticalScrollBar()}, {"across", 7, scroller->horizontalScrollBar()}};
        for (const Wheel& wheel : wheels) {
            if (wheel.bar->maximum() == 0) continue;
            const QScrollBar* other = wheel.bar == scroller->verticalScrollBar() ? scroller->horizontalScrollBar()
                                                                                 : scroller->verticalScrollBar();
            const int otherValue = other->value();
            QCOMPARE(wheel.bar->value(), 0);
            input.Button(wheel.button, true);
            input.Button(wheel.button, false);
            QTRY_VERIFY2(wheel.bar->value() > 0, wheel.what);
            QCOMPARE(other->value(), otherValue);
        }
    }
};

GEMORA_UI_TEST_MAIN(SmallScreenTest)
#include "SmallScreenTest.moc"
