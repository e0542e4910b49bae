// The vertex and planes tables.
#include "TableDialogs.h"

#include <QEvent>
#include <QPushButton>

#include "DialogControls.h"
#include "GemoraApp.h"
#include "ParameterTable.h"
#include "TemplateDialog.h"
#include "Text1251.h"
#include "ToolTemplates.h"

namespace {

// Title prefixes in code page 1251; the cut name or plug-in path is appended to them.
const char* const VertexTitle = "Vertex :   ";
const char* const PlanesTitle = "Planes :   ";
// A dialog window of the main window: the window manager keeps it above its owner.
const Qt::WindowFlags TableWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A table window of the given flags, its controls from t and its report list into list.
std::map<int, QWidget*> BuildTableDialog(QDialog& dialog, Qt::WindowFlags flags, const DialogTemplate& t,
                                         ParameterTable*& list)
{
    // The flags are set before any control is made and before the window is shown.
    dialog.setWindowFlags(flags);
    // The window deletes itself on close. ToolWindows holds it by QPointer, which then reads null.
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    // Only the report list is made here, as a ParameterTable whose pointer is written into list.
    // Standard kinds come from BuildFromTemplate.
    auto controls = BuildFromTemplate(dialog, t, [&dialog, &list](const ControlTemplate& control) -> QWidget* {
        if (control.Kind != ControlKind::ReportList) return nullptr;
        return list = new ParameterTable(&dialog);
    });
    // Ids 1 and 2 are looked up by number: 2 is hidden and 1's click accepts. at throws if the
    // template lacks either.
    controls.at(2)->hide();
    QObject::connect(static_cast<QPushButton*>(controls.at(1)), &QPushButton::clicked, &dialog, &QDialog::accept);
    // Accepting or rejecting ends in close, which deletes the window because of WA_DeleteOnClose.
    QObject::connect(&dialog, &QDialog::finished, &dialog, &QWidget::close);
    return controls;
}

}  // namespace

void ShowTable(ParameterTable& list, const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows,
               TableUpdate update)
{
    // Rebuilds when asked or when the shape changes: 12 rows shown and 14 given forces a rebuild.
    // Otherwise the cells are overwritten in place.
    if (update == TableUpdate::Layout || list.rowCount() != int(rows.size()) ||
        list.columnCount() != int(columns.size())) {
        // Clearing to zero first drops the old items before the new columns are set.
        list.setRowCount(0);
        list.setColumnCount(0);
        std::vector<ColumnLayout> layout;
        // The titles point into columns, so columns must outlive the SetColumns call.
        for (const TableColumn& c : columns)
            layout.push_back({c.Title.c_str(), c.Width});
        list.SetColumns(layout);
        list.setRowCount(int(rows.size()));
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        // A row with fewer texts than columns leaves its remaining cells as they were.
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c)
            list.SetText(r, c, rows[size_t(r)][size_t(c)]);
    }
    // Repaints so colours from the painting callback are redrawn even when no text changed.
    list.viewport()->update();
}

// ---------------------------------------------------------------------------------
// Vertex table
// ---------------------------------------------------------------------------------

CVertexDialog::CVertexDialog(CGemoraApp& app, const QString& cutName, QWidget* parent) : QDialog(parent), App(app)
{
    // The build writes ListControl through the reference, so the calls below need a report list in
    // the template.
    Controls = BuildTableDialog(*this, TableWindowFlags, VertexDialogTemplate(), ListControl);
    // A row uses SelectedRowColor only when the vertex table highlights it; the column is ignored.
    ListControl->SetPainting(
        [this](int row, int) { return CellPaint{Rows.RowHighlighted(row), SelectedRowColor, false, 0}; }, {});
    // Resetting changes only colours, not texts, so a repaint is enough.
    connect(static_cast<QPushButton*>(Controls.at(IDC_VERTEX_RESET_COLOR)), &QPushButton::clicked, this, [this] {
        Rows.ResetColor();
        ListControl->viewport()->update();
    });
    setWindowTitle(FromCp1251(VertexTitle) + cutName);
    RefreshVertexList();
}

void CVertexDialog::RefreshVertexList()
{
    // Fill tells whether the layout must be rebuilt. Column widths come from the list's current
    // client width.
    const TableUpdate update = Rows.Fill(App.Model.Vertices, App.Model.Facets, App.GirdleDiameter);
    ShowTable(*ListControl, VertexTable::Columns(ListControl->ClientWidth()), Rows.Rows, update);
}

void CVertexDialog::SelectFacet(int facet)
{
    // Selecting changes only how rows are painted, so updating the viewport is enough.
    Rows.SelectFacet(facet, App.Model.Facets);
    ListControl->viewport()->update();
}

// ---------------------------------------------------------------------------------
// Planes table
// ---------------------------------------------------------------------------------

CPlanesDialog::CPlanesDialog(CGemoraApp& app, const QString& pluginPath, std::function<void(int)> picked,
                             QWidget* parent)
    : QDialog(parent), App(app), Picked(std::move(picked)),
      Controls(
          BuildTableDialog(*this, TableWindowFlags | Qt::WindowMinMaxButtonsHint, PlanesDialogTemplate(), ListControl)),
      Layout(ListControl->width(), ListControl->height())
{
    // Every cell is painted, each in its own colour from the planes table.
    ListControl->SetPainting(
        [this](int row, int column) { return CellPaint{true, Rows.CellColor(row, column), false, 0}; }, {});
    // Left clicks pass only the row on; the column is dropped.
    connect(ListControl, &ParameterTable::LeftClicked, this, [this](int row, int) { OnClick(row); });
    // Replaces the caption BuildFromTemplate set from the template.
    ShowPluginPath(pluginPath);
    RefreshPlanesList();
}

void CPlanesDialog::ShowPluginPath(const QString& pluginPath) { setWindowTitle(FromCp1251(PlanesTitle) + pluginPath); }

void CPlanesDialog::RefreshPlanesList()
{
    // Same fill-then-show order as the vertex table; here the columns come from the table itself.
    const TableUpdate update = Rows.Fill(App.Model.Vertices, App.Model.Facets, App.GirdleDiameter);
    ShowTable(*ListControl, Rows.Columns, Rows.Rows, update);
}

void CPlanesDialog::SelectFacet(int facet)
{
    Rows.SelectFacet(facet);
    ListControl->viewport()->update();
}

void CPlanesDialog::OnClick(int row)
{
    // Click turns the row into a facet; Picked, when set, gets it after the repaint is asked for.
    const int facet = Rows.Click(row, App);
    ListControl->viewport()->update();
    if (Picked) Picked(facet);
}

void CPlanesDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Maximising, minimising and restoring change the window state, so the layout is recomputed
    // then too, not only on resize.
    if (event->type() == QEvent::WindowStateChange) LayOut();
}

void CPlanesDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The base handler runs first, then the list and OK button are fitted to the new size.
    LayOut();
}

void CPlanesDialog::LayOut()
{
    // Uses the outer frame size, title bar included, not the client size.
    const QSize window = frameGeometry().size();
    const auto placement = Layout.Update(isMaximized(), isMinimized(), window.width(), window.height());
    // An empty result leaves the list and button where they are.
    if (!placement) return;
    ListControl->setGeometry(ToQRect(placement->List));
    // Control 1, the OK button, only moves; its size is kept.
    Controls.at(1)->move(placement->OkX, placement->OkY);
}
