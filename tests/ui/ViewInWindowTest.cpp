// The main window with its GL view (Xvfb, Mesa): a plug-in loaded through the file dialog is
// drawn in the view (background, a facet's colour, the outline of the facet under the pointer),
// and the real twelve-fold plug-ins load and draw when they have been built; under a real X
// server the view is clipped to the scrolled controls' area when the window is resized below
// its smallest size, so that the status bar and the scroll bars show whole, a prompt key asks
// its question once, keys typed after a click on the view, or with
// the view holding the focus, reach the main window's key map, and a drag goes on outside the
// view until the button is released.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

#include "COpenGLWidget.h"
#include "InterfaceTables.h"
#include "UiTestSupport.h"
#include "FakeInput.h"
#include "ServerWindows.h"

namespace {

const QString CubePath = QStringLiteral(GEMORA_FIXTURE_DIR "/Cube.so");

bool Near(QRgb pixel, const QColor& expected, int tolerance = 3)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Whether a pixel within radius of (x, y) has the colour.
bool NearAround(const QImage& image, int x, int y, int radius, const QColor& expected)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && Near(image.pixel(x + dx, y + dy), expected)) return true;
    return false;
}

QString Describe(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).name() + QStringLiteral(" at %1,%2").arg(x).arg(y);
}

QColor FromFacetColor(const FacetColor& c)
{
    return QColor::fromRgbF(c[0], c[1], c[2]).toRgb();
}

}  // namespace

// The pointer moves a window receives, by their x in its own pixels.
class MoveRecorder : public QObject {
public:
    QList<int> X;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) X.append(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return false;
    }
};

class ViewInWindowTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheLoadedStone()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QCOMPARE(Shown(w, IDC_CUT_NAME), QStringLiteral("Cube"));
        COpenGLWidget* view = w.ViewWidget();
        QVERIFY(view->isValid());
        const int width = view->width(), height = view->height();
        const double unit = height / 10.0;  // the view is 10 model units high
        const int cx = width / 2, cy = height / 2;

        // Outlines on black: the box's top (6 x 6 mm, seen from above) in the line colour.
        QImage frame;
        QTRY_VERIFY((frame = view->grabFramebuffer(), Near(frame.pixel(2, 2), Qt::black)));
        QVERIFY2(NearAround(frame, cx - int(3 * unit), cy + int(1.5 * unit), 2, QColor(0, 204, 204)),
                 qPrintable(Describe(frame, cx - int(3 * unit), cy + int(1.5 * unit))));

        // Filled facets on the light background; the pointer over the top picks it.
        QTest::mouseClick(w.Control(IDC_FACET_FILL), Qt::LeftButton);
        QTest::mouseMove(view, QPoint(cx - int(1.5 * unit), cy + int(1.5 * unit)));
        QTRY_COMPARE(w.View().SelectedFacet, 0);
        const QColor background(240, 245, 245);  // 0xF5F5F0
        QTRY_VERIFY((frame = view->grabFramebuffer(), Near(frame.pixel(2, 2), background)));
        const QColor top = FromFacetColor(FacetColorFromCode(50));
        const QPoint inside(cx - int(1.5 * unit), cy + int(1.5 * unit));
        QVERIFY2(Near(frame.pixel(inside), top), qPrintable(Describe(frame, inside.x(), inside.y())));
        // The picked facet's outline, over the top's right edge.
        const int edge = cx + int(3 * unit);
        QVERIFY2(NearAround(frame, edge, cy + int(unit), 2, QColor(255, 204, 0)),
                 qPrintable(Describe(frame, edge, cy + int(unit))));
        QTRY_VERIFY(Shown(w, IDC_FACET_LINE).endsWith(QStringLiteral("Facet = 0")));
        QVERIFY(Shown(w, IDC_FACET_LINE).startsWith(QStringLiteral("Undefined Azimuth")));

        const QString shot = QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-window.png");
        QVERIFY(ScreenShot(w).save(shot));
    }

    void twelveFoldPlugInsLoadAndDraw_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Sillanor", "Quenbrel", "Drelvanic", "Kestrabel"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void twelveFoldPlugInsLoadAndDraw()
    {
        QFETCH(QString, name);
        const QString path = QStringLiteral(GEMORA_PLUGIN_DIR "/") + name + QStringLiteral(".so");
        if (!QFileInfo::exists(path)) QSKIP(qPrintable(path + QStringLiteral(" has not been built")));
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, path));
        QCOMPARE(Shown(w, IDC_CUT_NAME), name);
        QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(Shown(w, IDC_CLASS_ID))
                    .hasMatch());
        QVERIFY(!Shown(w, IDC_SYMMETRY).isEmpty());
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{2}$")).match(Shown(w, IDC_CARAT_WEIGHT)).hasMatch(),
                 qPrintable(Shown(w, IDC_CARAT_WEIGHT)));
        QCOMPARE(w.View().Window, static_cast<ViewWindow*>(w.ViewWidget()));

        // Filled, the middle of the stone is a facet, not the background.
        QTest::mouseClick(w.Control(IDC_FACET_FILL), Qt::LeftButton);
        COpenGLWidget* view = w.ViewWidget();
        const QColor background(240, 245, 245);
        QImage frame;
        QTRY_VERIFY((frame = view->grabFramebuffer(), Near(frame.pixel(2, 2), background)));
        const QPoint middle(view->width() / 2 - view->height() / 20, view->height() / 2 + view->height() / 20);
        QVERIFY2(!Near(frame.pixel(middle), background), qPrintable(Describe(frame, middle.x(), middle.y())));
        QVERIFY(ScreenShot(w).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-") + name + QStringLiteral(".png")));
    }

    void barsStayClearOfTheViewBelowTheSmallestSize()
    {
        // Some window managers grant a program's own resize below the window's smallest size,
        // and with none running the X server does. The controls then scroll, and the view's
        // place reaches under the status bar and the scroll bars. Its native window lies above
        // the window's alien controls, yet the screen must show the bar as it draws itself, with
        // the texts of the facet under the pointer, and each scroll bar as it draws itself.
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        // The pointer onto the box's top half in two moves, each awaited: it may already rest
        // where one of them goes.
        COpenGLWidget* view = w.ViewWidget();
        const int unit = view->height() / 10;  // the view is 10 model units high
        const QPoint corner = view->mapToGlobal(QPoint(5, 5));
        const QPoint top = view->mapToGlobal(QPoint(view->width() / 2 - 3 * unit / 2, view->height() / 2 - 3 * unit / 2));
        input.MoveTo(corner.x(), corner.y());
        QTRY_COMPARE(w.View().LastMouseX, 5);
        input.MoveTo(top.x(), top.y());
        QTRY_COMPARE(w.View().SelectedFacet, 0);

        QWidget* bar = w.Control(IDC_STATUS_BAR);
        const QList<QLabel*> parts = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(parts.size(), 3);
        // The other controls stay drawn in their panel's own native window.
        for (QWidget* control : w.ControlsPanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(control == view || control->internalWinId() == 0, control->metaObject()->className());
        QVERIFY(bar->internalWinId() == 0);
        const QRect place = view->geometry();
        QScrollArea* scroller = w.ControlsScroller();
        // The bar's line across the view's lower edge, then across its middle, above the
        // pointer; last in a window so narrow that the lower scroll bar crosses the view too.
        const QSize sizes[] = {{w.width(), place.bottom() + 1 + bar->height() / 2},
                               {w.width(), place.center().y()},
                               {place.right(), place.center().y()}};
        for (const QSize& size : sizes) {
            const QString at = QStringLiteral("window %1x%2").arg(size.width()).arg(size.height());
            ResizeWindowOnServer(w.winId(), size.width(), size.height());
            QTRY_COMPARE(w.size(), size);
            QVERIFY(bar->geometry().intersects(place));
            QTRY_COMPARE(parts[0]->text(), QStringLiteral("   Facet = 0"));
            QVERIFY2(parts[1]->text().startsWith(QStringLiteral(" Vertex index: ")), qPrintable(parts[1]->text()));
            QVERIFY2(parts[2]->text().startsWith(QStringLiteral("    Plane :  {")), qPrintable(parts[2]->text()));
            QTRY_VERIFY2(DrawnOnScreen(w, bar), qPrintable(at));
            QScrollBar* down = scroller->verticalScrollBar();
            QTRY_VERIFY2(down->isVisible(), qPrintable(at));
            QTRY_VERIFY2(DrawnOnScreen(w, down), qPrintable(at));
            QScrollBar* across = scroller->horizontalScrollBar();
            QTRY_COMPARE(across->isVisible(), size.width() < place.right() + 1);
            if (across->isVisible()) {
                QVERIFY(QRect(across->mapTo(&w, QPoint()), across->size()).intersects(place));
                QTRY_VERIFY2(DrawnOnScreen(w, across), qPrintable(at));
            }
        }
        QVERIFY(ScreenShot(w).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-below-smallest.png")));
    }

    void eachPromptKeyAsksOnce()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));

        enum class Answer { Return, Escape, ClickNo };
        struct Case {
            Qt::Key key;
            const char* question;
            Answer answer;
        };
        const Case cases[] = {
            {Qt::Key_F5, "Create files for WebGL?", Answer::Escape},
            {Qt::Key_F6, "Create Obj (triangles)?", Answer::Return},
            {Qt::Key_F7, "Create Obj (facets)?", Answer::ClickNo},
            {Qt::Key_F8, "Create files for STL?", Answer::Return},
            {Qt::Key_F9, "Write all data", Answer::Escape},
        };
        for (const Case& c : cases) {
            // Every box that comes up is answered; those asking the key's question are counted.
            int asked = 0;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) return;
                box->setProperty("answered", true);
                if (box->text() != QLatin1String(c.question)) {
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                ++asked;
                switch (c.answer) {
                case Answer::Return: QTest::keyClick(box, Qt::Key_Return); break;
                case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
                case Answer::ClickNo: box->button(QMessageBox::No)->click(); break;
                }
            });
            poll.start(10);
            QTRY_VERIFY(QApplication::focusWidget() != nullptr);
            QTest::keyClick(QApplication::focusWidget(), c.key);
            QTRY_VERIFY_WITH_TIMEOUT(asked > 0, 20000);
            // Any second box would come up while the key is still being delivered; give the
            // window its activation back before reading the count.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QVERIFY2(asked == 1, qPrintable(QStringLiteral("%1 asked %2 times").arg(c.question).arg(asked)));
        }
    }

    void keysAfterAClickOnTheViewReachTheKeyMap_data()
    {
        QTest::addColumn<bool>("viewFocused");
        QTest::newRow("focus left where it was") << false;
        QTest::newRow("the view focused by a facet selection") << true;
    }

    void keysAfterAClickOnTheViewReachTheKeyMap()
    {
        // Through the X server, as a user clicks and types: the view's native window must not
        // take the keyboard away from the main window.
        QFETCH(bool, viewFocused);
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        COpenGLWidget* view = w.ViewWidget();
        if (viewFocused) w.View().OnSelectFacet(0);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QWidget* focus = QApplication::focusWidget();
        QCOMPARE(focus == view, viewFocused);

        // Two moves, each awaited: the pointer may already rest where one of them goes.
        const QPoint corner = view->mapToGlobal(QPoint(5, 5));
        const QPoint middle = view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2));
        input.MoveTo(corner.x(), corner.y());
        QTRY_COMPARE(w.View().LastMouseX, 5);
        input.MoveTo(middle.x(), middle.y());
        QTRY_COMPARE(w.View().LastMouseX, view->width() / 2);
        input.Button(1, true);
        QTRY_COMPARE(view->Surface()->cursor().shape(), Qt::SizeAllCursor);
        input.Button(1, false);
        QTRY_COMPARE(view->Surface()->cursor().shape(), Qt::ArrowCursor);
        QTest::qWait(50);
        QCOMPARE(QGuiApplication::focusWindow(), w.windowHandle());
        QCOMPARE(QApplication::focusWidget(), focus);

        // q toggles the back planes and their box.
        const bool backPlanes = t.App->BackPlanesVisible;
        input.Type('q');
        QTRY_COMPARE(t.App->BackPlanesVisible, !backPlanes);
        QCOMPARE(static_cast<QAbstractButton*>(w.Control(IDC_BACK_PLANES))->isChecked(), !backPlanes);
    }

    void aDragGoesOnOutsideTheViewUntilTheRelease()
    {
        // Through the X server: a press captures the pointer for the view, a release frees it.
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        COpenGLWidget* view = w.ViewWidget();
        const QPoint start = view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2));
        const QPoint outside = view->mapToGlobal(QPoint(view->width() + 100, view->height() / 2));
        input.MoveTo(start.x() - 5, start.y());
        QTRY_COMPARE(w.View().LastMouseX, view->width() / 2 - 5);
        input.MoveTo(start.x(), start.y());
        QTRY_COMPARE(w.View().LastMouseX, view->width() / 2);

        input.Button(1, true);
        QTRY_COMPARE(view->Surface()->cursor().shape(), Qt::SizeAllCursor);
        input.MoveTo(outside.x(), outside.y());
        QTRY_COMPARE(w.View().LastMouseX, view->width() + 100);
        QVERIFY(!(w.View().ModelView == ViewMatrix()));  // turned by the drag
        input.Button(1, false);
        QTRY_COMPARE(view->Surface()->cursor().shape(), Qt::ArrowCursor);

        // Released, the pointer's moves outside belong to the window under it. The move back
        // into the view comes after it through the X server, so once the view has that one
        // it would have had the move outside as well.
        MoveRecorder moves;
        view->Surface()->installEventFilter(&moves);
        input.MoveTo(outside.x() + 20, outside.y());
        const QPoint back = view->mapToGlobal(QPoint(view->width() / 2 + 7, view->height() / 2));
        input.MoveTo(back.x(), back.y());
        QTRY_COMPARE(w.View().LastMouseX, view->width() / 2 + 7);
        QVERIFY2(!moves.X.contains(view->width() + 120), "the view still had the pointer after the release");
    }
};

GEMORA_UI_TEST_MAIN(ViewInWindowTest)

#include "ViewInWindowTest.moc"
