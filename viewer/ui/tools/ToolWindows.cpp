// The tool windows of the main window.
#include "ToolWindows.h"

#include <QFile>
#include <QScreen>
#include <QTimer>

#include "CGemoraDlg.h"
#include "CTuneDialog.h"
#include "GemoraApp.h"
#include "TableDialogs.h"
#include "Text1251.h"
#include "TextViewerDialog.h"

namespace {

// The texts compiled into the program (UTF-8).
const char* const HeaderResource = ":/texts/Quorvex.h";
// Both paths are read by ResourceText.
const char* const HelpResource = ":/texts/Help.txt";

// A resource that cannot be opened gives an empty text rather than an error.
QString ResourceText(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A text buffer of the application: up to its first NUL.
template <size_t N>
QString BufferText(const char (&buffer)[N])
{
    // Stops at the first NUL or after N bytes, so a buffer with no NUL stays bounded: a 4-byte
    // buffer "ab\0x" gives "ab".
    size_t n = 0;
    while (n < N && buffer[n] != '\0')
        ++n;
    return FromCp1251(std::string(buffer, n));
}

// Width and height, not right and bottom edges.
PixelRect ToPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The plug-in file the planes window's title names.
QString PluginPathText(CGemoraDlg& main) { return FromCp1251(main.Logic().PluginPath); }

// An open window on top with the keyboard focus; a minimised one is shown again, a maximised
// one stays maximised.
void BringForward(QWidget* window)
{
    if (window == nullptr) return;
    // Clears only the minimised bit, so a maximised window stays maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

ToolWindows::ToolWindows(CGemoraApp& app) : App(app) {}

// QPointer reads null for windows already closed and deleted, so only those still open are deleted
// here.
ToolWindows::~ToolWindows()
{
    delete Vertex;
    delete Planes;
    for (auto& viewer : Viewers)
        delete viewer;
}

void ToolWindows::Attach(CGemoraDlg& main) { Main = &main; }

CVertexDialog* ToolWindows::VertexDialog() const { return Vertex; }
CPlanesDialog* ToolWindows::PlanesDialog() const { return Planes; }
TextViewerDialog* ToolWindows::Viewer(TextViewerKind kind) const { return Viewers[size_t(kind)]; }

QString ToolWindows::CutName() const { return App.Plugin ? FromCp1251(App.Plugin->Name) : QString(); }

void ToolWindows::OpenVertexTable()
{
    // Needs Attach first; an already open table is left as it is.
    if (Main == nullptr || Vertex) return;
    Vertex = new CVertexDialog(App, CutName(), Main);
    CGemoraDlg* main = Main;
    // destroyed fires when the closed window deletes itself and clears the main window's flag. The
    // connection's context is main, so it goes when main does.
    QObject::connect(Vertex, &QObject::destroyed, main, [main] { main->Logic().VertexOpen = false; });
    // Placed before it is shown, as Place expects.
    Place(*Vertex, ToolSpot::RightOfMain);
    Vertex->show();
}

void ToolWindows::CloseVertexTable()
{
    // Closing deletes the window and, through destroyed, clears VertexOpen.
    if (Vertex) Vertex->close();
}

void ToolWindows::OpenPlanesTable()
{
    if (Main == nullptr || Planes) return;
    // A click in the planes table comes back through OnFacetPicked.
    Planes = new CPlanesDialog(App, PluginPathText(*Main), [this](int f) { OnFacetPicked(f); }, Main);
    CGemoraDlg* main = Main;
    QObject::connect(Planes, &QObject::destroyed, main, [main] { main->Logic().PlanesOpen = false; });
    Place(*Planes, ToolSpot::BelowMainMiddle);
    Planes->show();
}

void ToolWindows::OnFacetPicked(int facet)
{
    // The main view's selection is set at once; the view's message and the vertex table follow
    // from the event loop.
    Main->View().SelectedFacet = facet;
    // A QPointer, so the deferred call skips a vertex window closed in between.
    const QPointer<CVertexDialog> vertex = Vertex;
    CGemoraDlg* main = Main;
    // Queued with zero delay on Main: it runs after the current click is handled, and not at all
    // if Main is destroyed first.
    QTimer::singleShot(0, Main, [main, vertex, facet] {
        main->View().OnWndMsg(WM_SELECT_FACET, facet, 0);
        if (vertex) vertex->SelectFacet(facet);
    });
}

void ToolWindows::RefreshTables()
{
    if (Main == nullptr) return;
    const QPointer<CVertexDialog> vertex = Vertex;
    const QPointer<CPlanesDialog> planes = Planes;
    CGemoraDlg* main = Main;
    // Deferred so the tables read the model once the change is complete. The planes title is
    // redone too, because the plug-in path may have changed with it.
    QTimer::singleShot(0, Main, [main, vertex, planes] {
        if (vertex) vertex->RefreshVertexList();
        if (planes) {
            planes->ShowPluginPath(PluginPathText(*main));
            planes->RefreshPlanesList();
        }
    });
}

void ToolWindows::SelectFacetInTables(int facet)
{
    if (Main == nullptr) return;
    const QPointer<CVertexDialog> vertex = Vertex;
    const QPointer<CPlanesDialog> planes = Planes;
    // Unlike OnFacetPicked, this leaves the main view alone and only moves both tables' selection.
    QTimer::singleShot(0, Main, [vertex, planes, facet] {
        if (vertex) vertex->SelectFacet(facet);
        if (planes) planes->SelectFacet(facet);
    });
}

void ToolWindows::RunTune()
{
    if (Main == nullptr) return;
    // Modal and on the stack: exec returns once the dialog closes, and the dialog is destroyed
    // when this function ends.
    CTuneDialog dialog(App, Main);
    dialog.exec();
}

void ToolWindows::OpenCutHelp() { OpenViewer(TextViewerKind::CutHelp); }
void ToolWindows::OpenHelp() { OpenViewer(TextViewerKind::Help); }
void ToolWindows::OpenCodeText() { OpenViewer(TextViewerKind::CodeText); }
void ToolWindows::OpenQuorvexText() { OpenViewer(TextViewerKind::QuorvexText); }
void ToolWindows::CloseCutHelp() { CloseViewer(TextViewerKind::CutHelp); }
void ToolWindows::CloseCodeText() { CloseViewer(TextViewerKind::CodeText); }

void ToolWindows::BringToFront(SecondaryWindow window)
{
    // A window that is not open is null, and BringForward ignores it.
    switch (window) {
    case SecondaryWindow::VertexTable: BringForward(Vertex); break;
    case SecondaryWindow::PlanesTable: BringForward(Planes); break;
    case SecondaryWindow::CutHelp: BringForward(Viewer(TextViewerKind::CutHelp)); break;
    case SecondaryWindow::Help: BringForward(Viewer(TextViewerKind::Help)); break;
    }
}

void ToolWindows::Place(QWidget& tool, ToolSpot spot) const
{
    const QRect mainFrame = Main->frameGeometry();
    const QRect mainClient = Main->geometry();
    // The main window's frame width on each side: the outer frame minus the client area.
    const QMargins frame(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                         mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom());
    // The tool's frame is taken to match. A 300x200 tool with 8-pixel sides, an 8-pixel bottom and
    // a 30-pixel top becomes 316x238.
    const QSize size = tool.size().grownBy(frame);
    // The placement is computed within the available area of the main window's screen.
    const PixelRect r = PlaceToolWindow(spot, ToPixelRect(mainFrame), size.width(), size.height(),
                                        ToPixelRect(Main->screen()->availableGeometry()));
    // For a top-level window, move sets the frame's top-left corner, which is what the rectangle
    // gives.
    tool.move(r.x, r.y);
}

QString ToolWindows::ViewerText(const TextViewerRow& row) const
{
    QString text;
    switch (row.Source) {
    // Application buffers are read up to their first NUL.
    case TextSource::PluginCode: text = BufferText(App.CodeText); break;
    case TextSource::PluginHelp: text = BufferText(App.HelpText); break;
    case TextSource::InterfaceHeader: text = ResourceText(HeaderResource); break;
    case TextSource::BuiltInHelp: text = ResourceText(HelpResource); break;
    }
    // Plug-in texts end their lines with "\r\n"; the editor takes "\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // After the pairs are replaced, any lone CR also becomes a newline, so "a\rb" becomes two
    // lines.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void ToolWindows::OpenViewer(TextViewerKind kind)
{
    if (Main == nullptr) return;
    // A reference into Viewers, so the assignment below stores the new window.
    QPointer<TextViewerDialog>& viewer = Viewers[size_t(kind)];
    // An open viewer is brought forward and no second copy is made.
    if (viewer) {
        BringForward(viewer);
        return;
    }
    const TextViewerRow& row = TextViewer(kind);
    QString title = FromCp1251(row.TitlePrefix);
    // Cut-named viewers add the cut name, which is empty when no plug-in is loaded.
    if (row.CutNamed) title += CutName();
    viewer = new TextViewerDialog(row, title, ViewerText(row), Main);
    CGemoraDlg* main = Main;
    // Only CutHelp and Help clear an open flag when destroyed; the other two viewers have no flag
    // here.
    if (kind == TextViewerKind::CutHelp)
        QObject::connect(viewer, &QObject::destroyed, main, [main] { main->Logic().CutHelpOpen = false; });
    if (kind == TextViewerKind::Help)
        QObject::connect(viewer, &QObject::destroyed, main, [main] { main->Logic().HelpOpen = false; });
    // Placed centred on the main window before it is shown.
    Place(*viewer, ToolSpot::CentredOnMain);
    viewer->show();
}

void ToolWindows::CloseViewer(TextViewerKind kind)
{
    QPointer<TextViewerDialog>& slot = Viewers[size_t(kind)];
    // A raw copy is kept because the slot is cleared next.
    TextViewerDialog* viewer = slot;
    if (viewer == nullptr) return;
    // Forgotten now, though deleted later: a key pressed before then opens a new window
    // instead of bringing this one back. The caller has cleared the open flag; this window's
    // end must not clear a new window's.
    slot = nullptr;
    // Removes every destroyed connection from this window to Main, so its flag-clearing lambda no
    // longer runs.
    QObject::disconnect(viewer, &QObject::destroyed, Main, nullptr);
    // close leads to deletion later, through WA_DeleteOnClose.
    viewer->close();
}
