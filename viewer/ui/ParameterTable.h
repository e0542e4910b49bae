// The parameter table's control: a report list with a fixed header, grid lines and cells
// painted by the panel's colour rules, whose clicks are reported with the row and column hit.
#pragma once

#include <QTableWidget>
#include <functional>
#include <span>
#include <string>

#include "PanelRules.h"

class ParameterTable : public QTableWidget {
    Q_OBJECT
public:
    explicit ParameterTable(QWidget* parent);

    // Colours of a cell, and whether a row's arrow cells are drawn as buttons.
    void SetPainting(std::function<CellPaint(int row, int column)> cellPaint, std::function<bool(int row)> arrowRow);

    void SetColumns(std::span<const ColumnLayout> columns);
    void InsertRow(int row, std::span<const std::string> texts);
    void SetText(int row, int column, const std::string& text);
    // A cell's and a row's bounds in the coordinates of window (an ancestor); empty for a
    // cell or row the table does not have.
    PanelRect CellRectIn(const QWidget* window, int row, int column) const;
    PanelRect RowRectIn(const QWidget* window, int row) const;
    // Width of the area the rows are drawn in while the list has no rows (no scroll bar),
    // also before the list is first shown.
    int ClientWidth() const;

signals:
    // A click released over the list: row and column hit, -1 where none was.
    void LeftClicked(int row, int column);
    void RightClicked(int row, int column);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    friend class ParameterCellDelegate;
    std::function<CellPaint(int, int)> CellPaintOf;
    std::function<bool(int)> ArrowRow;
};
