// Torquemil's pavilion: six kite facets from the culet, which may sit off the axis, to the
// bezels' girdle points, with twelve lower girdle facets joining them to the girdle.
#include <cmath>

#include "RoundedTriangle.h"

namespace RoundedTriangle::Torquemil {

bool BuildStone(const TorquemilData& d, Stone& s)
{
    s = Stone{};
    Girdle& g = s.girdle;
    Point3D* const v = s.v;
    if (!BuildCrownAndGirdle(ShapeOf(d), g, v)) return false;
    const double top = d.girdle / 2;

    // Each pavilion point lies on the way from the bezels' corner point at the girdle's lower
    // plane to the culet, so every kite facet stays planar wherever the culet goes.
    const Point3D K(d.culetX, d.culetY, -(top + std::tan(d.pavilionAngle) * 0.5));
    const double f = d.pavilionLevel;
    for (int k = 0; k < Bezels; ++k) {
        const Point3D corner(g.Q[k].x, g.Q[k].y, -top);
        v[FirstPavilionPoint + k] = Point3D(K.x - (1 - f) * (K.x - corner.x), K.y - (1 - f) * (K.y - corner.y),
                                            K.z - (1 - f) * (K.z - corner.z));
    }
    v[Culet] = K;

    Point3D apex[GirdleSegments];
    for (int j = 0; j < GirdleSegments; ++j) apex[j] = v[FirstPavilionPoint + ((j + 1) / 2) % Bezels];
    FollowLowerGirdleFacets(apex, v);
    return true;
}

int BuildVertices(const TorquemilData& d, Point3D* out)
{
    Stone s;
    if (!BuildStone(d, s)) return 0;
    return WriteScaledVertices(s.v, VertexCount, d.diameter, out);
}

}  // namespace RoundedTriangle::Torquemil
