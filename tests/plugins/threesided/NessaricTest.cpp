// Nessaric's stone and check, from its library: the worked vertex figures and which test
// refuses a record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "NessaricModel.h"
#include "ThreeSidedTestSupport.h"

namespace {

using namespace Nessaric;
using threesided_test::NessaricDefaults;

// Cases below set angles and turns to exactly this value, so a refusal "at the right angle"
// happens at the value the cut stores, not at pi/2 itself.
constexpr double H = 1.5707963267946;  // the cut's right angle as it stores it

// Copies the shared default record and applies one change, so every case starts from the same
// defaults and NessaricDefaults itself is never altered.
NessaricData With(std::function<void(NessaricData&)> change)
{
    NessaricData d = NessaricDefaults;
    change(d);
    return d;
}

// Captures a pointer to a double member and a value, so a table row can name the one field it
// changes; the closure writes that field each time it runs.
std::function<void(NessaricData&)> Set(double NessaricData::*field, double value)
{
    return [field, value](NessaricData& d) { d.*field = value; };
}

TEST(NessaricStone, DefaultCrownTableAndCuletHeights)
{
    Model m;
    // Every check below reads the built model, so a failed build stops the test here rather than
    // reading points that were never set.
    ASSERT_EQ(BuildModel(NessaricDefaults, m), ThreeSided::Outline::Built);
    // Table corners sit 0.6 of the way from this apex down to the girdle top at 0.02: 0.3701038 +
    // 0.6 x (0.02 - 0.3701038) = 0.1600415.
    const double apex = 0.37010376910476894;  // not a vertex: 0.02 + tan(crownAngle) / 2
    // crown[0] is vertex 96, so the loop's vertex numbers are shifted down by 96 to index the
    // array.
    for (int v = 96; v <= 104; ++v)
        EXPECT_NEAR(m.crown[v - 96].z, apex + 0.6 * (0.02 - apex), 1e-15) << "table corner " << v;
    EXPECT_NEAR(m.crown[0].z, 0.1600415076, 1e-10);
    // The table corners over the girdle corners lie on the lines from them to the apex.
    const struct {
        int corner, ringPoint;
    } overCorners[] = {{96, 0}, {99, 16}, {102, 32}};
    for (const auto& c : overCorners) {
        const Point3D& t = m.crown[c.corner - 96];
        const Point3D& g = m.ring[c.ringPoint];
        // A table corner on the line from a girdle corner up to the apex has its x and y shrunk by
        // the same factor as its height below the apex; f is that factor, so x and y must equal f
        // times the girdle corner's.
        const double f = (t.z - apex) / (g.z - apex);
        EXPECT_NEAR(t.x, f * g.x, 1e-15) << c.corner;
        EXPECT_NEAR(t.y, f * g.y, 1e-15) << c.corner;
    }
    // The pavilion array starts at vertex 111, so the culet's vertex number is shifted down by
    // 111.
    const Point3D& culet = m.pavilion[CuletVertex - 111];
    EXPECT_EQ(culet.x, 0);
    EXPECT_EQ(culet.y, 0);
    EXPECT_NEAR(culet.z, -0.4395498155885277, 1e-15);
    // The lower facet points at 0.8 of the way from the girdle bottom to the culet.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(m.pavilion[k].z, -0.02 + 0.8 * (culet.z + 0.02), 1e-15) << k;
    // Only the ring points between every fourth move onto the facets.
    for (int i = 0; i < 48; ++i) {
        // Upper ring points 0..47 belong to the girdle top at 0.02 and lower points 48..95 to
        // -0.02; those at multiples of four keep the height exactly, and the rest are cut down
        // (upper) or up (lower) by the facets.
        if (i % 4 == 0) {
            EXPECT_EQ(m.ring[i].z, 0.02) << i;
            EXPECT_EQ(m.ring[48 + i].z, -0.02) << 48 + i;
        } else {
            EXPECT_LT(m.ring[i].z, 0.02) << i;
            EXPECT_GT(m.ring[48 + i].z, -0.02) << 48 + i;
        }
    }
}

TEST(NessaricStone, TheCuletOffsetMovesOnlyThePavilion)
{
    Model base, moved;
    ASSERT_EQ(BuildModel(NessaricDefaults, base), ThreeSided::Outline::Built);
    // The second record differs only in culetX, so any point that differs in the comparisons below
    // was moved by the offset.
    ASSERT_EQ(BuildModel(With(Set(&NessaricData::culetX, 0.1)), moved), ThreeSided::Outline::Built);
    // The upper ring and all 15 crown points are compared exactly, not within a tolerance: the
    // offset must leave them untouched.
    for (int i = 0; i < 48; ++i) EXPECT_EQ(moved.ring[i], base.ring[i]) << i;
    for (int v = 0; v < 15; ++v) EXPECT_EQ(moved.crown[v], base.crown[v]) << 96 + v;
    // The culet moves sideways by the full offset of 0.1 and keeps its height.
    EXPECT_EQ(moved.pavilion[CuletVertex - 111], Point3D(0.1, 0, base.pavilion[CuletVertex - 111].z));
    // The lower facet points lie at 0.8 of the way to the culet.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(moved.pavilion[k].x - base.pavilion[k].x, 0.8 * 0.1, 1e-15) << k;
    int movedRingPoints = 0;
    for (int i = 48; i < 96; ++i) movedRingPoints += moved.ring[i].z != base.ring[i].z;
    // 36 is 48 less the 12 lower ring points at multiples of four.
    EXPECT_EQ(movedRingPoints, 36);
}

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------

enum Scope { Ranges, Whole };

// One row of the check table: the record change, which check judges it, the refusal expected and,
// when index is not -1, the index the result must also report.
struct Case {
    const char* what;
    Scope scope;  // Ranges: the range checks alone judge the record
    std::function<void(NessaricData&)> change;
    Refusal refusal;
    int index = -1;
};

// Rows that change two fields expect the refusal of the field checked first, so they fix the order
// of the checks; scale 0 with a right-angle crown angle still gives Refusal::Scale.
const Case Cases[] = {
    {"defaults", Whole, [](NessaricData&) {}, Refusal::None},
    {"scale 0", Whole, Set(&NessaricData::scale, 0), Refusal::Scale},
    {"scale -6", Whole, Set(&NessaricData::scale, -6), Refusal::Scale},
    {"scale 0.0001", Whole, Set(&NessaricData::scale, 0.0001), Refusal::None},
    {"scale 0 is refused before the crown angle", Whole,
     [](NessaricData& d) { d.scale = 0, d.crownAngle = H; }, Refusal::Scale},
    {"crown angle at the stored right angle", Whole, Set(&NessaricData::crownAngle, H), Refusal::CrownAngle},
    {"crown angle 0", Whole, Set(&NessaricData::crownAngle, 0), Refusal::CrownAngle},
    {"crown angle before pavilion angle", Whole,
     [](NessaricData& d) { d.crownAngle = 0, d.pavilionAngle = 0; }, Refusal::CrownAngle},
    {"pavilion angle at the stored right angle", Whole, Set(&NessaricData::pavilionAngle, H), Refusal::PavilionAngle},
    {"pavilion angle -0.1", Whole, Set(&NessaricData::pavilionAngle, -0.1), Refusal::PavilionAngle},
    {"lower facets 1", Ranges, Set(&NessaricData::lowerFacets, 1), Refusal::None},
    {"lower facets 1.0000001", Whole, Set(&NessaricData::lowerFacets, 1.0000001), Refusal::LowerFacets},
    {"lower facets 0", Whole, Set(&NessaricData::lowerFacets, 0), Refusal::LowerFacets},
    {"turn A at the right angle", Whole, Set(&NessaricData::fiA, H), Refusal::FiA},
    {"turn B at minus the right angle", Whole, Set(&NessaricData::fiB, -H), Refusal::FiB},
    {"turn C at the right angle", Whole, Set(&NessaricData::fiC, H), Refusal::FiC},
    {"turn A before turn C", Whole, [](NessaricData& d) { d.fiA = H, d.fiC = H; }, Refusal::FiA},
    {"girdle 0", Ranges, Set(&NessaricData::girdle, 0), Refusal::None},
    {"girdle -1e-9", Whole, Set(&NessaricData::girdle, -1e-9), Refusal::Girdle},
    {"table 0.0001", Ranges, Set(&NessaricData::table, 0.0001), Refusal::None},
    {"table 0.000099", Whole, Set(&NessaricData::table, 0.000099), Refusal::Table},
    {"table 1", Whole, Set(&NessaricData::table, 1), Refusal::Table},
    {"g1 0.0001", Whole, Set(&NessaricData::g1, 0.0001), Refusal::G1},
    {"g2 0 (a straight side)", Whole, Set(&NessaricData::g2, 0), Refusal::G2},
    {"g3 -0.01", Whole, Set(&NessaricData::g3, -0.01), Refusal::G3},
    {"g1 0.00011", Ranges, Set(&NessaricData::g1, 0.00011), Refusal::None},
    {"k1 0.00001", Whole, Set(&NessaricData::k1, 0.00001), Refusal::K1},
    {"k2 0", Whole, Set(&NessaricData::k2, 0), Refusal::K2},
    {"k3 -0.5", Whole, Set(&NessaricData::k3, -0.5), Refusal::K3},
    {"bulges before corners", Whole, [](NessaricData& d) { d.g3 = 0, d.k1 = 0; }, Refusal::G3},
    {"g1 0.5", Whole, Set(&NessaricData::g1, 0.5), Refusal::NotConvex},
    {"g1 0.6", Whole, Set(&NessaricData::g1, 0.6), Refusal::NoApex},
    {"square table -0.5", Whole, Set(&NessaricData::squareTable, -0.5), Refusal::CornerStarC},
    {"table 0.9", Whole, Set(&NessaricData::table, 0.9), Refusal::CornerStarC},
    {"square table 1.1: side stars below the girdle top", Whole, Set(&NessaricData::squareTable, 1.1), Refusal::SideStarCA},
    {"girdle 0.01", Whole, Set(&NessaricData::girdle, 0.01), Refusal::GirdleThickness, 1},
    {"a large table", Whole, Set(&NessaricData::table, 0.8), Refusal::None},
    {"culet offset 0.1", Whole, Set(&NessaricData::culetX, 0.1), Refusal::None},
};

TEST(NessaricCheck, EachCaseIsRefusedByItsTest)
{
    for (const Case& c : Cases) {
        const NessaricData d = With(c.change);
        // Ranges rows such as lower facets 1 or table 0.0001 show a bound the range checks alone
        // accept, beside rows just past it that Check refuses.
        const CheckResult result = c.scope == Ranges ? CheckRanges(d) : Check(d);
        EXPECT_EQ(result.refusal, c.refusal) << c.what;
        if (c.index >= 0) {
            EXPECT_EQ(result.index, c.index) << c.what;
        }
    }
}

TEST(NessaricCheck, PointsThatAreNotFiniteAreRefused)
{
    // Every field finite and the model too, but the stone overflows when scaled to mm.
    EXPECT_EQ(Check(With(Set(&NessaricData::scale, 1e308))).refusal, Refusal::None);
    // Raising k1 to 2.5 enlarges the stone, so its scaled vertices pass the largest double where
    // scale 1e308 alone does not.
    EXPECT_EQ(Check(With([](NessaricData& d) { d.scale = 1e308, d.k1 = 2.5; })).refusal, Refusal::NotFinite);
}

}  // namespace
