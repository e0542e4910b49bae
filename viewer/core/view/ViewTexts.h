// The texts the 3-D view writes about the picked facet: the facet line, the full-screen
// line and the three status-bar parts. All are 8-bit code page 1251.
#pragma once

#include <string>
#include <vector>

#include "Geometry1.h"

inline constexpr const char* NoSelectedFacetText = "No selected facet";

// "Azimuth = 45.50" (or "Undefined Azimuth" above 10000) + "    Slope = 30.25" +
// "   Facet = 7"; windowed, the azimuth and slope end with the degree sign (byte 0xB0) and
// the slope part begins with three blanks instead of four.
std::string PickedFacetText(double azimuth, double slope, int facet, bool windowed);
// "   Facet = 7": status part 0.
std::string FacetNumberText(int facet);
// " Vertex index: " then "  %d" for each ring entry: status part 1.
std::string VertexIndexText(const std::vector<int>& ring);
// "    Plane :  {  {" n.x n.y n.z (" %10.5f" each) "  }" d (" %10.5f") "  }": status
// part 2 for the plane through the ring's first three vertices divided by the girdle
// diameter. A girdle diameter of 0 or of the read preset 1001.0 gives no plane:
// "    Plane :  undefined".
std::string PlaneStatusText(const Point3D& p0, const Point3D& p1, const Point3D& p2,
                            double girdleDiameter);
