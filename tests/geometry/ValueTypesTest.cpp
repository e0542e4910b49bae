// Tests of the geometry value types: vectors, unit vectors, angles, matrices and rotations.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "Geometry1.h"
#include "GeometryTestSupport.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Compares all nine entries through Row(i).Component(j) and reports each entry that is more than
// tolerance apart on its own, tagged with its [row][column], so one failure shows where the
// matrices differ and the loop does not stop at the first one.
void ExpectMatrixNear(const Matrix3& expected, const Matrix3& actual, double tolerance) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(expected.Row(i).Component(j), actual.Row(i).Component(j), tolerance)
                << "entry [" << i << "][" << j << "]";
        }
    }
}

// Exact counterpart of ExpectMatrixNear, for results that must agree bit for bit, such as an
// inverse computed in place and one written into another matrix, or a transpose built two ways
// from the same integers.
void ExpectMatrixEq(const Matrix3& expected, const Matrix3& actual) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(expected.Row(i).Component(j), actual.Row(i).Component(j))
                << "entry [" << i << "][" << j << "]";
        }
    }
}

// Builds the identity through Identity() rather than a constructor, so every comparison against it
// also exercises that method; BuildersAndDeterminants checks it against the explicit three-row
// form.
Matrix3 IdentityMatrix() {
    Matrix3 m;
    m.Identity();
    return m;
}

// Only the constructors that take values normalise. The default and the all-zero ones stay at zero
// instead of dividing by a zero length. (3, 0, 4) of length 5 becomes (0.6, 0, 0.8), and (-3, 4)
// becomes (-0.6, 0.8). The comparisons are exact, because each quotient rounds to the same double
// as its literal.
TEST(UnitVectors, AreNormalisedOnlyWhenBuiltFromValues) {
    EXPECT_EQ(UnitVector3D(), Vector3D(0, 0, 0));
    EXPECT_EQ(UnitVector3D(0, 0, 0), Vector3D(0, 0, 0));
    EXPECT_EQ(UnitVector3D(3, 0, 4), Vector3D(0.6, 0, 0.8));
    EXPECT_EQ(UnitVector3D(Vector3D(0, -2, 0)), Vector3D(0, -1, 0));
    EXPECT_EQ(UnitVector2D(), Vector2D(0, 0));
    EXPECT_EQ(UnitVector2D(0, 0), Vector2D(0, 0));
    EXPECT_EQ(UnitVector2D(Vector2D(-3, 4)), Vector2D(-0.6, 0.8));
}

// normer normalises in place and returns false on a zero vector, which must stay at zero. Unit
// returns a normalised copy, here (0, 3, 4) divided by 5, and leaves its source alone; for a zero
// vector it gives zero back.
TEST(UnitVectors, NormerFailsOnZeroAndLeavesTheVector) {
    Vector3D zero;
    EXPECT_FALSE(zero.normer());
    EXPECT_EQ(zero, Vector3D(0, 0, 0));
    Vector2D flat(0, 0);
    EXPECT_FALSE(flat.normer());
    Vector3D v(0, 3, 4);
    EXPECT_EQ(v.Unit(), Vector3D(0, 0.6, 0.8));
    EXPECT_EQ(v, Vector3D(0, 3, 4)) << "Unit must not change the vector";
    EXPECT_EQ(Vector2D(0, 0).Unit(), Vector2D(0, 0));
}

// Component and Row accept any index. 0 and 1 select the first and second entries, and every other
// index, negative or too large, selects the last one. This holds for reading and for the returned
// references alike, which is why writing through Component(7) changes z and writing through
// Row(-3) replaces row 2.
TEST(ValueTypes, ComponentAndRowClampOutOfRangeIndices) {
    Vector3D v(1, 2, 3);
    EXPECT_EQ(v.Component(0), 1);
    EXPECT_EQ(v.Component(1), 2);
    EXPECT_EQ(v.Component(5), 3);
    EXPECT_EQ(v.Component(-1), 3);
    v.Component(7) = 9;
    EXPECT_EQ(v.z, 9);

    Point2D p(4, 5);
    EXPECT_EQ(p.Component(0), 4);
    EXPECT_EQ(p.Component(-1), 5);
    p.Component(3) = 6;
    EXPECT_EQ(p.y, 6);

    Matrix3 m(Vector3D(1, 2, 3), Vector3D(4, 5, 6), Vector3D(7, 8, 9));
    EXPECT_EQ(m.Row(7), Vector3D(7, 8, 9));
    m.Row(-3) = Vector3D(0, 0, 1);
    EXPECT_EQ(m.row[2], Vector3D(0, 0, 1));
    Matrix2 m2(Vector2D(1, 2), Vector2D(3, 4));
    EXPECT_EQ(m2.Row(9), Vector2D(3, 4));
}

// A point difference runs from the second point to the first, while p + q just adds coordinates.
// The nearly equal point differs from p only in the last bit of z, so == must compare exactly,
// with no tolerance. The compound steps go (1,1,1) + (1,2,3) = (2,3,4), then minus (0,1,0) gives
// (2,2,4), and Subtract(2, 2, 4) brings that to zero.
TEST(ValueTypes, OperatorsAndProducts) {
    const Point3D p(1, 2, 3);
    const Point3D q(4, 6, 3);
    EXPECT_EQ(q - p, Vector3D(3, 4, 0)) << "q - p runs from p to q";
    EXPECT_EQ(p + q, Vector3D(5, 8, 6));
    EXPECT_EQ(-p, Vector3D(-1, -2, -3));
    EXPECT_TRUE(p != q);
    EXPECT_FALSE(p == Point3D(1, 2, 3.0000000000000004));

    Vector3D v(1, 1, 1);
    v += Vector3D(1, 2, 3);
    v -= Vector3D(0, 1, 0);
    v.Subtract(2, 2, 4);
    EXPECT_EQ(v, Vector3D(0, 0, 0));
    Vector2D w(5, 5);
    w.Subtract(1, 2);
    EXPECT_EQ(w, Vector2D(4, 3));

    EXPECT_EQ(DotProduct(Vector3D(1, 2, 3), Vector3D(4, -5, 6)), 12);
    EXPECT_EQ(CrossProduct(Vector3D(1, 0, 0), Vector3D(0, 1, 0)), Vector3D(0, 0, 1));
    // (1,2,3) x (4,5,6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). The distances use a
    // 3-4-5 and a 2-3-6-7 triangle, so both square roots are exact.
    EXPECT_EQ(CrossProduct(Vector3D(1, 2, 3), Vector3D(4, 5, 6)), Vector3D(-3, 6, -3));
    EXPECT_EQ(distance(Point2D(1, 1), Point2D(4, 5)), 5);
    EXPECT_EQ(distance(Point3D(1, 1, 1), Point3D(3, 4, 7)), 7);
    EXPECT_EQ(Vector2D(Vector3D(7, 8, 9)), Vector2D(7, 8));
}

// Areas are unsigned, so swapping two corners reverses the sense but still gives 6 for the 3-4
// right triangle. The 3-D overload works in any plane. The triangle through the three unit axis
// points has edges (-1,1,0) and (-1,0,1), whose cross product (1,1,1) has half-length sqrt(3)/2.
// Collinear points give exactly 0.
TEST(ValueTypes, TriangleAreas) {
    EXPECT_EQ(TriangleArea(Point2D(0, 0), Point2D(4, 0), Point2D(0, 3)), 6);
    EXPECT_EQ(TriangleArea(Point2D(0, 0), Point2D(0, 3), Point2D(4, 0)), 6) << "either sense";
    EXPECT_EQ(TriangleArea(Point3D(0, 0, 5), Point3D(4, 0, 5), Point3D(0, 3, 5)), 6);
    EXPECT_DOUBLE_EQ(TriangleArea(Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(0, 0, 1)),
                     std::sqrt(3.0) / 2);
    EXPECT_EQ(TriangleArea(Point3D(1, 1, 1), Point3D(2, 2, 2), Point3D(3, 3, 3)), 0);
}

// One case for Angle_TwoVectors: a label for SCOPED_TRACE, the two vectors and the expected angle
// between them in radians.
struct VectorAngleCase {
    const char* name;
    Vector2D a;
    Vector2D b;
    double expected;
};

// Angle_TwoVectors gives the unsigned angle in [0, pi], whatever the vector lengths, and must
// never return NaN. Two kinds of input stress this: a vector with itself whose computed cosine
// rounds past 1, and vectors of zero length. Both must come out as 0.
TEST(Angles, AngleTwoVectors) {
    const VectorAngleCase cases[] = {
        {"opposite", Vector2D(1, 0), Vector2D(-1, 0), kPi},
        {"right angle", Vector2D(0, 2), Vector2D(3, 0), kPi / 2},
        {"lengths do not matter", Vector2D(2, 2), Vector2D(0, 5), kPi / 4},
        // (0.1, 0.6) with itself gives a cosine of 1 + 2^-52 before clamping.
        {"cosine above 1 is clamped", Vector2D(0.1, 0.6), Vector2D(0.1, 0.6), 0},
        {"zero vector gives 0", Vector2D(0, 0), Vector2D(1, 0), 0},
        {"both zero give 0", Vector2D(0, 0), Vector2D(0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = Angle_TwoVectors(c.a, c.b).Radians();
        EXPECT_NEAR(angle, c.expected, kTight);
        EXPECT_FALSE(std::isnan(angle));
    }
    // The kTight tolerance above would hide a tiny nonzero angle, so the clamped case is repeated
    // here and must be exactly 0, as must a zero 3-D vector.
    EXPECT_EQ(Angle_TwoVectors(Vector2D(0.1, 0.6), Vector2D(0.1, 0.6)).Radians(), 0);
    EXPECT_EQ(Angle_TwoVectors(Vector3D(0, 0, 0), Vector3D(1, 2, 3)).Radians(), 0);
    EXPECT_NEAR(Angle_TwoVectors(Vector3D(1, 0, 0), Vector3D(1, 1, 0)).Radians(), kPi / 4, kTight);
    // Opposite 3-D vectors of different lengths must give pi exactly, not a value a rounding below
    // it.
    EXPECT_EQ(Angle_TwoVectors(Vector3D(0, 0, 1), Vector3D(0, 0, -3)).Radians(), kPi);
}

// Degrees must land exactly on 180 and 90 for pi and pi/2. Assigning a double or another Angle
// yields a value that compares equal to the stored radians, which the EXPECT_EQ on the assignment
// itself relies on.
TEST(Angles, ConversionsAndAssignment) {
    EXPECT_EQ(Angle(kPi).Degrees(), 180);
    EXPECT_EQ(Angle(kPi / 2).Degrees(), 90);
    Angle a;
    EXPECT_EQ(a.Radians(), 0);
    EXPECT_EQ(a = 1.25, 1.25);
    EXPECT_EQ(a.Radians(), 1.25);
    const Angle b(-0.5);
    EXPECT_EQ(a = b, -0.5);
    EXPECT_EQ(a.Radians(), -0.5);
}

// One ReduceAngle case; a tolerance of 0 marks inputs whose reduced value must come out exact.
struct ReduceCase {
    const char* name;
    double input;
    double expected;
    double tolerance;
};

// ReduceAngle maps any angle into [-pi/8, 15pi/8), a full turn that starts an eighth of a half
// turn below zero. -pi/8 stays where it is, 15pi/8 wraps down to -pi/8, and -pi/2 moves up one
// turn to 3pi/2. Inputs several turns away come back to the same place in the range.
TEST(Angles, ReduceAngleKeepsTheRange) {
    const ReduceCase cases[] = {
        {"lower end stays", -kPi / 8, -kPi / 8, 0},
        {"upper end wraps to the lower", 15 * kPi / 8, -kPi / 8, kTight},
        {"full turn", 2 * kPi, 0, 0},
        {"zero", 0, 0, 0},
        {"below the range", -kPi / 2, 3 * kPi / 2, kTight},
        {"two turns up", 4 * kPi + 1, 1, kTight},
        {"three turns down", -6 * kPi + 0.5, 0.5, kTight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Angle a(c.input);
        a.ReduceAngle();
        EXPECT_NEAR(a.Radians(), c.expected, c.tolerance);
    }
}

// 500 seeded values in [-100, 100], about 16 turns each way, must land in the range. Their cosine
// and sine must also be unchanged, so the reduction can only have moved them by whole turns.
TEST(Angles, ReduceAngleOnRandomValuesLandsInRangeAndKeepsTheDirection) {
    RandomValues random(11);
    for (int i = 0; i < 500; ++i) {
        const double v = random.Uniform(-100, 100);
        Angle a(v);
        a.ReduceAngle();
        EXPECT_GE(a.Radians(), -kPi / 8);
        EXPECT_LT(a.Radians(), 15 * kPi / 8);
        EXPECT_NEAR(std::cos(a.Radians()), std::cos(v), 1e-12);
        EXPECT_NEAR(std::sin(a.Radians()), std::sin(v), 1e-12);
    }
}

struct DirectionCase {
    Vector2D v;
    double expected;
};

// DirectionAngle is the angle of (x, y) from the x axis, reduced into the same range as
// ReduceAngle. (1, -1) therefore gives 7pi/4 rather than -pi/4. (1, -0.1), at about -0.0997, lies
// above -pi/8 and keeps its negative value. The 3-D overload ignores z, and SetFromVector must
// store the identical angle.
TEST(Angles, DirectionAngleIsReduced) {
    const DirectionCase cases[] = {
        {Vector2D(1, 0), 0},
        {Vector2D(0, 3), kPi / 2},
        {Vector2D(-1, 0), kPi},
        {Vector2D(1, -1), 7 * kPi / 4},
        {Vector2D(1, -0.1), std::atan2(-0.1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ")");
        EXPECT_NEAR(DirectionAngle(c.v).Radians(), c.expected, kTight);
        EXPECT_NEAR(DirectionAngle(Vector3D(c.v.x, c.v.y, -4)).Radians(), c.expected, kTight);
        Angle a;
        a.SetFromVector(c.v);
        EXPECT_EQ(a.Radians(), DirectionAngle(c.v).Radians());
    }
}

// ZenithAngle measures the tilt from the vertical, and a downward vector is treated like an upward
// one. (0, 0, -1) gives 0, and (1, 0, -1) gives -pi/4, so the sign turns negative below the
// horizontal while (0, 1, 1) gives +pi/4.
TEST(Angles, ZenithAngle) {
    const struct {
        Vector3D v;
        double expected;
    } cases[] = {
        {Vector3D(0, 0, 1), 0},
        {Vector3D(1, 0, 0), kPi / 2},
        {Vector3D(0, 0, -1), 0},
        {Vector3D(1, 0, -1), -kPi / 4},
        {Vector3D(0, 1, 1), kPi / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ", " << c.v.z << ")");
        EXPECT_NEAR(ZenithAngle(c.v).Radians(), c.expected, kTight);
    }
    // Checked exactly rather than within kTight: a purely horizontal vector must give pi/2 itself,
    // on the upward side, not -pi/2.
    EXPECT_EQ(ZenithAngle(Vector3D(1, 0, 0)).Radians(), kPi / 2) << "the horizontal counts as up";
}

// Sectors are eighths of a turn numbered from 1, and sector s sets (s - 1) pi/4. So 3 gives pi/2,
// 9 gives a full turn that reduces to about 0, and 0 gives -pi/4, which reduces to 7pi/4.
// AngleToSector reverses this and may return fractions.
TEST(Angles, SectorsOfFortyFiveDegrees) {
    Angle a;
    a.SectorToAngle(1);
    EXPECT_EQ(a.Radians(), 0);
    a.SectorToAngle(3);
    EXPECT_EQ(a.Radians(), kPi / 2);
    a.SectorToAngle(9);
    EXPECT_NEAR(a.Radians(), 0, kTight);
    a.SectorToAngle(0);
    EXPECT_NEAR(a.Radians(), 7 * kPi / 4, kTight);
    for (int s = 1; s <= 8; ++s) {
        a.SectorToAngle(s);
        EXPECT_NEAR(a.AngleToSector(), s, kTight) << "sector " << s;
    }
    // -pi/4 lies below the reduced range, so it is first moved up to 7pi/4 and gives sector 8, not
    // 0. -pi/8, the bottom of the range, is half a sector below sector 1, which gives 0.5.
    EXPECT_NEAR(Angle(-kPi / 4).AngleToSector(), 8, kTight) << "reduced before conversion";
    EXPECT_NEAR(Angle(-kPi / 8).AngleToSector(), 0.5, kTight);
}

// One InArc case: the two ends, the angle tested and whether it counts as inside.
struct ArcCase {
    double first;
    double second;
    double value;
    bool inside;
};

// InArc(first, second) includes both ends. With first below second, as 1 and 5, the values outside
// that span (0.5 and 6) are inside and 3 is outside. With first above second, as 5 and 1, the span
// between them is inside. Equal ends take in every value.
TEST(Angles, InArc) {
    const ArcCase cases[] = {
        {1, 5, 0.5, true}, {1, 5, 6, true},  {1, 5, 3, false}, {1, 5, 1, true},
        {1, 5, 5, true},   {5, 1, 3, true},  {5, 1, 0.5, false}, {5, 1, 6, false},
        {5, 1, 1, true},   {5, 1, 5, true},  {2, 2, 2, true},   {2, 2, 3, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Angle(c.value).InArc(c.first, c.second), c.inside)
            << "first " << c.first << ", second " << c.second << ", value " << c.value;
    }
}

// HorizontalPerpendicular overwrites the vector with the horizontal unit vector (-sin a, cos a,
// 0), a quarter turn anticlockwise from direction a. The start (5, 5, 5) is deliberately far from
// that result, so none of the old value may leak into it.
TEST(Angles, HorizontalPerpendicular) {
    RandomValues random(3);
    for (int i = 0; i < 50; ++i) {
        const double a = random.Uniform(-7, 7);
        UnitVector3D u(5, 5, 5);
        u.HorizontalPerpendicular(Angle(a));
        EXPECT_NEAR(u.x, -std::sin(a), kTight);
        EXPECT_NEAR(u.y, std::cos(a), kTight);
        EXPECT_EQ(u.z, 0);
    }
}

// The transpose of the matrix built from rows must equal the matrix built from the same vectors as
// columns. Both have determinant 1(50-48) - 2(40-42) + 3(32-35) = 2 + 4 - 9 = -3. For the 2x2
// built from columns (1,2) and (3,4), the determinant is 1*4 - 3*2 = -2.
TEST(Matrices, BuildersAndDeterminants) {
    Matrix3 rows;
    rows.MatrixFromRows(Vector3D(1, 2, 3), Vector3D(4, 5, 6), Vector3D(7, 8, 10));
    Matrix3 columns;
    columns.MatrixFromColumns(Vector3D(1, 2, 3), Vector3D(4, 5, 6), Vector3D(7, 8, 10));
    Matrix3 transposed;
    transposed.Transpose(rows);
    ExpectMatrixEq(transposed, columns);
    EXPECT_EQ(columns.Row(0), Vector3D(1, 4, 7));
    EXPECT_EQ(rows.Determinant3(), -3);
    EXPECT_EQ(columns.Determinant3(), -3);

    // Transpose with itself as the source must give the same result as into another matrix, so no
    // entry may be overwritten before it is read.
    rows.Transpose(rows);
    ExpectMatrixEq(columns, rows);

    ExpectMatrixEq(Matrix3(Vector3D(1, 0, 0), Vector3D(0, 1, 0), Vector3D(0, 0, 1)),
                   IdentityMatrix());

    Matrix2 m2;
    m2.MatrixFromColumns(Vector2D(1, 2), Vector2D(3, 4));
    EXPECT_EQ(m2.Row(0), Vector2D(1, 3));
    EXPECT_EQ(m2.Determinant2(), -2);
    m2.Transpose(m2);
    EXPECT_EQ(m2.Row(0), Vector2D(1, 2));
    Matrix2 id2;
    id2.Identity();
    EXPECT_EQ(id2.Row(0), Vector2D(1, 0));
    EXPECT_EQ(id2.Row(1), Vector2D(0, 1));
}

// Multiply(m, n) is the row-by-column product with m first. Row 0 of m, (1, 2, 0), against n gives
// (1 + 6, 2, 0) = (7, 2, 0), while n times m differs, so swapped arguments would show. Multiply(m,
// v) and v.Transform(m) both give m v, which is (3, 1, 2) for (1, 1, 1).
TEST(Matrices, ProductsKeepTheOrder) {
    const Matrix3 m(Vector3D(1, 2, 0), Vector3D(0, 1, 0), Vector3D(0, 0, 2));
    const Matrix3 n(Vector3D(1, 0, 0), Vector3D(3, 1, 0), Vector3D(0, 1, 1));
    ExpectMatrixEq(Matrix3(Vector3D(7, 2, 0), Vector3D(3, 1, 0), Vector3D(0, 2, 2)),
                   Multiply(m, n));
    ExpectMatrixEq(Matrix3(Vector3D(1, 2, 0), Vector3D(3, 7, 0), Vector3D(0, 1, 2)),
                   Multiply(n, m));
    EXPECT_EQ(Multiply(m, Vector3D(1, 1, 1)), Vector3D(3, 1, 2));

    const Matrix2 a(Vector2D(1, 2), Vector2D(3, 4));
    const Matrix2 b(Vector2D(0, 1), Vector2D(1, 0));
    const Matrix2 ab = Multiply(a, b);
    EXPECT_EQ(ab.Row(0), Vector2D(2, 1));
    EXPECT_EQ(ab.Row(1), Vector2D(4, 3));
    EXPECT_EQ(Multiply(a, Vector2D(1, -1)), Vector2D(-1, -1));

    Vector3D v(1, 1, 1);
    v.Transform(m);
    EXPECT_EQ(v, Vector3D(3, 1, 2));
    Vector2D w(1, -1);
    w.Transform(a);
    EXPECT_EQ(w, Vector2D(-1, -1));
}

// Inverse2 writes the inverse into this matrix and returns true. For [[4,7],[2,6]], determinant
// 10, the result is [[6,-7],[-2,4]]/10. A singular source returns false and must leave this matrix
// exactly as it was. The matrix may also serve as its own source.
TEST(Matrices, Inverse2) {
    Matrix2 inverse;
    ASSERT_TRUE(inverse.Inverse2(Matrix2(Vector2D(4, 7), Vector2D(2, 6))));
    EXPECT_EQ(inverse.Row(0), Vector2D(0.6, -0.7));
    EXPECT_EQ(inverse.Row(1), Vector2D(-0.2, 0.4));

    Matrix2 untouched(Vector2D(9, 8), Vector2D(7, 6));
    EXPECT_FALSE(untouched.Inverse2(Matrix2(Vector2D(1, 2), Vector2D(2, 4))));
    EXPECT_EQ(untouched.Row(0), Vector2D(9, 8));
    EXPECT_EQ(untouched.Row(1), Vector2D(7, 6));

    Matrix2 self(Vector2D(4, 7), Vector2D(2, 6));
    ASSERT_TRUE(self.Inverse2(self));
    EXPECT_EQ(self.Row(0), Vector2D(0.6, -0.7));
    EXPECT_EQ(self.Row(1), Vector2D(-0.2, 0.4));
}

// Random matrices with entries in [-3, 3] are kept only when |det| is at least 0.5, which keeps
// them conditioned well enough for kSolved; the loop runs until 200 have been accepted. The
// inverse must work from both sides. An in-place Inverse3 must give exactly the same entries as
// one written into another matrix.
TEST(Matrices, Inverse3TimesItsMatrixIsTheIdentity) {
    RandomValues random(5);
    int checked = 0;
    while (checked < 200) {
        const Matrix3 m(random.Point3(3), random.Point3(3), random.Point3(3));
        if (std::fabs(m.Determinant3()) < 0.5) continue;
        ++checked;
        Matrix3 inverse;
        ASSERT_TRUE(inverse.Inverse3(m));
        ExpectMatrixNear(IdentityMatrix(), Multiply(inverse, m), kSolved);
        ExpectMatrixNear(IdentityMatrix(), Multiply(m, inverse), kSolved);

        Matrix3 self(m);
        ASSERT_TRUE(self.Inverse3(self));
        ExpectMatrixEq(inverse, self);
    }
}

// The second row is twice the first, so the determinant is 0; the target must keep every entry it
// had.
TEST(Matrices, Inverse3OfASingularMatrixFailsAndLeavesThisMatrix) {
    const Matrix3 singular(Vector3D(1, 2, 3), Vector3D(2, 4, 6), Vector3D(0, 1, 1));
    Matrix3 target(Vector3D(1, 2, 3), Vector3D(4, 5, 6), Vector3D(7, 8, 9));
    const Matrix3 before(target);
    EXPECT_FALSE(target.Inverse3(singular));
    ExpectMatrixEq(before, target);
}

// SolveLinear3 solves m x = b. Here 2x = 2, 4y = 8 and x + z = 4 give (1, 2, 3). On a singular
// matrix it returns false and sets the output to zero, overwriting what it held. For SolveLinear2,
// 4*1 + 7*2 = 18 and 2*1 + 6*2 = 14, so the solution is (1, 2).
TEST(Matrices, SolveLinear) {
    const Matrix3 m(Vector3D(2, 0, 0), Vector3D(0, 4, 0), Vector3D(1, 0, 1));
    Vector3D x;
    ASSERT_TRUE(m.SolveLinear3(Vector3D(2, 8, 4), x));
    EXPECT_EQ(x, Vector3D(1, 2, 3));

    Vector3D failed(7, 7, 7);
    EXPECT_FALSE(Matrix3(Vector3D(1, 1, 1), Vector3D(2, 2, 2), Vector3D(0, 0, 1))
                     .SolveLinear3(Vector3D(1, 2, 3), failed));
    EXPECT_EQ(failed, Vector3D(0, 0, 0));

    Vector2D y;
    ASSERT_TRUE(Matrix2(Vector2D(4, 7), Vector2D(2, 6)).SolveLinear2(Vector2D(18, 14), y));
    EXPECT_NEAR(y.x, 1, kTight);
    EXPECT_NEAR(y.y, 2, kTight);
    Vector2D failed2(7, 7);
    EXPECT_FALSE(Matrix2(Vector2D(1, 2), Vector2D(2, 4)).SolveLinear2(Vector2D(1, 1), failed2));
    EXPECT_EQ(failed2, Vector2D(0, 0));

    // Random systems are skipped when the determinant is small. Each solution is then checked by
    // multiplying it back and comparing with the right-hand side.
    RandomValues random(8);
    for (int i = 0; i < 100; ++i) {
        const Matrix3 r(random.Point3(3), random.Point3(3), random.Point3(3));
        if (std::fabs(r.Determinant3()) < 0.5) continue;
        const Vector3D v = random.Point3();
        Vector3D solution;
        ASSERT_TRUE(r.SolveLinear3(v, solution));
        const Vector3D back = Multiply(r, solution);
        EXPECT_NEAR(back.x, v.x, kSolved);
        EXPECT_NEAR(back.y, v.y, kSolved);
        EXPECT_NEAR(back.z, v.z, kSolved);
    }
}

// A positive angle turns right-handed about each axis: a quarter turn about x takes y to z, about
// y takes z to x, and about z takes x to y. Rotation2 takes (1, 0) to (0, -1), the clockwise
// sense.
TEST(Rotations, AxisRotationsTurnTheRightWay) {
    const Angle quarter(kPi / 2);
    const struct {
        const char* name;
        Matrix3 m;
        Vector3D from;
        Vector3D to;
    } cases[] = {
        {"x turns y to z", RotationX(quarter), Vector3D(0, 1, 0), Vector3D(0, 0, 1)},
        {"y turns z to x", RotationY(quarter), Vector3D(0, 0, 1), Vector3D(1, 0, 0)},
        {"z turns x to y", RotationZ(quarter), Vector3D(1, 0, 0), Vector3D(0, 1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3D turned = Multiply(c.m, c.from);
        EXPECT_NEAR(turned.x, c.to.x, kTight);
        EXPECT_NEAR(turned.y, c.to.y, kTight);
        EXPECT_NEAR(turned.z, c.to.z, kTight);
    }
    const Vector2D turned2 = Multiply(Rotation2(quarter), Vector2D(1, 0));
    EXPECT_NEAR(turned2.x, 0, kTight);
    EXPECT_NEAR(turned2.y, -1, kTight) << "Rotation2 turns the other way from RotationZ";
}

// An axis along +x of any positive length, down to 1e-300, must give exactly RotationX(a), and an
// axis along -x must give RotationX(-a). A zero axis gives a default-constructed Matrix3.
TEST(Rotations, AxisAlongXGivesTheRotationAboutXWithItsSense) {
    const Angle a(0.7);
    const struct {
        Vector3D axis;
        double sense;
    } cases[] = {
        {Vector3D(1, 0, 0), 1}, {Vector3D(2, 0, 0), 1}, {Vector3D(1e-300, 0, 0), 1},
        {Vector3D(-1, 0, 0), -1}, {Vector3D(-5, 0, 0), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis x = " << c.axis.x);
        ExpectMatrixEq(RotationX(Angle(c.sense * a.Radians())), Rotation_Axis_Angle(c.axis, a));
    }
    ExpectMatrixEq(Matrix3(), Rotation_Axis_Angle(Vector3D(0, 0, 0), a));
}

// Axes 1e-9 off the x axis must agree with the exact x-axis result to 1e-8, so the result does not
// jump as the axis leaves x.
TEST(Rotations, AxisNearXAgreesWithTheRotationAboutX) {
    const Angle a(1.1);
    ExpectMatrixNear(RotationX(a), Rotation_Axis_Angle(Vector3D(1, 1e-9, 0), a), 1e-8);
    ExpectMatrixNear(RotationX(Angle(-1.1)), Rotation_Axis_Angle(Vector3D(-3, 0, 1e-9), a), 1e-8);
}

// Along z or y, the general rotation matches RotationZ and RotationY. Random axes are scaled by 3
// so that the length must be divided out. The result must be orthogonal with determinant 1 and
// keep the axis fixed. A unit vector across the axis must turn by a: its dot with the turned
// vector is cos a, and their cross product along the axis is sin a.
TEST(Rotations, RotationAboutAnyAxisKeepsTheAxisAndTurnsByTheAngle) {
    ExpectMatrixNear(RotationZ(Angle(0.3)), Rotation_Axis_Angle(Vector3D(0, 0, 4), Angle(0.3)),
                     kTight);
    ExpectMatrixNear(RotationY(Angle(0.3)), Rotation_Axis_Angle(Vector3D(0, 2, 0), Angle(0.3)),
                     kTight);

    RandomValues random(21);
    for (int i = 0; i < 100; ++i) {
        const UnitVector3D axis = random.Direction3();
        const double a = random.Uniform(-3, 3);
        const Matrix3 r = Rotation_Axis_Angle(Vector3D(axis.x * 3, axis.y * 3, axis.z * 3), Angle(a));
        Matrix3 transposed;
        transposed.Transpose(r);
        ExpectMatrixNear(IdentityMatrix(), Multiply(transposed, r), kTight);
        EXPECT_NEAR(r.Determinant3(), 1, kTight);
        const Vector3D kept = Multiply(r, axis);
        EXPECT_NEAR(distance(Point3D(kept), Point3D(axis)), 0, kTight);
        // A vector across the axis turns by a, right-handed about the axis.
        const Vector3D across = CrossProduct(axis, random.Direction3()).Unit();
        const Vector3D turned = Multiply(r, across);
        EXPECT_NEAR(DotProduct(turned, across), std::cos(a), kTight);
        EXPECT_NEAR(DotProduct(CrossProduct(across, turned), axis), std::sin(a), kTight);
    }
}

// For random u and v, the rotation must carry the unit vector along u onto the unit vector along
// v; the lengths play no part.
TEST(Rotations, TwoVectorsTurnsTheFirstOntoTheSecond) {
    RandomValues random(34);
    for (int i = 0; i < 100; ++i) {
        const Vector3D u = random.Point3();
        const Vector3D v = random.Point3();
        const Vector3D turned = Multiply(Rotation_TwoVectors(u, v), u.Unit());
        const Vector3D target = v.Unit();
        EXPECT_NEAR(turned.x, target.x, kSolved);
        EXPECT_NEAR(turned.y, target.y, kSolved);
        EXPECT_NEAR(turned.z, target.z, kSolved);
    }
}

// Parallel vectors of the same sense give exactly the identity. Opposite ones need a half turn
// about some axis across u. The test asks only that u become -u with the determinant staying 1,
// and the reflection -I, whose determinant is -1, would fail that.
TEST(Rotations, TwoParallelVectorsGiveTheIdentityOrAHalfTurn) {
    ExpectMatrixEq(IdentityMatrix(), Rotation_TwoVectors(Vector3D(1, 2, 3), Vector3D(2, 4, 6)));
    const struct {
        Vector3D u;
        Vector3D v;
    } opposite[] = {
        {Vector3D(1, 2, 3), Vector3D(-2, -4, -6)},
        {Vector3D(1, 0, 0), Vector3D(-1, 0, 0)},
        {Vector3D(0, 0, 2), Vector3D(0, 0, -1)},
    };
    for (const auto& c : opposite) {
        const Matrix3 r = Rotation_TwoVectors(c.u, c.v);
        const Vector3D turned = Multiply(r, c.u);
        EXPECT_NEAR(turned.x, -c.u.x, kTight);
        EXPECT_NEAR(turned.y, -c.u.y, kTight);
        EXPECT_NEAR(turned.z, -c.u.z, kTight);
        EXPECT_NEAR(r.Determinant3(), 1, kTight);
    }
}

}  // namespace
