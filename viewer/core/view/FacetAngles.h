// Azimuth and slope of a facet's outward normal, in degrees, as the 3-D view reports them.
#pragma once

#include "Geometry1.h"

// Azimuth of a horizontal (or zero) normal: shown as "Undefined Azimuth".
inline constexpr double UndefinedAzimuth = 10001.0;

// Direction of the normal's horizontal part, counter-clockwise from +x, in [0, 360);
// components within 1e-5 of zero snap to the axes; UndefinedAzimuth when both do.
double FacetAzimuth(const Vector3D& n);
// Angle between the facet and the girdle plane, from 0 (table, culet) to 90 (vertical).
double FacetSlope(const Vector3D& n);
