// The GL view in a real window under Xvfb with the Cube fixture's model: pixels at named
// points of its frames, its fonts, the pointer events it hands to the view object, frames
// drawn only when something shown changes, at most one a display refresh while a drag streams
// in, and a move's tick waiting only for what is left of the refresh (none after a quiet spell).
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "COpenGLWidget.h"
#include "GemoraApp.h"

namespace {

// The main window as far as the view asks it.
struct TestHost : ViewHost {
    bool PlanesOpen() const override { return false; }
    bool ShowAxes() const override { return false; }
    bool ShowFacetLabels() const override { return false; }
    int ParameterRowCount() const override { return 0; }
    std::string ParameterCellText(int, int) const override { return {}; }
    void StepParameterRow(int, bool) override {}
    void ResetCut() override {}
    void SetFacetLine(const std::string& text) override { FacetLine = text; }
    void SetStatusText(int, const std::string&) override
    {
        if (StatusWritten) StatusWritten();
    }
    void PostSelectFacet(int) override {}
    std::string FacetLine;
    // Called as the view writes a status text: with every frame it builds in a window, drawn
    // or not.
    std::function<void()> StatusWritten;
};

// The Cube fixture: a box of 6 mm, its back facet (+y) coloured blue (code 53).
constexpr int BackFacet = 3;
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb PickedOutline = qRgb(255, 204, 0);
constexpr QRgb CutNameColor = qRgb(255, 153, 153);
constexpr QRgb Cyan = qRgb(0, 204, 204);  // the line colour 0xCCCC00

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

int CountColor(const QImage& image, const QRect& area, QRgb color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Near(image.pixel(x, y), color);
    return n;
}

QString Describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A move of the pointer over the view's window with the left button held: a drag, which turns
// the stone.
QMouseEvent* NewDrag(QWindow* surface, QPoint to)
{
    return new QMouseEvent(QEvent::MouseMove, to, surface->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
}

// The drag handled now.
void SendDrag(QWindow* surface, QPoint to)
{
    const std::unique_ptr<QMouseEvent> drag(NewDrag(surface, to));
    QApplication::sendEvent(surface, drag.get());
}

// The drag queued, as the window system queues it.
void PostDrag(QWindow* surface, QPoint to) { QCoreApplication::postEvent(surface, NewDrag(surface, to)); }

// When the second move of a drag comes.
enum class MoveComes { RightAfterASlowFrame, AfterAQuietSpell, AfterATickThatDrewNothing };

}  // namespace

class ViewWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void BackgroundFacetColourAndPickedOutline();
    void TheWindowShowsTheFrameItDraws();
    void FullScreenOverlayDrawsTheCutNameWithTheBitmapFont();
    void PointerEventsReachTheViewObject();
    void BackFacetsAreStippledAndOutlinesTakeTheLineWidth();
    void AnUntouchedViewDrawsNoFrames();
    void FramesOfAStreamedDragComeAtMostOneARefreshApart();
    void AMovesTickWaitsOnlyForWhatIsLeftOfTheRefresh_data();
    void AMovesTickWaitsOnlyForWhatIsLeftOfTheRefresh();

private:
    QImage Frame();

    std::unique_ptr<CGemoraApp> App;
    TestHost Host;
    std::unique_ptr<COpenGL> View;
    std::unique_ptr<QWidget> Parent;
    COpenGLWidget* Widget = nullptr;
};

void ViewWidgetTest::init()
{
    App = std::make_unique<CGemoraApp>();
    QVERIFY(App->LoadPlugin(CUBE_PLUGIN_PATH) != ATTACH_FAILED);
    QVERIFY(App->RebuildModel());
    View = std::make_unique<COpenGL>(*App, Host);
    Parent = std::make_unique<QWidget>();
    Parent->resize(420, 320);
    Widget = new COpenGLWidget(*View, Parent.get());
    Widget->Create({0, 0, 400, 300});
    Parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(Parent.get()));
    QVERIFY(QTest::qWaitForWindowExposed(Widget->Surface()));
    Widget->StartRedrawTimer();
    QCOMPARE(View->Width, 400);
    QCOMPARE(View->Height, 300);
}

void ViewWidgetTest::cleanup()
{
    // The observers of a test hold its locals.
    if (Widget != nullptr) Widget->SetFrameObserver({});
    Host.StatusWritten = {};
    Parent.reset();
    Widget = nullptr;
    View.reset();
    App.reset();
}

QImage ViewWidgetTest::Frame()
{
    return Widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void ViewWidgetTest::BackgroundFacetColourAndPickedOutline()
{
    App->FacetFill = true;
    App->FacetEdge = false;
    View->OnViewCommand(VC_PRESET_X90);  // the back facet faces the viewer
    View->OnMouseMove(0, 200, 150);
    const QImage image = Frame();

    QVERIFY2(Near(image.pixel(20, 20), Black), qPrintable(Describe(image.pixel(20, 20))));
    QVERIFY2(Near(image.pixel(200, 150), Blue), qPrintable(Describe(image.pixel(200, 150))));
    QCOMPARE(View->SelectedFacet, BackFacet);
    QCOMPARE(Host.FacetLine, std::string("Azimuth = 90.00\xB0   Slope = 90.00\xB0   Facet = 3"));
    // The 6 mm square spans pixels 110 .. 290 across and 60 .. 240 down, outlined.
    QVERIFY(CountColor(image, QRect(108, 140, 5, 20), PickedOutline) >= 15);
    QVERIFY(CountColor(image, QRect(190, 58, 20, 5), PickedOutline) >= 15);
    QCOMPARE(CountColor(image, QRect(120, 70, 160, 160), PickedOutline), 0);

    // Moved off the model, the pick clears and nothing is outlined.
    View->OnMouseMove(0, 390, 10);
    const QImage after = Frame();
    QCOMPARE(View->SelectedFacet, -1);
    QCOMPARE(CountColor(after, after.rect(), PickedOutline), 0);
    QVERIFY(Near(after.pixel(200, 150), Blue));
}

void ViewWidgetTest::TheWindowShowsTheFrameItDraws()
{
    // The frame reaches the screen through the view's own window, pixel for pixel.
    App->FacetFill = true;
    App->FacetEdge = true;
    View->OnViewCommand(VC_PRESET_X90);
    View->OnMouseMove(0, 200, 150);
    const QImage drawn = Frame();
    const QImage shown =
        Widget->screen()->grabWindow(Widget->Surface()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(400, 300));
    QVERIFY(shown == drawn);
}

void ViewWidgetTest::FullScreenOverlayDrawsTheCutNameWithTheBitmapFont()
{
    View->FullScreen = true;
    App->ShowLegend = false;
    View->OnMouseMove(0, 390, 10);
    const QImage image = Frame();
    // "Cube" in Courier New bold 16 with its baseline at (-1.5, 4.6): x 155 on, y 12.
    const int inName = CountColor(image, QRect(150, 0, 80, 16), CutNameColor);
    QVERIFY2(inName >= 20, qPrintable(QString::number(inName)));
    QCOMPARE(CountColor(image, QRect(0, 40, 400, 260), CutNameColor), 0);
}

void ViewWidgetTest::PointerEventsReachTheViewObject()
{
    // The pointer's events arrive at the view's own native window.
    QWindow* surface = Widget->Surface();
    QTest::mouseMove(surface, QPoint(100, 100));
    QTRY_COMPARE(View->LastMouseX, 100);
    QCOMPARE(View->LastMouseY, 100);

    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(surface->cursor().shape(), Qt::SizeAllCursor);
    QMouseEvent drag(QEvent::MouseMove, QPointF(103, 104), surface->mapToGlobal(QPointF(103, 104)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &drag);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(103, 104));
    QCOMPARE(surface->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!(View->ModelView == ViewMatrix()));
    QCOMPARE(View->MouseDeltaX, 3.0f);
    QCOMPARE(View->MouseDeltaY, 4.0f);
}

void ViewWidgetTest::BackFacetsAreStippledAndOutlinesTakeTheLineWidth()
{
    // Two squares 3 wide and 4 high: on the left at z = -1, its outward normal turned away
    // from the viewer; on the right at z = 1, facing the viewer. At 30 pixels per unit their
    // outer edges lie in the columns 80 and 320, from row 90 to row 210.
    App->Model.Vertices = {{-4, -2, -1}, {-1, -2, -1}, {-1, 2, -1}, {-4, 2, -1},
                           {1, -2, 1},   {4, -2, 1},   {4, 2, 1},   {1, 2, 1}};
    App->Model.Facets = {FacetRing{{0, 3, 2, 1, 0}, 1}, FacetRing{{4, 5, 6, 7, 4}, 1}};
    App->Model.FacetStatus = {FACET_OK, FACET_OK};
    App->FacetFill = false;
    App->LineColor = 0xCCCC00;
    App->ScreenColor = 0;
    App->BackPlanesVisible = true;
    View->OnMouseMove(0, 390, 10);  // over neither: no picked outline
    auto rowsCovered = [](const QImage& image, int column) {
        int rows = 0;
        for (int y = 100; y <= 200; ++y)
            rows += CountColor(image, QRect(column - 1, y, 3, 1), Cyan) > 0;
        return rows;
    };

    QImage image = Frame();
    const int back = rowsCovered(image, 80);
    const int front = rowsCovered(image, 320);
    QVERIFY2(front >= 99, qPrintable(QString::number(front)));
    // Pattern 0x5555 at factor 4: four pixels drawn, four left out.
    QVERIFY2(back >= 35 && back <= 65, qPrintable(QString::number(back)));

    App->BackPlanesVisible = false;
    image = Frame();
    QCOMPARE(rowsCovered(image, 80), 0);
    const int thin = CountColor(image, QRect(310, 150, 21, 1), Cyan);
    QVERIFY2(thin >= 1 && thin <= 2, qPrintable(QString::number(thin)));

    App->LineWidth = 5.0f;
    image = Frame();
    const int wide = CountColor(image, QRect(310, 150, 21, 1), Cyan);
    QVERIFY2(wide >= 4 && wide <= 6, qPrintable(QString::number(wide)));
}

void ViewWidgetTest::AnUntouchedViewDrawsNoFrames()
{
    const int tick = Widget->RedrawIntervalMs();
    QVERIFY2(tick >= 10 && tick <= 17, qPrintable(QString::number(tick)));  // one display refresh
    QTRY_VERIFY(Widget->FramesDrawn() > 0);
    QTest::qWait(5 * tick);  // the clear colour follows the settings one frame late

    // Twenty ticks of nothing changing draw nothing.
    long drawn = Widget->FramesDrawn();
    QTest::qWait(20 * tick);
    QCOMPARE(Widget->FramesDrawn(), drawn);

    // Each kind of change the view shows brings a frame, then it is quiet again.
    const std::function<void()> changes[] = {
        [this] { App->FacetFill = !App->FacetFill; },
        [this] { App->ScreenColor = 0x202020; },
        [this] { View->OnViewCommand(VC_ROTATE_Y_POS); },
        [this] { View->OnViewCommand(VC_ZOOM_IN); },
        [this] { View->OnMouseMove(0, 200, 150); },  // a facet picked under the pointer
        [this] { View->FullScreen = true; },
    };
    for (const auto& change : changes) {
        drawn = Widget->FramesDrawn();
        change();
        // A change comes with the event (click, key, timer) that made it.
        QCoreApplication::postEvent(Parent.get(), new QEvent(QEvent::User));
        QTRY_VERIFY(Widget->FramesDrawn() > drawn);
        QTest::qWait(5 * tick);
        drawn = Widget->FramesDrawn();
        QTest::qWait(10 * tick);
        QCOMPARE(Widget->FramesDrawn(), drawn);
    }
}

void ViewWidgetTest::FramesOfAStreamedDragComeAtMostOneARefreshApart()
{
    // A drag move about every millisecond, each turning the stone. The ticks draw the stone
    // as it turns, but never two frames within one display refresh: from tick to tick on the
    // steady clock, which a slow machine can only stretch. (A tick comes no sooner than its
    // timer runs out; the tolerance only allows for the timer's own rounding.)
    const std::int64_t periodNs = std::int64_t(Widget->RedrawIntervalMs()) * 1000000;
    constexpr std::int64_t ToleranceNs = 1000000;
    QWindow* surface = Widget->Surface();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
    std::vector<FrameTiming> frames;
    Widget->SetFrameObserver([&frames](const FrameTiming& t) { frames.push_back(t); });
    int moves = 0;
    QTimer stream;
    stream.setTimerType(Qt::PreciseTimer);
    QObject::connect(&stream, &QTimer::timeout, [&] { PostDrag(surface, QPoint(101 + ++moves % 200, 150)); });
    stream.start(1);
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 12, 30000);
    stream.stop();
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(101 + moves % 200, 150));

    // Between the frames the ticks draw; a frame of the window exposed comes at once.
    int ticked = 0;
    const FrameTiming* last = nullptr;
    for (const FrameTiming& frame : frames) {
        if (frame.TickDelayMs == FrameTiming::NoTick) continue;
        ++ticked;
        if (last != nullptr) {
            const std::int64_t gap = frame.TickNs - last->TickNs;
            QVERIFY2(gap >= periodNs - ToleranceNs,
                     qPrintable(QStringLiteral("frame %1 came %2 ms after the one before, within a period of %3 ms "
                                               "(%4 moves)")
                                    .arg(ticked)
                                    .arg(double(gap) / 1e6)
                                    .arg(Widget->RedrawIntervalMs())
                                    .arg(moves)));
        }
        last = &frame;
    }
    QVERIFY2(ticked >= 10, qPrintable(QString::number(ticked)));
}

void ViewWidgetTest::AMovesTickWaitsOnlyForWhatIsLeftOfTheRefresh_data()
{
    QTest::addColumn<int>("when");
    // The frame's tick well before its swap: a frame slow to build (a millisecond for each
    // status text it writes).
    QTest::newRow("right after a frame slow to build") << int(MoveComes::RightAfterASlowFrame);
    QTest::newRow("after a quiet spell of three refreshes") << int(MoveComes::AfterAQuietSpell);
    // As in the main window, where the facet line's and status texts' repaint after a frame
    // arms one more tick, which finds nothing to draw.
    QTest::newRow("a refresh after the frame, right after a tick that drew nothing")
        << int(MoveComes::AfterATickThatDrewNothing);
}

void ViewWidgetTest::AMovesTickWaitsOnlyForWhatIsLeftOfTheRefresh()
{
    // The refresh counts from the tick that asked for the last frame: the tick a move arms
    // waits for what is left of it when the move comes, and not at all once it is over, so
    // the first move after a quiet spell is drawn at once. Asserted on the delay the tick was
    // armed with, against steady-clock readings either side of the move, not on how long the
    // frame took to come, which a loaded machine may stretch.
    QFETCH(int, when);
    const auto comes = MoveComes(when);
    const int period = Widget->RedrawIntervalMs();
    QWindow* surface = Widget->Surface();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    SendDrag(surface, QPoint(205, 150));  // in every frame drawn from here on

    std::vector<FrameTiming> frames;
    std::int64_t moveFromNs = 0, moveToNs = 0;  // the second move is handled in between
    bool moveOnNextBuild = false;
    Widget->SetFrameObserver([&](const FrameTiming& t) {
        frames.push_back(t);
        if (frames.size() > 1) return;
        if (comes == MoveComes::RightAfterASlowFrame) {
            moveFromNs = SteadyNs();
            SendDrag(surface, QPoint(215, 150));
            moveToNs = SteadyNs();
        } else if (comes == MoveComes::AfterATickThatDrewNothing) {
            QCoreApplication::postEvent(Parent.get(), new QEvent(QEvent::User));  // arms one more tick
            moveOnNextBuild = true;
        }
    });
    // The view writes the status texts as it builds a frame. The tick after the frame builds
    // one like the one shown and draws nothing; the move comes as it ends.
    Host.StatusWritten = [&] {
        if (comes == MoveComes::RightAfterASlowFrame && frames.empty()) QTest::qSleep(1);
        if (!moveOnNextBuild) return;
        moveOnNextBuild = false;
        moveFromNs = SteadyNs();
        PostDrag(surface, QPoint(215, 150));
    };
    QTRY_VERIFY(!frames.empty());
    if (comes == MoveComes::AfterAQuietSpell) {
        QTest::qWait(3 * period);
        QCoreApplication::processEvents();  // the ticks armed before have come
        moveFromNs = SteadyNs();
        PostDrag(surface, QPoint(215, 150));
    }
    QTRY_VERIFY(frames.size() >= 2);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(215, 150));
    QCOMPARE(View->LastMouseX, 215);
    if (moveToNs == 0) moveToNs = frames[1].TickNs;  // a queued move is handled before the tick it arms

    // What is left of the refresh at a moment, in the whole milliseconds a timer takes.
    const auto left = [&](std::int64_t atNs) {
        return std::max<std::int64_t>(0, period - (atNs - frames[0].TickNs) / 1000000);
    };
    if (comes != MoveComes::RightAfterASlowFrame) QVERIFY2(left(moveFromNs) == 0, "the move came within the refresh");
    const int delay = frames[1].TickDelayMs;
    QVERIFY2(delay >= left(moveToNs) && delay <= left(moveFromNs),
             qPrintable(QStringLiteral("the move's tick was armed for %1 ms, with %2 to %3 ms left of the refresh")
                            .arg(delay)
                            .arg(left(moveToNs))
                            .arg(left(moveFromNs))));
}

QTEST_MAIN(ViewWidgetTest)
#include "ViewWidgetTest.moc"
