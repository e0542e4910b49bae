// InitVertex of Sillanor and Quenbrel: worked vertices, the facet slopes and symmetries the
// construction promises, planarity, and the refusal of girdles the law cannot build.
#include "Cut259Support.h"

namespace {

class Vertices : public ::testing::TestWithParam<Cut259> {
protected:
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }

    // Builds the stone of the defaults changed by edit; asserts that InitVertex succeeds.
    template <class Edit>
    void BuildWith(Edit edit)
    {
        // Starts from the stone's current record, not the defaults, so edits from an earlier call
        // in the same test carry over. The loops below therefore set every field they vary on each
        // pass.
        CutData d = stone.Record();
        edit(d);
        stone.SetRecord(d);
        ASSERT_EQ(stone.Build(), 1);
    }

    Stone stone{GetParam()};
};

TEST(WorkedVertices, DefaultRecordsAtSixMillimetres)
{
    struct Row {
        Cut259 cut;
        int vertex;
        double x, y, z;
    };
    // These are the default records at diameter 6. For both cuts, vertex 36 has z = 0.03·6/2 =
    // 0.09 and vertex 258 has z = −(0.015 + 0.6)·6 = −3.69. Sillanor's girdle point 36 has y =
    // 6/(2·1.016) ≈ 2.95276.
    const Row rows[] = {
        {Cut259::Quenbrel, 0, 0.43408, 1.62000, 0.89747},
        {Cut259::Quenbrel, 12, 0, 2.28495, 0.69},
        {Cut259::Quenbrel, 24, 0.65057, 2.42796, 0.57},
        {Cut259::Quenbrel, 36, 0, 3, 0.09},
        {Cut259::Quenbrel, 132, 0, 3, -0.09},
        {Cut259::Quenbrel, 228, 0.66320, 2.47511, -0.93},
        {Cut259::Quenbrel, 240, 0, 2.12641, -1.48804},
        {Cut259::Quenbrel, 252, 0.36129, 0.62577, -3.042},
        {Cut259::Quenbrel, 258, 0, 0, -3.69},
        {Cut259::Sillanor, 0, 0.43408, 1.62000, 0.88165},
        {Cut259::Sillanor, 12, 0, 2.23770, 0.69},
        {Cut259::Sillanor, 24, 0.63791, 2.38071, 0.57},
        {Cut259::Sillanor, 36, 0, 2.95276, 0.09},
        {Cut259::Sillanor, 228, 0.67064, 2.50285, -0.81},
        {Cut259::Sillanor, 240, 0, 1.99254, -1.62666},
        {Cut259::Sillanor, 252, 0.36129, 0.62577, -3.042},
        {Cut259::Sillanor, 258, 0, 0, -3.69},
    };
    Stone sillanor(Cut259::Sillanor), quenbrel(Cut259::Quenbrel);
    ASSERT_TRUE(sillanor.loaded && quenbrel.loaded) << PluginLibrary::Error();
    ASSERT_EQ(sillanor.Build(), 1);
    ASSERT_EQ(quenbrel.Build(), 1);
    for (const Row& r : rows) {
        const Point3D& v = (r.cut == Cut259::Sillanor ? sillanor : quenbrel).Vertex(r.vertex);
        // The figures are given to five decimals.
        EXPECT_NEAR(v.x, r.x, 5.1e-6) << CutName(r.cut) << " vertex " << r.vertex;
        EXPECT_NEAR(v.y, r.y, 5.1e-6) << CutName(r.cut) << " vertex " << r.vertex;
        EXPECT_NEAR(v.z, r.z, 5.1e-6) << CutName(r.cut) << " vertex " << r.vertex;
    }
}

TEST_P(Vertices, TableCornerZeroStandsAtHalfTheTable)
{
    const double tables[] = {0.4, 0.54, 0.62};
    const double ratios[] = {0.8, 1.0, 1.5};
    for (double table : tables)
        for (double ratio : ratios) {
            BuildWith([&](CutData& d) {
                d.table = table;
                d.ratio = ratio;
                d.diameter = 7.5;
                d.crownAngle = 36 * DegreeTruncated;
            });
            // Vertex 0's y is half the table diameter whatever the ratio: 0.54·7.5/2 = 2.025.
            EXPECT_TRUE(Near(stone.Vertex(0).y, table * 7.5 / 2, 1e-12)) << table << " " << ratio;
        }
}

TEST_P(Vertices, FirstGirdlePointLiesOnTheYAxis)
{
    const bool sillanor = GetParam() == Cut259::Sillanor;
    for (double deviation : {-0.2, 0.0, 0.016, 0.3}) {
        BuildWith([&](CutData& d) { d.deviation = deviation; });
        // Sillanor's girdle point shrinks with the deviation: 0.016 gives 6/2.032 ≈ 2.95276.
        // Quenbrel's stays at half the diameter.
        const double y = sillanor ? 6.0 / (2 * (1 + deviation)) : 3.0;
        // On the y axis up to the truncated right angle the law starts from.
        EXPECT_NEAR(stone.Vertex(36).x, 0, 2e-12);
        EXPECT_TRUE(Near(stone.Vertex(36).y, y, 1e-12)) << deviation;
        EXPECT_TRUE(Near(stone.Vertex(36).z, 0.03 * 6 / 2, 1e-12)) << deviation;
    }
}

// Main crown facets 25-36, pavilion up facets 181-192, main pavilion facets 205-210.
TEST_P(Vertices, RoundStonesKeepEveryMainSlope)
{
    // The empty edit builds the unchanged default record.
    BuildWith([](CutData&) {});
    const auto facets = stone.Facets();
    const CutData d = stone.Record();
    for (int f = 25; f <= 36; ++f)
        EXPECT_TRUE(Near(SlopeDegrees(stone, facets[f]), d.crownAngle / DegreeTruncated, 1e-9)) << f;
    for (int f = 181; f <= 192; ++f)
        EXPECT_TRUE(Near(SlopeDegrees(stone, facets[f]), d.pavilionUpAngle / DegreeTruncated, 1e-9)) << f;
    for (int f = 205; f <= 210; ++f)
        EXPECT_TRUE(Near(SlopeDegrees(stone, facets[f]), d.mainPavilionAngle / DegreeTruncated, 1e-9)) << f;
}

TEST_P(Vertices, StretchedStonesKeepTheSlopesOnTheYAxisOnly)
{
    // Ratio 1.3 stretches the stone, so only the facets listed in onYAxis keep their record
    // slopes.
    BuildWith([](CutData& d) { d.ratio = 1.3; });
    const auto facets = stone.Facets();
    const CutData d = stone.Record();
    struct Group {
        int first, last;
        double angle;
        std::vector<int> onYAxis;
    };
    const Group groups[] = {{25, 36, d.crownAngle, {25, 31}},
                            {181, 192, d.pavilionUpAngle, {181, 187}},
                            {205, 210, d.mainPavilionAngle, {205, 208}}};
    for (const Group& g : groups)
        for (int f = g.first; f <= g.last; ++f) {
            const double slope = SlopeDegrees(stone, facets[f]);
            if (std::find(g.onYAxis.begin(), g.onYAxis.end(), f) != g.onYAxis.end())
                EXPECT_TRUE(Near(slope, g.angle / DegreeTruncated, 1e-9)) << f;
            else
                EXPECT_LT(slope, g.angle / DegreeTruncated - 0.1) << f;
        }
}

TEST(WavyGirdle, StretchedMainCrownFacetOneIsFlatter)
{
    Stone stone(Cut259::Sillanor);
    ASSERT_TRUE(stone.loaded) << PluginLibrary::Error();
    CutData d = stone.Record();
    d.ratio = 1.3;
    d.deviation = 0.1;
    stone.SetRecord(d);
    ASSERT_EQ(stone.Build(), 1);
    // With ratio 1.3 and deviation 0.1, Sillanor's facet 26 must have a slope of 38.5 ± 0.05
    // degrees.
    EXPECT_NEAR(SlopeDegrees(stone, stone.Facets()[26]), 38.5, 0.05);
}

TEST(GirdleLaws, WithoutDeviationBothCutsBuildTheSameStone)
{
    Stone sillanor(Cut259::Sillanor), quenbrel(Cut259::Quenbrel);
    ASSERT_TRUE(sillanor.loaded && quenbrel.loaded) << PluginLibrary::Error();
    for (double ratio : {0.7, 1.0, 1.6}) {
        // Both cuts get Quenbrel's defaults with only the ratio changed, so any vertex difference
        // comes from the girdle law alone.
        CutData d = quenbrel.Record();
        d.ratio = ratio;
        sillanor.SetRecord(d);
        quenbrel.SetRecord(d);
        ASSERT_EQ(sillanor.Build(), 1);
        ASSERT_EQ(quenbrel.Build(), 1);
        for (int v = 0; v < 259; ++v) {
            EXPECT_NEAR(sillanor.Vertex(v).x, quenbrel.Vertex(v).x, 1e-9) << ratio << " vertex " << v;
            EXPECT_NEAR(sillanor.Vertex(v).y, quenbrel.Vertex(v).y, 1e-9) << ratio << " vertex " << v;
            EXPECT_NEAR(sillanor.Vertex(v).z, quenbrel.Vertex(v).z, 1e-9) << ratio << " vertex " << v;
        }
    }
}

// The vertex that mirrors v across the plane x = 0 (mirrorX) or y = 0. Girdle point i stands
// 3.75 i degrees clockwise from +y; the rings follow their girdle points.
int Mirror(int v, bool mirrorX)
{
    // A modulo that is never negative: wrap(−1, 12) = 11.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const int half = mirrorX ? 0 : 48;  // mirroring in y turns the azimuth a into 180 - a
    // In rings whose mirror in x is 11 − i, the points pair up and none lies on x = 0 (vertex 0
    // has x = 0.434). Rings mirrored by 12 − i have their point 0 on the y axis, as vertices 12
    // and 240 show.
    if (v < 12) return wrap(mirrorX ? 11 - v : 5 - v, 12);
    if (v < 24) return 12 + wrap(mirrorX ? 12 - (v - 12) : 6 - (v - 12), 12);
    if (v < 36) return 24 + wrap(mirrorX ? 11 - (v - 24) : 5 - (v - 24), 12);
    // 96 girdle points of 3.75 degrees: mirroring in x maps i to 96 − i, and mirroring in y maps i
    // to 48 − i, so point 12 (45°) pairs with point 36 (135°).
    if (v < 132) return 36 + wrap(half - (v - 36), 96);
    if (v < 228) return 132 + wrap(half - (v - 132), 96);
    if (v < 240) return 228 + wrap(mirrorX ? 11 - (v - 228) : 5 - (v - 228), 12);
    if (v < 252) return 240 + wrap(mirrorX ? 12 - (v - 240) : 6 - (v - 240), 12);
    // The ring of six maps by 5 − i in x and 2 − i in y.
    if (v < 258) return 252 + wrap(mirrorX ? 5 - (v - 252) : 2 - (v - 252), 6);
    // The lone lowest vertex lies on both mirror planes and maps to itself.
    return 258;
}

TEST_P(Vertices, StoneIsSymmetricInXAndInY)
{
    for (double ratio : {0.7, 1.0, 1.4, 2.0})
        for (double deviation : {-0.24, 0.0, 0.2, 0.39}) {
            BuildWith([&](CutData& d) {
                d.ratio = ratio;
                d.deviation = deviation;
            });
            for (int v = 0; v < 259; ++v) {
                const Point3D& p = stone.Vertex(v);
                const Point3D& qx = stone.Vertex(Mirror(v, true));
                const Point3D& qy = stone.Vertex(Mirror(v, false));
                // Mirrored in x, the partner must have a negated x and equal y and z. Mirrored in
                // y, it must have a negated y.
                const bool inX =
                    std::fabs(p.x + qx.x) < 1e-8 && std::fabs(p.y - qx.y) < 1e-8 && std::fabs(p.z - qx.z) < 1e-8;
                const bool inY =
                    std::fabs(p.x - qy.x) < 1e-8 && std::fabs(p.y + qy.y) < 1e-8 && std::fabs(p.z - qy.z) < 1e-8;
                EXPECT_TRUE(inX) << "ratio " << ratio << " deviation " << deviation << " vertex " << v;
                EXPECT_TRUE(inY) << "ratio " << ratio << " deviation " << deviation << " vertex " << v;
            }
        }
}

TEST_P(Vertices, FacetsArePlaneOverTheRangeOfShapes)
{
    for (double ratio : {0.7, 1.0, 1.3, 2.0})
        for (double deviation : {-0.24, 0.0, 0.016, 0.2, 0.39}) {
            BuildWith([&](CutData& d) {
                d.ratio = ratio;
                d.deviation = deviation;
            });
            const auto facets = stone.Facets();
            const double D = stone.Record().diameter;
            for (size_t f = 0; f < facets.size(); ++f) {
                const double error = cuttest::PlanarityError(facets[f], stone.inst.vertices.data(), D);
                // A negative error marks a degenerate facet; otherwise each facet of all 20 shapes
                // must be flat within 1e-10.
                EXPECT_GE(error, 0) << ratio << " " << deviation << " facet " << f << " is degenerate";
                EXPECT_LT(error, 1e-10) << ratio << " " << deviation << " facet " << f;
            }
        }
}

TEST_P(Vertices, CutNumberIsIgnoredAndEntriesPastTheStoneAreKept)
{
    ASSERT_EQ(stone.Build(), 1);
    const std::vector<Point3D> built(stone.inst.vertices.begin(), stone.inst.vertices.begin() + 259);
    // Cut numbers 0 and 2 must give the same 259 vertices as cut 1. Entries up to QV_MaxVertices
    // keep the 7, 8, 9 fill, so InitVertex writes only the stone's own entries.
    for (int cut : {0, 2}) {
        std::fill(stone.inst.vertices.begin(), stone.inst.vertices.end(), Point3D(7, 8, 9));
        ASSERT_EQ(stone.lib.InitVertex(&stone.inst.cut, cut), 1);
        for (int v = 0; v < 259; ++v) EXPECT_EQ(stone.Vertex(v), built[size_t(v)]) << v;
        for (int v = 259; v < QV_MaxVertices; ++v) ASSERT_EQ(stone.Vertex(v), Point3D(7, 8, 9)) << v;
    }
}

// A girdle the law cannot build gives no stone: InitVertex fails and keeps the vertices.
TEST(GirdleLaws, UnbuildableGirdlesAreRefused)
{
    struct Row {
        Cut259 cut;
        double deviation;
        int result;
    };
    // Quenbrel accepts deviations from −1.0 through 0.9949 but refuses 0.995 and −1.0001. Sillanor
    // refuses 1.0 and accepts 0.5. NaN is refused by both.
    const Row rows[] = {
        {Cut259::Quenbrel, 0.995, 0}, {Cut259::Quenbrel, -1.0001, 0}, {Cut259::Quenbrel, 0.9949, 1},
        {Cut259::Quenbrel, -1.0, 1},  {Cut259::Sillanor, 1.0, 0},     {Cut259::Sillanor, 0.5, 1},
        {Cut259::Quenbrel, NAN, 0},   {Cut259::Sillanor, NAN, 0},
    };
    for (const Row& r : rows) {
        // Each row uses a fresh stone so that no deviation carries over.
        Stone stone(r.cut);
        ASSERT_TRUE(stone.loaded) << PluginLibrary::Error();
        CutData d = stone.Record();
        d.deviation = r.deviation;
        stone.SetRecord(d);
        // The fill shows whether a refused build left the vertices untouched.
        std::fill(stone.inst.vertices.begin(), stone.inst.vertices.end(), Point3D(7, 8, 9));
        EXPECT_EQ(stone.Build(), r.result) << CutName(r.cut) << " " << r.deviation;
        if (r.result == 0)
            EXPECT_EQ(stone.Vertex(0), Point3D(7, 8, 9)) << CutName(r.cut) << " " << r.deviation;
        else
            EXPECT_TRUE(StoneIsFinite(stone)) << CutName(r.cut) << " " << r.deviation;
    }
}

// Runs every Vertices test once per cut; the plain TEST cases above build their own stones.
INSTANTIATE_TEST_SUITE_P(Cuts, Vertices, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel), CutParamName);

}  // namespace
