// The round and drop family: what its cuts build on top of the superellipse law of
// CutToolkit.h. Calvenor and Marquelle trace their girdles with SuperellipsePoint; a drop
// cut takes its cross-sections from the same point (X = cos c / R, Y = r sin c / R is
// SuperellipsePoint(c, deviation, 1, r)). Each cut keeps its own angles, steps, half-axes
// and their signs; the small constructions below are the ones its tiers repeat.
#pragma once

#include "CutToolkit.h"
#include "Geometry1.h"

namespace Round {

// The point (ax cos phi, ay sin phi) / SuperellipseRho(cos phi, sin phi, n) of the outline
// with exponent n = SuperellipseExponent(deviation): the superellipse
// |x / ax|^n + |y / ay|^n = 1 crossed along the direction phi. A negative half-axis mirrors
// the point in that axis. False, with out untouched, when the law refuses the deviation.
bool SuperellipsePoint(double phi, double deviation, double ax, double ay, Point2D& out);

// The plane through the z axis and p, built through the points origin, axisPoint and p
// (axisPoint is a second point on the axis; its side decides the normal's sign).
Plane3D AxialPlane(const Point3D& axisPoint, const Point3D& p);

// The unit horizontal direction from b to a: (a.x - b.x, a.y - b.y, 0) normalised.
UnitVector3D HorizontalDirection(const Point3D& a, const Point3D& b);

}  // namespace Round
