// The correctness check of the five-ray star cuts: which test refuses a record (from the
// family library) and that the plug-ins' IsCorrect answers accordingly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>

#include "FiveRayStar.h"
#include "PluginLibrary.h"
#include "StarTestSupport.h"

namespace FiveRayStar {

// Google Test finds this PrintTo through argument-dependent lookup because it sits in the enum's
// namespace, so a failed EXPECT_EQ on a Refusal prints its name rather than a bare integer.
void PrintTo(Refusal r, std::ostream* os)
{
    static const char* const names[] = {
        "None", "NotFinite", "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",  "R10", "R11", "R12",
        "R13",  "R14",       "R15", "Diameter", "U1", "U2", "U3", "G1",  "G2",  "G3",  "G4",  "G5",  "G6",
        "G7",   "G8",        "G9",  "G10", "G11", "G12", "G13", "G14", "G15", "G16", "G17", "G18", "G19",
        "G20",  "G21",       "G22", "G23", "G24",
    };
    // The table is indexed by the enumerator's integer value, so it needs exactly one name for
    // each value from 0 through G24; adding an enumerator after G24 without a name here stops the
    // build.
    static_assert(std::size(names) == static_cast<size_t>(Refusal::G24) + 1);
    *os << names[static_cast<int>(r)];
}

}  // namespace FiveRayStar

namespace {

using namespace FiveRayStar;
using namespace star;

// A quiet NaN is used to feed non-finite values into the record and the wave power.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Bit flags matched with & against PlugIn::flag, so Both (Z | Y) runs a case on both plug-ins.
enum Cuts { Z = 1, Y = 2, Both = 3 };

// One change to a plug-in's default record, the plug-ins it applies to, and the refusal Check must
// give.
struct Case {
    const char* what;
    int cuts;
    // Edits a copy of the defaults and a wave power that starts at 1 for every case.
    std::function<void(CutData&, double& wavePower)> change;
    Refusal refusal;
    // -1 leaves the ring point unchecked; any other value must equal CheckResult::ringPoint.
    int ringPoint = -1;
};

// Builds a change that writes one double field through a pointer to member and leaves the wave
// power alone.
std::function<void(CutData&, double&)> Set(double CutData::*field, double value)
{
    return [field, value](CutData& d, double&) { d.*field = value; };
}

// Builds a change that touches only the wave power and leaves the record at its defaults.
std::function<void(CutData&, double&)> SetWavePower(double value)
{
    return [value](CutData&, double& wavePower) { wavePower = value; };
}

// Leaves defaults and wave power untouched, so the case expects Refusal::None.
const std::function<void(CutData&, double&)> Nothing = [](CutData&, double&) {};

// The worked cases of the check, other fields at the plug-in's defaults.
const Case Cases[] = {
    {"defaults", Both, Nothing, Refusal::None},
    {"girdle -0.01", Both, Set(&CutData::girdle, -0.01), Refusal::R2},
    {"girdle 0", Z, Set(&CutData::girdle, 0.0), Refusal::U1, 1},
    {"crown angle at the cut-short right angle", Both, Set(&CutData::crownAngle, 1.5707963267946), Refusal::R5},
    {"star angle equal to the crown angle", Both, [](CutData& d, double&) { d.crownAngleUp = d.crownAngle; }, Refusal::R9},
    {"lower pavilion angle equal to the pavilion angle", Both,
     [](CutData& d, double&) { d.pavilionAngleDown = d.pavilionAngle; }, Refusal::R14},
    {"star points at the table", Both, [](CutData& d, double&) { d.crownMiddle = d.crownHeight; }, Refusal::R4},
    {"star points on the girdle", Both, Set(&CutData::crownMiddle, 0.0), Refusal::R3},
    {"pavilion corners on the girdle", Both, Set(&CutData::pavilionCornerDepth, 0.0), Refusal::R15},
    {"pavilion corners 0.5 deep", Z, Set(&CutData::pavilionCornerDepth, 0.5), Refusal::G5},
    {"pavilion depth 0.1", Z, Set(&CutData::pavilionDepth, 0.1), Refusal::G5},
    {"convexity -0.02", Z, Set(&CutData::convexity, -0.02), Refusal::U1, 6},
    {"convexity 0.1", Z, Set(&CutData::convexity, 0.1), Refusal::None},
    {"wave power 0", Z, SetWavePower(0), Refusal::None},
    {"wave power 7", Z, SetWavePower(7), Refusal::None},
    {"ratio 1.5", Z, Set(&CutData::ratio, 1.5), Refusal::U1, 21},
    {"ratio 0.5", Z, Set(&CutData::ratio, 0.5), Refusal::G12},
    {"star angle 0.05", Z, Set(&CutData::crownAngleUp, 0.05), Refusal::G3},
    {"star angle 0.05", Y, Set(&CutData::crownAngleUp, 0.05), Refusal::G3},
    {"star points 0.01 above the girdle", Y, Set(&CutData::crownMiddle, 0.01), Refusal::U2, 7},
    {"crown height 0.5", Z, Set(&CutData::crownHeight, 0.5), Refusal::G3},
    {"pavilion angle 0.5", Z, Set(&CutData::pavilionAngle, 0.5), Refusal::G5},
    {"pavilion depth 2", Z, Set(&CutData::pavilionDepth, 2.0), Refusal::G9},
    {"pavilion corners 0.01 deep", Z, Set(&CutData::pavilionCornerDepth, 0.01), Refusal::G22},
    {"ratio 1.2", Y, Set(&CutData::ratio, 1.2), Refusal::G6},
    {"ratio 0.8", Y, Set(&CutData::ratio, 0.8), Refusal::G13},
    // Records the check refuses beyond its description.
    {"crown angle NaN", Both, Set(&CutData::crownAngle, NaN), Refusal::NotFinite},
    {"wave power NaN", Z, SetWavePower(NaN), Refusal::NotFinite},
    {"five-fold convexity 1", Y, Set(&CutData::convexity, 1.0), Refusal::NotFinite},
    {"diameter 0", Both, Set(&CutData::diameter, 0.0), Refusal::Diameter},
    {"negative diameter", Both, Set(&CutData::diameter, -6.0), Refusal::Diameter},
};

// One failing value per range check, in the order the checks run.
const Case RangeCases[] = {
    {"girdle below 0", Both, Set(&CutData::girdle, -1e-9), Refusal::R2},
    {"star points below the girdle", Both, Set(&CutData::crownMiddle, -0.01), Refusal::R3},
    {"table below the star points", Both, Set(&CutData::crownHeight, 0.05), Refusal::R4},
    {"crown angle above the right angle", Both, Set(&CutData::crownAngle, 1.6), Refusal::R5},
    {"crown angle 0", Both, Set(&CutData::crownAngle, 0.0), Refusal::R6},
    {"star angle at the cut-short right angle", Both, Set(&CutData::crownAngleUp, 1.5707963267946), Refusal::R7},
    {"star angle 0", Both, Set(&CutData::crownAngleUp, 0.0), Refusal::R8},
    {"star angle steeper than the crown angle", Both, Set(&CutData::crownAngleUp, 0.7), Refusal::R9},
    {"pavilion angle at the cut-short right angle", Both, Set(&CutData::pavilionAngle, 1.5707963267946), Refusal::R10},
    {"pavilion angle 0", Both, Set(&CutData::pavilionAngle, 0.0), Refusal::R11},
    {"lower pavilion angle above the right angle", Both,
     [](CutData& d, double&) { d.pavilionAngleDown = 1.6, d.pavilionAngle = 1.5; }, Refusal::R12},
    {"lower pavilion angle 0", Both, Set(&CutData::pavilionAngleDown, 0.0), Refusal::R13},
    {"lower pavilion angle steeper than the pavilion angle", Both, Set(&CutData::pavilionAngleDown, 0.9),
     Refusal::R14},
    {"pavilion corners above the girdle", Both, Set(&CutData::pavilionCornerDepth, -0.1), Refusal::R15},
    {"diameter just below 0", Both, Set(&CutData::diameter, -1e-300), Refusal::Diameter},
    {"the first failing check wins", Both,
     [](CutData& d, double&) { d.crownMiddle = 0, d.pavilionCornerDepth = 0, d.diameter = 0; }, Refusal::R3},
    {"the exact right angle passes the cut-short one's test", Both,
     [](CutData& d, double&) { d.pavilionAngle = 1.5707963267948966, d.pavilionAngleDown = 1.5707963267946; },
     Refusal::R10},
};

// A plug-in under test: its name locates the library, its flag selects cases, and its defaults and
// outline law feed Check.
struct PlugIn {
    const char* name;
    int flag;
    CutData defaults;
    OutlineLaw law;
};

// Only the Zentravo record also carries the wave power; see the copy in RunCases.
const PlugIn PlugIns[] = {{"Zentravo", Z, ZentravoDefaults, OutlineLaw::Wavy},
                          {"Ysolden", Y, YsoldenDefaults, OutlineLaw::FiveFold}};

// Each case is checked twice, once with the in-process Check and once with the loaded plug-in's
// IsCorrect, and the two must agree on refused versus accepted.
void RunCases(const Case* begin, const Case* end)
{
    for (const PlugIn& p : PlugIns) {
        // One library and instance are loaded per plug-in and reused for all of its cases; a
        // failed load ends the test at the ASSERT.
        PluginLibrary lib(PluginPath(p.name));
        ASSERT_TRUE(lib.Loaded()) << PluginLibrary::Error();
        TestInstance inst;
        ASSERT_TRUE(inst.Init(lib));
        for (const Case* c = begin; c != end; ++c) {
            // Cases whose mask lacks this plug-in's flag are skipped, so a Z-only case never runs
            // on Ysolden.
            if (!(c->cuts & p.flag)) continue;
            // Each case starts from a fresh copy, so one case's change never leaks into the next.
            CutData d = p.defaults;
            double wavePower = 1;
            c->change(d, wavePower);
            const CheckResult result = Check(d, {p.law, wavePower});
            EXPECT_EQ(result.refusal, c->refusal) << p.name << ": " << c->what;
            if (c->ringPoint >= 0) {
                EXPECT_EQ(result.ringPoint, c->ringPoint) << p.name << ": " << c->what;
            }

            // The record's bytes go into the instance data: CutData first, then for Zentravo the
            // wave power directly after it.
            std::memcpy(inst.data.data(), &d, sizeof d);
            if (p.flag == Z) std::memcpy(inst.data.data() + sizeof d, &wavePower, sizeof wavePower);
            // A snapshot of the data taken before IsCorrect, so the call can be shown to leave the
            // record unchanged.
            const std::vector<unsigned char> record = inst.data;
            // With the argument 1, IsCorrect must return 1 exactly when Check refuses nothing, and
            // 0 for every refusal.
            EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), c->refusal == Refusal::None ? 1 : 0) << p.name << ": " << c->what;
            EXPECT_EQ(inst.data, record) << p.name << ": " << c->what;
            // With the argument 2, IsCorrect must return 0 for every case, including the untouched
            // defaults.
            EXPECT_EQ(lib.IsCorrect(&inst.cut, 2), 0) << p.name << ": " << c->what;
        }
    }
}

// Runs the worked cases, which stay in a valid range but break one geometric test, plus the
// non-finite and diameter cases.
TEST(StarCheck, WorkedCasesFailAtTheNamedTest) { RunCases(std::begin(Cases), std::end(Cases)); }

// The "first failing check wins" case breaks R3, R15 and the diameter test together and expects
// R3, the earliest in order.
TEST(StarCheck, RangeChecksRunInTheirOrder) { RunCases(std::begin(RangeCases), std::end(RangeCases)); }

}  // namespace
