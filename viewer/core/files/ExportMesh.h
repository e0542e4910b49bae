// The export mesh: one ExportFacet per facet of the sides table, with its fan triangulation,
// colour and orientation, rebuilt right before each OBJ, STL and all-data export. The facet
// normal, azimuth and slope rules here also serve the WebGL scripts.
#pragma once

#include <array>
#include <vector>

#include "ExportFacet.h"
#include "Geometry1.h"

class CDiamondDLL;
class CGemoraApp;
class CutModel;

// The fan of an outline q0 .. q(n-1): (q0, q(k+1), q(k+2)) for k = 0 .. n-3.
std::vector<std::array<int, 3>> FanTriangles(const std::vector<int>& outline);

// The unit normal of a facet (ring with its closing repeat) in double precision, pointing away
// from the origin: the plane through its first three corners, or where those lie on one line
// (judged on the points as given) through the first corner and the first later pair that
// does not. The points are divided by
// the girdle diameter first, unless it is 0, negative, not finite or the preset 1001.0 of an
// unread parameter: the direction does not depend on the scale. A zero vector when every
// corner lies on one line.
Vector3D ExportFacetNormal(const std::vector<Point3D>& vertices, const std::vector<int>& ring,
                           double girdleDiameter);

// The azimuth in degrees of a normal's single-precision horizontal part: the view's case
// table, 0 for a horizontal facet, the arc tangent rounded to single precision before it is
// turned into degrees.
double ExportAzimuth(float nx, float ny);
// The slope in radians of a normal (0 for the zero normal of a facet without a plane).
double ExportSlope(const Vector3D& normal);

// The colour of facet f in the application's colour scheme; black when there is no scheme
// (-1) or the facet lies past the colour buffer.
std::array<float, 3> ExportFacetColor(const CGemoraApp& app, int facet);

// The mesh of the bound cut, one record per facet of model: triangle corners from plugin's
// vertex array, rings and vertices from model, colours and girdle diameter from app.
std::vector<ExportFacet> BuildExportMesh(const CDiamondDLL& plugin, const CutModel& model, const CGemoraApp& app);
