// Zentravo and Ysolden loaded with dlopen and driven through their seven exports as the
// viewer drives them: class data, tables, vertices, parameters, refused writes, and the
// properties every record they accept must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CutProperties.h"
#include "PluginLibrary.h"
#include "StarTestSupport.h"

namespace {

using namespace star;

// A quiet NaN fails every ordered comparison, so a check written as a refusal on `x <= 0` lets it
// through. The finiteness tests below feed it, and Inf, on purpose for that reason.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// What differs between the two plug-ins.
struct CutFacts {
    // Serves twice: SetUp builds the plug-in path from it, and PrintTo and CutName use it to name
    // each instantiated test.
    std::string name;
    // Checked against the class record's dataSize and against the size of the loaded record.
    // Zentravo's 8 extra bytes over Ysolden hold the wavePower double that
    // DefaultRecordIsStoredAsGiven reads at offset 112.
    int dataSize;
    std::array<uint8_t, 16> uidBytes;  // as they stand in the class record
    alignas(8) CutData defaults;       // packed to 4: aligned so that tests may bind its doubles
    // FacetColourListsFollowTheGroups uses this for the rows marked -1, which are facets 108 and
    // 110: 41 for Zentravo and 43 for Ysolden.
    int sideMainPavilionColor;         // first colour list, main pavilion facets 2 and 4
    // Compared with Get(7) on the untouched record, in radians-free fraction form as the plug-in
    // reports it.
    double table;                      // id 7 at the defaults
    double total;                      // id 19 at the defaults
    // Gates every Zentravo-only check: the trailing wavePower double, parameter id 4126 with its
    // name "Num. 2", and holding pavilion facets to face outwards in the random trials.
    bool zentravo;
};

// Zentravo: 120-byte record, first-list colour 41 for the two side main pavilion facets, and table
// and total height as read at the defaults.
const CutFacts Zentravo = {
    "Zentravo",
    120,
    {0xA7, 0x90, 0xA0, 0xC5, 0xEA, 0x00, 0xCD, 0x45, 0xA6, 0x63, 0x67, 0x5C, 0x3E, 0xD1, 0xF3, 0xF4},
    ZentravoDefaults,
    41,
    0.519606196063,
    0.66,
    true};
// Ysolden: 112-byte record with no wavePower, colour 43, and a lower total (0.62) and table than
// Zentravo.
const CutFacts Ysolden = {
    "Ysolden",
    112,
    {0x17, 0x58, 0x09, 0x74, 0xBF, 0x15, 0xE4, 0x44, 0x9F, 0x49, 0xB0, 0x03, 0x59, 0x2E, 0xC7, 0x67},
    YsoldenDefaults,
    43,
    0.453326995640,
    0.62,
    false};

// Each TEST_P below runs once per CutFacts value, so one body covers both plug-ins. The inherited
// fixture supplies lib, inst and the Record/Get/Set/Reset/InitVertex/IsCorrect helpers the tests
// call.
class StarCut : public cuttest::CutFixture<CutData, testing::TestWithParam<CutFacts>> {
protected:
    // Loading happens per test, so each test starts from the record the plug-in hands out at load
    // and never sees an earlier test's writes.
    void SetUp() override { Load(PluginPath(GetParam().name)); }
    // Reinterprets the record bytes as ZentravoData. Only Zentravo's 120-byte record reaches
    // wavePower at offset 112, so every caller first checks GetParam().zentravo.
    double& WavePower() { return reinterpret_cast<ZentravoData*>(inst.data.data())->wavePower; }
};

// Without this gtest would print the struct as raw bytes in failure messages; the name identifies
// which plug-in failed.
void PrintTo(const CutFacts& facts, std::ostream* os) { *os << facts.name; }

// Instantiates every StarCut test for both plug-ins, suffixing test names through CutName.
INSTANTIATE_TEST_SUITE_P(Plugins, StarCut, testing::Values(Zentravo, Ysolden), cuttest::CutName<CutFacts>);

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TEST_P(StarCut, ClassRecordNamesTheCutAndItsTables)
{
    const ClassDiamondCutting& cls = inst.cls;
    EXPECT_EQ(cls.dataSize, GetParam().dataSize);
    EXPECT_EQ(cls.version, 1);
    EXPECT_TRUE(SameBytes(&cls.uid, GetParam().uidBytes.data(), sizeof(CLSID)));
    EXPECT_STREQ(cls.name, GetParam().name.c_str());
    // EXPECT_EQ on two const char* compares the pointers. The short name must therefore be the
    // very same string as the long name, not an equal copy.
    EXPECT_EQ(cls.name, cls.shortname);
    ClassDiamondCutting other{};
    // Only cut number 1 is answered. For cut 2 the call returns 0 and leaves the zero-initialised
    // record as it was, dataSize 0 and no sides table.
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);
    EXPECT_EQ(other.dataSize, 0);
    EXPECT_EQ(other.sides, nullptr);
}

TEST_P(StarCut, DefaultRecordIsStoredAsGiven)
{
    // The size check comes first so that SameBytes on the next line never reads past the end of
    // inst.data.
    ASSERT_EQ(inst.data.size(), size_t(GetParam().dataSize));
    EXPECT_TRUE(SameBytes(&Record(), &GetParam().defaults, sizeof(CutData)));
    if (GetParam().zentravo) {
        double last;
        // memcpy reads the double without assuming the byte vector's storage is 8-aligned at that
        // offset.
        std::memcpy(&last, inst.data.data() + 112, sizeof last);
        EXPECT_EQ(last, 1.0) << "wavePower is the record's last double";
    }
}

// The sides table's facets, and that each one runs counter-clockwise seen from outside
// (Newell's normal, which holds for the wavy outline's non-convex girdle facets too).
TEST_P(StarCut, SidesTableListsEveryVertexInOutwardFacets)
{
    // The sides table is one flat PHINDEX run of facet outlines, ended by MAXPHINDEX.
    const PHINDEX* sides = inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    // 716 entries plus the terminator make 717.
    EXPECT_EQ(entries + 1, 717);
    const auto facets = Facets(sides);
    ASSERT_EQ(facets.size(), 116u);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    // 186 distinct indices whose largest is 185 means the facets use exactly vertices 0 to 185,
    // with no index skipped.
    EXPECT_EQ(used.size(), 186u);
    EXPECT_EQ(*used.rbegin(), 185);

    // Main crown facet 15 starts 9, 5, 10, then runs down from 89 to 74: 3 + 16 = 19 vertices,
    // matching the size check for facets 11 to 15.
    std::vector<int> mainCrown = {9, 5, 10};
    for (int v = 89; v >= 74; --v) mainCrown.push_back(v);
    const std::vector<std::pair<int, std::vector<int>>> samples = {
        {0, {0, 4, 3, 2, 1}},
        {1, {0, 5, 4}},
        {2, {0, 6, 5}},
        {15, mainCrown},
        {16, {10, 11, 91, 90}},
        {95, {89, 10, 90, 169}},
        {96, {170, 166, 167, 168, 169, 90}},
        {97, {170, 90, 91, 92, 93, 94}},
        {110, {184, 179, 174, 158, 159, 160, 161, 162, 163, 164, 165, 166, 170, 175}},
        {111, {185, 184, 175, 180}},
    };
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[n], outline) << "facet " << n;
    for (int n = 11; n < 16; ++n) EXPECT_EQ(facets[n].size(), 19u) << "main crown facet " << n;
    // Girdle facets are checked by their distinct vertices. A girdle outline may list more than
    // four entries as long as only four different vertices appear in it.
    for (int n = 16; n < 96; ++n) {
        EXPECT_EQ(std::set<int>(facets[n].begin(), facets[n].end()).size(), 4u) << "girdle facet " << n;
    }
    for (int n = 106; n < 111; ++n) EXPECT_EQ(facets[n].size(), 14u) << "main pavilion facet " << n;

    // Vertices must be built before the orientation loop reads them.
    ASSERT_EQ(InitVertex(), 1);
    for (size_t n = 0; n < facets.size(); ++n) {
        Vector3D normal;
        Point3D centre;
        const auto& f = facets[n];
        // Newell's sum over each edge (p, q) gives an area-weighted normal that stays meaningful
        // for non-planar or non-convex outlines, unlike a cross product of two edges.
        for (size_t i = 0; i < f.size(); ++i) {
            const Point3D& p = Vertices()[f[i]];
            const Point3D& q = Vertices()[f[(i + 1) % f.size()]];
            normal += Vector3D((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
            // The centre is left as a sum: dividing by the vertex count would not change the sign
            // of the dot product. A positive product means the normal points away from the origin,
            // which the test takes as the stone's inside.
            centre += p;
        }
        EXPECT_GT(DotProduct(normal, centre), 0) << "facet " << n;
    }
}

TEST_P(StarCut, FacetColourListsFollowTheGroups)
{
    struct Row {
        int facet;
        // The row values are the expected codes in lists 0, 1 and 2 respectively.
        int first, second, third;  // first: -1 for the entry the plug-ins differ in
    };
    const Row rows[] = {
        {0, 42, 72, 79},   {1, 25, 60, 80},   {2, 30, 64, 40},   {9, 25, 60, 80},   {10, 30, 64, 40},
        {11, 35, 72, 72},  {12, 38, 75, 75},  {13, 40, 78, 78},  {14, 35, 72, 72},  {15, 38, 75, 75},
        {16, 15, 60, 25},  {17, 20, 62, 30},  {94, 15, 60, 25},  {95, 20, 62, 30},  {96, 25, 70, 70},
        {97, 30, 73, 76},  {104, 25, 70, 70}, {105, 30, 73, 76}, {106, 35, 64, 60}, {107, 38, 66, 64},
        {108, -1, 68, 68}, {109, 38, 66, 64}, {110, -1, 68, 60}, {111, 20, 70, 82}, {112, 23, 72, 80},
        {113, 28, 74, 82}, {114, 32, 72, 80}, {115, 28, 74, 81},
    };
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    // Each list is prefilled with -5 so that any slot the plug-in did not write shows up.
    std::array<std::array<int32_t, QV_FacetColorBufferSize>, 3> lists;
    for (int t = 0; t < 3; ++t) {
        lists[t].fill(-5);
        // Cut number 7 is passed on purpose: colour answers come back for any cut number, unlike
        // the class record.
        ASSERT_EQ(lib->GetCuttingInfo(lists[t].data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        // Slot 116 equals the facet count, so the end mark sits right after the last facet's
        // colour.
        EXPECT_EQ(lists[t][116], 0xFFFF);
        EXPECT_EQ(lists[t][117], -5) << "nothing is copied past the end mark";
    }
    for (const Row& r : rows) {
        EXPECT_EQ(lists[0][r.facet], r.first < 0 ? GetParam().sideMainPavilionColor : r.first) << "facet " << r.facet;
        EXPECT_EQ(lists[1][r.facet], r.second) << "facet " << r.facet;
        EXPECT_EQ(lists[2][r.facet], r.third) << "facet " << r.facet;
    }
}

TEST_P(StarCut, ParameterListInOrder)
{
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    // The first field is the buffer's capacity and count is filled in by the plug-in. The partial
    // call below shows a capacity of 10 capping count at 10.
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    std::vector<int32_t> expected = {1,  4136, 10, 4137, 19,   4138, 4106, 38, 4108, 4109,
                                     43, 4116, 7,  37,   4107, 48,   4110, 4,  4117, 4111};
    // Zentravo's list is Ysolden's 20 ids with 4126 appended, 21 in all.
    if (GetParam().zentravo) expected.push_back(4126);
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);

    // With room for only 10 ids the call still succeeds and delivers the first 10 in order,
    // truncating rather than refusing.
    std::vector<int32_t> small(10, -1);
    ParameterList partial{10, 0, BX_FullParameterList, small.data()};
    EXPECT_EQ(lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 1);
    EXPECT_EQ(partial.count, 10);
    EXPECT_EQ(small, std::vector<int32_t>(expected.begin(), expected.begin() + 10));

    // Only the full list is offered. A standard-list request and a request for cut 2 are both
    // refused with count left at 0.
    ParameterList other{10, 0, BX_StandardParameterList, small.data()};
    EXPECT_EQ(lib->GetCuttingInfo(&other, 1, BX_ParameterList), 0);
    EXPECT_EQ(other.count, 0);
    other.listType = BX_FullParameterList;
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ParameterList), 0);
    EXPECT_EQ(other.count, 0);
}

TEST_P(StarCut, ParameterInfoNamesTheCutsOwnRows)
{
    // Rows with a name give the cut's own label and format. A nullptr row is an id this cut gives
    // no name of its own, including 4126 for Ysolden.
    const cuttest::InfoRow rows[] = {
        {19, "Total Height %", PFPercent},
        {4106, "TotalHeightFix mm", PFDefault},
        {4107, "Girdle convexity", PFDefault},
        {4108, "Crown height 2", PFDefault},
        {4109, "Crown ht. middle", PFDefault},
        {4110, "Pavilion depth 2", PFDefault},
        {4111, "Pav. corner depth", PFDefault},
        {4116, "Crown angle up", PFDefault},
        {4117, "Pav. angle down", PFDefault},
        {4136, "Second diameter", PFDefault},
        {4137, "Total Height mm", PFDefault},
        {4138, "TotalHeightFix %", PFDefault},
        {4126, GetParam().zentravo ? "Num. 2" : nullptr, PFDefault},
        {1, nullptr, PFDefault},
        {4, nullptr, PFDefault},
        {7, nullptr, PFDefault},
        {10, nullptr, PFDefault},
        {37, nullptr, PFDefault},
        {38, nullptr, PFDefault},
        {43, nullptr, PFDefault},
        {48, nullptr, PFDefault},
    };
    cuttest::ExpectParameterInfo(*lib, rows);
    // The preset name must survive a refused call for cut 2. A written name would replace the
    // pointer.
    static const char preset[] = "preset";
    ParameterInfo info{19, preset, QV_FormatCode(PFDefault), nullptr};
    EXPECT_EQ(lib->GetCuttingInfo(&info, 2, BX_ParameterInfo), 0);
    EXPECT_STREQ(info.name, preset);
}

TEST_P(StarCut, SymmetryIsTheOnlyOtherAnswer)
{
    // The cut pointer is passed in and must come back unchanged, so pointer identity is checked.
    DiamondCutting* const marker = &inst.cut;
    alignas(8)
        OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), marker};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.pRoundModel, nullptr);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.nSymmetryCoeff, 1);
    EXPECT_EQ(opt.pCuletPoints, nullptr);
    EXPECT_EQ(opt.pDiamondCutting, marker);
    // For cut 2 nothing is written, so the sentinel 9 stays.
    OptimizationInfo1 untouched{nullptr, 9, 9, nullptr, nullptr};
    EXPECT_EQ(lib->GetCuttingInfo(&untouched, 2, BX_OptimizationInfo1), 0);
    EXPECT_EQ(untouched.nSymmetryCoeff, 9);

    // A zeroed buffer lets one check after the loop show that none of the refused flavours wrote
    // anything.
    std::array<char, QV_CodeTextSize> buffer{};
    for (int flavor : {BX_OptimizationInfo, BX_CheckConvex, BX_MaterialDescription, BX_VertexNumber, BX_HelpCutText,
                       BX_FacetText, BX_CodeText, BX_OriginalClassId, BX_DataVersion}) {
        EXPECT_EQ(lib->GetCuttingInfo(buffer.data(), 1, flavor), 0) << flavor;
    }
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == 0; })) << "nothing is written";
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

TEST_P(StarCut, InitVertexIgnoresTheCutNumberAndStopsAtVertex186)
{
    const Point3D marker(-7, -7, -7);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    ASSERT_EQ(InitVertex(), 1);
    // The first build is the reference, and each later build with another cut number must match it
    // byte for byte.
    const std::vector<Point3D> first(inst.vertices.begin(), inst.vertices.begin() + 186);
    // Cuts 7, 0 and 2 all succeed here, whereas IsCorrect refuses cut 2.
    for (int cut : {7, 0, 2}) {
        std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
        ASSERT_EQ(lib->InitVertex(&inst.cut, cut), 1) << "the cut number is not examined";
        EXPECT_TRUE(SameBytes(first.data(), inst.vertices.data(), sizeof(Point3D) * 186)) << cut;
    }
    // Slots from 186 up keep the marker, so the plug-in writes exactly its 186 vertices.
    for (int v = 186; v < QV_MaxVertices; ++v) ASSERT_EQ(inst.vertices[v], marker) << v;
    // Vertex 10 is the crown-side tip on the y axis: (0, 3.72, 0.3) for Zentravo and (0, 3.448276,
    // 0.18) for Ysolden. Each axis gets its own tolerance.
    const Point3D tip = GetParam().zentravo ? Point3D(0, 3.72, 0.3) : Point3D(0, 3.448276, 0.18);
    EXPECT_NEAR(Vertices()[10].x, tip.x, 5e-12) << "the cut-short quarter turn turns the wavy outline a little";
    EXPECT_NEAR(Vertices()[10].y, tip.y, 5e-7);
    EXPECT_NEAR(Vertices()[10].z, tip.z, 1e-15);
}

// ---------------------------------------------------------------------------------
// Correctness through the export
// ---------------------------------------------------------------------------------

TEST_P(StarCut, IsCorrectChangesNeitherRecordNorVertices)
{
    ASSERT_EQ(InitVertex(), 1);
    // The default star angle of about 0.436 rad is accepted. 0.05 falls under the 0.1 bound and is
    // refused. NaN is refused too, since NaN > 0.1 is false, which the expected-result expression
    // reproduces.
    for (double crownAngleUp : {0.4363323129985, 0.05, NaN}) {
        Record().crownAngleUp = crownAngleUp;
        // Snapshots taken before the call let the next checks prove IsCorrect writes neither the
        // record nor the vertices.
        const std::vector<unsigned char> record = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        EXPECT_EQ(IsCorrect(), crownAngleUp > 0.1 ? 1 : 0) << crownAngleUp;
        EXPECT_EQ(inst.data, record);
        EXPECT_TRUE(SameBytes(vertices.data(), inst.vertices.data(), sizeof(Point3D) * vertices.size()));
    }
    Record().crownAngleUp = 0.05;
    // Being refused by IsCorrect does not stop InitVertex: a record that still yields finite
    // points builds.
    EXPECT_EQ(InitVertex(), 1) << "a refused record with finite points still builds";
    // Reset restores a record the check accepts, so the refusal that follows can only come from
    // the cut number.
    Reset();
    EXPECT_EQ(lib->IsCorrect(&inst.cut, 2), 0) << "cut 2 is refused before the record is read";
}

TEST_P(StarCut, RecordsThatAreNotFiniteAreNotCorrect)
{
    // Every check is a refusal condition that a NaN slips through: a NaN crown angle passes
    // them all and builds NaN vertices.
    const std::pair<double CutData::*, double> rows[] = {
        {&CutData::crownAngle, NaN}, {&CutData::pavilionDepth, NaN}, {&CutData::ratio, Inf},
        {&CutData::convexity, -Inf}, {&CutData::diameter, NaN},
    };
    // Each row starts from a fresh default record, so exactly one field is non-finite per check.
    for (const auto& [field, bad] : rows) {
        Reset();
        Record().*field = bad;
        EXPECT_EQ(IsCorrect(), 0) << bad;
    }
    // Only Zentravo has the wavePower field, so its NaN row is added separately.
    if (GetParam().zentravo) {
        Reset();
        WavePower() = NaN;
        EXPECT_EQ(IsCorrect(), 0) << "wavePower NaN";
    }
}

TEST_P(StarCut, StonesWithPointsThatAreNotFiniteFailWithoutWriting)
{
    const Point3D marker(3, 3, 3);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    // Ysolden alone uses the five-fold outline, where a convexity of 1 makes the divisor zero.
    if (!GetParam().zentravo) {
        // The five-fold outline divides by 1 - convexity at the star tips.
        Record().convexity = 1;
        EXPECT_EQ(IsCorrect(), 0);
        EXPECT_EQ(InitVertex(), 0);
        // The first and last of the 186 vertices keep the marker, so a failed build writes
        // nothing.
        EXPECT_EQ(inst.vertices[0], marker);
        EXPECT_EQ(inst.vertices[185], marker);
    }
    // A finite stretch that takes the vertices beyond the doubles, and a NaN angle.
    Reset();
    // 1e308 is itself finite, but scaling the outline by it overflows the coordinates to infinity.
    Record().ratio = 1e308;
    EXPECT_EQ(InitVertex(), 0);
    EXPECT_EQ(inst.vertices[10], marker);
    Reset();
    Record().crownAngle = NaN;
    EXPECT_EQ(InitVertex(), 0);
    EXPECT_EQ(inst.vertices[185], marker);
}

TEST_P(StarCut, DiameterOfZeroOrBelowIsNotCorrect)
{
    // Zero, a negative diameter and the smallest-magnitude negative case are each refused.
    for (double D : {0.0, -6.0, -1e-300}) {
        Reset();
        Record().diameter = D;
        EXPECT_EQ(IsCorrect(), 0) << D;
    }
    Reset();
    // There is no lower bound beyond positive: even 1e-300 passes the check.
    Record().diameter = 1e-300;
    EXPECT_EQ(IsCorrect(), 1) << "any positive diameter passes";
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

TEST_P(StarCut, ValuesReadFromTheDefaults)
{
    const CutData& d = GetParam().defaults;
    const double total = GetParam().total;
    // Ids 1, 10, 38 and 48 read the stored diameter 6, ratio 1, crown height 0.12 and pavilion
    // depth 0.44 straight from the default record. 4137 and 4138 both give 6 * total at D = 6.
    const std::pair<int, double> rows[] = {
        {1, 6.0},
        {4, d.pavilionAngle},
        {7, GetParam().table},
        {10, 1.0},
        {19, total},
        {37, d.girdle},
        {38, 0.12},
        {43, d.crownAngle},
        {48, 0.44},
        {4106, total},
        {4107, d.convexity},
        {4108, 0.12},
        {4109, 0.06},
        {4110, 0.44},
        {4111, 0.16},
        {4116, d.crownAngleUp},
        {4117, d.pavilionAngleDown},
        {4136, 6.0},
        {4137, 6 * total},
        {4138, 6 * total},
    };
    for (const auto& [id, value] : rows) EXPECT_NEAR(Get(id), value, 1e-12) << id;
    EXPECT_NEAR(Get(4137), GetParam().zentravo ? 3.96 : 3.72, 1e-12);

    int result = -1;
    // A refused read leaves the output at 1001. So Ysolden, which has no 4126, returns 1001 with
    // result 0, while Zentravo reports its stored 1.
    const double untouched = inst.Get(*lib, 4126, &result);
    EXPECT_EQ(result, GetParam().zentravo ? 1 : 0);
    EXPECT_EQ(untouched, GetParam().zentravo ? 1.0 : 1001.0);
    // Id 40 is not in either plug-in's list, so reading it fails.
    inst.Get(*lib, 40, &result);
    EXPECT_EQ(result, 0) << "an identifier the cut does not have";
}

TEST_P(StarCut, TableWriteSolvesForTheStarAngle)
{
    // A table write changes only crownAngleUp: the plug-in solves for the star angle that gives
    // the table asked for.
    ASSERT_EQ(Set(7, 0.45), 1);
    EXPECT_NEAR(Get(7), 0.45, 1e-12);
    CutData rest = Record();
    rest.crownAngleUp = GetParam().defaults.crownAngleUp;
    EXPECT_TRUE(SameBytes(&rest, &GetParam().defaults, sizeof rest)) << "only the star angle changes";
    if (GetParam().zentravo) {
        // At ratio 1 a table of 0.45 on Zentravo needs a star angle of about 0.3446 rad.
        EXPECT_NEAR(Record().crownAngleUp, 0.344637961171, 1e-12);
        Reset();
        // At ratio 1.3 the solver takes one step only, so reading back gives 0.454593 rather than
        // 0.45.
        Record().ratio = 1.3;
        ASSERT_EQ(Set(7, 0.45), 1);
        EXPECT_NEAR(Get(7), 0.454593, 5e-7);
    }
    // A table the stone cannot reach gives a star angle the check refuses; the write succeeds.
    Reset();
    // Table 1.5 drives the star angle negative. The write still reports success and it is the
    // check that then refuses the record.
    ASSERT_EQ(Set(7, 1.5), 1);
    EXPECT_LT(Record().crownAngleUp, 0);
    EXPECT_EQ(IsCorrect(), 0);
}

TEST_P(StarCut, HeightWritersRescaleOrStore)
{
    const CutData& defaults = GetParam().defaults;
    const double total = GetParam().total;

    // 38 and 48 rescale and rewrite the angles; 4108 and 4110 store the height alone.
    ASSERT_EQ(Set(38, 0.18), 1);
    EXPECT_NEAR(Record().crownHeight, 0.18, 1e-12);
    EXPECT_NEAR(Record().crownMiddle, 0.09, 1e-12);
    EXPECT_NEAR(Record().crownAngle, std::atan(1.5 * std::tan(defaults.crownAngle)), 1e-12);
    Reset();
    // 0.66 over 0.44 is again 1.5, so the corner depth goes from 0.16 to 0.24 and the pavilion
    // angle is rewritten.
    ASSERT_EQ(Set(48, 0.66), 1);
    EXPECT_NEAR(Record().pavilionDepth, 0.66, 1e-15);
    EXPECT_NEAR(Record().pavilionCornerDepth, 0.24, 1e-15);
    EXPECT_NE(Record().pavilionAngle, defaults.pavilionAngle);
    // 4108 and 4110 are not guarded: even 5e-7, below the 1e-6 threshold of the guarded writers,
    // is stored as given.
    for (const auto& [id, field] : {std::pair{4108, &CutData::crownHeight}, std::pair{4110, &CutData::pavilionDepth}}) {
        Reset();
        ASSERT_EQ(Set(id, 0.0000005), 1);
        CutData expected = defaults;
        expected.*field = 0.0000005;
        EXPECT_TRUE(SameBytes(&Record(), &expected, sizeof expected)) << id;
    }

    // 19 and 4137 scale all three heights by one factor and keep D.
    for (const auto& [id, value] : {std::pair{19, 0.8}, std::pair{4137, 4.8}}) {
        Reset();
        ASSERT_EQ(Set(id, value), 1) << id;
        const double f = 0.8 / total;
        EXPECT_NEAR(Get(19), 0.8, 1e-12) << id;
        EXPECT_NEAR(Record().girdle, defaults.girdle * f, 1e-15) << id;
        EXPECT_NEAR(Record().crownHeight, 0.12 * f, 1e-12) << id;
        EXPECT_NEAR(Record().pavilionDepth, 0.44 * f, 1e-12) << id;
        EXPECT_NEAR(Record().pavilionCornerDepth, 0.16 * f, 1e-12) << id;
        EXPECT_EQ(Record().diameter, 6.0) << id;
    }

    // 4106 sets the fraction and keeps the height in mm; 4138 sets the height in mm by D.
    Reset();
    // Keeping the height 6 * total mm fixed while the fraction becomes 0.75 forces D = 6 * total /
    // 0.75. For Zentravo that is 3.96 / 0.75 = 5.28.
    ASSERT_EQ(Set(4106, 0.75), 1);
    EXPECT_NEAR(Get(4106), 0.75, 1e-12);
    EXPECT_NEAR(Get(4137), 6 * total, 1e-12);
    EXPECT_NEAR(Record().diameter, 6 * total / 0.75, 1e-12);
    Reset();
    // 5 mm of height at fraction total gives D = 5 / total, for Zentravo 5 / 0.66 ≈ 7.576.
    ASSERT_EQ(Set(4138, 5.0), 1);
    EXPECT_NEAR(Record().diameter, 5.0 / total, 1e-12);
    CutData fractions = Record();
    fractions.diameter = 6.0;
    EXPECT_TRUE(SameBytes(&fractions, &defaults, sizeof fractions)) << "4138 changes the diameter only";

    Reset();
    // A second diameter of 7.8 at D = 6 is stored as ratio 7.8 / 6 = 1.3.
    ASSERT_EQ(Set(4136, 7.8), 1);
    EXPECT_NEAR(Record().ratio, 1.3, 1e-15);
}

TEST_P(StarCut, GuardedWritersIgnoreTinyValues)
{
    const std::vector<unsigned char> defaults = inst.data;
    // Every guarded id answers 1 but leaves the record alone for values under 1e-6. The record is
    // compared with the untouched defaults after each write, with no Reset between them.
    for (int id : {7, 19, 38, 48, 4106, 4137, 4138}) {
        for (double v : {9.99e-7, 0.0, -1.0}) {
            EXPECT_EQ(Set(id, v), 1) << id << " = " << v;
            EXPECT_EQ(inst.data, defaults) << id << " = " << v;
        }
    }
    // The threshold is exclusive, so 1e-6 itself is applied and rescales the crown.
    EXPECT_EQ(Set(38, 1e-6), 1);
    EXPECT_NEAR(Get(38), 1e-6, 1e-17) << "1e-6 itself rescales";
    // The other identifiers store what they are given, negative values too.
    Reset();
    // Unguarded angle writers store even negative or zero angles, leaving rejection to the check.
    EXPECT_EQ(Set(43, -0.5), 1);
    EXPECT_EQ(Record().crownAngle, -0.5);
    EXPECT_EQ(Set(4, 0.0), 1);
    EXPECT_EQ(Record().pavilionAngle, 0.0);
    // An id outside the list is refused.
    EXPECT_EQ(Set(9999, 1.0), 0);
}

TEST_P(StarCut, WavePowerStepsThroughTheExport)
{
    // Ysolden has no 4126: the write is refused and the record unchanged.
    if (!GetParam().zentravo) {
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(4126, 2.0), 0);
        EXPECT_EQ(inst.data, before);
        return;
    }
    // A written value is not stored as given: 5 over a stored 1 gives 2, one step up.
    ASSERT_EQ(Set(4126, 5.0), 1);
    EXPECT_EQ(Get(4126), 2.0);
    ASSERT_EQ(Set(4126, 2.0), 1);
    EXPECT_EQ(Get(4126), 1.0) << "writing the stored value lowers it";
    ASSERT_EQ(Set(4126, 1.0), 1);
    EXPECT_EQ(Get(4126), 1.0) << "never below 1";
    // A NaN write is accepted and leaves the value at its floor of 1.
    ASSERT_EQ(Set(4126, NaN), 1);
    EXPECT_EQ(Get(4126), 1.0);
}

TEST_P(StarCut, EveryParameterReadsBackWhatWasWritten)
{
    const std::pair<int, double> rows[] = {
        {1, 7.5},     {4, 0.87},   {7, 0.5},     {10, 1.2},    {19, 0.7},    {37, 0.07},   {38, 0.15},
        {43, 0.65},   {48, 0.5},   {4106, 0.75}, {4107, 0.03}, {4108, 0.14}, {4109, 0.07}, {4110, 0.47},
        {4111, 0.18}, {4116, 0.4}, {4117, 0.5},  {4136, 6.6},  {4137, 4.2},  {4138, 4.5},
    };
    // Each id is tried on a fresh default record. The tolerance is relative, so the 7.5 mm
    // diameter and 0.07 girdle are held to the same relative precision.
    for (const auto& [id, value] : rows) {
        Reset();
        ASSERT_EQ(Set(id, value), 1) << id;
        EXPECT_NEAR(Get(id), value, 1e-12 * std::fabs(value)) << id;
    }
}

// The viewer writes every row's own value back once at load. Away from ratio 1 the table
// solver is one step only, so there the table row is left out. The crown scaler rewrites
// the crown angles from the wavy outline, which the cut-short quarter turn turns by about
// 3e-13 rad: they drift by up to about 1e-12.
TEST_P(StarCut, WritingBackWhatWasReadKeepsTheRecord)
{
    for (double ratio : {1.0, 1.15}) {
        SCOPED_TRACE(ratio);
        Reset();
        Record().ratio = ratio;
        // Tolerance 1e-11 covers the drift of about 1e-12 in the crown angles. Off ratio 1 the
        // table id 7 is left out of the check.
        cuttest::ExpectWriteBackKeepsRecord(
            *lib, inst, {.tolerance = 1e-11, .leftOut = ratio != 1.0 ? std::vector{7} : std::vector<int>{}});
    }
}

TEST_P(StarCut, WritesThatWouldDivideByZeroOrLoseANumberAreRefused)
{
    struct Case {
        const char* what;
        void (*prepare)(CutData&);
        int id;
        double value;
    };
    // Each case first zeroes or leaves a field, then writes an id whose rescale would divide by
    // that zero, or writes a non-finite or overflowing value.
    const Case cases[] = {
        {"crown height with no crown", [](CutData& d) { d.crownHeight = 0; }, 38, 0.12},
        {"pavilion depth with no pavilion", [](CutData& d) { d.pavilionDepth = 0; }, 48, 0.44},
        {"second diameter with no diameter", [](CutData& d) { d.diameter = 0; }, 4136, 6},
        {"total height in mm with no diameter", [](CutData& d) { d.diameter = 0; }, 4137, 4},
        {"fixed height in mm with no diameter", [](CutData& d) { d.diameter = 0; }, 4138, 4},
        {"total height of a flat stone", [](CutData& d) { d.crownHeight = 0, d.girdle = 0, d.pavilionDepth = 0; }, 19,
         0.7},
        {"fixed height of a flat stone", [](CutData& d) { d.crownHeight = 0, d.girdle = 0, d.pavilionDepth = 0; }, 4106,
         0.7},
        {"total height in mm of a flat stone", [](CutData& d) { d.crownHeight = 0, d.girdle = 0, d.pavilionDepth = 0; },
         4137, 4},
        {"fixed height in mm of a flat stone", [](CutData& d) { d.crownHeight = 0, d.girdle = 0, d.pavilionDepth = 0; },
         4138, 4},
        {"table with level star planes", [](CutData& d) { d.crownAngleUp = 0; }, 7, 0.45},
        {"girdle of NaN", [](CutData&) {}, 37, NaN},
        {"convexity of infinity", [](CutData&) {}, 4107, Inf},
        {"crown height of 1e308", [](CutData&) {}, 38, 1e308},
        {"total height of NaN", [](CutData&) {}, 19, NaN},
    };
    for (const Case& c : cases) {
        Reset();
        // prepare edits the live record through the reference, before the snapshot is taken.
        c.prepare(Record());
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(inst.data, before) << c.what;
    }

    // Storing a depth of 0 is allowed; rescaling through it afterwards is refused, and the
    // record it would have left behind is not correct anyway.
    Reset();
    // The pavilion depth writer 4110 stores 0 as given, since it is unguarded.
    ASSERT_EQ(Set(4110, 0.0), 1);
    const std::vector<unsigned char> noPavilion = inst.data;
    // Rescaling from a stored depth of 0 would divide by it, so the write is refused and the zero
    // record stays.
    EXPECT_EQ(Set(48, 0.44), 0);
    EXPECT_EQ(inst.data, noPavilion);
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_P(StarCut, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    // The defaults are copied once, so each trial restarts from them rather than from the previous
    // draw.
    const CutData defaults = Record();
    const bool zentravo = GetParam().zentravo;
    // Ysolden's check lets through records that turn a small pavilion facet by the culet
    // over, so only Zentravo's facets are held to face outwards.
    const cuttest::AcceptedRecordTrials trials = {
        .seed = zentravo ? 120u : 112u, .trials = 600, .outward = zentravo};
    cuttest::ExpectAcceptedRecordsBuildSolids(*lib, inst, trials, [&](cuttest::Draw uniform) {
        CutData& d = Record();
        d = defaults;
        // Diameter and ratio are drawn outright. The other fields keep their default proportions,
        // each scaled by up to ±20%.
        d.diameter = uniform(1, 20);
        d.ratio = uniform(0.85, 1.2);
        for (double CutData::*field :
             {&CutData::girdle, &CutData::convexity, &CutData::pavilionDepth, &CutData::pavilionCornerDepth,
              &CutData::crownHeight, &CutData::crownMiddle, &CutData::crownAngle, &CutData::crownAngleUp,
              &CutData::pavilionAngleDown, &CutData::pavilionAngle})
            d.*field *= uniform(0.8, 1.2);
        // Whole numbers only, from 0 upwards, as the stepping writer of 4126 would leave them.
        if (zentravo) WavePower() = std::floor(uniform(0, 10));
        return d.diameter;
    });
}

}  // namespace
