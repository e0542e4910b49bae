// Tavorin loaded with dlopen and driven through its seven exports as the viewer drives it:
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
#include "PluginLibrary.h"
#include "TavorinModel.h"
#include "TavorinTestSupport.h"

namespace {

using Tavorin::TavorinData;
using namespace tavorin_test;

// Quiet NaN used to build records and writes that the plugin must refuse.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The order in which the plugin lists its 32 parameter rows; the list test and the
// load-and-write-back test both depend on it.
const std::vector<int32_t> ListedIds = {1,    4136, 10,   4137, 19,   4138, 4106, 38,   43,   7,    4,
                                        48,   4113, 37,   18,   4123, 4110, 4116, 4117, 4118, 4119, 4120,
                                        4109, 4108, 4107, 4124, 4125, 4121, 4122, 4111, 4112, 56};

class TavorinPlugin : public cuttest::CutFixture<TavorinData> {
protected:
    // Each test loads the library fresh, so its instance starts from the default record.
    void SetUp() override { Load(PluginPath()); }
};

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TEST_F(TavorinPlugin, ClassRecordNamesTheCutAndItsDefaultRecord)
{
    const ClassDiamondCutting& cls = inst.cls;
    // The record size in bytes that the viewer allocates for this cut.
    EXPECT_EQ(cls.dataSize, 192);
    EXPECT_EQ(cls.version, 1);
    const CLSID uid = {0x324AB48F, 0x50B3, 0x49DA, {0xAD, 0x09, 0x1E, 0xAB, 0x4D, 0xC1, 0xE5, 0x10}};
    // The class identifier is compared byte-for-byte against the expected value.
    EXPECT_TRUE(SameBytes(&cls.uid, &uid, sizeof uid));
    EXPECT_STREQ(cls.name, "Tavorin");
    EXPECT_STREQ(cls.shortname, "Tavorin");
    EXPECT_TRUE(SameBytes(inst.data.data(), &Defaults, sizeof Defaults));

    ClassDiamondCutting other{};
    // Only cut 1 exists: querying cut 2 returns 0 and leaves the zeroed record untouched.
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);
    EXPECT_EQ(other.dataSize, 0);
    const std::vector<unsigned char> before = inst.data;
    // InitDiamond for the unknown cut also fails and leaves the instance record unchanged.
    EXPECT_EQ(lib->InitDiamond(&inst.cut, 2), 0);
    EXPECT_EQ(inst.data, before);
}

TEST_F(TavorinPlugin, SidesTableNamesEveryVertexInOutwardFacets)
{
    const PHINDEX* sides = inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    EXPECT_EQ(entries, 637);
    const auto facets = Facets(sides);
    ASSERT_EQ(facets.size(), 121u);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    EXPECT_EQ(used.size(), 139u);
    // 139 distinct indices with a maximum of 138 means every vertex 0–138 is used, with no gaps.
    EXPECT_EQ(*used.rbegin(), 138);
    const PHINDEX table[] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_TRUE(SameBytes(sides, table, sizeof table)) << "facet 0 closes on its first index";

    const std::vector<std::pair<int, std::vector<int>>> samples = {
        {1, {10, 19, 67, 18}},           {8, {11, 23, 22, 21, 20, 19}},
        {12, {17, 67, 66, 65, 64, 63}},  {20, {12, 3, 13, 31}},
        {25, {12, 27, 26, 25, 24, 23}},  {34, {16, 63, 62, 61, 60, 59}},
        {35, {19, 20, 69, 68}},          {82, {66, 67, 116, 115}},
        {83, {67, 19, 68, 116}},         {85, {118, 117, 72, 73, 74, 75, 76}},
        {89, {92, 121, 88, 89, 90, 91}}, {95, {116, 126, 112, 113, 114, 115}},
        {96, {127, 129, 116, 68, 128}},  {112, {137, 116, 129}},
        {113, {138, 130, 128, 131}},     {120, {138, 137, 129, 130}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;

    // Seen from outside every outline runs counter-clockwise: its normal points away from
    // the stone's centre.
    ASSERT_EQ(lib->InitVertex(&inst.cut, 1), 1);
    // The vertex sum points the same way as the centroid, since dividing by the count does not
    // change the sign of the dot product.
    for (size_t n = 0; n < facets.size(); ++n) {
        Point3D centre;
        for (int v : facets[n]) centre += Vertices()[v];
        const Vector3D normal = CrossProduct(Vertices()[facets[n][1]] - Vertices()[facets[n][0]],
                                             Vertices()[facets[n][2]] - Vertices()[facets[n][0]]);
        EXPECT_GT(DotProduct(normal, centre), 0) << "facet " << n;
    }
}

TEST_F(TavorinPlugin, FacetColourListsGiveOneCodePerFacet)
{
    struct Row {
        int facet, grey, tinted;
    };
    const Row rows[] = {
        {0, 45, 76},   {1, 30, 60},   {2, 34, 74},   {5, 35, 70},   {12, 40, 60},  {16, 38, 63},
        {19, 30, 74},  {24, 30, 74},  {30, 37, 62},  {35, 20, 80},  {36, 25, 84},  {82, 25, 84},
        {83, 28, 82},  {90, 35, 62},  {95, 40, 60},  {96, 32, 60},  {98, 37, 78},  {100, 45, 75},
        {106, 43, 73}, {105, 40, 71}, {112, 40, 72}, {113, 25, 60}, {114, 30, 64}, {120, 30, 64},
    };
    // One buffer for each colour flavour, filled with -5 so that untouched slots can be seen.
    std::array<std::array<int32_t, QV_FacetColorBufferSize>, 2> lists;
    const int flavors[2] = {BX_FacetColor, BX_FacetColor1};
    for (int t = 0; t < 2; ++t) {
        lists[t].fill(-5);
        // Cut number 7 is accepted here, unlike the class query, because the colour lists do not
        // depend on the cut.
        ASSERT_EQ(lib->GetCuttingInfo(lists[t].data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        // The end mark sits at index 121, one past the last of the 121 facets.
        EXPECT_EQ(lists[t][121], 0xFFFF);
        EXPECT_EQ(lists[t][122], -5) << "nothing is copied past the end mark";
        // Grey codes stay below 50 and tinted codes below 85.
        for (int f = 0; f < 121; ++f) EXPECT_LT(lists[t][f], t == 0 ? 50 : 85) << f;
    }
    for (const Row& r : rows) {
        EXPECT_EQ(lists[0][r.facet], r.grey) << "facet " << r.facet;
        EXPECT_EQ(lists[1][r.facet], r.tinted) << "facet " << r.facet;
    }
    int32_t third[4] = {-5, -5, -5, -5};
    // The third colour flavour is not served and its buffer is left untouched.
    EXPECT_EQ(lib->GetCuttingInfo(third, 1, BX_FacetColor2), 0);
    EXPECT_EQ(third[0], -5);
}

TEST_F(TavorinPlugin, ParameterListHasTheThirtyTwoIdentifiersInOrder)
{
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), ListedIds);

    // A capacity of 10 in a 12-slot buffer: the plugin must stop after 10 identifiers and leave
    // the -1 sentinel in slot 10.
    std::vector<int32_t> small(12, -1);
    ParameterList partial{10, 0, BX_FullParameterList, small.data()};
    EXPECT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 1);
    EXPECT_EQ(partial.count, 10);
    EXPECT_EQ(std::vector<int32_t>(small.begin(), small.begin() + 10),
              std::vector<int32_t>(ListedIds.begin(), ListedIds.begin() + 10));
    EXPECT_EQ(small[10], -1);
    // Only the full list is served; the standard list type returns 0.
    partial.listType = BX_StandardParameterList;
    EXPECT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 0);
}

TEST_F(TavorinPlugin, ParameterInfoNamesTheCutsOwnRows)
{
    const cuttest::InfoRow rows[] = {
        {19, "Total Height %", PFPercent},
        {4106, "TotalHeightFix mm", PFDefault},
        {4107, "Square table", PFDefault},
        {4108, "Star facets", PFDefault},
        {4109, "Offset X", PFDefault},
        {4110, "gA", PFDefault},
        {4111, "Pav.delta 0", PFDefault},
        {4112, "Pav.delta 1", PFDefault},
        {4113, "Pav.depth 2", PFDefault},
        {4116, "Fi A", PFDefault},
        {4117, "Crown ang.down", PFDefault},
        {4118, "Crown ang.up", PFDefault},
        {4119, "Crown ang.del.1", PFDefault},
        {4120, "Crown ang.del.2", PFDefault},
        {4121, "Ang.pav.facet", PFDefault},
        {4122, "Pav.hor.angle", PFDefault},
        {4123, "Delta angle", PFDefault},
        {4124, "Moon facet angle", PFDefault},
        {4125, "Moon rotate angle", PFDefault},
        {4136, "Sec. diameter", PFDefault},
        {4137, "Total Height mm", PFDefault},
        {4138, "TotalHeightFix %", PFDefault},
        {1, nullptr, PFDefault},
        {4, nullptr, PFDefault},
        {38, nullptr, PFDefault},
        {56, nullptr, PFDefault},
        {4114, nullptr, PFDefault},
    };
    // The null-name rows cover the listed ids 1, 4, 38 and 56 and the unlisted id 4114;
    // ExpectParameterInfo decides how each row is judged.
    cuttest::ExpectParameterInfo(*lib, rows);
}

TEST_F(TavorinPlugin, AnswersOnlyItsOwnQueries)
{
    DiamondCutting* const marker = &inst.cut;
    // The fields are prefilled with dummy pointers and 9s so that each overwrite shows, while the
    // cutting pointer must survive as the marker.
    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), marker};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.pRoundModel, nullptr);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.nSymmetryCoeff, 1);
    EXPECT_EQ(opt.pCuletPoints, nullptr);
    EXPECT_EQ(opt.pDiamondCutting, marker);
    std::vector<char> scratch(QV_CodeTextSize, 0);
    // Every other query flavour is answered with 0.
    for (int flavor : {BX_OptimizationInfo, BX_CheckConvex, BX_MaterialDescription, BX_VertexNumber, BX_HelpCutText,
                       BX_FacetText, BX_CodeText, BX_DataVersion})
        EXPECT_EQ(lib->GetCuttingInfo(scratch.data(), 1, flavor), 0) << flavor;
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

TEST_F(TavorinPlugin, DefaultRecordGivesTheWorkedVertices)
{
    struct Figure {
        int index;
        // The default diameter is 6 mm. Vertex 19 is outline point (-0.5, 0.5, 0.01) times 6, and
        // vertex 0 has z = (0.01 + 0.14004)·6 = 0.900249.
        double x, y, z;  // mm, six decimals
    };
    // Vertex 138 has z = −(0.01 + 0.43)·6 = −2.64, the bottom of the pavilion.
    const Figure figures[] = {
        {0, -2.482463, 0, 0.900249},
        {1, -2.232, 1.8, 0.900249},
        {2, -1.374481, 1.772199, 0.900249},
        {5, 2.448, 0, 0.900249},
        {10, -2.717497, 2.053523, 0.639217},
        {11, -2.097953, 2.205277, 0.639217},
        {12, -0.397938, 2.035802, 0.639217},
        {14, 3.295485, 0, 0.639217},
        {19, -3, 3, 0.06},
        {20, -2.642319, 3.006370, 0.046406},
        {21, -2.284625, 3.000764, 0.041873},
        {23, -1.570801, 2.953665, 0.06},
        {43, 4.8, 0, 0.06},
        {69, -2.642319, 3.006370, -0.033379},
        {117, -1.600672, 2.654027, -0.505434},
        {121, 3.529486, 0.680889, -0.505434},
        {127, -2.52, 0, -1.044146},
        {128, -2.568986, 1.499919, -0.943710},
        {130, -1.518732, 0, -2.124},
        {131, -1.416732, 0.671664, -2.124},
        {132, -0.737315, 0.603933, -2.124},
        {134, 0.348665, 0, -2.124},
        {138, -0.96, 0, -2.64},
    };
    ASSERT_EQ(lib->InitVertex(&inst.cut, 1), 1);
    for (const Figure& f : figures) {
        const Point3D& v = Vertices()[f.index];
        // 5e-7 is half a unit in the sixth decimal of the figures.
        EXPECT_NEAR(v.x, f.x, 5e-7) << "vertex " << f.index;
        EXPECT_NEAR(v.y, f.y, 5e-7) << "vertex " << f.index;
        EXPECT_NEAR(v.z, f.z, 5e-7) << "vertex " << f.index;
    }
    // The stone is symmetric about y = 0: the named mirrors.
    const std::pair<int, int> mirrors[] = {{10, 18},   {11, 17},   {12, 16},   {13, 15},   {117, 126},
                                           {121, 122}, {128, 129}, {131, 137}, {132, 136}, {133, 135},
                                           {19, 67},   {20, 66},   {68, 116}};
    for (const auto& [a, b] : mirrors) {
        EXPECT_NEAR(Vertices()[a].x, Vertices()[b].x, 1e-13) << a << " " << b;
        EXPECT_NEAR(Vertices()[a].y, -Vertices()[b].y, 1e-13) << a << " " << b;
        EXPECT_NEAR(Vertices()[a].z, Vertices()[b].z, 1e-13) << a << " " << b;
    }
    // The fixture's vertex buffer is longer than 139 and zeroed, so a stray write past the last
    // vertex would show here.
    EXPECT_EQ(Vertices()[139], Point3D()) << "nothing is written past the last vertex";
}

TEST_F(TavorinPlugin, VerticesScaleWithTheDiameterAndIgnoreTheCutNumber)
{
    ASSERT_EQ(lib->InitVertex(&inst.cut, 1), 1);
    const std::vector<Point3D> at6(inst.vertices.begin(), inst.vertices.begin() + 139);
    // Raising the diameter from 6 to 9 should scale every vertex by 1.5. Cut number 5 is still
    // accepted by InitVertex.
    Record().diameter = 9;
    ASSERT_EQ(lib->InitVertex(&inst.cut, 5), 1);
    for (int v = 0; v < 139; ++v) {
        EXPECT_NEAR(Vertices()[v].x, at6[v].x * 1.5, 1e-13) << v;
        EXPECT_NEAR(Vertices()[v].y, at6[v].y * 1.5, 1e-13) << v;
        EXPECT_NEAR(Vertices()[v].z, at6[v].z * 1.5, 1e-13) << v;
    }
}

TEST_F(TavorinPlugin, InitVertexFailsWithoutWritingWhenTheStoneCannotBeBuilt)
{
    struct Case {
        const char* what;
        void (*change)(TavorinData&);
    };
    const Case cases[] = {
        {"no outline", [](TavorinData& d) { d.ratio = 0.4, d.gA = 0.35; }},
        {"negative bulge", [](TavorinData& d) { d.gA = -1; }},
        {"a vertex at infinity", [](TavorinData& d) { d.pavDelta0 = 1e308; }},
        {"a field that is not a number", [](TavorinData& d) { d.culetX = NaN; }},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults and fills the vertex buffer with -3s to detect
        // partial writes.
        Reset();
        c.change(Record());
        for (Point3D& p : inst.vertices) p = Point3D(-3, -3, -3);
        EXPECT_EQ(lib->InitVertex(&inst.cut, 1), 0) << c.what;
        for (const Point3D& p : inst.vertices) ASSERT_EQ(p, Point3D(-3, -3, -3)) << c.what;
    }
}

// ---------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------

TEST_F(TavorinPlugin, DefaultRecordReadsTheWorkedValues)
{
    // Rows 19 and 4106 give the relative height 0.59004, and rows 4137 and 4138 give it in mm,
    // 0.59004·6. Row 4136 is 6·1.3 = 7.8 mm, and row 43 is 35°.
    const std::pair<int, double> rows[] = {
        {1, 6.0},
        {10, 1.3},
        {4136, 7.8},
        {19, 0.5900415076419075},
        {4106, 0.5900415076419075},
        {4137, 3.5402490458514455},
        {4138, 3.5402490458514455},
        {38, 0.14004150764190756},
        {43, 0.6108652381979},
        {7, 0.6},
        {4, 0.7239161941692176},
        {48, 0.43},
        {4113, 0.43},
        {37, 0.02},
        {18, 0.8},
        {56, 0.34},
        {4107, 0},
        {4108, 0.4019149568147311},
        {4109, 0.32},
        {4110, 0.15},
        {4111, 0.08},
        {4112, 0.017},
        {4116, 0},
        {4117, 1.11701072127616},
        {4118, 0.8377580409571199},
        {4119, 0.27925268031904},
        {4120, 0.27925268031904},
        {4121, 1.11701072127616},
        {4122, 0.9599310885967},
        {4123, 0},
        {4124, 0.9773843811166399},
        {4125, 0.24434609527915999},
    };
    for (const auto& [id, expected] : rows)
        EXPECT_NEAR(Get(id), expected, 1e-9 * std::fmax(1.0, std::fabs(expected))) << id;

    // Unlisted ids set result to 0 and leave the returned value at its starting 1001.0.
    for (int id : {0, 3, 57, 4114, 4115, 4126, 4130, 4135, 4139, 4146}) {
        int result = 1;
        EXPECT_EQ(inst.Get(*lib, id, &result), 1001.0) << id << " is left as it was";
        EXPECT_EQ(result, 0) << id;
    }
}

// ---------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------

TEST_F(TavorinPlugin, WritesGiveTheWorkedFields)
{
    struct Row {
        const char* what;
        int id;
        double value;
        double TavorinData::*field;
        double expected;
        double tolerance;
    };
    const Row rows[] = {
        {"table 1 is ignored", 7, 1.0, &TavorinData::table, 0.6, 0},
        {"table 0.999", 7, 0.999, &TavorinData::table, 0.999, 0},
        {"crown angle 40 degrees moves the table", 43, 0.6981317007977318, &TavorinData::table, 0.66621006, 5e-9},
        {"crown angle 40 degrees", 43, 0.6981317007977318, &TavorinData::crownAngle, 0.6981317007977318, 0},
        {"crown height 0.2 makes the crown 45 degrees", 38, 0.2, &TavorinData::crownAngle, 0.7853981633974483, 1e-15},
        {"crown height 0.2: back facet", 38, 0.2, &TavorinData::crownAngleDown, 71.14 * DegreeExact,
         0.005 * DegreeExact},
        {"crown height 0.2: facets to the table", 38, 0.2, &TavorinData::crownAngleUp, 57.77 * DegreeExact,
         0.005 * DegreeExact},
        {"pavilion angle 40 degrees", 4, 0.6981317007977318, &TavorinData::pavilionDepth, 0.4081498415896391, 1e-12},
        {"star facets 0.5", 4108, 0.5, &TavorinData::squareTable, 0.14455203, 5e-9},
        {"total height 0.7: girdle", 19, 0.7, &TavorinData::girdle, 0.023727144, 5e-10},
        {"total height 0.7: pavilion", 19, 0.7, &TavorinData::pavilionDepth, 0.510133603, 5e-10},
        {"fixed total height 0.7", 4106, 0.7, &TavorinData::diameter, 5.0574986, 5e-8},
        {"fixed total height 4 mm", 4138, 4.0, &TavorinData::diameter, 6.7791841, 5e-8},
        {"second diameter 9 mm", 4136, 9.0, &TavorinData::ratio, 1.5, 1e-15},
        {"pavilion depth 2 of 0.516", 4113, 0.516, &TavorinData::pavFacetAngle, 67.881020 * DegreeExact,
         5e-7 * DegreeExact},
        {"pavilion depth 0.215", 48, 0.215, &TavorinData::moonRotateAngle, 7.052622 * DegreeExact, 5e-7 * DegreeExact},
    };
    for (const Row& r : rows) {
        Reset();
        EXPECT_EQ(Set(r.id, r.value), 1) << r.what;
        EXPECT_NEAR(Record().*r.field, r.expected, r.tolerance) << r.what;
    }
}

TEST_F(TavorinPlugin, DerivedValuesReadBackWhatWasWritten)
{
    struct Row {
        int id;
        double value;
        double tolerance;
        // Each write must read back its value while leaving the named other row unchanged. For
        // example, a crown angle keeps the crown height, and a total height keeps the diameter.
        int unchangedId;  // an identifier the write keeps (0: none)
    };
    const Row rows[] = {
        {43, 0.6981317007977318, 1e-15, 38},
        {38, 0.2, 1e-15, 7},
        {4, 0.6981317007977318, 1e-13, 0},
        {4108, 0.5, 0.00001, 0},
        {19, 0.7, 1e-15, 1},
        {4106, 0.7, 1e-15, 4137},
        {4138, 4.0, 1e-14, 19},
        {4137, 4.2, 1e-14, 1},
        {4136, 9.0, 1e-14, 1},
        {48, 0.5, 1e-15, 43},
        {4113, 0.35, 1e-15, 4124},
    };
    for (const Row& r : rows) {
        Reset();
        // Reads the kept row before the write so its value can be compared afterwards.
        const double kept = r.unchangedId ? Get(r.unchangedId) : 0;
        ASSERT_EQ(Set(r.id, r.value), 1) << r.id;
        EXPECT_NEAR(Get(r.id), r.value, r.tolerance) << r.id;
        if (r.unchangedId) {
            EXPECT_NEAR(Get(r.unchangedId), kept, 1e-12 * std::fmax(1.0, std::fabs(kept)))
                << r.id << " keeps " << r.unchangedId;
        }
    }
}

TEST_F(TavorinPlugin, EveryStoredFieldIsWrittenByItsOwnIdentifierAlone)
{
    struct Row {
        int id;
        double value;
        double TavorinData::*field;
    };
    const Row rows[] = {
        {1, 7.5, &TavorinData::diameter},
        {10, 1.6, &TavorinData::ratio},
        {37, 0.03, &TavorinData::girdle},
        {18, 0.7, &TavorinData::lowerFacets},
        {56, 0.3, &TavorinData::culetX},
        {4107, 0.2, &TavorinData::squareTable},
        {4109, 0.3, &TavorinData::offsetX},
        {4110, 0.12, &TavorinData::gA},
        {4111, 0.07, &TavorinData::pavDelta0},
        {4112, 0.02, &TavorinData::pavDelta1},
        {4116, 0.1, &TavorinData::fiA},
        {4117, 1.0, &TavorinData::crownAngleDown},
        {4118, 0.8, &TavorinData::crownAngleUp},
        {4119, 0.3, &TavorinData::crownAngleDelta1},
        {4120, 0.25, &TavorinData::crownAngleDelta2},
        {4121, 1.0, &TavorinData::pavFacetAngle},
        {4122, 0.9, &TavorinData::pavHorAngle},
        {4123, 0.01, &TavorinData::deltaAngle},
        {4124, 0.95, &TavorinData::moonFacetAngle},
        {4125, 0.2, &TavorinData::moonRotateAngle},
        {7, 0.55, &TavorinData::table},
    };
    for (const Row& r : rows) {
        Reset();
        ASSERT_EQ(Set(r.id, r.value), 1) << r.id;
        EXPECT_EQ(Get(r.id), r.value) << r.id;
        TavorinData expected = Defaults;
        expected.*r.field = r.value;
        // The byte comparison proves that the write changed exactly one field.
        EXPECT_TRUE(SameBytes(&Record(), &expected, sizeof expected)) << r.id << " writes its field and no other";
    }
}

TEST_F(TavorinPlugin, IgnoredValuesReturnOneAndChangeNothing)
{
    // These values return success but change nothing: tables of 1 or more, crown angles of 0 or
    // below or tiny, fixed heights of 0 or 9.9e-7, and pavilion angles of 0 or below.
    const std::pair<int, double> ignored[] = {{7, 1.0},    {7, 2.5},       {43, 0.0}, {43, 1e-6}, {43, -0.3},
                                              {4106, 0.0}, {4106, 9.9e-7}, {4, 0.0},  {4, -0.5}};
    for (const auto& [id, v] : ignored) {
        Reset();
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(id, v), 1) << id << " = " << v;
        EXPECT_EQ(inst.data, before) << id << " = " << v;
    }
}

TEST_F(TavorinPlugin, LoadingWritesEveryRowBackWithoutChangingTheDefaults)
{
    // As the viewer loads a cut: read each listed row, write the value back.
    for (int id : ListedIds) {
        int result = 0;
        const double v = inst.Get(*lib, id, &result);
        ASSERT_EQ(result, 1) << id;
        EXPECT_EQ(Set(id, v), 1) << id << " refuses its own value";
    }
    EXPECT_TRUE(SameBytes(inst.data.data(), &Defaults, sizeof Defaults)) << "the loaded defaults are not the defaults";
    // The moon rotate angle stays exactly 14°; a rescale at factor 1 would have changed it to
    // 13.897781°.
    EXPECT_EQ(Record().moonRotateAngle, 0.24434609527915999);
}

TEST_F(TavorinPlugin, TheBulgeTurnAndDeltaGuardJudgesTheRecordAfterTheWrite)
{
    struct Step {
        int id;
        double value;
        int result;
    };
    struct Case {
        const char* what;
        void (*prepare)(TavorinData&);
        std::vector<Step> steps;
    };
    // A field holding an out-of-range value can be written back into range even while another
    // field stays out of range. Writes to other fields are refused until every field is back in
    // range.
    const Case cases[] = {
        {"gA out of range is refused, later writes go on", [](TavorinData&) {}, {{4110, 0.5, 0}, {1, 7.0, 1}}},
        {"gA 0.4 is taken", [](TavorinData&) {}, {{4110, 0.4, 1}, {1, 7.0, 1}}},
        {"gA 0.01 is refused", [](TavorinData&) {}, {{4110, 0.01, 0}}},
        {"delta angle at 45 degrees is refused", [](TavorinData&) {}, {{4123, 0.7853981633973, 0}, {4123, 0.78, 1}}},
        {"fiA at -85 degrees is refused", [](TavorinData&) {}, {{4116, -1.4835298641949, 0}, {4116, -1.48, 1}}},
        {"a stored gA out of range blocks other writes until it is repaired",
         [](TavorinData& d) { d.gA = 0.5; },
         {{1, 7.0, 0}, {19, 0.7, 0}, {4110, 0.3, 1}, {1, 7.0, 1}}},
        {"two stored values out of range are repaired one by one",
         [](TavorinData& d) { d.gA = 0.5, d.deltaAngle = 1; },
         {{4110, 0.3, 1}, {1, 7.0, 0}, {4123, 0, 1}, {1, 7.0, 1}}},
        {"a stored fiA out of range is not repaired by another out-of-range value",
         [](TavorinData& d) { d.fiA = 2; },
         {{4116, -2, 0}, {4116, 0.1, 1}}},
    };
    for (const Case& c : cases) {
        Reset();
        c.prepare(Record());
        for (const Step& s : c.steps) {
            const std::vector<unsigned char> before = inst.data;
            EXPECT_EQ(Set(s.id, s.value), s.result) << c.what << ": " << s.id << " = " << s.value;
            // A refused write must leave the record byte-for-byte unchanged.
            if (s.result == 0) {
                EXPECT_EQ(inst.data, before) << c.what << ": a refused write changes nothing";
            }
        }
    }
}

TEST_F(TavorinPlugin, WritesWithoutAFinitePositiveFactorAreRefused)
{
    struct Case {
        const char* what;
        void (*prepare)(TavorinData&);
        int id;
        double value;
    };
    // Rescaling writes divide the new value by the current one, so a zero or negative target, a
    // zero current height or depth, or a zero diameter gives no finite positive factor. NaN and
    // infinite values are refused too.
    const Case cases[] = {
        {"pavilion depth 0", [](TavorinData&) {}, 48, 0},
        {"pavilion depth negative", [](TavorinData&) {}, 48, -0.2},
        {"pavilion depth after a depth of 0", [](TavorinData& d) { d.pavilionDepth = 0; }, 48, 0.43},
        {"second pavilion depth 0", [](TavorinData&) {}, 4113, 0},
        {"second pavilion depth after a depth of 0", [](TavorinData& d) { d.pavilionDepth = 0; }, 4113, 0.43},
        {"pavilion angle after a depth of 0", [](TavorinData& d) { d.pavilionDepth = 0; }, 4, 0.7},
        {"crown height 0", [](TavorinData&) {}, 38, 0},
        {"crown height negative", [](TavorinData&) {}, 38, -0.1},
        {"crown height of a flat crown", [](TavorinData& d) { d.crownAngle = 0; }, 38, 0.2},
        {"total height 0", [](TavorinData&) {}, 19, 0},
        {"total height negative", [](TavorinData&) {}, 19, -0.5},
        {"total height of a flat stone", [](TavorinData& d) { d.crownAngle = 0, d.girdle = 0, d.pavilionDepth = 0; },
         19, 0.7},
        {"total height in mm 0", [](TavorinData&) {}, 4137, 0},
        {"total height in mm with no diameter", [](TavorinData& d) { d.diameter = 0; }, 4137, 3.5},
        {"fixed total height in mm 0", [](TavorinData&) {}, 4138, 0},
        {"fixed total height in mm of a flat stone",
         [](TavorinData& d) { d.crownAngle = 0, d.girdle = 0, d.pavilionDepth = 0; }, 4138, 4},
        {"fixed total height of a flat stone",
         [](TavorinData& d) { d.crownAngle = 0, d.girdle = 0, d.pavilionDepth = 0; }, 4106, 0.7},
        {"second diameter 0", [](TavorinData&) {}, 4136, 0},
        {"second diameter with no diameter", [](TavorinData& d) { d.diameter = 0; }, 4136, 9},
        {"girdle NaN", [](TavorinData&) {}, 37, NaN},
        {"diameter infinite", [](TavorinData&) {}, 1, std::numeric_limits<double>::infinity()},
        {"star facets NaN", [](TavorinData&) {}, 4108, NaN},
        {"crown angle NaN", [](TavorinData&) {}, 43, NaN},
    };
    for (const Case& c : cases) {
        Reset();
        c.prepare(Record());
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(inst.data, before) << c.what;
    }

    // After a refused depth of 0 the pavilion can still be rescaled.
    Reset();
    // The refused write left the depth at 0.43, so 0.5 gives a finite factor of 0.5/0.43.
    EXPECT_EQ(Set(48, 0), 0);
    EXPECT_EQ(Set(48, 0.5), 1);
    EXPECT_TRUE(std::isfinite(Record().moonRotateAngle));
    EXPECT_DOUBLE_EQ(Get(48), 0.5);
}

TEST_F(TavorinPlugin, WritingTheValueReadChangesNothing)
{
    // A rescaling would re-measure the moon rotate angle (14 degrees become 13.897781); the
    // same value written back keeps every field.
    Reset();
    // Writing the current depth must skip the rescale, which would otherwise re-measure the moon
    // rotate angle.
    EXPECT_EQ(Set(48, 0.43), 1);
    EXPECT_TRUE(SameBytes(inst.data.data(), &Defaults, sizeof Defaults));
    const double depth = Get(48);
    // Even the next representable depth triggers the rescale.
    EXPECT_EQ(Set(48, std::nextafter(depth, 1.0)), 1);
    EXPECT_NEAR(Record().moonRotateAngle / DegreeExact, 13.897781, 5e-7) << "a different depth does rescale";

    Reset();
    // A square table of 0.3 is written back through row 4108. Running the search would only land
    // within 0.00001, so equal values must skip it to keep the bytes.
    Record().squareTable = 0.3;
    const double stars = Get(4108);
    const std::vector<unsigned char> before = inst.data;
    EXPECT_EQ(Set(4108, stars), 1);
    EXPECT_EQ(inst.data, before) << "the search is not run for the value the row reads";
}

TEST_F(TavorinPlugin, WritingBackEveryListedValueKeepsTheRecord)
{
    // A non-default ratio and square table exercise the write-back away from the defaults.
    Record().ratio = 1.4;
    Record().squareTable = 0.2;
    cuttest::ExpectWriteBackKeepsRecord(*lib, inst, {});
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_F(TavorinPlugin, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    cuttest::ExpectAcceptedRecordsBuildSolids(
        *lib, inst, {.seed = 13, .trials = 1000}, [this](cuttest::Draw uniform) {
            // Each trial restarts from the defaults before drawing.
            TavorinData& d = Record();
            d = Defaults;
            d.diameter = uniform(1, 20);
            d.ratio = uniform(1.0, 2.5);
            // These fields are scaled by ±10%.
            for (double TavorinData::*field :
                 {&TavorinData::girdle, &TavorinData::gA, &TavorinData::crownAngle, &TavorinData::table,
                  &TavorinData::pavilionDepth, &TavorinData::lowerFacets, &TavorinData::culetX, &TavorinData::offsetX,
                  &TavorinData::crownAngleDown, &TavorinData::crownAngleUp, &TavorinData::crownAngleDelta1,
                  &TavorinData::crownAngleDelta2, &TavorinData::pavDelta0, &TavorinData::pavDelta1,
                  &TavorinData::pavFacetAngle, &TavorinData::moonFacetAngle, &TavorinData::moonRotateAngle,
                  &TavorinData::pavHorAngle})
                d.*field *= uniform(0.9, 1.1);
            // These defaults are zero, so scaling would leave them zero; they are drawn directly
            // from small ranges instead.
            d.fiA = uniform(-0.2, 0.2);
            d.deltaAngle = uniform(-0.01, 0.01);
            d.squareTable = uniform(-0.3, 0.3);
            // The drawn diameter is handed back to the helper.
            return d.diameter;
        });
}

}  // namespace
