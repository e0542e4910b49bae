// The Tavorin correctness check: which test refuses a record (from the model library), and
// that the plug-in's IsCorrect answers accordingly without touching record or vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "CutToolkit.h"
#include "PluginLibrary.h"
#include "TavorinModel.h"
#include "TavorinTestSupport.h"

namespace {

using namespace Tavorin;
using tavorin_test::Defaults;
using tavorin_test::PluginPath;

// NaN and Infinity are used by FiniteCases to put non-finite values into fields.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// One record variant: a label, a change applied to the defaults, and the refusal expected from
// Check. An index of -1 means the refusal index is not compared.
struct Case {
    const char* what;
    std::function<void(TavorinData&)> change;
    Refusal refusal;
    int index = -1;
};

// Returns a lambda that stores value into the given member; the member pointer and the value are
// captured by copy, so it can be used later from the tables.
std::function<void(TavorinData&)> Set(double TavorinData::*field, double value)
{
    return [field, value](TavorinData& d) { d.*field = value; };
}

// The worked cases, other fields at the defaults.
const Case WorkedCases[] = {
    {"defaults", [](TavorinData&) {}, Refusal::None},
    {"ratio 5", Set(&TavorinData::ratio, 5), Refusal::None},
    {"ratio 5.00001", Set(&TavorinData::ratio, 5.00001), Refusal::Ratio},
    {"gA 0.0100001", Set(&TavorinData::gA, 0.0100001), Refusal::None},
    {"gA 0.01", Set(&TavorinData::gA, 0.01), Refusal::Bulge},
    {"table 1", Set(&TavorinData::table, 1), Refusal::Table},
    {"crown back as steep as the facets to the table", [](TavorinData& d) { d.crownAngleDown = d.crownAngleUp; },
     Refusal::CrownBackNotSteeper},
    {"crown angle at the cut-short right angle", Set(&TavorinData::crownAngle, TruncatedHalfPi), Refusal::CrownAngle},
    {"square table 1 puts the stars on the girdle", Set(&TavorinData::squareTable, 1), Refusal::BackCornerOutsideTable},
    {"ratio 0.4", Set(&TavorinData::ratio, 0.4), Refusal::SidePointBeyondG4},
    {"culet at the back edge", Set(&TavorinData::culetX, 0), Refusal::BackPointAheadOfRing},
    {"table 0.99", Set(&TavorinData::table, 0.99), Refusal::BackCornerOutsideTable},
    {"ratio 0.4 with gA 0.35 gives no outline", [](TavorinData& d) { d.ratio = 0.4, d.gA = 0.35; }, Refusal::NoOutline},
};

// One failing value per range check, in the order the checks run, and the bounds that pass.
const Case RangeCases[] = {
    {"diameter below 0.0001", Set(&TavorinData::diameter, 0.000099), Refusal::Diameter},
    {"ratio below 0.4", Set(&TavorinData::ratio, 0.3999), Refusal::Ratio},
    {"crown angle 0", Set(&TavorinData::crownAngle, 0), Refusal::CrownAngle},
    {"table below 0.0001", Set(&TavorinData::table, 0.000099), Refusal::Table},
    {"negative girdle", Set(&TavorinData::girdle, -1e-9), Refusal::Girdle},
    {"delta angle at 45 degrees", Set(&TavorinData::deltaAngle, 0.7853981633973), Refusal::DeltaAngle},
    {"delta angle at -45 degrees", Set(&TavorinData::deltaAngle, -0.7853981633973), Refusal::DeltaAngle},
    {"gA above 0.4", Set(&TavorinData::gA, 0.4000001), Refusal::Bulge},
    {"fiA at 85 degrees", Set(&TavorinData::fiA, 1.4835298641949), Refusal::BulgeTurn},
    {"fiA at -85 degrees", Set(&TavorinData::fiA, -1.4835298641949), Refusal::BulgeTurn},
    {"crown back angle 0", Set(&TavorinData::crownAngleDown, 0), Refusal::CrownAngleDown},
    {"crown up angle at the right angle", Set(&TavorinData::crownAngleUp, TruncatedHalfPi), Refusal::CrownAngleUp},
    {"crown up steeper than the back", Set(&TavorinData::crownAngleUp, 1.2), Refusal::CrownBackNotSteeper},
    {"crown delta 1 of 0", Set(&TavorinData::crownAngleDelta1, 0), Refusal::CrownDelta1},
    {"crown delta 2 at the right angle", Set(&TavorinData::crownAngleDelta2, TruncatedHalfPi), Refusal::CrownDelta2},
    {"lower facets 0", Set(&TavorinData::lowerFacets, 0), Refusal::LowerFacets},
    {"lower facets above 1", Set(&TavorinData::lowerFacets, 1.0001), Refusal::LowerFacets},
    {"moon facet angle 0", Set(&TavorinData::moonFacetAngle, 0), Refusal::MoonFacetAngle},
    {"moon rotate angle at the right angle", Set(&TavorinData::moonRotateAngle, TruncatedHalfPi), Refusal::MoonRotateAngle},
    {"pavilion back angle 0", Set(&TavorinData::pavFacetAngle, 0), Refusal::PavFacetAngle},
    {"pavilion horizontal angle negative", Set(&TavorinData::pavHorAngle, -0.1), Refusal::PavHorAngle},
    {"the first failing check wins", [](TavorinData& d) { d.table = 0, d.ratio = 9, d.pavHorAngle = 0; }, Refusal::Ratio},
    {"diameter 0.0001 itself", Set(&TavorinData::diameter, 0.0001), Refusal::None},
};

// Geometric tests that refuse a record whose fields all lie in their ranges.
const Case GeometryCases[] = {
    {"apex far behind the back edge", Set(&TavorinData::offsetX, -0.2), Refusal::SidePointBeyondTable},
    {"steep crown pulls the table back point forward", Set(&TavorinData::crownAngle, 0.9),
     Refusal::TableBackPointBeyondCorner},
    {"fat bulge turns the back facets out of order", Set(&TavorinData::gA, 0.27), Refusal::BackFacetsOutOfTurn},
    {"large table", Set(&TavorinData::table, 0.824), Refusal::SideFacetsOutOfTurn},
    {"growing arc steps", Set(&TavorinData::deltaAngle, 0.73), Refusal::TableSideOutOfTurn},
    {"stars pulled above the table", Set(&TavorinData::squareTable, -0.41), Refusal::TableBelowStars},
    {"very steep crown", Set(&TavorinData::crownAngle, 1.18), Refusal::BackCornerOnAxis},
    {"girdle 0 leaves no plane through the back girdle corner", Set(&TavorinData::girdle, 0),
     Refusal::BackCornerAheadOfBackPoint},
    {"flat pavilion", Set(&TavorinData::pavilionDepth, -0.2), Refusal::PavilionBackTooSteep},
    {"pavilion back facet flatter than its corners", Set(&TavorinData::pavFacetAngle, 0.5), Refusal::PavilionBackTooSteep},
    {"shallow pavilion", Set(&TavorinData::pavilionDepth, 0.06), Refusal::PavilionOutOfTurn, 2},
    {"moon facets flatter than the lower triangles", Set(&TavorinData::moonFacetAngle, 0.68), Refusal::PavilionTooSteep, 3},
    {"thin girdle", Set(&TavorinData::girdle, 0.001), Refusal::GirdleInverted, 1},
};

// Fields that are not numbers, or numbers that build points that are not.
const Case FiniteCases[] = {
    {"pavilion back point offset NaN (no range check)", Set(&TavorinData::pavDelta0, NaN), Refusal::NotFinite},
    {"square table infinite (no range check)", Set(&TavorinData::squareTable, Infinity), Refusal::NotFinite},
    {"culet x NaN", Set(&TavorinData::culetX, NaN), Refusal::NotFinite},
    {"ratio NaN", Set(&TavorinData::ratio, NaN), Refusal::Ratio},
    {"pavilion back point at 1e308 builds an infinite point", Set(&TavorinData::pavDelta0, 1e308), Refusal::NotFinite},
};

// Loads the plug-in once per table, builds each case from Defaults, compares the model's Check
// with the expected refusal when throughModel is true, then expects the plug-in's IsCorrect to
// accept exactly the cases with Refusal::None.
void RunCases(const Case* begin, const Case* end, bool throughModel = true)
{
    PluginLibrary lib(PluginPath());
    ASSERT_TRUE(lib.Loaded()) << PluginLibrary::Error();
    TestInstance inst;
    ASSERT_TRUE(inst.Init(lib));
    for (const Case* c = begin; c != end; ++c) {
        // A fresh copy of the defaults for each case, so earlier changes never carry over.
        TavorinData d = Defaults;
        c->change(d);
        if (throughModel) {
            const CheckResult result = Check(d);
            EXPECT_EQ(result.refusal, c->refusal) << c->what;
            if (c->index >= 0) {
                EXPECT_EQ(result.index, c->index) << c->what;
            }
        }
        // Copies the record bytes into the instance, so the plug-in judges exactly the record d
        // that Check saw.
        std::memcpy(inst.data.data(), &d, sizeof d);
        EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), c->refusal == Refusal::None ? 1 : 0) << c->what;
    }
}

TEST(TavorinCheck, WorkedCasesFailAtTheNamedTest) { RunCases(std::begin(WorkedCases), std::end(WorkedCases)); }

TEST(TavorinCheck, RangeChecksRunInTheirOrder) { RunCases(std::begin(RangeCases), std::end(RangeCases)); }

TEST(TavorinCheck, GeometricTestsRefuseMisshapenStones) { RunCases(std::begin(GeometryCases), std::end(GeometryCases)); }

// FiniteCases run with throughModel false, so Check's exact refusal is not compared there.
TEST(TavorinCheck, RecordsThatAreNotFiniteOrBuildInfinitePointsAreRefused)
{
    // The plug-in refuses every non-finite field before its own check runs, so only the
    // plug-in's answer is compared for those.
    RunCases(std::begin(FiniteCases), std::end(FiniteCases), false);
    // Here Check alone must still refuse each non-finite case, though with any refusal, not a
    // particular one.
    for (const Case& c : FiniteCases) {
        TavorinData d = Defaults;
        c.change(d);
        EXPECT_NE(Check(d).refusal, Refusal::None) << c.what << ": a NaN must not slip through the rejection conditions";
    }
}

TEST(TavorinCheck, DefaultPavilionFacetsTurnThroughTheWorkedAzimuths)
{
    Model m;
    BuildModel(Defaults, m);
    const Point3D* V = m.vertex;
    // Three vertices that span one pavilion facet plane.
    struct Row {
        int a, b, c;
        double azimuth;  // degrees, two decimals
        bool sloped;     // its slope lies within the worked bounds 0.471 .. 0.705
    };
    const Row rows[] = {
        {127, 128, 130, -88.31, false}, {128, 138, 130, -81.36, false}, {128, 131, 68, -63.87, false},
        {131, 68, 117, -8.42, true},    {138, 131, 117, 5.69, true},    {117, 118, 132, 8.30, true},
        {118, 119, 132, 16.78, true},   {138, 132, 119, 21.04, true},   {119, 120, 133, 25.36, true},
        {120, 121, 133, 34.43, true},   {121, 133, 138, 36.38, true},   {121, 134, 92, 65.53, true},
        {122, 134, 92, 114.47, false},
    };
    for (const Row& r : rows) {
        const Plane3D e = PlaneThrough(V[r.a], V[r.b], V[r.c]);
        // Converted to degrees; a tolerance of 0.005 matches values given to two decimals.
        EXPECT_NEAR(Azimuth(e) * 180 / Pi, r.azimuth, 0.005) << r.a << " " << r.b << " " << r.c;
        if (r.sloped) {
            // For a normal pointing downward with n.z = -cos 0.6, acos gives Pi - 0.6, so the
            // slope is 0.6.
            const double slope = Pi - std::acos(e.n.z);
            // The bounds are the worked values 0.471 and 0.705 widened by half a unit in their
            // last digit.
            EXPECT_GE(slope, 0.4705) << r.a << " " << r.b << " " << r.c;
            EXPECT_LT(slope, 0.7055) << r.a << " " << r.b << " " << r.c;
        }
    }
}

TEST(TavorinCheck, IsCorrectChangesNeitherRecordNorVertices)
{
    PluginLibrary lib(PluginPath());
    ASSERT_TRUE(lib.Loaded()) << PluginLibrary::Error();
    TestInstance inst;
    ASSERT_TRUE(inst.Init(lib));
    for (auto change : {Set(&TavorinData::table, 0.6), Set(&TavorinData::table, 0.99), Set(&TavorinData::gA, 0.35)}) {
        TavorinData d = Defaults;
        change(d);
        std::memcpy(inst.data.data(), &d, sizeof d);
        // The vertices are set to a marker before the call, so any write by IsCorrect would show.
        for (Point3D& p : inst.vertices) p = Point3D(-3, -3, -3);
        const std::vector<unsigned char> data = inst.data;
        const std::vector<Point3D> vertices = inst.vertices;
        // The return value is ignored here; only the record and the vertices are compared
        // afterwards.
        lib.IsCorrect(&inst.cut, 1);
        EXPECT_EQ(inst.data, data);
        EXPECT_TRUE(inst.vertices == vertices);
    }
    // Any cut number other than 1 is refused.
    EXPECT_EQ(lib.IsCorrect(&inst.cut, 2), 0) << "a cut number other than 1";
}

}  // namespace
