// The crown and girdle both cuts share: girdle rings, table corners, crown points on the
// bezel planes, and the girdle edges laid onto their girdle facets.
#include <cmath>

#include "RoundedTriangle.h"
#include "Shell.h"

namespace RoundedTriangle {

bool BuildCrownAndGirdle(const Shape& s, Girdle& g, Point3D* v)
{
    if (!BuildRoundedTriangleOutline(s, g.P)) return false;
    const double top = s.girdle / 2;
    for (int i = 0; i < OutlinePoints; ++i) {
        g.U[i] = Point3D(g.P[i].x, g.P[i].y, top);
        g.L[i] = Point3D(g.P[i].x, g.P[i].y, -top);
    }

    const Point3D apex(0, 0, top + std::tan(s.crownAngle) * 0.5);
    for (int k = 0; k < Bezels; ++k) v[FirstTableCorner + k] = Towards(apex, g.U[8 * k + 4], s.table);

    // Each bezel plane holds the apex and the girdle's tangent at the bezel's girdle point,
    // so the table corner, the girdle point and the crown points beside them are coplanar.
    Line2D bezel[Bezels];
    for (int k = 0; k < Bezels; ++k)
        bezel[k].CreateLine_Vector_Point(UnitVector2D(g.P[8 * k + 5] - g.P[8 * k + 3]), g.P[8 * k + 4]);
    for (int k = 0; k < Bezels; ++k) {
        g.Q[k] = Point2D(0, 0);
        bezel[(k + Bezels - 1) % Bezels].Cross_TwoLines(bezel[k], g.Q[k]);
    }

    const double h = StarPointLevel(s.table, s.squareTable);
    for (int k = 0; k < Bezels; ++k) v[FirstCrownPoint + k] = Towards(apex, Point3D(g.Q[k].x, g.Q[k].y, top), h);

    for (int i = 0; i < OutlinePoints; ++i) {
        v[i] = g.U[i];
        v[FirstLowerEdge + i] = g.L[i];
    }
    for (int j = 0; j < GirdleSegments; ++j) {
        const Point3D& crownPoint = v[FirstCrownPoint + ((j + 1) / 2) % Bezels];
        const Plane3D facet = PlaneThrough(crownPoint, g.U[(4 * j + 4) % OutlinePoints], g.U[4 * j]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(v[4 * j + i], facet);
    }
    return true;
}

void FollowLowerGirdleFacets(const Point3D apex[GirdleSegments], Point3D* v)
{
    Point3D* lower = v + FirstLowerEdge;
    for (int j = 0; j < GirdleSegments; ++j) {
        const Plane3D facet = PlaneThrough(lower[(4 * j + 4) % OutlinePoints], lower[4 * j], apex[j]);
        for (int i = 1; i <= 3; ++i) ProjectVertically(lower[4 * j + i], facet);
    }
}

}  // namespace RoundedTriangle
