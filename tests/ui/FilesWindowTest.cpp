// The main window's file commands with their real dialogs: "Save pars." and "Load pars."
// through the save and open dialogs with a twelve-fold cut, the question before replacing
// saved files, and the exports of F5 to F9 answered Yes and No, writing into the test's
// current folder. Runs offscreen, under Xvfb, and under a comma-decimal locale.
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <clocale>
#include <deque>

#include "ParameterTable.h"
#include "PanelRules.h"
#include "UiTestSupport.h"
#include "ViewerTools.h"

namespace {

const QString CutPath = QStringLiteral(GEMORA_PLUGIN_DIR "/Sillanor.so");

// Answers the message boxes that come up, in order, each with its next button; Texts holds
// what they said.
class MessageBoxAnswers {
public:
    explicit MessageBoxAnswers(std::deque<QMessageBox::StandardButton> buttons) : Buttons(std::move(buttons))
    {
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box answered already may still be up for a moment; the next one may reuse its
            // address, so the mark is on the object.
            if (box == nullptr || !box->isVisible() || box->property("answered").toBool() || Buttons.empty()) return;
            box->setProperty("answered", true);
            Texts << box->text();
            box->button(Buttons.front())->click();
            Buttons.pop_front();
        });
        Poll.start();
    }
    bool AllAnswered() const { return Buttons.empty(); }

    QStringList Texts;

private:
    std::deque<QMessageBox::StandardButton> Buttons;
    QTimer Poll;
};

// What the file dialog showed before it was answered by typing path.
struct DialogSeen {
    QString Title, Directory, FileName, SelectedFilter;
    QStringList Filters;
    bool ConfirmsOverwrite = true;
    QString DefaultSuffix;
};

std::unique_ptr<ModalAnswer<QFileDialog>> AnswerWith(const QString& path, DialogSeen* seen)
{
    return std::make_unique<ModalAnswer<QFileDialog>>([path, seen](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        *seen = {dialog->windowTitle(), dialog->directory().absolutePath(), name->text(), dialog->selectedNameFilter(),
                 dialog->nameFilters(), !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                 dialog->defaultSuffix()};
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// Clicks a button of the window and waits for the window to be active again.
bool ClickAndReturn(CGemoraDlg& window, int id)
{
    static_cast<QAbstractButton*>(window.Control(id))->click();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QStringList TableTexts(CGemoraDlg& window)
{
    auto* table = static_cast<ParameterTable*>(window.Control(IDC_PARAMETER_PANEL));
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = COL_NAME; column <= COL_VALUE; ++column)
            texts << table->item(row, column)->text();
    return texts;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Presses a key in the window with the focus on the window itself. (Offscreen, a modal box
// leaves no focus widget behind; a key that came to a control first would then reach the
// window's keyboard map a second time on its way up.)
void PressKey(CGemoraDlg& window, Qt::Key key)
{
    window.setFocus();
    QTest::keyClick(&window, key);
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class FilesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Folder.isValid());
        Previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Folder.path()));
    }
    void cleanup()
    {
        QDir::setCurrent(Previous);
        for (const QString& name : FilesIn(Folder.path()))
            QFile::remove(Folder.filePath(name));
    }

    void savesAndLoadsParametersThroughTheDialogs()
    {
        if (qEnvironmentVariableIsSet("GEMORA_EXPECT_COMMA_LOCALE"))
            QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        ProgramWindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CutPath));

        DialogSeen seen;
        auto save = AnswerWith(Folder.filePath(QStringLiteral("Cut1")), &seen);
        QVERIFY(ClickAndReturn(w, IDC_SAVE_PARS));
        QVERIFY(save->Answered());
        QCOMPARE(seen.Title, QStringLiteral("Save parameters in 'txt' and 'pars' file"));
        QCOMPARE(seen.FileName, QStringLiteral("Sillanor"));
        QCOMPARE(seen.Directory, QDir(Folder.path()).absolutePath());
        QCOMPARE(seen.Filters.size(), 2);
        QCOMPARE(seen.SelectedFilter, QStringLiteral("Text parameters file (*.txt)"));
        QVERIFY(!seen.ConfirmsOverwrite);
        QVERIFY(seen.DefaultSuffix.isEmpty());
        QCOMPARE(FilesIn(Folder.path()), (QStringList{"Cut1.pars", "Cut1.txt"}));

        const QStringList table = TableTexts(w);
        const QString weight = Shown(w, IDC_CARAT_WEIGHT);
        const QByteArray pars = Contents(Folder.filePath(QStringLiteral("Cut1.pars")));
        const QByteArray text = Contents(Folder.filePath(QStringLiteral("Cut1.txt")));
        QCOMPARE(pars.size(), 8 + t.App->Plugin->Cut.dataSize);
        QVERIFY(pars.startsWith("parsfile"));
        QCOMPARE(text.count('\n'), table.size() / 6);
        QVERIFY(!text.contains('\r'));

        // Change the diameter, then load the saved record back.
        w.Logic().Panel().SelectedRow = 0;
        QCOMPARE(w.Logic().Panel().ChangeParameter(7.0, CHANGE_SET), ChangeResult::Applied);
        QVERIFY(TableTexts(w) != table);
        QVERIFY(Shown(w, IDC_CARAT_WEIGHT) != weight);

        auto load = AnswerWith(Folder.filePath(QStringLiteral("Cut1.pars")), &seen);
        QVERIFY(ClickAndReturn(w, IDC_LOAD_PARS));
        QVERIFY(load->Answered());
        QCOMPARE(seen.Title, QStringLiteral("Load parameters from 'pars' file"));
        QCOMPARE(seen.SelectedFilter, QStringLiteral("Parameters file (*.pars)"));
        QCOMPARE(TableTexts(w), table);
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), weight);
        QVERIFY(weight.contains(QLatin1Char('.')));

        // Saved again under another name: the same two files.
        auto again = AnswerWith(Folder.filePath(QStringLiteral("Cut2")), &seen);
        QVERIFY(ClickAndReturn(w, IDC_SAVE_PARS));
        QCOMPARE(Contents(Folder.filePath(QStringLiteral("Cut2.pars"))), pars);
        QCOMPARE(Contents(Folder.filePath(QStringLiteral("Cut2.txt"))), text);

        // Saved under the first name with another diameter: asked first; No keeps the files.
        QCOMPARE(w.Logic().Panel().ChangeParameter(7.0, CHANGE_SET), ChangeResult::Applied);
        MessageBoxAnswers no({QMessageBox::No});
        auto over = AnswerWith(Folder.filePath(QStringLiteral("Cut1")), &seen);
        QVERIFY(ClickAndReturn(w, IDC_SAVE_PARS));
        QVERIFY(no.AllAnswered());
        QVERIFY(no.Texts.value(0).contains(Folder.filePath(QStringLiteral("Cut1.txt"))));
        QCOMPARE(Contents(Folder.filePath(QStringLiteral("Cut1.pars"))), pars);
        MessageBoxAnswers yes({QMessageBox::Yes});
        auto overYes = AnswerWith(Folder.filePath(QStringLiteral("Cut1")), &seen);
        QVERIFY(ClickAndReturn(w, IDC_SAVE_PARS));
        QVERIFY(yes.AllAnswered());
        QVERIFY(Contents(Folder.filePath(QStringLiteral("Cut1.pars"))) != pars);
    }

    void exportKeysWriteIntoTheCurrentFolder()
    {
        ProgramWindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CutPath));
        // The count message: E outline vertices over F facets give 2E line indices and
        // 3 (E - 2F) triangle corners.
        int outline = 0;
        for (const FacetRing& r : t.App->Model.Facets)
            outline += int(r.Ring.size()) - 1;
        const int facets = int(t.App->Model.Facets.size());
        const QString counts = QStringLiteral("nVertex = 259\nnLines = %1\nnTriangles = %2\n")
                                   .arg(2 * outline)
                                   .arg(3 * (outline - 2 * facets));
        struct Case {
            Qt::Key key;
            QStringList files;
        };
        const Case cases[] = {
            {Qt::Key_F6, {"Sillanor.obj"}},
            {Qt::Key_F7, {"Sillanor.obj"}},
            {Qt::Key_F8, {"Sillanor.stl"}},
            {Qt::Key_F5, {"Color_A.js", "Color_B.js", "Index_B.js", "Vertex_A.js", "Vertex_B.js", "data.js",
                          "data_light.js"}},
            {Qt::Key_F9, {"Faces.js", "IndexTriangle.js", "VertexTriangle.js"}},
        };
        for (const Case& c : cases) {
            {
                MessageBoxAnswers no({QMessageBox::No});
                PressKey(w, c.key);
                QTRY_VERIFY(no.AllAnswered());
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
                QCOMPARE(FilesIn(Folder.path()), QStringList());
            }
            const bool webGL = c.key == Qt::Key_F5;
            MessageBoxAnswers yes(webGL ? std::deque{QMessageBox::Yes, QMessageBox::Ok} : std::deque{QMessageBox::Yes});
            PressKey(w, c.key);
            QTRY_VERIFY(yes.AllAnswered());
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(FilesIn(Folder.path()), c.files);
            if (webGL) {
                QCOMPARE(yes.Texts.value(0), QStringLiteral("Create files for WebGL?"));
                QCOMPARE(yes.Texts.value(1), counts);
            }
            // Numbers with a point whatever the locale: the STL file's corners.
            if (c.key == Qt::Key_F8) {
                const QString stl = QString::fromLatin1(Contents(Folder.filePath(QStringLiteral("Sillanor.stl"))));
                QVERIFY(stl.contains(QRegularExpression(QStringLiteral("\n  vertex -?[0-9]+\\.[0-9]{6} "))));
                QVERIFY(!stl.contains(QLatin1Char(',')));
            }
            for (const QString& name : FilesIn(Folder.path()))
                QFile::remove(Folder.filePath(name));
        }
    }

private:
    QTemporaryDir Folder;
    QString Previous;
};

GEMORA_UI_TEST_MAIN(FilesWindowTest)

#include "FilesWindowTest.moc"
