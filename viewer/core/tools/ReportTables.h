// The vertex and planes tables as texts: their columns, the cells of every row, the azimuth
// and slope of each facet, the cell colours and the selected facet. Coordinates are shown
// as fractions of the girdle diameter.
#pragma once

#include <string>
#include <vector>

#include "CutModel.h"
#include "GemoraApp.h"

inline constexpr const char* UndefinedText = "undefined";

// The selection colour of both tables and the planes table's column colours (0x00BBGGRR).
inline constexpr ColorRef SelectedRowColor = 0xA7FFA7;
inline constexpr ColorRef PlaneIndexColor = 0xE1E1FF;
inline constexpr ColorRef AzimuthColor = 0xE1FFFF;
inline constexpr ColorRef SlopeColor = 0xE1F5FF;
inline constexpr ColorRef PlaneEquationColor = 0xEDFFED;
inline constexpr ColorRef CoordinatesColor = 0xFFF7F7;
inline constexpr ColorRef VertexIndexColor = 0xE1F7F7;

// What SelectedAzimuth and SelectedSlope hold while no facet is picked.
inline constexpr double NoFacetAngle = -1000.0;

struct TableColumn {
    std::string Title;
    int Width;  // pixels
    bool operator==(const TableColumn&) const = default;
};
using TableRow = std::vector<std::string>;

// How a table changed when it was computed again.
enum class TableUpdate {
    Cells,   // same rows and columns: only texts to rewrite
    Layout,  // another cut's shape: the table is rebuilt
};

// A girdle diameter that coordinates can be divided by: finite, above 0 and not the preset
// a failed read leaves.
bool UsableDiameter(double diameter);

class VertexTable {
public:
    // Columns "Vertex", "X", "Y", "Z": u, 2u, 2u, 2u with u = clientWidth / 7.
    static std::vector<TableColumn> Columns(int clientWidth);

    // Rows of every vertex; Layout when the row count changed. The highlight follows the
    // selected facet's outline in facets.
    TableUpdate Fill(const std::vector<Point3D>& vertices, const std::vector<FacetRing>& facets, double diameter);
    // WM_SELECT_FACET: the rows of the facet's outline are highlighted; a facet that is not
    // one of facets highlights nothing.
    void SelectFacet(int facet, const std::vector<FacetRing>& facets);
    // "Reset color": no row highlighted.
    void ResetColor();
    bool RowHighlighted(int row) const;

    std::vector<TableRow> Rows;
    int SelectedFacet = -1;

private:
    std::vector<char> Highlighted;
};

class PlanesTable {
public:
    // Computes every row; Layout when the facet count or the longest outline changed.
    TableUpdate Fill(const std::vector<Point3D>& vertices, const std::vector<FacetRing>& facets, double diameter);
    // A click on row (-1 or beyond the last row: none): the picked facet, stored with its
    // azimuth and slope in the application (NoFacetAngle for none). The facet, or -1.
    int Click(int row, CGemoraApp& app);
    // WM_SELECT_FACET; a facet the table does not have selects none.
    void SelectFacet(int facet);
    ColorRef CellColor(int row, int column) const;

    std::vector<TableColumn> Columns;
    std::vector<TableRow> Rows;
    std::vector<double> Azimuths;  // degrees, UndefinedAzimuth for a horizontal facet
    std::vector<double> Slopes;    // degrees
    int VertexColumnCount = 0;
    int SelectedFacet = -1;
};
