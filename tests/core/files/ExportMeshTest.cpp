// Tests of the export mesh: the fan, the members of a facet record, the facet normal with
// its girdle-diameter and collinear-corner rules, the azimuth and slope rules, and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ExportMesh.h"
#include "FilesTestSupport.h"
#include "GemoraApp.h"

namespace {

using Fan = std::vector<std::array<int, 3>>;

// Prints with "%f", six decimals, so angles are compared the way the writers print them rather
// than bit for bit.
std::string Fixed(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return buffer;
}

// Loads the Cube plug-in and rebuilds its model once per test; Build runs the mesh builder over
// that model, with the app also passed in for colours and the girdle diameter.
class CubeMesh : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(app.LoadPlugin(CubePath), ATTACH_FAILED);
        ASSERT_TRUE(app.RebuildModel());
    }
    std::vector<ExportFacet> Build() const { return BuildExportMesh(*app.Plugin, app.Model, app); }

    CGemoraApp app;
};

// An outline of n corners gives n−2 triangles that all share the first corner, each taking the
// next pair in order: {10, 11, 12, 13} gives {10, 11, 12} and {10, 12, 13}; fewer than three
// corners give none.
TEST(ExportFan, SharesTheFirstCornerAndKeepsTheOutlineOrder)
{
    EXPECT_EQ(FanTriangles({10, 11, 12, 13}), (Fan{{10, 11, 12}, {10, 12, 13}}));
    EXPECT_EQ(FanTriangles({7, 3, 9}), (Fan{{7, 3, 9}}));
    EXPECT_EQ(FanTriangles({1, 2, 3, 4, 5, 6, 7, 8}).size(), 6u);
    EXPECT_TRUE(FanTriangles({1, 2}).empty());
}

TEST_F(CubeMesh, AQuadrilateralFacetRecord)
{
    const std::vector<ExportFacet> mesh = Build();
    ASSERT_EQ(mesh.size(), 6u);
    // Facet 2, the bottom: 0, 3, 2, 1 at z = -3.
    const ExportFacet& e = mesh[1];
    // Ring closes the outline by repeating its first corner, Outline drops that repeat, Edges pair
    // consecutive ring entries, and FacetNumbers repeat the one-based facet number once for each
    // corner.
    EXPECT_EQ(e.Ring, (std::vector<int>{0, 3, 2, 1, 0}));
    EXPECT_EQ(e.Outline, (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(e.Edges, (std::vector<std::pair<int, int>>{{0, 3}, {3, 2}, {2, 1}, {1, 0}}));
    EXPECT_EQ(e.FacetNumbers, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(e.Fan, (Fan{{0, 3, 2}, {0, 2, 1}}));
    ASSERT_EQ(e.Triangles.size(), 2u);
    // Triangles hold corner points in fan order, so the middle corner of the second triangle (0,
    // 2, 1) is vertex 2; Coordinates follow the outline, so entry 1 belongs to vertex 3.
    EXPECT_EQ(e.Triangles[1].Corners[1], Point3D(3, 3, -3));
    EXPECT_EQ(e.Coordinates[1], Vector3D(-3, 3, -3));
    EXPECT_EQ(e.Normal, (std::array<float, 3>{0.0f, 0.0f, -1.0f}));
    // One list of vertex normals per facet, holding the facet normal once for each of its four
    // corners.
    EXPECT_EQ(e.VertexNormals, (std::vector<std::vector<std::array<float, 3>>>{{4, e.Normal}}));
    EXPECT_EQ(e.Azimuth, std::vector<float>{0.0f});
    EXPECT_EQ(e.SlopeRadians, std::vector<float>{0.0f});
    EXPECT_EQ(e.SlopeDegrees, std::vector<float>{0.0f});
    // Facet 2 reads slot 1 of the current scheme's colour table, its number less one; each
    // triangle's nine floats repeat that colour at each of its three corners.
    const float* c = app.FacetColors[app.ColorScheme][1];
    EXPECT_EQ(e.Color, (std::array<float, 3>{c[0], c[1], c[2]}));
    ASSERT_EQ(e.TriangleColors.size(), 2u);
    EXPECT_EQ(e.TriangleColors[0], (std::array<float, 9>{c[0], c[1], c[2], c[0], c[1], c[2], c[0], c[1], c[2]}));
    EXPECT_TRUE(e.Reserved.empty());

    // The right side (+x): azimuth 0, slope 90 degrees.
    EXPECT_EQ(mesh[5].Normal, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    // A vertical side has slope 90 degrees; the azimuths of 90 and 180 for mesh[3] and mesh[4] are
    // measured from +x toward +y.
    EXPECT_EQ(Fixed(mesh[5].SlopeDegrees[0]), "90.000000");
    EXPECT_EQ(Fixed(mesh[3].Azimuth[0]), "90.000000");
    EXPECT_EQ(Fixed(mesh[4].Azimuth[0]), "180.000000");
}

// Checks the mesh invariants on every facet of a real twelvefold cut rather than on the cube
// alone.
TEST(ExportMesh, EveryFacetOfATwelvefoldCutKeepsTheMeshInvariants)
{
    CGemoraApp app;
    ASSERT_NE(app.LoadPlugin(PluginPath("Sillanor")), ATTACH_FAILED);
    ASSERT_TRUE(app.RebuildModel());
    const std::vector<ExportFacet> mesh = BuildExportMesh(*app.Plugin, app.Model, app);
    ASSERT_EQ(mesh.size(), app.Model.Facets.size());
    int triangles = 0;
    for (size_t i = 0; i < mesh.size(); ++i) {
        const ExportFacet& e = mesh[i];
        const size_t n = e.Outline.size();
        SCOPED_TRACE("facet " + std::to_string(i + 1));
        EXPECT_EQ(e.Ring, app.Model.Facets[i].Ring);
        EXPECT_EQ(e.FacetNumbers, std::vector<int>(n, int(i) + 1));
        EXPECT_EQ(e.Fan, FanTriangles(e.Outline));
        EXPECT_EQ(e.Triangles.size(), n - 2);
        EXPECT_EQ(e.Coordinates.size(), n);
        for (const auto& t : e.Triangles)
            for (const Point3D& p : t.Corners)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // A unit normal across the facet, pointing away from the stone's centre.
        const Vector3D nv(e.Normal[0], e.Normal[1], e.Normal[2]);
        // Unit length within 1e-6; a positive dot product with the first corner makes the normal
        // face away from the origin, and a zero dot product with each corner offset puts every
        // corner in the facet's plane.
        EXPECT_NEAR(DotProduct(nv, nv), 1.0, 1e-6);
        const Point3D& q = app.Model.Vertices[size_t(e.Outline[0])];
        EXPECT_GT(DotProduct(nv, q), 0.0);
        for (int v : e.Outline)
            EXPECT_NEAR(DotProduct(nv, app.Model.Vertices[size_t(v)] - q), 0.0, 1e-6);
        // Each facet of n corners adds n−2 fan triangles to the running total.
        triangles += int(n) - 2;
    }
    // The 259-vertex cuts have triangles among their facets: the sides table's entries before
    // its end mark, less three per facet.
    EXPECT_EQ(triangles, int(app.Plugin->Sides().size()) - 1 - 3 * int(mesh.size()));
}

// The normal comes from the first three corners of the ring that are not on one line, here 0, 1
// and 3, so a collinear start does not give a zero normal; none of the girdle-diameter values
// listed changes the unit result.
TEST(ExportFacetNormal, TakesTheFirstNonCollinearCornersAndIgnoresAnUnusableDiameter)
{
    // Corners 0, 1, 2 lie on one line in the plane z = 1; corner 3 does not.
    const std::vector<Point3D> v = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {1, 1, 1}, {0, 0, 0}};
    const std::vector<int> ring = {0, 1, 2, 3, 0};
    for (double d : {1.0, 6.5, 0.0, -6.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), ParameterPreset}) {
        const Vector3D n = ExportFacetNormal(v, ring, d);
        EXPECT_NEAR(n.x, 0.0, 1e-15) << d;
        EXPECT_NEAR(n.y, 0.0, 1e-15) << d;
        EXPECT_NEAR(n.z, 1.0, 1e-15) << d;
    }
    // Every corner on one line: no plane, a zero normal, slope 0.
    const Vector3D none = ExportFacetNormal({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, {0, 1, 2, 3, 0}, 1.0);
    // The slope of the zero normal is 0, not NaN.
    EXPECT_EQ(none, Vector3D(0, 0, 0));
    EXPECT_EQ(ExportSlope(none), 0.0);
}

// Normals built with the cube's own girdle diameter are the reference; zero, ParameterPreset and
// NaN must give bit-identical normals, azimuths and slopes.
TEST_F(CubeMesh, AMissingGirdleDiameterStillGivesFiniteNormals)
{
    const std::vector<ExportFacet> scaled = Build();
    for (double d : {0.0, ParameterPreset, std::numeric_limits<double>::quiet_NaN()}) {
        app.GirdleDiameter = d;
        const std::vector<ExportFacet> mesh = Build();
        for (size_t i = 0; i < mesh.size(); ++i) {
            EXPECT_EQ(mesh[i].Normal, scaled[i].Normal) << d << " facet " << i;
            EXPECT_EQ(mesh[i].Azimuth, scaled[i].Azimuth) << d << " facet " << i;
            EXPECT_EQ(mesh[i].SlopeDegrees, scaled[i].SlopeDegrees) << d << " facet " << i;
        }
    }
}

TEST_F(CubeMesh, ColoursAreReadOnlyForAColourScheme)
{
    // A scheme outside the table, −1 or 3, makes every facet black; ExportFacetColor is also black
    // for a facet index of QV_FacetColorBufferSize, one past the last slot.
    for (int scheme : {-1, 3}) {
        app.ColorScheme = scheme;
        for (const ExportFacet& e : Build()) {
            EXPECT_EQ(e.Color, (std::array<float, 3>{0, 0, 0})) << scheme;
            EXPECT_EQ(e.TriangleColors[0], (std::array<float, 9>{})) << scheme;
        }
    }
    app.ColorScheme = 1;
    EXPECT_EQ(ExportFacetColor(app, 5)[0], app.FacetColors[1][5][0]);
    EXPECT_EQ(ExportFacetColor(app, QV_FacetColorBufferSize), (std::array<float, 3>{0, 0, 0}));
}

// The azimuth counts components within 1e-5 of zero as zero and otherwise runs 0 to 360 from +x
// toward +y, so (−0.6, −0.8) gives 233.13; the slope is measured from the vertical either way, so
// table and culet both give 0 and (−0.6, 0, 0.8) gives acos 0.8, or 0.6435 radians.
TEST(ExportAngles, FollowTheAzimuthCaseTableInSinglePrecision)
{
    struct Case {
        const char* what;
        double nx, ny, nz;
        const char* azimuth;       // "%f" of the single-precision azimuth
        const char* slopeRadians;  // "%f" of SlopeRadians
        const char* slopeDegrees;  // "%f" of SlopeDegrees
    };
    const Case cases[] = {
        {"a table facet", 0, 0, 1, "0.000000", "0.000000", "0.000000"},
        {"a culet facet", 0, 0, -1, "0.000000", "0.000000", "0.000000"},
        {"row 2", 0.6, 0.8, 0, "53.130100", "1.570796", "90.000000"},
        {"row 7", -0.6, 0, 0.8, "180.000000", "0.643501", "36.869896"},
        {"row 6: y within 1e-5 of zero", 0.7, 0.000005, 0.714, "0.000000", nullptr, nullptr},
        {"row 1: both within 1e-5", 0.000008, -0.000009, 1, "0.000000", nullptr, nullptr},
        {"row 3", -0.8, 0.6, 0, "143.130096", nullptr, nullptr},
        {"row 4", -0.6, -0.8, 0, "233.130096", nullptr, nullptr},
        {"row 5", 0.6, -0.8, 0, "306.869904", nullptr, nullptr},
        {"row 9", 0, -1, 0, "270.000000", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Rounded back to float, so that the printed value is the single-precision one.
        const float azimuth = float(ExportAzimuth(float(c.nx), float(c.ny)));
        EXPECT_EQ(Fixed(azimuth), c.azimuth) << c.what;
        if (c.slopeRadians == nullptr) continue;
        const float radians = float(ExportSlope(Vector3D(c.nx, c.ny, c.nz)));
        EXPECT_EQ(Fixed(radians), c.slopeRadians) << c.what;
        // Degrees are taken from the single-precision radians times 180 over Pi, then rounded to
        // float again.
        EXPECT_EQ(Fixed(float(double(radians) * 180.0 / Pi)), c.slopeDegrees) << c.what;
    }
}

}  // namespace
