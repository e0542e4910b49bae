// The round family's outline point and the constructions its cuts repeat.
#include "Round.h"

#include <cmath>

namespace Round {

bool SuperellipsePoint(double phi, double deviation, double ax, double ay, Point2D& out)
{
    // The refusal is tested before the exponent is computed, so a refused deviation returns false
    // and leaves out as it was.
    if (SuperellipseRefuses(deviation)) return false;
    const double n = SuperellipseExponent(deviation);
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double rho = SuperellipseRho(c, s, n);
    // Dividing the scaled direction by rho moves it onto the curve. A negative half-axis flips
    // that coordinate's sign.
    out = Point2D(ax * c / rho, ay * s / rho);
    return true;
}

Plane3D AxialPlane(const Point3D& axisPoint, const Point3D& p)
{
    Plane3D e;
    // The origin and axisPoint both lie on the z axis, so the plane holds the axis.
    e.CreatePlane_3Points(Point3D(0, 0, 0), axisPoint, p);
    return e;
}

UnitVector3D HorizontalDirection(const Point3D& a, const Point3D& b) { return UnitVector3D(a.x - b.x, a.y - b.y, 0); }

}  // namespace Round
