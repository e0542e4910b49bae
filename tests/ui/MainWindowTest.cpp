// The main window without GL (offscreen platform): its layout from the template, every
// control whole above the status bar at the smallest size, the bar's parts at every width,
// the bar over the controls it covers below the smallest size, the value editor above its
// row and gone once committed, the controls over the list following its scroll and shown only
// in its view, the keys and Alt with them, "Full Screen" with no window manager's word to wait
// for, loading a plug-in through the file dialog, refused files, the red texts of a held value,
// closing, and numbers in the C locale whatever the user's locale.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include <clocale>
#include <cstdio>

#include "DialogControls.h"
#include "DialogTemplate.h"
#include "KeyMap.h"
#include "KeyTranslation.h"
#include "ParameterTable.h"
#include "PanelRules.h"
#include "UiTestSupport.h"
#include "ViewTexts.h"

namespace {

const QString CubePath = QStringLiteral(GEMORA_FIXTURE_DIR "/Cube.so");
// A cut with rows down the list's lower part, which the status bar covers in a window below
// its smallest size.
const QString ManyRowsPath = QStringLiteral(GEMORA_PLUGIN_DIR "/Tavorin.so");

ParameterTable* TableOf(CGemoraDlg& window) { return static_cast<ParameterTable*>(window.Control(IDC_PARAMETER_PANEL)); }

int RowOfId(CGemoraDlg& window, int id)
{
    for (int row = 0; row < window.Logic().Panel().RowCount(); ++row) {
        if (window.Logic().Panel().CellText(row, COL_ID) == std::to_string(id)) return row;
    }
    return -1;
}

// Clicks a row's Value cell, types text into the editor that opens and presses Enter.
void TypeValue(CGemoraDlg& window, int id, const QString& text)
{
    ParameterTable* table = TableOf(window);
    const int row = RowOfId(window, id);
    QVERIFY(row >= 0);
    const QRect cell = table->visualRect(table->model()->index(row, COL_VALUE));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget* edit = window.Control(IDC_VALUE_EDIT);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString ValueOf(CGemoraDlg& window, int id)
{
    const int row = RowOfId(window, id);
    return row >= 0 ? TableOf(window)->item(row, COL_VALUE)->text() : QString();
}

QColor TextColor(CGemoraDlg& window, int id) { return window.Control(id)->palette().color(QPalette::WindowText); }

bool Checked(CGemoraDlg& window, int id) { return static_cast<QCheckBox*>(window.Control(id))->isChecked(); }

// Resizes the window through its platform window, as a window manager does, which may grant
// a size below the window's smallest one; true once the window has that size.
bool GrantSize(QWidget& window, const QSize& size)
{
    window.windowHandle()->resize(size);
    return QTest::qWaitFor([&] { return window.size() == size; });
}

QList<QLabel*> StatusParts(CGemoraDlg& window)
{
    return window.Control(IDC_STATUS_BAR)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// A grab in one pixel format, whether the widget grabbed was a window or a control.
QImage Picture(const QPixmap& grab) { return grab.toImage().convertToFormat(QImage::Format_RGB32); }

// Whether an image holds more than one colour: some text or frame is drawn in it.
bool Inked(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    return false;
}

// What the window shows of a part of it (in its coordinates), and what the parameter list alone
// draws there: the two differ where a control lies over the list.
QImage ShownPart(CGemoraDlg& window, const QRect& part) { return Picture(window.grab(part)); }

QImage ListAlone(CGemoraDlg& window, const QRect& part)
{
    ParameterTable* table = TableOf(window);
    return Picture(table->grab(QRect(table->mapFrom(&window, part.topLeft()), part.size())));
}

// The edges of the list's view, inside its frame, header and scroll bars.
enum ViewEdge { TopEdge, BottomEdge, LeftEdge, RightEdge };

// The part of the list (in the window's coordinates) that lies beyond an edge of its view.
QRect BeyondTheView(CGemoraDlg& window, ViewEdge edge)
{
    ParameterTable* table = TableOf(window);
    const QRect list = InWindow(window, table);
    const QRect view = InWindow(window, table->viewport());
    switch (edge) {
    case TopEdge: return {list.topLeft(), QPoint(list.right(), view.top() - 1)};
    case BottomEdge: return {QPoint(list.left(), view.bottom() + 1), list.bottomRight()};
    case LeftEdge: return {list.topLeft(), QPoint(view.left() - 1, list.bottom())};
    default: return {QPoint(view.right() + 1, list.top()), list.bottomRight()};
    }
}

// A list height that shows the header and rows rows (a fraction cuts the last one), with room
// for the horizontal scroll bar.
int ListHeightFor(ParameterTable* table, double rows)
{
    return table->horizontalHeader()->height() + int(rows * table->rowHeight(0)) +
           table->horizontalScrollBar()->sizeHint().height() + 2 * table->frameWidth();
}

// A click of the left button at a point of the window, delivered to what lies under it there.
void ClickAt(CGemoraDlg& window, QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }

// Selects a row, its arrow buttons shown, and opens the value editor on it, as two clicks do;
// true once the editor has the focus.
bool OpenValueEditor(CGemoraDlg& window, int row)
{
    ClickAt(window, CellInWindow(window, row, COL_NAME).center());
    ClickAt(window, CellInWindow(window, row, COL_VALUE).center());
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == window.Control(IDC_VALUE_EDIT); });
}

// Types a text that is no number into the open value editor and leaves it by a key: the box
// "Error input string!" is answered, and the window is active again (offscreen, as a window
// manager makes it once the box is gone). True when all of that happened.
bool LeaveWithARefusedText(CGemoraDlg& window, Qt::Key key)
{
    QString said;
    const auto box = AnswerMessageBox(&said);
    QWidget* edit = window.Control(IDC_VALUE_EDIT);
    QTest::keyClicks(edit, QStringLiteral("1,5"));
    QTest::keyClick(edit, key);
    if (!QTest::qWaitFor([&] { return box->Answered(); }) || said != QStringLiteral("Error input string!"))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, 20000);
}

// Whether the window shows the inside of a control over the list as the control draws itself,
// something drawn in it (its frame's rounded corners blend with what lies under them). Both
// pictures are taken with no event between them, so that a caret is drawn alike in each.
bool ShowsItsOwnInside(CGemoraDlg& window, QWidget* control)
{
    const QRect inside = control->rect().adjusted(3, 3, -3, -3);
    const QImage shown = Picture(window.grab(inside.translated(InWindow(window, control).topLeft())));
    const QImage own = Picture(control->grab(inside));
    return Inked(own) && shown == own;
}

// Whether the window shows a cell of the list as the list alone draws it: nothing lies over it.
bool ShowsTheListsOwnCell(CGemoraDlg& window, int row, int column)
{
    const QRect inside = CellInWindow(window, row, column).adjusted(2, 2, -2, -2);
    return ShownPart(window, inside) == ListAlone(window, inside);
}

// Turns the wheel over a widget, notches down (negative) or up, sideways or not.
void Wheel(QWidget* widget, int notches, bool sideways)
{
    const QPoint delta = sideways ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &wheel);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void keysTranslateToTheirVirtualKeys()
    {
        struct Case {
            int key;
            Qt::KeyboardModifiers modifiers;
            int expected;
        };
        const Case cases[] = {
            {Qt::Key_W, Qt::NoModifier, 'W'},
            {Qt::Key_4, Qt::NoModifier, '4'},
            {Qt::Key_Dollar, Qt::ShiftModifier, '4'},  // Shift + 4 reports its character
            {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
            {Qt::Key_Dollar, Qt::NoModifier, 0},        // a dollar typed without Shift is no digit
            {Qt::Key_4, Qt::KeypadModifier, 0},
            {Qt::Key_Less, Qt::ShiftModifier, VK_OEM_COMMA},
            {Qt::Key_F5, Qt::NoModifier, VK_F5},
            {Qt::Key_Down, Qt::NoModifier, VK_DOWN},
            {Qt::Key_Home, Qt::AltModifier, VK_HOME},
            {Qt::Key_End, Qt::NoModifier, VK_END},
            {Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR},
            {Qt::Key_PageDown, Qt::AltModifier, VK_NEXT},
        };
        for (const Case& c : cases)
            QCOMPARE(VirtualKeyOf(c.key, c.modifiers), c.expected);
    }

    void layoutFollowsTheTemplate()
    {
        WindowUnderTest t;
        CGemoraDlg& w = *t.Window;
        const DialogTemplate& dialog = MainDialogTemplate();
        QCOMPARE(w.font().family(), QStringLiteral("MS Shell Dlg"));
        QCOMPARE(w.font().pointSize(), 8);
        const DialogBaseUnits units = BaseUnitsOf(w.font());
        QVERIFY(units.CharWidth > 0 && units.CharHeight > 0);
        QCOMPARE(w.size(), ToQRect(DialogRectToPixels({0, 0, 674, 422}, units)).size());
        for (const ControlTemplate& c : dialog.Controls) {
            QWidget* control = w.Control(c.Id);
            QVERIFY2(control != nullptr, qPrintable(QString::number(c.Id)));
            QCOMPARE(control->geometry(), ToQRect(DialogRectToPixels(c.Rect, units)));
            if (c.Caption[0] != '\0' && c.Kind != ControlKind::GroupBox)
                QCOMPARE(Shown(w, c.Id), QString::fromLatin1(c.Caption));
        }
        QCOMPARE(w.ViewArea()->geometry(), w.Control(IDC_VIEW_PLACE)->geometry());
        QWidget* status = w.Control(IDC_STATUS_BAR);
        QCOMPARE(status->geometry().bottom(), w.height() - 1);
        QCOMPARE(status->width(), w.width());

        // Start-up state: the flags' boxes, facet edges on, the tools that need a plug-in off.
        const std::pair<int, bool> boxes[] = {
            {IDC_ADDITIONAL_TEST, false}, {IDC_BACK_PLANES, false},    {IDC_CHECK_CONVEX, true},
            {IDC_CHECK_BROKEN_PLANES, true}, {IDC_CHECK_CORRECT, true}, {IDC_VEMAR_NAMES, false},
            {IDC_ADDITIONAL_PARS, false}, {IDC_SHOW_AXES, true},      {IDC_FACET_LABELS, false},
            {IDC_FACET_EDGE, true},       {IDC_FACET_FILL, false},
        };
        for (const auto& [id, on] : boxes)
            QVERIFY2(Checked(w, id) == on, qPrintable(QString::number(id)));
        QVERIFY(!w.Control(IDC_HELP_CUT)->isEnabled());
        QVERIFY(!w.Control(IDC_VERTEX)->isEnabled());
        QVERIFY(!w.Control(IDC_PLANES)->isEnabled());
        QCOMPARE(TableOf(w)->columnCount(), int(COLUMN_COUNT));
        QCOMPARE(TableOf(w)->rowCount(), 0);
        QCOMPARE(w.windowTitle(), QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1));
        QVERIFY(static_cast<QPushButton*>(w.Control(IDOK))->isDefault());
    }

    void smallestWindowShowsEveryControlWhole()
    {
        // At the smallest size the window takes, every control lies whole in it above the
        // status bar: the window shows them as it does with room to spare.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, ManyRowsPath));
        // The two pictures below are taken apart in time: no caret may blink in them.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
        QRect controls = w.ViewArea()->geometry();
        for (const ControlTemplate& c : MainDialogTemplate().Controls)
            controls |= w.Control(c.Id)->geometry();
        QWidget* bar = w.Control(IDC_STATUS_BAR);

        const QSize roomy = w.size() + QSize(100, 100);
        w.resize(roomy);
        QCOMPARE(w.size(), roomy);
        QVERIFY(!controls.intersects(bar->geometry()));
        const QImage shownRoomy = w.grab().toImage();

        w.resize(1, 1);
        QCOMPARE(w.size(), w.minimumSize());
        QVERIFY(w.rect().contains(controls));
        QVERIFY(!controls.intersects(bar->geometry()));
        QVERIFY(w.grab().toImage().copy(controls) == shownRoomy.copy(controls));
    }

    void statusBarPartsShareTheBarAtEveryWidth()
    {
        // At the opening width the parts end at a thirteenth, at two thirds and at the end of
        // the client width. At every width, also below the smallest one, which a small screen
        // or some window managers give, the facet part shows "Facet = " and a number of three
        // digits whole, with the room it needs taken from the vertex part, and the start of
        // each part's text shows in the bar.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QWidget* bar = w.Control(IDC_STATUS_BAR);
        const QList<QLabel*> parts = StatusParts(w);
        QCOMPARE(parts.size(), 3);
        // The text the view writes for a picked facet.
        w.SetStatusText(0, FacetNumberText(999));
        const QSize opened = w.size();
        for (int width : {opened.width(), 950, 700, opened.width() + 200}) {
            QVERIFY(GrantSize(w, {width, opened.height()}));
            const QString at = QStringLiteral("window %1 wide").arg(width);
            QCOMPARE(bar->geometry(), QRect(0, w.height() - bar->height(), width, bar->height()));
            QVERIFY2(w.grab(bar->geometry()).toImage() == bar->grab().toImage(), qPrintable(at));
            // Each part runs from the edge of the one before to 2 pixels short of its own.
            for (int i = 1; i < 3; ++i)
                QCOMPARE(parts[i]->geometry().left(), parts[i - 1]->geometry().right() + 1 + 2);
            QCOMPARE(parts[2]->geometry().left(), width * 2 / 3);
            QCOMPARE(parts[2]->geometry().right() + 1 + 2, width);
            if (width == opened.width()) QCOMPARE(parts[0]->geometry().right() + 1 + 2, width / 13);
            // The facet part is as wide as its label asks for to show the whole text.
            QVERIFY2(parts[0]->width() >= parts[0]->sizeHint().width(),
                     qPrintable(at + QStringLiteral(": %1 < %2").arg(parts[0]->width()).arg(parts[0]->sizeHint().width())));
            for (int i = 0; i < 3; ++i) {
                // The text as the window shows it: the whole facet text, the first letters of
                // the others.
                const QString shownText = i == 0 ? parts[i]->text() : parts[i]->text().left(3);
                const QRect start = parts[i]->contentsRect() &
                                    QRect(parts[i]->contentsRect().topLeft(),
                                          QSize(parts[i]->fontMetrics().horizontalAdvance(shownText),
                                                parts[i]->contentsRect().height()));
                const QRect shown = start.translated(parts[i]->mapTo(&w, QPoint()));
                const QString which = at + QStringLiteral(", part %1").arg(i);
                QVERIFY2(bar->geometry().contains(shown), qPrintable(which));
                const QImage own = Picture(parts[i]->grab(start));
                QVERIFY2(Inked(own), qPrintable(which));
                QVERIFY2(Picture(w.grab(shown)) == own, qPrintable(which));
            }
        }
    }

    void statusBarShowsOnlyItselfAtEverySize()
    {
        // Below the window's smallest size, which some window managers grant, the bar lies over
        // the left panel's lower controls and the list's lower rows, with the value editor of a
        // row it crosses: what shows in its rectangle is the bar alone, its three parts with
        // their texts.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, ManyRowsPath));
        QWidget* bar = w.Control(IDC_STATUS_BAR);
        const QList<QLabel*> parts = StatusParts(w);
        QCOMPARE(parts.size(), 3);
        const QString texts[] = {QStringLiteral("Facet = "), QStringLiteral("Vertex: "), QStringLiteral("Plane: ")};
        ParameterTable* table = TableOf(w);
        const QSize opened = w.size();
        // From the view whole above the bar up to the height the window opens with.
        const int least = w.ViewArea()->geometry().bottom() + 1 + bar->height();
        int editorsUnderTheBar = 0;
        for (int height : {least, (2 * least + opened.height()) / 3, (least + 2 * opened.height()) / 3, opened.height()}) {
            QVERIFY(GrantSize(w, {opened.width(), height}));
            const QRect r = bar->geometry();
            // The editor opens over the last row the bar covers, where there is one.
            for (int row = table->rowCount() - 1; row >= 0; --row) {
                const QRect cell = table->visualRect(table->model()->index(row, COL_VALUE));
                if (!cell.translated(table->viewport()->mapTo(&w, QPoint())).intersects(r)) continue;
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
                QVERIFY(w.Control(IDC_VALUE_EDIT)->isVisible());
                ++editorsUnderTheBar;
                break;
            }
            const QString at = QStringLiteral("window %1 high").arg(height);
            QVERIFY2(w.grab(r).toImage() == bar->grab().toImage(), qPrintable(at));
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(parts[i]->isVisible() && !parts[i]->geometry().isEmpty(), qPrintable(at));
                QCOMPARE(parts[i]->text(), texts[i]);
            }
        }
        QVERIFY(editorsUnderTheBar > 0);
    }

    void valueEditorShowsAboveItsRow()
    {
        // The editor opened on a row's Value cell is what the window shows there: what the
        // user types, not the row's value under it.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        const QRect cell = table->visualRect(table->model()->index(RowOfId(w, 1), COL_VALUE));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        auto* edit = static_cast<QLineEdit*>(w.Control(IDC_VALUE_EDIT));
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("987.654"));
        QCOMPARE(edit->text(), QStringLiteral("987.654"));
        QVERIFY(table->geometry().contains(edit->geometry()));
        QVERIFY(ShowsItsOwnInside(w, edit));
    }

    void aCommittedValueEditorGoes_data()
    {
        QTest::addColumn<int>("way");  // how the editor loses the focus
        QTest::newRow("Tab") << 0;
        QTest::newRow("a click on a check box") << 1;
        QTest::newRow("a press on the list's scroll bar") << 2;
        QTest::newRow("a press on \">\"") << 3;
    }

    void aCommittedValueEditorGoes()
    {
        // However the value editor loses the focus, its commit runs and it goes: what shows over
        // the Value cell is the row's value, which a step that follows changes.
        QFETCH(int, way);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        const int row = RowOfId(w, 10);
        QVERIFY(OpenValueEditor(w, row));
        QWidget* edit = w.Control(IDC_VALUE_EDIT);
        QTest::keyClicks(edit, QStringLiteral("1.5"));
        switch (way) {
        case 0: QTest::keyClick(edit, Qt::Key_Tab); break;
        case 1: ClickAt(w, InWindow(w, w.Control(IDC_SHOW_AXES)).center()); break;
        case 2: ClickAt(w, InWindow(w, TableOf(w)->horizontalScrollBar()).center()); break;
        default: ClickAt(w, InWindow(w, w.Control(IDC_STEP_UP)).center()); break;  // released at once: no step
        }
        QTRY_VERIFY(QApplication::focusWidget() != edit);
        QCOMPARE(ValueOf(w, 10), QStringLiteral("1.50"));
        QVERIFY(!edit->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(ValueOf(w, 10), QStringLiteral("1.60"));
        QVERIFY(ShowsTheListsOwnCell(w, row, COL_VALUE));
    }

    void theFocusKeepsTheEditorsPlaceOnceItGoes_data()
    {
        QTest::addColumn<int>("way");       // how the editor goes while it has the focus
        QTest::addColumn<bool>("forward");  // Tab, else Shift+Tab
        QTest::addColumn<int>("reached");
        const char* ways[] = {"Return", "Esc", "Return on a refused text", "the window left and come back to"};
        for (int way = 0; way < 4; ++way) {
            QTest::newRow(qPrintable(QStringLiteral("%1, then Tab").arg(ways[way])))
                << way << true << int(IDC_CHECK_CONVEX);
            QTest::newRow(qPrintable(QStringLiteral("%1, then Shift+Tab").arg(ways[way])))
                << way << false << int(IDC_STEP_UP);
        }
    }

    void theFocusKeepsTheEditorsPlaceOnceItGoes()
    {
        // However the value editor goes while it has the focus, the keyboard goes on from its
        // place in the tab order, as from the open editor: Tab reaches "Is Convex", Shift+Tab the
        // row's ">", each scrolled into view in a window smaller than its controls, and Return
        // there closes nothing.
        QFETCH(int, way);
        QFETCH(bool, forward);
        QFETCH(int, reached);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QVERIFY(GrantSize(w, w.minimumSize() - QSize(200, 150)));
        QScrollBar* across = w.ControlsScroller()->horizontalScrollBar();
        QTRY_VERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        QVERIFY(OpenValueEditor(w, RowOfId(w, 10)));
        QWidget* edit = w.Control(IDC_VALUE_EDIT);
        switch (way) {
        case 0:
            QTest::keyClicks(edit, QStringLiteral("1.5"));
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(ValueOf(w, 10), QStringLiteral("1.50"));
            break;
        case 1:
            QTest::keyClicks(edit, QStringLiteral("1.5"));
            QTest::keyClick(edit, Qt::Key_Escape);
            break;
        case 2: QVERIFY(LeaveWithARefusedText(w, Qt::Key_Return)); break;
        default: {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other, 20000));
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w, 20000));
            break;
        }
        }
        QTRY_VERIFY(!edit->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w));
        const QRect shownBefore = InWindow(w, w.ControlsScroller()->viewport());
        QTest::keyClick(&w, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(w.FocusedControl(), reached);
        QVERIFY(shownBefore.contains(InWindow(w, w.Control(reached))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(w.isVisible());
        QCOMPARE(w.result(), 0);
    }

    void aRefusedTextStaysUntilTheValueMovesOn_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Right") << 0;
        QTest::newRow("\">\" held") << 1;
        QTest::newRow("the list scrolled sideways") << 2;
    }

    void aRefusedTextStaysUntilTheValueMovesOn()
    {
        // A text refused as no number stays over the Value cell for the user to mend, also as the
        // list scrolls under it, until a step moves the row's value on: then the window shows
        // the list's own cell, which reads the stepped value.
        QFETCH(int, way);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        const int row = RowOfId(w, 10);
        QVERIFY(OpenValueEditor(w, row));
        auto* edit = static_cast<QLineEdit*>(w.Control(IDC_VALUE_EDIT));
        QVERIFY(LeaveWithARefusedText(w, Qt::Key_Tab));
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("1,5"));
        switch (way) {
        case 0: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); break;
        case 1: {
            t.App->RepeatNumber = 1;
            QWidget* up = w.Control(IDC_STEP_UP);
            QTest::mousePress(up, Qt::LeftButton);
            QTRY_COMPARE(ValueOf(w, 10), QStringLiteral("1.10"));
            QTest::mouseRelease(up, Qt::LeftButton);
            break;
        }
        default: {
            const QPoint from = InWindow(w, edit).topLeft() - CellInWindow(w, row, COL_VALUE).topLeft();
            QScrollBar* bar = table->horizontalScrollBar();
            bar->setValue(bar->value() + bar->singleStep());
            QVERIFY(bar->value() > 0);
            QVERIFY(InWindow(w, table->viewport()).contains(CellInWindow(w, row, COL_VALUE)));
            QCOMPARE(InWindow(w, edit).topLeft() - CellInWindow(w, row, COL_VALUE).topLeft(), from);
            break;
        }
        }
        if (way == 2) {
            QVERIFY(edit->isVisible());
            QVERIFY(ShowsItsOwnInside(w, edit));
            QCOMPARE(ValueOf(w, 10), QStringLiteral("1.00"));
            return;
        }
        QCOMPARE(ValueOf(w, 10), QStringLiteral("1.10"));
        QVERIFY(!edit->isVisible());
        QVERIFY(ShowsTheListsOwnCell(w, row, COL_VALUE));
    }

    void offscreenPlatformShowsThePlainView()
    {
        // Also run with DISPLAY set, where a GL context could be made through GLX but the
        // offscreen platform still counts as one without OpenGL.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QCOMPARE(w.ViewWidget(), nullptr);
        QVERIFY(w.ViewArea()->isVisible());
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QVERIFY(!w.grab().isNull());
        QCOMPARE(Shown(w, IDC_CUT_NAME), QStringLiteral("Cube"));
    }

    void fullScreenShowsTheViewAlone()
    {
        // No window manager's word is read off X11: Qt's maximise counts. "Full Screen" gives
        // the whole window to the view and hides the controls; shown normal again, the window
        // shows them again.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        const QSize normal = w.size();
        QTest::mouseClick(w.Control(IDC_FULL_SCREEN), Qt::LeftButton);
        QTRY_VERIFY(w.isMaximized());
        QTRY_VERIFY(w.View().FullScreen);
        QTRY_VERIFY(w.width() > normal.width() && w.height() > normal.height());
        QTRY_COMPARE(QSize(w.View().Width, w.View().Height), w.size());
        QCOMPARE(QRect(w.ControlsScroller()->mapTo(&w, QPoint()), w.ControlsScroller()->size()), w.rect());
        for (int id : FullScreenControls)
            QVERIFY2(!w.Control(id)->isVisible(), qPrintable(QString::number(id)));

        w.showNormal();
        QTRY_VERIFY(!w.View().FullScreen);
        QTRY_COMPARE(w.size(), normal);
        for (int id : FullScreenControls) {
            const bool staysHidden = id == IDC_STEP_DOWN || id == IDC_STEP_UP || id == IDC_VALUE_EDIT;
            QVERIFY2(w.Control(id)->isVisible() == !staysHidden, qPrintable(QString::number(id)));
        }
    }

    void loadsAPlugInThroughTheFileDialog()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        FileDialogSeen seen;
        QVERIFY(LoadThroughFileDialog(w, CubePath, &seen));

        const QString plugins = QStringLiteral(GEMORA_PLUGIN_DIR);
        QCOMPARE(seen.Directory, QDir(plugins).exists() ? QDir(plugins).absolutePath() : QDir::currentPath());
        QCOMPARE(seen.Filters.size(), 2);
        QVERIFY(seen.Filters[0].contains(QStringLiteral("(*)")));
        QVERIFY(seen.Filters[1].contains(QStringLiteral("(*.so)")));
        QCOMPARE(seen.SelectedFilter, seen.Filters[1]);

        QCOMPARE(Shown(w, IDC_CUT_NAME), QStringLiteral("Cube"));
        QCOMPARE(Shown(w, IDC_CLASS_ID), QStringLiteral("{6A1F3C20-51D2-4E0B-9A41-1C7E02B358C6}"));
        QCOMPARE(Shown(w, IDC_SYMMETRY), QStringLiteral("4"));
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), QStringLiteral("3.80"));  // 3.522 x 216 mm^3 / 200
        QCOMPARE(Shown(w, IDC_CUT_NUMBER), QStringLiteral("0"));
        QCOMPARE(w.windowTitle(), QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1) +
                                      QStringLiteral("     ") + CubePath);
        QCOMPARE(TextColor(w, IDC_CUT_NAME), QColor(Qt::black));
        QVERIFY(RowOfId(w, 4126) >= 0);
        QCOMPARE(TableOf(w)->item(RowOfId(w, 1), COL_VALUE)->text(), QStringLiteral("6.00"));
        QVERIFY(w.Control(IDC_VERTEX)->isEnabled());
        QVERIFY(w.Control(IDC_PLANES)->isEnabled());
        QVERIFY(t.App->Plugin != nullptr);
    }

    void cancelledFileDialogChangesNothing()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        const QString title = w.windowTitle();
        QVERIFY(LoadThroughFileDialog(w, QString()));
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(Shown(w, IDC_CUT_NAME), QStringLiteral("Cube"));
        QVERIFY(t.App->Plugin != nullptr);
    }

    void fileThatIsNotAPlugInIsRefused()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("notes.so")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a shared library\n");
        file.close();
        QString said;
        QWidget* owner = nullptr;
        ModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
            said = box->text();
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(LoadThroughFileDialog(w, file.fileName()));
        QVERIFY(answer.Answered());
        QCOMPARE(said, QStringLiteral("Problem with DLL !"));
        QCOMPARE(owner, static_cast<QWidget*>(&w));
        QCOMPARE(TableOf(w)->rowCount(), 0);
        QCOMPARE(TableOf(w)->columnCount(), 0);
        QVERIFY(!w.Control(IDC_VERTEX)->isEnabled());
        QVERIFY(!w.Control(IDC_PLANES)->isEnabled());
        QVERIFY(t.App->Plugin == nullptr);
        QVERIFY(t.App->PluginModule == nullptr);
    }

    void heldValueTurnsNameAndWeightRed()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTest::mouseClick(w.Control(IDC_ADDITIONAL_TEST), Qt::LeftButton);
        QVERIFY(t.App->AdditionalTest);

        // A height of 0 fails the plug-in's check: held, shown in the row, and red.
        TypeValue(w, 4126, QStringLiteral("0"));
        QTRY_COMPARE(TextColor(w, IDC_CUT_NAME), QColor(Qt::red));
        QCOMPARE(TextColor(w, IDC_CARAT_WEIGHT), QColor(Qt::red));
        QCOMPARE(TableOf(w)->item(RowOfId(w, 4126), COL_VALUE)->text(), QStringLiteral("0.00"));
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), QStringLiteral("3.80"));

        // A sound value is applied: black again, and the weight of the taller box.
        TypeValue(w, 4126, QStringLiteral("2"));
        QTRY_COMPARE(TextColor(w, IDC_CUT_NAME), QColor(Qt::black));
        QCOMPARE(TextColor(w, IDC_CARAT_WEIGHT), QColor(Qt::black));
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), QStringLiteral("7.61"));  // 3.522 x 432 / 200
    }

    void keysGoThroughTheKeyboardMap()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QCOMPARE(w.Logic().Panel().SelectedRow, 0);

        // An option key toggles its flag, and the box follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
        QVERIFY(t.App->BackPlanesVisible);
        QVERIFY(Checked(w, IDC_BACK_PLANES));
        // Down selects the next row, Right steps it up by the number step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(w.Logic().Panel().SelectedRow, RowOfId(w, 10));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(ValueOf(w, 10), QStringLiteral("1.10"));
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), QStringLiteral("4.18"));  // 3.522 x 6 x 6.6 x 6 / 200

        // Esc in the value editor puts its text back and closes it; nothing is applied.
        ParameterTable* table = TableOf(w);
        const QRect cell = table->visualRect(table->model()->index(RowOfId(w, 1), COL_VALUE));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QWidget* edit = w.Control(IDC_VALUE_EDIT);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!edit->isVisible());
        QCOMPARE(ValueOf(w, 1), QStringLiteral("6.00"));
        QVERIFY(w.isVisible());
    }

    void arrowKeysLeaveTheFocusOnTheArrowButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focus");
        QTest::newRow("Right") << int(Qt::Key_Right) << int(IDC_STEP_UP);
        QTest::newRow("Left") << int(Qt::Key_Left) << int(IDC_STEP_DOWN);
        QTest::newRow("Down") << int(Qt::Key_Down) << int(IDC_STEP_UP);
        QTest::newRow("Up") << int(Qt::Key_Up) << int(IDC_STEP_UP);
    }

    void arrowKeysLeaveTheFocusOnTheArrowButtons()
    {
        // The keyboard map selects or steps and gives the focus to "<" or ">"; the key then
        // reaches the control that had the focus, but no control's own arrow-key focus move
        // runs, so the next key still reaches the arrow button (not the next box along).
        QFETCH(int, key);
        QFETCH(int, focus);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        for (int press = 1; press <= 2; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(w.FocusedControl(), focus);
        }
        // Space meant for the button reaches no box along the way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(t.App->CheckConvex);
        QVERIFY(Checked(w, IDC_CHECK_CONVEX));
    }

    void anArrowKeyOnTheSliderStepsTheRowAndReachesTheSlider_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");  // of the selected row afterwards
        QTest::addColumn<int>("position");   // of the slider afterwards
        QTest::newRow("Right") << int(Qt::Key_Right) << QStringLiteral("6.10") << 3;
        QTest::newRow("Left") << int(Qt::Key_Left) << QStringLiteral("5.90") << 1;
    }

    void anArrowKeyOnTheSliderStepsTheRowAndReachesTheSlider()
    {
        // The keyboard map steps the selected row and returns the key unhandled: it goes on to the
        // control that had the focus, the step slider, which moves; its steps change only when its
        // thumb is let go.
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(int, position);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        auto* slider = static_cast<QSlider*>(w.Control(IDC_STEP_SLIDER));
        slider->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(slider));
        QCOMPARE(slider->value(), 2);
        QTest::keyClick(slider, Qt::Key(key));
        QCOMPARE(ValueOf(w, 1), value);
        QCOMPARE(slider->value(), position);
        QCOMPARE(w.Logic().Panel().NumberStep, 0.1);
    }

    void altWithALetterIsNotTheKeyMaps_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("Alt+q") << int(Qt::Key_Q) << int(Qt::AltModifier) << false;
        QTest::newRow("Alt+e") << int(Qt::Key_E) << int(Qt::AltModifier) << false;
        QTest::newRow("Shift+q") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+e") << int(Qt::Key_E) << int(Qt::ControlModifier) << true;
    }

    void altWithALetterIsNotTheKeyMaps()
    {
        // A letter pressed with Alt toggles no option; with Shift or Ctrl it does, as alone.
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, toggles);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        const int box = key == Qt::Key_Q ? IDC_BACK_PLANES : IDC_CHECK_CONVEX;
        const bool before = Checked(w, box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Checked(w, box), before != toggles);
        QCOMPARE(key == Qt::Key_Q ? t.App->BackPlanesVisible : t.App->CheckConvex, before != toggles);
    }

    void altWithANavigationKeyDoesNothing_data()
    {
        // Each key, with that control focused, moves the focus or scrolls when Alt is not taken
        // for a system key. Home is pressed once the list is at its end.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focus");  // the control that has the focus
        const std::pair<const char*, int> arrows[] = {
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
        for (const auto& [name, key] : arrows) {
            QTest::newRow(qPrintable(QStringLiteral("Alt+%1 on \"<\"").arg(name))) << key << int(IDC_STEP_DOWN);
            QTest::newRow(qPrintable(QStringLiteral("Alt+%1 on \">\"").arg(name))) << key << int(IDC_STEP_UP);
        }
        const std::pair<const char*, int> onTheList[] = {
            {"Left", Qt::Key_Left}, {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
            {"Home", Qt::Key_Home}, {"End", Qt::Key_End},       {"PageUp", Qt::Key_PageUp},
            {"PageDown", Qt::Key_PageDown}};
        for (const auto& [name, key] : onTheList)
            QTest::newRow(qPrintable(QStringLiteral("Alt+%1 on the list").arg(name))) << key << int(IDC_PARAMETER_PANEL);
    }

    void altWithANavigationKeyDoesNothing()
    {
        // A window smaller than its controls, scrolled part way, its list shorter than its rows:
        // Alt with a key that navigates moves no focus, scrolls neither the controls nor the list,
        // and steps nothing.
        QFETCH(int, key);
        QFETCH(int, focus);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QVERIFY(GrantSize(w, w.minimumSize() - QSize(200, 150)));
        ParameterTable* table = TableOf(w);
        table->resize(table->width(), ListHeightFor(table, 1.5));
        const int row = RowOfId(w, 10);
        ClickAt(w, CellInWindow(w, row, COL_NAME).center());
        QTRY_COMPARE(w.Logic().Panel().SelectedRow, row);
        w.Control(focus)->setFocus();
        QTRY_COMPARE(w.FocusedControl(), focus);
        QScrollArea* scroller = w.ControlsScroller();
        QScrollBar* bars[] = {scroller->horizontalScrollBar(), scroller->verticalScrollBar(),
                              table->horizontalScrollBar(), table->verticalScrollBar()};
        for (QScrollBar* bar : bars) {
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue((bar->maximum() + 1) / 2);
        }
        // The list's selected row at its top, its first column shown; at its end for Home.
        table->verticalScrollBar()->setValue(row);
        table->horizontalScrollBar()->setValue(0);
        if (key == Qt::Key_Home) QTest::keyClick(table, Qt::Key_End);
        const auto scrolled = [&] {
            QList<int> values;
            for (QScrollBar* bar : bars) values << bar->value();
            return values;
        };
        const QList<int> before = scrolled();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QTest::qWait(50);
        QCOMPARE(w.FocusedControl(), focus);
        QCOMPARE(scrolled(), before);
        QCOMPARE(w.Logic().Panel().SelectedRow, row);
        QCOMPARE(ValueOf(w, 10), QStringLiteral("1.00"));
    }

    void theControlsOverTheListFollowItsScroll_data()
    {
        QTest::addColumn<int>("way");  // 0 the wheel, 1 End, 2 the scroll bar
        QTest::newRow("the sideways wheel") << 0;
        QTest::newRow("End, the list focused") << 1;
        QTest::newRow("the list's scroll bar") << 2;
    }

    void theControlsOverTheListFollowItsScroll()
    {
        // However the list scrolls, "<" and ">" keep their places over their cells of the selected
        // row and the open value editor over its cell: a press at the centre of the ">" cell as
        // drawn steps the value up.
        QFETCH(int, way);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        const int row = RowOfId(w, 10);
        QVERIFY(OpenValueEditor(w, row));
        QScrollBar* bar = table->horizontalScrollBar();
        QCOMPARE(bar->value(), 0);
        const std::pair<int, int> placed[] = {
            {IDC_STEP_DOWN, COL_DOWN}, {IDC_STEP_UP, COL_UP}, {IDC_VALUE_EDIT, COL_VALUE}};
        // Where each lies from its cell, as placed.
        const auto offsets = [&] {
            QList<QPoint> from;
            for (const auto& [id, column] : placed)
                from << InWindow(w, w.Control(id)).topLeft() - CellInWindow(w, row, column).topLeft();
            return from;
        };
        const QList<QPoint> unscrolled = offsets();
        switch (way) {
        case 0: Wheel(table->viewport(), -10, true); break;
        case 1:
            table->setFocus();
            QTest::keyClick(table, Qt::Key_End);
            break;
        default: bar->setValue(bar->maximum()); break;
        }
        QVERIFY(bar->value() > 0);
        QCOMPARE(offsets(), unscrolled);
        t.App->RepeatNumber = 1;
        const QPoint up = CellInWindow(w, row, COL_UP).center();
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, up);
        QTRY_COMPARE(ValueOf(w, 10), QStringLiteral("1.10"));
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, up);
    }

    void clicksLeaveTheListWhereItIsScrolled_data()
    {
        QTest::addColumn<bool>("header");
        QTest::newRow("a row's name") << false;
        QTest::newRow("the first column's header") << true;
    }

    void clicksLeaveTheListWhereItIsScrolled()
    {
        // What the pointer is on stays under it: the list keeps its columns where the user
        // scrolled them, its first one partly out of view.
        QFETCH(bool, header);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        QScrollBar* bar = table->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        if (header) {
            QHeaderView* titles = table->horizontalHeader();
            const QRect section(titles->sectionViewportPosition(0), 0, titles->sectionSize(0), titles->height());
            ClickAt(w, (QRect(titles->viewport()->mapTo(&w, section.topLeft()), section.size()) &
                        InWindow(w, titles->viewport())).center());
        } else {
            ClickAt(w, CellInWindow(w, RowOfId(w, 4126), COL_NAME).center());
            QCOMPARE(w.Logic().Panel().SelectedRow, RowOfId(w, 4126));
        }
        QCOMPARE(bar->value(), bar->maximum());
    }

    void theControlsOverTheListShowOnlyInItsView_data()
    {
        QTest::addColumn<int>("edge");
        QTest::newRow("the header, a row scrolled under it") << int(TopEdge);
        QTest::newRow("the horizontal scroll bar") << int(BottomEdge);
        QTest::newRow("the list's frame") << int(LeftEdge);
        QTest::newRow("the vertical scroll bar") << int(RightEdge);
    }

    void theControlsOverTheListShowOnlyInItsView()
    {
        // The value editor and the arrow buttons over a row that an edge of the list's view cuts
        // show, and take clicks, only inside the view: beyond the edge the window shows the list
        // as the list alone draws itself, and the pointer hits the list there.
        QFETCH(int, edge);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        QScrollBar* across = table->horizontalScrollBar();
        QScrollBar* down = table->verticalScrollBar();
        const int row = RowOfId(w, 10);
        const QRect value = table->visualRect(table->model()->index(row, COL_VALUE));
        switch (edge) {
        case TopEdge:
            table->resize(table->width(), ListHeightFor(table, 2.5));
            QTRY_VERIFY(down->maximum() >= row);
            down->setValue(row);
            break;
        case BottomEdge: table->resize(table->width(), ListHeightFor(table, row + 0.5)); break;
        case LeftEdge: {
            // Room for the Value and "<" cells only: the list scrolls as far as the Value column.
            const QRect stepDown = table->visualRect(table->model()->index(row, COL_DOWN));
            table->resize(2 * table->frameWidth() + down->sizeHint().width() + value.width() + stepDown.width(),
                          ListHeightFor(table, 2.5));
            QTRY_VERIFY(across->maximum() >= COL_VALUE);
            across->setValue(COL_VALUE);
            break;
        }
        default:
            // The view's right edge, by the vertical scroll bar, cuts the Value cell in half.
            table->resize(2 * table->frameWidth() + down->sizeHint().width() + value.center().x(),
                          ListHeightFor(table, 2.5));
            QTRY_VERIFY(down->isVisible());
            break;
        }
        const QRect view = InWindow(w, table->viewport());
        QTRY_VERIFY(view.intersects(CellInWindow(w, row, COL_VALUE)));
        if (edge == LeftEdge) QCOMPARE(CellInWindow(w, row, COL_VALUE).left(), view.left());
        ClickAt(w, (CellInWindow(w, row, COL_VALUE) & view).center());
        QTRY_COMPARE(QApplication::focusWidget(), w.Control(IDC_VALUE_EDIT));
        QWidget* panel = w.ControlsPanel();
        const QRect beyond = BeyondTheView(w, ViewEdge(edge));
        bool editorCut = false;
        for (int id : {IDC_VALUE_EDIT, IDC_STEP_DOWN, IDC_STEP_UP}) {
            QWidget* control = w.Control(id);
            QVERIFY(control->isVisible());
            const QRect whole = InWindow(w, control);
            const QRect outside = whole & beyond;
            if (outside.isEmpty()) continue;
            editorCut |= id == IDC_VALUE_EDIT;
            const QString what = QStringLiteral("control %1").arg(id);
            QVERIFY2(ShownPart(w, outside) == ListAlone(w, outside), qPrintable(what));
            QVERIFY2(panel->childAt(panel->mapFrom(&w, outside.center())) != control, qPrintable(what));
            if (const QRect inView = whole & view; !inView.isEmpty())
                QCOMPARE(panel->childAt(panel->mapFrom(&w, inView.center())), control);
        }
        QVERIFY(editorCut);
    }

    void theClipFollowsTheListsViewAsItsScrollBarComesAndGoes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("column");  // the cell it lies over
        QTest::newRow("the value editor") << int(IDC_VALUE_EDIT) << int(COL_VALUE);
        QTest::newRow("\"<\"") << int(IDC_STEP_DOWN) << int(COL_DOWN);
        QTest::newRow("\">\"") << int(IDC_STEP_UP) << int(COL_UP);
    }

    void theClipFollowsTheListsViewAsItsScrollBarComesAndGoes()
    {
        // A control whose cell reaches the list's right edge: shortened below its rows, the list
        // gains its vertical scroll bar, as after a load that brings more rows, and the control,
        // which does not move, no longer shows over the bar; lengthened again, it shows whole.
        QFETCH(int, id);
        QFETCH(int, column);
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        QScrollBar* down = table->verticalScrollBar();
        const int row = RowOfId(w, 10);
        const int rows = table->rowCount();
        const QRect cell = table->visualRect(table->model()->index(row, column));
        table->resize(2 * table->frameWidth() + cell.right() + 1, ListHeightFor(table, rows + 0.5));
        QTRY_VERIFY(!down->isVisible());
        ClickAt(w, CellInWindow(w, row, COL_VALUE).center());
        QTRY_COMPARE(QApplication::focusWidget(), w.Control(IDC_VALUE_EDIT));
        QWidget* control = w.Control(id);
        QWidget* panel = w.ControlsPanel();
        const QRect placed = InWindow(w, control);

        table->resize(table->width(), ListHeightFor(table, rows - 1.5));
        QTRY_VERIFY(down->isVisible());
        QCOMPARE(InWindow(w, control), placed);
        const QRect overBar = placed & InWindow(w, down);
        QVERIFY(!overBar.isEmpty());
        QVERIFY(ShownPart(w, overBar) == ListAlone(w, overBar));
        QVERIFY(panel->childAt(panel->mapFrom(&w, overBar.center())) != control);

        table->resize(table->width(), ListHeightFor(table, rows + 0.5));
        QTRY_VERIFY(!down->isVisible());
        QCOMPARE(InWindow(w, control), placed);
        QCOMPARE(panel->childAt(panel->mapFrom(&w, overBar.center())), control);
    }

    void theArrowButtonsShowOnlyInTheListsView()
    {
        // A list too short for its rows, scrolled down: the buttons over a row half under the
        // header show the part still in the list's view, and nothing once the row is out of it;
        // what lies under the rest is the list, as drawn and to the pointer. Unscrolled, they lie
        // whole over the first row, as placed. A step by the key scrolls the row back.
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        ParameterTable* table = TableOf(w);
        table->resize(table->width(), ListHeightFor(table, 2));
        QScrollBar* down = table->verticalScrollBar();
        QTRY_VERIFY(down->maximum() >= 2);
        const int row = RowOfId(w, 10);
        ClickAt(w, CellInWindow(w, row, COL_NAME).center());
        QTRY_COMPARE(w.Logic().Panel().SelectedRow, row);
        QWidget* panel = w.ControlsPanel();
        const QRect view = InWindow(w, table->viewport());
        const auto shown = [&](const QRect& part) { return ShownPart(w, part); };
        const auto listAlone = [&](const QRect& part) { return ListAlone(w, part); };
        for (int rows : {1, 2}) {
            down->setValue(rows);
            for (int id : {IDC_STEP_DOWN, IDC_STEP_UP}) {
                QWidget* button = w.Control(id);
                const QRect whole = InWindow(w, button);
                const QRect inView = whole & view;
                const QRect outside = rows == 1 ? QRect(whole.topLeft(), QPoint(whole.right(), view.top() - 1)) : whole;
                QVERIFY(rows == 1 ? !inView.isEmpty() && !outside.isEmpty() : inView.isEmpty());
                QVERIFY(shown(outside) == listAlone(outside));
                QVERIFY(panel->childAt(panel->mapFrom(&w, outside.center())) != button);
                if (!inView.isEmpty()) QCOMPARE(panel->childAt(panel->mapFrom(&w, inView.center())), button);
            }
        }
        // Unscrolled, the buttons over the first row reach over the header's lower edge whole.
        down->setValue(0);
        ClickAt(w, CellInWindow(w, 0, COL_NAME).center());
        QTRY_COMPARE(w.Logic().Panel().SelectedRow, 0);
        for (int id : {IDC_STEP_DOWN, IDC_STEP_UP}) {
            QWidget* button = w.Control(id);
            const QRect whole = InWindow(w, button);
            QVERIFY(whole.top() < view.top());
            const QRect overHeader(whole.topLeft(), QPoint(whole.right(), view.top() - 1));
            QVERIFY(shown(overHeader) != listAlone(overHeader));
            QCOMPARE(panel->childAt(panel->mapFrom(&w, overHeader.center())), button);
        }
        // A key that steps the row brings it back into the list's view, its buttons with it.
        ClickAt(w, CellInWindow(w, row, COL_NAME).center());
        down->setValue(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(ValueOf(w, 10), QStringLiteral("1.10"));
        for (int column : {int(COL_VALUE), int(COL_UP)}) QVERIFY(view.contains(CellInWindow(w, row, column)));
        QVERIFY(view.contains(InWindow(w, w.Control(IDC_STEP_UP)).center()));
    }

    void heldArrowButtonRepeatsUpToTheRepeatNumber()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        t.App->RepeatNumber = 3;
        QWidget* up = w.Control(IDC_STEP_UP);
        QVERIFY(up->isVisible());

        // Released within the first delay: no step.
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::qWait(200);
        QCOMPARE(ValueOf(w, 1), QStringLiteral("6.00"));

        // Held: one step per delay, and no more than the repeat number while still held.
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_COMPARE(ValueOf(w, 1), QStringLiteral("6.30"));
        QTest::qWait(300);
        QCOMPARE(ValueOf(w, 1), QStringLiteral("6.30"));
        QTest::mouseRelease(up, Qt::LeftButton);
    }

    void releaseTheArrowButtonNeverSawEndsItsRepeat()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        t.App->RepeatNumber = 3;
        QWidget* up = w.Control(IDC_STEP_UP);
        // Pressed, then let go over another window (as over a step's message box).
        QTest::mousePress(up, Qt::LeftButton);
        QTest::mouseRelease(w.Control(IDC_CUT_NAME), Qt::LeftButton);
        QTest::qWait(400);
        QCOMPARE(ValueOf(w, 1), QStringLiteral("6.00"));
        QVERIFY(!static_cast<QAbstractButton*>(up)->isDown());
    }

    void stepSliderTakesEffectWhenTheThumbIsReleased()
    {
        WindowUnderTest t;
        CGemoraDlg& w = *t.Window;
        auto* slider = static_cast<QSlider*>(w.Control(IDC_STEP_SLIDER));
        QCOMPARE(slider->value(), 2);
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(w.Logic().Panel().NumberStep, 0.1);
        slider->setSliderDown(true);
        slider->setSliderPosition(4);
        slider->setSliderDown(false);
        QCOMPARE(w.Logic().Panel().NumberStep, 1.0);
        QCOMPARE(w.Logic().Panel().PercentStep, 0.1);
    }

    void cutNumberOutsideTheListIsRefused()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        auto* edit = static_cast<QLineEdit*>(w.Control(IDC_CUT_NUMBER));
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);

        // The cube lists one cut: "1" is refused; "-0" means 0 and passes quietly.
        edit->selectAll();
        QString said;
        const auto refusal = AnswerMessageBox(&said);
        QTest::keyClicks(edit, QStringLiteral("1"));
        QVERIFY(refusal->Answered());
        QCOMPARE(said, QStringLiteral("Error input string!"));
        QCOMPARE(t.App->CutIndex, 0);

        edit->selectAll();
        QString nothing;
        const auto quiet = AnswerMessageBox(&nothing);
        QTest::keyClicks(edit, QStringLiteral("-0"));
        QVERIFY(!quiet->Answered());
        QCOMPARE(t.App->CutIndex, 0);
        QCOMPARE(Shown(w, IDC_CUT_NAME), QStringLiteral("Cube"));
    }

    void escapeNeverClosesEnterOnOkDoes()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w.isVisible());

        w.Control(IDOK)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.Control(IDOK));
        QTest::keyClick(w.Control(IDOK), Qt::Key_Return);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(t.App->Plugin == nullptr);
        QVERIFY(t.App->PluginModule == nullptr);
    }

    void closeBoxUnloadsThePlugIn()
    {
        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QVERIFY(t.App->Plugin == nullptr);
        QVERIFY(t.App->PluginModule == nullptr);
    }

    void numbersUseTheCLocale()
    {
        // Run with a comma-decimal user locale, the environment says so and Qt took it up.
        if (qEnvironmentVariableIsSet("GEMORA_EXPECT_COMMA_LOCALE"))
            QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));

        WindowUnderTest t;
        QVERIFY(t.ShowActive());
        CGemoraDlg& w = *t.Window;
        QVERIFY(LoadThroughFileDialog(w, CubePath));
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), QStringLiteral("3.80"));
        TypeValue(w, 1, QStringLiteral("6.5"));
        QTRY_COMPARE(TableOf(w)->item(RowOfId(w, 1), COL_VALUE)->text(), QStringLiteral("6.50"));
        QCOMPARE(Shown(w, IDC_CARAT_WEIGHT), QStringLiteral("4.84"));  // 3.522 x 6.5^3 / 200
    }
};

GEMORA_UI_TEST_MAIN(MainWindowTest)

#include "MainWindowTest.moc"
