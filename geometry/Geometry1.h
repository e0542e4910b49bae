// Geometry1: double-precision value types (points, vectors, angles, matrices, lines,
// planes, circles) and the operations the viewer and every cut plug-in compute with.
// Nothing here allocates, throws or keeps state. Operations that can fail return true
// on success; what each leaves in its outputs on failure is part of its contract.
#pragma once

// pi to double precision: the one spelling of it in the viewer and the cuts. (The cuts'
// intentionally truncated angles live in plugins/shell/CutToolkit.h.)
inline constexpr double Pi = 3.141592653589793;

// ---------------------------------------------------------------------------------
// Value types
// ---------------------------------------------------------------------------------

// Two doubles x, y: the shared layout of Point2D, Vector2D and UnitVector2D.
struct Value2D {
    double x = 0.0;
    double y = 0.0;

    constexpr Value2D() = default;
    constexpr Value2D(double x_, double y_) : x(x_), y(y_) {}

    // 0 gives x, any other index y.
    double& Component(int i) { return i == 0 ? x : y; }
    double Component(int i) const { return i == 0 ? x : y; }

    Value2D& operator+=(const Value2D& v);
    Value2D& operator-=(const Value2D& v);
    void Subtract(double dx, double dy);
};

// Three doubles x, y, z: the shared layout of every 3-D type.
struct Value3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Value3D() = default;
    constexpr Value3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    // 0 gives x, 1 gives y, any other index z.
    double& Component(int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double Component(int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    Value3D& operator+=(const Value3D& v);
    Value3D& operator-=(const Value3D& v);
    void Subtract(double dx, double dy, double dz);
};

bool operator==(const Value2D& a, const Value2D& b);
bool operator!=(const Value2D& a, const Value2D& b);
bool operator==(const Value3D& a, const Value3D& b);
bool operator!=(const Value3D& a, const Value3D& b);

struct Point2D : Value2D {
    constexpr Point2D() = default;
    constexpr Point2D(double x_, double y_) : Value2D(x_, y_) {}
    constexpr Point2D(const Value2D& v) : Value2D(v) {}
};

struct Vector2D : Value2D {
    constexpr Vector2D() = default;
    constexpr Vector2D(double x_, double y_) : Value2D(x_, y_) {}
    constexpr Vector2D(const Value2D& v) : Value2D(v) {}
    // The x and y of a 3-D value.
    constexpr explicit Vector2D(const Value3D& v) : Value2D(v.x, v.y) {}

    void Set(double x_, double y_) { x = x_; y = y_; }
    // Divides by the length; a zero vector gives false and stays unchanged.
    bool normer();
    // A normalised copy (a zero vector gives a zero copy).
    Vector2D Unit() const;
    // This vector becomes m x this.
    void Transform(const struct Matrix2& m);
};

// A Vector2D normalised when it is built from values; a zero input stays zero.
struct UnitVector2D : Vector2D {
    constexpr UnitVector2D() = default;
    UnitVector2D(double x_, double y_);
    explicit UnitVector2D(const Vector2D& v);
    void SetXAxis() { x = 1.0; y = 0.0; }
    void SetYAxis() { x = 0.0; y = 1.0; }
};

// A position in space; the vertex type of the plug-in interface (exactly 24 bytes).
struct Point3D : Value3D {
    constexpr Point3D() = default;
    constexpr Point3D(double x_, double y_, double z_) : Value3D(x_, y_, z_) {}
    constexpr Point3D(const Value3D& v) : Value3D(v) {}
};

struct Vector3D : Value3D {
    constexpr Vector3D() = default;
    constexpr Vector3D(double x_, double y_, double z_) : Value3D(x_, y_, z_) {}
    constexpr Vector3D(const Value3D& v) : Value3D(v) {}

    void Set(double x_, double y_, double z_) { x = x_; y = y_; z = z_; }
    bool normer();
    Vector3D Unit() const;
    void Transform(const struct Matrix3& m);
};

struct Angle;

// A Vector3D normalised when it is built from values; a zero input stays zero.
struct UnitVector3D : Vector3D {
    constexpr UnitVector3D() = default;
    UnitVector3D(double x_, double y_, double z_);
    explicit UnitVector3D(const Vector3D& v);
    void SetXAxis() { x = 1.0; y = 0.0; z = 0.0; }
    void SetYAxis() { x = 0.0; y = 1.0; z = 0.0; }
    void SetZAxis() { x = 0.0; y = 0.0; z = 1.0; }
    // The unit vector Z x (cos a, sin a, 0) = (-sin a, cos a, 0).
    void HorizontalPerpendicular(const Angle& a);
};

static_assert(sizeof(Point3D) == 24, "Point3D crosses the plug-in interface as three doubles");

// An angle in radians.
struct Angle {
    double value = 0.0;

    constexpr Angle() = default;
    constexpr Angle(double radians) : value(radians) {}

    double operator=(double radians) { value = radians; return value; }
    double operator=(const Angle& a) { value = a.value; return value; }
    Angle(const Angle&) = default;

    double Radians() const { return value; }
    double Degrees() const { return value * 57.29577951308232; }

    // atan2(y, x) of v, then ReduceAngle.
    void SetFromVector(const Vector2D& v);
    // Into [-pi/8, 15 pi/8).
    void ReduceAngle();
    // (s - 1) / 4 * pi, reduced: sector 1 is 0, sector 3 is pi/2.
    void SectorToAngle(double s);
    // The reduced angle times 4/pi, plus 1.
    double AngleToSector() const;
    // True when the angle lies on the closed arc that runs upward from second to first.
    bool InArc(double first, double second) const;
};

// ---------------------------------------------------------------------------------
// Products, lengths, angles
// ---------------------------------------------------------------------------------

Vector2D operator+(const Value2D& a, const Value2D& b);
Vector2D operator-(const Value2D& a, const Value2D& b);
Vector2D operator-(const Value2D& a);
Vector3D operator+(const Value3D& a, const Value3D& b);
Vector3D operator-(const Value3D& a, const Value3D& b);
Vector3D operator-(const Value3D& a);

double DotProduct(const Value2D& a, const Value2D& b);
double DotProduct(const Value3D& a, const Value3D& b);
Vector3D CrossProduct(const Value3D& a, const Value3D& b);
double distance(const Point2D& p, const Point2D& q);
double distance(const Point3D& p, const Point3D& q);
double TriangleArea(const Point2D& p1, const Point2D& p2, const Point2D& p3);
double TriangleArea(const Point3D& p1, const Point3D& p2, const Point3D& p3);

// The angle between two vectors in [0, pi]; the cosine is clamped to [-1, 1].
// A zero vector gives the angle 0.
Angle Angle_TwoVectors(const Vector2D& a, const Vector2D& b);
Angle Angle_TwoVectors(const Vector3D& a, const Vector3D& b);
// acos(a . b) of vectors taken as unit vectors, unclamped.
Angle Angle_TwoUnitVectors(const Vector3D& a, const Vector3D& b);
// atan2(y, x), reduced into [-pi/8, 15 pi/8).
Angle DirectionAngle(const Vector2D& v);
Angle DirectionAngle(const Vector3D& v);
// Upward vectors give [0, pi/2]; downward ones (-pi/2, 0), measured from the downward axis.
Angle ZenithAngle(const Vector3D& v);

// ---------------------------------------------------------------------------------
// Matrices (row-major)
// ---------------------------------------------------------------------------------

struct Matrix2 {
    Vector2D row[2];

    constexpr Matrix2() = default;
    constexpr Matrix2(const Value2D& r0, const Value2D& r1) : row{Vector2D(r0), Vector2D(r1)} {}

    // 0 gives row 0, any other index row 1.
    Vector2D& Row(int i) { return i == 0 ? row[0] : row[1]; }
    Vector2D Row(int i) const { return i == 0 ? row[0] : row[1]; }

    void MatrixFromRows(const Value2D& r0, const Value2D& r1);
    void MatrixFromColumns(const Value2D& c0, const Value2D& c1);
    void Identity();
    void Transpose(const Matrix2& m);
    double Determinant2() const;
    // This matrix becomes the inverse of m; false (this untouched) when det m == 0.
    bool Inverse2(const Matrix2& m);
    // x with this x = v; false and x = (0, 0) when the determinant is 0.
    bool SolveLinear2(const Vector2D& v, Vector2D& x) const;
};

struct Matrix3 {
    Vector3D row[3];

    constexpr Matrix3() = default;
    constexpr Matrix3(const Value3D& r0, const Value3D& r1, const Value3D& r2)
        : row{Vector3D(r0), Vector3D(r1), Vector3D(r2)} {}

    // 0 gives row 0, 1 row 1, any other index row 2.
    Vector3D& Row(int i) { return i == 0 ? row[0] : (i == 1 ? row[1] : row[2]); }
    Vector3D Row(int i) const { return i == 0 ? row[0] : (i == 1 ? row[1] : row[2]); }

    void MatrixFromRows(const Value3D& r0, const Value3D& r1, const Value3D& r2);
    void MatrixFromColumns(const Value3D& c0, const Value3D& c1, const Value3D& c2);
    void Identity();
    void Transpose(const Matrix3& m);
    // By the rule of Sarrus.
    double Determinant3() const;
    // This matrix becomes the inverse of m; false (this untouched) when det m == 0.
    bool Inverse3(const Matrix3& m);
    // x with this x = v; false and x = (0, 0, 0) when the determinant is 0.
    bool SolveLinear3(const Vector3D& v, Vector3D& x) const;
};

Vector2D Multiply(const Matrix2& m, const Value2D& v);
Vector3D Multiply(const Matrix3& m, const Value3D& v);
Matrix2 Multiply(const Matrix2& m, const Matrix2& n);
Matrix3 Multiply(const Matrix3& m, const Matrix3& n);

Matrix3 RotationX(const Angle& a);
Matrix3 RotationY(const Angle& a);
Matrix3 RotationZ(const Angle& a);
// Rows (cos a, sin a), (-sin a, cos a): turns a vector by -a.
Matrix2 Rotation2(const Angle& a);
// Rotation about an axis of any length; an axis along x gives the rotation about x,
// its sense taken from the axis's direction. A zero axis gives the zero matrix.
Matrix3 Rotation_Axis_Angle(const Vector3D& axis, const Angle& a);
// Rotation about u x v by the angle between u and v.
Matrix3 Rotation_TwoVectors(const Vector3D& u, const Vector3D& v);

// ---------------------------------------------------------------------------------
// Figures
// ---------------------------------------------------------------------------------

struct Plane3D;

// The points (x, y) with n.x x + n.y y = c. Normal form: |n| = 1 and c >= 0, ties broken
// by b > 0, then a > 0.
struct Line2D {
    Vector2D n;
    double c = 0.0;

    constexpr Line2D() = default;
    Line2D(const Vector2D& normal_, double c_);
    Line2D(const Point2D& p1, const Point2D& p2);

    // n and c, then normer.
    bool CreateLine_NormalVector_Distance(const Vector2D& normal_, double c_);
    // The line through both points, c >= 0; no normer (its tie-break differs). Two
    // equal points leave the line unchanged.
    void CreateLine_TwoPoints(const Point2D& p1, const Point2D& p2);
    bool CreateLine_NormalVector_Point(const Vector2D& normal_, const Point2D& p);
    // The line through p along v.
    bool CreateLine_Vector_Point(const Vector2D& v, const Point2D& p);
    // Midway between two parallel lines.
    void CreateLine_MidParallel(const Line2D& l1, const Line2D& l2);
    // The bisector on which both signed distances are equal.
    void CreateLine_Bisector(const Line2D& l1, const Line2D& l2);

    bool normer();
    UnitVector2D normal() const;
    // n . p - c: positive on the side the normal points to.
    double SignedDistance(const Point2D& p) const;
    double GetC() const { return c; }
    // (c - b y) / a, or the largest double when |a| < 2^-52.
    double X_AtY(double y) const;
    // (c - a x) / b, or the largest double when |b| < 2^-52.
    double Y_AtX(double x) const;
    // n becomes m x n; c unchanged.
    void Transform(const Matrix2& m);
    // c becomes c - n . v.
    void Shift(const Vector2D& v);

    // Cramer's rule; false (X untouched) for parallel lines.
    bool Cross_TwoLines(const Line2D& l2, Point2D& X) const;
};

// The signed angle from the normal of l1 to that of l2 in (-pi, pi]; exactly pi/2
// when the normals are perpendicular.
Angle Angle_TwoLines(const Line2D& l1, const Line2D& l2);

// The points point + t direction.
struct Line3D {
    UnitVector3D direction;
    Point3D point;

    constexpr Line3D() = default;
    Line3D(const Vector3D& v, const Point3D& p);
    Line3D(const Point3D& p1, const Point3D& p2);

    void CreateLine_Vector_Point(const Vector3D& v, const Point3D& p);
    void CreateLine_TwoPoints(const Point3D& p1, const Point3D& p2);
    // Direction and point both become m x themselves (no renormalising).
    void Transform(const Matrix3& m);
    // The point becomes point - v.
    void Shift(const Vector3D& v);
    Point3D Point() const { return point; }

    // False (X untouched) when the line is parallel to the plane.
    bool Cross_Line_Plane(const Plane3D& e, Point3D& X) const;
};

// The points p with n . p = d. Normal form: |n| = 1 and d >= 0, ties broken by nz > 0,
// then ny > 0, then nx > 0; the normal then points away from the origin.
struct Plane3D {
    Vector3D n;
    double d = 0.0;

    constexpr Plane3D() = default;
    Plane3D(const Vector3D& normal_, double d_);
    Plane3D(const Point3D& p1, const Point3D& p2, const Point3D& p3);

    // Stored as given, not normalised.
    void CreatePlane_NormalVector_Distance(const Vector3D& normal_, double d_);
    // In normal form whatever the order of the points; false for collinear points.
    bool CreatePlane_3Points(const Point3D& p1, const Point3D& p2, const Point3D& p3);
    bool CreatePlane_NormalVector_Point(const Vector3D& normal_, const Point3D& p);
    // Through p1 and p2, containing the direction v.
    bool CreatePlane_Vector_2Points(const Vector3D& v, const Point3D& p1, const Point3D& p2);
    // Through p, spanned by u and v.
    bool CreatePlane_2Vectors_Point(const Vector3D& u, const Vector3D& v, const Point3D& p);
    // The plane whose vertical section at azimuth a is l (given in the section's
    // coordinates: distance from the z axis, z); no normer.
    void CreatePlane_Line_Angle(const Angle& a, const Line2D& l);

    bool normer();
    UnitVector3D normal() const;
    // n . p - d, written out here so that loops over many points inline it.
    double SignedDistance(const Point3D& p) const { return n.x * p.x + n.y * p.y + n.z * p.z - d; }
    double GetD() const { return d; }
    // n becomes m x n; d unchanged.
    void Transform(const Matrix3& m);
    // d becomes d - n . v.
    void Shift(const Vector3D& v);

    // The common point of three planes; false and X = (0, 0, 0) when there is none.
    bool Cross_3_Planes(const Plane3D& e2, const Plane3D& e3, Point3D& X) const;
    // The unit direction of the crossing line; false and u = (0, 0, 0) for parallel planes.
    bool Vector_Cross_TwoPlanes(const Plane3D& e2, UnitVector3D& u) const;
    // The line along which this plane cuts the vertical plane through p at azimuth a, in
    // that plane's coordinates (radial distance, z); false leaves l untouched.
    bool SectionLine_Plane_Angle(const Angle& a, Line2D& l, const Point3D& p) const;
};

struct Circle2D {
    Point2D centre;
    double radius = 0.0;

    constexpr Circle2D() = default;
    constexpr Circle2D(const Point2D& c, double r) : centre(c), radius(r) {}

    // The circle tangent to three lines; always true.
    bool CreateCircle_3Lines(const Line2D& l1, const Line2D& l2, const Line2D& l3);
    // P left of the direction from this centre to k2's, Q right; false leaves P and Q
    // untouched (also for concentric circles).
    bool Cross_TwoCircles(const Circle2D& k2, Point2D& P, Point2D& Q) const;
    // False leaves P and Q untouched.
    bool Cross_LineCircle(const Line2D& l, Point2D& P, Point2D& Q) const;
};

// The two planes through p containing the direction v whose normals make the angle a
// with the normal of e; false leaves f1 and f2 untouched.
bool CreatePlanes_VectorPoint_Angle(const Point3D& p, const Vector3D& v, const Angle& a,
                                    const Plane3D& e, Plane3D& f1, Plane3D& f2);
bool CreatePlanes_2Points_Angle(const Point3D& p1, const Point3D& p2, const Angle& a,
                                const Plane3D& e, Plane3D& f1, Plane3D& f2);
bool CreatePlanes_Point_2Angles(const Point3D& p, const Angle& a1, const Plane3D& e1,
                                const Angle& a2, const Plane3D& e2, Plane3D& f1, Plane3D& f2);

// Real roots of a x^2 + b x + c = 0, x1 with +sqrt. No real root: x1 = x2 = 0 and false;
// a == 0: false with x1 and x2 untouched.
bool SolveQuadratic(double a, double b, double c, double& x1, double& x2);
