// The correctness check of the 301-vertex cuts: which test refuses a record (from the family
// library) and that the plug-ins' IsCorrect answers accordingly.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "CutTestSupport.h"
#include "PluginLibrary.h"
#include "Twelvefold301.h"

namespace {

using namespace Twelvefold301;
using cuttest::PluginPath;

// Runs the family library's Check over hand-built records for the two 301-vertex cuts and asserts
// which refusal each record draws. It then copies the same record into each loaded plug-in and
// expects IsCorrect to return 1 exactly when Check refused nothing. Each Case applies one change
// to a plug-in's default record, and its cuts bits say which plug-ins it runs on; RunCases loads
// each plug-in once and walks a case table. The remaining tests build Models straight from the
// library and compare measured inclinations, sides and azimuths with known figures, or compare a
// build with 6 against one with GirdleFacets.
constexpr CutData DrelvanicDefaults = {1,   0,    6.0,  1.0, 0.03,  -0.016, 0.6981317007976, 0.54, 0.17,
                                       0.14, 0.6, 0.9, 0.28, 0.467, 0.77,   0.7,             0.33};
// Differs from the Drelvanic defaults in four fields only: girdle, deviation, crown up height and
// pavilion middle height.
constexpr CutData KestrabelDefaults = {1,   0,    6.0,  1.0, 0.035, 0.0,  0.6981317007976, 0.54, 0.176,
                                       0.14, 0.6, 0.9, 0.25, 0.467, 0.77, 0.7,             0.33};
// Only Check reads these rules; after the girdle law, each of the three flags is set the opposite
// way for the two plug-ins.
constexpr CheckRules DrelvanicRules = {GirdleLaw::Wavy, false, false, true};
constexpr CheckRules KestrabelRules = {GirdleLaw::Superellipse, true, true, false};

// Bit flags ANDed with a plug-in's flag: Both is 1|2, so it runs on each plug-in, while D or K
// runs on one.
enum Cuts { D = 1, K = 2, Both = 3 };

// One record change and the refusal Check must report for it; girdlePoint stays -1 unless the test
// also pins the girdle point where Check refuses, and only then is result.girdlePoint compared.
struct Case {
    const char* what;
    int cuts;
    std::function<void(CutData&)> change;
    Refusal refusal;
    int girdlePoint = -1;
};

// Builds a change that stores value in one double field through a member pointer; T keeps the
// literal's type, and it is converted to double on assignment.
template <typename T>
std::function<void(CutData&)> Set(double CutData::*field, T value)
{
    return [field, value](CutData& d) { d.*field = value; };
}

// Leaves the defaults as they are, so a case can check the plug-in's own default record.
const std::function<void(CutData&)> Nothing = [](CutData&) {};

// The worked cases of the check, other fields at the plug-in's defaults.
const Case Cases[] = {
    {"defaults", Both, Nothing, Refusal::None},
    {"ratio 0.5", Both, Set(&CutData::ratio, 0.5), Refusal::None},
    {"ratio 0.4999", Both, Set(&CutData::ratio, 0.4999), Refusal::R2},
    {"ratio 0.8", Both, Set(&CutData::ratio, 0.8), Refusal::None},
    {"ratio 1.3", Both, Set(&CutData::ratio, 1.3), Refusal::None},
    {"diameter 0.00001", Both, Set(&CutData::diameter, 0.00001), Refusal::None},
    {"diameter 0.0000099", Both, Set(&CutData::diameter, 0.0000099), Refusal::R1},
    {"crown angle at the cut-short right angle", Both, Set(&CutData::crownAngle, 1.5707963267946), Refusal::R7},
    {"crown angle 0.5", Both, Set(&CutData::crownAngle, 0.5), Refusal::K2},
    {"crown angle 0.9", Both, Set(&CutData::crownAngle, 0.9), Refusal::K1},
    {"crown middle as high as crown up", Both, [](CutData& d) { d.crownMiddleHeight = d.crownUpHeight; }, Refusal::R9},
    {"table as wide as the crown middle ring", Both, Set(&CutData::table, 0.77), Refusal::R12},
    {"pavilion down ring at the culet", Both, Set(&CutData::pavilionDownHeight, 0.6), Refusal::R16},
    {"deviation 0.5", K, Set(&CutData::deviation, 0.5), Refusal::R5},
    {"deviation 0.5", D, Set(&CutData::deviation, 0.5), Refusal::K1},
    {"deviation 0.39", K, Set(&CutData::deviation, 0.39), Refusal::None},
    {"deviation 0.39", D, Set(&CutData::deviation, 0.39), Refusal::K1},
    {"deviation -0.24", K, Set(&CutData::deviation, -0.24), Refusal::K1},
    {"deviation -0.24", D, Set(&CutData::deviation, -0.24), Refusal::K5},
    {"deviation 0", D, Set(&CutData::deviation, 0.0), Refusal::None},
    {"deviation -0.02", D, Set(&CutData::deviation, -0.02), Refusal::A2},
    {"deviation 0.01", D, Set(&CutData::deviation, 0.01), Refusal::B1, 2},
    {"deviation 0.02", D, Set(&CutData::deviation, 0.02), Refusal::K3},
    {"deviation 0.05", D, Set(&CutData::deviation, 0.05), Refusal::K3},
    {"deviation 0.05", K, Set(&CutData::deviation, 0.05), Refusal::B3},
    {"deviation 0.1", K, Set(&CutData::deviation, 0.1), Refusal::None},
    {"girdle 0", Both, Set(&CutData::girdle, 0.0), Refusal::B1, 0},
    {"table 0.76", Both, Set(&CutData::table, 0.76), Refusal::K1},
    {"pavilion middle height 0.02", Both, Set(&CutData::pavilionMiddleHeight, 0.02), Refusal::Q1},
    {"lower facets depth 0.3", Both, Set(&CutData::lowerFacetsDepth, 0.3), Refusal::Q4},
    {"pavilion up diameter 0.95", Both, Set(&CutData::pavilionUpDiameter, 0.95), Refusal::B1, 1},
};

// One failing value per range check, in the order the checks run.
const Case RangeCases[] = {
    {"diameter", Both, Set(&CutData::diameter, 0.0), Refusal::R1},
    {"ratio", Both, Set(&CutData::ratio, 0.3), Refusal::R2},
    {"girdle", Both, Set(&CutData::girdle, -1e-9), Refusal::R3},
    {"deviation at its lower bound", K, Set(&CutData::deviation, -0.25), Refusal::R4},
    {"deviation at its upper bound", K, Set(&CutData::deviation, 0.4), Refusal::R5},
    {"crown angle 0", Both, Set(&CutData::crownAngle, 0.0), Refusal::R6},
    {"crown angle above the right angle", Both, Set(&CutData::crownAngle, 1.6), Refusal::R7},
    {"crown up height 0", Both, Set(&CutData::crownUpHeight, 0.0), Refusal::R8},
    {"crown middle above crown up", Both, Set(&CutData::crownMiddleHeight, 0.2), Refusal::R9},
    {"crown middle height 0", Both, Set(&CutData::crownMiddleHeight, 0.0), Refusal::R10},
    {"table below 0.01", Both, Set(&CutData::table, 0.0099), Refusal::R11},
    {"table wider than the crown middle ring", Both, Set(&CutData::table, 0.8), Refusal::R12},
    {"crown middle diameter 1", Both, Set(&CutData::crownMiddleDiameter, 1.0), Refusal::R13},
    {"lower facets depth 0", Both, Set(&CutData::lowerFacetsDepth, 0.0), Refusal::R14},
    {"lower facets depth 1", Both, Set(&CutData::lowerFacetsDepth, 1.0), Refusal::R15},
    {"pavilion down ring below the culet", Both, Set(&CutData::pavilionDownHeight, 0.7), Refusal::R16},
    {"pavilion up ring at the down ring", Both, Set(&CutData::pavilionMiddleHeight, 0.467), Refusal::R17},
    {"pavilion rings of one size", Both, Set(&CutData::pavilionUpDiameter, 0.33), Refusal::R18},
    {"pavilion down diameter 0", Both, Set(&CutData::pavilionDownDiameter, 0.0), Refusal::R19},
    {"pavilion down diameter 1", Both,
     [](CutData& d) { d.pavilionDownDiameter = 1.0, d.pavilionUpDiameter = 1.1; }, Refusal::R20},
    {"pavilion up diameter 1", Both, Set(&CutData::pavilionUpDiameter, 1.0), Refusal::R22},
    {"the first failing check wins", Both,
     [](CutData& d) { d.ratio = 0.1, d.table = 0.0, d.girdle = 0.0; }, Refusal::R2},
    {"deviation unchecked in the wavy cut", D, Set(&CutData::deviation, 0.4), Refusal::K1},
};

// Ties a plug-in's library name to its Cuts bit, the default record the cases start from and the
// rules Check applies to it.
struct PlugIn {
    const char* name;
    int flag;
    CutData defaults;
    CheckRules rules;
};

const PlugIn PlugIns[] = {{"Drelvanic", D, DrelvanicDefaults, DrelvanicRules},
                          {"Kestrabel", K, KestrabelDefaults, KestrabelRules}};

// For each plug-in, loads its library and initialises one TestInstance, then runs every case
// marked for that plug-in: it starts from a fresh copy of the defaults, applies the change and
// compares Check's refusal, and the girdle point when one is given. The same record then goes
// through the plug-in's IsCorrect export, so the library check and the exported check must agree
// case by case.
void RunCases(const Case* begin, const Case* end)
{
    for (const PlugIn& p : PlugIns) {
        PluginLibrary lib(PluginPath(p.name));
        // A failed ASSERT returns from RunCases, so a missing library stops the whole table and
        // the loader's error text is printed.
        ASSERT_TRUE(lib.Loaded()) << PluginLibrary::Error();
        TestInstance inst;
        ASSERT_TRUE(inst.Init(lib));
        for (const Case* c = begin; c != end; ++c) {
            // For example, a K-only case (2) under Drelvanic (flag 1) gives 2 & 1 = 0 and is
            // skipped.
            if (!(c->cuts & p.flag)) continue;
            // Each case starts from an untouched copy, so one change never leaks into the next
            // case.
            CutData d = p.defaults;
            c->change(d);
            const CheckResult result = Check(d, p.rules);
            EXPECT_EQ(result.refusal, c->refusal) << p.name << ": " << c->what;
            if (c->girdlePoint >= 0) {
                EXPECT_EQ(result.girdlePoint, c->girdlePoint) << p.name << ": " << c->what;
            }

            // The plug-in reads the record as raw bytes from the instance's data buffer, which
            // must hold at least sizeof(CutData) bytes.
            std::memcpy(inst.data.data(), &d, sizeof d);
            // Cut number 1 is the one the plug-ins accept; any refusal other than None must make
            // the export return 0.
            EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), c->refusal == Refusal::None ? 1 : 0) << p.name << ": " << c->what;
        }
    }
}

TEST(Check301, WorkedCasesFailAtTheNamedTest) { RunCases(std::begin(Cases), std::end(Cases)); }

// RangeCases are listed in the order the checks run. The case that breaks ratio, table and girdle
// together must report R2 from the ratio, because the first failing check decides.
TEST(Check301, RangeChecksRunInTheirOrder) { RunCases(std::begin(RangeCases), std::end(RangeCases)); }

// Steps of 0.25 are exact in binary, so the loop builds 11 models and ends exactly at 3.0. Side
// must stay positive, between 0.034 and 0.039, at every ratio, which is what the test name asks of
// the table corner.
TEST(Check301, TableCornerLiesBeyondItsNeighboursChordForEveryRatio)
{
    for (double ratio = 0.5; ratio <= 3.0; ratio += 0.25) {
        CutData d = DrelvanicDefaults;
        d.ratio = ratio;
        Model m;
        ASSERT_TRUE(BuildModel(d, GirdleLaw::Wavy, 6, m));
        const double side = Side(m.C[0], m.C[11], m.C[1]);
        EXPECT_GT(side, 0.034) << ratio;
        EXPECT_LT(side, 0.039) << ratio;
    }
}

// Measures of the defaults, to the five decimals they are known to.
TEST(Check301, DefaultMeasures)
{
    // Known figures for one plug-in: three crown and five pavilion inclinations, each read from
    // plane 0 of its group, and two Side values named K4 and K5.
    struct Expected {
        const CutData* d;
        GirdleLaw law;
        double crown[3];     // upper, middle, main
        double sides[2];     // K4, K5
        double pavilion[5];  // main, middle, down, lower, culet
    };
    const Expected cases[] = {
        {&DrelvanicDefaults, GirdleLaw::Wavy, {0.46558, 0.70697, 0.91765}, {0.03745, -0.02088},
         {1.10109, 0.95587, 0.79077, 0.72549, 0.67843}},
        {&KestrabelDefaults, GirdleLaw::Superellipse, {0.46558, 0.64873, 0.88313}, {0.03745, -0.03592},
         {1.03038, 0.93368, 0.86483, 0.72549, 0.67843}},
    };
    // Half a unit in the fifth decimal, so a measure passes when it lies within rounding of the
    // five-decimal figure.
    const double tolerance = 5e-6;
    for (const Expected& e : cases) {
        Model m;
        ASSERT_TRUE(BuildModel(*e.d, e.law, 6, m));
        EXPECT_NEAR(CrownInclination(m.crownUpperPlane[0]), e.crown[0], tolerance);
        EXPECT_NEAR(CrownInclination(m.crownMiddlePlane[0]), e.crown[1], tolerance);
        EXPECT_NEAR(CrownInclination(m.crownMainPlane[0]), e.crown[2], tolerance);
        EXPECT_NEAR(Side(m.C[0], m.C[11], m.C[1]), e.sides[0], tolerance);
        EXPECT_NEAR(Side(m.C[36], m.G[92], m.G[4]), e.sides[1], tolerance);
        EXPECT_NEAR(PavilionInclination(m.pavilionMainPlane[0]), e.pavilion[0], tolerance);
        EXPECT_NEAR(PavilionInclination(m.pavilionMiddlePlane[0]), e.pavilion[1], tolerance);
        EXPECT_NEAR(PavilionInclination(m.pavilionDownPlane[0]), e.pavilion[2], tolerance);
        EXPECT_NEAR(PavilionInclination(m.pavilionLowerPlane[0]), e.pavilion[3], tolerance);
        EXPECT_NEAR(PavilionInclination(m.culetPlane[0]), e.pavilion[4], tolerance);
    }
}

// The facets along the girdle edges from +y to +x turn clockwise, the same on both edges.
TEST(Check301, DefaultGirdleEdgeAzimuths)
{
    // The figures come in three triples, and in each triple the outer values lie 0.00996 either
    // side of the middle one.
    const double expected[9] = {0.25184, 0.26180, 0.27176, 0.77544, 0.78540, 0.79536, 1.29904, 1.30900, 1.31896};
    Model m;
    ASSERT_TRUE(BuildModel(DrelvanicDefaults, GirdleLaw::Wavy, 6, m));
    // Makes nine planes along one girdle edge from four tier points t[0..3] and a ring accessor.
    // The planes alternate between one tier point with two ring points four indexes apart, and two
    // neighbouring tier points with one ring point, covering ring indexes 0 to 24.
    auto edge = [](const Point3D* t, auto ring) {
        return std::array<Plane3D, 9>{
            Plane3D(t[0], ring(0), ring(4)),   Plane3D(t[0], t[1], ring(4)),   Plane3D(t[1], ring(4), ring(8)),
            Plane3D(t[1], ring(8), ring(12)),  Plane3D(t[1], t[2], ring(12)),  Plane3D(t[2], ring(12), ring(16)),
            Plane3D(t[2], ring(16), ring(20)), Plane3D(t[2], t[3], ring(20)),  Plane3D(t[3], ring(20), ring(24))};
    };
    // The upper edge reads G from index 0 and the lower edge reads G from index 96, the offset
    // where the girdle builder puts the lower copy of each point.
    const auto upper = edge(m.C + 36, [&m](int i) { return m.G[i]; });
    const auto lower = edge(m.P, [&m](int i) { return m.G[96 + i]; });
    for (int k = 0; k < 9; ++k) {
        // Failures are labelled A1 to A9 for the upper edge and E1 to E9 for the lower edge, so
        // each facet can be named in a failure message.
        EXPECT_NEAR(Azimuth(upper[k]), expected[k], 5e-6) << "A" << k + 1;
        EXPECT_NEAR(Azimuth(lower[k]), expected[k], 5e-6) << "E" << k + 1;
    }
}

// Builds each plug-in's defaults at ratio 1.4 twice, once with 6 and once with GirdleFacets.
// Girdle points 0 to 24 and their lower copies at 96 to 120 must match exactly, point 25 must
// differ in z, and C and P must match byte for byte. This shows the smaller build is enough for
// the vertices the check reads.
TEST(Check301, CheckedModelMatchesTheBuiltVerticesWhereTheTestsLook)
{
    for (const PlugIn& p : PlugIns) {
        CutData d = p.defaults;
        d.ratio = 1.4;
        Model quarter, full;
        ASSERT_TRUE(BuildModel(d, p.rules.law, 6, quarter));
        ASSERT_TRUE(BuildModel(d, p.rules.law, GirdleFacets, full));
        // The bound is inclusive, so 25 points on each edge are compared, with exact equality
        // rather than a tolerance.
        for (int i = 0; i <= 24; ++i) {
            EXPECT_EQ(quarter.G[i], full.G[i]) << p.name << " upper " << i;
            EXPECT_EQ(quarter.G[96 + i], full.G[96 + i]) << p.name << " lower " << i;
        }
        EXPECT_NE(quarter.G[25].z, full.G[25].z) << "beyond the quarter the check leaves the girdle flat";
        EXPECT_TRUE(cuttest::SameBytes(quarter.C, full.C, sizeof quarter.C));
        EXPECT_TRUE(cuttest::SameBytes(quarter.P, full.P, sizeof quarter.P));
    }
}

}  // namespace
