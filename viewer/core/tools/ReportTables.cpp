// Rows, angles and colours of the vertex and planes tables.
#include "ReportTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FacetAngles.h"

namespace {

// What CGemoraApp::GirdleDiameter holds after a failed read.
constexpr double FailedDiameterPreset = 1001.0;

// These strings are the titles of the plane-equation column and of every coordinates column that
// PlanesTable::Fill builds.
const char* const PlaneEquationTitle = "nx          ny           nz                dist";
const char* const CoordinatesTitle = "x          y          z";

// snprintf writes into a 64-character buffer, so any text longer than 63 characters is cut rather
// than overrunning it.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatIndex(int value) { return std::to_string(value); }

// Ring entries are plain ints, so both negative indices and those past the last vertex are
// rejected before any indexing.
bool VertexExists(int index, const std::vector<Point3D>& vertices)
{
    return index >= 0 && index < int(vertices.size());
}

// A coordinate as a fraction of the diameter, or "undefined" when nothing usable divides it.
std::string Scaled(double value, double diameter, const char* format)
{
    // For example, value 2.5 with diameter 10 and "%8.6f" gives "0.250000", while diameter 0 gives
    // UndefinedText.
    return UsableDiameter(diameter) ? Format(format, value / diameter) : UndefinedText;
}

struct FacetPlane {
    bool Defined = false;
    Plane3D Plane;
};

// The plane through the outline's first three corners, each divided by the diameter.
FacetPlane PlaneOf(const FacetRing& facet, const std::vector<Point3D>& vertices, double diameter)
{
    FacetPlane result;
    // An outline with fewer than three corners has no plane, so its row shows undefined angles and
    // an undefined equation.
    if (facet.Ring.size() < 3) return result;
    Point3D p[3];
    for (int k = 0; k < 3; ++k) {
        const int v = facet.Ring[size_t(k)];
        if (!VertexExists(v, vertices)) return result;
        // Without a usable diameter the plane is taken in millimetres: its normal is the same.
        const double scale = UsableDiameter(diameter) ? diameter : 1.0;
        const Point3D& q = vertices[size_t(v)];
        p[k] = Point3D(q.x / scale, q.y / scale, q.z / scale);
    }
    // Defined is whatever CreatePlane_3Points returns, so when it returns false the row is handled
    // exactly like a missing corner.
    result.Defined = result.Plane.CreatePlane_3Points(p[0], p[1], p[2]);
    return result;
}

std::string PlaneEquationCell(const FacetPlane& plane, double diameter)
{
    if (!plane.Defined) return UndefinedText;
    const UnitVector3D n = plane.Plane.normal();
    std::string cell = " {  {" + Format(" %8.4f", n.x) + Format(" %8.4f", n.y) + Format(" %8.4f", n.z) + "  }";
    // The normal does not depend on the scale, so it is always written. The distance GetD is in
    // diameter units only when the diameter was usable; otherwise it reads undefined.
    cell += UsableDiameter(diameter) ? Format(" %8.4f", plane.Plane.GetD()) : std::string(" ") + UndefinedText;
    return cell + "  }";
}

std::string CoordinatesCell(int v, const std::vector<Point3D>& vertices, double diameter)
{
    if (!VertexExists(v, vertices) || !UsableDiameter(diameter)) return UndefinedText;
    const Point3D& p = vertices[size_t(v)];
    return Format("%5.2f", p.x / diameter) + "   " + Format("%5.2f", p.y / diameter) + "   " +
           Format("%5.2f", p.z / diameter);
}

}  // namespace

bool UsableDiameter(double diameter)
{
    // This rejects NaN, infinities, zero, negatives and exactly 1001.0. For example, 1001.0 gives
    // false and 1000.5 gives true.
    return std::isfinite(diameter) && diameter > 0.0 && diameter != FailedDiameterPreset;
}

// ---------------------------------------------------------------------------------
// Vertex table
// ---------------------------------------------------------------------------------

std::vector<TableColumn> VertexTable::Columns(int clientWidth)
{
    // Integer division: a width of 704 gives u = 100 and widths 100, 200, 200, 200, so 4 pixels
    // stay unused.
    const int u = clientWidth / 7;
    return {{"Vertex", u}, {"X", 2 * u}, {"Y", 2 * u}, {"Z", 2 * u}};
}

TableUpdate VertexTable::Fill(const std::vector<Point3D>& vertices, const std::vector<FacetRing>& facets,
                              double diameter)
{
    // The kind is decided from the old rows before they are cleared. Only a change in count forces
    // Layout, so 12 vertices replaced by 12 others give Cells.
    const TableUpdate update = Rows.size() == vertices.size() ? TableUpdate::Cells : TableUpdate::Layout;
    Rows.clear();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Point3D& p = vertices[i];
        Rows.push_back({FormatIndex(int(i)), Scaled(p.x, diameter, "%8.6f"), Scaled(p.y, diameter, "%8.6f"),
                        Scaled(p.z, diameter, "%8.6f")});
    }
    // This reapplies the current selection to the new rows: Highlighted is resized, and a selected
    // facet no longer in facets drops to -1.
    SelectFacet(SelectedFacet, facets);
    return update;
}

void VertexTable::SelectFacet(int facet, const std::vector<FacetRing>& facets)
{
    SelectedFacet = facet >= 0 && facet < int(facets.size()) ? facet : -1;
    Highlighted.assign(Rows.size(), 0);
    if (SelectedFacet < 0) return;
    // Ring entries outside the rows are skipped, so the other corners of such an outline still
    // light up.
    for (int v : facets[size_t(SelectedFacet)].Ring) {
        if (v >= 0 && v < int(Highlighted.size())) Highlighted[size_t(v)] = 1;
    }
}

void VertexTable::ResetColor()
{
    SelectedFacet = -1;
    Highlighted.assign(Rows.size(), 0);
}

bool VertexTable::RowHighlighted(int row) const
{
    return row >= 0 && row < int(Highlighted.size()) && Highlighted[size_t(row)] != 0;
}

// ---------------------------------------------------------------------------------
// Planes table
// ---------------------------------------------------------------------------------

TableUpdate PlanesTable::Fill(const std::vector<Point3D>& vertices, const std::vector<FacetRing>& facets,
                              double diameter)
{
    int longest = 0;
    for (const FacetRing& f : facets)
        longest = std::max(longest, int(f.Ring.size()));
    // The empty-columns test makes the first Fill report Layout even with zero facets, where 0
    // rows and a longest of 0 would otherwise match.
    const TableUpdate update = Rows.size() == facets.size() && longest == VertexColumnCount && !Columns.empty()
                                   ? TableUpdate::Cells
                                   : TableUpdate::Layout;
    VertexColumnCount = longest;

    // Columns are rebuilt on every Fill, Cells included: four fixed columns, then one index and
    // one coordinates column per corner. A longest of 3 gives 10 columns.
    Columns = {{"Plane", 40}, {"Azim.(\xB0)", 60}, {"Slope (\xB0)", 60}, {PlaneEquationTitle, 250}};
    for (int k = 0; k < VertexColumnCount; ++k) {
        Columns.push_back({FormatIndex(k), 30});
        Columns.push_back({CoordinatesTitle, 120});
    }

    // Each row gets one cell per column, and cells past a shorter outline stay empty. The angles
    // start at their none values, so undefined planes keep them.
    Rows.assign(facets.size(), {});
    Azimuths.assign(facets.size(), UndefinedAzimuth);
    Slopes.assign(facets.size(), NoFacetAngle);
    for (size_t f = 0; f < facets.size(); ++f) {
        const FacetRing& facet = facets[f];
        const FacetPlane plane = PlaneOf(facet, vertices, diameter);
        TableRow& row = Rows[f];
        row.assign(Columns.size(), std::string());
        row[0] = FormatIndex(int(f));
        if (plane.Defined) {
            Azimuths[f] = FacetAzimuth(plane.Plane.normal());
            Slopes[f] = FacetSlope(plane.Plane.normal());
        }
        // Any azimuth above 10000 shows as undefined, whether or not the plane was defined.
        row[1] = Azimuths[f] > 10000.0 ? UndefinedText : Format("%5.2f", Azimuths[f]);
        row[2] = plane.Defined ? Format("%5.2f", Slopes[f]) : UndefinedText;
        row[3] = PlaneEquationCell(plane, diameter);
        for (size_t k = 0; k < facet.Ring.size(); ++k) {
            // k stays below longest, so 4 + 2k and 5 + 2k always fall within the row's 4 + 2 *
            // longest cells.
            row[4 + 2 * k] = FormatIndex(facet.Ring[k]);
            row[5 + 2 * k] = CoordinatesCell(facet.Ring[k], vertices, diameter);
        }
    }
    // A selection past the new last row is cleared; one still in range is kept even if that row
    // now holds another facet.
    if (SelectedFacet >= int(Rows.size())) SelectedFacet = -1;
    return update;
}

int PlanesTable::Click(int row, CGemoraApp& app)
{
    SelectFacet(row);
    const bool picked = SelectedFacet >= 0;
    // SelectedFacet is below Rows.size(), and Azimuths and Slopes match Rows in size after Fill,
    // so both lookups stay in range.
    app.SelectedAzimuth = picked ? Azimuths[size_t(SelectedFacet)] : NoFacetAngle;
    app.SelectedSlope = picked ? Slopes[size_t(SelectedFacet)] : NoFacetAngle;
    return SelectedFacet;
}

void PlanesTable::SelectFacet(int facet)
{
    SelectedFacet = facet >= 0 && facet < int(Rows.size()) ? facet : -1;
}

ColorRef PlanesTable::CellColor(int row, int column) const
{
    if (row >= 0 && row == SelectedFacet) return SelectedRowColor;
    switch (column) {
    case 0: return PlaneIndexColor;
    case 1: return AzimuthColor;
    case 2: return SlopeColor;
    case 3: return PlaneEquationColor;
    // Past column 3, even columns hold vertex indices and odd ones coordinates: column 4 is
    // VertexIndexColor and column 5 is CoordinatesColor.
    default: return column % 2 == 1 ? CoordinatesColor : VertexIndexColor;
    }
}
