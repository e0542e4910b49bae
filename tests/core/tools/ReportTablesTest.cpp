// Rows, angles, colours and selection of the vertex and planes tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FacetAngles.h"
#include "ReportTables.h"

namespace {

// A model of facets given by their unit normals: each facet is a triangle on the plane
// n . p = 1 (in mm), its ring closed by its first index.
struct Model {
    // Corners of all facets in insertion order; AddFacet appends three per facet, so facet f owns
    // indices 3f, 3f+1 and 3f+2 and no corner is shared.
    std::vector<Point3D> Vertices;
    std::vector<FacetRing> Facets;

    // Normalises n, then places the triangle's first corner at the unit normal itself, a point of
    // the plane n . p = 1, and steps the other corners along two directions in that plane. For n =
    // (1, 0, 0): a = (0, 1, 0), u = (0, 0, 1), v = (0, -1, 0), so the corners are (1, 0, 0), (1,
    // 0, 1) and (1, -1, 0).
    void AddFacet(Vector3D n)
    {
        // Without normalising, a normal such as (-0.5, -0.5, 0.5), of length about 0.866, would
        // put the first corner off the plane.
        const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n = Vector3D(n.x / length, n.y / length, n.z / length);
        // Two directions in the plane.
        const Vector3D a = std::fabs(n.x) < 0.9 ? Vector3D(1, 0, 0) : Vector3D(0, 1, 0);
        // u = n x a, where a is the x axis unless n lies within about 25 degrees of it. For a unit
        // n, u is therefore never zero.
        const Vector3D u(n.y * a.z - n.z * a.y, n.z * a.x - n.x * a.z, n.x * a.y - n.y * a.x);
        const Vector3D v(n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x);
        const int first = int(Vertices.size());
        Vertices.emplace_back(n.x, n.y, n.z);
        Vertices.emplace_back(n.x + u.x, n.y + u.y, n.z + u.z);
        Vertices.emplace_back(n.x + v.x, n.y + v.y, n.z + v.z);
        Facets.push_back({{first, first + 1, first + 2, first}, 1});
    }
};

// A girdle facet facing +x at x = size, with exact corners.
Model PlusXFacet(double size)
{
    Model m;
    m.Vertices = {{size, 0, 0}, {size, 0, size}, {size, size, 0}};
    m.Facets = {{{0, 1, 2, 0}, 1}};
    return m;
}

Model OneFacet(Vector3D n)
{
    Model m;
    m.AddFacet(n);
    return m;
}

struct AngleCase {
    const char* What;
    Vector3D Normal;
    const char* Azimuth;
    const char* Slope;
};

class PlaneAngles : public testing::TestWithParam<AngleCase> {};

TEST_P(PlaneAngles, ShowTheFacetsAzimuthAndSlope)
{
    const Model m = OneFacet(GetParam().Normal);
    PlanesTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0][1], GetParam().Azimuth);
    EXPECT_EQ(table.Rows[0][2], GetParam().Slope);
}

// The texts agree with azimuth = atan2(ny, nx) in degrees, taken into [0, 360), and slope =
// acos(|nz|). So (0.3, 0.4) gives 53.13, and the mirrored pavilion reads the same 30.00 as the
// crown. A vertical normal has no azimuth, and nx = 0.000005 reads 90.00 rather than 89.9994.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneAngles,
    testing::Values(AngleCase{"table facet", {0, 0, 1}, "undefined", " 0.00"},
                    AngleCase{"girdle facet facing +x", {1, 0, 0}, " 0.00", "90.00"},
                    AngleCase{"girdle facet facing -y", {0, -1, 0}, "270.00", "90.00"},
                    AngleCase{"nx inside the dead zone snaps to the axis", {0.000005, 0.5, 0.8660254}, "90.00",
                              "30.00"},
                    AngleCase{"crown facet", {0.3, 0.4, 0.8660254}, "53.13", "30.00"},
                    AngleCase{"pavilion facet mirrored in the girdle plane", {0.3, 0.4, -0.8660254}, "53.13",
                              "30.00"},
                    AngleCase{"third quadrant", {-0.5, -0.5, 0.5}, "225.00", "54.74"}),
    [](const testing::TestParamInfo<AngleCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PlanesTable, DeadZoneAzimuthIsStoredForTheClick)
{
    const Model m = OneFacet({0.000005, 0.5, 0.8660254});
    PlanesTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    CGemoraApp app;
    // Click returns the selected facet's index and hands its angles to the app. The azimuth is
    // exactly the snapped 90; the slope is only near 30 because 0.8660254 is a rounded cosine.
    EXPECT_EQ(table.Click(0, app), 0);
    EXPECT_DOUBLE_EQ(app.SelectedAzimuth, 90.0);
    EXPECT_NEAR(app.SelectedSlope, 30.0, 1e-5);
}

TEST(PlanesTable, PlaneEquationAndVertexColumns)
{
    const Model m = PlusXFacet(1.0);
    PlanesTable table;
    // Diameter 2.0 with corners at x = 1, so every coordinate and the plane distance read as
    // halves.
    table.Fill(m.Vertices, m.Facets, 2.0);
    ASSERT_EQ(table.VertexColumnCount, 4);
    // Four leading columns, then an index column and a coordinates column for each of the four
    // ring entries: 4 + 2 x 4 = 12.
    ASSERT_EQ(table.Columns.size(), 12u);
    EXPECT_EQ(table.Columns[1].Title, "Azim.(\xB0)");
    EXPECT_EQ(table.Columns[3].Title, "nx          ny           nz                dist");
    EXPECT_EQ(table.Columns[4].Title, "0");
    EXPECT_EQ(table.Columns[11].Title, "x          y          z");
    const TableRow& row = table.Rows[0];
    // The cross product leaves a signed zero, which the format shows as it is.
    EXPECT_EQ(row[3], " {  {   1.0000   0.0000  -0.0000  }   0.5000  }");
    // The closing index is repeated in the last pair of columns.
    EXPECT_EQ(row[4], "0");
    EXPECT_EQ(row[10], "0");
    // Column 10 holds the closing index 0, so column 11 repeats vertex 0's coordinates from column
    // 5.
    EXPECT_EQ(row[11], row[5]);
    EXPECT_EQ(row[5], " 0.50    0.00    0.00");
    EXPECT_EQ(row[7], " 0.50    0.00    0.50");
}

TEST(Tables, CoordinatesAreFractionsOfTheGirdleDiameter)
{
    Model m;
    m.Vertices = {{3.25, 0, 0}, {0, 3.25, 0}, {0, 0, 3.25}};
    m.Facets = {{{0, 1, 2, 0}, 1}};
    VertexTable vertices;
    // 3.25 / 6.5 = 0.5; the vertex table prints six decimals where the planes table prints two.
    vertices.Fill(m.Vertices, m.Facets, 6.5);
    EXPECT_EQ(vertices.Rows[0], (TableRow{"0", "0.500000", "0.000000", "0.000000"}));
    PlanesTable planes;
    planes.Fill(m.Vertices, m.Facets, 6.5);
    EXPECT_EQ(planes.Rows[0][5], " 0.50    0.00    0.00");
}

TEST(Tables, WithoutAUsableDiameterCoordinatesReadUndefined)
{
    const Model m = PlusXFacet(1.0);
    // Zero, 1001, infinity and NaN each leave the coordinates and the plane distance undefined,
    // while the normal's components still print.
    for (double d : {0.0, 1001.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        VertexTable vertices;
        vertices.Fill(m.Vertices, m.Facets, d);
        EXPECT_EQ(vertices.Rows[0], (TableRow{"0", "undefined", "undefined", "undefined"})) << d;
        PlanesTable planes;
        planes.Fill(m.Vertices, m.Facets, d);
        EXPECT_EQ(planes.Rows[0][5], "undefined") << d;
        EXPECT_EQ(planes.Rows[0][3], " {  {   1.0000   0.0000  -0.0000  } undefined  }") << d;
        // The direction of a facet needs no diameter.
        EXPECT_EQ(planes.Rows[0][2], "90.00") << d;
    }
}

TEST(PlanesTable, ACutOfAnotherShapeRebuildsTheTable)
{
    Model two;
    two.AddFacet({1, 0, 0});
    two.AddFacet({0, 1, 0});
    PlanesTable table;
    // Fill reports Layout when rows or columns change shape, and Cells when the same shape is
    // filled again.
    EXPECT_EQ(table.Fill(two.Vertices, two.Facets, 1.0), TableUpdate::Layout);
    EXPECT_EQ(table.Fill(two.Vertices, two.Facets, 1.0), TableUpdate::Cells);

    const Model one = OneFacet({0, 0, 1});
    EXPECT_EQ(table.Fill(one.Vertices, one.Facets, 1.0), TableUpdate::Layout);
    EXPECT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Azimuths.size(), 1u);
    // The old cut's second row is gone: a click there selects nothing.
    CGemoraApp app;
    EXPECT_EQ(table.Click(1, app), -1);

    Model longer = one;
    longer.Facets[0].Ring = {0, 1, 2, 1, 0};
    // Same facet count but a five-entry ring: the columns grow to 4 + 2 x 5 and Fill reports
    // Layout again.
    EXPECT_EQ(table.Fill(longer.Vertices, longer.Facets, 1.0), TableUpdate::Layout);
    EXPECT_EQ(table.Columns.size(), 4u + 2u * 5u);
}

TEST(PlanesTable, AnglesAreKeptForEveryFacetTheHostAccepts)
{
    Model m;
    for (int f = 0; f < 1024; ++f)
        m.AddFacet({std::cos(f * 0.01), std::sin(f * 0.01), 0.2});
    PlanesTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    ASSERT_EQ(table.Azimuths.size(), 1024u);
    CGemoraApp app;
    EXPECT_EQ(table.Click(1023, app), 1023);
    // 1023 x 0.01 = 10.23 rad; less one turn that is 3.947 rad, about 226.1 degrees.
    EXPECT_NEAR(app.SelectedAzimuth, std::fmod(1023 * 0.01, 2 * Pi) * 180.0 / Pi, 1e-6);
}

TEST(PlanesTable, AClickBelowTheLastRowSelectsNoFacet)
{
    Model m;
    m.AddFacet({1, 0, 0});
    m.AddFacet({0, 1, 0});
    PlanesTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    CGemoraApp app;
    ASSERT_EQ(table.Click(1, app), 1);
    // A row before the first, one just past the last and one far past it each clear both the
    // table's and the app's selection.
    for (int row : {-1, 2, 1000}) {
        EXPECT_EQ(table.Click(row, app), -1) << row;
        EXPECT_EQ(table.SelectedFacet, -1);
        EXPECT_EQ(app.SelectedAzimuth, NoFacetAngle);
        EXPECT_EQ(app.SelectedSlope, NoFacetAngle);
    }
}

TEST(PlanesTable, CellColours)
{
    Model m;
    m.AddFacet({1, 0, 0});
    m.AddFacet({0, 1, 0});
    PlanesTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    table.SelectFacet(1);
    const ColorRef row0[] = {0xE1E1FF, 0xE1FFFF, 0xE1F5FF, 0xEDFFED, 0xE1F7F7, 0xFFF7F7, 0xE1F7F7, 0xFFF7F7};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(table.CellColor(0, c), row0[c]) << c;
        EXPECT_EQ(table.CellColor(1, c), SelectedRowColor) << c;
    }
    table.SelectFacet(5);  // not a facet of the table
    // An index outside the table clears the selection, so row 1 falls back to its unselected
    // column-0 colour.
    EXPECT_EQ(table.CellColor(1, 0), 0xE1E1FFu);
}

TEST(VertexTable, HighlightsTheSelectedFacetsOutlineUntilReset)
{
    Model m;
    m.AddFacet({1, 0, 0});
    m.AddFacet({0, 1, 0});
    VertexTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    table.SelectFacet(1, m.Facets);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(table.RowHighlighted(row), row >= 3) << row;
    // A refresh keeps the selection.
    table.Fill(m.Vertices, m.Facets, 2.0);
    EXPECT_TRUE(table.RowHighlighted(4));
    table.ResetColor();
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(table.RowHighlighted(row)) << row;
}

TEST(VertexTable, AFacetTheModelDoesNotHaveHighlightsNothing)
{
    Model m = OneFacet({1, 0, 0});
    VertexTable table;
    table.Fill(m.Vertices, m.Facets, 1.0);
    for (int facet : {1, 250, -7}) {
        table.SelectFacet(facet, m.Facets);
        EXPECT_EQ(table.SelectedFacet, -1);
        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(table.RowHighlighted(row)) << facet;
    }
}

TEST(VertexTable, ColumnsShareTheClientWidthInSevenths)
{
    // 703 / 7 = 100 in integer division: one seventh goes to the vertex column and two to each
    // coordinate, and the remainder is left unused.
    const auto columns = VertexTable::Columns(703);
    EXPECT_EQ(columns, (std::vector<TableColumn>{{"Vertex", 100}, {"X", 200}, {"Y", 200}, {"Z", 200}}));
}

}  // namespace
