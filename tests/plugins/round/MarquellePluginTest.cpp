// Marquelle loaded with dlopen and driven through its seven exports as the viewer drives it:
// class data, tables, vertices, parameters, refused writes, and the properties every record
// it accepts must give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "CutProperties.h"
#include "CutTestSupport.h"
#include "MarquelleModel.h"
#include "PluginLibrary.h"

namespace {

using Marquelle::MarquelleData;
using namespace cuttest;

// Quiet NaN used to put a non-finite field into the record, which InitVertex and IsCorrect must
// both refuse.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The fixture gives each test `lib` (the loaded exports) and `inst` (class record, record bytes,
// vertex array, cut handle), plus the Record, Reset, InitVertex, IsCorrect, Get and Set helpers
// that the tests call.
class MarquellePlugin : public cuttest::CutFixture<MarquelleData> {
protected:
    // The plugin is loaded before every test, so the tests below read the class record and default
    // record straight from the library.
    void SetUp() override { Load(PluginPath("Marquelle")); }
};

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TEST_F(MarquellePlugin, ClassRecordAndDefaultRecord)
{
    // The identifier is compared with memcmp, so all sixteen bytes must match, not just the
    // numeric fields.
    const CLSID uid = {0xED505D4D, 0x599D, 0x48D9, {0xAB, 0xA3, 0x74, 0x61, 0x78, 0x9B, 0x74, 0x64}};
    // 120 bytes: an 8-byte head of two int32 values followed by 14 doubles (8 + 14 × 8).
    EXPECT_EQ(inst.cls.dataSize, 120);
    EXPECT_EQ(inst.cls.version, 1);
    EXPECT_EQ(std::memcmp(&inst.cls.uid, &uid, sizeof uid), 0);
    EXPECT_STREQ(inst.cls.name, "Marquelle");
    // This compares pointers, not text: the short name must be the very same string as the name.
    EXPECT_EQ(inst.cls.name, inst.cls.shortname);
    // The fourteen doubles of the default record in their stored order. They are compared as
    // bytes, so each value must be bit-identical, not merely close.
    const double stored[] = {6.0,   1.0,  0.04, 0.0,  0.2, 0.6981317007976,    0.54,
                             0.055, 0.06, 0.12, 0.52, 0.7, 0.8028514559172399, 0.12};
    // The two int32 values 1 and 0 that come before the doubles.
    const int32_t head[2] = {1, 0};
    EXPECT_EQ(std::memcmp(inst.data.data(), head, 8), 0);
    EXPECT_EQ(std::memcmp(inst.data.data() + 8, stored, sizeof stored), 0) << "the default record as stored";
}

// The sides table is one flat run of vertex indices. Facets splits it into outlines, and the loop
// counts up to the first MAXPHINDEX.
TEST_F(MarquellePlugin, SidesTableListsTheFacetsInOrder)
{
    const PHINDEX* sides = inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    // The count includes the MAXPHINDEX mark that stops the scan, so 1553 entries come before it.
    EXPECT_EQ(entries + 1, 1554);
    const auto facets = Facets(sides);
    ASSERT_EQ(facets.size(), 273u);
    // Every vertex index from 0 to 368 must be used by some facet. The 369 matches the vertex
    // count the library reports for BX_VertexNumber.
    std::set<int> used;
    std::vector<int> uses(369, 0);
    for (size_t n = 0; n < facets.size(); ++n)
        for (int v : facets[n]) used.insert(v), ++uses[v];
    EXPECT_EQ(used.size(), 369u);
    EXPECT_EQ(*used.rbegin(), 368);
    // The main girdle points are 64, 72, …, 184 on the top line and 192, 200, …, 312 on the bottom
    // line. Each must be shared by exactly six facets.
    for (int j = 0; j < 16; ++j) {
        EXPECT_EQ(uses[64 + 8 * j], 6) << "main girdle point " << 64 + 8 * j;
        EXPECT_EQ(uses[192 + 8 * j], 6) << "main girdle point " << 192 + 8 * j;
    }

    // Outlines are compared as ordered vectors, so each sample pins the starting vertex and the
    // direction as well as the vertex set. Facet 0 is the 16-sided table, listed from 0 down
    // through 15 to 1.
    const std::vector<std::pair<int, std::vector<int>>> samples = {
        {0, {0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {1, {0, 1, 16}},
        {17, {0, 16, 32, 31}},
        {33, {32, 16, 48, 64}},
        {34, {16, 33, 72, 48}},
        {80, {63, 64, 191, 190, 189, 188, 187, 186, 185, 184}},
        {208, {191, 64, 192, 319}},
        {224, {335, 312, 313, 314, 315, 316, 317, 318, 319, 192}},
        {256, {367, 335, 192, 336}},
        {257, {368, 367, 336, 352}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;

    // Facets touching vertex 64, in facet order. There must be six, agreeing with the use count
    // checked above.
    std::vector<int> aroundVertex64;
    for (size_t n = 0; n < facets.size(); ++n)
        for (int v : facets[n])
            if (v == 64) aroundVertex64.push_back(int(n));
    EXPECT_EQ(aroundVertex64, (std::vector<int>{33, 64, 65, 80, 81, 208}));

    // The vertices are only filled once InitVertex has run on the default record.
    ASSERT_EQ(InitVertex(), 1);
    for (size_t n = 0; n < facets.size(); ++n) {
        EXPECT_LE(PlanarityError(facets[n], Vertices(), 6), 6e-9) << "facet " << n;
        // The centre is a sum, not an average, because only the sign of its dot product with the
        // normal is used.
        Point3D centre;
        for (int v : facets[n]) centre += Vertices()[v];
        const Point3D* v = Vertices();
        // The normal comes from the first three vertices of the outline. A positive dot product
        // with the centre means the normal points away from the solid's middle.
        const Vector3D normal = CrossProduct(v[facets[n][1]] - v[facets[n][0]], v[facets[n][2]] - v[facets[n][0]]);
        EXPECT_GT(DotProduct(normal, centre), 0) << "facet " << n << " runs counter-clockwise seen from outside";
    }
}

TEST_F(MarquellePlugin, FacetColourListsFollowTheGroups)
{
    struct Row {
        int facet;
        int codes[3];
    };
    const Row rows[] = {
        {0, {42, 77, 44}},   {1, {35, 60, 60}},   {16, {35, 60, 60}},  {17, {25, 72, 89}},  {33, {35, 65, 35}},
        {34, {45, 75, 45}},  {64, {45, 75, 45}},  {65, {22, 60, 60}},  {81, {5, 40, 5}},    {82, {15, 45, 15}},
        {208, {15, 45, 15}}, {209, {22, 60, 60}}, {225, {35, 65, 35}}, {226, {45, 75, 45}}, {257, {22, 70, 70}},
        {258, {28, 79, 79}}, {272, {28, 79, 79}},
    };
    // The three colour lists, indexed by t so that codes[t] gives each row's expected code in that
    // list.
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    for (int t = 0; t < 3; ++t) {
        // The table is pre-filled with -5 so that any slot the library does not write is visible.
        // Slot 273 must hold the 0xFFFF end mark after the 273 facet codes, and slot 274 must keep
        // -5.
        std::array<int32_t, QV_FacetColorBufferSize> table;
        table.fill(-5);
        // The cut number passed is 3, yet the call must still return 1.
        ASSERT_EQ(lib->GetCuttingInfo(table.data(), 3, flavors[t]), 1) << "colours ignore the cut number";
        EXPECT_EQ(table[273], 0xFFFF);
        EXPECT_EQ(table[274], -5) << "nothing is copied past the end mark";
        // Every facet code must lie in the range 5 to 89.
        for (int n = 0; n < 273; ++n) {
            EXPECT_GE(table[n], 5);
            EXPECT_LE(table[n], 89);
        }
        for (const Row& r : rows) EXPECT_EQ(table[r.facet], r.codes[t]) << "list " << t << " facet " << r.facet;
    }
}

TEST_F(MarquellePlugin, ParameterListNamesAndAnswers)
{
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    // The first value is the buffer's capacity in ids, as the five-entry case below shows; count
    // starts at 0 and is set by the call.
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    // The full list of 23 ids in the exact order the library must give them.
    const std::vector<int32_t> expected = {1, 4136, 10, 4137, 19,   4138, 4106, 38,   4113, 43,   4117, 48,
                                           4, 7,    37, 4108, 4109, 4110, 4107, 4111, 4114, 4116, 4112};
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);
    // With room for only five ids, the call still succeeds. It fills the buffer with the first
    // five ids of the full list and reports a count of 5.
    int32_t small[5] = {};
    ParameterList partial{5, 0, BX_FullParameterList, small};
    ASSERT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 1);
    EXPECT_EQ(partial.count, 5);
    EXPECT_EQ(std::vector<int32_t>(small, small + 5), (std::vector<int32_t>{1, 4136, 10, 4137, 19}));
    // A list type of 0 is refused with 0.
    partial.listType = 0;
    EXPECT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 0);

    // Each row pairs a parameter id with its expected name and display format, checked by
    // ExpectParameterInfo.
    const InfoRow rows[] = {
        {19, "Total Height %", PFPercent},
        {4106, "TotalHeightFix mm", PFDefault},
        {4107, "Lower facets depth", PFDefault},
        {4108, "Square deviation", PFDefault},
        {4109, "Ht.crown down", PFDefault},
        {4110, "Ht.crown middle", PFDefault},
        {4111, "Ht. pav. up", PFDefault},
        {4112, "Pavilion depth 2", PFDefault},
        {4113, "Crown depth 2", PFDefault},
        {4114, "Ht.crown mid.2", PFDefault},
        {4116, "Main pav. angle", PFDefault},
        {4117, "Main crown angle", PFDefault},
        {4136, "Second diameter", PFDefault},
        {4137, "Total Height mm", PFDefault},
        {4138, "TotalHeightFix %", PFDefault},
        {1, nullptr, PFDefault},
        {43, nullptr, PFDefault},
        {4, nullptr, PFDefault},
    };
    ExpectParameterInfo(*lib, rows);

    // The counts are pre-filled with -1 so that a field left unwritten fails. The totals must add
    // up: 64 + 256 + 49 = 369.
    CutVertex counts{-1, -1, -1, -1};
    ASSERT_EQ(lib->GetCuttingInfo(&counts, 9, BX_VertexNumber), 1) << "answered for any cut number";
    EXPECT_EQ(counts.nAll, 369);
    EXPECT_EQ(counts.nCrown, 64);
    EXPECT_EQ(counts.nGirdle, 256);
    EXPECT_EQ(counts.nPavilion, 49);
    OptimizationInfo1 opt{};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.nSymmetryCoeff, 2);
    uint32_t pair[2] = {};
    // The flags in this record are set to -1. Each of the five flavours must answer 0, leaving the
    // request unanswered.
    CutConexityInfo convex{-1, -1, 1, pair};
    for (int flavor : {BX_CheckConvex, BX_MaterialDescription, BX_OptimizationInfo, BX_DataVersion, BX_HelpCutText})
        EXPECT_EQ(lib->GetCuttingInfo(&convex, 1, flavor), 0) << flavor;
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

TEST_F(MarquellePlugin, DefaultRecordGivesTheWorkedVertices)
{
    struct Figure {
        int index;
        double x, y, z;  // mm, to six decimals
    };
    // Expected coordinates for the default stone, in mm. Vertex 64 at z 0.12 is girdle 0.04 ×
    // diameter 6 / 2. Vertex 0 at z 1.32 is 0.12 + crown height 0.2 × 6. Vertex 368 at z -3.24 is
    // -(0.12 + pavilion depth 0.52 × 6).
    const Figure figures[] = {
        {0, 0, 1.62, 1.32},
        {16, 0.443136, 2.227794, 0.81},
        {32, 0, 2.621073, 0.48},
        {48, 0.516987, 2.599067, 0.45},
        {64, 0, 3, 0.12},
        {68, 0.585271, 2.942356, 0.054937},
        {196, 0.585271, 2.942356, -0.055771},
        {320, 0.447961, 2.252052, -0.84},
        {336, 0, 2.317653, -0.84},
        {352, 0.179794, 0.903885, -2.304},
        {368, 0, 0, -3.24},
    };
    ASSERT_EQ(InitVertex(), 1);
    for (const Figure& f : figures) {
        const Point3D& v = Vertices()[f.index];
        // A tolerance of 5e-7 matches figures rounded to six decimals.
        EXPECT_NEAR(v.x, f.x, 5e-7) << "vertex " << f.index;
        EXPECT_NEAR(v.y, f.y, 5e-7) << "vertex " << f.index;
        EXPECT_NEAR(v.z, f.z, 5e-7) << "vertex " << f.index;
    }
    // Vertex 68 is the lowest of the seven points between vertices 64 and 72.
    for (int v : {65, 66, 67, 69, 70, 71}) EXPECT_LT(Vertices()[68].z, Vertices()[v].z) << v;
}

TEST_F(MarquellePlugin, MainGirdlePointsKeepTheGirdleLines)
{
    // Stretching the outline (ratio 1.3) and deviating it (0.2) must not move the main girdle
    // points off the two girdle lines.
    Record().ratio = 1.3;
    Record().squareDeviation = 0.2;
    ASSERT_EQ(InitVertex(), 1);
    // The half girdle height in mm; for the defaults this is 0.04 × 6 / 2 = 0.12.
    const double half = Record().girdle * Record().diameter / 2;
    for (int j = 0; j < 16; ++j) {
        // EXPECT_DOUBLE_EQ allows only a few ulps, so these z values must equal ±half almost
        // exactly.
        EXPECT_DOUBLE_EQ(Vertices()[64 + 8 * j].z, half) << j;
        EXPECT_DOUBLE_EQ(Vertices()[192 + 8 * j].z, -half) << j;
    }
    const auto facets = Facets(inst.cls.sides);
    // All facets must stay plane on the stretched outline too.
    for (size_t n = 0; n < facets.size(); ++n) EXPECT_LE(PlanarityError(facets[n], Vertices(), 6), 6e-9) << n;
}

TEST_F(MarquellePlugin, InitVertexIgnoresTheCutNumberAndStopsAtVertex369)
{
    // The whole vertex array is marked first, so a write at any index is visible.
    const Point3D marker(-7, -7, -7);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    ASSERT_EQ(InitVertex(), 1);
    const std::vector<Point3D> first(inst.vertices.begin(), inst.vertices.begin() + 369);
    // The cut number 2 must give a byte-identical result to the first call.
    ASSERT_EQ(lib->InitVertex(&inst.cut, 2), 1);
    EXPECT_EQ(std::memcmp(first.data(), inst.vertices.data(), sizeof(Point3D) * 369), 0);
    // Nothing at index 369 or beyond may be written.
    for (int v = 369; v < QV_MaxVertices; ++v) ASSERT_EQ(inst.vertices[v], marker) << v;
}

TEST_F(MarquellePlugin, InitVertexFailsWithoutWritingOnARefusedOutlineOrPointsThatAreNotFinite)
{
    const Point3D marker(3, 3, 3);
    // Deviations of 0.995 and -1.5 give outlines the builders refuse. NaN and infinity give points
    // that are not finite.
    const std::pair<double MarquelleData::*, double> changes[] = {
        {&MarquelleData::squareDeviation, 0.995},
        {&MarquelleData::squareDeviation, -1.5},
        {&MarquelleData::mainCrownAngle, NaN},
        {&MarquelleData::pavilionDepth, std::numeric_limits<double>::infinity()},
    };
    for (const auto& [field, value] : changes) {
        // Reset restores the default record, so each iteration applies only its own single change.
        Reset();
        Record().*field = value;
        std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
        EXPECT_EQ(InitVertex(), 0) << value;
        // Checking the first and last vertex shows that the failed call wrote nothing at either
        // end.
        EXPECT_EQ(inst.vertices[0], marker) << value;
        EXPECT_EQ(inst.vertices[368], marker) << value;
        // Each change that makes InitVertex fail must make IsCorrect fail too.
        EXPECT_EQ(IsCorrect(), 0) << value;
    }
}

// ---------------------------------------------------------------------------------
// Correctness through the export
// ---------------------------------------------------------------------------------

TEST_F(MarquellePlugin, IsCorrectChangesNeitherRecordNorVertices)
{
    ASSERT_EQ(InitVertex(), 1);
    // 0.12 is the default pavilionMiddle and is accepted. 0.9 and NaN are refused. In every case
    // the call must leave both the record bytes and the vertices as they were.
    for (double middle : {0.12, 0.9, NaN}) {
        Record().pavilionMiddle = middle;
        const std::vector<unsigned char> record = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        EXPECT_EQ(IsCorrect(), middle == 0.12 ? 1 : 0) << middle;
        EXPECT_EQ(inst.data, record);
        EXPECT_EQ(std::memcmp(vertices.data(), inst.vertices.data(), sizeof(Point3D) * vertices.size()), 0);
    }
    Record().pavilionMiddle = 0.12;
    // Unlike InitVertex, IsCorrect answers 0 for cut number 2 even when the record is accepted.
    EXPECT_EQ(lib->IsCorrect(&inst.cut, 2), 0);
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

TEST_F(MarquellePlugin, DefaultValuesRead)
{
    // Read values for the default record. The total height 0.76 is 0.2 + 0.04 + 0.52 of the
    // diameter, which gives 4.56 mm on 6 mm. Id 43 is atan2 of crown height 0.2 over (1 - table
    // 0.54) / 2 = 0.23. Id 4 is atan2 of depth 0.52 over the half diameter 0.5.
    const std::pair<int, double> rows[] = {{1, 6.0},
                                           {4136, 6.0},
                                           {19, 0.76},
                                           {4106, 0.76},
                                           {4137, 4.56},
                                           {4138, 4.56},
                                           {43, std::atan2(0.2, 0.23)},
                                           {4, std::atan2(0.52, 0.5)}};
    // The tolerance is relative for values above 1 and absolute below.
    for (const auto& [id, value] : rows) EXPECT_NEAR(Get(id), value, 1e-15 * std::fmax(1, value)) << id;
    EXPECT_NEAR(Get(43), 0.71574, 5e-6);
    EXPECT_NEAR(Get(4), 0.80500, 5e-6);
}

TEST_F(MarquellePlugin, WrittenValuesGiveTheWorkedRecords)
{
    const MarquelleData d = Marquelle::DefaultData;

    // Id 4113 keeps the crown angle, so table = 1 - 2 × 0.23 × h / 0.2. A crown depth of 0.2 keeps
    // table 0.54, while 0.4 gives 1 - 0.92 = 0.08.
    ASSERT_EQ(Set(4113, 0.2), 1);
    EXPECT_NEAR(Record().table, 0.54, 1e-15);
    Reset();
    ASSERT_EQ(Set(4113, 0.4), 1);
    EXPECT_NEAR(Record().table, 0.08, 1e-15);
    EXPECT_EQ(Record().crownHeight, 0.4);

    Reset();
    ASSERT_EQ(Set(4112, 0.6), 1);
    MarquelleData expected = d;
    expected.pavilionDepth = 0.6;
    EXPECT_EQ(std::memcmp(&Record(), &expected, sizeof expected), 0) << "4112 stores the depth alone";
    Reset();
    // Id 48 scales the depth, both pavilion tier heights and the tangent of the pavilion angle by
    // the same factor, 0.6 / 0.52.
    ASSERT_EQ(Set(48, 0.6), 1);
    EXPECT_NEAR(Record().pavilionMiddle, 0.12 * 0.6 / 0.52, 1e-15);
    EXPECT_NEAR(Record().pavilionUp, 0.12 * 0.6 / 0.52, 1e-15);
    EXPECT_NEAR(Record().mainPavilionAngle, std::atan(0.6 / 0.52 * std::tan(d.mainPavilionAngle)), 1e-12);

    Reset();
    const double angle = Get(43);
    // Table 0.6 leaves a crown width of 0.4 where there was 0.46, so the crown height shrinks to
    // 0.2 × 0.4 / 0.46 and the crown angle (id 43) stays the same.
    ASSERT_EQ(Set(7, 0.6), 1);
    EXPECT_NEAR(Record().crownHeight, 0.4 * 0.2 / 0.46, 1e-15);
    EXPECT_NEAR(Get(43), angle, 1e-15);

    Reset();
    ASSERT_EQ(Set(43, 0.75), 1);
    EXPECT_NEAR(Get(43), 0.75, 1e-15);
    // Writing id 43 changes the angle through the crown height and leaves the table alone.
    EXPECT_EQ(Record().table, 0.54);
    Reset();
    ASSERT_EQ(Set(4, 0.9), 1);
    EXPECT_NEAR(Get(4), 0.9, 1e-15);

    Reset();
    ASSERT_EQ(Set(4117, 0.75), 1);
    EXPECT_EQ(Record().mainCrownAngle, 0.75);
    // Id 4117 stores the angle itself and moves the table so that tan(angle) × (1 - table) keeps
    // its old value.
    EXPECT_NEAR(std::tan(0.75) * (1 - Record().table), std::tan(d.mainCrownAngle) * (1 - d.table), 1e-15);

    Reset();
    // Id 19 scales all seven height fractions by 0.9 / 0.76 and keeps the diameter.
    ASSERT_EQ(Set(19, 0.9), 1);
    const double f = 0.9 / 0.76;
    EXPECT_NEAR(Get(19), 0.9, 1e-15);
    for (double MarquelleData::*field :
         {&MarquelleData::girdle, &MarquelleData::crownHeight, &MarquelleData::crownDown, &MarquelleData::crownMiddle,
          &MarquelleData::pavilionDepth, &MarquelleData::pavilionMiddle, &MarquelleData::pavilionUp})
        EXPECT_NEAR(Record().*field, d.*field * f, 1e-15);
    EXPECT_EQ(Record().diameter, 6.0);

    Reset();
    // The total height in mm is set by rescaling the fractions (by 5 / 4.56), not the diameter.
    ASSERT_EQ(Set(4137, 5.0), 1);
    EXPECT_NEAR(Get(4137), 5.0, 1e-14);
    EXPECT_EQ(Record().diameter, 6.0);

    Reset();
    // Id 4138 changes only the diameter, to 5 / 0.76 ≈ 6.5789; every other byte of the record must
    // match the defaults.
    ASSERT_EQ(Set(4138, 5.0), 1);
    expected = d;
    expected.diameter = Record().diameter;
    EXPECT_NEAR(Record().diameter, 5.0 / 0.76, 1e-14);
    EXPECT_EQ(std::memcmp(&Record(), &expected, sizeof expected), 0) << "4138 keeps every fraction";

    Reset();
    // Id 4106 changes the relative height to 0.7 while the height in mm stays at 4.56, so it has
    // to resize the diameter instead.
    ASSERT_EQ(Set(4106, 0.7), 1);
    EXPECT_NEAR(Get(4106), 0.7, 1e-15);
    EXPECT_NEAR(Get(4137), 4.56, 1e-14) << "the height in mm stays";

    Reset();
    // The second diameter is stored as a ratio to the diameter: 7.2 / 6 = 1.2.
    ASSERT_EQ(Set(4136, 7.2), 1);
    EXPECT_NEAR(Record().ratio, 1.2, 1e-15);
}

TEST_F(MarquellePlugin, SmallValuesAreIgnoredWhereTheCutSaysSo)
{
    const std::vector<unsigned char> defaults = inst.data;
    // Each of these writes reports success yet leaves every record byte at its default. For id 19
    // the cut-off lies between 9e-7 and 1e-6, as the next write shows.
    const std::pair<int, double> ignored[] = {{19, 9e-7},  {19, 0.0},   {38, 0.0},    {43, 9e-7},   {48, -1.0},
                                              {4106, 0.0}, {4137, 0.0}, {4138, 9e-7}, {4117, 1e-6}, {4117, -0.3}};
    for (const auto& [id, v] : ignored) {
        EXPECT_EQ(Set(id, v), 1) << id << " = " << v;
        EXPECT_EQ(inst.data, defaults) << id << " = " << v;
    }
    ASSERT_EQ(Set(19, 1e-6), 1);
    EXPECT_NEAR(Get(19), 1e-6, 1e-21) << "1e-6 itself applies the factor";
    // Id 4115 is not in the parameter list: writing it fails, and reading it gives 0.
    EXPECT_EQ(Set(4115, 1.0), 0);
    int read = -1;
    // read is pre-set to -1 so that the check shows Get really wrote it.
    inst.Get(*lib, 4115, &read);
    EXPECT_EQ(read, 0);
}

// The mended faults, each input with its result: no write reports success on a division
// by zero, and a refused write leaves the record as it was. A record can still hold a zero
// divisor when a parameter file brings it.
TEST_F(MarquellePlugin, WritesThatWouldDivideByZeroAreRefused)
{
    struct Case {
        const char* what;
        double MarquelleData::*field;  // set to zero (or the table to 1) before the write
        double fieldValue;
        int id;
        double value;
    };
    const Case cases[] = {
        {"table after a table of 1", &MarquelleData::table, 1.0, 7, 0.5},
        {"crown height after a crown height of 0", &MarquelleData::crownHeight, 0.0, 38, 0.3},
        {"crown angle after a crown height of 0", &MarquelleData::crownHeight, 0.0, 43, 0.7},
        {"crown depth after a crown height of 0", &MarquelleData::crownHeight, 0.0, 4113, 0.2},
        {"pavilion depth after a depth of 0", &MarquelleData::pavilionDepth, 0.0, 48, 0.5},
        {"pavilion angle after a depth of 0", &MarquelleData::pavilionDepth, 0.0, 4, 0.8},
        {"second diameter with no diameter", &MarquelleData::diameter, 0.0, 4136, 6.0},
        {"total height in mm with no diameter", &MarquelleData::diameter, 0.0, 4137, 4.0},
        {"fixed height in mm with no diameter", &MarquelleData::diameter, 0.0, 4138, 4.0},
    };
    for (const Case& c : cases) {
        Reset();
        // Each case starts from defaults with one divisor forced to zero (or the table to 1). The
        // write must then return 0 and leave all record bytes untouched.
        Record().*c.field = c.fieldValue;
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(inst.data, before) << c.what;
    }
    // A stone of no height at all.
    for (int id : {19, 4137, 4138, 4106}) {
        Reset();
        // With crown, girdle and pavilion all zero, the total height is 0, so every height writer
        // would divide by it.
        Record().crownHeight = Record().girdle = Record().pavilionDepth = 0;
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(id, 0.5), 0) << id;
        EXPECT_EQ(inst.data, before) << id;
    }
}

// Only the writers of ids 4113, 38, 43 and 7 change the crown height and the table, and they
// divide by crownHeight and 1 - table: a write that would store either divisor as zero is
// refused, so those writers always stay usable. The first two writes store both divisors at
// once; each of the others stores one alone, so each divisor's refusal is tested on its own.
TEST_F(MarquellePlugin, NoWriteLocksTheCrownWriters)
{
    struct Row {
        const char* what;
        int id;
        double value;
        // Rows that give no heights keep the defaults. The underflow rows use a crown of 1e-300 on
        // a depth of 1e20.
        double crownHeight = Marquelle::DefaultData.crownHeight;  // the record before the write
        double pavilionDepth = Marquelle::DefaultData.pavilionDepth;
    };
    const Row locking[] = {
        {"crown depth 0: crown height 0, table 1", 4113, 0.0},
        {"table 1: table 1, crown height 0", 7, 1.0},
        {"crown depth 1e-17: table 1 - 2.3e-17, which rounds to 1", 4113, 1e-17},
        {"main crown angle 90 degrees: table 1 - 2.4e-17 likewise", 4117, Pi / 2},
        // A crown 1e-300 high on a pavilion 1e20 deep, scaled by about 1e-26: 0 in doubles.
        {"total height 1e-6: the crown height underflows to 0", 19, 1e-6, 1e-300, 1e20},
        {"total height 6e-6 mm: likewise", 4137, 6e-6, 1e-300, 1e20},
        {"fixed-mm total height 1e-6: likewise", 4106, 1e-6, 1e-300, 1e20},
    };
    const std::pair<int, double> writers[] = {{4113, 0.15}, {38, 0.18}, {43, 0.6}, {7, 0.5}};
    for (const Row& row : locking) {
        Reset();
        Record().crownHeight = row.crownHeight;
        Record().pavilionDepth = row.pavilionDepth;
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(row.id, row.value), 0) << row.what;
        EXPECT_EQ(inst.data, before) << row.what;
        // The writers run in sequence on the same record without a Reset, so each one starts from
        // the previous writer's result. Each must succeed and change some byte.
        for (const auto& [writer, value] : writers) {
            const std::vector<unsigned char> start = inst.data;
            EXPECT_EQ(Set(writer, value), 1) << "after " << row.what << ", writing " << writer;
            EXPECT_NE(inst.data, start) << row.what << ", writing " << writer;
        }
    }
}

// A record that already holds crownHeight 0 or table 1 (a parameter file may bring one) keeps
// the divisor where it is: only the writers that divide by it refuse, every other write is
// taken even though the divisor stays.
TEST_F(MarquellePlugin, ARecordWithADivisorAlreadyAtZeroTakesTheWritesThatDoNotDivideByIt)
{
    struct Row {
        const char* what;
        double MarquelleData::*field;
        double fieldValue;
        int id;
        double value;
    };
    const Row rows[] = {
        {"diameter, no crown height", &MarquelleData::crownHeight, 0.0, 1, 6.5},
        {"girdle, no crown height", &MarquelleData::crownHeight, 0.0, 37, 0.05},
        {"pavilion depth, no crown height", &MarquelleData::crownHeight, 0.0, 48, 0.6},
        {"table, no crown height", &MarquelleData::crownHeight, 0.0, 7, 0.5},
        {"total height, no crown height", &MarquelleData::crownHeight, 0.0, 19, 0.9},
        {"diameter, table 1", &MarquelleData::table, 1.0, 1, 6.5},
        {"girdle, table 1", &MarquelleData::table, 1.0, 37, 0.05},
        {"crown depth, table 1", &MarquelleData::table, 1.0, 4113, 0.15},
        {"crown height, table 1", &MarquelleData::table, 1.0, 38, 0.25},
    };
    for (const Row& row : rows) {
        Reset();
        Record().*row.field = row.fieldValue;
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(row.id, row.value), 1) << row.what;
        EXPECT_NE(inst.data, before) << row.what;
        // The write may change other fields, but the divisor that was already at zero (or the
        // table at 1) must keep its value.
        EXPECT_EQ(Record().*row.field, row.fieldValue) << row.what << ": the divisor stays";
    }
}

TEST_F(MarquellePlugin, WritingBackEveryListedValueKeepsTheRecord)
{
    for (double deviation : {0.0, 0.3}) {
        // SCOPED_TRACE tags any failure from the helper with the deviation it ran under.
        SCOPED_TRACE(deviation);
        Reset();
        // A non-default ratio and deviation, so the write-back also covers the second diameter and
        // a deviated outline.
        Record().ratio = 1.2;
        Record().squareDeviation = deviation;
        ExpectWriteBackKeepsRecord(*lib, inst, {.readBack = 1e-13});
    }
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_F(MarquellePlugin, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    // The cut's order tests refuse most records a few percent away from the defaults.
    ExpectAcceptedRecordsBuildSolids(
        *lib, inst, {.seed = 369, .trials = 1500}, [this](Draw uniform) {
            MarquelleData& d = Record();
            // Each draw starts from a fresh copy of the defaults, so the changes do not pile up
            // across trials.
            d = Marquelle::DefaultData;
            d.diameter = uniform(1, 20);
            d.ratio = uniform(0.45, 2.0);
            d.squareDeviation = uniform(-0.3, 0.45);
            // Eleven shape fields are each scaled by up to ±1%, on top of the wide draws for
            // diameter, ratio and deviation.
            for (double MarquelleData::*field :
                 {&MarquelleData::girdle, &MarquelleData::crownHeight, &MarquelleData::mainCrownAngle,
                  &MarquelleData::table, &MarquelleData::crownDown, &MarquelleData::crownMiddle,
                  &MarquelleData::pavilionMiddle, &MarquelleData::pavilionDepth, &MarquelleData::lowerFacetsDepth,
                  &MarquelleData::mainPavilionAngle, &MarquelleData::pavilionUp})
                d.*field *= uniform(0.99, 1.01);
            // The diameter is returned to the helper along with the drawn record.
            return d.diameter;
        });
}

}  // namespace
