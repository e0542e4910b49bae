// Azimuth and slope of a facet's outward normal, in degrees, as the 3-D view reports them,
// and the case table of the azimuth that the model export applies with its own precision.
#pragma once

#include "Geometry1.h"

// Azimuth of a horizontal (or zero) normal: shown as "Undefined Azimuth".
inline constexpr double UndefinedAzimuth = 10001.0;

// One row of the azimuth case table for a normal's horizontal part (nx, ny): the azimuth is
// Base, plus atan2(Y, X) in degrees when the row has an arc tangent. Row 1 is the horizontal
// facet, 0 when no row applies (a normal that is not a number).
struct AzimuthCase {
    int Row = 0;
    double Base = 0.0;
    bool ArcTangent = false;
    double Y = 0.0;
    double X = 0.0;
};
// Components within 1e-5 of zero snap to the axes.
AzimuthCase FindAzimuthCase(double nx, double ny);

// Direction of the normal's horizontal part, counter-clockwise from +x, in [0, 360);
// components within 1e-5 of zero snap to the axes; UndefinedAzimuth when both do.
double FacetAzimuth(const Vector3D& n);
// Angle between the facet and the girdle plane, from 0 (table, culet) to pi / 2 (vertical).
double FacetSlopeRadians(const Vector3D& n);
// The same in degrees.
double FacetSlope(const Vector3D& n);
