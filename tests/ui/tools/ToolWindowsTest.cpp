// The tool windows driven as a user drives them: Tune from its button, the vertex and planes
// tables with a twelve-fold cut, the planes window maximised under a window manager, the four
// text viewers from their keys, where all of them open on the screen, how they stay above the
// main window and come back to the front, minimised or not, and the keys after a click on a
// planes row.
#include <QColorDialog>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <clocale>

#include "../UiTestSupport.h"
#include "CEditText.h"
#include "COpenGLWidget.h"
#include "CTuneDialog.h"
#include "FakeInput.h"
#include "ParameterTable.h"
#include "ServerWindows.h"
#include "TableDialogs.h"
#include "TextViewerDialog.h"
#include "ToolTemplates.h"
#include "ViewerTools.h"

namespace {

// The application, the tools and the main window, as the program makes them.
struct Harness {
    std::unique_ptr<CGemoraApp> App = std::make_unique<CGemoraApp>();
    std::unique_ptr<ViewerTools> Tools = std::make_unique<ViewerTools>(*App);
    std::unique_ptr<CGemoraDlg> Window;

    Harness()
    {
        Window = std::make_unique<CGemoraDlg>(*App, Tools.get());
        Tools->Attach(*Window);
    }
    ~Harness()
    {
        Window.reset();
        Tools.reset();
    }
    bool ShowActive()
    {
        Window->show();
        Window->activateWindow();
        return QTest::qWaitForWindowActive(Window.get());
    }
    void Click(int id) { static_cast<QAbstractButton*>(Window->Control(id))->click(); }
    bool Key(Qt::Key key)
    {
        Window->activateWindow();
        if (!QTest::qWaitForWindowActive(Window.get())) return false;
        // A tool window of the main window may still hold the focus: wait until it leaves.
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == Window.get(); })) return false;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == Window.get() ? focus : Window.get(), key);
        return true;
    }
    ToolWindows& Windows() { return Tools->Windows; }
};

QString PluginPath(const char* name) { return QStringLiteral(GEMORA_PLUGIN_DIR "/") + name + QStringLiteral(".so"); }

void SaveScreenshot(QWidget* window, const char* name)
{
    window->grab().save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
}

// Answers the Tune dialog with answer, once it is up.
std::unique_ptr<ModalAnswer<QDialog>> AnswerTune(std::function<void(CTuneDialog&)> answer)
{
    return std::make_unique<ModalAnswer<QDialog>>([answer](QDialog* dialog) {
        if (auto* tune = dynamic_cast<CTuneDialog*>(dialog)) answer(*tune);
    });
}

QLineEdit* Field(CTuneDialog& tune, int id) { return qobject_cast<QLineEdit*>(tune.Control(id)); }
void Press(CTuneDialog& tune, int id) { static_cast<QAbstractButton*>(tune.Control(id))->click(); }

// The format the editor gives character pos of line.
QTextCharFormat FormatAt(const CEditText& editor, int line, int pos)
{
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
        if (pos >= r.start && pos < r.start + r.length) return r.format;
    }
    return {};
}

int LineStartingWith(const CEditText& editor, const QString& start)
{
    for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(start)) return b.blockNumber();
    }
    return -1;
}

// The colour painted at the centre of a cell of a list (scrolled into view).
QColor PaintedCell(ParameterTable& list, int row, int column)
{
    QTableWidgetItem* item = list.item(row, column);
    list.scrollToItem(item);
    QApplication::processEvents();
    const QRect cell = list.visualItemRect(item);
    // Left of the centre, clear of the centred text.
    return list.viewport()->grab().toImage().pixelColor(cell.left() + 3, cell.top() + 3);
}

// A click of the left button at a screen point, through the X server.
void ClickAt(FakeInput& input, const QPoint& p)
{
    input.MoveTo(p.x(), p.y());
    input.Button(1, true);
    input.Button(1, false);
}

// Counts the button releases that reach the application's windows, so that a test can wait
// for a click it made through the X server.
class ReleaseCounter : public QObject {
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    ~ReleaseCounter() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType()) ++Count;
        return false;
    }
};

// Where the window manager stacks a window: a higher place is nearer the front; -1 for a
// window it does not manage.
int StackPlace(QWidget* window)
{
    const std::vector<unsigned long> stack = StackingOrder();
    const auto found = std::find(stack.begin(), stack.end(), static_cast<unsigned long>(window->winId()));
    return found == stack.end() ? -1 : int(found - stack.begin());
}

}  // namespace

class ToolWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void TuneStoresATypedFieldOnOk()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        const auto answer = AnswerTune([](CTuneDialog& tune) {
            QLineEdit* density = Field(tune, IDC_TUNE_DENSITY);
            density->selectAll();
            QTest::keyClicks(density, QStringLiteral("4.5"));
            Press(tune, IDC_TUNE_OK);
        });
        h.Click(IDC_TUNE);
        QVERIFY(answer->Answered());
        QCOMPARE(h.App->Density, 4.5);
        QCOMPARE(h.App->RefractCoefficient, 2.42);
    }

    void TuneOkWithUntouchedFieldsChangesNothing()
    {
        if (qEnvironmentVariableIsSet("GEMORA_EXPECT_COMMA_LOCALE"))
            QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        Harness h;
        QVERIFY(h.ShowActive());
        QStringList shown;
        bool schemeCheckedButDisabled = false;
        const auto answer = AnswerTune([&](CTuneDialog& tune) {
            for (int id : {IDC_TUNE_BROKEN_VALUE, IDC_TUNE_DENSITY, IDC_TUNE_REFRACTION, IDC_TUNE_LINE_WIDTH,
                           IDC_TUNE_REPEAT_NUMBER})
                shown << Field(tune, id)->text();
            auto* first = static_cast<QRadioButton*>(tune.Control(IDC_TUNE_COLOR_CUT1));
            schemeCheckedButDisabled = first->isChecked() && !first->isEnabled();
            SaveScreenshot(&tune, "tune");
            Press(tune, IDC_TUNE_OK);
        });
        QString message;
        const auto box = AnswerMessageBox(&message);
        h.Click(IDC_TUNE);
        QVERIFY(answer->Answered());
        QCOMPARE(shown, (QStringList{"0.000001", "3.522000", "2.420000", "1.0", "200"}));
        QVERIFY(schemeCheckedButDisabled);  // no plug-in gave a colour list
        QTest::qWait(200);
        QVERIFY2(!box->Answered(), qPrintable(message));
        QCOMPARE(h.App->BrokenValue, 1e-6);
        QCOMPARE(h.App->Density, 3.522);
        QCOMPARE(h.App->RefractCoefficient, 2.42);
        QCOMPARE(h.App->LineWidth, 1.0f);
        QCOMPARE(h.App->RepeatNumber, 200);
    }

    void TuneShowsTheFirstFailureAndKeepsTheLaterSettings()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        const auto answer = AnswerTune([](CTuneDialog& tune) {
            Field(tune, IDC_TUNE_BROKEN_VALUE)->setText(QStringLiteral("0.001"));
            Field(tune, IDC_TUNE_DENSITY)->setText(QStringLiteral("-1"));
            Field(tune, IDC_TUNE_REPEAT_NUMBER)->setText(QStringLiteral("7"));
            Press(tune, IDC_TUNE_OK);
        });
        QString message;
        const auto box = AnswerMessageBox(&message);
        h.Click(IDC_TUNE);
        QVERIFY(answer->Answered());
        QVERIFY(box->Answered());
        QCOMPARE(message, QStringLiteral("Negative value!"));
        QCOMPARE(h.App->BrokenValue, 0.001);
        QCOMPARE(h.App->Density, 3.522);
        QCOMPARE(h.App->RepeatNumber, 200);
    }

    void TuneColoursTakeEffectEvenOnCancel()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        const auto answer = AnswerTune([](CTuneDialog& tune) {
            const auto chooser = std::make_unique<ModalAnswer<QColorDialog>>([](QColorDialog* colors) {
                colors->setCurrentColor(QColor(255, 0, 0));
                colors->accept();
            });
            Press(tune, IDC_TUNE_SCREEN_COLOR);
            Press(tune, IDC_TUNE_CLOCKWISE);
            Press(tune, IDC_TUNE_CANCEL);
        });
        h.Click(IDC_TUNE);
        QVERIFY(answer->Answered());
        QCOMPARE(h.App->ScreenColor, ColorRef(0x0000FF));
        QVERIFY(h.App->ClockwiseMove);
    }

    void TablesListTheCutAndFollowThePickedFacet()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        h.Click(IDC_VERTEX);
        h.Click(IDC_PLANES);
        CVertexDialog* vertex = h.Windows().VertexDialog();
        CPlanesDialog* planes = h.Windows().PlanesDialog();
        QVERIFY(vertex != nullptr && planes != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(vertex));
        QVERIFY(QTest::qWaitForWindowExposed(planes));
        QCOMPARE(vertex->windowTitle(), QStringLiteral("Vertex :   ") + FromCp1251(h.App->Plugin->Name));
        QCOMPARE(planes->windowTitle(), QStringLiteral("Planes :   ") + PluginPath("Sillanor"));

        ParameterTable& vertexList = *vertex->List();
        QCOMPARE(vertexList.rowCount(), 259);
        QCOMPARE(vertexList.item(0, 0)->text(), QStringLiteral("0"));
        QCOMPARE(vertexList.item(258, 0)->text(), QStringLiteral("258"));
        ParameterTable& planesList = *planes->List();
        QCOMPARE(planesList.rowCount(), 211);
        QCOMPARE(planesList.horizontalHeaderItem(1)->text(), QStringLiteral("Azim.(\u00B0)"));

        // A click on a planes row picks the facet in the view and in the vertex table.
        const int facet = 40;
        planesList.scrollToItem(planesList.item(facet, 0));
        QApplication::processEvents();
        QTest::mouseClick(planesList.viewport(), Qt::LeftButton, {},
                          planesList.visualItemRect(planesList.item(facet, 2)).center());
        QCOMPARE(planes->Table().SelectedFacet, facet);
        QCOMPARE(h.Window->View().SelectedFacet, facet);
        QCOMPARE(h.App->SelectedAzimuth, planes->Table().Azimuths[facet]);
        QTRY_COMPARE(vertex->Table().SelectedFacet, facet);
        const int corner = h.App->Model.Facets[facet].Ring[1];
        QCOMPARE(PaintedCell(vertexList, corner, 1), QColor(0xA7, 0xFF, 0xA7));
        QCOMPARE(PaintedCell(planesList, facet, 0), QColor(0xA7, 0xFF, 0xA7));
        QCOMPARE(PaintedCell(planesList, facet + 1, 0), QColor(0xFF, 0xE1, 0xE1));
        SaveScreenshot(vertex, "vertex");
        SaveScreenshot(planes, "planes");

        // A step of the crown angle refreshes both tables.
        int row = 0;
        while (h.App->Plugin->ParameterId(row) != BX_CrownAngle)
            ++row;
        const QString vertexBefore = vertexList.item(corner, 3)->text();
        const QString slopeBefore = planesList.item(facet, 2)->text();
        h.Window->Logic().Panel().SelectParameterRow(row);
        h.Window->Logic().Panel().IncreaseParameter();
        QTRY_VERIFY(planesList.item(facet, 2)->text() != slopeBefore || vertexList.item(corner, 3)->text() != vertexBefore);
        QTRY_VERIFY(vertexList.item(0, 3)->text() == vertex->Table().Rows[0][3].c_str());
        QCOMPARE(planesList.item(facet, 3)->text(), QString::fromStdString(planes->Table().Rows[size_t(facet)][3]));

        // "Reset color" clears the vertex highlight only.
        static_cast<QAbstractButton*>(vertex->Control(IDC_VERTEX_RESET_COLOR))->click();
        QVERIFY(!vertex->Table().RowHighlighted(corner));
        QCOMPARE(planes->Table().SelectedFacet, facet);
    }

    void ANewCutReplacesTheOpenPlanesTable()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        h.Click(IDC_VERTEX);
        h.Click(IDC_PLANES);
        CPlanesDialog* planes = h.Windows().PlanesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(planes));

        QVERIFY(LoadThroughFileDialog(*h.Window, QStringLiteral(GEMORA_FIXTURE_DIR "/Cube.so")));
        // The load closes the vertex table, keeps the planes table and shows the box in it.
        QTRY_VERIFY(h.Windows().VertexDialog() == nullptr);
        QVERIFY(!h.Window->Logic().VertexOpen);
        QCOMPARE(h.Windows().PlanesDialog(), planes);
        ParameterTable& list = *planes->List();
        QTRY_COMPARE(list.rowCount(), 6);
        QCOMPARE(list.columnCount(), 4 + 2 * 5);
        QCOMPARE(planes->windowTitle(), QStringLiteral("Planes :   ") + FromCp1251(h.Window->Logic().PluginPath));
        QVERIFY(planes->windowTitle().endsWith(QStringLiteral("/Cube.so")));

        // Below the last row there is no facet to pick.
        list.scrollToTop();
        const QRect last = list.visualItemRect(list.item(5, 0));
        QVERIFY(last.bottom() + 20 < list.viewport()->height());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 15));
        QCOMPARE(planes->Table().SelectedFacet, -1);
        QCOMPARE(h.App->SelectedAzimuth, -1000.0);
        QCOMPARE(h.App->SelectedSlope, -1000.0);
        QTRY_COMPARE(h.Window->View().SelectedFacet, -1);
    }

    void MaximisingAndRestoringThePlanesWindowKeepOkInView()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        h.Click(IDC_PLANES);
        CPlanesDialog* planes = h.Windows().PlanesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(planes));
        ParameterTable& list = *planes->List();
        QWidget* ok = planes->Control(1);
        const QSize first = list.size();
        const QPoint templateOk = ok->pos();
        const int taller = 80;
        // OK where the layout puts it, whole inside the window.
        const auto okAbove = [&](int bottomLess) {
            return ok->pos() == QPoint(100, planes->frameGeometry().height() - bottomLess) &&
                   ok->geometry().bottom() < planes->height();
        };

        // A plain resize moves nothing.
        const QSize normal = planes->size();
        planes->resize(normal + QSize(0, taller));
        QTRY_COMPARE(planes->size(), normal + QSize(0, taller));
        QCOMPARE(ok->pos(), templateOk);
        planes->resize(normal);
        QTRY_COMPARE(planes->size(), normal);

        planes->showMaximized();
        QTRY_VERIFY(planes->Maximized());
        QTRY_VERIFY(list.height() > first.height());
        QCOMPARE(list.pos(), QPoint(10, 10));
        // The whole list, scroll bar included, lies inside the window.
        QVERIFY(list.geometry().bottom() < planes->height());
        QVERIFY(list.geometry().right() < planes->width());
        QTRY_VERIFY(okAbove(60));
        SaveScreenshot(planes, "planes-maximised");

        // Restored: the window reports its state before its size; OK follows the size.
        planes->showNormal();
        QTRY_VERIFY(!planes->Maximized());
        QTRY_COMPARE(planes->size(), normal);
        QTRY_VERIFY(okAbove(50));
        QCOMPARE(list.pos(), QPoint(10, 10));
        QCOMPARE(list.size(), first);
        SaveScreenshot(planes, "planes-restored");

        // And keeps above the bottom edge as the window grows.
        planes->resize(normal + QSize(0, taller));
        QTRY_COMPARE(planes->size(), normal + QSize(0, taller));
        QTRY_VERIFY(okAbove(50));
        QCOMPARE(list.size(), first);
    }

    void TextViewersOpenFromTheirKeys()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, QStringLiteral(TEXTS_PROBE)));
        const QColor red(200, 0, 0), blue(0, 0, 200);

        // F1: the built-in help; its headings are red and bold to the line end.
        QVERIFY(h.Key(Qt::Key_F1));
        TextViewerDialog* help = h.Windows().Viewer(TextViewerKind::Help);
        QVERIFY(help != nullptr);
        QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
        const CEditText& helpText = *help->Editor();
        const int heading = LineStartingWith(helpText, QStringLiteral("***"));
        QVERIFY(heading >= 0);
        const int end = helpText.document()->findBlockByNumber(heading).length() - 2;
        for (int pos : {0, end}) {
            QCOMPARE(FormatAt(helpText, heading, pos).foreground().color(), red);
            QCOMPARE(FormatAt(helpText, heading, pos).fontWeight(), int(QFont::Bold));
        }
        QVERIFY(h.Window->Logic().HelpOpen);
        SaveScreenshot(help, "help");

        // F4: the interface header as it is.
        QVERIFY(h.Key(Qt::Key_F4));
        TextViewerDialog* header = h.Windows().Viewer(TextViewerKind::QuorvexText);
        QVERIFY(header != nullptr);
        QCOMPARE(header->windowTitle(), QStringLiteral("Quorvex"));
        const CEditText& headerText = *header->Editor();
        const int include = LineStartingWith(headerText, QStringLiteral("#include \"Geometry1.h\""));
        QVERIFY(include >= 0);
        QCOMPARE(FormatAt(headerText, include, 1).foreground().color(), blue);  // include, group B
        QCOMPARE(FormatAt(headerText, include, 9).foreground().color(), QColor(0, 100, 100));  // the string
        SaveScreenshot(header, "header");

        // H: the cut's documentation; Crown is a group B word, crown is not.
        QVERIFY(h.Key(Qt::Key_H));
        TextViewerDialog* doc = h.Windows().Viewer(TextViewerKind::CutHelp);
        QVERIFY(doc != nullptr);
        QCOMPARE(doc->windowTitle(), QStringLiteral("Documentation  :  ") + FromCp1251(h.App->Plugin->Name));
        const CEditText& docText = *doc->Editor();
        QCOMPARE(docText.document()->findBlockByNumber(1).text(), QStringLiteral("Crown and crown, \"Table\"."));
        QCOMPARE(FormatAt(docText, 1, 0).foreground().color(), blue);
        QCOMPARE(FormatAt(docText, 1, 10).foreground().color(), QColor(0, 0, 0));
        QCOMPARE(FormatAt(docText, 0, 0).foreground().color(), red);  // "** Facets **"
        SaveScreenshot(doc, "documentation");

        // F3: the source text; a second F3 brings the same window forward.
        QVERIFY(h.Key(Qt::Key_F3));
        TextViewerDialog* code = h.Windows().Viewer(TextViewerKind::CodeText);
        QVERIFY(code != nullptr);
        QCOMPARE(code->windowTitle(), QStringLiteral("Code text  :  ") + FromCp1251(h.App->Plugin->Name));
        QCOMPARE(code->Editor()->document()->findBlockByNumber(0).text(), QStringLiteral("#include \"Box.h\""));
        QVERIFY(h.Key(Qt::Key_F3));
        QCOMPARE(h.Windows().Viewer(TextViewerKind::CodeText), code);
        QCOMPARE(h.Window->findChildren<TextViewerDialog*>().size(), qsizetype(4));

        // The editor keeps Esc and types Tab; OK closes the viewer and clears its flag.
        code->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(code));
        code->Editor()->setFocus();
        QTest::keyClick(code->Editor(), Qt::Key_Escape);
        QTest::keyClick(code->Editor(), Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(code->isVisible());
        QVERIFY(code->Editor()->toPlainText().startsWith(QStringLiteral("\t#include")));

        code->findChildren<QPushButton*>().first()->click();
        doc->findChildren<QPushButton*>().first()->click();
        QTRY_VERIFY(h.Windows().Viewer(TextViewerKind::CodeText) == nullptr);
        QTRY_VERIFY(h.Windows().Viewer(TextViewerKind::CutHelp) == nullptr);
        QVERIFY(!h.Window->Logic().CutHelpOpen);
        QVERIFY(h.Key(Qt::Key_F2));
        QTRY_VERIFY(h.Windows().Viewer(TextViewerKind::CutHelp) != nullptr);
    }

    void AResetOrALoadLeavesNoFacetPickedInTheViewOrTheTables()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        h.Click(IDC_VERTEX);
        h.Click(IDC_PLANES);
        CPlanesDialog* planes = h.Windows().PlanesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(h.Windows().VertexDialog()));
        QVERIFY(QTest::qWaitForWindowExposed(planes));
        ParameterTable& list = *planes->List();
        const int facet = 14;

        struct Step {
            const char* what;
            std::function<bool()> act;
        };
        const Step steps[] = {
            {"key r", [&] { return h.Key(Qt::Key_R); }},
            {"Reset Cut",
             [&] {
                 h.Click(IDC_RESET_CUT);
                 return true;
             }},
            {"a load", [&] { return LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")); }},
        };
        for (const Step& step : steps) {
            list.scrollToItem(list.item(facet, 0));
            QApplication::processEvents();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(facet, 2)).center());
            QCOMPARE(h.Window->View().SelectedFacet, facet);
            QTRY_COMPARE(h.Windows().VertexDialog()->Table().SelectedFacet, facet);

            QVERIFY2(step.act(), step.what);
            QTRY_VERIFY2(h.Window->View().SelectedFacet == -1, step.what);  // r is posted to the view
            QTRY_VERIFY2(planes->Table().SelectedFacet == -1, step.what);
            if (CVertexDialog* vertex = h.Windows().VertexDialog())
                QVERIFY2(vertex->Table().SelectedFacet == -1 && !vertex->Table().RowHighlighted(1), step.what);
            QCOMPARE(PaintedCell(list, facet, 0), QColor(0xFF, 0xE1, 0xE1));
        }
        QTRY_VERIFY(h.Windows().VertexDialog() == nullptr);  // the load closed it
    }

    void ALoadClosesTheUnloadedCutsDocumentationAndSource()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, QStringLiteral(TEXTS_PROBE)));
        QVERIFY(h.Key(Qt::Key_H));
        QVERIFY(h.Key(Qt::Key_F3));
        QVERIFY(h.Key(Qt::Key_F1));
        const QPointer<TextViewerDialog> firstCode = h.Windows().Viewer(TextViewerKind::CodeText);
        QVERIFY(firstCode != nullptr && h.Windows().Viewer(TextViewerKind::CutHelp) != nullptr);

        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        QVERIFY(h.Windows().Viewer(TextViewerKind::CodeText) == nullptr);
        QVERIFY(h.Windows().Viewer(TextViewerKind::CutHelp) == nullptr);
        QVERIFY(!h.Window->Logic().CutHelpOpen);
        QVERIFY(h.Windows().Viewer(TextViewerKind::Help) != nullptr);  // the built-in help stays
        QTRY_VERIFY(firstCode.isNull());

        // F3 shows the loaded cut's source window: Sillanor carries no source text.
        QVERIFY(h.Key(Qt::Key_F3));
        TextViewerDialog* code = h.Windows().Viewer(TextViewerKind::CodeText);
        QVERIFY(code != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(code));
        QCOMPARE(code->windowTitle(), QStringLiteral("Code text  :  ") + FromCp1251(h.App->Plugin->Name));
        QVERIFY(code->windowTitle() != QStringLiteral("Code text  :  "));
        QCOMPARE(code->Editor()->toPlainText(), QString());

        // F2: the loaded cut has no documentation.
        QString message;
        const auto box = AnswerMessageBox(&message);
        QVERIFY(h.Key(Qt::Key_F2));
        QTRY_VERIFY(box->Answered());
        QCOMPARE(message, QStringLiteral("No Help for this DLL !"));
        QVERIFY(h.Windows().Viewer(TextViewerKind::CutHelp) == nullptr);
    }

    void ToolWindowsStayAboveTheMainWindowAndComeBackToTheFront()
    {
        // Through the X server and the window manager, as a user clicks.
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, QStringLiteral(TEXTS_PROBE)));
        const auto button = [&h](int id) {
            return [&h, id] {
                h.Click(id);
                return true;
            };
        };
        const auto key = [&h](Qt::Key k) { return [&h, k] { return h.Key(k); }; };
        const auto viewer = [&h](TextViewerKind kind) {
            return [&h, kind]() -> QWidget* { return h.Windows().Viewer(kind); };
        };
        struct Tool {
            const char* what;
            std::function<bool()> press;
            std::function<QWidget*()> window;
        };
        const Tool tools[] = {
            {"Vertex", button(IDC_VERTEX), [&h] { return h.Windows().VertexDialog(); }},
            {"Planes", button(IDC_PLANES), [&h] { return h.Windows().PlanesDialog(); }},
            {"Help", button(IDC_HELP), viewer(TextViewerKind::Help)},
            {"F1", key(Qt::Key_F1), viewer(TextViewerKind::Help)},
            {"Help cut", button(IDC_HELP_CUT), viewer(TextViewerKind::CutHelp)},
            {"F2", key(Qt::Key_F2), viewer(TextViewerKind::CutHelp)},
            {"F3", key(Qt::Key_F3), viewer(TextViewerKind::CodeText)},
            {"F4", key(Qt::Key_F4), viewer(TextViewerKind::QuorvexText)},
        };
        QList<QWidget*> opened;
        for (const Tool& tool : tools) {
            QVERIFY2(tool.press(), tool.what);
            opened << tool.window();
            QVERIFY2(tool.window() != nullptr, tool.what);
            QVERIFY2(QTest::qWaitForWindowExposed(tool.window()), tool.what);
            // Placed for good once the window manager has put its frame on.
            QTRY_VERIFY2(tool.window()->frameGeometry().top() < tool.window()->geometry().top(), tool.what);
        }

        // A click on the main window (on the view, where it turns the stone, and on the title
        // bar) makes it the active window and leaves every tool window above it.
        CGemoraDlg& main = *h.Window;
        const QPoint onView = main.ViewArea()->mapToGlobal(QPoint(10, 10));
        const QPoint onTitle((main.frameGeometry().left() + 80),
                             (main.frameGeometry().top() + main.geometry().top()) / 2);
        for (const QPoint& at : {onView, onTitle}) {
            for (const Tool& tool : tools)
                QVERIFY2(!tool.window()->frameGeometry().contains(at), tool.what);
            ClickAt(input, at);
            QTRY_COMPARE(QApplication::activeWindow(), &main);
            QTest::qWait(200);  // the window manager raises the window it has just focused
            for (const Tool& tool : tools)
                QVERIFY2(StackPlace(tool.window()) > StackPlace(&main), tool.what);
        }

        // The key or button of an open window brings it to the front with the keyboard, from
        // behind the others and from minimised.
        ReleaseCounter releases;
        for (const bool minimised : {false, true}) {
            for (const Tool& tool : tools) {
                const QByteArray what = QByteArray(tool.what) + (minimised ? " minimised" : "");
                const int before = releases.Count;
                ClickAt(input, onView);
                QTRY_VERIFY2(releases.Count > before, what);
                QTRY_COMPARE(QApplication::activeWindow(), &main);
                QWidget* window = opened[&tool - tools];
                if (minimised) {
                    window->showMinimized();
                    QTRY_VERIFY2(!window->windowHandle()->isExposed(), what);  // iconified by the window manager
                }
                QVERIFY2(tool.press(), what);
                QVERIFY2(tool.window() == window, what);  // no second window
                QTRY_VERIFY2(QApplication::activeWindow() == window, what);
                QVERIFY2(!window->isMinimized() && window->windowHandle()->isExposed(), what);
                for (const Tool& other : tools) {
                    if (other.window() != window)
                        QTRY_VERIFY2(StackPlace(window) > StackPlace(other.window()), what);
                }
                QVERIFY2(StackPlace(window) > StackPlace(&main), what);
            }
        }
    }

    void KeysAfterAPlanesRowClickTurnTheView()
    {
        // Through the X server, as a user clicks a row and types.
        FakeInput input;
        QVERIFY2(input.Ok(), "no XTest on this display");
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        h.Click(IDC_PLANES);
        CPlanesDialog* planes = h.Windows().PlanesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(planes));
        QTRY_VERIFY(planes->frameGeometry().top() < planes->geometry().top());
        ParameterTable& list = *planes->List();
        const int facet = 40;
        list.scrollToItem(list.item(facet, 0));
        QApplication::processEvents();

        ClickAt(input, list.viewport()->mapToGlobal(list.visualItemRect(list.item(facet, 2)).center()));
        QTRY_COMPARE(planes->Table().SelectedFacet, facet);
        QCOMPARE(h.Window->View().SelectedFacet, facet);
        // The main window takes the keyboard, its view the focus; the planes window stays in
        // sight above it.
        QTRY_COMPARE(QApplication::activeWindow(), h.Window.get());
        QCOMPARE(QApplication::focusWidget(), h.Window->ViewWidget());
        QVERIFY(planes->isVisible());
        QTRY_VERIFY(StackPlace(planes) > StackPlace(h.Window.get()));

        const ViewMatrix before = h.Window->View().ModelView;
        input.Type('7');
        QTRY_VERIFY(!(h.Window->View().ModelView == before));
        QCOMPARE(planes->Table().SelectedFacet, facet);
    }

    // Run on screens of more than one size (the test definitions set GEMORA_EXPECT_SCREEN).
    void ToolWindowsOpenWithTheirWholeFrameOnTheScreen()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QScreen* screen = h.Window->screen();
        const QString expected = qEnvironmentVariable("GEMORA_EXPECT_SCREEN");
        if (!expected.isEmpty())
            QCOMPARE(QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height()), expected);
        const QRect available = screen->availableGeometry();
        QVERIFY(LoadThroughFileDialog(*h.Window, QStringLiteral(TEXTS_PROBE)));
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_H, Qt::Key_F3, Qt::Key_F4})
            QVERIFY(h.Key(key));
        h.Click(IDC_VERTEX);
        h.Click(IDC_PLANES);

        QList<QWidget*> tools = {h.Windows().VertexDialog(), h.Windows().PlanesDialog()};
        for (TextViewerKind kind :
             {TextViewerKind::Help, TextViewerKind::CutHelp, TextViewerKind::CodeText, TextViewerKind::QuorvexText})
            tools << h.Windows().Viewer(kind);
        for (QWidget* tool : tools) {
            QVERIFY(tool != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(tool));
            // The frame is known once the window manager has put its title bar on.
            QTRY_VERIFY(tool->frameGeometry().top() < tool->geometry().top());
            // A frame wider or taller than the screen starts at its edge.
            const QRect frame = tool->frameGeometry();
            const bool across = frame.width() <= available.width()
                                    ? frame.left() >= available.left() && frame.right() <= available.right()
                                    : frame.left() == available.left();
            const bool down = frame.height() <= available.height()
                                  ? frame.top() >= available.top() && frame.bottom() <= available.bottom()
                                  : frame.top() == available.top();
            QVERIFY2(across && down, qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5 on %6x%7")
                                                    .arg(tool->windowTitle())
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(available.width())
                                                    .arg(available.height())));
        }

        // The tables keep their places where those fit: the vertex table at the top, beside
        // the main window; the planes table at the left, from half the main window's height.
        const QRect main = h.Window->frameGeometry();
        const QRect vertex = tools[0]->frameGeometry();
        const QRect planes = tools[1]->frameGeometry();
        QCOMPARE(vertex.top(), available.top());
        if (main.right() + vertex.width() <= available.right()) QCOMPARE(vertex.left(), main.right() + 1);
        QCOMPARE(planes.left(), available.left());
        if ((main.bottom() + 1) / 2 + planes.height() <= available.bottom())
            QCOMPARE(planes.top(), (main.bottom() + 1) / 2);
        screen->grabWindow(0).save(QStringLiteral(GEMORA_SCREENSHOT_DIR "/tools-on-screen-") + expected + ".png");
    }
};

GEMORA_UI_TEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
