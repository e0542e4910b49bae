// The tool windows driven as a user drives them: Tune from its button, the vertex and planes
// tables with a twelve-fold cut, the planes window maximised under a window manager, and the
// four text viewers from their keys.
#include <QColorDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <clocale>

#include "../UiTestSupport.h"
#include "CEditText.h"
#include "CTuneDialog.h"
#include "ParameterTable.h"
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
        if (!QTest::qWaitForWindowActive(Window.get()))
            return false;
        // A tool window of the main window may still hold the focus: wait until it leaves.
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == Window.get(); }))
            return false;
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
        if (auto* tune = dynamic_cast<CTuneDialog*>(dialog))
            answer(*tune);
    });
}

QLineEdit* Field(CTuneDialog& tune, int id) { return qobject_cast<QLineEdit*>(tune.Control(id)); }
void Press(CTuneDialog& tune, int id) { static_cast<QAbstractButton*>(tune.Control(id))->click(); }

// The format the editor gives character pos of line.
QTextCharFormat FormatAt(const CEditText& editor, int line, int pos)
{
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
        if (pos >= r.start && pos < r.start + r.length)
            return r.format;
    }
    return {};
}

int LineStartingWith(const CEditText& editor, const QString& start)
{
    for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(start))
            return b.blockNumber();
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
        h.Window->Logic().SelectParameterRow(row);
        h.Window->Logic().IncreaseParameter();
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

    void MaximisingThePlanesWindowStretchesTheListFromTheTop()
    {
        Harness h;
        QVERIFY(h.ShowActive());
        QVERIFY(LoadThroughFileDialog(*h.Window, PluginPath("Sillanor")));
        h.Click(IDC_PLANES);
        CPlanesDialog* planes = h.Windows().PlanesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(planes));
        ParameterTable& list = *planes->List();
        const QSize first = list.size();

        planes->showMaximized();
        QTRY_VERIFY(planes->Maximized());
        QTRY_VERIFY(list.height() > first.height());
        QCOMPARE(list.pos(), QPoint(10, 10));
        // The whole list, scroll bar included, lies inside the window.
        QVERIFY(list.geometry().bottom() < planes->height());
        QVERIFY(list.geometry().right() < planes->width());
        QVERIFY(planes->Control(1)->geometry().bottom() < planes->height());
        SaveScreenshot(planes, "planes-maximised");

        planes->showNormal();
        QTRY_VERIFY(!planes->Maximized());
        QCOMPARE(list.pos(), QPoint(10, 10));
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
};

GEMORA_UI_TEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
