// The superellipse law, the vertex output, and the planes and plane measures shared by the cuts.
#include "CutToolkit.h"

#include <algorithm>
#include <cmath>

#include "Shell.h"

// The reference direction is the unit z axis, so the sqrt(h·h) factor is 1, and dividing by |n|
// gives the right angle even for a normal that is not unit length. For example, a normal (0, 0, 1)
// gives acos(1) = 0, and (1, 0, 0) gives pi / 2.
double CrownInclination(const Plane3D& e)
{
    const Vector3D h(0, 0, 1);
    const Vector3D n = e.normal();
    return std::acos(std::sqrt(DotProduct(h, h)) * DotProduct(h, n) / std::sqrt(DotProduct(n, n)));
}

double PavilionInclination(const Plane3D& e) { return Pi - CrownInclination(e); }

double Azimuth(const Plane3D& e)
{
    const UnitVector3D n = e.normal();
    // The arguments are (x, y), not (y, x), so 0 lies along +y: a normal (1, 0, 0) gives pi / 2
    // and (0, 1, 0) gives 0.
    return std::atan2(n.x, n.y);
}

double Side(const Point3D& p, const Point3D& a, const Point3D& b)
{
    Line2D chord;
    // Every z is dropped, so only the top view counts.
    chord.CreateLine_TwoPoints(Point2D(a.x, a.y), Point2D(b.x, b.y));
    return chord.SignedDistance(Point2D(p.x, p.y));
}

Plane3D PlaneThrough(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Plane3D e;
    e.CreatePlane_3Points(a, b, c);
    return e;
}

void ProjectVertically(Point3D& p, const Plane3D& e)
{
    const Line3D vertical(Vector3D(0, 0, 1), p);
    vertical.Cross_Line_Plane(e, p);
}

Plane3D Level(double h) { return Plane3D(Vector3D(0, 0, 1), h); }

Plane3D LevelInNormalForm(double h)
{
    Plane3D e;
    e.CreatePlane_NormalVector_Point(Vector3D(0, 0, 1), Point3D(0, 0, h));
    return e;
}

Point3D Crossing(const Plane3D& a, const Plane3D& b, const Plane3D& c, double minDeterminant)
{
    Point3D x(0, 0, 0);
    // x starts at the origin, which is what a determinant below minDeterminant returns; the
    // default 0 skips this test.
    if (minDeterminant > 0 && std::fabs(Matrix3(a.n, b.n, c.n).Determinant3()) < minDeterminant) return x;
    a.Cross_3_Planes(b, c, x);
    return x;
}

Point3D Towards(const Point3D& a, const Point3D& b, double t)
{
    return Point3D(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

double StarPointLevel(double table, double squareTable)
{
    constexpr double StarReach = 1.2071067811865475;  // (1 + sqrt 2) / 2
    const double J = table * StarReach;
    // For a table of 0.5, J is about 0.604; a squareTable of 0.5 gives 0.604 + 0.5 × 0.396 ≈
    // 0.802. A squareTable of 1 gives 1, and -1 gives 1 - table.
    return squareTable > 0 ? J + squareTable * (1 - J) : J + squareTable * (table + J - 1);
}

int WriteScaledVertices(const Point3D* model, int n, double scale, Point3D* out)
{
    // n is bounded before built is filled, so the copy loop stays inside the stack buffer.
    if (n < 0 || n > QV_MaxVertices) return 0;
    Point3D built[QV_MaxVertices];
    for (int i = 0; i < n; ++i) built[i] = Point3D(model[i].x * scale, model[i].y * scale, model[i].z * scale);
    // A stone with points that are not finite is no stone: fail, vertices untouched.
    if (!PointsAreFinite(built, n)) return 0;
    std::copy(built, built + n, out);
    return 1;
}

double SuperellipseRho(double c, double s, double n)
{
    // With n = 2 this is the Euclidean length, so the outline is an ellipse; as n grows it tends
    // to max(|c|, |s|), a rectangle.
    return SafePow(SafePow(std::fabs(c), n) + SafePow(std::fabs(s), n), 1 / n);
}

Point3D WavyOutlinePoint(double t, int waves, double deviation, double ratio, double z)
{
    // A deviation of 0 gives a circle of radius 0.5; with deviation 0.1 and t = 0, r = 0.5 / 1.1 ≈
    // 0.455.
    const double r = 0.5 / (deviation * std::cos(waves * t) + 1);
    return Point3D(ratio * r * std::cos(t), r * std::sin(t), z);
}
