// The GL view in a real window under Xvfb with the Cube fixture's model: pixels at named
// points of its frames, its fonts, the pointer events it hands to the view object, and frames
// drawn only when something shown changes.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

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
    void SetStatusText(int, const std::string&) override {}
    void PostSelectFacet(int) override {}
    std::string FacetLine;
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
    Parent.reset();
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

QTEST_MAIN(ViewWidgetTest)
#include "ViewWidgetTest.moc"
