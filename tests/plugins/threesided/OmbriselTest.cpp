// Ombrisel's stone and check, from its library: the moon-facet pavilion's worked figures
// and which test refuses a record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "OmbriselModel.h"
#include "ThreeSidedTestSupport.h"

namespace {

using namespace Ombrisel;
using cuttest::DegreeTruncated;
using threesided_test::OmbriselDefaults;

constexpr double H = 1.5707963267946;  // the cut's right angle as it stores it

OmbriselData With(std::function<void(OmbriselData&)> change)
{
    OmbriselData d = OmbriselDefaults;
    change(d);
    return d;
}

std::function<void(OmbriselData&)> Set(double OmbriselData::*field, double value)
{
    return [field, value](OmbriselData& d) { d.*field = value; };
}

Point3D Vertex(const Model& m, int v)
{
    if (v < 96) return m.ring[v];
    if (v < 111) return m.crown[v - 96];
    return m.pavilion[v - 111];
}

TEST(OmbriselStone, DefaultCuletLowerPointsAndCrownHeights)
{
    Model m;
    ASSERT_EQ(BuildModel(OmbriselDefaults, m), ThreeSided::Outline::Built);
    EXPECT_EQ(Vertex(m, CuletVertex), Point3D(0, 0, -0.49));  // -0.02 - 0.47
    for (int v = FirstLowerPoint; v < CuletVertex; ++v)
        EXPECT_NEAR(Vertex(m, v).z, -0.396, 1e-15) << v;  // -0.02 - 0.8 x 0.47
    // The crown closes over the distance of ring point 4 from the axis, not over 0.5.
    const double apex = 0.02 + std::tan(0.6108652381979) * std::hypot(m.ring[4].x, m.ring[4].y);
    for (int v = 96; v <= 104; ++v) EXPECT_NEAR(Vertex(m, v).z, apex + 0.6 * (0.02 - apex), 1e-15) << v;
}

// Distance of p from the moon facet under quarter-side q: the plane through the chord at
// the girdle bottom that falls inwards at moonFacetAngle.
double OffMoonFacet(const OmbriselData& d, const Model& m, int q, const Point3D& p)
{
    const Point3D& a = m.ring[48 + 4 * q];
    const Point3D& b = m.ring[48 + (4 * q + 4) % 48];
    const double s = std::sin(d.moonFacetAngle), c = std::cos(d.moonFacetAngle);
    const double len = std::hypot(a.y - b.y, b.x - a.x);
    const Vector3D n(s * (a.y - b.y) / len, s * (b.x - a.x) / len, -c);
    return DotProduct(n, p - a);
}

TEST(OmbriselStone, MoonFacetsHoldTheLowerRingAndMeetOnTheInclinedPlanes)
{
    for (const double rotate : {OmbriselDefaults.moonRotateAngle, 0.0}) {
        const OmbriselData d = With(Set(&OmbriselData::moonRotateAngle, rotate));
        Model m;
        ASSERT_EQ(BuildModel(d, m), ThreeSided::Outline::Built);
        for (int side = 0; side < 3; ++side) {
            // The inclined plane holds the horizontal line across the side's middle at the
            // girdle bottom and falls towards the middle at moonRotateAngle: level at 0.
            const Point3D& middle = m.ring[56 + 16 * side];
            const double rho = std::hypot(middle.x, middle.y);
            for (int q = 0; q < 3; ++q) {
                const int v = FirstJunction + 3 * side + q;
                const Point3D p = Vertex(m, v);
                const double along = (p.x * middle.x + p.y * middle.y) / rho;
                EXPECT_NEAR(p.z, -0.02 - along * std::tan(rotate), 1e-15) << rotate << " junction " << v;
                EXPECT_NEAR(OffMoonFacet(d, m, 4 * side + q, p), 0, 1e-15) << rotate << " junction " << v;
                EXPECT_NEAR(OffMoonFacet(d, m, 4 * side + q + 1, p), 0, 1e-15) << rotate << " junction " << v;
            }
        }
    }
    // Every fourth lower ring point stays at the girdle bottom, the others drop onto their
    // quarter-side's moon facet, which rises outwards past the chord.
    Model m;
    ASSERT_EQ(BuildModel(OmbriselDefaults, m), ThreeSided::Outline::Built);
    for (int q = 0; q < 12; ++q) {
        EXPECT_EQ(m.ring[48 + 4 * q].z, -0.02) << "ring " << 48 + 4 * q;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(OffMoonFacet(OmbriselDefaults, m, q, m.ring[48 + 4 * q + i]), 0, 1e-15)
                << "ring " << 48 + 4 * q + i;
            EXPECT_GT(m.ring[48 + 4 * q + i].z, -0.02) << "ring " << 48 + 4 * q + i;  // beyond the chord
        }
    }
}

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------

enum Scope { Ranges, Whole };

// Every length of the stone times f: the same stone in larger model units.
void Enlarge(OmbriselData& d, double f)
{
    for (double OmbriselData::*length :
         {&OmbriselData::girdle, &OmbriselData::k1, &OmbriselData::k2, &OmbriselData::k3, &OmbriselData::g1,
          &OmbriselData::g2, &OmbriselData::g3, &OmbriselData::pavilionDepth})
        d.*length *= f;
}

struct Case {
    const char* what;
    Scope scope;  // Ranges: the range checks alone judge the record
    std::function<void(OmbriselData&)> change;
    Refusal refusal;
    int index = -1;
};

const Case Cases[] = {
    {"defaults", Whole, [](OmbriselData&) {}, Refusal::None},
    {"scale 0", Whole, Set(&OmbriselData::scale, 0), Refusal::Scale},
    {"scale before the moon facet angle", Whole, [](OmbriselData& d) { d.scale = -1, d.moonFacetAngle = 0; },
     Refusal::Scale},
    {"moon facet angle at the stored right angle", Whole, Set(&OmbriselData::moonFacetAngle, H),
     Refusal::MoonFacetAngle},
    {"moon facet angle before moon rotate angle", Whole,
     [](OmbriselData& d) { d.moonFacetAngle = 0, d.moonRotateAngle = 0; }, Refusal::MoonFacetAngle},
    {"moon rotate angle 0", Whole, Set(&OmbriselData::moonRotateAngle, 0), Refusal::MoonRotateAngle},
    {"moon rotate angle before crown angle", Whole, [](OmbriselData& d) { d.moonRotateAngle = H, d.crownAngle = H; },
     Refusal::MoonRotateAngle},
    {"crown angle before lower facets", Whole, [](OmbriselData& d) { d.crownAngle = 0, d.lowerFacets = 0; },
     Refusal::CrownAngle},
    {"lower facets 1.0000001", Whole, Set(&OmbriselData::lowerFacets, 1.0000001), Refusal::LowerFacets},
    {"turn C at minus the right angle", Whole, Set(&OmbriselData::fiC, -H), Refusal::FiC},
    {"table 1", Whole, Set(&OmbriselData::table, 1), Refusal::Table},
    {"g2 0.0001", Whole, Set(&OmbriselData::g2, 0.0001), Refusal::G2},
    {"k3 0.00001", Whole, Set(&OmbriselData::k3, 0.00001), Refusal::K3},
    {"pavilion depth -5", Ranges, Set(&OmbriselData::pavilionDepth, -5), Refusal::None},
    {"pavilion depth 100", Ranges, Set(&OmbriselData::pavilionDepth, 100), Refusal::None},
    {"g1 0.5", Whole, Set(&OmbriselData::g1, 0.5), Refusal::NoApex},
    {"table 0.9", Whole, Set(&OmbriselData::table, 0.9), Refusal::CornerStarC},
    // The pavilion triangles and main facets are then steeper than the moon facets.
    {"moon facet angle 40 degrees", Whole, Set(&OmbriselData::moonFacetAngle, 40 * DegreeTruncated),
     Refusal::FacetSlope, 1},
    {"moon facet angle 70 degrees", Whole, Set(&OmbriselData::moonFacetAngle, 70 * DegreeTruncated), Refusal::None},
    {"moon rotate angle 1 degree", Whole, Set(&OmbriselData::moonRotateAngle, 1 * DegreeTruncated), Refusal::FacetOrder,
     13},
    {"moon rotate angle 60 degrees", Whole, Set(&OmbriselData::moonRotateAngle, 60 * DegreeTruncated),
     Refusal::FacetOrder, 3},
    {"pavilion depth 0.1", Whole, Set(&OmbriselData::pavilionDepth, 0.1), Refusal::FacetOrder, 2},
    {"pavilion depth 0.3", Whole, Set(&OmbriselData::pavilionDepth, 0.3), Refusal::None},
    {"culet offset 0.1", Whole, Set(&OmbriselData::culetX, 0.1), Refusal::FacetSlope, 4},
    // The lower points fall onto the culet: facet 2 has no plane.
    {"lower facets 1", Whole, Set(&OmbriselData::lowerFacets, 1), Refusal::NotFinite, 2},
    {"moon facet angle 80 degrees", Whole, Set(&OmbriselData::moonFacetAngle, 80 * DegreeTruncated),
     Refusal::GirdleThickness},
    {"five times the default stone", Whole, [](OmbriselData& d) { Enlarge(d, 5); }, Refusal::None},
    {"five times the default stone scaled past the largest double", Whole,
     [](OmbriselData& d) { Enlarge(d, 5), d.scale = 1e308; }, Refusal::NotFinite},
};

TEST(OmbriselCheck, EachCaseIsRefusedByItsTest)
{
    for (const Case& c : Cases) {
        const OmbriselData d = With(c.change);
        const CheckResult result = c.scope == Ranges ? CheckRanges(d) : Check(d);
        EXPECT_EQ(result.refusal, c.refusal) << c.what;
        if (c.index >= 0) {
            EXPECT_EQ(result.index, c.index) << c.what;
        }
    }
}

TEST(OmbriselCheck, TheAzimuthsPassFromPlusToMinusPiAtFacet11Or12WithoutARefusal)
{
    // The planes of facets 10, 11 and 12 of the walk around the pavilion.
    const int facets[3][3] = {{123, 115, 116}, {126, 123, 116}, {124, 80, 116}};
    const struct {
        const char* what;
        std::function<void(OmbriselData&)> change;
        int passage;  // the facet whose azimuth has passed from +pi to -pi
    } rows[] = {
        {"defaults", [](OmbriselData&) {}, 12},
        {"moon facets at 65 degrees, culet towards +y",
         [](OmbriselData& d) { d.moonFacetAngle = 65 * DegreeTruncated, d.culetY = 0.05; }, 11},
    };
    for (const auto& r : rows) {
        const OmbriselData d = With(r.change);
        Model m;
        ASSERT_EQ(BuildModel(d, m), ThreeSided::Outline::Built) << r.what;
        double phi[3];
        for (int k = 0; k < 3; ++k)
            phi[k] = Azimuth(PlaneThrough(Vertex(m, facets[k][0]), Vertex(m, facets[k][1]), Vertex(m, facets[k][2])));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(phi[k] < 0, 10 + k >= r.passage) << r.what << ": facet " << 10 + k;
        EXPECT_EQ(Check(d).refusal, Refusal::None) << r.what;
    }
}

}  // namespace
