// Facet azimuth and slope of the 3-D view.
#include "FacetAngles.h"

#include <cmath>

namespace {

constexpr double ToDegrees = 180.0 / Pi;
constexpr double AxisSnap = 1e-5;

}  // namespace

// Rows are tried in order, so the quadrant rows 2 to 5 need both components beyond 1e-5 and the
// axis rows 6 to 9 take what is left; a NaN fails every comparison and falls through to row 0.
// Example: (-1, 1) gives row 3, 90 + atan2(1, 1) = 135 degrees.
AzimuthCase FindAzimuthCase(double nx, double ny)
{
    const double e = AxisSnap;
    if (std::fabs(nx) <= e && std::fabs(ny) <= e)
        return {1, 0.0};
    if (nx > e && ny > e)
        return {2, 0.0, true, ny, nx};
    if (nx < -e && ny > e)
        return {3, 90.0, true, -nx, ny};
    if (nx < -e && ny < -e)
        return {4, 180.0, true, -ny, -nx};
    if (nx > e && ny < -e)
        return {5, 270.0, true, nx, -ny};
    if (std::fabs(ny) <= e && nx > 0.0)
        return {6, 0.0};
    if (std::fabs(ny) <= e && nx < 0.0)
        return {7, 180.0};
    if (std::fabs(nx) <= e && ny > 0.0)
        return {8, 90.0};
    if (std::fabs(nx) <= e && ny < 0.0)
        return {9, 270.0};
    return {};
}

double FacetAzimuth(const Vector3D& n)
{
    const AzimuthCase c = FindAzimuthCase(n.x, n.y);
    if (c.Row == 0 || c.Row == 1) return UndefinedAzimuth;
    return c.ArcTangent ? c.Base + std::atan2(c.Y, c.X) * ToDegrees : c.Base;
}

double FacetSlopeRadians(const Vector3D& n)
{
    const double length = std::sqrt(DotProduct(n, n));
    const double q = n.z / length;
    // A downward normal folds onto the same range: q = -0.5 gives pi - 2pi/3 = pi/3, and q = -1
    // (culet) gives 0.
    return q >= 0.0 ? std::acos(q) : Pi - std::acos(q);
}

double FacetSlope(const Vector3D& n) { return FacetSlopeRadians(n) * ToDegrees; }
