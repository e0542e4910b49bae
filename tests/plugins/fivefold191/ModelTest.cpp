// The five-fold model from the family library: the wavy outline and its laws, the worked
// vertices, the scalers and the sides and colour tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "FenwarrowTestSupport.h"
#include "Fivefold191.h"

namespace {

using namespace Fivefold191;
using namespace fenwarrow;

// Used as a wavy value below, where it must fall back to the plain law like any value outside the
// ranges of the other laws.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds only the girdle rings, GirdleVertexCount points in units of the diameter; the tests read
// the upper ring from index 0 and the lower ring from index 80.
std::vector<Point3D> Girdle(const FenwarrowData& d)
{
    std::vector<Point3D> rings(GirdleVertexCount);
    BuildGirdle(d, rings.data());
    return rings;
}

// The model's vertices in mm, as InitVertex hands them out.
std::vector<Point3D> VerticesMm(const FenwarrowData& d)
{
    // BuildModel gives vertices in units of the diameter; scaling by d.diameter turns them into
    // mm, so with the default 6 the table height 0.04 + 0.12 becomes 0.96 mm.
    Model m;
    BuildModel(d, m);
    std::vector<Point3D> v(VertexCount);
    for (int i = 0; i < VertexCount; ++i)
        v[i] = Point3D(m.V[i].x * d.diameter, m.V[i].y * d.diameter, m.V[i].z * d.diameter);
    return v;
}

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------

TEST(FenwarrowOutline, RadiiWaveBetweenCornersAndMiddles)
{
    // Corners (points 0 and 16) lie at radius 0.5, middles (point 8) at 0.4375, and points 4 and
    // 12, halfway between, at 0.46875.
    const std::vector<Point3D> g = Girdle(Defaults);
    const std::pair<int, double> radii[] = {{0, 0.5}, {16, 0.5}, {4, 0.46875}, {12, 0.46875}, {8, 0.4375}};
    for (const auto& [j, r] : radii) EXPECT_NEAR(std::hypot(g[j].x, g[j].y), r, 1e-12) << "outline point " << j;

    // Corners exactly towards 90 - 72k degrees, middles towards 54 - 72k, at every law.
    for (double wavy : {1.0, 2.0, 5.0, 9.5, 12.0}) {
        FenwarrowData d = Defaults;
        d.wavy = wavy;
        const std::vector<Point3D> w = Girdle(d);
        for (int k = 0; k < 5; ++k) {
            const double corner = (90 - 72 * k) * M_PI / 180, middle = (54 - 72 * k) * M_PI / 180;
            EXPECT_NEAR(w[16 * k].x, 0.5 * std::cos(corner), 1e-12) << wavy << " corner " << k;
            EXPECT_NEAR(w[16 * k].y, 0.5 * std::sin(corner), 1e-12) << wavy << " corner " << k;
            EXPECT_NEAR(w[8 + 16 * k].x, 0.4375 * std::cos(middle), 1e-12) << wavy << " middle " << k;
            EXPECT_NEAR(w[8 + 16 * k].y, 0.4375 * std::sin(middle), 1e-12) << wavy << " middle " << k;
        }
    }
    // The rings stand at +-g/2, the lower one straight below the upper.
    for (int j = 0; j < OutlinePoints; ++j) {
        // The default girdle of 0.08 puts the rings exactly at +0.04 and -0.04.
        EXPECT_EQ(g[j].z, 0.04);
        EXPECT_EQ(g[80 + j].z, -0.04);
        EXPECT_EQ(g[j].x, g[80 + j].x);
        EXPECT_EQ(g[j].y, g[80 + j].y);
    }
}

// WaveAmplitude at outline point j is compared with a law at h = j·π/8, so h = 0 at a corner and
// π/2 at a middle; wavy below 2, 10 or above, negative or NaN gives the plain convexity, wavy 2 up
// to below 9 gives c·cos(h)^(2n) with n = floor(wavy) − 1 (2.7 gives n = 1, 8.99 gives n = 7), and
// 9 up to below 10 gives the double wave.
TEST(FenwarrowOutline, WavyChoosesTheWaveLaw)
{
    const double c = Defaults.convexity;
    auto power = [c](int n) { return [c, n](double h) { return c * std::pow(std::cos(h), 2 * n); }; };
    const std::function<double(double)> plain = [c](double) { return c; };
    const std::function<double(double)> doubleWave = [c](double h) {
        return c * std::pow(std::cos(h), 2) * std::pow(std::cos(2 * h), 2);
    };
    struct Row {
        double wavy;
        std::function<double(double)> law;
    };
    const Row rows[] = {
        {1.0, plain},    {1.9, plain},    {10.0, plain},    {-1.0, plain},     {NaN, plain},      {2.0, power(1)},
        {2.7, power(1)}, {3.0, power(2)}, {8.99, power(7)}, {9.0, doubleWave}, {9.5, doubleWave},
    };
    for (const Row& r : rows) {
        FenwarrowData d = Defaults;
        d.wavy = r.wavy;
        for (int j = 0; j < OutlinePoints; ++j)
            ASSERT_NEAR(WaveAmplitude(d, j), r.law(j * M_PI / 8), 1e-15) << "wavy " << r.wavy << " point " << j;
    }
    // Wavy 2.0 and 2.7 must give byte-identical girdles, so only the whole part of wavy reaches
    // the construction.
    FenwarrowData a = Defaults, b = Defaults;
    a.wavy = 2.0;
    b.wavy = 2.7;
    EXPECT_TRUE(SameBytes(Girdle(a).data(), Girdle(b).data(), sizeof(Point3D) * GirdleVertexCount));
}

// A ratio of 1.3 multiplies every girdle x by 1.3 and must leave every y bit for bit.
TEST(FenwarrowOutline, RatioStretchesXOnly)
{
    FenwarrowData d = Defaults;
    d.ratio = 1.3;
    const std::vector<Point3D> plain = Girdle(Defaults), stretched = Girdle(d);
    for (int j = 0; j < GirdleVertexCount; ++j) {
        EXPECT_DOUBLE_EQ(stretched[j].x, 1.3 * plain[j].x) << j;
        EXPECT_EQ(stretched[j].y, plain[j].y) << j;
    }
    // The quarter turn cut short leaves x a few 1e-13 D off the axis.
    const Point3D v10 = VerticesMm(d)[10];
    // Vertex 10 is the girdle corner on the y axis: 0.5 D × 6 mm gives y = 3 and the half girdle
    // 0.04 × 6 gives z = 0.24, while x, stretched from almost zero, stays almost zero.
    EXPECT_NEAR(v10.x, 0, 1e-9);
    EXPECT_NEAR(v10.y, 3, 1e-12);
    EXPECT_NEAR(v10.z, 0.24, 1e-12);
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

TEST(FenwarrowVertices, DefaultRecordGivesTheWorkedVertices)
{
    // Expected vertices of the default stone in mm; the 1e-9 tolerance matches the nine decimals
    // given.
    struct Figure {
        int index;
        double x, y, z;  // mm, to nine decimals
    };
    const Figure figures[] = {
        {0, 0, 1.990031056, 0.96},
        {1, 1.892632004, 0.614953416, 0.96},
        {5, 1.322280304, 1.819962704, 0.6},
        {7, 0, -2.249597618, 0.6},
        {10, 0, 3, 0.24},
        {11, 0.293323419, 2.946427809, 0.145161105},
        {18, 1.542936287, 2.123669610, 0.24},
        {90, 0, 3, -0.24},
        {91, 0.293323419, 2.946427809, -0.082597225},
        {170, 0, 2.784582081, -0.54},
        {175, 1.298101188, 1.786683006, -0.9},
        {180, 0.318227888, 0.979404732, -1.668},
        {190, 0, 0, -2.28},
    };
    // The apex, vertex 190, lies at −(0.04 + 0.34) × 6 = −2.28 mm, half the girdle plus the
    // default pavilion depth below the centre.
    const std::vector<Point3D> v = VerticesMm(Defaults);
    for (const Figure& f : figures) {
        EXPECT_NEAR(v[f.index].x, f.x, 1e-9) << "vertex " << f.index;
        EXPECT_NEAR(v[f.index].y, f.y, 1e-9) << "vertex " << f.index;
        EXPECT_NEAR(v[f.index].z, f.z, 1e-9) << "vertex " << f.index;
    }
    // Every crown point lies at 0.4375 x 0.8569895688886565 of D from the axis.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(std::hypot(v[5 + k].x, v[5 + k].y), 6 * 0.4375 * 0.8569895688886565, 1e-9) << "crown point " << k;
}

TEST(FenwarrowVertices, TableIsARegularPentagonScaledFromTheGirdleCorners)
{
    // The table corners sit at radius 6 × TableFactor × table at a height that does not depend on
    // table; a zero cross product puts corner k on the same line through the axis as girdle corner
    // 10 + 16k.
    for (double table : {0.3, 0.6, 0.75}) {
        FenwarrowData d = Defaults;
        d.table = table;
        const std::vector<Point3D> v = VerticesMm(d);
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(std::hypot(v[k].x, v[k].y), 6 * TableFactor * table, 1e-12) << table << " corner " << k;
            EXPECT_NEAR(v[k].z, 6 * (0.04 + 0.12), 1e-12);
            // Corner k lies towards girdle corner 10 + 16k.
            EXPECT_NEAR(v[k].x * v[10 + 16 * k].y - v[k].y * v[10 + 16 * k].x, 0, 1e-12) << table << " corner " << k;
        }
    }
}

TEST(FenwarrowVertices, GirdleEdgesFollowTheirFacetsBetweenTheAnchors)
{
    const std::vector<Point3D> v = VerticesMm(Defaults);
    for (int j = 0; j < OutlinePoints; ++j) {
        const Point3D& up = v[10 + j];
        const Point3D& down = v[90 + j];
        // Points at multiples of 8, the corners and middles, are anchors exactly on the ring
        // planes; every other upper point lies below 0.24 mm and every other lower point above
        // −0.24 mm.
        if (j % 8 == 0) {
            EXPECT_EQ(up.z, 0.24) << j;
            EXPECT_EQ(down.z, -0.24) << j;
        } else {
            EXPECT_LT(up.z, 0.24) << j;
            EXPECT_GT(down.z, -0.24) << j;
        }
        EXPECT_DOUBLE_EQ(up.x, down.x) << "lower point " << j << " lies straight below the upper one";
        EXPECT_DOUBLE_EQ(up.y, down.y) << j;
    }
}

// Every outline in SidesTable must be plane; its area normal dotted with the sum of its vertices,
// which points the way of its centroid, must be positive, so each outline runs anticlockwise seen
// from outside.
TEST(FenwarrowVertices, EveryFacetIsPlaneAndFacesOutwards)
{
    const std::vector<Point3D> v = VerticesMm(Defaults);
    const auto facets = Facets(SidesTable.data());
    for (size_t n = 0; n < facets.size(); ++n) {
        EXPECT_LE(CentroidPlanarityError(facets[n], v.data(), 6), 1e-12) << "facet " << n;
        Point3D centre;
        for (int i : facets[n]) centre += v[i];
        EXPECT_GT(DotProduct(AreaNormal(facets[n], v.data()), centre), 0) << "facet " << n << " runs clockwise";
    }
    // A positive volume over all facets confirms the orientation for the solid as a whole.
    EXPECT_GT(Volume(facets, v.data()), 0);
}

// ---------------------------------------------------------------------------------
// Scalers
// ---------------------------------------------------------------------------------

TEST(FenwarrowScalers, ScaleCrownStretchesTheCrownAboutTheGirdle)
{
    FenwarrowData d = Defaults;
    // ScaleCrown(1.5) multiplies crownHeight 0.12 to 0.18 and crownMiddleHeight 0.06 to 0.09, and
    // gives crownAngle2 as atan(1.5 × tan(40°)), about 51.53° or 0.8994 rad.
    ScaleCrown(1.5, d);
    EXPECT_NEAR(d.crownHeight, 0.18, 1e-15);
    EXPECT_NEAR(d.crownMiddleHeight, 0.09, 1e-15);
    EXPECT_NEAR(d.crownAngle2, 0.8994165840048102, 1e-15);
    // Only the three scaled fields are copied across, so SameBytes fails if any other byte of the
    // record moved.
    FenwarrowData expected = Defaults;
    expected.crownHeight = d.crownHeight;
    expected.crownMiddleHeight = d.crownMiddleHeight;
    expected.crownAngle2 = d.crownAngle2;
    EXPECT_TRUE(SameBytes(&d, &expected, sizeof d)) << "nothing else changes";
}

TEST(FenwarrowScalers, ScalePavilionStretchesThePavilionAboutTheGirdle)
{
    FenwarrowData d = Defaults;
    // ScalePavilion(1.5) multiplies 0.34, 0.05 and 0.11 to 0.51, 0.075 and 0.165, and each main
    // angle becomes atan(1.5 × tan(32°)), about 43.15°.
    ScalePavilion(1.5, d);
    EXPECT_NEAR(d.pavilionDepth, 0.51, 1e-15);
    EXPECT_NEAR(d.pavCornerDepth, 0.075, 1e-15);
    EXPECT_NEAR(d.pavCornerDepth2, 0.165, 1e-15);
    EXPECT_NEAR(d.pavAngleMain1, 0.753046969584227, 1e-12);
    EXPECT_NEAR(d.pavAngleMain2, 0.753046969584227, 1e-12);
    EXPECT_NEAR(d.pavAngleMain1, std::atan(1.5 * std::tan(Defaults.pavAngleMain1)), 1e-12);
    EXPECT_EQ(d.lowerFacets, Defaults.lowerFacets);
    EXPECT_EQ(d.girdle, Defaults.girdle);
    EXPECT_EQ(d.table, Defaults.table);
    EXPECT_EQ(d.crownHeight, Defaults.crownHeight);

    // The scaled stone is the old one stretched: every pavilion vertex keeps x and y.
    const std::vector<Point3D> before = VerticesMm(Defaults), after = VerticesMm(d);
    // From vertex 170 on the vertices are pavilion points; measured from the lower girdle plane at
    // −0.24 mm, each z grows by exactly 1.5 while x and y stay.
    for (int i = 170; i < VertexCount; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-12) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-12) << i;
        EXPECT_NEAR(after[i].z + 0.24, (before[i].z + 0.24) * 1.5, 1e-12) << i;
    }
}

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------

TEST(FenwarrowTables, SidesTableHoldsTheFacetGroups)
{
    // Splits the sides table into facet outlines; their number must equal FacetCount, and the 191
    // distinct indices up to 190 show that every vertex from 0 to 190 is used by some facet.
    const auto facets = Facets(SidesTable.data());
    ASSERT_EQ(static_cast<int>(facets.size()), FacetCount);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    EXPECT_EQ(used.size(), 191u);
    EXPECT_EQ(*used.rbegin(), 190);

    // Sample outlines in stored order: the table pentagon, crown triangles, ten-point girdle
    // facets whose runs of consecutive indices follow the rings, and pavilion facets meeting at
    // 170 or at the apex 190.
    const std::pair<int, std::vector<int>> samples[] = {
        {0, {0, 4, 3, 2, 1}},
        {5, {9, 4, 0}},
        {6, {0, 10, 9}},
        {12, {3, 58, 7}},
        {16, {5, 18, 17, 16, 15, 14, 13, 12, 11, 10}},
        {25, {9, 10, 89, 88, 87, 86, 85, 84, 83, 82}},
        {105, {89, 10, 90, 169}},
        {106, {170, 162, 163, 164, 165, 166, 167, 168, 169, 90}},
        {107, {170, 90, 91, 92, 93, 94, 95, 96, 97, 98}},
        {116, {170, 189, 179}},
        {117, {170, 179, 162}},
        {118, {170, 98, 175}},
        {119, {170, 175, 180}},
        {136, {190, 189, 170, 180}},
        {145, {190, 188, 179, 189}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;
}

TEST(FenwarrowTables, ColourListsFollowTheGroups)
{
    struct Row {
        int facet;
        int first, second, third;
    };
    const Row rows[] = {
        {0, 40, 74, 42},   {1, 25, 60, 90},   {6, 30, 70, 70},   {7, 35, 78, 78},   {15, 35, 78, 78},
        {16, 20, 62, 80},  {17, 25, 66, 88},  {26, 20, 70, 10},  {27, 15, 74, 15},  {105, 15, 74, 15},
        {106, 23, 66, 80}, {107, 27, 62, 88}, {116, 40, 69, 60}, {117, 30, 72, 35}, {118, 35, 75, 56},
        {119, 40, 69, 60}, {135, 40, 69, 60}, {136, 20, 70, 90}, {145, 25, 74, 98},
    };
    // Each facet takes one code from each of the three colour tables; the rows sample several
    // facets from each group.
    for (const Row& r : rows) {
        EXPECT_EQ(FacetColorTable[r.facet], r.first) << "facet " << r.facet;
        EXPECT_EQ(FacetColorTable1[r.facet], r.second) << "facet " << r.facet;
        EXPECT_EQ(FacetColorTable2[r.facet], r.third) << "facet " << r.facet;
    }
    // Each table carries the end mark 0xFFFF right after its last facet code.
    for (const auto* table : {&FacetColorTable, &FacetColorTable1, &FacetColorTable2})
        EXPECT_EQ((*table)[FacetCount], 0xFFFF);
}

}  // namespace
