// The main window and what a window manager does to it, as GEMORA_TEST_WM names one, read from
// the X server: the window's size hints carry no base size and keep its place as its frame's
// corner, so that a pager's move puts the frame where it asks; a size and a place the user gives
// the window survive a maximise and a restore; the window manager's own maximise both ways, and
// its full screen, is full-screen mode, a maximise one way is not; the watch of the window
// manager calls back once Qt has its change too; a window that opens as a panel goes stays at
// its corner; one restored after a panel came while it was maximised moves out of the panel's
// way, also where Qt heard of the maximise only after the frame that came with it, or is as the
// user had it where the panel has gone again.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "MainWindowLayout.h"
#include "ServerWindows.h"
#include "UiTestSupport.h"
#include "WindowManagerWatch.h"
#include "WindowOnServer.h"

#include <xcb/xcb.h>

namespace {

constexpr int NorthWestGravity = 1;  // X's value: a position is the frame's corner

bool ControlsShown(CGemoraDlg& w) { return !w.View().FullScreen && w.Control(IDC_FULL_SCREEN)->isVisible(); }
bool FullScreenShown(CGemoraDlg& w) { return w.View().FullScreen && !w.Control(IDC_FULL_SCREEN)->isVisible(); }

// A panel along the screen's lower edge: none, one that leaves once the window has opened, or
// one that comes.
enum class Panel { None, Leaves, Comes };

// How the window is maximised: by the program's "Full Screen", or by the window manager of its
// own (its keys, a task bar), where Qt may hear of the new state only after the frame the window
// manager gave with it, as on a busy machine.
enum class Maximise { FullScreenButton, WindowManager, WindowManagerStateHeardLate };

// While it lasts, the window manager's notices of a change of a window's _NET_WM_STATE reach
// neither Qt nor the program's watch; ended, it hands Qt one notice, sent to the window's own
// client alone (the window manager would otherwise take it for a change a client made). Qt and
// the watch then read the state as the server has it.
class StateNoticesHeldBack : public QAbstractNativeEventFilter {
public:
    explicit StateNoticesHeldBack(WId window)
        : Window(xcb_window_t(window)), State(xcb_atom_t(AtomOnServer("_NET_WM_STATE")))
    {
        // Installed after the watch's filter, this one sees the events first.
        qApp->installNativeEventFilter(this);
    }
    ~StateNoticesHeldBack() override
    {
        qApp->removeNativeEventFilter(this);
        auto* connection = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_property_notify_event_t notify{};
        notify.response_type = XCB_PROPERTY_NOTIFY;
        notify.window = Window;
        notify.atom = State;
        notify.time = XCB_CURRENT_TIME;
        notify.state = XCB_PROPERTY_NEW_VALUE;
        xcb_send_event(connection, 0, Window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(connection);
    }
    StateNoticesHeldBack(const StateNoticesHeldBack&) = delete;
    StateNoticesHeldBack& operator=(const StateNoticesHeldBack&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        return notify->window == Window && notify->atom == State;
    }

private:
    xcb_window_t Window;
    xcb_atom_t State;
};

// A task bar's height, in the server's pixels.
constexpr int PanelHeight = 40;

}  // namespace

Q_DECLARE_METATYPE(Panel)
Q_DECLARE_METATYPE(Maximise)

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (WithoutFrameEstimate()) LeaveOutOfSupported("_NET_REQUEST_FRAME_EXTENTS");
    }

    void init()
    {
        // The window manager never lists the request again: every test runs without an estimate.
        if (WithoutFrameEstimate())
            QVERIFY2(!SupportedOnServer("_NET_REQUEST_FRAME_EXTENTS"), "the frame request is listed again");
        // The watch's own test needs none: its window is never mapped.
        if (!HasWindowManager() && QByteArray(QTest::currentTestFunction()) != "theWatchWaitsForQtsStateChange")
            QSKIP("these tests need a window manager");
    }

    void theSizeHintsGiveNoBaseSize()
    {
        // Qt gives a scaled window a base size of minus the scale factor, which some window
        // managers take for a window 65535 pixels wide. The hints are read as the window
        // manager finds them when the window is shown, before the program writes them again.
        WindowUnderTest t;
        CGemoraDlg& w = *t.Window;
        w.show();
        const ServerSize base = SizeHintsOnServer(w.winId()).BaseSize.value_or(ServerSize{});
        QCOMPARE(QSize(base.width, base.height), QSize(0, 0));
    }

    void aMoveRequestPlacesTheFrame_data()
    {
        QTest::addColumn<Panel>("panel");
        QTest::newRow("fitted into its frame") << Panel::None;
        QTest::newRow("opened beside a panel, grown as it leaves") << Panel::Leaves;
        QTest::newRow("pushed up by a panel that comes") << Panel::Comes;
    }

    void aMoveRequestPlacesTheFrame()
    {
        // Once the window is framed, fitted into its frame where the window manager gave no
        // estimate of it, grown by the program to a larger smallest size, or moved out of the
        // way of a panel, its size hints still give its place as its frame's corner: a move
        // request (a plain XMoveWindow, as a pager makes) puts the frame where it asks, and the
        // title bar stays on the screen.
        QFETCH(Panel, panel);
        QScreen& screen = *QGuiApplication::primaryScreen();
        const int whole = screen.availableGeometry().height();
        const int panelHeight = qRound(60 * screen.devicePixelRatio());
        auto shown = panel == Panel::Leaves ? std::make_unique<ServerPanel>(panelHeight) : nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(!shown || screen.availableGeometry().height() < whole, 20000);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2_WITH_TIMEOUT(OnScreen(w), qPrintable(Placement(w)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w.size() * w.devicePixelRatio(), ClientShown(w), 20000);
        if (panel == Panel::Leaves) {
            // On a screen smaller than the controls the window opens at its smallest size,
            // which grows with the room.
            const int opened = w.height();
            const bool smallest = w.size() == w.minimumSize();
            shown.reset();
            // The next test starts on the whole screen.
            QTRY_COMPARE_WITH_TIMEOUT(screen.availableGeometry().height(), whole, 20000);
            if (!smallest) QSKIP("the screen holds the window's controls: its smallest size stays");
            QTRY_VERIFY_WITH_TIMEOUT(w.height() > opened, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(w.minimumSize(), w.size(), 20000);
        } else if (panel == Panel::Comes) {
            // The window's lower edge at the screen's, where the panel comes.
            const QRect frame = FrameShown(w);
            const QRect available = AvailableShown(w);
            MoveWindowOnServer(w.winId(), frame.x(), available.bottom() + 1 - frame.height());
            QTRY_COMPARE(FrameShown(w).bottom(), available.bottom());
            shown = std::make_unique<ServerPanel>(panelHeight);
            QTRY_VERIFY_WITH_TIMEOUT(screen.availableGeometry().height() < whole, 20000);
            QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
        }
        QTest::qWait(500);
        QCOMPARE(SizeHintsOnServer(w.winId()).Gravity.value_or(NorthWestGravity), NorthWestGravity);
        // Places within the available area: a window manager may keep a window from reaching
        // past it (icewm keeps the client area in it).
        const QRect room = AvailableShown(w);
        for (QPoint target : {QPoint(40, 30), QPoint(0, 0)}) {
            target.ry() = std::min(target.y(), room.bottom() + 1 - FrameShown(w).height());
            MoveWindowOnServer(w.winId(), target.x(), target.y());
            QTRY_COMPARE(FrameShown(w).topLeft(), target);
        }
        shown.reset();
        QTRY_COMPARE_WITH_TIMEOUT(screen.availableGeometry().height(), whole, 20000);
    }

    void aSizeTheUserGaveSurvivesMaximiseAndRestore_data()
    {
        QTest::addColumn<QSize>("larger");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<int>("pastLeftEdge");
        QTest::newRow("made larger once the window has settled") << QSize(70, 214) << true << 0;
        QTest::newRow("made larger as soon as it is framed") << QSize(60, 60) << false << 0;
        QTest::newRow("made larger and moved partly past the screen's left edge") << QSize(40, 40) << true << 100;
    }

    void aSizeTheUserGaveSurvivesMaximiseAndRestore()
    {
        // The window is fitted to the screen once, as it is framed, and only where the frame
        // lies past the screen's edge then: a size the user gives it later, or a place partly
        // off the screen, comes back after "Full Screen" and the window manager's restore, and
        // stays when the window manager gives the frame again.
        QFETCH(QSize, larger);
        QFETCH(bool, settled);
        QFETCH(int, pastLeftEdge);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        if (settled) {
            QTRY_VERIFY2(OnScreen(w), qPrintable(Placement(w)));
            QTest::qWait(1000);
        }
        const QSize size = (w.size() + larger) * w.devicePixelRatio();
        if (!AvailableShown(w).contains(QRect(FrameShown(w).topLeft(), size + FrameShown(w).size() - ClientShown(w))))
            QSKIP("the screen holds no larger window");
        if (size != ClientShown(w)) {
            ResizeWindowOnServer(w.winId(), size.width(), size.height());
            QTRY_COMPARE(ClientShown(w), size);
        }
        const QPoint place = FrameShown(w).topLeft() - QPoint(pastLeftEdge, 0);
        if (pastLeftEdge != 0) {
            MoveWindowOnServer(w.winId(), place.x(), place.y());
            QTRY_COMPARE(FrameShown(w).topLeft(), place);
        }

        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FullScreenShown(w), 20000);
        AskWindowManagerToRestore(w.winId());
        QTRY_VERIFY_WITH_TIMEOUT(ControlsShown(w), 20000);
        QTRY_COMPARE(ClientShown(w), size);
        QTRY_COMPARE(FrameShown(w).topLeft(), place);

        // The window manager gives the frame again, as it does when it redraws it.
        const std::vector<unsigned long> frame = FrameExtentsOnServer(w.winId());
        QCOMPARE(frame.size(), size_t(4));
        SetFrameExtents(w.winId(), int(frame[0]), int(frame[1]), int(frame[2]), int(frame[3]));
        QTest::qWait(1000);
        QCOMPARE(ClientShown(w), size);
    }

    void aWindowThatOpensAsAPanelGoesStaysAtTheCorner()
    {
        // The window opens at the screen's corner as a panel goes. The program's move into the
        // available area runs before Qt has heard where the window manager put the frame: it
        // leaves the frame where the server shows it, not moved by the frame's extents from
        // there (icewm would put it at 5,6).
        QScreen& screen = *QGuiApplication::primaryScreen();
        const QRect whole = AvailableShown(screen);
        auto panel = std::make_unique<ServerPanel>(PanelHeight);
        QTRY_VERIFY_WITH_TIMEOUT(AvailableShown(screen).height() < whole.height(), 20000);
        WindowUnderTest t;
        panel.reset();
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_COMPARE_WITH_TIMEOUT(AvailableShown(w), whole, 20000);
        QTest::qWait(1000);
        QVERIFY2(OnScreen(w), qPrintable(Placement(w)));
        QCOMPARE(FrameShown(w).topLeft(), whole.topLeft());
    }

    void aWindowRestoredAfterAPanelCameLiesWholeOnTheScreen_data()
    {
        QTest::addColumn<Maximise>("maximise");
        QTest::addColumn<bool>("panelStays");
        QTest::newRow("full screen, restored beside the panel") << Maximise::FullScreenButton << true;
        QTest::newRow("maximised by the window manager, restored beside the panel")
            << Maximise::WindowManager << true;
        QTest::newRow("maximised by the window manager, its state heard late, restored beside the panel")
            << Maximise::WindowManagerStateHeardLate << true;
        QTest::newRow("full screen, restored once the panel has gone") << Maximise::FullScreenButton << false;
        QTest::newRow("maximised by the window manager, restored once the panel has gone")
            << Maximise::WindowManager << false;
    }

    void aWindowRestoredAfterAPanelCameLiesWholeOnTheScreen()
    {
        // A panel comes while the window, its lower edge at the screen's, is maximised. Restored
        // beside the panel, the window moves out of its way, its frame exactly where
        // FrameWithinArea puts it, and stays there, also where the maximised frame reached the
        // window before Qt heard of the state (that frame is no place the user gave it); restored
        // once the panel has gone again, it has the size and place the user gave it, not one the
        // program asked for, or a move it made, while the window manager had it maximised.
        QFETCH(Maximise, maximise);
        QFETCH(bool, panelStays);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY2_WITH_TIMEOUT(OnScreen(w), qPrintable(Placement(w)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w.size() * w.devicePixelRatio(), ClientShown(w), 20000);
        const QRect whole = AvailableShown(w);
        MoveWindowOnServer(w.winId(), FrameShown(w).x(), whole.bottom() + 1 - FrameShown(w).height());
        // Settled there: Qt has the size the server shows, and keeps it for a moment.
        const auto settled = [&] {
            return FrameShown(w).bottom() == whole.bottom() && ClientShown(w) == w.size() * w.devicePixelRatio();
        };
        QTRY_VERIFY2(settled(), qPrintable(Placement(w)));
        QTest::qWait(1000);
        QTRY_VERIFY2(settled(), qPrintable(Placement(w)));
        const QRect frame = FrameShown(w);
        const QSize client = ClientShown(w);

        if (maximise == Maximise::FullScreenButton) {
            QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        } else {
            auto held = maximise == Maximise::WindowManagerStateHeardLate
                            ? std::make_unique<StateNoticesHeldBack>(w.winId())
                            : nullptr;
            AskWindowManagerForState(w.winId(), true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
            if (held) {
                // The maximised frame reaches the window, its moves and resizes handled, while
                // neither Qt nor the watch has heard of the state.
                QTRY_VERIFY_WITH_TIMEOUT(MaximizedOnServer(w.winId()) && ClientShown(w) != client &&
                                             ClientShown(w) == w.size() * w.devicePixelRatio(),
                                         20000);
                QTest::qWait(500);
                QVERIFY(!w.isMaximized());
                held.reset();
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(FullScreenShown(w), 20000);
        auto panel = std::make_unique<ServerPanel>(PanelHeight);
        QTRY_VERIFY_WITH_TIMEOUT(AvailableShown(w).height() < whole.height(), 20000);
        const QRect area = AvailableShown(w);
        // The window manager fits the maximised window to what the panel leaves.
        QTest::qWait(1000);
        if (!panelStays) {
            panel.reset();
            QTRY_COMPARE_WITH_TIMEOUT(AvailableShown(w), whole, 20000);
            QTest::qWait(1000);
        }
        AskWindowManagerToRestore(w.winId());
        QTRY_VERIFY_WITH_TIMEOUT(ControlsShown(w), 20000);
        if (panelStays) {
            const PixelRect expected = FrameWithinArea({frame.x(), frame.y(), frame.width(), frame.height()},
                                                      {area.x(), area.y(), area.width(), area.height()});
            // At a fractional scale the program rounds the frame to the window's pixels.
            const int slack = w.devicePixelRatio() == std::floor(w.devicePixelRatio()) ? 0 : 2;
            const auto moved = [&] {
                const QRect f = FrameShown(w);
                return area.contains(f) && std::abs(f.x() - expected.x) <= slack && std::abs(f.y() - expected.y) <= slack;
            };
            const auto failure = [&] {
                return Placement(w) + QStringLiteral(", not at %1,%2").arg(expected.x).arg(expected.y);
            };
            QTRY_VERIFY2_WITH_TIMEOUT(moved(), qPrintable(failure()), 10000);
            QTest::qWait(1000);
            QVERIFY2(moved(), qPrintable(failure()));
        } else {
            QTRY_COMPARE(ClientShown(w), client);
            QTRY_COMPARE(FrameShown(w), frame);
        }
        panel.reset();
        // The next test starts on the whole screen.
        QTRY_COMPARE_WITH_TIMEOUT(AvailableShown(w), whole, 20000);
    }

    void aStateTheWindowManagerGivesIsFollowed_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("fullScreen");
        const QByteArray vertically = "_NET_WM_STATE_MAXIMIZED_VERT", horizontally = "_NET_WM_STATE_MAXIMIZED_HORZ";
        QTest::newRow("maximised vertically") << vertically << QByteArray() << false;
        QTest::newRow("maximised horizontally") << horizontally << QByteArray() << false;
        QTest::newRow("maximised both ways") << vertically << horizontally << true;
        QTest::newRow("full screen") << QByteArray("_NET_WM_STATE_FULLSCREEN") << QByteArray() << true;
    }

    void aStateTheWindowManagerGivesIsFollowed()
    {
        // What the window manager does of its own (its keys, its buttons' other clicks, a task
        // bar): maximised both ways or full screen, the window is in full-screen mode, and the
        // state taken back brings the controls back; maximised one way, it keeps its controls.
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, fullScreen);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(Framed(w));
        QTRY_VERIFY(ControlsShown(w));
        const char* const other = second.isEmpty() ? nullptr : second.constData();
        const auto granted = [&] { return StateOnServer(w.winId(), first) && (!other || StateOnServer(w.winId(), other)); };
        AskWindowManagerForState(w.winId(), true, first, other);
        QTRY_VERIFY_WITH_TIMEOUT(granted(), 20000);
        if (fullScreen) {
            QTRY_VERIFY_WITH_TIMEOUT(FullScreenShown(w), 20000);
        } else {
            QTest::qWait(1000);
            QVERIFY(ControlsShown(w));
        }
        AskWindowManagerForState(w.winId(), false, first, other);
        QTRY_VERIFY_WITH_TIMEOUT(!StateOnServer(w.winId(), first), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(ControlsShown(w), 20000);
    }

    void theWatchCallsBackOnceQtHasTheChange()
    {
        // The watch calls back once Qt has taken the window manager's event too: at every call
        // Qt's own state of a window the window manager maximises and restores agrees with
        // what the watch read.
        QWidget window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        std::vector<std::pair<bool, bool>> seen;  // the watch's word, Qt's
        WindowManagerWatch* watching = nullptr;
        WindowManagerWatch watch(window, [&] { seen.emplace_back(*watching->Maximized(), window.isMaximized()); });
        watching = &watch;
        AskWindowManagerForState(window.winId(), true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), 20000);
        AskWindowManagerToRestore(window.winId());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isMaximized(), 20000);
        QTest::qWait(500);
        QVERIFY(std::find(seen.begin(), seen.end(), std::pair(true, true)) != seen.end());
        for (const auto& [watched, qt] : seen) QCOMPARE(watched, qt);
    }

    void theWatchWaitsForQtsStateChange_data()
    {
        QTest::addColumn<QByteArray>("notice");
        QTest::addColumn<bool>("askedBefore");
        QTest::newRow("the state changes") << QByteArray("_NET_WM_STATE") << true;
        // fluxbox changes the frame first, and the state may not have been asked for yet.
        QTest::newRow("the frame changes first, the state never asked for") << QByteArray("_NET_FRAME_EXTENTS") << false;
    }

    void theWatchWaitsForQtsStateChange()
    {
        // Qt hands the window its new state by an event of its own, which reaches the window
        // after a call the watch queues on the change: the watch goes round the event loop
        // until Qt agrees. The window is never mapped, so no window manager touches it; its
        // _NET_WM_STATE is written as a window manager would, the server's notice of a change
        // is handed to the watch, and Qt's state follows after the watch's first queued call.
        QFETCH(QByteArray, notice);
        QFETCH(bool, askedBefore);
        QWidget window;
        window.resize(400, 300);
        const auto id = xcb_window_t(window.winId());
        std::vector<std::pair<bool, bool>> seen;  // the watch's word, Qt's
        WindowManagerWatch* watching = nullptr;
        WindowManagerWatch watch(window, [&] { seen.emplace_back(*watching->Maximized(), window.isMaximized()); });
        watching = &watch;
        if (askedBefore) QCOMPARE(watch.Maximized(), std::optional<bool>(false));
        SetStatesOnServer(id, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
        xcb_property_notify_event_t notify{};
        notify.response_type = XCB_PROPERTY_NOTIFY;
        notify.window = id;
        notify.atom = xcb_atom_t(AtomOnServer(notice.constData()));
        notify.state = XCB_PROPERTY_NEW_VALUE;
        watch.nativeEventFilter("xcb_generic_event_t", &notify, nullptr);
        QMetaObject::invokeMethod(&window, [&] { window.setWindowState(Qt::WindowMaximized); }, Qt::QueuedConnection);
        QTRY_VERIFY(!seen.empty());
        QTest::qWait(200);
        QCOMPARE(seen.front(), std::pair(true, true));
        for (const auto& [watched, qt] : seen) QCOMPARE(watched, qt);
    }
};

GEMORA_UI_TEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
