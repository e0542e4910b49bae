// The five-ray star model from the family library: the two outlines, the stone's points,
// the table measure and the proportion solvers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FiveRayStar.h"
#include "StarTestSupport.h"

namespace {

using namespace FiveRayStar;
using namespace star;

// A quiet NaN is used as a wave power, which the shape selection must treat like any out-of-range
// value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Holds both girdle rings: points 0 to OutlinePoints-1 lie at z = +h and the next OutlinePoints
// copy their x and y at z = -h, as the ratio test checks.
struct Ring {
    Point3D p[2 * OutlinePoints];
    const Point3D& operator[](int j) const { return p[j]; }
};

// Returns the girdle ring by value, so each call builds a fresh ring from the record and the
// outline.
Ring Girdle(const CutData& d, const Outline& outline)
{
    Ring r;
    BuildGirdle(d, outline, r.p);
    return r;
}

// ---------------------------------------------------------------------------------
// Outlines
// ---------------------------------------------------------------------------------

TEST(StarOutline, WorkedOutlinePoints)
{
    struct Row {
        const char* what;
        CutData d;
        Outline outline;
        int j;
        double x, y;
    };
    // Outline coordinates in diameter units. Point 20 traces the closed form below: a = pi/2 - 20
    // pi/40 = 0 and the wave term holds cos(20 pi/8) = 0, which leaves (0.6, 0).
    const Row rows[] = {
        {"wavy tip", ZentravoDefaults, Wavy(), 0, 0, 0.62},
        {"wavy point 4 on the circle", ZentravoDefaults, Wavy(), 4, 0.185410, 0.570634},
        {"wavy point 8 between two tips", ZentravoDefaults, Wavy(), 8, 0.340915, 0.469230},
        {"wavy tip 1", ZentravoDefaults, Wavy(), 16, 0.589655, 0.191591},
        {"wavy point 20 on +x", ZentravoDefaults, Wavy(), 20, 0.6, 0},
        {"five-fold tip", YsoldenDefaults, FiveFold, 0, 0, 0.574713},
    };
    for (const Row& r : rows) {
        const Ring g = Girdle(r.d, r.outline);
        EXPECT_NEAR(g[r.j].x, r.x, 5e-7) << r.what;
        EXPECT_NEAR(g[r.j].y, r.y, 5e-7) << r.what;
    }
    // At j = 0 the five-fold radius 0.5/(1 - c cos 0) equals 0.5/0.87, which matches the default
    // convexity c = 0.13 used below.
    EXPECT_NEAR(Girdle(YsoldenDefaults, FiveFold)[0].y, 0.5 / 0.87, 1e-15);
    const Ring y = Girdle(YsoldenDefaults, FiveFold);
    // Point 8 has cos(8 pi/8) = -1, so its radius is 0.5/(1 + 0.13) = 0.5/1.13, the narrowest
    // point of the five-fold outline.
    EXPECT_NEAR(std::hypot(y[8].x, y[8].y), 0.5 / 1.13, 1e-15);
}

// The closed forms of both outlines: the point j at the angle pi/2 - j pi/40, the wave
// turned against it by j pi/8.
TEST(StarOutline, OutlinesFollowTheirClosedForms)
{
    // A power in [1, 8) raises cos²(g) to its whole part; every other power, NaN included because
    // both comparisons fail, takes the cos²(g)·cos²(2g) shape.
    auto waveShape = [](double power, double g) {
        const double c = std::cos(g);
        if (power >= 1 && power < 8) return std::pow(c * c, std::floor(power));
        return c * c * std::cos(2 * g) * std::cos(2 * g);
    };
    for (double power : {1.0, 1.5, 2.0, 7.0, 7.99, 0.0, 0.99, 8.0, 9.0, -1.0, NaN}) {
        for (double convexity : {0.0, 0.02, 0.08}) {
            CutData d = ZentravoDefaults;
            d.convexity = convexity;
            const Ring g = Girdle(d, Wavy(power));
            for (int j = 0; j < OutlinePoints; ++j) {
                // Point j sits at the angle a, pi/40 further clockwise per step, and its wave
                // offset points along b.
                const double a = Pi / 2 - j * Pi / 40;
                const double b = a - j * Pi / 8;
                // With convexity 0 the offset vanishes and the wavy outline is a circle of radius
                // 0.6.
                const double s = convexity * waveShape(power, j * Pi / 8);
                // The cut-short quarter turn turns the outline by about 3e-13 rad.
                EXPECT_NEAR(g[j].x, 0.6 * std::cos(a) + s * std::cos(b), 1e-12) << power << " " << convexity << " " << j;
                EXPECT_NEAR(g[j].y, 0.6 * std::sin(a) + s * std::sin(b), 1e-12) << power << " " << convexity << " " << j;
            }
        }
    }
    for (double convexity : {0.0, 0.13, -0.2}) {
        CutData d = YsoldenDefaults;
        d.convexity = convexity;
        const Ring g = Girdle(d, FiveFold);
        for (int j = 0; j < OutlinePoints; ++j) {
            const double a = Pi / 2 - j * Pi / 40;
            // The five-fold radius grows where cos(j pi/8) has the sign of the convexity; a
            // negative convexity shrinks the tips instead.
            const double r = 0.5 / (1 - convexity * std::cos(j * Pi / 8));
            EXPECT_NEAR(g[j].x, r * std::cos(a), 1e-15) << convexity << " " << j;
            EXPECT_NEAR(g[j].y, r * std::sin(a), 1e-15) << convexity << " " << j;
        }
    }
}

// 1.5 equals 1 and 7.5 equals 7 because only floor(power) is used, and every power outside [1, 8)
// gives the same ring as 0.
TEST(StarOutline, WavePowerSelectsTheShapeByItsWholePart)
{
    auto same = [](double p, double q) {
        const Ring a = Girdle(ZentravoDefaults, Wavy(p));
        const Ring b = Girdle(ZentravoDefaults, Wavy(q));
        // Compares bit for bit, which is stricter than any tolerance and so proves the two powers
        // take the same computation path.
        return SameBytes(a.p, b.p, sizeof a.p);
    };
    EXPECT_TRUE(same(1.5, 1.0));
    EXPECT_TRUE(same(7.5, 7.0));
    for (double p : {8.0, 9.0, -1.0, 0.5, 1e300}) EXPECT_TRUE(same(p, 0.0)) << p;
    EXPECT_FALSE(same(7.0, 8.0));
    EXPECT_FALSE(same(2.0, 1.0));
}

TEST(StarOutline, RatioStretchesXAndTheRingsShareTheirOutline)
{
    // Every check runs on both plug-ins' defaults with their own outline.
    for (const auto& [defaults, outline] : {std::pair{ZentravoDefaults, Wavy()}, std::pair{YsoldenDefaults, FiveFold}}) {
        CutData stretched = defaults;
        stretched.ratio = 1.3;
        const Ring a = Girdle(defaults, outline);
        const Ring b = Girdle(stretched, outline);
        // Half the girdle thickness in diameter units; the rings sit at +h and -h.
        const double h = defaults.girdle / 2;
        for (int j = 0; j < OutlinePoints; ++j) {
            // The ratio multiplies x alone; y must stay exactly equal, not merely close.
            EXPECT_NEAR(b[j].x, 1.3 * a[j].x, 1e-15) << j;
            EXPECT_EQ(b[j].y, a[j].y) << j;
            EXPECT_EQ(b[j].z, h);
            EXPECT_EQ(b[OutlinePoints + j].x, b[j].x);
            EXPECT_EQ(b[OutlinePoints + j].y, b[j].y);
            EXPECT_EQ(b[OutlinePoints + j].z, -h);
        }
    }
}

// ---------------------------------------------------------------------------------
// Vertices
// ---------------------------------------------------------------------------------

struct VertexFigure {
    int vertex;
    double x, y, z;  // mm
};

void ExpectVertices(const CutData& d, const Outline& outline, std::initializer_list<VertexFigure> figures)
{
    // BuildVertices writes into v through the last member of the DiamondCutting, with the others
    // left null or zero; it returns 1 on success.
    Point3D v[QV_MaxVertices];
    DiamondCutting diam{nullptr, nullptr, 0, v};
    ASSERT_EQ(BuildVertices(&diam, d, outline), 1);
    for (const VertexFigure& f : figures) {
        // Vertex figures are in mm, that is record fractions times the diameter.
        EXPECT_NEAR(v[f.vertex].x, f.x, 5e-7) << "vertex " << f.vertex;
        EXPECT_NEAR(v[f.vertex].y, f.y, 5e-7) << "vertex " << f.vertex;
        EXPECT_NEAR(v[f.vertex].z, f.z, 5e-7) << "vertex " << f.vertex;
    }
}

TEST(StarVertices, ZentravoDefaults)
{
    ExpectVertices(ZentravoDefaults, Wavy(),
                   {{0, 1.012982, 1.394250, 1.02},      {2, 0, -1.723387, 1.02},
                    {5, 0, 3.084496, 0.66},             {7, 1.813021, -2.495410, 0.66},
                    {10, 0, 3.72, 0.3},                 {11, 0.328953, 3.680165, 0.187178},
                    {18, 2.045493, 2.815379, -0.029417}, {90, 0, 3.72, -0.3},
                    {94, 1.112461, 3.423803, -0.3},     {95, 1.390087, 3.313540, -0.217838},
                    {170, 0, 3.163612, -1.26},          {175, 0, 2.830085, -1.559676},
                    {180, 0.954308, 1.313492, -2.299367}, {185, 0, 0, -2.94}});
}

// Same diameter of 6: the tip 0.574713 × 6 = 3.448276 at the girdle top 0.18, so the girdle here
// is 0.06.
TEST(StarVertices, YsoldenDefaults)
{
    ExpectVertices(YsoldenDefaults, FiveFold,
                   {{0, 0.883769, 1.216404, 0.9},
                    {5, 0, 2.812772, 0.54},
                    {10, 0, 3.448276, 0.18},
                    {18, 1.560492, 2.147833, 0.274421},
                    {94, 0.927051, 2.853170, -0.18},
                    {170, 0, 2.458269, -1.14},
                    {185, 0, 0, -2.82}});
}

TEST(StarVertices, TiersLieAtTheirLevelsAndTurnFiveFold)
{
    for (const auto& [d, outline] : {std::pair{ZentravoDefaults, Wavy()}, std::pair{YsoldenDefaults, FiveFold}}) {
        Point3D v[QV_MaxVertices];
        DiamondCutting diam{nullptr, nullptr, 0, v};
        ASSERT_EQ(BuildVertices(&diam, d, outline), 1);
        const double D = d.diameter;
        const double h = d.girdle / 2;
        for (int k = 0; k < Sectors; ++k) {
            // Each tier's height is its record level above or below the girdle half plus h, times
            // the diameter.
            EXPECT_NEAR(v[TableVertex + k].z, (h + d.crownHeight) * D, 1e-14);
            EXPECT_NEAR(v[StarVertex + k].z, (h + d.crownMiddle) * D, 1e-14);
            EXPECT_NEAR(v[CornerVertex + k].z, -(h + d.pavilionCornerDepth) * D, 1e-14);
            // With ratio 1 every tier is the first one turned by -72 k degrees.
            const double a = -72.0 * k * Pi / 180;
            for (int first : {TableVertex, StarVertex, CornerVertex, LowerMeetVertex, MainMeetVertex}) {
                const Point3D& p = v[first];
                const Point3D& q = v[first + k];
                EXPECT_NEAR(q.x, p.x * std::cos(a) - p.y * std::sin(a), 1e-9) << first << " " << k;
                EXPECT_NEAR(q.y, p.x * std::sin(a) + p.y * std::cos(a), 1e-9) << first << " " << k;
                EXPECT_NEAR(q.z, p.z, 1e-12) << first << " " << k;
            }
        }
        // The corner points of the lower ring stay on the girdle bottom; the star tips of the
        // upper ring on its top.
        for (int k = 0; k < Sectors; ++k) {
            // Ring points 0, 4 and 12 of each sector must lie exactly, not just nearly, on the
            // girdle bottom.
            for (int t : {0, 4, 12}) EXPECT_EQ(v[LowerRingVertex + SectorSpan * k + t].z, -h * D) << k << " " << t;
            EXPECT_EQ(v[UpperRingVertex + SectorSpan * k].z, h * D) << k;
        }
    }
}

TEST(StarVertices, StoneIsSymmetricToThePlaneXZeroForAnyRatio)
{
    for (double ratio : {0.8, 1.0, 1.3}) {
        CutData d = ZentravoDefaults;
        d.ratio = ratio;
        Stone s;
        BuildStone(d, Wavy(), s);
        // Index j pairs with OutlinePoints - j across the plane x = 0; j = 0 has no partner under
        // this indexing and is skipped.
        for (int j = 1; j < OutlinePoints / 2; ++j) {
            EXPECT_NEAR(s.U[j].x, -s.U[OutlinePoints - j].x, 1e-12) << ratio << " " << j;
            EXPECT_NEAR(s.U[j].z, s.U[OutlinePoints - j].z, 1e-12) << ratio << " " << j;
            EXPECT_NEAR(s.L[j].z, s.L[OutlinePoints - j].z, 1e-12) << ratio << " " << j;
        }
        // Entries 0 and 4 of s.T mirror each other and entry 2 lies on x = 0, for every ratio
        // tried.
        EXPECT_NEAR(s.T[0].x, -s.T[4].x, 1e-12);
        EXPECT_NEAR(s.T[0].y, s.T[4].y, 1e-12);
        EXPECT_NEAR(s.T[2].x, 0, 1e-12);
    }
}

// ---------------------------------------------------------------------------------
// Table measure and proportion solvers
// ---------------------------------------------------------------------------------

TEST(StarSolvers, TableMeasuresItsYExtent)
{
    // The measure is the table's y extent: for Zentravo, s.T[4].y - s.T[2].y = 0.232375 + 0.287231
    // = 0.519606.
    EXPECT_NEAR(MeasureTable(ZentravoDefaults, Wavy()), 0.519606196063, 1e-12);
    EXPECT_NEAR(MeasureTable(YsoldenDefaults, FiveFold), 0.453326995640, 1e-12);
    Stone s;
    BuildStone(ZentravoDefaults, Wavy(), s);
    EXPECT_NEAR(s.T[4].y, 0.232375, 5e-7);
    EXPECT_NEAR(s.T[2].y, -0.287231, 5e-7);
}

TEST(StarSolvers, SolveTableIsExactAtRatioOneAndOneStepElsewhere)
{
    CutData d = ZentravoDefaults;
    // At ratio 1 one solve hits the target exactly; at ratio 1.3 the same single step lands at
    // 0.454593 instead of 0.45.
    ASSERT_EQ(SolveTable(d, Wavy(), 0.45), 1);
    EXPECT_NEAR(d.crownAngleUp, 0.344637961171, 1e-12);
    EXPECT_NEAR(MeasureTable(d, Wavy()), 0.45, 1e-12);
    CutData others = d;
    others.crownAngleUp = ZentravoDefaults.crownAngleUp;
    // The byte comparison proves SolveTable writes only crownAngleUp.
    EXPECT_TRUE(SameBytes(&others, &ZentravoDefaults, sizeof others)) << "only the star angle changes";

    CutData wide = ZentravoDefaults;
    wide.ratio = 1.3;
    ASSERT_EQ(SolveTable(wide, Wavy(), 0.45), 1);
    EXPECT_NEAR(MeasureTable(wide, Wavy()), 0.454593, 5e-7);
}

TEST(StarSolvers, SolveTableRefusesAZeroDivisor)
{
    // Level star planes never reach the table level: every table corner falls on the origin
    // and the table has no extent.
    CutData level = ZentravoDefaults;
    level.crownAngleUp = 0;
    CutData before = level;
    // Guards the fixture itself, so the SolveTable expectations below really exercise a table of
    // no extent.
    ASSERT_EQ(MeasureTable(level, Wavy()), 0) << "the fixture must give a table of no extent";
    EXPECT_EQ(SolveTable(level, Wavy(), 0.45), 0);
    // A refused solve must leave the record untouched, byte for byte.
    EXPECT_TRUE(SameBytes(&level, &before, sizeof level));

    // A table whose lower share reaches star point 2 exactly: the star plane would stand
    // vertical (the arc tangent of an infinity is a finite right angle).
    CutData d = ZentravoDefaults;
    Stone s;
    BuildStone(d, Wavy(), s);
    // r is the share of the table's extent below y = 0: 0.287231 / 0.519606 ≈ 0.553 at the
    // defaults.
    const double r = -s.T[2].y / (s.T[4].y - s.T[2].y);
    // x is the target table size at which -S[2].y - r·x is zero; the neighbouring doubles are
    // tried because the division rounds.
    double x = -s.S[2].y / r;
    for (double candidate : {x, std::nextafter(x, 0.0), std::nextafter(x, 1.0)})
        if (-s.S[2].y - r * candidate == 0) x = candidate;
    ASSERT_EQ(-s.S[2].y - r * x, 0) << "the fixture must hit the zero divisor";
    before = d;
    EXPECT_EQ(SolveTable(d, Wavy(), x), 0);
    EXPECT_TRUE(SameBytes(&d, &before, sizeof d));
}

TEST(StarSolvers, ScaleCrownWorkedFigures)
{
    // A factor of 1 must reproduce the default heights and both angles.
    CutData same = ZentravoDefaults;
    ScaleCrown(same, Wavy(), 1);
    EXPECT_NEAR(same.crownHeight, 0.12, 1e-15);
    EXPECT_NEAR(same.crownMiddle, 0.06, 1e-15);
    EXPECT_NEAR(same.crownAngle, ZentravoDefaults.crownAngle, 1e-12);
    EXPECT_NEAR(same.crownAngleUp, ZentravoDefaults.crownAngleUp, 1e-12);

    // Factor 1.5 multiplies both crown heights, 0.12 to 0.18 and 0.06 to 0.09, and steepens each
    // slope to match.
    CutData d = ZentravoDefaults;
    ScaleCrown(d, Wavy(), 1.5);
    EXPECT_NEAR(d.crownHeight, 0.18, 1e-12);
    EXPECT_NEAR(d.crownMiddle, 0.09, 1e-12);
    EXPECT_NEAR(d.crownAngle, 0.809931614863, 1e-12);
    EXPECT_NEAR(d.crownAngleUp, 0.610364454981, 1e-12);
    // Each slope becomes atan(f tan(angle)).
    EXPECT_NEAR(d.crownAngle, std::atan(1.5 * std::tan(ZentravoDefaults.crownAngle)), 1e-12);
    EXPECT_NEAR(d.crownAngleUp, std::atan(1.5 * std::tan(ZentravoDefaults.crownAngleUp)), 1e-12);
}

TEST(StarSolvers, ScalePavilionWorkedFigures)
{
    // Factor 1.5 multiplies both pavilion depths, 0.44 to 0.66 and 0.16 to 0.24, and the angles
    // follow the same atan(f tan) rule.
    CutData d = ZentravoDefaults;
    ScalePavilion(d, Wavy(), 1.5);
    EXPECT_NEAR(d.pavilionDepth, 0.66, 1e-15);
    EXPECT_NEAR(d.pavilionCornerDepth, 0.24, 1e-15);
    EXPECT_NEAR(d.pavilionAngle, 1.030178789131, 1e-12);
    EXPECT_NEAR(d.pavilionAngleDown, 0.631620007702, 1e-12);

    CutData same = ZentravoDefaults;
    ScalePavilion(same, Wavy(), 1);
    EXPECT_NEAR(same.pavilionAngle, ZentravoDefaults.pavilionAngle, 1e-12);
    EXPECT_NEAR(same.pavilionAngleDown, ZentravoDefaults.pavilionAngleDown, 1e-12);
}

TEST(StarSolvers, WavePowerStepper)
{
    struct Row {
        double stored, written, result;
    };
    // Each row is a stored power, the value written against it, and the exact power left
    // afterwards; NaN and 1e9 are included as written values.
    const Row rows[] = {
        {1, 5, 2}, {2, 2, 1}, {1, 1, 1}, {3, 0, 2}, {1.5, 1.6, 2.5}, {3, NaN, 2}, {1.5, 1, 1}, {20, 1e9, 21},
    };
    for (const Row& r : rows) {
        double power = r.stored;
        // StepWavePower updates the stored power in place; the result is compared exactly, with no
        // tolerance.
        StepWavePower(r.written, power);
        EXPECT_EQ(power, r.result) << "stored " << r.stored << ", written " << r.written;
    }
}

}  // namespace
