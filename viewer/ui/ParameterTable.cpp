// The parameter table's control.
#include "ParameterTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ArrowPainter.h"
#include "Colors.h"
#include "Text1251.h"

// Draws each cell itself, replacing the standard item painting. The background and text colours
// come from the table's CellPaintOf callback. Each colour falls back to the palette's Base or Text
// colour where the cell asks for no colour of its own.
class ParameterCellDelegate : public QStyledItemDelegate {
public:
    // Parenting the delegate to the table ties its lifetime to the table's through QObject
    // ownership.
    explicit ParameterCellDelegate(ParameterTable& list) : QStyledItemDelegate(&list), List(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        // With no callback set, every cell falls back to palette colours.
        const CellPaint paint = List.CellPaintOf ? List.CellPaintOf(row, column) : CellPaint{false, 0, false, 0};
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, paint.OwnBackground ? FromColorRef(paint.Background)
                                                           : palette.color(QPalette::Base));
        painter->setPen(paint.OwnText ? FromColorRef(paint.Text) : palette.color(QPalette::Text));
        painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        // Drawn after the text, so the arrow picture lies over it. Only the two arrow columns get
        // one, and only in rows that ArrowRow accepts.
        if ((column == COL_DOWN || column == COL_UP) && List.ArrowRow && List.ArrowRow(row))
            PaintArrowPicture(*painter, ArrowCellPicture(column, ToPanelRect(option.rect)),
                              palette.color(QPalette::Button));
    }

private:
    ParameterTable& List;
};

// Cells cannot be edited or selected, and Tab leaves the table instead of moving between cells.
ParameterTable::ParameterTable(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new ParameterCellDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Whole rows: a press on a column's header selects nothing and scrolls nothing.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has a fixed height of the font's line height plus 4. For example, a 13-pixel font
    // gives 17-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Fixed, unmovable, unstretched columns keep exactly the widths SetColumns gives. This keeps
    // the columns in index order, which RowRectIn relies on.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
}

// Only stores the callbacks, with no repaint. The delegate reads them at each paint, so a change
// shows at the next repaint.
void ParameterTable::SetPainting(std::function<CellPaint(int, int)> cellPaint, std::function<bool(int)> arrowRow)
{
    CellPaintOf = std::move(cellPaint);
    ArrowRow = std::move(arrowRow);
}

void ParameterTable::SetColumns(std::span<const ColumnLayout> columns)
{
    // The column count is set first, so that the labels and widths below have columns to apply to.
    setColumnCount(int(columns.size()));
    QStringList titles;
    for (const ColumnLayout& c : columns)
        titles << FromCp1251(c.Title);
    setHorizontalHeaderLabels(titles);
    for (int i = 0; i < int(columns.size()); ++i)
        setColumnWidth(i, columns[size_t(i)].Width);
}

// Texts beyond the column count are dropped. Where there are fewer texts than columns, the
// remaining cells get no item until SetText creates one. For example, 3 texts in 5 columns leave
// columns 3 and 4 empty.
void ParameterTable::InsertRow(int row, std::span<const std::string> texts)
{
    insertRow(row);
    for (int column = 0; column < int(texts.size()) && column < columnCount(); ++column)
        SetText(row, column, texts[size_t(column)]);
}

void ParameterTable::SetText(int row, int column, const std::string& text)
{
    // The first set of a cell creates a centred item; later sets reuse it.
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, cell);
    }
    cell->setText(FromCp1251(text));
}

PanelRect ParameterTable::CellRectIn(const QWidget* window, int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    // visualRect is in viewport coordinates, so it is mapped from the viewport. The right and
    // bottom edges are exclusive. For example, a 50x17 cell at (10,20) in a viewport placed at
    // (2,25) in window gives {12,45,62,62}.
    const QRect cell = visualRect(model()->index(row, column));
    const QPoint origin = viewport()->mapTo(window, cell.topLeft());
    return {origin.x(), origin.y(), origin.x() + cell.width(), origin.y() + cell.height()};
}

PanelRect ParameterTable::RowRectIn(const QWidget* window, int row) const
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return {};
    const PanelRect first = CellRectIn(window, row, 0);
    const PanelRect last = CellRectIn(window, row, columnCount() - 1);
    // The row spans from the left and top of column 0 to the right and bottom of the last column.
    return {first.left, first.top, last.right, last.bottom};
}

// This is the frame's inner width, not the viewport's, so a vertical scroll bar is not subtracted
// from it.
int ParameterTable::ClientWidth() const { return contentsRect().width(); }

bool ParameterTable::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The panel keeps its own selection: the list only reports clicks.
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = indexAt(mouse->position().toPoint());
        // A release outside any cell, such as below the last row, reports -1 for both row and
        // column.
        const int row = index.isValid() ? index.row() : -1;
        const int column = index.isValid() ? index.column() : -1;
        if (mouse->button() == Qt::LeftButton)
            emit LeftClicked(row, column);
        else if (mouse->button() == Qt::RightButton)
            emit RightClicked(row, column);
        // Other buttons are consumed too, with no signal.
        return true;
    }
    default:
        // Wheel, paint and other events go on as usual, so scrolling still works.
        return QTableWidget::viewportEvent(event);
    }
}
