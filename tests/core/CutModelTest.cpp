// The cut model on small polyhedra given directly: planarity and convexity tests, the
// volume, and the rule that decides whether a model is sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CutModel.h"

namespace {

// A cube of edge 2 centred on the origin; every ring counter-clockwise seen from outside.
const std::vector<Point3D> CubeVertices = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
};
const std::vector<std::vector<int>> CubeRings = {
    {4, 5, 6, 7, 4}, {0, 3, 2, 1, 0}, {0, 1, 5, 4, 0}, {2, 3, 7, 6, 2}, {0, 4, 7, 3, 0}, {1, 2, 6, 5, 1},
};
constexpr int Top = 0;

class CutModelTest : public testing::Test {
protected:
    void SetModel(const std::vector<Point3D>& vertices, const std::vector<std::vector<int>>& rings)
    {
        Model().Vertices = vertices;
        Model().Facets.clear();
        Model().FacetStatus.clear();
        for (const auto& ring : rings) {
            FacetRing facet;
            facet.Ring = ring;
            Model().Facets.push_back(facet);
            Model().FacetStatus.push_back(FACET_UNTESTED);
        }
    }
    CutModel& Model() { return Cut; }
    int TestTop(double tolerance = BrokenValue) { return Model().TestFacet(Model().Facets[Top], tolerance); }

    // The viewer's default planarity tolerance.
    static constexpr double BrokenValue = 1e-6;
    CutModel Cut;
};

std::vector<std::vector<int>> Reversed(std::vector<std::vector<int>> rings)
{
    for (auto& ring : rings)
        std::reverse(ring.begin(), ring.end());
    return rings;
}

TEST_F(CutModelTest, CubeIsSoundWithVolumeEight)
{
    SetModel(CubeVertices, CubeRings);
    EXPECT_EQ(Model().TestFacets(BrokenValue), FACET_OK);
    EXPECT_EQ(Model().FacetStatus, std::vector<int>(6, FACET_OK));
    EXPECT_DOUBLE_EQ(Model().ComputeVolume(), 8.0);
}

TEST_F(CutModelTest, ReversedRingsGiveNegativeVolume)
{
    SetModel(CubeVertices, Reversed(CubeRings));
    EXPECT_DOUBLE_EQ(Model().ComputeVolume(), -8.0);
}

TEST_F(CutModelTest, EmptyModel)
{
    SetModel({}, {});
    EXPECT_EQ(Model().TestFacets(BrokenValue), FACET_OK);
    EXPECT_EQ(Model().ComputeVolume(), 0.0);
    EXPECT_FALSE(CutModel::IsValidVolume(Model().ComputeVolume()));
}

struct PlanarityCase {
    double lift;       // of corner 7, the fourth corner of the top facet
    double tolerance;  // the planarity tolerance
    int expected;
};

class Planarity : public CutModelTest, public testing::WithParamInterface<PlanarityCase> {};

TEST_P(Planarity, ComparesEveryOtherCornerWithTheTolerance)
{
    auto vertices = CubeVertices;
    vertices[7].z += GetParam().lift;
    SetModel(vertices, CubeRings);
    EXPECT_EQ(TestTop(GetParam().tolerance), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lifts, Planarity,
                         testing::Values(PlanarityCase{2e-6, 1e-6, FACET_BROKEN}, PlanarityCase{2e-6, 1e-5, FACET_OK},
                                         PlanarityCase{-2e-6, 1e-6, FACET_BROKEN},
                                         PlanarityCase{0.5, 0.5, FACET_OK},  // exactly at the tolerance
                                         PlanarityCase{0.5, 0.25, FACET_BROKEN}));

struct ConvexityCase {
    double above;  // height of an extra vertex over the top facet's plane
    int expected;
};

class Convexity : public CutModelTest, public testing::WithParamInterface<ConvexityCase> {};

TEST_P(Convexity, NoOtherVertexOutsideThePlane)
{
    auto vertices = CubeVertices;
    vertices.push_back({0.2, 0.1, 1.0 + GetParam().above});
    SetModel(vertices, CubeRings);
    EXPECT_EQ(TestTop(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Heights, Convexity,
                         testing::Values(ConvexityCase{2e-6, FACET_NOT_CONVEX}, ConvexityCase{0.5e-6, FACET_OK},
                                         ConvexityCase{-0.5, FACET_OK}));

TEST_F(CutModelTest, BrokenIsReportedBeforeNotConvex)
{
    auto vertices = CubeVertices;
    vertices[7].z += 2e-6;
    vertices.push_back({0.0, 0.0, 1.5});
    SetModel(vertices, CubeRings);
    EXPECT_EQ(TestTop(), FACET_BROKEN);
}

// The top facet as a pentagon whose first three corners (4, 8, 5) lie on one edge: its
// plane comes from the first three corners that are not collinear.
struct CollinearCase {
    const char* label;
    double lift;         // of corner 7
    double extraHeight;  // a vertex over the top's middle, 0 for none
    int expected;
    double volume;
};

class CollinearStart : public CutModelTest, public testing::WithParamInterface<CollinearCase> {};

TEST_P(CollinearStart, PlaneComesFromTheFirstSoundCorners)
{
    const CollinearCase& c = GetParam();
    auto vertices = CubeVertices;
    vertices.push_back({0.0, -1.0, 1.0});  // 8: the middle of edge 4-5
    vertices[7].z += c.lift;
    if (c.extraHeight != 0.0)
        vertices.push_back({0.0, 0.0, c.extraHeight});
    auto rings = CubeRings;
    rings[Top] = {4, 8, 5, 6, 7, 4};
    SetModel(vertices, rings);
    EXPECT_EQ(TestTop(), c.expected);
    if (!std::isnan(c.volume)) {
        EXPECT_NEAR(Model().ComputeVolume(), c.volume, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Facets, CollinearStart,
    testing::Values(CollinearCase{"Sound", 0.0, 0.0, FACET_OK, 8.0},
                    CollinearCase{"LiftedCornerIsBroken", 0.01, 0.0, FACET_BROKEN, std::nan("")},
                    CollinearCase{"VertexAboveIsNotConvex", 0.0, 1.01, FACET_NOT_CONVEX, std::nan("")}),
    [](const testing::TestParamInfo<CollinearCase>& info) { return std::string(info.param.label); });

TEST_F(CutModelTest, FacetOnOneLineAddsNothing)
{
    auto vertices = CubeVertices;
    vertices.push_back({0.0, -1.0, 1.0});
    auto rings = CubeRings;
    rings.push_back({4, 8, 5, 4});
    SetModel(vertices, rings);
    Plane3D plane;
    int corners[3];
    EXPECT_FALSE(Model().FacetPlane(Model().Facets.back(), plane, corners));
    EXPECT_EQ(Model().TestFacet(Model().Facets.back(), BrokenValue), FACET_OK);
    EXPECT_DOUBLE_EQ(Model().ComputeVolume(), 8.0);
}

// A long ring whose corners all lie on one line (as when a plug-in leaves its vertices at
// the origin) has no plane; the search for one keeps its first corner, so it ends at once
// instead of trying every triple of corners.
TEST_F(CutModelTest, LongDegenerateRingHasNoPlaneAndNoVolume)
{
    std::vector<Point3D> vertices(1000);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = Point3D(double(i % 10), 0.0, 0.0);
    std::vector<int> ring;
    for (int k = 0; k < 3000; ++k)
        ring.push_back(k % 1000);
    ring.push_back(0);
    SetModel(vertices, {ring});
    EXPECT_EQ(Model().TestFacets(BrokenValue), FACET_OK);
    EXPECT_EQ(Model().ComputeVolume(), 0.0);
}

// A ring the model cannot test, after the cube's six facets: it keeps FACET_UNTESTED (not
// FACET_OK), no vertex outside the model is read, and it adds nothing to the volume.
struct UntestableCase {
    const char* label;
    std::vector<int> ring;
};

class UntestableRing : public CutModelTest, public testing::WithParamInterface<UntestableCase> {};

TEST_P(UntestableRing, IsLeftUntestedByEveryRoad)
{
    auto rings = CubeRings;
    rings.push_back(GetParam().ring);
    SetModel(CubeVertices, rings);
    EXPECT_EQ(Model().TestFacet(Model().Facets.back(), BrokenValue), FACET_UNTESTED);
    EXPECT_EQ(Model().TestFacets(BrokenValue), FACET_UNTESTED);
    std::vector<int> statuses(6, FACET_OK);
    statuses.push_back(FACET_UNTESTED);
    EXPECT_EQ(Model().FacetStatus, statuses);
    EXPECT_DOUBLE_EQ(Model().ComputeVolume(), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Rings, UntestableRing,
                         testing::Values(UntestableCase{"IndexOnePastTheLastVertex", {4, 5, 8, 4}},
                                         UntestableCase{"IndexFarPastTheVertices", {0, 1, 50, 0}},
                                         UntestableCase{"NegativeIndex", {0, 1, -1, 0}},
                                         UntestableCase{"TwoCorners", {0, 1, 0}}),
                         [](const testing::TestParamInfo<UntestableCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(ModelVolume, SoundOnlyWhenFiniteAndLargeEnough)
{
    const std::pair<double, bool> rows[] = {
        {8.0, true},
        {1e-7, true},
        {0.99e-7, false},
        {0.0, false},
        {-8.0, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& [volume, sound] : rows) {
        EXPECT_EQ(CutModel::IsValidVolume(volume), sound) << volume;
        EXPECT_EQ(CutModel::CaratWeight(volume, 3.522).has_value(), sound) << volume;
    }
    EXPECT_DOUBLE_EQ(*CutModel::CaratWeight(200.0, 3.522), 3.522);
}

}  // namespace

namespace {

// The one walk of a sides table, as the host judges a plug-in's table with it.
TEST(WalkSidesTable, NamesTheFirstFaultOfATable)
{
    constexpr PHINDEX End = MAXPHINDEX;
    struct Case {
        const char* label;
        std::vector<PHINDEX> table;
        SidesFault fault;
        size_t facets;  // facets read before the fault
    };
    std::vector<PHINDEX> endless(size_t(QV_MaxSidesEntries) + 1, 1);  // 0, 1, 1, ...: never closes
    endless[0] = 0;
    std::vector<PHINDEX> crowded;
    for (int f = 0; f <= MaxFacets; ++f)
        crowded.insert(crowded.end(), {0, 1, 2, 0});
    crowded.push_back(End);
    const Case cases[] = {
        {"empty", {End}, SidesFault::None, 0},
        {"two triangles", {0, 1, 2, 0, 2, 1, 3, 2, End}, SidesFault::None, 2},
        {"unclosed", {0, 1, 2, 0, 3, 4, End}, SidesFault::Unclosed, 1},
        {"two corners", {0, 1, 0, End}, SidesFault::TooFewCorners, 0},
        {"index beyond the vertex array", {0, 1, PHINDEX(QV_MaxVertices), 0, End}, SidesFault::IndexTooLarge, 1},
        {"no end mark in reach", endless, SidesFault::NoEndMark, 0},
        {"one facet too many", crowded, SidesFault::TooManyFacets, size_t(MaxFacets)},
    };
    for (const Case& c : cases) {
        const SidesWalk walk = WalkSidesTable(c.table);
        EXPECT_EQ(walk.fault, c.fault) << c.label;
        EXPECT_EQ(walk.facets.size(), c.facets) << c.label;
    }
    const SidesWalk sound = WalkSidesTable(cases[1].table);
    EXPECT_EQ(sound.entries, 8);
    EXPECT_EQ(sound.largest, 3);
    EXPECT_EQ(sound.facets[1].Ring, (std::vector<int>{2, 1, 3, 2}));
}

}  // namespace

namespace {

// The top of the cube cut into two facets along its diagonal, the first with an extra corner
// in the middle of its front edge: its first three corners lie on one line and its plane
// comes only from its last corner. The facet still counts in the volume and is still tested.
class SplitTop : public CutModelTest {
protected:
    void Build(double lift)
    {
        auto vertices = CubeVertices;
        vertices.push_back({0.0, -1.0, 1.0});  // 8: the middle of edge 4-5
        vertices[5].z += lift;
        auto rings = CubeRings;
        rings[Top] = {4, 8, 5, 7, 4};
        rings.push_back({5, 6, 7, 5});
        SetModel(vertices, rings);
    }
};

TEST_F(SplitTop, AFacetWhosePlaneComesFromItsLastCornerCounts)
{
    Build(0.0);
    Plane3D plane;
    int corners[3];
    ASSERT_TRUE(Model().FacetPlane(Model().Facets[Top], plane, corners));
    EXPECT_EQ(corners[2], 3) << "the plane takes the last corner";
    EXPECT_EQ(Model().TestFacet(Model().Facets[Top], BrokenValue), FACET_OK);
    EXPECT_EQ(Model().ComputeVolume(), 8.0);

    Build(0.01);  // corner 5 off the plane through 4, 8 and 7
    EXPECT_EQ(Model().TestFacet(Model().Facets[Top], BrokenValue), FACET_BROKEN);
}

}  // namespace
