// Facet azimuth and slope of the 3-D view.
#include "FacetAngles.h"

#include <cmath>

namespace {

constexpr double ToDegrees = 180.0 / Pi;
constexpr double AxisSnap = 1e-5;

}  // namespace

double FacetAzimuth(const Vector3D& n)
{
    const double e = AxisSnap;
    if (std::fabs(n.x) <= e && std::fabs(n.y) <= e)
        return UndefinedAzimuth;
    if (n.x > e && n.y > e)
        return std::atan2(n.y, n.x) * ToDegrees;
    if (n.x < -e && n.y > e)
        return 90.0 + std::atan2(-n.x, n.y) * ToDegrees;
    if (n.x < -e && n.y < -e)
        return 180.0 + std::atan2(-n.y, -n.x) * ToDegrees;
    if (n.x > e && n.y < -e)
        return 270.0 + std::atan2(n.x, -n.y) * ToDegrees;
    if (std::fabs(n.y) <= e && n.x > 0.0)
        return 0.0;
    if (std::fabs(n.y) <= e && n.x < 0.0)
        return 180.0;
    if (std::fabs(n.x) <= e && n.y > 0.0)
        return 90.0;
    if (std::fabs(n.x) <= e && n.y < 0.0)
        return 270.0;
    return UndefinedAzimuth;  // a normal that is not a number
}

double FacetSlope(const Vector3D& n)
{
    const double length = std::sqrt(DotProduct(n, n));
    const double q = n.z / length;
    const double a = q >= 0.0 ? std::acos(q) : Pi - std::acos(q);
    return a * ToDegrees;
}
