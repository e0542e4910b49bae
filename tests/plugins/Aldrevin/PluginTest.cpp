// Aldrevin loaded with dlopen and driven through its seven exports as the viewer drives it:
// class data, tables, vertices, parameters, refused writes and builds, and the properties
// every record it accepts must give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "AldrevinModel.h"
#include "CutProperties.h"
#include "CutTestSupport.h"
#include "PluginLibrary.h"

namespace {

using Aldrevin::AldrevinData;
using namespace cuttest;

// Quiet NaN used to show that a non-finite field is refused by IsCorrect and makes InitVertex
// write nothing.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Record(), Reset(), InitVertex(), IsCorrect(), Get(), Set(), Vertices() and the inst members used
// below come from the CutFixture base and act on the loaded plug-in's record.
class AldrevinPlugin : public cuttest::CutFixture<AldrevinData> {
protected:
    // gtest builds a new fixture for each test, so every test loads the library again and starts
    // from the record the first test checks as the default.
    void SetUp() override { Load(PluginPath("Aldrevin")); }
};

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TEST_F(AldrevinPlugin, ClassRecordAndDefaultRecord)
{
    // Expected class id; it is compared with memcmp byte by byte rather than with an equality
    // operator.
    const CLSID uid = {0xC59EBFEB, 0xB4BC, 0x40C8, {0x93, 0x47, 0x8D, 0x6B, 0x4B, 0xEE, 0x21, 0x8B}};
    // 136 bytes is the two 32-bit header words (8 bytes) plus the sixteen doubles below (16 x 8 =
    // 128 bytes).
    EXPECT_EQ(inst.cls.dataSize, 136);
    EXPECT_EQ(inst.cls.version, 1);
    EXPECT_EQ(std::memcmp(&inst.cls.uid, &uid, sizeof uid), 0);
    EXPECT_STREQ(inst.cls.name, "Aldrevin");
    EXPECT_STREQ(inst.cls.shortname, "Aldrevin");
    // The sixteen doubles that follow the header in the default record, in stored order; memcmp
    // requires their exact bit patterns, so these literals must match to the last bit.
    const double stored[] = {6.0,
                             1.7,
                             0.0,
                             0.36,
                             0.0,
                             1.0,
                             0.0,
                             0.24434609527916,
                             0.45378560551844,
                             0.62831853071784,
                             0.62831853071784,
                             1.18682389135592,
                             0.20943951023928,
                             0.62831853071784,
                             0.94247779607676,
                             1.34390352403538};
    // Two 32-bit words that precede the doubles in the record.
    const int32_t head[2] = {1, 0};
    EXPECT_EQ(std::memcmp(inst.data.data(), head, 8), 0);
    EXPECT_EQ(std::memcmp(inst.data.data() + 8, stored, sizeof stored), 0) << "the default record as stored";
    // Asking for the class data of cut 2 must return 0, because the plug-in answers only for cut
    // 1.
    ClassDiamondCutting other{};
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);
}

// The sides table holds the facet outlines one after another and ends with MAXPHINDEX; Facets()
// splits it into one vertex list per facet.
TEST_F(AldrevinPlugin, SidesTableListsTheFacetsInOrder)
{
    const PHINDEX* sides = inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    EXPECT_EQ(entries + 1, 493);
    const auto facets = Facets(sides);
    ASSERT_EQ(facets.size(), 100u);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    // There are 98 distinct indices and the largest is 97, so, with no negative index, every
    // vertex 0..97 appears in some facet.
    EXPECT_EQ(used.size(), 98u);
    EXPECT_EQ(*used.rbegin(), 97);

    // Each facet number is paired with its exact outline. Vector equality compares order and
    // starting vertex, so a rotated or reversed outline fails.
    const std::vector<std::pair<int, std::vector<int>>> samples = {
        {0, {0, 1, 16}},
        {1, {0, 2, 1}},
        {16, {1, 17, 32, 16}},
        {17, {2, 18, 17, 1}},
        {63, {48, 64, 63, 47}},
        {64, {65, 80, 64, 49}},
        {80, {81, 96, 80, 65}},
        {95, {96, 95, 79, 80}},
        {96, {97, 94, 95, 96, 81, 82, 83}},
        {97, {97, 83, 84, 85, 86}},
        {98, {97, 86, 87, 88, 89, 90, 91}},
        {99, {97, 91, 92, 93, 94}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;

    // On the default stone every facet is planar and runs counter-clockwise seen from
    // outside, and every vertex lies on the inner side of every facet plane.
    ASSERT_EQ(InitVertex(), 1);
    // The outward normal comes from the cross product of the first two edges. Because the outlines
    // run counter-clockwise seen from outside, no vertex may lie on the positive side of the
    // normal.
    for (size_t n = 0; n < facets.size(); ++n) {
        EXPECT_LE(PlanarityError(facets[n], Vertices(), 6), 1e-9) << "facet " << n;
        const Point3D* v = Vertices();
        const Vector3D normal = CrossProduct(v[facets[n][1]] - v[facets[n][0]], v[facets[n][2]] - v[facets[n][0]]);
        // The tolerance is scaled by Length(normal), so the bound is a signed distance of at most
        // 1e-9 from the plane and does not depend on how large the facet is.
        for (int m = 0; m < 98; ++m)
            EXPECT_LE(DotProduct(normal, v[m] - v[facets[n][0]]), 1e-9 * Length(normal))
                << "facet " << n << " vertex " << m;
    }
}

TEST_F(AldrevinPlugin, FacetColourListsFollowTheRings)
{
    // Expected codes for one facet: codes[0] comes from the BX_FacetColor list and codes[1] from
    // BX_FacetColor1.
    struct Row {
        int facet;
        int codes[2];
    };
    const Row rows[] = {
        {0, {36, 75}},  {1, {30, 79}},  {15, {30, 79}}, {16, {30, 65}}, {17, {36, 60}}, {31, {36, 66}}, {32, {36, 60}},
        {33, {30, 65}}, {47, {30, 65}}, {48, {30, 65}}, {62, {30, 65}}, {63, {36, 66}}, {64, {36, 60}}, {79, {30, 65}},
        {80, {30, 65}}, {94, {30, 65}}, {95, {36, 66}}, {96, {40, 75}}, {97, {44, 79}}, {98, {40, 75}}, {99, {44, 79}},
    };
    const int flavors[2] = {BX_FacetColor, BX_FacetColor1};
    for (int t = 0; t < 2; ++t) {
        std::array<int32_t, QV_FacetColorBufferSize> table;
        // Slots are prefilled with -5 so that any slot the plug-in leaves unwritten can be told
        // apart from a written one.
        table.fill(-5);
        // Cut number 7 is still answered with 1, because the colour lists do not depend on the cut
        // number.
        ASSERT_EQ(lib->GetCuttingInfo(table.data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        // The end mark comes right after the 100 facet entries (indices 0..99).
        EXPECT_EQ(table[100], 0xFFFF);
        EXPECT_EQ(table[101], -5) << "nothing is copied past the end mark";
        for (const Row& r : rows) EXPECT_EQ(table[r.facet], r.codes[t]) << "list " << t << " facet " << r.facet;
    }
    std::array<int32_t, QV_FacetColorBufferSize> none;
    none.fill(-5);
    // A third colour list is not offered: the call returns 0 and even the first slot keeps -5.
    EXPECT_EQ(lib->GetCuttingInfo(none.data(), 1, BX_FacetColor2), 0);
    EXPECT_EQ(none[0], -5);
}

TEST_F(AldrevinPlugin, ParameterListAndNames)
{
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    // The first field limits how many ids the plug-in may write, and count reports how many it
    // wrote.
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    const std::vector<int32_t> expected = {1,    4136, 10,   4116, 4106, 4107, 4109, 4110, 4117,
                                           4118, 4119, 4120, 4121, 4122, 4123, 4124, 4125};
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);
    std::vector<int32_t> five(8, 0);
    // With a limit of 5, exactly five ids are written and the sixth slot keeps its 0, so the limit
    // is honoured even though the buffer holds 8.
    ParameterList short_{5, 0, BX_FullParameterList, five.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&short_, 1, BX_ParameterList), 1);
    EXPECT_EQ(short_.count, 5);
    EXPECT_EQ(std::vector<int32_t>(five.begin(), five.begin() + 6), (std::vector<int32_t>{1, 4136, 10, 4116, 4106, 0}));

    // Each id is paired with the name expected for it in metric units. The ids given nullptr are
    // looked up as well.
    const InfoRow rows[] = {
        {4106, "Lh"},       {4107, "vs"},       {4109, "ratio r1/r2"},   {4110, "Square ellipse"},
        {4116, "vp"},       {4117, "angle A1"}, {4118, "angle A2"},      {4119, "angle A3"},
        {4120, "angle B1"}, {4121, "angle B2"}, {4122, "angle C1"},      {4123, "angle C2"},
        {4124, "angle C3"}, {4125, "angle C4"}, {4136, "Sec. diameter"}, {1, nullptr},
        {10, nullptr},      {4108, nullptr},    {4126, nullptr},
    };
    ExpectParameterInfo(*lib, rows, PFMetric);
}

TEST_F(AldrevinPlugin, OptionalAnswers)
{
    // The fields start with placeholder values that the plug-in has to replace: pointer 1 and 9
    // must come back as the values checked below. pDiamondCutting must come back unchanged.
    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), &inst.cut};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.nSymmetryCoeff, 2);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.pRoundModel, nullptr);
    EXPECT_EQ(opt.pCuletPoints, nullptr);
    EXPECT_EQ(opt.pDiamondCutting, &inst.cut);
    // The vertex-count query is declined, and the preset -1 shows nothing was written.
    CutVertex counts{-1, -1, -1, -1};
    EXPECT_EQ(lib->GetCuttingInfo(&counts, 1, BX_VertexNumber), 0);
    EXPECT_EQ(counts.nAll, -1);
    uint32_t pair[2] = {77, 77};
    // The convexity query is declined in the same way; the status keeps -1 and the pair buffer is
    // not checked.
    CutConexityInfo convex{-1, -1, 1, pair};
    EXPECT_EQ(lib->GetCuttingInfo(&convex, 1, BX_CheckConvex), 0);
    EXPECT_EQ(convex.nConvexityStatus, -1);
    // The material description is declined even with a null buffer.
    EXPECT_EQ(lib->GetCuttingInfo(nullptr, 1, BX_MaterialDescription), 0);
    // The same optimisation query for cut 2 is refused.
    EXPECT_EQ(lib->GetCuttingInfo(&opt, 2, BX_OptimizationInfo1), 0);
}

// ---------------------------------------------------------------------------------
// Vertices and correctness through the exports
// ---------------------------------------------------------------------------------

TEST_F(AldrevinPlugin, InitVertexIgnoresTheCutNumberAndStopsAtVertex98)
{
    // Every vertex slot is filled with a marker, so writes past the 98 vertices of the stone would
    // show.
    const Point3D marker(-7, -7, -7);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    // The call uses cut 2 and still builds the stone, so InitVertex does not check the cut number.
    ASSERT_EQ(lib->InitVertex(&inst.cut, 2), 1);
    EXPECT_NEAR(inst.vertices[0].z, 6.528, 1e-12);
    EXPECT_NEAR(inst.vertices[97].z, -3.672, 1e-12);
    for (int v = 98; v < QV_MaxVertices; ++v) ASSERT_EQ(inst.vertices[v], marker) << v;
    // A positive volume over the facet outlines confirms that the built vertices match the outward
    // orientation of the outlines.
    EXPECT_GT(Volume(Facets(inst.cls.sides), Vertices()), 0);
}

TEST_F(AldrevinPlugin, IsCorrectChangesNeitherRecordNorVertices)
{
    ASSERT_EQ(InitVertex(), 1);
    // vs 0 is accepted, while 0.3 and NaN are refused; each value is tried on a copy of the state
    // so any side effect can be detected.
    for (double vs : {0.0, 0.3, NaN}) {
        Record().vs = vs;
        const std::vector<unsigned char> record = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        EXPECT_EQ(IsCorrect(), vs == 0.0 ? 1 : 0) << vs;
        EXPECT_EQ(inst.data, record);
        // Compared byte by byte, so even a rewrite with a different bit pattern, such as -0 for 0,
        // would fail.
        EXPECT_EQ(std::memcmp(vertices.data(), inst.vertices.data(), sizeof(Point3D) * vertices.size()), 0);
    }
    // vs is put back to an accepted value, so the refusal that follows can come only from the cut
    // number.
    Record().vs = 0;
    EXPECT_EQ(lib->IsCorrect(&inst.cut, 2), 0) << "a cut number other than 1 is refused first";
}

// Each record gives no stone: InitVertex fails without writing, and IsCorrect refuses it.
TEST_F(AldrevinPlugin, InitVertexFailsWithoutWritingWhenAProfileRefusesOrAPointIsNotFinite)
{
    // A label for the failure and a function that changes one field of a default record.
    struct Row {
        const char* what;
        void (*change)(AldrevinData&);
    };
    const Row rows[] = {
        {"nose profile -1 (negative end length)", [](AldrevinData& d) { d.Lh = -0.5; }},
        {"nose profile -2 (negative nose length)", [](AldrevinData& d) { d.Lh = 1.2; }},
        {"nose profile -3 (vp 0.8)", [](AldrevinData& d) { d.vp = 0.8; }},
        {"nose profile -4 (Lh 0.9)", [](AldrevinData& d) { d.Lh = 0.9; }},
        {"end profile -2 (vs 0.3)", [](AldrevinData& d) { d.vs = 0.3; }},
        {"section refused (squareEllipse 0.995)", [](AldrevinData& d) { d.squareEllipse = 0.995; }},
        {"squareEllipse NaN", [](AldrevinData& d) { d.squareEllipse = NaN; }},
        {"points past the largest double", [](AldrevinData& d) { d.diameter = 1.7e308; }},
    };
    const Point3D marker(3, 3, 3);
    for (const Row& r : rows) {
        // The record is restored to its defaults before each row, so only that row's change is in
        // force.
        Reset();
        r.change(Record());
        std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
        EXPECT_EQ(InitVertex(), 0) << r.what;
        // None of the 98 vertex slots may be touched when the build fails.
        for (int v = 0; v < 98; ++v) ASSERT_EQ(inst.vertices[v], marker) << r.what << " vertex " << v;
        EXPECT_EQ(IsCorrect(), 0) << r.what;
    }
}

TEST_F(AldrevinPlugin, ADiameterThatIsNotPositiveIsNotCorrect)
{
    // A zero or negative diameter is refused even though the other fields keep their default
    // values.
    for (double diameter : {0.0, -6.0}) {
        Reset();
        Record().diameter = diameter;
        EXPECT_EQ(IsCorrect(), 0) << diameter;
    }
}

// ---------------------------------------------------------------------------------
// Parameters through the exports
// ---------------------------------------------------------------------------------

TEST_F(AldrevinPlugin, LengthReadsAndWritesThroughTheRatio)
{
    // The length is diameter times ratio: 6 x 1.7 = 10.2. Setting 12 stores ratio 12 / 6 = 2.0 and
    // leaves the diameter at 6.
    EXPECT_NEAR(Get(4136), 10.2, 1e-14);
    ASSERT_EQ(Set(4136, 12.0), 1);
    EXPECT_NEAR(Record().ratio, 2.0, 1e-15);
    EXPECT_EQ(Record().diameter, 6.0);
    // result starts at 7 so the test can see it being set to 0; the returned 1001.0 shows that no
    // value was written for id 4108.
    int result = 7;
    const double unread = inst.Get(*lib, 4108, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(unread, 1001.0) << "nothing is written for an unused id";

    // With diameter 0 the quotient is not a number: refused, record unchanged.
    Record().diameter = 0;
    // With diameter 0 the ratio would be 12 / 0, so Set must refuse and leave every byte of the
    // record as it was.
    const std::vector<unsigned char> before = inst.data;
    EXPECT_EQ(Set(4136, 12.0), 0);
    EXPECT_EQ(inst.data, before);
}

TEST_F(AldrevinPlugin, OutOfRangeValuesAreStoredForTheCheckToJudge)
{
    // Set stores values outside the accepted range and returns 1; only IsCorrect refuses them
    // later.
    ASSERT_EQ(Set(4117, -1.0), 1);
    EXPECT_EQ(Record().angleA1, -1.0);
    EXPECT_EQ(IsCorrect(), 0);
    ASSERT_EQ(Set(4110, 0.995), 1);
    EXPECT_EQ(Record().squareEllipse, 0.995);
}

TEST_F(AldrevinPlugin, WritingBackEveryListedValueKeepsTheRecord)
{
    // Checked at the default diameter and at a different one, with a non-default ratio and section
    // ratio, so the writes go through the ratio rather than hitting the defaults.
    for (double diameter : {6.0, 7.3}) {
        SCOPED_TRACE(diameter);
        Reset();
        Record().diameter = diameter;
        Record().ratio = 1.83;
        Record().sectionRatio = 0.8;
        ExpectWriteBackKeepsRecord(*lib, inst, {.tolerance = 1e-15, .readBack = 1e-14});
    }
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_F(AldrevinPlugin, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    // 1000 records drawn from seed 98; each record the check accepts must build a finite,
    // plane-faceted solid.
    ExpectAcceptedRecordsBuildSolids(
        *lib, inst, {.seed = 98, .trials = 1000}, [this](Draw uniform) {
            AldrevinData& d = Record();
            // Starts from the defaults so that fields not drawn below keep their default values.
            d = Aldrevin::DefaultData;
            d.diameter = uniform(0.5, 20);
            d.ratio = uniform(1.0, 2.6);
            d.vp = uniform(-0.3, 0.6);
            d.Lh = uniform(0.2, 0.6);
            d.vs = uniform(-0.15, 0.2);
            d.sectionRatio = uniform(0.4, 2.0);
            d.squareEllipse = uniform(-0.6, 0.8);
            // Each of the nine angles is scaled by its own random factor between 0.8 and 1.2 of
            // its default.
            for (double AldrevinData::*field : {&AldrevinData::angleA1, &AldrevinData::angleA2, &AldrevinData::angleA3,
                                                &AldrevinData::angleB1, &AldrevinData::angleB2, &AldrevinData::angleC1,
                                                &AldrevinData::angleC2, &AldrevinData::angleC3, &AldrevinData::angleC4})
                d.*field *= uniform(0.8, 1.2);
            // The lambda hands the drawn diameter back to the helper.
            return d.diameter;
        });
}

}  // namespace
