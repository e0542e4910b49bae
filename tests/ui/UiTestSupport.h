// Helpers of the window tests: the program's start-up around a QtTest object, answers to
// modal dialogs found while they are up, and loading a plug-in through the file dialog.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "CGemoraDlg.h"
#include "GemoraApp.h"
#include "MainWindowIds.h"
#include "ParameterTable.h"
#include "Startup.h"
#include "Text1251.h"
#include "ViewerTools.h"

// The test object runs after the same start-up as the program: Qt, then the C numeric locale.
#define GEMORA_UI_TEST_MAIN(TestClass)                   \
    int main(int argc, char** argv)                      \
    {                                                    \
        QApplication application(argc, argv);            \
        UseCNumericLocale();                             \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }

// Waits, polling the event loop, for the application's modal widget to be a visible T, then
// runs answer on it once. Construct it before the call that opens the dialog.
template <class T>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(T*)> answer, int timeoutMs = 20000) : Answer(std::move(answer))
    {
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, [this, timeoutMs] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible()) {
                Poll.stop();
                Done = true;
                Answer(dialog);
            } else if (Clock.elapsed() > timeoutMs) {
                Poll.stop();
            }
        });
        Clock.start();
        Poll.start();
    }
    bool Answered() const { return Done; }

private:
    std::function<void(T*)> Answer;
    QTimer Poll;
    QElapsedTimer Clock;
    bool Done = false;
};

// What the file dialog showed when it was answered.
struct FileDialogSeen {
    QString Title;
    QString Directory;
    QStringList Filters;
    QString SelectedFilter;
};

// Answers the next file dialog by typing path into its file-name field and pressing Enter,
// or with Cancel when path is empty.
inline std::unique_ptr<ModalAnswer<QFileDialog>> AnswerFileDialog(const QString& path, FileDialogSeen* seen = nullptr)
{
    return std::make_unique<ModalAnswer<QFileDialog>>([path, seen](QFileDialog* dialog) {
        if (seen != nullptr)
            *seen = {dialog->windowTitle(), dialog->directory().absolutePath(), dialog->nameFilters(),
                     dialog->selectedNameFilter()};
        if (path.isEmpty()) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// Answers the next message box with its "OK" button; text receives what it said.
inline std::unique_ptr<ModalAnswer<QMessageBox>> AnswerMessageBox(QString* text)
{
    return std::make_unique<ModalAnswer<QMessageBox>>([text](QMessageBox* box) {
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// Loads a plug-in file through "Load  Dll  Cut" and the file dialog; the main window is
// active again afterwards.
inline bool LoadThroughFileDialog(CGemoraDlg& window, const QString& path, FileDialogSeen* seen = nullptr)
{
    const auto answer = AnswerFileDialog(path, seen);
    static_cast<QAbstractButton*>(window.Control(IDC_LOAD_DLL_CUT))->click();
    window.activateWindow();
    return answer->Answered() && QTest::qWaitForWindowActive(&window);
}

// What the screen shows of a window, the view's own native window included (a widget grab
// leaves that out).
inline QPixmap ScreenShot(QWidget& window) { return window.screen()->grabWindow(window.winId()); }

// Whether the screen shows a widget of the window as the widget draws itself: the whole widget,
// nothing over it. On a scaled screen, where the two are rounded apart, that the screen shows
// more than one colour there.
inline bool DrawnOnScreen(QWidget& window, QWidget* widget)
{
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint place = widget->mapTo(&window, QPoint()) * window.devicePixelRatio();
    const QImage shown =
        ScreenShot(window).toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(place, own.size()));
    if (window.devicePixelRatio() == 1.0) return shown == own;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != shown.pixel(0, 0)) return true;
    return false;
}

// A widget's rectangle, and a cell's of the parameter list, in the window's coordinates.
inline QRect InWindow(QWidget& window, const QWidget* widget) { return {widget->mapTo(&window, QPoint()), widget->size()}; }

inline QRect CellInWindow(CGemoraDlg& window, int row, int column)
{
    const auto* table = static_cast<const ParameterTable*>(window.Control(IDC_PARAMETER_PANEL));
    const QRect cell = table->visualRect(table->model()->index(row, column));
    return {table->viewport()->mapTo(&window, cell.topLeft()), cell.size()};
}

// A control's text as the window shows it.
inline QString Shown(CGemoraDlg& window, int id) { return FromCp1251(window.ControlText(id)); }

// A fresh application object and its main window, shown and active.
struct WindowUnderTest {
    std::unique_ptr<CGemoraApp> App = std::make_unique<CGemoraApp>();
    std::unique_ptr<CGemoraDlg> Window = std::make_unique<CGemoraDlg>(*App);

    bool ShowActive()
    {
        Window->show();
        Window->activateWindow();
        return QTest::qWaitForWindowActive(Window.get(), 20000);
    }
};

// The same with the tool windows and file commands of the program, as start-up makes them.
struct ProgramWindowUnderTest {
    std::unique_ptr<CGemoraApp> App = std::make_unique<CGemoraApp>();
    ViewerTools Tools{*App};
    std::unique_ptr<CGemoraDlg> Window = std::make_unique<CGemoraDlg>(*App, &Tools);

    ProgramWindowUnderTest() { Tools.Attach(*Window); }
    bool ShowActive()
    {
        Window->show();
        Window->activateWindow();
        return QTest::qWaitForWindowActive(Window.get(), 20000);
    }
};
