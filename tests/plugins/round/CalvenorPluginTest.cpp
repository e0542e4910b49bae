// Calvenor loaded with dlopen and driven through its seven exports as the viewer drives it:
// class data, tables, vertices, parameters, the record lock, refused writes, and the
// properties every record it accepts must give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "CalvenorModel.h"
#include "CutProperties.h"
#include "CutTestSupport.h"
#include "PluginLibrary.h"

namespace {

using Calvenor::CalvenorData;
using namespace cuttest;

// Feeds the non-finite rows: a NaN table or tier angle must be refused or fail the build.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class CalvenorPlugin : public cuttest::CutFixture<CalvenorData> {
protected:
    // Each test gets the record and vertex buffers of a fresh load.
    void SetUp() override { Load(PluginPath("Calvenor")); }
};

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TEST_F(CalvenorPlugin, ClassRecordAndDefaultRecord)
{
    const CLSID uid = {0xFB3C2321, 0xC29B, 0x494F, {0xA0, 0xB0, 0xF4, 0x6A, 0x77, 0x6E, 0x0C, 0x9C}};
    EXPECT_EQ(inst.cls.dataSize, 120);
    EXPECT_EQ(inst.cls.version, 1);
    // The uid is compared byte for byte with memcmp, as it lies in memory.
    EXPECT_EQ(std::memcmp(&inst.cls.uid, &uid, sizeof uid), 0);
    EXPECT_STREQ(inst.cls.name, "Calvenor");
    EXPECT_EQ(inst.cls.name, inst.cls.shortname);
    // 14 doubles after the 8-byte head make 8 + 112 = 120 bytes, the class record's dataSize.
    // Among them diameter 6, ratio 1, girdle 0.06, table 0.05, crown height 0.28 and pavilion
    // depth 0.46.
    const double stored[] = {6.0, 1.0,  0.06, 0.0, 0.05, 0.77, 0.28, 0.085, 0.16, 0.46, 0.90757121103688,
                             0.1, 0.75, 0.6};
    // The head is two int32 values, 1 and 0, ahead of the doubles.
    const int32_t head[2] = {1, 0};
    EXPECT_EQ(std::memcmp(inst.data.data(), head, 8), 0);
    EXPECT_EQ(std::memcmp(inst.data.data() + 8, stored, sizeof stored), 0) << "the default record as stored";
    ClassDiamondCutting other{};
    // Cut 2 is refused for the class record.
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);
}

TEST_F(CalvenorPlugin, SidesTableListsTheFacetsInOrder)
{
    const PHINDEX* sides = inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    // 849 entries and the terminator.
    EXPECT_EQ(entries + 1, 850);
    const auto facets = Facets(sides);
    ASSERT_EQ(facets.size(), 145u);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    // 209 distinct indices spanning 0 to 208 leave no gap in the vertex numbering.
    EXPECT_EQ(used.size(), 209u);
    EXPECT_EQ(*used.begin(), 0);
    EXPECT_EQ(*used.rbegin(), 208);

    const std::vector<std::pair<int, std::vector<int>>> samples = {
        {0, {0, 7, 6, 5, 4, 3, 2, 1}},
        {1, {0, 1, 9, 16, 8}},
        {2, {1, 2, 10, 17, 9}},
        {9, {8, 16, 24, 23}},
        {17, {16, 25, 36, 24}},
        {25, {24, 32, 95, 94, 93, 92}},
        {26, {24, 36, 35, 34, 33, 32}},
        {104, {95, 32, 96, 159}},
        {105, {160, 183, 156, 157, 158, 159, 96}},
        {106, {160, 96, 97, 98, 99, 100, 168}},
        {121, {184, 168, 100, 169, 185}},
        {129, {200, 199, 183, 160, 168, 184}},
        {144, {208, 207, 198, 199, 200}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;

    // On the default stone every facet is planar and runs counter-clockwise seen from
    // outside, and every vertex lies on the inner side of every facet plane.
    ASSERT_EQ(InitVertex(), 1);
    for (size_t n = 0; n < facets.size(); ++n) {
        // Every facet must be planar to within 6e-9 on the default stone.
        EXPECT_LE(PlanarityError(facets[n], Vertices(), 6), 6e-9) << "facet " << n;
        const Point3D* v = Vertices();
        // The normal comes from the first three vertices of the outline, so it assumes those three
        // are not in a line. Counter-clockwise order makes it point outwards.
        const Vector3D normal = CrossProduct(v[facets[n][1]] - v[facets[n][0]], v[facets[n][2]] - v[facets[n][0]]);
        // All 209 vertices must sit on or behind each facet plane, with a slack relative to the
        // normal's length, so the default stone is convex.
        for (int m = 0; m < 209; ++m)
            EXPECT_LE(DotProduct(normal, v[m] - v[facets[n][0]]), 1e-9 * Length(normal))
                << "facet " << n << " vertex " << m;
    }
}

TEST_F(CalvenorPlugin, FacetColourListsFollowTheGroups)
{
    struct Row {
        int facet;
        int codes[3];
    };
    // Facets of one group share codes: facets 2 and 8, and 42 and 104, give identical triples.
    const Row rows[] = {
        {0, {40, 42, 61}},   {1, {23, 60, 71}},   {2, {28, 98, 75}},   {8, {28, 98, 75}},   {9, {35, 78, 68}},
        {17, {25, 80, 60}},  {25, {30, 90, 71}},  {26, {35, 97, 75}},  {41, {10, 20, 40}},  {42, {15, 25, 45}},
        {104, {15, 25, 45}}, {105, {30, 90, 71}}, {120, {35, 97, 75}}, {121, {25, 40, 60}}, {129, {40, 78, 65}},
        {137, {30, 60, 75}}, {144, {35, 50, 79}},
    };
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    for (int t = 0; t < 3; ++t) {
        std::array<int32_t, QV_FacetColorBufferSize> table;
        table.fill(-5);
        // Cut number 7 is passed on purpose: the colour lists come back for any cut.
        ASSERT_EQ(lib->GetCuttingInfo(table.data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        // Slot 145 equals the facet count, so the end mark follows the last facet.
        EXPECT_EQ(table[145], 0xFFFF);
        EXPECT_EQ(table[146], -5) << "nothing is copied past the end mark";
        for (const Row& r : rows) EXPECT_EQ(table[r.facet], r.codes[t]) << "list " << t << " facet " << r.facet;
    }
}

TEST_F(CalvenorPlugin, ParameterListAndNames)
{
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    // 22 ids, returned in this order.
    const std::vector<int32_t> expected = {1, 32, 10, 4136, 19,   4137, 4106, 38,   3,    48, 4,
                                           7, 37, 26, 4108, 4109, 4107, 23,   4111, 4112, 29, 4110};
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);
    // Only the full list is offered; a standard-list request is refused.
    list.listType = BX_StandardParameterList;
    EXPECT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 0);

    // nullptr rows are ids without a name of Calvenor's own. 2, 43 and 5000 are not in its list at
    // all.
    const InfoRow rows[] = {
        {3, "Crown angle", PFAngle},
        {19, "Total Height %", PFPercent},
        {23, "DownAngleLevel0", PFAngle},
        {26, "UpCleanLevel1", PFPercent},
        {29, "DownCleanLevel1", PFDefault},
        {32, "Second diameter", PFMetric},
        {4106, "TotalHeightFix mm", PFDefault},
        {4107, "Crown height 2", PFDefault},
        {4108, "Ht.crown middle", PFDefault},
        {4109, "Crown middle diam.", PFDefault},
        {4110, "Pavilion depth 2", PFDefault},
        {4111, "Pav. facet 1", PFDefault},
        {4112, "Pav. facet 2", PFDefault},
        {4136, "Total Height mm", PFDefault},
        {4137, "TotalHeightFix %", PFDefault},
        {1, nullptr, PFDefault},
        {38, nullptr, PFDefault},
        {2, nullptr, PFDefault},
        {43, nullptr, PFDefault},
        {5000, nullptr, PFDefault},
    };
    ExpectParameterInfo(*lib, rows);
}

TEST_F(CalvenorPlugin, OptionalAnswers)
{
    uint32_t pair[2] = {77, 77};
    // The third field is the length of the pair buffer. With 0 only status and count are filled,
    // and the buffer keeps its 77s.
    CutConexityInfo none{-1, -1, 0, pair};
    ASSERT_EQ(lib->GetCuttingInfo(&none, 1, BX_CheckConvex), 1);
    EXPECT_EQ(none.nConvexityStatus, BX_ConvexityStatusFixedConcavity);
    EXPECT_EQ(none.nConcavityNumber, 1);
    EXPECT_EQ(pair[0], 77u) << "a buffer of length 0 is not written";
    // A length of 1 lets the plug-in fill both entries, 5 and 6.
    CutConexityInfo one{-1, -1, 1, pair};
    ASSERT_EQ(lib->GetCuttingInfo(&one, 1, BX_CheckConvex), 1);
    EXPECT_EQ(pair[0], 5u);
    EXPECT_EQ(pair[1], 6u);
    EXPECT_EQ(lib->GetCuttingInfo(&one, 2, BX_CheckConvex), 0);

    // The material description is answered with a null buffer, returning 1.
    EXPECT_EQ(lib->GetCuttingInfo(nullptr, 1, BX_MaterialDescription), 1);
    CutVertex counts{-1, -1, -1, -1};
    // The vertex-number flavour is refused and leaves every count at -1.
    EXPECT_EQ(lib->GetCuttingInfo(&counts, 1, BX_VertexNumber), 0);
    EXPECT_EQ(counts.nAll, -1);

    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), &inst.cut};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    // Unlike the star cuts' 1, Calvenor reports symmetry 4.
    EXPECT_EQ(opt.nSymmetryCoeff, 4);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.pRoundModel, nullptr);
    for (int flavor : {BX_OptimizationInfo, BX_DataVersion, BX_HelpCutText, BX_FacetText, BX_CodeText})
        EXPECT_EQ(lib->GetCuttingInfo(&opt, 1, flavor), 0) << flavor;
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

TEST_F(CalvenorPlugin, DefaultRecordGivesTheWorkedVertices)
{
    struct Figure {
        int index;
        double x, y, z;  // mm, to six decimals; NaN: not given
    };
    // Heights follow from the defaults at D = 6. The girdle spans ±0.06 * 6 / 2 = ±0.18, the crown
    // top is 0.18 + 0.28 * 6 = 1.86, and the culet is -0.18 - 0.46 * 6 = -2.94. Vertex 0's y of
    // 0.15 is half of table 0.05 * 6, and vertex 32's y of 3 is D / 2.
    const Figure figures[] = {
        {0, 0, 0.15, 1.86},
        {1, 0.106066, 0.106066, 1.86},
        {8, 0, 1.785730, 1.358910},
        {16, 0.883999, 2.134162, 1.14},
        {24, 0, 2.850412, 0.69},
        {32, 0, 3, 0.18},
        {33, 0.294051, 2.985554, 0.029836},
        {34, NaN, NaN, -0.020380},
        {36, 1.148050, 2.771639, 0.18},
        {96, 0, 3, -0.18},
        {97, NaN, NaN, -0.105116},
        {98, NaN, NaN, -0.080074},
        {160, 0, 2.774153, -0.563982},
        {168, 0.358042, 2.540251, -0.840575},
        {184, 0.358042, 1.8, -1.715930},
        {185, 1.019618, 1.525966, -1.715930},
        {200, 0, 1.631883, -1.914730},
        {201, 1.153916, 1.153916, -1.914730},
        {208, 0, 0, -2.94},
    };
    ASSERT_EQ(InitVertex(), 1);
    for (const Figure& f : figures) {
        const Point3D& v = Vertices()[f.index];
        // For rows marked NaN only the height is checked.
        if (!std::isnan(f.x)) {
            EXPECT_NEAR(v.x, f.x, 5e-7) << "vertex " << f.index;
            EXPECT_NEAR(v.y, f.y, 5e-7) << "vertex " << f.index;
        }
        EXPECT_NEAR(v.z, f.z, 5e-7) << "vertex " << f.index;
    }
}

TEST_F(CalvenorPlugin, StretchedSquaredStoneKeepsItsFacetsPlanar)
{
    // A stretched, squared stone still has to yield planar facets.
    Record().ratio = 1.3;
    Record().squareDeviation = 0.3;
    ASSERT_EQ(InitVertex(), 1);
    const auto facets = Facets(inst.cls.sides);
    for (size_t n = 0; n < facets.size(); ++n) EXPECT_LE(PlanarityError(facets[n], Vertices(), 6), 6e-9) << n;
    // The stone is symmetric in both axes.
    EXPECT_NEAR(Vertices()[11].y, -Vertices()[9].y, 0);
    EXPECT_NEAR(Vertices()[190].x, Vertices()[185].x, 0);
}

TEST_F(CalvenorPlugin, InitVertexRefusesCutTwoAndStopsAtVertex209)
{
    const Point3D marker(-7, -7, -7);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    // Calvenor refuses cut 2 and writes nothing, where the star plug-ins build for any cut number.
    EXPECT_EQ(lib->InitVertex(&inst.cut, 2), 0);
    EXPECT_EQ(inst.vertices[0], marker);
    ASSERT_EQ(InitVertex(), 1);
    // The build reaches vertex 208, and from 209 on everything keeps the marker.
    EXPECT_NE(inst.vertices[208], marker);
    for (int v = 209; v < QV_MaxVertices; ++v) ASSERT_EQ(inst.vertices[v], marker) << v;
}

// ---------------------------------------------------------------------------------
// Correctness through the export
// ---------------------------------------------------------------------------------

TEST_F(CalvenorPlugin, IsCorrectChangesNeitherRecordNorVertices)
{
    ASSERT_EQ(InitVertex(), 1);
    // The default table 0.05 is accepted, 0.95 is refused, and NaN is refused too.
    for (double table : {0.05, 0.95, NaN}) {
        Record().table = table;
        const std::vector<unsigned char> record = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        EXPECT_EQ(IsCorrect(), table == 0.05 ? 1 : 0) << table;
        EXPECT_EQ(inst.data, record);
        EXPECT_EQ(std::memcmp(vertices.data(), inst.vertices.data(), sizeof(Point3D) * vertices.size()), 0);
    }
    // The table is restored first so that the refusal for cut 2 can come only from the cut number.
    Record().table = 0.05;
    EXPECT_EQ(lib->IsCorrect(&inst.cut, 2), 0);
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

TEST_F(CalvenorPlugin, DefaultValuesRead)
{
    // At the defaults, 19 and 4106 both read 0.8. Then 4136 and 4137 read 0.8 * 6 = 4.8 mm, and 32
    // reads D * ratio = 6.
    const std::pair<int, double> rows[] = {{3, 0.5326436072295171},
                                           {4, 0.7437555842988599},
                                           {19, 0.8},
                                           {4106, 0.8},
                                           {4136, 4.8},
                                           {4137, 4.8},
                                           {32, 6.0},
                                           {1, 6.0},
                                           {10, 1.0},
                                           {38, 0.28},
                                           {4107, 0.28},
                                           {48, 0.46},
                                           {4110, 0.46},
                                           {23, 0.90757121103688}};
    // The tolerance is relative for values above 1 and absolute below.
    for (const auto& [id, value] : rows) EXPECT_NEAR(Get(id), value, 1e-15 * std::fmax(1, value)) << id;
    EXPECT_NEAR(Get(3) / DegreeExact, 30.52, 0.005);
    EXPECT_NEAR(Get(4) / DegreeExact, 42.61, 0.005);
}

TEST_F(CalvenorPlugin, WrittenValuesGiveTheWorkedRecords)
{
    // 0.3 over 0.28 is the factor. upCleanLevel1 becomes 0.085 * 0.3 / 0.28 ≈ 0.09107 and
    // crownMiddle 0.16 * 0.3 / 0.28 ≈ 0.17143.
    ASSERT_EQ(Set(38, 0.3), 1);
    EXPECT_NEAR(Record().crownHeight, 0.3, 1e-15);
    EXPECT_NEAR(Record().upCleanLevel1, 0.0910714285714286, 1e-15);
    EXPECT_NEAR(Record().crownMiddle, 0.1714285714285714, 1e-15);

    Reset();
    // 4107 stores the crown height alone and leaves every other byte of the defaults.
    ASSERT_EQ(Set(4107, 0.3), 1);
    CalvenorData expected = Calvenor::DefaultData;
    expected.crownHeight = 0.3;
    EXPECT_EQ(std::memcmp(&Record(), &expected, sizeof expected), 0);

    Reset();
    // 0.9 over 0.8 is a factor of 1.125 on the girdle, the crown heights and the pavilion depth,
    // and downAngleLevel0 is rewritten as well.
    ASSERT_EQ(Set(19, 0.9), 1);
    const CalvenorData& d = Calvenor::DefaultData;
    EXPECT_NEAR(Record().girdle, d.girdle * 1.125, 1e-15);
    EXPECT_NEAR(Record().crownHeight, d.crownHeight * 1.125, 1e-15);
    EXPECT_NEAR(Record().upCleanLevel1, d.upCleanLevel1 * 1.125, 1e-15);
    EXPECT_NEAR(Record().crownMiddle, d.crownMiddle * 1.125, 1e-15);
    EXPECT_NEAR(Record().pavilionDepth, d.pavilionDepth * 1.125, 1e-15);
    EXPECT_NEAR(Record().downAngleLevel0, 0.9637872982887603, 1e-9 * 0.9637872982887603);
    EXPECT_NEAR(Get(19), 0.9, 1e-15);

    Reset();
    // 5 mm at a height fraction of 0.8 gives D = 5 / 0.8 = 6.25, with nothing else changed.
    ASSERT_EQ(Set(4137, 5.0), 1);
    expected = Calvenor::DefaultData;
    expected.diameter = Record().diameter;
    EXPECT_NEAR(Record().diameter, 6.25, 1e-14);
    EXPECT_EQ(std::memcmp(&Record(), &expected, sizeof expected), 0) << "4137 changes the diameter only";

    Reset();
    // The fraction becomes 0.75 while the 4.8 mm height stays, so D grows to 6.4.
    ASSERT_EQ(Set(4106, 0.75), 1);
    EXPECT_NEAR(Get(4106), 0.75, 1e-15);
    EXPECT_NEAR(Get(4136), 4.8, 1e-14) << "the height in mm stays";

    Reset();
    // Writing the height in mm at 5.4 keeps D at 6, so the fractions change instead.
    ASSERT_EQ(Set(4136, 5.4), 1);
    EXPECT_NEAR(Get(4136), 5.4, 1e-14);
    EXPECT_EQ(Record().diameter, 6.0);

    Reset();
    // A pavilion angle of 0 flattens the pavilion, zeroing both its depth and the tier angle.
    ASSERT_EQ(Set(4, 0.0), 1);
    EXPECT_EQ(Record().pavilionDepth, 0.0);
    EXPECT_EQ(Record().downAngleLevel0, 0.0);

    Reset();
    // A crown angle write leaves the table at 0.05.
    ASSERT_EQ(Set(3, 35 * DegreeExact), 1);
    EXPECT_NEAR(Get(3), 35 * DegreeExact, 1e-15);
    EXPECT_EQ(Record().table, 0.05);
    // At 45° the tier angle's tangent is scaled by 0.5 / 0.46, the same factor as the pavilion
    // depth.
    ASSERT_EQ(Set(4, 45 * DegreeExact), 1);
    EXPECT_NEAR(Get(4), 45 * DegreeExact, 1e-15);
    EXPECT_NEAR(Record().downAngleLevel0, std::atan(0.5 / 0.46 * std::tan(0.90757121103688)), 1e-15);
}

TEST_F(CalvenorPlugin, ThresholdsIgnoreOrRefuseSmallValues)
{
    struct Row {
        int id;
        double value;
        int result;  // 1: ignored, 0: refused; either way the record stays
    };
    // Total-height writers ignore tiny values and answer 1. Angle, depth and ratio writers refuse
    // them with 0. Ids 2, 43 and 5000 are unknown.
    const Row rows[] = {
        {19, 0.0, 1},    {19, 9.9e-7, 1}, {4106, 0.0, 1}, {4136, 0.0, 1}, {4137, 0.0, 1}, {3, 1e-7, 0}, {3, -0.2, 0},
        {48, 9.9e-7, 0}, {48, 0.0, 0},    {10, 1e-6, 0},  {10, 0.0, 0},   {2, 1.0, 0},    {43, 0.5, 0}, {5000, 1.0, 0},
    };
    // The defaults are compared after every row, with no Reset between rows.
    const std::vector<unsigned char> defaults = inst.data;
    for (const Row& r : rows) {
        EXPECT_EQ(Set(r.id, r.value), r.result) << r.id << " = " << r.value;
        EXPECT_EQ(inst.data, defaults) << r.id << " = " << r.value;
    }
    int read = -1;
    // Unknown ids can't be read either.
    for (int id : {2, 43, 5000}) {
        inst.Get(*lib, id, &read);
        EXPECT_EQ(read, 0) << id;
    }
    // At 1e-6 the crown angle is applied: the crown height falls below 1e-6, and its middle height
    // below that.
    ASSERT_EQ(Set(3, 1e-6), 1) << "1e-6 itself is applied";
    EXPECT_LT(Record().crownHeight, 1e-6);
    EXPECT_LT(Record().crownMiddle, Record().crownHeight);
    Reset();
    // 1e-6 is the first total height that is applied, and it reads back to within 1e-21.
    ASSERT_EQ(Set(19, 1e-6), 1);
    EXPECT_NEAR(Get(19), 1e-6, 1e-21);
}

TEST_F(CalvenorPlugin, ARatioBelowPointEightLocksTheRecord)
{
    // Exactly 0.8 leaves the record open, as the accepted table write shows.
    Record().ratio = 0.8;
    EXPECT_EQ(Get(10), 0.8);
    EXPECT_EQ(Set(7, 0.06), 1);

    Record().ratio = 0.79999;  // as a parameter file may bring it
    const std::vector<unsigned char> locked = inst.data;
    // Below 0.8 every read reports 0 and leaves the 1001 preset, and every write is refused.
    for (int id : {1, 10, 32, 19, 3, 4110}) {
        int result = -1;
        double v = inst.Get(*lib, id, &result);
        EXPECT_EQ(result, 0) << "reading " << id;
        EXPECT_EQ(v, 1001.0) << "nothing written for " << id;
        EXPECT_EQ(Set(id, 1.0), 0) << "writing " << id;
    }
    EXPECT_EQ(inst.data, locked);
    // The check refuses the locked record as well.
    EXPECT_EQ(IsCorrect(), 0);
}

// The boundary ratio typed by the user is accepted: 4.8 mm / 6 mm is 0.7999999999999999 in
// binary and must count as 0.8, for the writers, the lock and the check alike; the ratio row
// reads it back so, and a write of what it reads is taken as well.
TEST_F(CalvenorPlugin, TheBoundaryRatioIsAccepted)
{
    struct Row {
        const char* what;
        int id;
        double value;
        int result;
    };
    // 4.79 mm over 6 is about 0.798, under the boundary, so it is refused along with 0.7999.
    const Row rows[] = {
        {"second diameter 4.8 mm at D 6", 32, 4.8, 1},
        {"second diameter 4.79 mm at D 6", 32, 4.79, 0},
        {"ratio 0.8", 10, 0.8, 1},
        {"ratio 4.8 / 6, as the second diameter gives it", 10, 4.8 / 6.0, 1},
        {"ratio 0.7999", 10, 0.7999, 0},
    };
    for (const Row& row : rows) {
        Reset();
        ASSERT_EQ(Record().diameter, 6.0);
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(row.id, row.value), row.result) << row.what;
        if (row.result == 0) {
            EXPECT_EQ(inst.data, before) << row.what;
            continue;
        }
        // The read-back is exact, so 4.8 / 6 reads back as the same binary value.
        EXPECT_EQ(Get(row.id), row.value) << row.what << " reads back";
        EXPECT_EQ(IsCorrect(), 1) << row.what;
        // A table write is taken, so the boundary ratio does not lock the record.
        EXPECT_EQ(Set(7, 0.55), 1) << row.what << ": the record is not locked";
    }
}

// The mended faults, each input with its result: the writers refuse what would divide by
// zero or lock the record, and leave it as it was.
TEST_F(CalvenorPlugin, FaultyWritesAreRefusedAndLeaveTheRecord)
{
    struct Case {
        const char* what;
        void (*prepare)(CalvenorData&);
        int id;
        double value;
    };
    // Each case zeroes a divisor first or writes a value that is not finite or would overflow.
    // Every write must be refused with the record untouched.
    const Case cases[] = {
        {"ratio 0.5 through id 10", [](CalvenorData&) {}, 10, 0.5},
        {"ratio just below 0.8 through id 10", [](CalvenorData&) {}, 10, 0.7999999},
        {"ratio 0.5 through id 32", [](CalvenorData&) {}, 32, 3.0},
        {"ratio 0 through id 32", [](CalvenorData&) {}, 32, 0.0},
        {"negative ratio through id 32", [](CalvenorData&) {}, 32, -6.0},
        {"second diameter with no diameter", [](CalvenorData& d) { d.diameter = 0; }, 32, 6.0},
        {"crown height after a crown height of 0", [](CalvenorData& d) { d.crownHeight = 0; }, 38, 0.3},
        {"crown angle after a crown height of 0", [](CalvenorData& d) { d.crownHeight = 0; }, 3, 0.5},
        {"pavilion depth after a depth of 0", [](CalvenorData& d) { d.pavilionDepth = 0; }, 48, 0.5},
        {"pavilion angle after a depth of 0", [](CalvenorData& d) { d.pavilionDepth = 0; }, 4, 0.7},
        {"total height in mm with no diameter", [](CalvenorData& d) { d.diameter = 0; }, 4136, 5.0},
        {"fixed height with no diameter", [](CalvenorData& d) { d.diameter = 0; }, 4137, 5.0},
        {"total height of a flat stone", [](CalvenorData& d) { d.crownHeight = d.girdle = d.pavilionDepth = 0; }, 19,
         0.8},
        {"total height in mm of a flat stone", [](CalvenorData& d) { d.crownHeight = d.girdle = d.pavilionDepth = 0; },
         4136, 5.0},
        {"fixed height of a flat stone", [](CalvenorData& d) { d.crownHeight = d.girdle = d.pavilionDepth = 0; }, 4137,
         5.0},
        {"fixed height in mm of a flat stone", [](CalvenorData& d) { d.crownHeight = d.girdle = d.pavilionDepth = 0; },
         4106, 0.8},
        {"girdle of NaN", [](CalvenorData&) {}, 37, NaN},
        {"crown height of 1e308", [](CalvenorData&) {}, 38, 1e308},
    };
    for (const Case& c : cases) {
        Reset();
        c.prepare(Record());
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(inst.data, before) << c.what;
    }

    // The two-step faults: the first write is taken, the second would divide by its zero.
    const std::pair<int, int> sequences[] = {{38, 38}, {4, 48}, {4, 4}};
    for (const auto& [first, second] : sequences) {
        Reset();
        ASSERT_EQ(Set(first, 0.0), 1) << first;
        const std::vector<unsigned char> zero = inst.data;
        EXPECT_EQ(Set(second, first == 38 ? 0.3 : 0.5), 0) << first << " then " << second;
        EXPECT_EQ(inst.data, zero);
    }
    Reset();
    // 0.8 is kept, and a second diameter of 7.8 at D = 6 then gives ratio 1.3.
    ASSERT_EQ(Set(10, 0.8), 1) << "0.8 itself is a ratio the record keeps";
    EXPECT_EQ(Get(10), 0.8);
    ASSERT_EQ(Set(32, 7.8), 1);
    EXPECT_NEAR(Get(10), 1.3, 1e-15);
}

// Writing back the pavilion values just read leaves a stretched or squared stone as it was,
// however often it is repeated.
TEST_F(CalvenorPlugin, PavilionWriteBacksKeepAStretchedStone)
{
    for (double deviation : {0.4, -0.3}) {
        Reset();
        Record().ratio = 1.3;
        Record().squareDeviation = deviation;
        // The verdict is taken before the write-backs, so the check must agree afterwards
        // whichever way it fell.
        const int verdict = IsCorrect();
        const CalvenorData before = Record();
        // Ten rounds catch drift that builds up from one write-back to the next.
        for (int repeat = 0; repeat < 10; ++repeat) {
            ASSERT_EQ(Set(4, Get(4)), 1);
            ASSERT_EQ(Set(48, Get(48)), 1);
            ASSERT_EQ(Set(19, Get(19)), 1);
        }
        EXPECT_TRUE(RecordsNear(Record(), before)) << deviation;
        EXPECT_EQ(IsCorrect(), verdict) << deviation;
    }
    // This checks the last stone, the one with deviation -0.3.
    EXPECT_EQ(IsCorrect(), 1) << "the stone with deviation -0.3 is a sound one";
}

TEST_F(CalvenorPlugin, WritingBackEveryListedValueKeepsTheRecord)
{
    for (double ratio : {1.0, 1.25}) {
        SCOPED_TRACE(ratio);
        Reset();
        Record().ratio = ratio;
        Record().squareDeviation = 0.2;
        // Read-back is held to 1e-13 at both ratios with squareDeviation 0.2.
        ExpectWriteBackKeepsRecord(*lib, inst, {.readBack = 1e-13});
    }
}

TEST_F(CalvenorPlugin, InitVertexFailsWithoutWritingOnARefusedOutlineOrPointsThatAreNotFinite)
{
    const Point3D marker(3, 3, 3);
    // Out-of-range square deviations on either side make the outline unusable, and a NaN tier
    // angle makes the points non-finite.
    const std::pair<double CalvenorData::*, double> changes[] = {
        {&CalvenorData::squareDeviation, 0.995},
        {&CalvenorData::squareDeviation, -1.5},
        {&CalvenorData::table, 1.0},  // the crown apex goes to infinity
        {&CalvenorData::downAngleLevel0, NaN},
    };
    for (const auto& [field, value] : changes) {
        Reset();
        Record().*field = value;
        // The marker is refilled after Reset for each change, so the first and last vertex checks
        // prove no write at all.
        std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
        EXPECT_EQ(InitVertex(), 0) << value;
        EXPECT_EQ(inst.vertices[0], marker) << value;
        EXPECT_EQ(inst.vertices[208], marker) << value;
        EXPECT_EQ(IsCorrect(), 0) << value;
    }
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_F(CalvenorPlugin, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    // The quarter turn cut short tilts the mirrored tiers by some 1e-10 D, which the
    // construction's crossings can magnify.
    const AcceptedRecordTrials trials = {.seed = 209, .trials = 1000, .planarity = 1e-8};
    ExpectAcceptedRecordsBuildSolids(*lib, inst, trials, [this](Draw uniform) {
        CalvenorData& d = Record();
        d = Calvenor::DefaultData;
        d.diameter = uniform(1, 20);
        // Ratios down to 0.75 reach the locked range below 0.8, so not every draw is an accepted
        // record.
        d.ratio = uniform(0.75, 2.0);
        d.squareDeviation = uniform(-0.6, 0.6);
        for (double CalvenorData::*field :
             {&CalvenorData::girdle, &CalvenorData::table, &CalvenorData::crownMiddleDiameter,
              &CalvenorData::crownHeight, &CalvenorData::upCleanLevel1, &CalvenorData::crownMiddle,
              &CalvenorData::pavilionDepth, &CalvenorData::downAngleLevel0, &CalvenorData::downCleanLevel1,
              &CalvenorData::pavFacet1, &CalvenorData::pavFacet2})
            d.*field *= uniform(0.85, 1.15);
        // The diameter drawn is handed back to the trial helper along with the record.
        return d.diameter;
    });
}

}  // namespace
