// Full-screen mode under a window manager: maximising leaves only the view over the whole
// client area with its overlay; restoring brings the controls back without the arrow buttons
// and the value edit, and the view returns to its normal size and column at the top of the
// client area, its native window with it on the X server. In full screen keys reach the key
// map only, never a hidden control. At any size the window allows, down to its smallest, no
// control lies under the view.
#include <QImage>

#include "COpenGLWidget.h"
#include "ServerWindows.h"
#include "UiTestSupport.h"

namespace {

const QString CubePath = QStringLiteral(GEMORA_FIXTURE_DIR "/Cube.so");

bool StaysHidden(int id) { return id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT; }

// Pixels of the overlay's title colour (1, 0.6, 0.6) in the top tenth of a frame.
int TitlePixels(const QImage& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height() / 10; ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            count += qRed(p) > 240 && std::abs(qGreen(p) - 153) < 8 && std::abs(qBlue(p) - 153) < 8;
        }
    return count;
}

// Where the X server shows the view's native window, in the main window's client area.
QRect ViewOnServer(CGemoraDlg& w)
{
    const ServerRect r = WindowRectOnServer(w.ViewWidget()->Surface()->winId(), w.winId());
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

class FullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void maximisingShowsOnlyTheView()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        // The window manager has taken the window once it wears a frame.
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().size() != w.size(), 20000);
        const QSize normalSize = w.size();
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QVERIFY(w.Control(IDC_STEP_UP)->isVisible());
        const QRect normalView = w.ViewWidget()->geometry();
        QTRY_COMPARE(ViewOnServer(w), normalView);

        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized(), 20000);
        QTRY_VERIFY(w.View().FullScreen);
        QTRY_VERIFY(w.width() > normalSize.width() && w.height() > normalSize.height());
        QTRY_COMPARE(w.ViewWidget()->geometry(), w.rect());
        QTRY_COMPARE(ViewOnServer(w), w.rect());
        for (int id : FullScreenControls)
            QVERIFY2(!w.Control(id)->isVisible(), qPrintable(QString::number(id)));
        QVERIFY(w.ViewWidget()->isVisible());
        QImage frame;
        QTRY_VERIFY((frame = w.ViewWidget()->grabFramebuffer(), TitlePixels(frame) > 10));
        QVERIFY(ScreenShot(w).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-full-screen.png")));

        w.showNormal();
        QTRY_VERIFY(!w.View().FullScreen);
        QTRY_VERIFY(!w.isMaximized());
        QTRY_COMPARE(w.size(), normalSize);
        for (int id : FullScreenControls)
            QVERIFY2(w.Control(id)->isVisible() == !StaysHidden(id), qPrintable(QString::number(id)));
        // The place holder lies a little below the client area's top; the view comes back
        // right at the top.
        QVERIFY(normalView.y() > 0);
        const QRect restored(normalView.x(), 0, normalView.width(), normalView.height());
        QTRY_COMPARE(w.ViewWidget()->geometry(), restored);
        QTRY_COMPARE(ViewOnServer(w), restored);
    }

    void fullScreenKeysReachOnlyTheKeyMap()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().size() != w.size(), 20000);
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        const bool legend = t.App->ShowLegend;

        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        QTRY_VERIFY(w.View().FullScreen);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY2(QApplication::focusWidget()->isVisible(), QApplication::focusWidget()->metaObject()->className());

        // V toggles the legend and nothing else: no refusal of a typed cut number.
        QString said;
        const auto refusal = AnswerMessageBox(&said);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V);
        QCOMPARE(t.App->ShowLegend, !legend);
        QVERIFY2(!refusal->Answered(), qPrintable(said));

        w.showNormal();
        QTRY_VERIFY(!w.View().FullScreen);
        QCOMPARE(Shown(w, IDC_CUT_NUMBER), QStringLiteral("0"));
        QCOMPARE(Shown(w, IDC_CUT_NAME), QStringLiteral("Cube"));
        QVERIFY(w.Control(IDC_CUT_NUMBER)->isVisible());
    }

    void noControlLiesUnderTheViewAtAnySize()
    {
        // The view is a native window above the window's own controls: one under it is hidden.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().size() != w.size(), 20000);
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QWidget* view = w.ViewArea();
        const QSize opened = w.size();
        QList<QSize> asked;
        for (int height = opened.height(); height > 0; height -= 40)
            asked << QSize(opened.width(), height);
        asked << QSize(1, 1);
        for (const QSize& size : asked) {
            w.resize(size);
            // The size the window has once the window manager has answered.
            const QSize granted = size.expandedTo(w.minimumSize());
            QTRY_VERIFY2(
                [&] {
                    const ServerSize onServer = WindowSizeOnServer(w.winId());
                    return QSize(onServer.width, onServer.height) == granted && w.size() == granted;
                }(),
                qPrintable(QStringLiteral("asked %1x%2").arg(size.width()).arg(size.height())));
            const QRect viewShown = view->geometry() & w.rect();
            for (QWidget* control : w.ControlsPanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (control == view || !control->isVisible()) continue;
                const QRect r = control->geometry();
                QVERIFY2(!r.intersects(viewShown), qPrintable(QStringLiteral("window %1x%2: %3 at %4,%5 %6x%7")
                                                                  .arg(w.width())
                                                                  .arg(w.height())
                                                                  .arg(control->metaObject()->className())
                                                                  .arg(r.x())
                                                                  .arg(r.y())
                                                                  .arg(r.width())
                                                                  .arg(r.height())));
            }
        }
        // The smallest window shows the whole view and the whole status bar.
        QVERIFY(w.rect().contains(view->geometry()));
        QVERIFY(w.rect().contains(w.Control(IDC_STATUS_BAR)->geometry()));
        QTest::qWait(300);
        QVERIFY(ScreenShot(w).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/gemora-smallest.png")));
    }
};

GEMORA_UI_TEST_MAIN(FullScreenTest)

#include "FullScreenTest.moc"
