// The vertex and planes tables: modeless windows that list the current model as numbers and
// follow the picked facet. Their rows come from VertexTable and PlanesTable.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "ReportTables.h"
#include "ToolWindowLayout.h"

class CGemoraApp;
class ParameterTable;

// Shows a table's columns and rows in a report list: rebuilt for a new layout, rewritten
// cell by cell otherwise.
void ShowTable(ParameterTable& list, const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows,
               TableUpdate update);

class CVertexDialog : public QDialog {
public:
    CVertexDialog(CGemoraApp& app, const QString& cutName, QWidget* parent);

    // WM_REFRESH_TABLE and WM_SELECT_FACET.
    void RefreshVertexList();
    void SelectFacet(int facet);

    ParameterTable* List() const { return ListControl; }
    QWidget* Control(int id) const { return Controls.at(id); }
    const VertexTable& Table() const { return Rows; }

private:
    CGemoraApp& App;
    std::map<int, QWidget*> Controls;
    ParameterTable* ListControl = nullptr;
    VertexTable Rows;
};

class CPlanesDialog : public QDialog {
public:
    // picked receives the facet of a row click (-1 for none).
    CPlanesDialog(CGemoraApp& app, const QString& pluginPath, std::function<void(int)> picked, QWidget* parent);

    void RefreshPlanesList();
    void SelectFacet(int facet);
    // The title names the plug-in file the rows come from.
    void ShowPluginPath(const QString& pluginPath);

    ParameterTable* List() const { return ListControl; }
    QWidget* Control(int id) const { return Controls.at(id); }
    const PlanesTable& Table() const { return Rows; }
    bool Maximized() const { return Layout.Maximized(); }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnClick(int row);
    void LayOut();

    CGemoraApp& App;
    std::function<void(int)> Picked;
    // The list first: building the controls sets it, and the layout starts from its size.
    ParameterTable* ListControl = nullptr;
    std::map<int, QWidget*> Controls;
    PlanesWindowLayout Layout;
    PlanesTable Rows;
};
