// The superellipse law and the plane measures shared by the cuts.
#include "CutToolkit.h"

#include <cmath>

#include "Shell.h"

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
    return std::atan2(n.x, n.y);
}

double Side(const Point3D& p, const Point3D& a, const Point3D& b)
{
    Line2D chord;
    chord.CreateLine_TwoPoints(Point2D(a.x, a.y), Point2D(b.x, b.y));
    return chord.SignedDistance(Point2D(p.x, p.y));
}

Plane3D PlaneThrough(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Plane3D e;
    e.CreatePlane_3Points(a, b, c);
    return e;
}

double SuperellipseRho(double c, double s, double n)
{
    return SafePow(SafePow(std::fabs(c), n) + SafePow(std::fabs(s), n), 1 / n);
}

Point3D WavyOutlinePoint(double t, int waves, double deviation, double ratio, double z)
{
    const double r = 0.5 / (deviation * std::cos(waves * t) + 1);
    return Point3D(ratio * r * std::cos(t), r * std::sin(t), z);
}
