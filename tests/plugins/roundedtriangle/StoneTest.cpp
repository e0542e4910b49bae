// The stones of both cuts built from their records (family library): the worked vertices,
// the crown fraction, the pavilion constructions, the pavilion rescaling, and InitVertex's
// refusal to write a stone that cannot be built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "RoundedTestSupport.h"
#include "RoundedTriangle.h"

namespace {

using cuttest::DegreeTruncated;
using namespace RoundedTriangle;
using rounded::BrovanelDefaults;
using rounded::Near;
using rounded::TorquemilDefaults;

struct VertexFigure {
    int index;
    // Six decimals are why ExpectFigures allows 6e-7, a little over half a unit in the last
    // printed place.
    double x, y, z;  // mm, to six decimals
};

void ExpectFigures(const Point3D* v, const std::vector<VertexFigure>& figures)
{
    for (const VertexFigure& f : figures) {
        // Each coordinate is checked separately, so a failure names the vertex and the axis that
        // is off.
        EXPECT_NEAR(v[f.index].x, f.x, 6e-7) << "vertex " << f.index;
        EXPECT_NEAR(v[f.index].y, f.y, 6e-7) << "vertex " << f.index;
        EXPECT_NEAR(v[f.index].z, f.z, 6e-7) << "vertex " << f.index;
    }
}

// EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value. A
// failed build is reported, and the buffer is returned as it stands.
std::vector<Point3D> BrovanelVertices(const BrovanelData& d)
{
    std::vector<Point3D> v(QV_MaxVertices);
    EXPECT_EQ(Brovanel::BuildVertices(d, v.data()), 1);
    return v;
}

std::vector<Point3D> TorquemilVertices(const TorquemilData& d)
{
    std::vector<Point3D> v(QV_MaxVertices);
    EXPECT_EQ(Torquemil::BuildVertices(d, v.data()), 1);
    return v;
}

// The inclination of the plane through three vertices, as PavilionInclination measures it.
double Inclination(const std::vector<Point3D>& v, int a, int b, int c)
{
    return PavilionInclination(PlaneThrough(v[a], v[b], v[c]));
}

TEST(BrovanelStone, DefaultsGiveTheWorkedVertices)
{
    const auto v = BrovanelVertices(BrovanelDefaults);
    // Vertices 1 and 49 share x and y and differ only in height, 0.065810 against 0.018044.
    ExpectFigures(v.data(), {
                                {0, 0, 3.278467, 0.165},
                                {1, 0.327006, 3.233052, 0.065810},   // lowered onto its upper girdle facet
                                {49, 0.327006, 3.233052, 0.018044},  // raised onto its lower girdle facet
                                {96, 0.692142, 1.646685, 1.005249},
                                {102, 0, 2.659730, 0.744217},
                                {103, 1.925003, 1.111401, 0.744217},
                                {108, 1.033711, 2.452638, -0.765},
                                {114, 0, 2.039723, -1.065},
                                {115, 1.577499, 0.910770, -1.065},
                                {120, 0.482206, 0.278402, -2.165596},
                                {121, 0, -0.556804, -2.165596},
                                {123, 0, 0, -2.339561},
                            });
}

TEST(BrovanelStone, PavilionFacetsHaveTheRecordsAngles)
{
    const auto v = BrovanelVertices(BrovanelDefaults);
    // The tolerance of 1e-12 demands that each facet plane reproduces the record's angle to
    // rounding error, not merely approximately.
    EXPECT_NEAR(Inclination(v, 114, 113, 48), 36 * DegreeTruncated, 1e-12) << "corner facet 85";
    EXPECT_NEAR(Inclination(v, 115, 108, 56), 45 * DegreeTruncated, 1e-12) << "flank facet 86";
    EXPECT_NEAR(Inclination(v, 123, 122, 114), 32 * DegreeTruncated, 1e-12) << "main facet 103";
}

TEST(TorquemilStone, SharesTheCrownAndGirdlePlanAndGivesTheWorkedPavilion)
{
    const auto t = TorquemilVertices(TorquemilDefaults);
    const auto b = BrovanelVertices(BrovanelDefaults);
    // Only x and y are compared. Heights differ, for example vertex 0 at 0.165 here against 0.12
    // for Torquemil, and vertex 96 at 1.005249 against 0.960249, both 0.045 apart.
    for (int i = 0; i < FirstPavilionPoint; ++i) {
        if (i >= FirstLowerEdge && i < FirstTableCorner) continue;
        EXPECT_NEAR(t[i].x, b[i].x, 1e-12) << i;
        EXPECT_NEAR(t[i].y, b[i].y, 1e-12) << i;
    }
    // Vertices 108 to 111 share one height, -2.133839, and vertex 114 lies on the axis below them
    // at -2.637299.
    ExpectFigures(t.data(), {
                                {0, 0, 3.278467, 0.12},
                                {96, 0.692142, 1.646685, 0.960249},
                                {108, 0, 0.734464, -2.133839},
                                {109, 0.531575, 0.306905, -2.133839},
                                {110, 0.636065, -0.367232, -2.133839},
                                {111, 0, -0.613810, -2.133839},
                                {114, 0, 0, -2.637299},
                            });
}

// The crown points lie at the fraction h of the way from the apex to the bezels' corner
// points: h = J = 1.2071... table for a square-table factor of 0, the girdle for 1, and
// 1 - table for -1.
TEST(CrownAndGirdle, SquareTableFactorMovesTheCrownPoints)
{
    struct Case {
        double squareTable, h;
    };
    // h is linear in the factor between 0 and 1: the case 0.5 gives (0.7242640687119285 + 1) / 2 =
    // 0.8621320343559642.
    for (const Case& c : {Case{0, 0.7242640687119285}, Case{1, 1}, Case{-1, 0.4}, Case{0.5, 0.8621320343559642}}) {
        BrovanelData d = BrovanelDefaults;
        d.squareTable = c.squareTable;
        Girdle g;
        Point3D v[Brovanel::VertexCount];
        ASSERT_TRUE(BuildCrownAndGirdle(ShapeOf(d), g, v));
        // The apex sits tan(crownAngle) / 2 above the girdle top, which lies at d.girdle / 2.
        const Point3D apex(0, 0, d.girdle / 2 + std::tan(d.crownAngle) / 2);
        for (int k = 0; k < Bezels; ++k) {
            const Point3D& p = v[FirstCrownPoint + k];
            EXPECT_TRUE(Near(p.x, apex.x + c.h * (g.Q[k].x - apex.x))) << c.squareTable << " point " << k;
            EXPECT_TRUE(Near(p.y, apex.y + c.h * (g.Q[k].y - apex.y))) << c.squareTable << " point " << k;
            // Height is interpolated towards the girdle top rather than towards Q's height, since
            // the crown points are compared against the girdle plane.
            EXPECT_TRUE(Near(p.z, apex.z + c.h * (d.girdle / 2 - apex.z))) << c.squareTable << " point " << k;
        }
    }
}

TEST(TorquemilStone, KiteFacetsStayPlanarWhereverTheCuletGoes)
{
    const auto facets = rounded::Facets(Torquemil::SidesTable.data());
    const auto base = TorquemilVertices(TorquemilDefaults);
    for (const auto& [cx, cy] : {std::pair{0.05, 0.0}, std::pair{0.0, -0.08}, std::pair{-0.1, 0.07}}) {
        TorquemilData d = TorquemilDefaults;
        d.culetX = cx;
        d.culetY = cy;
        const auto v = TorquemilVertices(d);
        for (int k = 0; k < Bezels; ++k) {
            // For each culet offset, all Bezels kite facets from index 85 onward must stay flat to
            // 1e-12.
            EXPECT_LE(rounded::PlanarityError(facets[85 + k], v.data(), 6), 1e-12)
                << cx << ", " << cy << " facet " << 85 + k;
            // Each pavilion point is 0.8 of the way to the culet, so it moves by 0.8 of the offset.
            EXPECT_NEAR(v[FirstPavilionPoint + k].x - base[FirstPavilionPoint + k].x, 0.8 * cx * 6, 1e-12);
            EXPECT_NEAR(v[FirstPavilionPoint + k].y - base[FirstPavilionPoint + k].y, 0.8 * cy * 6, 1e-12);
        }
        // The culet moves by the whole offset, against 0.8 of it for the pavilion points.
        EXPECT_NEAR(v[Torquemil::Culet].x, cx * 6, 1e-15);
        EXPECT_NEAR(v[Torquemil::Culet].y, cy * 6, 1e-15);
    }
}

TEST(TorquemilStone, LevelZeroPutsThePavilionPointsAtTheBezelCornersOnTheLowerPlane)
{
    TorquemilData d = TorquemilDefaults;
    d.pavilionLevel = 0;
    Torquemil::Stone s;
    ASSERT_TRUE(Torquemil::BuildStone(d, s));
    // With level 0, each pavilion point coincides with its bezel corner Q[k] at the girdle's lower
    // face, -girdle / 2.
    for (int k = 0; k < Bezels; ++k) {
        EXPECT_NEAR(s.v[FirstPavilionPoint + k].x, s.girdle.Q[k].x, 1e-15) << k;
        EXPECT_NEAR(s.v[FirstPavilionPoint + k].y, s.girdle.Q[k].y, 1e-15) << k;
        EXPECT_NEAR(s.v[FirstPavilionPoint + k].z, -d.girdle / 2, 1e-15) << k;
    }
}

TEST(SidesTables, BothCutsShareTheTableToGirdleFacets)
{
    const auto brovanel = rounded::Facets(Brovanel::SidesTable.data());
    const auto torquemil = rounded::Facets(Torquemil::SidesTable.data());
    // Asserted first so that reading index SharedFacetCount of torquemil two lines below stays in
    // range.
    ASSERT_GT(torquemil.size(), size_t(SharedFacetCount));
    for (int n = 0; n < SharedFacetCount; ++n) EXPECT_EQ(brovanel[n], torquemil[n]) << "facet " << n;
    // The first facet after the shared block must differ, so the shared count is exactly right and
    // not merely a lower bound.
    EXPECT_NE(brovanel[SharedFacetCount], torquemil[SharedFacetCount]);
    // Besides the split facets, the raw table entries must also match up to SharedSidesEntries.
    EXPECT_TRUE(std::equal(Brovanel::SidesTable.begin(), Brovanel::SidesTable.begin() + SharedSidesEntries,
                           Torquemil::SidesTable.begin()));
}

// ---------------------------------------------------------------------------------
// Brovanel's pavilion measure and rescaling
// ---------------------------------------------------------------------------------

TEST(BrovanelPavilion, DepthOfTheDefaults)
{
    EXPECT_TRUE(Near(Brovanel::MeasurePavilionDepth(BrovanelDefaults), 0.36242675657737305));
}

TEST(BrovanelPavilion, ScalingToDepthPointFourFiveGivesTheWorkedRecord)
{
    BrovanelData d = BrovanelDefaults;
    // The factor is 0.45 / 0.362427 ≈ 1.24163, so the depths become 0.12416 and 0.18624, which are
    // that factor times 0.1 and 0.15.
    ASSERT_TRUE(Brovanel::ScalePavilion(d, 0.45 / Brovanel::MeasurePavilionDepth(d)));
    EXPECT_TRUE(Near(d.pavilionAngle, 0.6598450420771713));
    EXPECT_TRUE(Near(d.cornerAngle, 0.7339725306970228));
    EXPECT_TRUE(Near(d.flankAngle, 0.8927757358594217));
    EXPECT_TRUE(Near(d.junctionDepth, 0.12416301827426786));
    EXPECT_TRUE(Near(d.axisDepth, 0.18624452741140177));
    EXPECT_TRUE(Near(Brovanel::MeasurePavilionDepth(d), 0.45));
    // The five scaled fields are copied back from the defaults, so the byte comparison shows that
    // every other field is untouched.
    BrovanelData rest = d;
    rest.pavilionAngle = BrovanelDefaults.pavilionAngle;
    rest.cornerAngle = BrovanelDefaults.cornerAngle;
    rest.flankAngle = BrovanelDefaults.flankAngle;
    rest.junctionDepth = BrovanelDefaults.junctionDepth;
    rest.axisDepth = BrovanelDefaults.axisDepth;
    EXPECT_TRUE(rounded::SameBytes(&rest, &BrovanelDefaults, sizeof rest)) << "no other field changes";
}

TEST(BrovanelPavilion, ScalingTurnsEachAngleToAtanOfTheScaledTangent)
{
    // A factor of 1 must leave everything as it was; 0.5 and 1.7 shrink and stretch the pavilion.
    for (double f : {1.0, 0.5, 1.7}) {
        BrovanelData d = BrovanelDefaults;
        // A ratio off the default checks the rule on a shape other than the worked one.
        d.ratio = 1.2;
        const BrovanelData old = d;
        const double depth = Brovanel::MeasurePavilionDepth(d);
        ASSERT_TRUE(Brovanel::ScalePavilion(d, f));
        // Angles scale through their tangents while depths scale linearly, so the measured depth
        // scales by exactly f.
        EXPECT_NEAR(d.pavilionAngle, std::atan(f * std::tan(old.pavilionAngle)), 1e-12) << f;
        EXPECT_NEAR(d.cornerAngle, std::atan(f * std::tan(old.cornerAngle)), 1e-12) << f;
        EXPECT_NEAR(d.flankAngle, std::atan(f * std::tan(old.flankAngle)), 1e-12) << f;
        EXPECT_NEAR(d.junctionDepth, f * old.junctionDepth, 1e-15) << f;
        EXPECT_NEAR(d.axisDepth, f * old.axisDepth, 1e-15) << f;
        EXPECT_EQ(d.lowerFacetsDepth, old.lowerFacetsDepth);
        EXPECT_NEAR(Brovanel::MeasurePavilionDepth(d), f * depth, 1e-12) << f;
    }
}

TEST(BrovanelPavilion, NothingToMeasureWithoutAnOutline)
{
    BrovanelData d = BrovanelDefaults;
    d.girdleAngle = 62 * DegreeTruncated;
    // With no outline there is nothing to measure, so the depth comes back as NaN.
    EXPECT_TRUE(std::isnan(Brovanel::MeasurePavilionDepth(d)));
    const BrovanelData before = d;
    // Rescaling fails instead of dividing by a NaN depth, and the record must stay byte-identical.
    EXPECT_FALSE(Brovanel::ScalePavilion(d, 2));
    EXPECT_TRUE(rounded::SameBytes(&d, &before, sizeof d));
}

// ---------------------------------------------------------------------------------
// InitVertex writes whole stones only
// ---------------------------------------------------------------------------------

TEST(BuildVertices, StonesThatCannotBeBuiltLeaveTheVerticesAlone)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const Point3D marker(-7, -7, -7);
    struct BrovanelCase {
        const char* what;
        // A pointer to member lets one loop set a different field for each case.
        double BrovanelData::*field;
        double value;
    };
    for (const BrovanelCase& c : {BrovanelCase{"outline fails", &BrovanelData::girdleAngle, 62 * DegreeTruncated},
                                  BrovanelCase{"h0 NaN", &BrovanelData::junctionDepth, NaN},
                                  BrovanelCase{"D infinite", &BrovanelData::diameter, INFINITY}}) {
        BrovanelData d = BrovanelDefaults;
        d.*c.field = c.value;
        // Every slot is prefilled with the marker, so any partial write before the failure would
        // show.
        std::vector<Point3D> v(QV_MaxVertices, marker);
        EXPECT_EQ(Brovanel::BuildVertices(d, v.data()), 0) << c.what;
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [&](const Point3D& p) { return p == marker; })) << c.what;
    }
    struct TorquemilCase {
        const char* what;
        double TorquemilData::*field;
        double value;
    };
    // The same three kinds of failure for Torquemil: the outline cannot be built, a NaN input, and
    // an infinite input.
    for (const TorquemilCase& c : {TorquemilCase{"outline fails", &TorquemilData::girdleAngle, 62 * DegreeTruncated},
                                   TorquemilCase{"culet offset NaN", &TorquemilData::culetX, NaN},
                                   TorquemilCase{"pavilion angle infinite", &TorquemilData::pavilionAngle, INFINITY}}) {
        TorquemilData d = TorquemilDefaults;
        d.*c.field = c.value;
        std::vector<Point3D> v(QV_MaxVertices, marker);
        EXPECT_EQ(Torquemil::BuildVertices(d, v.data()), 0) << c.what;
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [&](const Point3D& p) { return p == marker; })) << c.what;
    }
}

}  // namespace
