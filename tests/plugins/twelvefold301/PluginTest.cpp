// Drelvanic and Kestrabel loaded with dlopen and driven through their seven exports as the
// viewer drives them: class data, tables, vertices, parameters, refused writes, and the
// properties every record they accept must give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CutProperties.h"
#include "CutTestSupport.h"
#include "PluginLibrary.h"
#include "Twelvefold301.h"

namespace {

using Twelvefold301::CutData;
using namespace cuttest;

// Loads each of the two plug-ins through CutFixture and drives its exports as a caller would. It
// covers the class record, the sides and colour tables, the parameter list and names, optional
// GetCuttingInfo answers, vertices for known records, IsCorrect, parameter reads and writes, and a
// randomised property run. CutFacts holds the only values the shared tests need to tell Drelvanic
// from Kestrabel, and INSTANTIATE_TEST_SUITE_P runs each TEST_P once per plug-in. Tests that write
// several parameters reset the record with InitDiamond on cut 1 between writes, because every Set
// changes the record that the next Get reads.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What differs between the two plug-ins.
struct CutFacts {
    // Chooses the library file through PluginPath and is also printed as the test's parameter
    // name.
    std::string name;
    // Compared byte for byte with the uid in the class record.
    CLSID uid;
    // Defaults of the four record fields in which the two plug-ins differ.
    double girdle, deviation, crownUpHeight, pavilionMiddleHeight;
    // Name the plug-in must report for parameter 4108.
    const char* deviationName;
    // Selects the plug-in-specific branch wherever the two cuts answer differently.
    bool drelvanic;
};

const CutFacts Drelvanic = {"Drelvanic",
                            {0xF581D14D, 0xC3A4, 0x4491, {0x9E, 0x91, 0x40, 0xF5, 0xB0, 0xFE, 0xB3, 0x3A}},
                            0.03,
                            -0.016,
                            0.17,
                            0.28,
                            "Girdle deviation",
                            true};
const CutFacts Kestrabel = {"Kestrabel",
                            {0xBF5F0062, 0x77A6, 0x44EA, {0x9B, 0x49, 0x56, 0x3E, 0x42, 0x4A, 0x67, 0xB7}},
                            0.035,
                            0.0,
                            0.176,
                            0.25,
                            "Square deviation",
                            false};

// Before each test, SetUp loads the plug-in named by the test's parameter.
class Cut301 : public cuttest::CutFixture<CutData, testing::TestWithParam<CutFacts>> {
protected:
    void SetUp() override { Load(PluginPath(GetParam().name)); }
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const CutFacts& facts, std::ostream* os) { *os << facts.name; }

INSTANTIATE_TEST_SUITE_P(Plugins, Cut301, testing::Values(Drelvanic, Kestrabel), cuttest::CutName<CutFacts>);

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TEST_P(Cut301, ClassRecordNamesTheCutAndItsTables)
{
    const ClassDiamondCutting& cls = inst.cls;
    // 128 bytes is the two leading 32-bit fields (8 bytes) plus 15 doubles (120 bytes).
    EXPECT_EQ(cls.dataSize, 128);
    EXPECT_EQ(cls.version, 1);
    EXPECT_TRUE(SameBytes(&cls.uid, &GetParam().uid, sizeof(CLSID)));
    EXPECT_STREQ(cls.name, GetParam().name.c_str());
    // Compares pointers, not text: the short name must be the very same string.
    EXPECT_EQ(cls.name, cls.shortname);
    ClassDiamondCutting other{};
    // Cut number 2 is refused, and the value-initialised record stays untouched, with dataSize
    // still 0.
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);
    EXPECT_EQ(other.dataSize, 0);
}

TEST_P(Cut301, DefaultRecordDiffersBetweenThePlugInsInFourFieldsOnly)
{
    const CutData expected = {1,
                              0,
                              6.0,
                              1.0,
                              GetParam().girdle,
                              GetParam().deviation,
                              0.6981317007976,
                              0.54,
                              GetParam().crownUpHeight,
                              0.14,
                              0.6,
                              0.9,
                              GetParam().pavilionMiddleHeight,
                              0.467,
                              0.77,
                              0.7,
                              0.33};
    // The comparison is byte for byte, so even the reserved field and the exact bits of each
    // double must match.
    EXPECT_TRUE(SameBytes(&Record(), &expected, sizeof(CutData)));
}

TEST_P(Cut301, SidesTableListsEveryVertexInCounterClockwiseFacets)
{
    const PHINDEX* sides = inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    EXPECT_EQ(entries + 1, 1358);
    const auto facets = Facets(sides);
    ASSERT_EQ(facets.size(), 253u);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    // 301 distinct indexes whose largest is 300 means every vertex from 0 to 300 lies on some
    // facet.
    EXPECT_EQ(used.size(), 301u);
    EXPECT_EQ(*used.rbegin(), 300);

    // Facets drops each outline's closing repeat, so {0, 1, 13} is a triangle.
    const std::vector<std::pair<int, std::vector<int>>> samples = {
        {1, {0, 1, 13}},
        {13, {0, 13, 24, 12}},
        {25, {12, 24, 36, 35}},
        {37, {24, 37, 52, 36}},
        {49, {36, 52, 51, 50, 49, 48}},
        {72, {36, 48, 143, 142, 141, 140}},
        {168, {143, 48, 144, 239}},
        {192, {240, 236, 237, 238, 239, 144}},
        {252, {300, 299, 287, 288}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;

    // Seen from outside every outline runs counter-clockwise: its normal points away from
    // the stone's centre.
    ASSERT_EQ(InitVertex(), 1);
    // Vertices must be built first, which is why InitVertex runs just before. The centre is the
    // sum of the corners rather than their mean, because only its direction matters for the sign
    // of the dot product with the first three corners' normal.
    for (size_t n = 0; n < facets.size(); ++n) {
        Point3D centre;
        for (int v : facets[n]) centre += Vertices()[v];
        const Vector3D normal = Normal(Vertices()[facets[n][0]], Vertices()[facets[n][1]], Vertices()[facets[n][2]]);
        EXPECT_GT(DotProduct(normal, centre), 0) << "facet " << n;
    }
}

TEST_P(Cut301, FacetColourTablesFollowTheGroups)
{
    // Expected colour per facet in the three tables; only the third table differs between the
    // plug-ins.
    struct Row {
        int facet;
        int first, second, thirdDrelvanic, thirdKestrabel;
    };
    const Row rows[] = {
        {0, 42, 74, 49, 99},   {1, 35, 60, 49, 60},   {13, 25, 74, 49, 89},  {25, 35, 70, 49, 35},
        {37, 25, 75, 49, 75},  {49, 23, 60, 49, 60},  {50, 30, 68, 49, 68},  {73, 18, 40, 49, 5},
        {74, 15, 45, 49, 15},  {168, 15, 45, 49, 15}, {169, 23, 60, 49, 60}, {192, 30, 68, 49, 68},
        {193, 35, 75, 49, 75}, {205, 25, 70, 49, 80}, {217, 30, 60, 49, 35}, {229, 25, 75, 49, 89},
        {241, 32, 63, 49, 91}, {252, 40, 67, 49, 99},
    };
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    std::array<std::array<int32_t, QV_FacetColorBufferSize>, 3> tables;
    for (int t = 0; t < 3; ++t) {
        // Filling with -5 shows both what the plug-in writes and where it stops.
        tables[t].fill(-5);
        ASSERT_EQ(lib->GetCuttingInfo(tables[t].data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        // Facets run from 0 to 252, so slot 253 must hold the 0xFFFF end mark.
        EXPECT_EQ(tables[t][253], 0xFFFF);
        EXPECT_EQ(tables[t][254], -5) << "nothing is copied past the end mark";
    }
    for (const Row& r : rows) {
        EXPECT_EQ(tables[0][r.facet], r.first) << "facet " << r.facet;
        EXPECT_EQ(tables[1][r.facet], r.second) << "facet " << r.facet;
        EXPECT_EQ(tables[2][r.facet], GetParam().drelvanic ? r.thirdDrelvanic : r.thirdKestrabel)
            << "facet " << r.facet;
    }
}

TEST_P(Cut301, ParameterListHasTheTwentyThreeIdentifiersInOrder)
{
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    // The fields are the capacity, the count already in the buffer, the list type and the buffer.
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    const std::vector<int32_t> expected = {1, 4136, 10,   4137, 19,   4138, 4106, 38,   43,   48,   4111, 4,
                                           7, 37,   4108, 4109, 4110, 4112, 4107, 4113, 4114, 4146, 4147};
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);

    int32_t small[5] = {-1, -1, -1, -1, -1};
    // With 3 entries already present and room for 5, only two identifiers are appended, the first
    // two of the full list (1 and 4136), and count becomes 5.
    ParameterList partial{5, 3, BX_FullParameterList, small};
    EXPECT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 1);
    EXPECT_EQ(partial.count, 5);
    EXPECT_EQ(small[3], 1);
    EXPECT_EQ(small[4], 4136);
    partial.listType = BX_StandardParameterList;
    // The standard list type is refused, though the full list is answered.
    EXPECT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 0);
}

TEST_P(Cut301, ParameterInfoNamesTheCutsOwnRows)
{
    // The deviation row's name differs per plug-in and comes from CutFacts.
    const InfoRow rows[] = {
        {4136, "Second diameter", PFDefault},
        {4137, "Total Height mm", PFDefault},
        {19, "Total Height %", PFPercent},
        {4138, "TotalHeightFix %", PFDefault},
        {4106, "TotalHeightFix mm", PFDefault},
        {4111, "Pavilion depth 2", PFDefault},
        {4108, GetParam().deviationName, PFDefault},
        {4109, "Ht.crown up", PFDefault},
        {4110, "Ht.crown middle", PFDefault},
        {4112, "Crown middle diam.", PFDefault},
        {4107, "Lower facets depth", PFDefault},
        {4113, "Ht. pav. middle", PFDefault},
        {4114, "Ht. pav. down", PFDefault},
        {4146, "Pav.up diameter", PFPercent},
        {4147, "Pav.down diameter", PFPercent},
        {1, nullptr, PFDefault},
        {38, nullptr, PFDefault},
        {43, nullptr, PFDefault},
        {32, nullptr, PFDefault},
    };
    ExpectParameterInfo(*lib, rows);
    static const char preset[] = "preset";
    // Cut number 2 is refused, and the name pointer must still point to the caller's preset
    // string.
    ParameterInfo info{19, preset, QV_FormatCode(PFDefault), nullptr};
    EXPECT_EQ(lib->GetCuttingInfo(&info, 2, BX_ParameterInfo), 0);
    const char* name = info.name;
    EXPECT_EQ(name, preset);
}

TEST_P(Cut301, OptionalAnswersFollowThePlugIn)
{
    const bool d = GetParam().drelvanic;

    // Starting at -1 exposes any field the plug-in leaves unwritten; Drelvanic reports 48 + 192 +
    // 61 = 301 vertices.
    CutVertex counts{-1, -1, -1, -1};
    EXPECT_EQ(lib->GetCuttingInfo(&counts, 5, BX_VertexNumber), d ? 1 : 0);
    if (d) {
        EXPECT_EQ(counts.nAll, 301);
        EXPECT_EQ(counts.nCrown, 48);
        EXPECT_EQ(counts.nGirdle, 192);
        EXPECT_EQ(counts.nPavilion, 61);
    }

    uint32_t pair[2] = {77, 77};
    // The third field counts pairs: with 0 nothing is written, and with 1 both pair[0] and pair[1]
    // are filled.
    CutConexityInfo none{-1, -1, 0, pair};
    EXPECT_EQ(lib->GetCuttingInfo(&none, 1, BX_CheckConvex), d ? 0 : 1);
    if (!d) {
        EXPECT_EQ(none.nConvexityStatus, BX_ConvexityStatusFixedConcavity);
        EXPECT_EQ(none.nConcavityNumber, 1);
        EXPECT_EQ(pair[0], 77u) << "a buffer of length 0 is not written";
        CutConexityInfo one{-1, -1, 1, pair};
        EXPECT_EQ(lib->GetCuttingInfo(&one, 1, BX_CheckConvex), 1);
        EXPECT_EQ(pair[0], 5u);
        EXPECT_EQ(pair[1], 6u);
        // Cut number 2 is refused even though the same buffer was accepted for cut 1.
        EXPECT_EQ(lib->GetCuttingInfo(&one, 2, BX_CheckConvex), 0);
    }
    // Kestrabel answers 1 even when the buffer pointer is null.
    EXPECT_EQ(lib->GetCuttingInfo(nullptr, 1, BX_MaterialDescription), d ? 0 : 1);

    DiamondCutting* const marker = &inst.cut;
    // Dummy pointers of 1 and counts of 9 show which fields get written: the two table pointers
    // must come back null, the counts must be set, and the cutting pointer must keep the marker.
    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), marker};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.pRoundModel, nullptr);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.nSymmetryCoeff, 2);
    EXPECT_EQ(opt.pCuletPoints, nullptr);
    EXPECT_EQ(opt.pDiamondCutting, marker);
    for (int flavor : {BX_OptimizationInfo, BX_HelpCutText, BX_FacetText, BX_CodeText, BX_OriginalClassId})
        EXPECT_EQ(lib->GetCuttingInfo(&opt, 1, flavor), 0) << flavor;
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

struct VertexFigure {
    int index;
    double x, y, z;  // units of D, to nine decimals
};

// Divides each coordinate by the diameter, so the figures in units of D are compared within 1e-9.
void ExpectFigures(const Point3D* vertices, double D, const std::vector<VertexFigure>& figures)
{
    for (const VertexFigure& f : figures) {
        const Point3D& v = vertices[f.index];
        EXPECT_NEAR(v.x / D, f.x, 1e-9) << "vertex " << f.index;
        EXPECT_NEAR(v.y / D, f.y, 1e-9) << "vertex " << f.index;
        EXPECT_NEAR(v.z / D, f.z, 1e-9) << "vertex " << f.index;
    }
}

// Worked figures for Drelvanic: vertex 0 has y = 0.54/2 = 0.27 and z = 0.015 + 0.19299 (girdle/2
// plus the crown height). Vertex 48 has y = 0.5/0.984 ≈ 0.50813, and the culet vertex 300 has z =
// -(0.015 + 0.6). Kestrabel's girdle of 0.035 moves these to 0.0175 and -0.6175.
TEST_P(Cut301, DefaultRecordGivesTheWorkedVertices)
{
    ASSERT_EQ(InitVertex(), 1);
    if (GetParam().drelvanic) {
        ExpectFigures(Vertices(), 6,
                      {
                          {0, 0.072346282, 0.27, 0.207992915},
                          {12, 0, 0.336763895, 0.185},
                          {24, 0.099645332, 0.371881443, 0.155},
                          {36, 0, 0.454476442, 0.084441259},
                          {48, 0, 0.508130081, 0.015},
                          {49, 0.033075774, 0.504638798, 0.008503950},
                          {145, 0.033075774, 0.504638798, -0.005276572},
                          {240, 0, 0.432905033, -0.160730658},
                          {252, 0.090586666, 0.338074039, -0.295},
                          {264, 0, 0.284152839, -0.371345968},
                          {276, 0.042705142, 0.159377761, -0.482},
                          {288, 0, 0.077061911, -0.555},
                          {300, 0, 0, -0.615},
                      });
    } else {
        ExpectFigures(Vertices(), 6,
                      {
                          {0, 0.072346282, 0.27, 0.210492915},
                          {12, 0, 0.324400408, 0.1935},
                          {36, 0, 0.447044803, 0.100511331},
                          {48, 0, 0.5, 0.0175},
                          {49, 0.032701565, 0.498929462, 0.012429353},
                          {240, 0, 0.489141856, -0.063375415},
                          {264, 0, 0.212042158, -0.437795739},
                          {300, 0, 0, -0.6175},
                      });
    }
}

TEST_P(Cut301, GirdleEdgesFollowTheirFacetsBetweenTheQuarterPoints)
{
    // A ratio of 1.3 makes the girdle non-round, so the points between the quarter points really
    // leave the flat girdle height.
    Record().ratio = 1.3;
    ASSERT_EQ(InitVertex(), 1);
    const double D = Record().diameter;
    const double half = Record().girdle * D / 2;
    for (int i = 0; i < 96; ++i) {
        const Point3D& up = Vertices()[48 + i];
        const Point3D& down = Vertices()[144 + i];
        // Every fourth point reaches the full half girdle, and the points between dip inwards;
        // each lower point at 144+i lies straight below the upper point at 48+i.
        if (i % 4 == 0) {
            EXPECT_DOUBLE_EQ(up.z, half) << i;
            EXPECT_DOUBLE_EQ(down.z, -half) << i;
        } else {
            EXPECT_LT(up.z, half) << i;
            EXPECT_GT(down.z, -half) << i;
        }
        EXPECT_DOUBLE_EQ(up.x, down.x) << "lower point " << i << " lies straight below the upper one";
        EXPECT_DOUBLE_EQ(up.y, down.y) << i;
    }
}

TEST_P(Cut301, TableCornerZeroAndTableHeightFollowTheRecord)
{
    struct Change {
        double CutData::*field;
        double value;
    };
    const Change changes[] = {{&CutData::table, 0.5},
                              {&CutData::crownAngle, 0.75},
                              {&CutData::ratio, 1.6},
                              {&CutData::diameter, 9.0},
                              {&CutData::crownMiddleDiameter, 0.8}};
    for (const Change& c : changes) {
        // Each change starts from fresh defaults. Vertex 0 must then sit at table·D/2 on the y
        // axis, and the z drop from vertex 0 to vertex 48 must equal parameter 38 times D.
        ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
        Record().*c.field = c.value;
        ASSERT_EQ(InitVertex(), 1);
        const double D = Record().diameter;
        EXPECT_NEAR(Vertices()[0].y, Record().table * D / 2, 1e-13 * D);
        const double crownHeight = Get(38);
        EXPECT_NEAR(Vertices()[0].z - Vertices()[48].z, crownHeight * D, 1e-13 * D);
    }
}

TEST_P(Cut301, RoundStoneTiersAreRegularDodecagons)
{
    // A deviation of 0 gives a round stone, so every tier should be a regular dodecagon.
    Record().deviation = 0;
    ASSERT_EQ(InitVertex(), 1);
    const double D = Record().diameter;
    // The ring step is built from pi cut short, which turns the last sector by about
    // 2e-10 rad; the tiers between it and sector 0 move by a few 1e-10 D.
    const double tolerance = 1e-8 * D;
    // Tiers whose point 0 lies on a sector centre (75 degrees) or between two (90 degrees).
    const std::pair<int, double> tiers[] = {{0, 75},   {12, 90},  {24, 75},  {36, 90}, {240, 90},
                                            {252, 75}, {264, 90}, {276, 75}, {288, 90}};
    for (const auto& [first, start] : tiers) {
        const double radius = std::hypot(Vertices()[first].x, Vertices()[first].y);
        for (int k = 0; k < 12; ++k) {
            const Point3D& p = Vertices()[first + k];
            // Point k of a tier lies at start − 30k degrees, so the points run clockwise from
            // their start angle.
            const double angle = (start - 30 * k) * M_PI / 180;
            EXPECT_NEAR(p.x, radius * std::cos(angle), tolerance) << "tier " << first << " point " << k;
            EXPECT_NEAR(p.y, radius * std::sin(angle), tolerance) << "tier " << first << " point " << k;
            EXPECT_NEAR(p.z, Vertices()[first].z, tolerance) << "tier " << first << " point " << k;
        }
    }
}

TEST_P(Cut301, InitVertexDependsOnTheRecordAloneAndStopsAtVertex301)
{
    // The marker fill shows that nothing past vertex 300 is written. The cut numbers 0, 2 and 1
    // must all give the same bytes as the first build.
    const Point3D marker(-7, -7, -7);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    ASSERT_EQ(InitVertex(), 1);
    const std::vector<Point3D> first(inst.vertices.begin(), inst.vertices.begin() + 301);
    for (int cut : {0, 2, 1}) {
        ASSERT_EQ(lib->InitVertex(&inst.cut, cut), 1) << "the cut number is not examined";
        EXPECT_TRUE(SameBytes(first.data(), inst.vertices.data(), sizeof(Point3D) * 301)) << cut;
    }
    for (int v = 301; v < QV_MaxVertices; ++v) ASSERT_EQ(inst.vertices[v], marker) << v;
}

// ---------------------------------------------------------------------------------
// Correctness through the export
// ---------------------------------------------------------------------------------

TEST_P(Cut301, IsCorrectChangesNeitherRecordNorVertices)
{
    ASSERT_EQ(InitVertex(), 1);
    // A crown angle of 0.9 is refused. For NaN, crownAngle < 0.8 is false, so refusal is expected
    // there too.
    for (double crownAngle : {0.6981317007976, 0.9, NaN}) {
        Record().crownAngle = crownAngle;
        const std::vector<unsigned char> record = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        const int verdict = IsCorrect();
        EXPECT_EQ(verdict, crownAngle < 0.8 ? 1 : 0) << crownAngle;
        EXPECT_EQ(inst.data, record);
        EXPECT_TRUE(SameBytes(vertices.data(), inst.vertices.data(), sizeof(Point3D) * vertices.size()));
    }
    Record().crownAngle = 0.6981317007976;
    // With cut 2, IsCorrect refuses even the valid default crown angle.
    EXPECT_EQ(lib->IsCorrect(&inst.cut, 2), 0) << "cut 2 is refused before the record is read";
}

TEST_P(Cut301, RecordsThatAreNotFiniteOrBuildInfinitePointsAreRefused)
{
    // Every check is a refusal condition that a NaN slips through.
    for (double bad : {NaN, std::numeric_limits<double>::infinity()}) {
        ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
        // Stores a value that is not finite in a field that otherwise passes, once for NaN and
        // once for infinity.
        Record().pavilionMiddleHeight = bad;
        EXPECT_EQ(IsCorrect(), 0) << bad;
    }
    // A wave amplitude of 1 or -1 divides the wavy girdle by zero; no range check bounds it,
    // and InitVertex fails rather than hand back points that are not finite.
    const Point3D marker(3, 3, 3);
    // A deviation of ±1 is refused by IsCorrect. For Drelvanic, InitVertex must also fail and
    // leave the marker in both the first and last vertex.
    for (double deviation : {1.0, -1.0}) {
        ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
        Record().deviation = deviation;
        EXPECT_EQ(IsCorrect(), 0) << deviation;
        if (GetParam().drelvanic) {
            std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
            EXPECT_EQ(InitVertex(), 0) << deviation;
            EXPECT_EQ(inst.vertices[0], marker);
            EXPECT_EQ(inst.vertices[300], marker);
        }
    }
}

TEST_P(Cut301, SuperellipseRefusalMakesInitVertexFailWithoutWriting)
{
    const Point3D marker(3, 3, 3);
    // The superellipse exponent 2/(1-deviation) is 400 at 0.995, just under 1 at -1.0000001 and -2
    // at 2.0. Kestrabel refuses all three without writing, while the wavy law builds them.
    for (double deviation : {0.995, -1.0000001, 2.0}) {
        std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
        Record().deviation = deviation;
        if (GetParam().drelvanic) {
            // The wavy girdle is computed for any amplitude.
            EXPECT_EQ(InitVertex(), 1) << deviation;
        } else {
            EXPECT_EQ(InitVertex(), 0) << deviation;
            EXPECT_EQ(inst.vertices[0], marker);
            EXPECT_EQ(inst.vertices[300], marker);
            EXPECT_EQ(IsCorrect(), 0);
        }
    }
    if (!GetParam().drelvanic) {
        Record().deviation = -1;  // the law's own bound accepts -1
        EXPECT_EQ(InitVertex(), 1);
    }
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

TEST_P(Cut301, HeightsReadFromTheDefaults)
{
    // 0.23 is (1 − 0.54)/2, the crown's run from the table edge to the girdle. The Drelvanic total
    // height 0.82299 is this crown height plus the girdle (0.03) plus the pavilion depth (0.6);
    // Kestrabel adds 0.035 instead of 0.03.
    const double crown = std::tan(0.6981317007976) * 0.23;
    EXPECT_NEAR(Get(38), 0.1929929151707227, 1e-15);
    EXPECT_DOUBLE_EQ(Get(38), crown);
    const double total = GetParam().drelvanic ? 0.8229929151707227 : 0.8279929151707227;
    EXPECT_NEAR(Get(19), total, 1e-15);
    EXPECT_NEAR(Get(4106), total, 1e-15);
    EXPECT_NEAR(Get(4137), total * 6, 1e-14);
    EXPECT_NEAR(Get(4138), total * 6, 1e-14);
    // The pavilion angle is read as atan2 of the pavilion depth (0.6) over half the diameter
    // (0.5).
    EXPECT_DOUBLE_EQ(Get(4), std::atan2(0.6, 0.5));
    EXPECT_DOUBLE_EQ(Get(4136), 6.0);
}

TEST_P(Cut301, WritingTheCrownAngleKeepsTheCrownHeight)
{
    const CutData old = Record();
    const double crown = Get(38);
    const double x = 45 * DegreeTruncated;
    ASSERT_EQ(Set(43, x), 1);
    // The crown height h = 0.19299 stays fixed, so the table becomes 1 − 2h/tan x; at 45 degrees
    // that is about 1 − 0.386 = 0.614. The crown middle diameter keeps its ratio of 0.77 to 0.54
    // with the table.
    const double table = 1 - std::tan(0.6981317007976) / std::tan(x) * 0.46;
    EXPECT_NEAR(Record().table, table, 1e-12);
    EXPECT_NEAR(Record().crownMiddleDiameter, 0.77 * table / 0.54, 1e-12);
    EXPECT_EQ(Record().crownAngle, x);
    EXPECT_NEAR(Get(38), crown, 1e-15);
    EXPECT_EQ(Record().crownUpHeight, old.crownUpHeight);
}

TEST_P(Cut301, WritingTheTableKeepsTheCrownHeight)
{
    const double crown = Get(38);
    ASSERT_EQ(Set(7, 0.6), 1);
    EXPECT_EQ(Record().table, 0.6);
    EXPECT_NEAR(Record().crownMiddleDiameter, 0.77 * 0.6 / 0.54, 1e-15);
    // With a table of 0.6, the crown run is (1 − 0.6)/2 = 0.2, and the angle is recomputed so the
    // crown height stays the same.
    EXPECT_NEAR(Record().crownAngle, std::atan2(crown, 0.2), 1e-15);
    EXPECT_NEAR(Get(38), crown, 1e-15);
}

TEST_P(Cut301, PavilionWritersScaleOrStoreTheDepth)
{
    const CutData old = Record();
    // Depth goes from 0.6 to 0.72, so the middle and down heights are scaled by 1.2 as well.
    ASSERT_EQ(Set(48, 0.72), 1);
    EXPECT_NEAR(Record().pavilionDepth, 0.72, 1e-15);
    EXPECT_NEAR(Record().pavilionMiddleHeight, old.pavilionMiddleHeight * 1.2, 1e-15);
    EXPECT_NEAR(Record().pavilionDownHeight, old.pavilionDownHeight * 1.2, 1e-15);
    EXPECT_EQ(Record().crownAngle, old.crownAngle);

    ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
    // Parameter 4111 stores the depth and leaves every other byte of the record as it was.
    ASSERT_EQ(Set(4111, 0.72), 1);
    CutData expected = old;
    expected.pavilionDepth = 0.72;
    EXPECT_TRUE(SameBytes(&Record(), &expected, sizeof(CutData)));

    ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
    // The pavilion angle writer sets the depth to 0.5·tan(angle) and scales the other pavilion
    // heights with it, keeping their ratio to the depth.
    ASSERT_EQ(Set(4, 42 * DegreeTruncated), 1);
    EXPECT_NEAR(Record().pavilionDepth, 0.5 * std::tan(42 * DegreeTruncated), 1e-15);
    EXPECT_NEAR(Record().pavilionDownHeight / Record().pavilionDepth, old.pavilionDownHeight / old.pavilionDepth,
                1e-14);
}

TEST_P(Cut301, TotalHeightWritersScaleEveryHeight)
{
    const CutData old = Record();
    const double H = Get(19);

    ASSERT_EQ(Set(19, 0.9), 1);
    // For Drelvanic, f = 0.9 / 0.82299 ≈ 1.0936, applied to every height while the diameter stays
    // 6.
    const double f = 0.9 / H;
    EXPECT_NEAR(Get(19), 0.9, 1e-14);
    EXPECT_NEAR(Record().girdle, old.girdle * f, 1e-15);
    EXPECT_NEAR(Record().pavilionDepth, old.pavilionDepth * f, 1e-15);
    EXPECT_NEAR(Record().crownUpHeight, old.crownUpHeight * f, 1e-15);
    EXPECT_NEAR(Get(38), std::tan(old.crownAngle) * 0.23 * f, 1e-15);
    EXPECT_EQ(Record().diameter, 6.0);

    ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
    ASSERT_EQ(Set(4137, 5.4), 1);
    EXPECT_NEAR(Get(4137), 5.4, 1e-13);

    ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
    // Writing 5 mm with the record's total height H in units of D sets the diameter to 5/H and
    // leaves every fraction alone.
    ASSERT_EQ(Set(4138, 5.0), 1);
    EXPECT_NEAR(Record().diameter, 5.0 / H, 1e-14);
    CutData fractions = Record();
    fractions.diameter = old.diameter;
    EXPECT_TRUE(SameBytes(&fractions, &old, sizeof(CutData))) << "4138 changes the diameter only";

    ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
    // The fraction changes while the height in millimetres stays at H·6.
    ASSERT_EQ(Set(4106, 0.75), 1);
    EXPECT_NEAR(Get(4106), 0.75, 1e-14);
    EXPECT_NEAR(Get(4137), H * 6, 1e-13) << "the height in mm stays";
}

TEST_P(Cut301, GuardedWritersIgnoreTinyValues)
{
    const std::vector<unsigned char> defaults = inst.data;
    // Values below 1e-6, and for the crown angle 1e-6 itself, are accepted with 1 but leave the
    // record byte-identical.
    const std::pair<int, double> ignored[] = {{19, 0.0},   {19, 9.9e-7}, {48, 0.0},  {48, -1.0}, {4137, 9.9e-7},
                                              {4138, 0.0}, {4106, 0.0},  {43, 1e-6}, {43, 0.0},  {43, -0.5}};
    for (const auto& [id, v] : ignored) {
        EXPECT_EQ(Set(id, v), 1) << id << " = " << v;
        EXPECT_EQ(inst.data, defaults) << id << " = " << v;
    }
    EXPECT_EQ(Set(19, 1e-6), 1);
    EXPECT_NEAR(Get(19), 1e-6, 1e-18) << "1e-6 itself scales the heights";
    // An unknown identifier is refused.
    EXPECT_EQ(Set(9999, 1.0), 0);
}

TEST_P(Cut301, EveryParameterReadsBackWhatWasWritten)
{
    struct Row {
        int id;
        double value;
    };
    const Row rows[] = {{1, 7.5},     {4136, 6.6}, {10, 1.2},    {4137, 5.1},  {19, 0.85},   {4138, 4.5},
                        {4106, 0.78}, {38, 0.17},  {43, 0.7},    {48, 0.55},   {4111, 0.62}, {4, 0.87},
                        {7, 0.57},    {37, 0.025}, {4108, 0.1},  {4109, 0.18}, {4110, 0.12}, {4112, 0.74},
                        {4107, 0.8},  {4113, 0.3}, {4114, 0.45}, {4146, 0.72}, {4147, 0.31}};
    // Each parameter is written alone on fresh defaults and must read back within a relative
    // 1e-13.
    for (const Row& r : rows) {
        ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
        ASSERT_EQ(Set(r.id, r.value), 1) << r.id;
        EXPECT_NEAR(Get(r.id), r.value, 1e-13 * std::fabs(r.value)) << r.id;
    }
}

TEST_P(Cut301, WritingBackWhatWasReadKeepsTheRecord)
{
    // Moves ratio and table off their defaults, so the write-back is checked on a non-default
    // record.
    Record().ratio = 1.25;
    Record().table = 0.5;
    ExpectWriteBackKeepsRecord(*lib, inst, {});
}

TEST_P(Cut301, WritesThatWouldDivideByZeroOrLoseANumberAreRefused)
{
    // A record prepared so that one write would divide by zero or take a value that is not finite;
    // the write must return 0 and leave every byte as it was.
    struct Case {
        const char* what;
        void (*prepare)(CutData&);
        int id;
        double value;
    };
    const Case cases[] = {
        {"crown height with a flat crown", [](CutData& d) { d.crownAngle = 0; }, 38, 0.2},
        {"crown height with the table at the girdle", [](CutData& d) { d.table = 1; }, 38, 0.2},
        {"pavilion angle with no pavilion", [](CutData& d) { d.pavilionDepth = 0; }, 4, 0.7},
        {"pavilion depth with no pavilion", [](CutData& d) { d.pavilionDepth = 0; }, 48, 0.5},
        {"second diameter with no diameter", [](CutData& d) { d.diameter = 0; }, 4136, 6},
        {"table after a table of 0", [](CutData& d) { d.table = 0; }, 7, 0.5},
        {"crown angle after a table of 0", [](CutData& d) { d.table = 0; }, 43, 0.7},
        {"total height of a flat stone", [](CutData& d) { d.crownAngle = 0, d.girdle = 0, d.pavilionDepth = 0; }, 19,
         0.8},
        {"total height in mm with no diameter", [](CutData& d) { d.diameter = 0; }, 4137, 5},
        {"fixed height of a flat stone", [](CutData& d) { d.crownAngle = 0, d.girdle = 0, d.pavilionDepth = 0; }, 4106,
         0.8},
        {"fixed height in mm of a flat stone", [](CutData& d) { d.crownAngle = 0, d.girdle = 0, d.pavilionDepth = 0; },
         4138, 5},
        {"fixed height in mm with no diameter", [](CutData& d) { d.diameter = 0; }, 4138, 5},
        {"girdle of NaN", [](CutData&) {}, 37, NaN},
        {"deviation of infinity", [](CutData&) {}, 4108, std::numeric_limits<double>::infinity()},
        {"crown angle of NaN", [](CutData&) {}, 43, NaN},
        {"crown height of 1e308", [](CutData&) {}, 38, 1e308},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
        c.prepare(Record());
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(inst.data, before) << c.what;
    }

    // Writing a table of 0 is itself allowed; the second write through it is refused.
    ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1);
    // The zero table is stored, and then a later table write is refused because the crown run it
    // would rescale is 0.
    EXPECT_EQ(Set(7, 0.0), 1);
    const std::vector<unsigned char> zeroTable = inst.data;
    EXPECT_EQ(Set(7, 0.5), 0);
    EXPECT_EQ(inst.data, zeroTable);
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_P(Cut301, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    // Each of the 1000 trials, seeded with 301, draws a diameter of 1 to 20 and a ratio of 0.5 to
    // 2.5. It scales twelve fields of the defaults by 0.93 to 1.07 each and draws a deviation from
    // the plug-in's own range.
    const CutData defaults = Record();
    const bool drelvanic = GetParam().drelvanic;
    // The check lets through records whose crown folds a ring of facets inwards, so the
    // facets are not held to face outwards.
    const AcceptedRecordTrials trials = {.seed = 301, .trials = 1000, .outward = false};
    ExpectAcceptedRecordsBuildSolids(*lib, inst, trials, [&](Draw uniform) {
        CutData& d = Record();
        d = defaults;
        d.diameter = uniform(1, 20);
        d.ratio = uniform(0.5, 2.5);
        for (double CutData::*field :
             {&CutData::girdle, &CutData::crownAngle, &CutData::table, &CutData::crownUpHeight,
              &CutData::crownMiddleHeight, &CutData::pavilionDepth, &CutData::lowerFacetsDepth,
              &CutData::pavilionMiddleHeight, &CutData::pavilionDownHeight, &CutData::crownMiddleDiameter,
              &CutData::pavilionUpDiameter, &CutData::pavilionDownDiameter})
            d.*field *= uniform(0.93, 1.07);
        // Drelvanic's deviation stays in a narrow band around its default of -0.016, while
        // Kestrabel's spans -0.3 to 0.45.
        d.deviation = drelvanic ? uniform(-0.018, 0.001) : uniform(-0.3, 0.45);
        return d.diameter;
    });
}

}  // namespace
