// Fenwarrow loaded with dlopen and driven through its seven exports as the viewer drives
// it: class data, tables, vertices, parameters, refused writes, and the properties every
// record it accepts must give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "CutProperties.h"
#include "FenwarrowTestSupport.h"
#include "PluginLibrary.h"

namespace {

using namespace fenwarrow;

// Non-finite values used as record fields and as written parameter values below.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Each test loads the Fenwarrow plug-in afresh in SetUp and works through the fixture's inst, lib
// and its Record, Get, Set, Reset, IsCorrect and InitVertex helpers.
class Fenwarrow : public cuttest::CutFixture<FenwarrowData> {
protected:
    void SetUp() override { Load(PluginPath()); }
};

// ---------------------------------------------------------------------------------
// Class data and answers
// ---------------------------------------------------------------------------------

TEST_F(Fenwarrow, ClassRecordAndDefaultRecord)
{
    // The identifier is compared byte for byte with SameBytes rather than as a structure.
    const CLSID uid = {0x57D06D1E, 0xCFD9, 0x465D, {0xB8, 0x5D, 0x9D, 0x21, 0xC5, 0xCF, 0x4D, 0xE3}};
    EXPECT_EQ(inst.cls.dataSize, 144);
    EXPECT_EQ(inst.cls.version, 1);
    EXPECT_TRUE(SameBytes(&inst.cls.uid, &uid, sizeof(CLSID)));
    EXPECT_STREQ(inst.cls.name, "Fenwarrow");
    EXPECT_STREQ(inst.cls.shortname, "Fenwarrow");
    // Asking for the class record with cut number 2 must give 0.
    ClassDiamondCutting other{};
    EXPECT_EQ(lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);

    // A freshly loaded instance holds Defaults byte for byte, and the check accepts them.
    EXPECT_TRUE(SameBytes(&Record(), &Defaults, sizeof(FenwarrowData)));
    EXPECT_EQ(IsCorrect(), 1);
}

TEST_F(Fenwarrow, ParameterListHasTheTwentyFourIdentifiersInOrder)
{
    // The buffer is filled with −1 so that list.count alone tells how many identifiers the plug-in
    // wrote; 24 come back, in the viewer's order.
    std::vector<int32_t> buffer(QV_ParameterListSize, -1);
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    const std::vector<int32_t> expected = {1, 4136, 10,   4137, 19,   4138, 4106, 38,   4108, 4109, 43,   4119,
                                           7, 37,   4107, 48,   4110, 4,    4117, 4118, 4111, 4112, 4113, 4126};
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);

    // A request for the standard list gives 0, sets count to 0 and writes none of the eight slots.
    std::vector<int32_t> untouched(8, -1);
    ParameterList standard{8, 0, BX_StandardParameterList, untouched.data()};
    EXPECT_EQ(lib->GetCuttingInfo(&standard, 1, BX_ParameterList), 0);
    EXPECT_EQ(standard.count, 0);
    EXPECT_EQ(untouched, std::vector<int32_t>(8, -1));
}

TEST_F(Fenwarrow, ParameterInfoNamesTheCutsOwnRows)
{
    // Each row pairs an identifier with the name and flag expected from the plug-in; 19 is the
    // only row flagged PFPercent, and 1 to 48 and 4114 carry no name in this table.
    const cuttest::InfoRow rows[] = {
        {19, "Total Height %", PFPercent},
        {4106, "TotalHeightFix mm", PFDefault},
        {4107, "Girdle convexity", PFDefault},
        {4108, "Crown height 2", PFDefault},
        {4109, "Crown ht. middle", PFDefault},
        {4110, "Pavilion depth 2", PFDefault},
        {4111, "Pav. corner depth", PFDefault},
        {4112, "Pav. corn.depth 2", PFDefault},
        {4113, "Lower facets depth", PFDefault},
        {4117, "Pav.angle main 1", PFDefault},
        {4118, "Pav.angle main 2", PFDefault},
        {4119, "Crown angle 2", PFDefault},
        {4126, "Wavy", PFDefault},
        {4136, "Second diameter", PFDefault},
        {4137, "Total Height mm", PFDefault},
        {4138, "TotalHeightFix %", PFDefault},
        {1, nullptr, PFDefault},
        {4, nullptr, PFDefault},
        {7, nullptr, PFDefault},
        {10, nullptr, PFDefault},
        {37, nullptr, PFDefault},
        {38, nullptr, PFDefault},
        {43, nullptr, PFDefault},
        {48, nullptr, PFDefault},
        {4114, nullptr, PFDefault},
    };
    cuttest::ExpectParameterInfo(*lib, rows);
}

TEST_F(Fenwarrow, AnswersSymmetryAndColoursOnly)
{
    // Only nSymmetryCoeff is compared after the call; it must be 1.
    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), &inst.cut};
    ASSERT_EQ(lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.nSymmetryCoeff, 1);

    // The buffer is filled with −5 first; each flavour writes its table's first code (40, 74 or
    // 42, the facet 0 codes), the end mark at 146, and nothing at 147, and cut number 7 is
    // accepted.
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    const int32_t table[3] = {40, 74, 42};
    for (int t = 0; t < 3; ++t) {
        std::array<int32_t, QV_FacetColorBufferSize> colours;
        colours.fill(-5);
        ASSERT_EQ(lib->GetCuttingInfo(colours.data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        EXPECT_EQ(colours[0], table[t]);
        EXPECT_EQ(colours[146], 0xFFFF) << "146 codes and the end mark";
        EXPECT_EQ(colours[147], -5) << "nothing is copied past the end mark";
    }

    // The flavours below are declined with 0: the vertex count stays at −1, and the convexity,
    // material, help, text, code and original class requests all give 0 too, including with a null
    // buffer.
    CutVertex counts{-1, -1, -1, -1};
    uint32_t pair[2] = {0, 0};
    CutConexityInfo convex{-1, -1, 2, pair};
    EXPECT_EQ(lib->GetCuttingInfo(&counts, 1, BX_VertexNumber), 0);
    EXPECT_EQ(counts.nAll, -1);
    EXPECT_EQ(lib->GetCuttingInfo(&convex, 1, BX_CheckConvex), 0);
    EXPECT_EQ(lib->GetCuttingInfo(nullptr, 1, BX_MaterialDescription), 0);
    for (int flavor : {BX_OptimizationInfo, BX_HelpCutText, BX_FacetText, BX_CodeText, BX_OriginalClassId})
        EXPECT_EQ(lib->GetCuttingInfo(&opt, 1, flavor), 0) << flavor;
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

TEST_F(Fenwarrow, InitVertexIgnoresTheCutNumberAndStopsAtVertex191)
{
    // Filling every slot with a marker shows that InitVertex writes exactly the first 191 vertices
    // and leaves every slot from 191 up to QV_MaxVertices unchanged.
    const Point3D marker(-7, -7, -7);
    std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
    ASSERT_EQ(InitVertex(), 1);
    EXPECT_NEAR(Vertices()[0].y, 1.990031056, 1e-9);
    EXPECT_NEAR(Vertices()[190].z, -2.28, 1e-12);
    const std::vector<Point3D> first(inst.vertices.begin(), inst.vertices.begin() + 191);
    // Cut numbers 0, 2 and 1 must all give the same 191 vertices byte for byte.
    for (int cut : {0, 2, 1}) {
        ASSERT_EQ(lib->InitVertex(&inst.cut, cut), 1) << "the cut number is not examined";
        EXPECT_TRUE(SameBytes(first.data(), inst.vertices.data(), sizeof(Point3D) * 191)) << cut;
    }
    for (int v = 191; v < QV_MaxVertices; ++v) ASSERT_EQ(inst.vertices[v], marker) << v;
}

TEST_F(Fenwarrow, StonesWithPointsThatAreNotFiniteAreRefusedAndNotBuilt)
{
    struct Case {
        const char* what;
        double FenwarrowData::*field;
        double value;
    };
    // The first two values are the ones Check refuses as NotFinite in the check table; NaN and
    // infinity are written directly into fields the construction reads.
    const Case cases[] = {
        {"convexity -0.6 divides the outline by zero", &FenwarrowData::convexity, -0.6},
        {"the table apex at infinity", &FenwarrowData::table, 0.5 / 0.5527864045000741},
        {"a table that is not a number", &FenwarrowData::table, NaN},
        {"an infinite crown height", &FenwarrowData::crownHeight, Inf},
    };
    const Point3D marker(3, 3, 3);
    for (const Case& c : cases) {
        // Reset restores the defaults so each case changes one field; the marker fill then shows
        // that a refused InitVertex writes none of the 191 vertices.
        Reset();
        Record().*c.field = c.value;
        std::fill(inst.vertices.begin(), inst.vertices.end(), marker);
        EXPECT_EQ(IsCorrect(), 0) << c.what;
        EXPECT_EQ(InitVertex(), 0) << c.what;
        for (int v = 0; v < 191; ++v) ASSERT_EQ(inst.vertices[v], marker) << c.what << ": vertex " << v;
    }
    // A record holding a value that is not a number is refused even where the construction
    // never reads it.
    Reset();
    // reserved1 is not used by the construction, yet NaN there still makes IsCorrect give 0.
    Record().reserved1 = NaN;
    EXPECT_EQ(IsCorrect(), 0);
}

TEST_F(Fenwarrow, DiametersOfZeroOrBelowAreRefused)
{
    // Zero and negative diameters are refused while 1e-9 passes, so the bound is on the sign
    // alone, not on a smallest size.
    for (double D : {0.0, -6.0}) {
        Reset();
        Record().diameter = D;
        EXPECT_EQ(IsCorrect(), 0) << D;
    }
    Reset();
    Record().diameter = 1e-9;
    EXPECT_EQ(IsCorrect(), 1);
}

TEST_F(Fenwarrow, IsCorrectChangesNeitherRecordNorVertices)
{
    // Vertices are built first so there is something to overwrite; table 0.9 is refused, and NaN
    // expects 0 because NaN < 0.7 is false, while record and vertices must stay as they were in
    // every case.
    ASSERT_EQ(InitVertex(), 1);
    for (double table : {0.6, 0.9, NaN}) {
        Record().table = table;
        const std::vector<unsigned char> record = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        EXPECT_EQ(IsCorrect(), table < 0.7 ? 1 : 0) << table;
        EXPECT_EQ(inst.data, record);
        EXPECT_TRUE(SameBytes(vertices.data(), inst.vertices.data(), sizeof(Point3D) * vertices.size()));
    }
}

// ---------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------

TEST_F(Fenwarrow, DefaultRecordReads)
{
    // Total height 19 reads 0.12 + 0.08 + 0.34 = 0.54 and 4137 gives it in mm as 0.54 × 6 = 3.24;
    // the second diameter 4136 is 6 × ratio 1.0.
    const std::pair<int, double> rows[] = {
        {1, 6.0},
        {4136, 6.0},
        {10, 1.0},
        {19, 0.54},
        {4106, 0.54},
        {4137, 3.24},
        {4138, 3.24},
        {38, 0.12},
        {4108, 0.12},
        {4109, 0.06},
        {43, 0.6193268133691457},
        {4119, 0.6981317007976},
        {7, 0.6},
        {37, 0.08},
        {4107, 0.04},
        {48, 0.34},
        {4110, 0.34},
        {4, 0.5971766580926776},
        {4117, 0.55850536063808},
        {4118, 0.55850536063808},
        {4111, 0.05},
        {4112, 0.11},
        {4113, 0.7},
        {4126, 2.0},
    };
    // The tolerance is 1e-15 scaled by the 6 mm diameter, since some readings are in mm.
    for (const auto& [id, value] : rows) EXPECT_NEAR(Get(id), value, 1e-15 * 6) << id;
    // Crown angle 43 and pavilion angle 4 are derived from the record, about 35.48° and 34.22°.
    EXPECT_NEAR(Get(43) / DegreeTruncated, 35.4848, 5e-5);
    EXPECT_NEAR(Get(4) / DegreeTruncated, 34.2157, 5e-5);

    // Identifiers outside the cut's list give 0 and must leave the output value at its marker
    // 1001.
    for (int id : {3, 18, 0, 4114}) {
        int result = -1;
        int param = id;
        double value = 1001;
        result = lib->GetParameter(&value, &param, 1, &inst.cut, 1);
        EXPECT_EQ(result, 0) << id;
        EXPECT_EQ(value, 1001) << id;
    }
}

// ---------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------

struct Field {
    // One field a write is expected to change, with its expected value and tolerance; a tolerance
    // of 0 demands the exact value.
    double FenwarrowData::*field;
    double value;
    double tolerance;
};

// A write of value to identifier id and every field it must change.
struct WriteCase {
    const char* what;
    int id;
    double value;
    std::vector<Field> changed;  // every other field keeps its default
};

TEST_F(Fenwarrow, WritesGiveTheWorkedRecords)
{
    // Angles given in degrees are converted with DegreeExact and compared within 1e-6 rad.
    const double angle43 = 43.1464 * DegreeExact, angle37 = 37.6347 * DegreeExact, angle51 = 51.5328 * DegreeExact;
    // A total height of 0.81, given as a fraction (19) or as 4.86 mm of the 6 mm stone (4137).
    const std::vector<Field> totalHeight081 = {
        {&FenwarrowData::girdle, 0.12, 1e-15},
        {&FenwarrowData::pavilionDepth, 0.51, 1e-15},
        {&FenwarrowData::crownHeight, 0.18, 1e-15},
        {&FenwarrowData::crownMiddleHeight, 0.09, 1e-15},
        {&FenwarrowData::crownAngle2, angle51, 1e-6},
        {&FenwarrowData::pavCornerDepth, 0.075, 1e-15},
        {&FenwarrowData::pavCornerDepth2, 0.165, 1e-15},
        {&FenwarrowData::pavAngleMain1, angle43, 1e-6},
        {&FenwarrowData::pavAngleMain2, angle43, 1e-6},
    };
    // 38 and 48 scale the crown or pavilion with their inner heights and angles, while 4108 and
    // 4110 store the height alone; 4106 at 0.6 keeps 3.24 mm, so D = 3.24 / 0.6 = 5.4 and every
    // fraction divides by 0.9; 4138 at 4.32 mm gives D = 4.32 / 0.54 = 8; 4136 at 7.2 gives ratio
    // 7.2 / 6 = 1.2.
    const WriteCase cases[] = {
        {"crown height 0.18",
         38,
         0.18,
         {{&FenwarrowData::crownHeight, 0.18, 1e-15},
          {&FenwarrowData::crownMiddleHeight, 0.09, 1e-15},
          {&FenwarrowData::crownAngle2, angle51, 1e-6}}},
        {"pavilion depth 0.51",
         48,
         0.51,
         {{&FenwarrowData::pavilionDepth, 0.51, 1e-15},
          {&FenwarrowData::pavCornerDepth, 0.075, 1e-15},
          {&FenwarrowData::pavCornerDepth2, 0.165, 1e-15},
          {&FenwarrowData::pavAngleMain1, angle43, 1e-6},
          {&FenwarrowData::pavAngleMain2, angle43, 1e-6}}},
        {"pavilion depth 2 stores the depth alone", 4110, 0.5, {{&FenwarrowData::pavilionDepth, 0.5, 0}}},
        {"crown height 2 stores the height alone", 4108, 0.2, {{&FenwarrowData::crownHeight, 0.2, 0}}},
        {"total height 0.81", 19, 0.81, totalHeight081},
        {"total height 4.86 mm", 4137, 4.86, totalHeight081},
        {"fixed total height 0.6",
         4106,
         0.6,
         {{&FenwarrowData::diameter, 5.4, 1e-14},
          {&FenwarrowData::girdle, 0.08 / 0.9, 1e-15},
          {&FenwarrowData::crownHeight, 0.12 / 0.9, 1e-15},
          {&FenwarrowData::crownMiddleHeight, 0.06 / 0.9, 1e-15},
          {&FenwarrowData::crownAngle2, std::atan(std::tan(0.6981317007976) / 0.9), 1e-14},
          {&FenwarrowData::pavilionDepth, 0.34 / 0.9, 1e-15},
          {&FenwarrowData::pavCornerDepth, 0.05 / 0.9, 1e-15},
          {&FenwarrowData::pavCornerDepth2, 0.11 / 0.9, 1e-15},
          {&FenwarrowData::pavAngleMain1, std::atan(std::tan(0.55850536063808) / 0.9), 1e-12},
          {&FenwarrowData::pavAngleMain2, std::atan(std::tan(0.55850536063808) / 0.9), 1e-12}}},
        {"fixed total height 4.32 mm", 4138, 4.32, {{&FenwarrowData::diameter, 8.0, 1e-14}}},
        {"crown angle 40 degrees keeps the table",
         43,
         0.6981317007977318,
         {{&FenwarrowData::crownHeight, 0.141244094707, 1e-12}}},
        {"pavilion angle 40 degrees",
         4,
         0.6981317007977318,
         {{&FenwarrowData::pavilionDepth, 0.419549815589, 1e-12},
          {&FenwarrowData::pavCornerDepth, 0.05 * 0.419549815589 / 0.34, 1e-12},
          {&FenwarrowData::pavCornerDepth2, 0.11 * 0.419549815589 / 0.34, 1e-12},
          {&FenwarrowData::pavAngleMain1, angle37, 1e-6},
          {&FenwarrowData::pavAngleMain2, angle37, 1e-6}}},
        {"second diameter 7.2", 4136, 7.2, {{&FenwarrowData::ratio, 1.2, 1e-15}}},
        {"pavilion depth 0.000001 is applied",
         48,
         0.000001,
         {{&FenwarrowData::pavilionDepth, 0.000001, 1e-20},
          {&FenwarrowData::pavCornerDepth, 0.05 / 340000, 1e-20},
          {&FenwarrowData::pavCornerDepth2, 0.11 / 340000, 1e-20},
          {&FenwarrowData::pavAngleMain1, 0, 1e-5},
          {&FenwarrowData::pavAngleMain2, 0, 1e-5}}},
        {"crown angle 0 is not ignored", 43, 0.0, {{&FenwarrowData::crownHeight, 0.0, 0}}},
    };
    // After each write the listed fields are checked and copied into expected, so SameBytes then
    // fails only if a field outside the list changed.
    for (const WriteCase& c : cases) {
        Reset();
        ASSERT_EQ(Set(c.id, c.value), 1) << c.what;
        FenwarrowData expected = Defaults;
        for (const Field& f : c.changed) {
            EXPECT_NEAR(Record().*f.field, f.value, f.tolerance) << c.what;
            expected.*f.field = Record().*f.field;
        }
        EXPECT_TRUE(SameBytes(&Record(), &expected, sizeof expected)) << c.what << ": another field changed";
    }

    // The fixed total height keeps the height in mm; 43 reads back what was written.
    Reset();
    ASSERT_EQ(Set(4106, 0.6), 1);
    EXPECT_NEAR(Get(4137), 3.24, 1e-14);
    EXPECT_NEAR(Get(4138), 3.24, 1e-14);
    EXPECT_NEAR(Get(4106), 0.6, 1e-15);
    Reset();
    ASSERT_EQ(Set(43, 0.6981317007977318), 1);
    EXPECT_NEAR(Get(43), 0.6981317007977318, 1e-15);
}

TEST_F(Fenwarrow, HeightWritersIgnoreValuesBelowTheThreshold)
{
    // Zero, negative and tiny heights are accepted with 1 but leave the record unchanged; 48 at
    // 9e-7 and 19 at 9.9e-7 are ignored while 1e-6 was applied above, so the threshold lies
    // between them.
    const std::pair<int, double> ignored[] = {{38, 0.0},   {48, 0.0},   {48, 0.0000009}, {19, 9.9e-7},
                                              {4106, 0.0}, {4137, 0.0}, {4138, -1.0},    {38, -0.5}};
    for (const auto& [id, v] : ignored) {
        Reset();
        EXPECT_EQ(Set(id, v), 1) << id << " = " << v;
        EXPECT_TRUE(SameBytes(&Record(), &Defaults, sizeof Defaults)) << id << " = " << v;
    }
    Reset();
    // Unknown identifier 9999 and 3, which is not in the list, are refused with 0.
    EXPECT_EQ(Set(9999, 1.0), 0);
    EXPECT_EQ(Set(3, 1.0), 0);
    EXPECT_TRUE(SameBytes(&Record(), &Defaults, sizeof Defaults));
}

TEST_F(Fenwarrow, WavyStepsOneWholeUnitTowardsTheValue)
{
    struct Step {
        double stored, written, result;
    };
    // Writing 2.1 or 100 over 2 steps up to 3 and 1.9 or −5 steps down to 1, while 2.000005 and
    // 1.999995 leave 2 and 2.00002 steps; 1.5 can only drop to 1, 2.5 drops to 1.5, NaN changes
    // nothing, infinity steps up, and 50 goes to 51.
    const Step steps[] = {
        {2.0, 2.1, 3.0}, {2.0, 100.0, 3.0},    {2.0, 1.9, 1.0},     {2.0, -5.0, 1.0}, {2.0, 2.000005, 2.0},
        {2.0, 2.0, 2.0}, {2.0, 1.999995, 2.0}, {2.0, 2.00002, 3.0}, {1.0, 0.9, 1.0},  {1.5, 1.4, 1.0},
        {2.5, 2.4, 1.5}, {2.0, NaN, 2.0},      {50.0, 60.0, 51.0},  {2.0, Inf, 3.0},
    };
    for (const Step& s : steps) {
        Reset();
        Record().wavy = s.stored;
        EXPECT_EQ(Set(4126, s.written), 1) << s.stored << " <- " << s.written;
        EXPECT_EQ(Record().wavy, s.result) << s.stored << " <- " << s.written;
    }
}

TEST_F(Fenwarrow, WritesThatWouldDivideByZeroOrLoseANumberAreRefused)
{
    // Each case prepares a record in which the write would divide by zero or store a non-number;
    // Set must give 0 and leave every byte as it was.
    struct Case {
        const char* what;
        void (*prepare)(FenwarrowData&);
        int id;
        double value;
    };
    // Crown, girdle and pavilion all zero make a total height of 0, which total height writes
    // would have to scale from.
    auto flat = [](FenwarrowData& d) { d.crownHeight = 0, d.girdle = 0, d.pavilionDepth = 0; };
    auto noDiameter = [](FenwarrowData& d) { d.diameter = 0; };
    auto noPavilion = [](FenwarrowData& d) { d.pavilionDepth = 0; };
    const Case cases[] = {
        {"crown height with a flat crown", [](FenwarrowData& d) { d.crownHeight = 0; }, 38, 0.12},
        {"pavilion depth with no pavilion", noPavilion, 48, 0.5},
        {"pavilion angle with no pavilion", noPavilion, 4, 0.6},
        {"second diameter with no diameter", noDiameter, 4136, 7.2},
        {"total height in mm with no diameter", noDiameter, 4137, 4.86},
        {"fixed total height in mm with no diameter", noDiameter, 4138, 4.32},
        {"total height of a flat stone", flat, 19, 0.81},
        {"fixed total height of a flat stone", flat, 4106, 0.6},
        {"total height in mm of a flat stone", flat, 4137, 4.86},
        {"fixed total height in mm of a flat stone", flat, 4138, 4.32},
        {"crown angle of infinity", [](FenwarrowData&) {}, 43, Inf},
        {"crown angle of NaN", [](FenwarrowData&) {}, 43, NaN},
        {"table of NaN", [](FenwarrowData&) {}, 7, NaN},
    };
    for (const Case& c : cases) {
        Reset();
        c.prepare(Record());
        const std::vector<unsigned char> before = inst.data;
        EXPECT_EQ(Set(c.id, c.value), 0) << c.what;
        EXPECT_EQ(inst.data, before) << c.what;
    }

    // A pavilion angle of 0 or beyond the right angle flattens or turns the pavilion over;
    // the write goes through and the check refuses what it leaves.
    for (double angle : {0.0, -0.5, 2.0}) {
        // Angles of 0, −0.5 and 2.0 rad, the last past the right angle near 1.571, are stored, and
        // only the check refuses the result.
        Reset();
        EXPECT_EQ(Set(4, angle), 1) << angle;
        EXPECT_EQ(IsCorrect(), 0) << angle;
    }

    // Storing a crown height of 0 is allowed; scaling the crown through it is not, and the
    // record stays one the check refuses.
    Reset();
    // 4108 stores a crown height of 0 alone; 38 would then have to scale the crown by 0.12 / 0, so
    // it is refused and the height stays 0.
    EXPECT_EQ(Set(4108, 0.0), 1);
    EXPECT_EQ(Set(38, 0.12), 0);
    EXPECT_EQ(Record().crownHeight, 0.0);
    EXPECT_EQ(IsCorrect(), 0);
}

TEST_F(Fenwarrow, EveryParameterReadsBackWhatWasWritten)
{
    // Every listed identifier, written on its own after Reset, must read back within 1e-13 of the
    // value.
    const std::pair<int, double> rows[] = {
        {1, 7.5},     {4136, 6.6},  {10, 1.1},    {4137, 3.5},  {19, 0.6},    {4138, 3.0},  {4106, 0.5},  {38, 0.14},
        {4108, 0.13}, {4109, 0.07}, {43, 0.65},   {4119, 0.7},  {7, 0.55},    {37, 0.07},   {4107, 0.03}, {48, 0.36},
        {4110, 0.37}, {4, 0.6},     {4117, 0.57}, {4118, 0.58}, {4111, 0.06}, {4112, 0.12}, {4113, 0.75}, {4126, 3.0},
    };
    for (const auto& [id, value] : rows) {
        Reset();
        ASSERT_EQ(Set(id, value), 1) << id;
        EXPECT_NEAR(Get(id), value, 1e-13 * value) << id;
    }
}

TEST_F(Fenwarrow, WritingBackWhatWasReadKeepsTheRecord)
{
    // Fields moved off their defaults so that write-back also covers ratio, the second main angle
    // and the wave law; the offsets of reserved1 and reserved2 are passed as fields the round trip
    // must not touch.
    Record().ratio = 1.02;
    Record().pavAngleMain2 = 0.57;
    Record().wavy = 3.0;
    cuttest::ExpectWriteBackKeepsRecord(
        *lib, inst, {.untouched = {offsetof(FenwarrowData, reserved1), offsetof(FenwarrowData, reserved2)}});
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TEST_F(Fenwarrow, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    // The check admits only a narrow band round the defaults (any ratio but 1, or a wave
    // law from 5 on, fails at the default proportions), so the perturbations are small and
    // many.
    cuttest::ExpectAcceptedRecordsBuildSolids(
        *lib, inst, {.seed = 191, .trials = 3000}, [this](cuttest::Draw uniform) {
            // Each trial starts from Defaults: a diameter from 1 to 20 mm, twelve shape fields
            // each scaled by 0.95 to 1.05, and a whole wave law from 2 up; the diameter is
            // returned to the shared helper with the record.
            FenwarrowData& d = Record();
            d = Defaults;
            d.diameter = uniform(1, 20);
            for (double FenwarrowData::*field :
                 {&FenwarrowData::girdle, &FenwarrowData::convexity, &FenwarrowData::table, &FenwarrowData::crownAngle2,
                  &FenwarrowData::pavilionDepth, &FenwarrowData::lowerFacets, &FenwarrowData::pavCornerDepth,
                  &FenwarrowData::pavCornerDepth2, &FenwarrowData::crownHeight, &FenwarrowData::crownMiddleHeight,
                  &FenwarrowData::pavAngleMain1, &FenwarrowData::pavAngleMain2})
                d.*field *= uniform(0.95, 1.05);
            d.wavy = std::floor(uniform(2, 5));
            return d.diameter;
        });
}

}  // namespace
