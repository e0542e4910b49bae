// Geometry1: the operations on the value types, figures, crossings and solvers declared in
// Geometry1.h. Every test against zero is exact unless a tolerance is named.
#include "Geometry1.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kHalfPi = Pi / 2;
// Offset of ReduceAngle's range, which runs from -pi/8 up to but not including 15pi/8.
constexpr double kEighthPi = Pi / 8.0;
// 2^-52: below it a line counts as parallel to an axis.
constexpr double kEpsilon52 = 2.220446049250313e-16;
// 2^-23: slack of the circle containment tests, so that circles touching inside still cross.
constexpr double kEpsilon23 = 1.1920928955078125e-07;
// The largest finite double, returned by X_AtY and Y_AtX when the line has no finite crossing.
constexpr double kLargest = 1.7976931348623157e308;
// Below this a normal component counts as zero when a line is written as y over x.
constexpr double kSlopeLimit = 0.00001;

// The sign of the first of the values that is not 0 (1 when all are 0).
double SignOfFirstNonZero(double v0, double v1 = 0.0, double v2 = 0.0, double v3 = 0.0) {
    // Order matters: (0, -3, 5) gives -1 from the second value; the normers pass the offset first,
    // so its sign wins whenever it is not 0.
    for (double v : {v0, v1, v2, v3}) {
        if (v > 0.0) return 1.0;
        if (v < 0.0) return -1.0;
    }
    return 1.0;
}

double Determinant3Rows(const Value3D& r0, const Value3D& r1, const Value3D& r2) {
    // With a column of ones in the rows, this is twice a signed triangle area, as TriangleArea and
    // CreatePlane_3Points use it.
    return Matrix3(r0, r1, r2).Determinant3();
}

// The two planes through p whose unit normal m is (mx / w.x) w + k / w.x with |m| = 1: w is
// the direction both defining equations leave free, k / w.x (k.x = 0) a particular solution,
// so mx is m's own x. f1 takes the +sqrt root. False (f1, f2 untouched) when w.x is 0 or no
// real mx exists.
bool PlanesFromFreeDirection(const Vector3D& w, const Vector3D& k, const Point3D& p,
                             Plane3D& f1, Plane3D& f2) {
    // w.x divides m's y and z components below, so a zero pivot leaves no solution.
    const double pivot = w.x;
    if (pivot == 0.0) return false;
    // |m|^2 = 1 times pivot^2: (w . w) mx^2 + 2 (w . k) mx + (k . k - pivot^2) = 0.
    double mx1 = 0.0;
    double mx2 = 0.0;
    // The two roots give the two planes; a negative discriminant, or a zero w (whose w . w is 0),
    // returns false.
    if (!SolveQuadratic(DotProduct(w, w), 2.0 * DotProduct(w, k),
                        DotProduct(k, k) - pivot * pivot, mx1, mx2)) {
        return false;
    }
    const Vector3D m1(mx1, (w.y * mx1 + k.y) / pivot, (w.z * mx1 + k.z) / pivot);
    const Vector3D m2(mx2, (w.y * mx2 + k.y) / pivot, (w.z * mx2 + k.z) / pivot);
    // CreatePlane_NormalVector_Point normalises again and may flip the sign so that the offset
    // comes out positive, so f1's normal can be -m1.
    f1.CreatePlane_NormalVector_Point(UnitVector3D(m1), p);
    f2.CreatePlane_NormalVector_Point(UnitVector3D(m2), p);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Value types
// ---------------------------------------------------------------------------------

Value2D& Value2D::operator+=(const Value2D& v) {
    x += v.x;
    y += v.y;
    return *this;
}

Value2D& Value2D::operator-=(const Value2D& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

void Value2D::Subtract(double dx, double dy) {
    x -= dx;
    y -= dy;
}

Value3D& Value3D::operator+=(const Value3D& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

Value3D& Value3D::operator-=(const Value3D& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

void Value3D::Subtract(double dx, double dy, double dz) {
    x -= dx;
    y -= dy;
    z -= dz;
}

// Exact comparison with no tolerance; Rotation_TwoVectors and CreatePlanes_2Points_Angle rely on
// it for parallel and equal inputs.
bool operator==(const Value2D& a, const Value2D& b) { return a.x == b.x && a.y == b.y; }
bool operator!=(const Value2D& a, const Value2D& b) { return !(a == b); }
bool operator==(const Value3D& a, const Value3D& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool operator!=(const Value3D& a, const Value3D& b) { return !(a == b); }

bool Vector2D::normer() {
    const double length = std::sqrt(DotProduct(*this, *this));
    // A zero vector is left as it is and reported with false; Unit and the unit-vector
    // constructors drop that result, so a zero input stays zero.
    if (length == 0.0) return false;
    x /= length;
    y /= length;
    return true;
}

// Works on a copy, so this vector is unchanged.
Vector2D Vector2D::Unit() const {
    Vector2D u(*this);
    u.normer();
    return u;
}

void Vector2D::Transform(const Matrix2& m) { *this = Multiply(m, *this); }

UnitVector2D::UnitVector2D(double x_, double y_) {
    Set(x_, y_);
    normer();
}

UnitVector2D::UnitVector2D(const Vector2D& v) : UnitVector2D(v.x, v.y) {}

bool Vector3D::normer() {
    const double length = std::sqrt(DotProduct(*this, *this));
    if (length == 0.0) return false;
    x /= length;
    y /= length;
    z /= length;
    return true;
}

Vector3D Vector3D::Unit() const {
    Vector3D u(*this);
    u.normer();
    return u;
}

void Vector3D::Transform(const Matrix3& m) { *this = Multiply(m, *this); }

UnitVector3D::UnitVector3D(double x_, double y_, double z_) {
    Set(x_, y_, z_);
    normer();
}

UnitVector3D::UnitVector3D(const Vector3D& v) : UnitVector3D(v.x, v.y, v.z) {}

void UnitVector3D::HorizontalPerpendicular(const Angle& a) {
    // z x (cos a, sin a, 0) = (-sin a, cos a, 0): a = 0 gives (0, 1, 0), the horizontal direction
    // a quarter turn past the radial one.
    const Vector3D radial(std::cos(a.value), std::sin(a.value), 0.0);
    *this = UnitVector3D(CrossProduct(Vector3D(0.0, 0.0, 1.0), radial));
}

// atan2 gives (-pi, pi], which ReduceAngle moves into [-pi/8, 15pi/8): (0, -1) gives -pi/2, then
// 3pi/2.
void Angle::SetFromVector(const Vector2D& v) {
    value = std::atan2(v.y, v.x);
    ReduceAngle();
}

// Subtracts whole turns: -pi/2 gives floor(-3/16) = -1 and becomes 3pi/2, while 15pi/8 gives k = 1
// and becomes -pi/8.
void Angle::ReduceAngle() {
    const double k = std::floor((value + kEighthPi) / (2.0 * Pi));
    value = value - 2.0 * k * Pi;
}

// Sector s is the angle (s - 1) pi/4: 1 gives 0, 3 gives pi/2, 9 wraps to 0, and 0 gives -pi/4,
// which reduces to 7pi/4.
void Angle::SectorToAngle(double s) {
    value = (s - 1.0) / 4.0 * Pi;
    ReduceAngle();
}

// Inverse of SectorToAngle, taken on a reduced copy, so results lie in [0.5, 8.5): 3pi/2 gives 7.
double Angle::AngleToSector() const {
    Angle reduced(value);
    reduced.ReduceAngle();
    return reduced.value * 4.0 / Pi + 1.0;
}

bool Angle::InArc(double first, double second) const {
    const double v = value;
    // When first <= second, true outside the open interval (first, second): first 1, second 2
    // accepts 0.5 but not 1.5. Otherwise true inside [second, first]. The raw value is compared,
    // not a reduced one.
    if (second >= first) return v <= first || v >= second;
    return second <= v && v <= first;
}

// ---------------------------------------------------------------------------------
// Products, lengths, angles
// ---------------------------------------------------------------------------------

Vector2D operator+(const Value2D& a, const Value2D& b) { return Vector2D(a.x + b.x, a.y + b.y); }
Vector2D operator-(const Value2D& a, const Value2D& b) { return Vector2D(a.x - b.x, a.y - b.y); }
Vector2D operator-(const Value2D& a) { return Vector2D(-a.x, -a.y); }

Vector3D operator+(const Value3D& a, const Value3D& b) {
    return Vector3D(a.x + b.x, a.y + b.y, a.z + b.z);
}
Vector3D operator-(const Value3D& a, const Value3D& b) {
    return Vector3D(a.x - b.x, a.y - b.y, a.z - b.z);
}
Vector3D operator-(const Value3D& a) { return Vector3D(-a.x, -a.y, -a.z); }

double DotProduct(const Value2D& a, const Value2D& b) { return a.x * b.x + a.y * b.y; }
double DotProduct(const Value3D& a, const Value3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Right-handed: x cross y gives z.
Vector3D CrossProduct(const Value3D& a, const Value3D& b) {
    return Vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double distance(const Point2D& p, const Point2D& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

double distance(const Point3D& p, const Point3D& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double dz = q.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double TriangleArea(const Point2D& p1, const Point2D& p2, const Point2D& p3) {
    // Rows (x, y, 1) give twice the signed area: (0,0), (1,0), (0,1) give 1, so the area is 0.5.
    const double det = Determinant3Rows(Value3D(p1.x, p1.y, 1.0), Value3D(p2.x, p2.y, 1.0),
                                        Value3D(p3.x, p3.y, 1.0));
    return std::fabs(det) / 2.0;
}

double TriangleArea(const Point3D& p1, const Point3D& p2, const Point3D& p3) {
    // Each determinant is twice the area of the triangle's shadow on the yz, zx or xy plane, and
    // their length is twice its area: (0,0,0), (1,0,0), (0,1,0) give 0, 0 and 1, so 0.5.
    const double dyz = Determinant3Rows(Value3D(p1.y, p1.z, 1.0), Value3D(p2.y, p2.z, 1.0),
                                        Value3D(p3.y, p3.z, 1.0));
    const double dzx = Determinant3Rows(Value3D(p1.z, p1.x, 1.0), Value3D(p2.z, p2.x, 1.0),
                                        Value3D(p3.z, p3.x, 1.0));
    const double dxy = Determinant3Rows(Value3D(p1.x, p1.y, 1.0), Value3D(p2.x, p2.y, 1.0),
                                        Value3D(p3.x, p3.y, 1.0));
    return std::sqrt(dyz * dyz + dzx * dzx + dxy * dxy) / 2.0;
}

namespace {

// acos of the clamped cosine; a zero length has no direction, so the angle is 0.
Angle AngleFromCosine(double dot, double lengths) {
    if (lengths == 0.0) return Angle(0.0);
    double cosine = dot / lengths;
    // Rounding can push the quotient just past ±1, where acos has no real value.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    return Angle(std::acos(cosine));
}

}  // namespace

Angle Angle_TwoVectors(const Vector2D& a, const Vector2D& b) {
    return AngleFromCosine(DotProduct(a, b),
                           std::sqrt(DotProduct(a, a)) * std::sqrt(DotProduct(b, b)));
}

Angle Angle_TwoVectors(const Vector3D& a, const Vector3D& b) {
    return AngleFromCosine(DotProduct(a, b),
                           std::sqrt(DotProduct(a, a)) * std::sqrt(DotProduct(b, b)));
}

Angle Angle_TwoUnitVectors(const Vector3D& a, const Vector3D& b) {
    // Unlike Angle_TwoVectors there is no division or clamping, so both inputs must already be
    // unit length.
    return Angle(std::acos(DotProduct(a, b)));
}

Angle DirectionAngle(const Vector2D& v) {
    Angle a;
    a.SetFromVector(v);
    return a;
}

Angle DirectionAngle(const Vector3D& v) { return DirectionAngle(Vector2D(v)); }

Angle ZenithAngle(const Vector3D& v) {
    Angle a(std::atan2(std::sqrt(v.x * v.x + v.y * v.y), v.z));
    // atan2 of the horizontal length and z is the angle from +z, in [0, pi]; past 90 degrees pi is
    // subtracted, so (1, 0, -1) gives 135 degrees, then -45.
    if (a.Degrees() > 90.0) a = a.value - Pi;
    return a;
}

// ---------------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------------

void Matrix2::MatrixFromRows(const Value2D& r0, const Value2D& r1) {
    row[0] = Vector2D(r0);
    row[1] = Vector2D(r1);
}

void Matrix2::MatrixFromColumns(const Value2D& c0, const Value2D& c1) {
    const Matrix2 columns(c0, c1);
    Transpose(columns);
}

void Matrix2::Identity() { MatrixFromColumns(Value2D(1.0, 0.0), Value2D(0.0, 1.0)); }

void Matrix2::Transpose(const Matrix2& m) {
    // Copying first lets m be this matrix, since entries are read only from the copy.
    const Matrix2 source(m);
    row[0] = Vector2D(source.row[0].x, source.row[1].x);
    row[1] = Vector2D(source.row[0].y, source.row[1].y);
}

double Matrix2::Determinant2() const { return row[0].x * row[1].y - row[1].x * row[0].y; }

// Adjugate over the determinant: [[2,0],[0,4]] with det 8 gives [[0.5,0],[0,0.25]]. All four
// entries are read before any write, so m may be this matrix; on an exactly zero determinant this
// matrix is left unchanged.
bool Matrix2::Inverse2(const Matrix2& m) {
    const double det = m.Determinant2();
    if (det == 0.0) return false;
    const double p = m.row[0].x;
    const double q = m.row[0].y;
    const double r = m.row[1].x;
    const double s = m.row[1].y;
    row[0] = Vector2D(s / det, -q / det);
    row[1] = Vector2D(-r / det, p / det);
    return true;
}

bool Matrix2::SolveLinear2(const Vector2D& v, Vector2D& x) const {
    // Only an exactly zero determinant fails, setting x to zero; a nearly singular matrix is still
    // inverted.
    if (Determinant2() == 0.0) {
        x = Vector2D(0.0, 0.0);
        return false;
    }
    Matrix2 inverse;
    inverse.Inverse2(*this);
    x = Multiply(inverse, v);
    return true;
}

void Matrix3::MatrixFromRows(const Value3D& r0, const Value3D& r1, const Value3D& r2) {
    row[0] = Vector3D(r0);
    row[1] = Vector3D(r1);
    row[2] = Vector3D(r2);
}

void Matrix3::MatrixFromColumns(const Value3D& c0, const Value3D& c1, const Value3D& c2) {
    const Matrix3 columns(c0, c1, c2);
    Transpose(columns);
}

void Matrix3::Identity() {
    MatrixFromColumns(Value3D(1.0, 0.0, 0.0), Value3D(0.0, 1.0, 0.0), Value3D(0.0, 0.0, 1.0));
}

void Matrix3::Transpose(const Matrix3& m) {
    // The copy lets m be this matrix, as in Matrix2::Transpose.
    const Matrix3 source(m);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) row[i].Component(j) = source.row[j].Component(i);
    }
}

double Matrix3::Determinant3() const {
    const Vector3D& r0 = row[0];
    const Vector3D& r1 = row[1];
    const Vector3D& r2 = row[2];
    return r0.x * r1.y * r2.z + r0.y * r1.z * r2.x + r0.z * r1.x * r2.y - r0.z * r1.y * r2.x -
           r0.y * r1.x * r2.z - r0.x * r1.z * r2.y;
}

// Cofactors over the determinant are written into a temporary and copied at the end, so m may be
// this matrix, and on a zero determinant this one is left unchanged.
bool Matrix3::Inverse3(const Matrix3& m) {
    const double det = m.Determinant3();
    if (det == 0.0) return false;
    Matrix3 inverse;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cyclic indices give the cofactor its sign; storing at [j][i] transposes.
            inverse.row[j].Component(i) =
                (m.row[i2].Component(j2) * m.row[i1].Component(j1) -
                 m.row[i2].Component(j1) * m.row[i1].Component(j2)) /
                det;
        }
    }
    *this = inverse;
    return true;
}

bool Matrix3::SolveLinear3(const Vector3D& v, Vector3D& x) const {
    // Fails only on an exactly zero determinant, with x zeroed; Cross_3_Planes passes that zero
    // point on.
    if (Determinant3() == 0.0) {
        x = Vector3D(0.0, 0.0, 0.0);
        return false;
    }
    Matrix3 inverse;
    inverse.Inverse3(*this);
    x = Multiply(inverse, v);
    return true;
}

Vector2D Multiply(const Matrix2& m, const Value2D& v) {
    return Vector2D(DotProduct(m.row[0], v), DotProduct(m.row[1], v));
}

Vector3D Multiply(const Matrix3& m, const Value3D& v) {
    return Vector3D(DotProduct(m.row[0], v), DotProduct(m.row[1], v), DotProduct(m.row[2], v));
}

// Entry (i, j) is row i of m times column j of n.
Matrix2 Multiply(const Matrix2& m, const Matrix2& n) {
    Matrix2 product;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            product.row[i].Component(j) = m.row[i].Component(0) * n.row[0].Component(j) +
                                          m.row[i].Component(1) * n.row[1].Component(j);
        }
    }
    return product;
}

Matrix3 Multiply(const Matrix3& m, const Matrix3& n) {
    Matrix3 product;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            product.row[i].Component(j) = m.row[i].Component(0) * n.row[0].Component(j) +
                                          m.row[i].Component(1) * n.row[1].Component(j) +
                                          m.row[i].Component(2) * n.row[2].Component(j);
        }
    }
    return product;
}

Matrix3 RotationX(const Angle& a) {
    const double c = std::cos(a.value);
    const double s = std::sin(a.value);
    return Matrix3(Value3D(1.0, 0.0, 0.0), Value3D(0.0, c, -s), Value3D(0.0, s, c));
}

Matrix3 RotationY(const Angle& a) {
    const double c = std::cos(a.value);
    const double s = std::sin(a.value);
    return Matrix3(Value3D(c, 0.0, s), Value3D(0.0, 1.0, 0.0), Value3D(-s, 0.0, c));
}

Matrix3 RotationZ(const Angle& a) {
    const double c = std::cos(a.value);
    const double s = std::sin(a.value);
    return Matrix3(Value3D(c, -s, 0.0), Value3D(s, c, 0.0), Value3D(0.0, 0.0, 1.0));
}

Matrix2 Rotation2(const Angle& a) {
    const double c = std::cos(a.value);
    const double s = std::sin(a.value);
    return Matrix2(Value2D(c, s), Value2D(-s, c));
}

Matrix3 Rotation_Axis_Angle(const Vector3D& axis, const Angle& a) {
    // The frame below is built from axis x X, which vanishes for any axis along x.
    if (axis.y == 0.0 && axis.z == 0.0) {
        if (axis.x > 0.0) return RotationX(a);
        // An axis along negative x turns the other way.
        if (axis.x < 0.0) return RotationX(Angle(-a.value));
        // A zero axis gives the default-constructed matrix.
        return Matrix3();
    }
    // e3 lies along the axis, e2 = axis x X is across both, and e1 = e2 x e3 completes a
    // right-handed orthonormal frame. The result maps into that frame, applies RotationZ and maps
    // back, so it turns about e3.
    Vector3D e3(axis);
    Vector3D e2 = UnitVector3D(CrossProduct(e3, Vector3D(1.0, 0.0, 0.0)));
    Vector3D e1 = UnitVector3D(CrossProduct(e2, e3));
    e1.normer();
    e2.normer();
    e3.normer();
    Matrix3 frame;
    frame.MatrixFromRows(e1, e2, e3);
    Matrix3 inverse;
    if (!inverse.Inverse3(frame)) return Matrix3();
    return Multiply(inverse, Multiply(RotationZ(a), frame));
}

Matrix3 Rotation_TwoVectors(const Vector3D& u, const Vector3D& v) {
    // The turn runs about u x v by the angle between them, in [0, pi]. A zero u or v makes the
    // axis zero, skips the branch and ends in Rotation_Axis_Angle's default matrix.
    const Vector3D axis = CrossProduct(u, v);
    if (axis == Vector3D() && u != Vector3D() && v != Vector3D()) {
        // Parallel vectors leave no axis: the same direction needs no turn, the opposite one
        // a half turn about any axis across u.
        if (DotProduct(u, v) > 0.0) {
            Matrix3 identity;
            identity.Identity();
            return identity;
        }
        // u x X vanishes only for u along x, and then u x Y is used: u = (-2, 0, 0) gives (0, 0,
        // -2), a half turn about -z.
        Vector3D across = CrossProduct(u, Vector3D(1.0, 0.0, 0.0));
        if (across == Vector3D()) across = CrossProduct(u, Vector3D(0.0, 1.0, 0.0));
        return Rotation_Axis_Angle(UnitVector3D(across), Angle(Pi));
    }
    return Rotation_Axis_Angle(UnitVector3D(axis), Angle_TwoVectors(u, v));
}

// ---------------------------------------------------------------------------------
// Line2D
// ---------------------------------------------------------------------------------

Line2D::Line2D(const Vector2D& normal_, double c_) { CreateLine_NormalVector_Distance(normal_, c_); }

Line2D::Line2D(const Point2D& p1, const Point2D& p2) { CreateLine_TwoPoints(p1, p2); }

// Keeps the caller's normal and offset, then normer scales both, so the line stays the same while
// its normal becomes unit and the sign rule holds.
bool Line2D::CreateLine_NormalVector_Distance(const Vector2D& normal_, double c_) {
    n = normal_;
    c = c_;
    return normer();
}

// Normal (dy, -dx) / length with offset p1 . n; s flips the pair so the offset is positive, or,
// for a line through the origin, chooses the sign by dy and then dx. (0,1) to (1,1): c0 = -1, s =
// -1, n = (0, 1), c = 1, the line y = 1.
void Line2D::CreateLine_TwoPoints(const Point2D& p1, const Point2D& p2) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Equal points (or a distance too small to square) give no direction.
    if (length == 0.0) return;
    const double c0 = p1.x * dy - p1.y * dx;
    double s;
    if (c0 != 0.0) {
        s = c0 / std::fabs(c0);
    } else if (dy != 0.0) {
        s = -dy / std::fabs(dy);
    } else {
        s = dx / std::fabs(dx);
    }
    n = Vector2D(dy * s / length, -dx * s / length);
    c = c0 * s / length;
}

// The offset is taken from the raw normal, and normer scales both, so p stays on the line.
bool Line2D::CreateLine_NormalVector_Point(const Vector2D& normal_, const Point2D& p) {
    n = normal_;
    c = DotProduct(n, p);
    return normer();
}

bool Line2D::CreateLine_Vector_Point(const Vector2D& v, const Point2D& p) {
    const Vector2D direction(v);  // v may be this line's own normal
    // The normal is v turned a quarter turn clockwise, (v.y, -v.x), and the offset is p . n.
    n = Vector2D(direction.y, -direction.x);
    c = p.x * direction.y - p.y * direction.x;
    return normer();
}

// Midline of two parallel lines. Normals less than a quarter turn apart average the offsets: y = 3
// and y = 1 give y = 2. Otherwise, n (0,1), c 3 with n (0,-1), c 1 (the line y = -1) give m = 2
// and, since the first has the larger offset, c = 1.00001.
void Line2D::CreateLine_MidParallel(const Line2D& l1, const Line2D& l2) {
    const Line2D first(l1);
    const Line2D second(l2);
    const double m = (first.c + second.c) / 2.0;
    if (Angle_TwoVectors(first.n, second.n).value < kHalfPi) {
        n = first.n;
        c = m;
    } else if (first.c >= m) {
        n = first.n;
        c = first.c - m + 0.00001;
    } else {
        n = second.n;
        c = second.c - m + 0.00001;
    }
}

void Line2D::CreateLine_Bisector(const Line2D& l1, const Line2D& l2) {
    const Line2D first(l1);
    const Line2D second(l2);
    // The bisector runs along the sum of the unit normals: x = 0 and y = 0 with normals (1,0) and
    // (0,1) give (1,1), the line y = x through their crossing.
    Vector2D d = first.n + second.n;
    d.normer();
    // A component of exactly ±1 forces the other to 0, clearing rounding left by normer.
    if (std::fabs(d.y) == 1.0) d.x = 0.0;
    if (std::fabs(d.x) == 1.0) d.y = 0.0;

    Point2D crossing(0.0, 0.0);
    // The result is not checked, so parallel lines leave the crossing at the origin.
    first.Cross_TwoLines(second, crossing);
    if (std::fabs(crossing.x) < 0.00001) crossing.x = 0.0;
    if (std::fabs(crossing.y) < 0.00001) crossing.y = 0.0;

    // Normals within 0.1 degree of opposite sum to almost nothing, so those lines go to
    // CreateLine_MidParallel instead.
    const double degrees = std::fabs(Angle_TwoLines(first, second).Degrees());
    if (degrees > 179.9 && degrees < 180.1) {
        CreateLine_MidParallel(first, second);
        return;
    }
    CreateLine_Vector_Point(UnitVector2D(d), crossing);
}

bool Line2D::normer() {
    const double length = std::sqrt(n.x * n.x + n.y * n.y);
    if (length == 0.0) return false;
    // Scales to a unit normal with a positive offset; through the origin n.y decides, then n.x.
    // Example: n (0,-2), c -4 gives factor -1/2, so n (0,1), c 2.
    const double factor = SignOfFirstNonZero(c, n.y, n.x) / length;
    n.x *= factor;
    n.y *= factor;
    c *= factor;
    return true;
}

UnitVector2D Line2D::normal() const { return UnitVector2D(n.x, n.y); }

// Positive on the side the normal points to, and a true distance because normer keeps n unit.
double Line2D::SignedDistance(const Point2D& p) const { return n.x * p.x + n.y * p.y - c; }

// A near-horizontal line (n.x below 2^-52) meets no finite x, so kLargest stands in.
double Line2D::X_AtY(double y) const {
    if (std::fabs(n.x) < kEpsilon52) return kLargest;
    return (c - n.y * y) / n.x;
}

double Line2D::Y_AtX(double x) const {
    if (std::fabs(n.y) < kEpsilon52) return kLargest;
    return (c - n.x * x) / n.y;
}

// Only the normal turns and c is kept, so a rotation m turns the line about the origin.
void Line2D::Transform(const Matrix2& m) { n = Multiply(m, n); }

// Moves the line by -v: y = 2 shifted by (0, 1) becomes y = 1. Line3D and Plane3D shift the same
// way.
void Line2D::Shift(const Vector2D& v) { c = c - (n.x * v.x + n.y * v.y); }

bool Line2D::Cross_TwoLines(const Line2D& l2, Point2D& X) const {
    const double a1 = n.x, b1 = n.y, c1 = c;
    const double a2 = l2.n.x, b2 = l2.n.y, c2 = l2.c;
    const double det = a1 * b2 - b1 * a2;
    if (det == 0.0) return false;
    // Cramer's rule: x = 1 and y = 2 give det 1 and X = (1, 2). An exactly zero determinant
    // returns false and leaves X untouched.
    X = Point2D((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
    return true;
}

Angle Angle_TwoLines(const Line2D& l1, const Line2D& l2) {
    const double dot = l1.n.x * l2.n.x + l1.n.y * l2.n.y;
    // Signed angle from l1's normal to l2's, in (-pi, pi]. An exactly zero dot gives +pi/2
    // whichever way l2 turns.
    if (dot == 0.0) return Angle(kHalfPi);
    // Adding +0 turns a -0 cross term into +0, so opposite normals give pi, never -pi.
    const double cross = l1.n.x * l2.n.y - l1.n.y * l2.n.x + 0.0;
    return Angle(std::atan2(cross, dot));
}

// ---------------------------------------------------------------------------------
// Line3D
// ---------------------------------------------------------------------------------

Line3D::Line3D(const Vector3D& v, const Point3D& p) { CreateLine_Vector_Point(v, p); }

Line3D::Line3D(const Point3D& p1, const Point3D& p2) { CreateLine_TwoPoints(p1, p2); }

void Line3D::CreateLine_Vector_Point(const Vector3D& v, const Point3D& p) {
    // A zero v stays zero after UnitVector3D.
    direction = UnitVector3D(v);
    point = p;
}

void Line3D::CreateLine_TwoPoints(const Point3D& p1, const Point3D& p2) {
    direction = UnitVector3D(p2 - p1);
    point = p1;
}

// Unlike Line2D and Plane3D, both the direction and the point are turned.
void Line3D::Transform(const Matrix3& m) {
    const Vector3D turned = Multiply(m, direction);
    direction.Set(turned.x, turned.y, turned.z);
    point = Multiply(m, point);
}

void Line3D::Shift(const Vector3D& v) { point = point - v; }

bool Line3D::Cross_Line_Plane(const Plane3D& e, Point3D& X) const {
    const UnitVector3D normal = e.normal();
    // Solves (point + t direction) . normal = d. Starting at (0,0,0) along (0,0,1), the plane z =
    // 3 gives t = 3; a direction exactly parallel to the plane returns false.
    const double den = DotProduct(direction, normal);
    if (den == 0.0) return false;
    const double t = (e.GetD() - DotProduct(point, normal)) / den;
    X = Point3D(point.x + t * direction.x, point.y + t * direction.y, point.z + t * direction.z);
    return true;
}

// ---------------------------------------------------------------------------------
// Plane3D
// ---------------------------------------------------------------------------------

Plane3D::Plane3D(const Vector3D& normal_, double d_) { CreatePlane_NormalVector_Distance(normal_, d_); }

Plane3D::Plane3D(const Point3D& p1, const Point3D& p2, const Point3D& p3) {
    CreatePlane_3Points(p1, p2, p3);
}

// Stored as given, without normer, so neither unit length nor the sign rule holds here.
void Plane3D::CreatePlane_NormalVector_Distance(const Vector3D& normal_, double d_) {
    n = normal_;
    d = d_;
}

bool Plane3D::CreatePlane_3Points(const Point3D& p1, const Point3D& p2, const Point3D& p3) {
    // d is the determinant of the three points and n the cofactors with a column of ones, so n . p
    // = d for each point. (1,0,0), (0,1,0), (0,0,1) give n (1,1,1) and d 1, normalised to n/√3 and
    // d 1/√3. Collinear points give a zero n and false.
    d = Determinant3Rows(p1, p2, p3);
    n.x = Determinant3Rows(Value3D(p1.y, p1.z, 1.0), Value3D(p2.y, p2.z, 1.0),
                           Value3D(p3.y, p3.z, 1.0));
    n.y = -Determinant3Rows(Value3D(p1.x, p1.z, 1.0), Value3D(p2.x, p2.z, 1.0),
                            Value3D(p3.x, p3.z, 1.0));
    n.z = Determinant3Rows(Value3D(p1.x, p1.y, 1.0), Value3D(p2.x, p2.y, 1.0),
                           Value3D(p3.x, p3.y, 1.0));
    return normer();
}

bool Plane3D::CreatePlane_NormalVector_Point(const Vector3D& normal_, const Point3D& p) {
    n = normal_;
    d = DotProduct(n, p);
    return normer();
}

bool Plane3D::CreatePlane_Vector_2Points(const Vector3D& v, const Point3D& p1, const Point3D& p2) {
    // The normal v x (p2 - p1) puts both points and the direction v in the plane.
    CreatePlane_NormalVector_Point(UnitVector3D(CrossProduct(v, p2 - p1)), p1);
    return normer();
}

bool Plane3D::CreatePlane_2Vectors_Point(const Vector3D& u, const Vector3D& v, const Point3D& p) {
    CreatePlane_NormalVector_Point(UnitVector3D(CrossProduct(u, v)), p);
    return normer();
}

void Plane3D::CreatePlane_Line_Angle(const Angle& a, const Line2D& l) {
    const UnitVector2D u = l.normal();
    const double constant = l.GetC();
    // The 2-D line lives in the (radial, z) section at angle a: its normal's x is spread along
    // (cos a, sin a) and its y becomes z, so the plane holds the horizontal direction across the
    // section. a = 0 with x = 2 gives the plane x = 2; the normal stays unit since cos² + sin² =
    // 1.
    n = Vector3D(std::cos(a.value) * u.x, std::sin(a.value) * u.x, u.y);
    d = constant;
}

bool Plane3D::normer() {
    const double length = std::sqrt(DotProduct(n, n));
    if (length == 0.0) return false;
    // The same rule as Line2D::normer, with z checked before y and x: d positive, else n.z, then
    // n.y, then n.x.
    const double factor = SignOfFirstNonZero(d, n.z, n.y, n.x) / length;
    n.x *= factor;
    n.y *= factor;
    n.z *= factor;
    d *= factor;
    return true;
}

UnitVector3D Plane3D::normal() const { return UnitVector3D(n.x, n.y, n.z); }

// Turns the normal only and keeps d, which is a turn about the origin when m is a rotation.
void Plane3D::Transform(const Matrix3& m) { n = Multiply(m, n); }

void Plane3D::Shift(const Vector3D& v) { d = d - DotProduct(n, v); }

bool Plane3D::Cross_3_Planes(const Plane3D& e2, const Plane3D& e3, Point3D& X) const {
    const Matrix3 normals(n, e2.n, e3.n);
    Vector3D solution;
    // An exactly singular set, such as two parallel planes, sets X to the zero point and returns
    // false.
    const bool found = normals.SolveLinear3(Vector3D(d, e2.d, e3.d), solution);
    X = solution;
    return found;
}

bool Plane3D::Vector_Cross_TwoPlanes(const Plane3D& e2, UnitVector3D& u) const {
    Vector3D direction = CrossProduct(n, e2.n);
    // A cross product too small to square fails too; the contract is then the zero vector.
    if (!direction.normer()) {
        u.Set(0.0, 0.0, 0.0);
        return false;
    }
    u.Set(direction.x, direction.y, direction.z);
    return true;
}

bool Plane3D::SectionLine_Plane_Angle(const Angle& a, Line2D& l, const Point3D& p) const {
    // The section is the vertical plane through p that holds the radial direction at angle a; the
    // plane's trace on it comes back as a 2-D line in radial and height coordinates.
    const Vector3D z(0.0, 0.0, 1.0);
    const Vector3D radial(std::cos(a.value), std::sin(a.value), 0.0);
    const UnitVector3D across(CrossProduct(z, radial));
    Plane3D section;
    section.CreatePlane_2Vectors_Point(radial, z, p);

    // Turn both planes into the frame (radial, across, z) of the section.
    const Matrix3 frame(radial, across, z);
    Plane3D turnedSection(section);
    turnedSection.Transform(frame);
    Plane3D turnedPlane(*this);
    turnedPlane.Transform(frame);

    UnitVector3D u;
    // Parallel planes have no section line.
    if (!turnedPlane.Vector_Cross_TwoPlanes(turnedSection, u)) return false;
    // The plane through the origin across the section line picks its nearest point.
    Plane3D throughOrigin;
    throughOrigin.CreatePlane_2Vectors_Point(turnedSection.normal(), turnedPlane.normal(),
                                             Point3D(0.0, 0.0, 0.0));
    Point3D X;
    if (!turnedPlane.Cross_3_Planes(turnedSection, throughOrigin, X)) return false;
    // Keeps the radial and height coordinates and drops the one across the section.
    l.CreateLine_Vector_Point(UnitVector2D(u.x, u.z), Point2D(X.x, X.z));
    return true;
}

// ---------------------------------------------------------------------------------
// Circle2D
// ---------------------------------------------------------------------------------

bool Circle2D::CreateCircle_3Lines(const Line2D& l1, const Line2D& l2, const Line2D& l3) {
    // The centre is where the bisector of l1, l2 meets that of l2, l3, and the radius is its
    // distance from l2. Cross_TwoLines' result is not checked, so parallel bisectors leave centre
    // as it was.
    Line2D b1;
    b1.CreateLine_Bisector(l1, l2);
    Line2D b2;
    b2.CreateLine_Bisector(l2, l3);
    b1.Cross_TwoLines(b2, centre);
    radius = std::fabs(l2.SignedDistance(centre));
    return true;
}

bool Circle2D::Cross_TwoCircles(const Circle2D& k2, Point2D& P, Point2D& Q) const {
    const Point2D c1 = centre;
    const Point2D c2 = k2.centre;
    const double r1 = radius;
    const double r2 = k2.radius;
    const double D = distance(c1, c2);
    // Concentric circles have no common chord to measure along.
    if (D == 0.0) return false;
    // Too far apart; the next two tests reject one circle inside the other, with 2^-23 slack.
    if (r1 + r2 < D) return false;
    if (r1 > D && r1 - kEpsilon23 > r2 + D) return false;
    if (r2 > D && r2 - kEpsilon23 > r1 + D) return false;

    // h is the distance from c1 along c1→c2 to the chord's midpoint M, and k is half the chord. c1
    // (0,0), r1 5, c2 (8,0), r2 5 give h 4, M (4,0), k 3, P (4,3), Q (4,-3).
    const double h = (r1 * r1 - r2 * r2 + D * D) / (2.0 * D);
    const double ex = c2.x - c1.x;
    const double ey = c2.y - c1.y;
    const Point2D M(c1.x + ex * h / D, c1.y + ey * h / D);
    // Guards the square root when the slack above lets a barely separate pair through.
    if (std::fabs(h) > std::fabs(r1)) return false;
    const double k = std::sqrt(r1 * r1 - h * h);
    // P lies left of c1→c2 and Q right; touching circles give P = Q.
    P = Point2D(M.x - ey * k / D, M.y + ex * k / D);
    Q = Point2D(M.x + ey * k / D, M.y - ex * k / D);
    return true;
}

bool Circle2D::Cross_LineCircle(const Line2D& l, Point2D& P, Point2D& Q) const {
    const double cx = centre.x;
    const double cy = centre.y;
    const double r = radius;
    // Only the side the normal points to is tested here; a miss on the other side fails on the
    // quadratic's negative discriminant.
    if (l.SignedDistance(centre) > r) return false;

    const UnitVector2D n = l.normal();
    // F is the line's point nearest the origin: c along the unit normal.
    const Point2D F(l.GetC() * n.x, l.GetC() * n.y);
    double root1 = 0.0;
    double root2 = 0.0;
    // Substituting the line into the circle: centre (0,0), r 5 and the line y = 3 give k 0, m 3
    // and x² - 16 = 0, so P (4, 3) and Q (-4, 3).
    if (std::fabs(n.y) > kSlopeLimit) {
        // y = F.y + k (x - F.x)
        const double k = -n.x / n.y;
        const double m = F.y - cy - k * F.x;
        if (!SolveQuadratic(k * k + 1.0, 2.0 * k * m - 2.0 * cx, cx * cx + m * m - r * r, root1,
                            root2)) {
            return false;
        }
        P = Point2D(root1, F.y + k * (root1 - F.x));
        Q = Point2D(root2, F.y + k * (root2 - F.x));
        return true;
    }
    // Steep lines are written as x over y instead, and a zero normal ends in false.
    if (std::fabs(n.x) > kEpsilon52) {
        // x = F.x + k (y - F.y)
        const double k = -n.y / n.x;
        const double m = F.x - cx - k * F.y;
        if (!SolveQuadratic(k * k + 1.0, 2.0 * k * m - 2.0 * cy, cy * cy + m * m - r * r, root1,
                            root2)) {
            return false;
        }
        P = Point2D(F.x + k * (root1 - F.y), root1);
        Q = Point2D(F.x + k * (root2 - F.y), root2);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Planes at given angles, quadratic
// ---------------------------------------------------------------------------------

bool CreatePlanes_VectorPoint_Angle(const Point3D& p, const Vector3D& v, const Angle& a,
                                    const Plane3D& e, Plane3D& f1, Plane3D& f2) {
    // m . v = 0 and m . n = cos a leave m free along n x v.
    const UnitVector3D n = e.normal();
    const double cosine = std::cos(a.value);
    // An n parallel to v makes w zero, which fails on the zero pivot.
    const Vector3D w = CrossProduct(n, v);
    // A particular solution with k.x = 0, as PlanesFromFreeDirection expects.
    const Vector3D k(0.0, cosine * v.z, -cosine * v.y);
    return PlanesFromFreeDirection(w, k, p, f1, f2);
}

bool CreatePlanes_2Points_Angle(const Point3D& p1, const Point3D& p2, const Angle& a,
                                const Plane3D& e, Plane3D& f1, Plane3D& f2) {
    // Equal points give no direction; the test is exact.
    if (p1 == p2) return false;
    return CreatePlanes_VectorPoint_Angle(p1, UnitVector3D(p2 - p1), a, e, f1, f2);
}

bool CreatePlanes_Point_2Angles(const Point3D& p, const Angle& a1, const Plane3D& e1,
                                const Angle& a2, const Plane3D& e2, Plane3D& f1, Plane3D& f2) {
    // m . N1 = cos a1 and m . N2 = cos a2 leave m free along N2 x N1.
    const UnitVector3D n1 = e1.normal();
    const UnitVector3D n2 = e2.normal();
    const double cos1 = std::cos(a1.value);
    const double cos2 = std::cos(a2.value);
    // Parallel e1 and e2 make w zero, which fails the same way.
    const Vector3D w = CrossProduct(n2, n1);
    const Vector3D k(0.0, cos2 * n1.z - cos1 * n2.z, cos1 * n2.y - cos2 * n1.y);
    return PlanesFromFreeDirection(w, k, p, f1, f2);
}

bool SolveQuadratic(double a, double b, double c, double& x1, double& x2) {
    // Without the square term there is no pair of roots to report.
    if (a == 0.0) return false;
    // a = 0 returns false and leaves x1 and x2 untouched, while a negative discriminant zeroes
    // them.
    const double D = b * b - 4.0 * a * c;
    if (D < 0.0) {
        x1 = 0.0;
        x2 = 0.0;
        return false;
    }
    const double root = std::sqrt(D);
    // x1 takes the + root, so x1 >= x2 when a > 0: x² - 5x + 6 gives D 1, x1 3, x2 2. D = 0 gives
    // one root twice.
    x1 = (-b + root) / (2.0 * a);
    x2 = (-b - root) / (2.0 * a);
    return true;
}
