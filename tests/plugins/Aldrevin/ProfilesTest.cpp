// Aldrevin's three profiles at their boundaries, and the stone the default record builds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AldrevinModel.h"

namespace {

using namespace Aldrevin;

// h = ratio Lh - 0.5 of the default record: 1.7 x 0.36 - 0.5.
constexpr double DefaultH = 1.7 * 0.36 - 0.5;

TEST(AldrevinNoseProfile, ResultCodesAtTheirBoundaries)
{
    struct Row {
        const char* what;
        double ratio, vp, Lh;
        int result;
        bool writesF;
    };
    const Row rows[] = {
        {"defaults", 1.7, 0.0, 0.36, NoseBuilt, true},
        {"end length below 0", 1.7, 0.0, -0.1, NoseEndNegative, false},
        {"end length exactly 0 passes", 1.7, 0.0, 0.0, NoseBuilt, true},
        {"nose length below 0", 1.7, 0.0, 1.2, NoseLengthNegative, true},
        {"nose length exactly 0 passes its step, then f tan e is 0", 0.5, 0.0, 1.0, NoseTooBlunt, true},
        {"vp 0.8: apex angle past pi/2", 1.7, 0.8, 0.36, NoseAngleTooSteep, true},
        {"vp 0.7", 1.7, 0.7, 0.36, NoseBuilt, true},
        {"vp -0.5: f tan e <= 2", 1.7, -0.5, 0.36, NoseTooBlunt, true},
        {"Lh 0.9: f tan e <= 2", 1.7, 0.0, 0.9, NoseTooBlunt, true},
    };
    for (const Row& r : rows) {
        NoseProfile p;
        EXPECT_EQ(BuildNoseProfile(r.ratio, r.vp, r.ratio * r.Lh - 0.5, 0.3, p), r.result) << r.what;
        EXPECT_EQ(p.f == Unset, !r.writesF) << r.what;
        if (r.result != NoseBuilt) {
            EXPECT_EQ(p.X, Unset) << r.what << ": the point keeps its preset";
        }
    }
}

TEST(AldrevinNoseProfile, WithoutVpTheEllipseIsTheCircleThroughTheWidestRingAndTheApex)
{
    NoseProfile p;
    ASSERT_EQ(BuildNoseProfile(1.7, 0.0, DefaultH, 0.5, p), NoseBuilt);
    const double f = 2.176;
    EXPECT_NEAR(p.f, f, 1e-14);
    EXPECT_NEAR(p.t, (1 + f * f) / 2, 1e-12);
    EXPECT_NEAR(p.q, (1 + f * f) / 2, 1e-12);
    EXPECT_NEAR(p.tMinus1, p.t - 1, 1e-15);
    // On the circle of radius t centred at (1 - t, 0).
    EXPECT_NEAR(std::hypot(p.X + p.tMinus1, p.Y), p.t, 1e-12);

    // d = 0 gives the widest ring's point; the ellipse reaches the apex (0, f) where
    // t cos d = t - 1.
    NoseProfile a, b;
    ASSERT_EQ(BuildNoseProfile(1.7, 0.2, DefaultH, 0.0, a), NoseBuilt);
    EXPECT_NEAR(a.X, 1, 1e-14);
    EXPECT_EQ(a.Y, 0);
    ASSERT_EQ(BuildNoseProfile(1.7, 0.2, DefaultH, std::acos(a.tMinus1 / a.t), b), NoseBuilt);
    EXPECT_NEAR(b.X, 0, 1e-12);
    EXPECT_NEAR(b.Y, b.f, 1e-12);
}

TEST(AldrevinEndProfile, SquarenessBoundsAndResultCodes)
{
    // With h = -0.5 the end length is 0 and w = sqrt(0.5) + 2 vs exactly.
    const double atMax = (MaxEndSquareness - std::sqrt(0.5)) / 2;
    const double atMin = (MinEndSquareness - std::sqrt(0.5)) / 2;
    struct Row {
        const char* what;
        double h, vs;
        int result;
    };
    const Row rows[] = {
        {"defaults", DefaultH, 0.0, EndBuilt},
        {"w = 0.99 passes", -0.5, atMax, EndBuilt},
        {"w just above 0.99", -0.5, atMax + 1e-15, EndSquareness},
        {"w = 0.5 passes", -0.5, atMin, EndBuilt},
        {"w just below 0.5", -0.5, atMin - 1e-15, EndSquareness},
        {"vs 0.3", DefaultH, 0.3, EndSquareness},
        {"vs -0.2", DefaultH, -0.2, EndSquareness},
        {"end length below 0", -0.6, 0.0, EndLengthNegative},
    };
    for (const Row& r : rows) {
        EndProfile p;
        EXPECT_EQ(BuildEndProfile(r.h, r.vs, 0.7, p), r.result) << r.what;
        if (r.result != EndBuilt) {
            EXPECT_EQ(p.X, Unset) << r.what;
            EXPECT_EQ(p.Y, Unset) << r.what;
            EXPECT_EQ(p.s, Unset) << r.what;
        }
    }
}

TEST(AldrevinEndProfile, ShapeFollowsTheSquareness)
{
    const double s = 2 * DefaultH + 1;
    // vs 0: an ellipse quarter.
    for (double b : {0.3, 0.62831853071784, 1.18682389135592}) {
        EndProfile p;
        ASSERT_EQ(BuildEndProfile(DefaultH, 0.0, b, p), EndBuilt);
        EXPECT_NEAR(p.X, std::cos(b), 1e-12) << b;
        EXPECT_NEAR(p.Y, s * std::sin(b), 1e-12) << b;
        EXPECT_NEAR(p.s, 1.224, 1e-14);
    }
    // Any vs: the 45-degree point is (w, s w).
    const double vs = 0.1;
    const double w = std::sqrt(0.5) + 2 * vs / std::sqrt(1 + s * s);
    EndProfile p;
    ASSERT_EQ(BuildEndProfile(DefaultH, vs, 0.7853981633974483, p), EndBuilt);
    EXPECT_NEAR(p.X, w, 1e-12);
    EXPECT_NEAR(p.Y, s * w, 1e-12);
}

TEST(AldrevinSection, SuperellipseLawAndStretch)
{
    double X = 7, Y = 7;
    EXPECT_EQ(BuildSectionPoint(1.0, 0.995, 0.5, X, Y), 0);
    EXPECT_EQ(BuildSectionPoint(1.0, std::nextafter(-1.0, -2.0), 0.5, X, Y), 0);
    EXPECT_EQ(X, 7);
    EXPECT_EQ(Y, 7);
    // -1 is accepted: n = 1, a diamond whose 45-degree point is (0.5, 0.5 r).
    ASSERT_EQ(BuildSectionPoint(2.0, -1.0, 0.7853981633974483, X, Y), 1);
    EXPECT_NEAR(X, 0.5, 1e-12);
    EXPECT_NEAR(Y, 1.0, 1e-12);
    // 0: the ellipse with half-axes 1 and r.
    ASSERT_EQ(BuildSectionPoint(1.5, 0.0, 0.4, X, Y), 1);
    EXPECT_NEAR(X, std::cos(0.4), 1e-12);
    EXPECT_NEAR(Y, 1.5 * std::sin(0.4), 1e-12);
}

// ---------------------------------------------------------------------------------
// The default stone
// ---------------------------------------------------------------------------------

TEST(AldrevinModel, DefaultRecordGivesTheWorkedVertices)
{
    const Profiles p = BuildProfiles(DefaultData);
    ASSERT_TRUE(p.AllBuilt());
    EXPECT_NEAR(p.nose[2].f, 2.176, 1e-13);
    EXPECT_NEAR(p.end[1].s, 1.224, 1e-13);
    Model m;
    BuildModel(p, m);
    const double unit = DefaultData.diameter / 2;
    struct Row {
        int vertex;
        double x, y, z;  // mm
    };
    const Row rows[] = {
        {0, 0, 0, 6.528},
        {1, 0.305276, 1.322294, 5.056401},
        {17, 0.479006, 2.074804, 3.771072},
        {33, 0.617371, 2.674129, 2.081124},
        {49, 0.674853, 2.923110, 0},
        {52, 2.934443, 0.623735, 0},
        {65, 0.545968, 2.364846, -2.158347},
        {81, 0.323208, 1.399966, -3.105327},
        {82, 0.754634, 1.038665, -3.251573},
        {83, 0.909189, 0.660565, -3.404619},
        {84, 1.181035, 0.251037, -3.324673},
        {97, 0, 0, -3.672},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(m.V[r.vertex].x * unit, r.x, 6e-7) << r.vertex;
        EXPECT_NEAR(m.V[r.vertex].y * unit, r.y, 6e-7) << r.vertex;
        EXPECT_NEAR(m.V[r.vertex].z * unit, r.z, 6e-7) << r.vertex;
    }
    // Vertex 49 is 3 (cos 77 degrees, sin 77 degrees); the apexes 6.528 mm above and
    // 3.672 mm below the widest ring.
    EXPECT_NEAR(m.V[49].x * unit, 3 * std::cos(DefaultData.angleC4), 1e-12);
    EXPECT_NEAR(m.V[49].y * unit, 3 * std::sin(DefaultData.angleC4), 1e-12);
    EXPECT_NEAR(m.V[0].z * unit, 6.528, 1e-12);
    EXPECT_NEAR(m.V[97].z * unit, -3.672, 1e-12);
}

TEST(AldrevinModel, RingsAreCirclesAndTheStoneIsSymmetricInBothAxialPlanes)
{
    Model m;
    BuildModel(BuildProfiles(DefaultData), m);
    for (int k = 1; k <= 5; ++k) {
        const double radius = std::hypot(m.V[RingVertex(k, 0)].x, m.V[RingVertex(k, 0)].y);
        for (int j = 0; j < RingSize; ++j) {
            const Point3D& v = m.V[RingVertex(k, j)];
            EXPECT_NEAR(std::hypot(v.x, v.y), radius, 1e-12) << "ring " << k << " point " << j;
            EXPECT_EQ(v.z, m.V[RingVertex(k, 0)].z) << "ring " << k << " point " << j;
        }
    }
    // Point j and its mirror images 7 - j (y negated), 8 + j (both), 15 - j (x negated).
    for (int k = 1; k <= RingCount; ++k)
        for (int j = 0; j < 4; ++j) {
            const Point3D& v = m.V[RingVertex(k, j)];
            EXPECT_EQ(m.V[RingVertex(k, 7 - j)], Point3D(v.x, -v.y, v.z)) << k << " " << j;
            EXPECT_EQ(m.V[RingVertex(k, 8 + j)], Point3D(-v.x, -v.y, v.z)) << k << " " << j;
            EXPECT_EQ(m.V[RingVertex(k, 15 - j)], Point3D(-v.x, v.y, v.z)) << k << " " << j;
        }
}

TEST(AldrevinModel, RefusedProfilesLeaveTheirRingsAtThePresets)
{
    // Lh 1.2: the nose profile refuses at its second step (f written, negative); the end
    // profile builds.
    AldrevinData d = DefaultData;
    d.Lh = 1.2;
    Model m;
    BuildModel(BuildProfiles(d), m);
    EXPECT_NEAR(m.V[NoseApex].z, 3.4 - 4.08, 1e-12);
    EXPECT_EQ(m.V[RingVertex(1, 0)].z, Unset);
    EXPECT_NEAR(m.V[RingVertex(2, 0)].y, Unset * std::sin(d.angleC4), 1e-12);
    // vs 0.3: the end profile refuses; ring 5 goes to height +100, the end apex too.
    d = DefaultData;
    d.vs = 0.3;
    BuildModel(BuildProfiles(d), m);
    EXPECT_EQ(m.V[RingVertex(5, 3)].z, -Unset);
    EXPECT_EQ(m.V[EndApex].z, -Unset);
}

TEST(AldrevinModel, CoplanarFacetsBelowRing5LeaveTheirCrossingAtTheOrigin)
{
    // A diamond section puts the ring-5 and end-tier points of a quadrant on straight lines:
    // the facets through them share one plane and ring-6 point 1 has no crossing. Rounding
    // alone must not place it somewhere along their common line.
    AldrevinData d = DefaultData;
    d.squareEllipse = -1;
    Model m;
    BuildModel(BuildProfiles(d), m);
    EXPECT_EQ(m.V[RingVertex(6, 1)], Point3D(0, 0, 0));
    EXPECT_LT(m.V[RingVertex(6, 0)].z, -0.9) << "the other crossings stay where they are";
    // Barely off the diamond the crossing is well defined again.
    d.squareEllipse = -0.999;
    BuildModel(BuildProfiles(d), m);
    EXPECT_NEAR(m.V[RingVertex(6, 1)].z, -1.0839, 1e-4);
}

}  // namespace
