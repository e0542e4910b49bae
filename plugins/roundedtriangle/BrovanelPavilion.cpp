// Brovanel's pavilion: corner and flank facets hung from the girdle at their own angles,
// three main facets meeting at the culet, small facets between them; the depth measure and
// the vertical rescaling the parameter writer uses.
#include <cmath>

#include "RoundedTriangle.h"

namespace RoundedTriangle::Brovanel {

namespace {

// The outward perpendicular of the chord from P[a] to P[b].
UnitVector2D Outward(const Point2D* P, int a, int b) { return UnitVector2D(P[a].y - P[b].y, P[b].x - P[a].x); }

// The plane through p falling away from the girdle along u at the angle a to the girdle plane.
Plane3D Tilted(const UnitVector2D& u, double a, const Point3D& p)
{
    Plane3D e;
    e.CreatePlane_NormalVector_Point(UnitVector3D(std::sin(a) * u.x, std::sin(a) * u.y, -std::cos(a)), p);
    return e;
}

// Pavilion vertices moved by ScalePavilion; the others are mirrors of them or fixed.
constexpr int ScaledPoints[] = {108, 109, 110, 114, 115, 116, 120, 123};

}  // namespace

bool BuildStone(const BrovanelData& d, Stone& s)
{
    s = Stone{};
    Girdle& g = s.girdle;
    Point3D* const v = s.v;
    if (!BuildCrownAndGirdle(ShapeOf(d), g, v)) return false;
    const double top = d.girdle / 2;

    const UnitVector2D u0 = Outward(g.P, 44, 4);
    const UnitVector2D u8 = Outward(g.P, 4, 12);
    const UnitVector2D u16 = Outward(g.P, 12, 20);
    const UnitVector2D u24 = Outward(g.P, 20, 28);
    s.corner0 = Tilted(u0, d.cornerAngle, g.L[0]);
    s.corner16 = Tilted(u16, d.cornerAngle, g.L[16]);
    s.flank8 = Tilted(u8, d.flankAngle, g.L[8]);
    s.flank24 = Tilted(u24, d.flankAngle, g.L[24]);

    const Plane3D junctionLevel = LevelInNormalForm(-(top + d.junctionDepth));
    const Plane3D axisLevel = LevelInNormalForm(-(top + d.axisDepth));
    Plane3D meridian;  // x = 0
    meridian.CreatePlane_NormalVector_Point(Vector3D(1, 0, 0), Point3D(0, 0, 0));
    const Plane3D through8 = PlaneThrough(Point3D(0, 0, 10), Point3D(0, 0, -5), g.L[8]);
    const Plane3D through16 = PlaneThrough(Point3D(0, 0, 10), Point3D(0, 0, -5), g.L[16]);

    v[108] = Crossing(junctionLevel, s.corner0, s.flank8);
    v[109] = Crossing(junctionLevel, s.flank8, s.corner16);
    v[110] = Crossing(junctionLevel, s.corner16, s.flank24);
    v[111] = MirrorX(v[110]);
    v[112] = MirrorX(v[109]);
    v[113] = MirrorX(v[108]);

    v[114] = Crossing(axisLevel, s.corner0, meridian);
    v[115] = Crossing(axisLevel, s.flank8, through8);
    v[116] = Crossing(axisLevel, s.corner16, through16);
    v[117] = Crossing(axisLevel, s.flank24, meridian);
    v[118] = MirrorX(v[116]);
    v[119] = MirrorX(v[115]);

    s.main0 = Tilted(u0, d.pavilionAngle, v[114]);
    s.main16 = Tilted(u16, d.pavilionAngle, v[116]);
    v[Culet] = Crossing(meridian, s.main0, s.main16);
    s.depth = -v[Culet].z - top;

    const Plane3D lowerLevel = LevelInNormalForm(-(top + d.lowerFacetsDepth * s.depth));
    v[120] = Crossing(lowerLevel, s.main0, s.main16);
    v[121] = Crossing(lowerLevel, meridian, s.main16);
    v[122] = MirrorX(v[120]);

    // Two lower girdle facets hang from each junction point.
    Point3D apex[GirdleSegments];
    for (int j = 0; j < GirdleSegments; ++j) apex[j] = v[FirstPavilionPoint + j / 2];
    FollowLowerGirdleFacets(apex, v);
    return true;
}

int BuildVertices(const BrovanelData& d, Point3D* out)
{
    Stone s;
    if (!BuildStone(d, s)) return 0;
    return WriteScaledVertices(s.v, VertexCount, d.diameter, out);
}

double MeasurePavilionDepth(const BrovanelData& d)
{
    Stone s;
    return BuildStone(d, s) ? s.depth : std::nan("");
}

bool ScalePavilion(BrovanelData& d, double f)
{
    Stone s;
    if (!BuildStone(d, s)) return false;
    const double top = d.girdle / 2;
    Point3D* const v = s.v;
    for (int i : ScaledPoints) v[i].z = (v[i].z + top) * f - top;
    d.cornerAngle = PavilionInclination(PlaneThrough(v[114], v[108], v[FirstLowerEdge]));
    d.flankAngle = PavilionInclination(PlaneThrough(v[109], v[108], v[FirstLowerEdge + 8]));
    d.pavilionAngle = PavilionInclination(PlaneThrough(v[Culet], v[120], v[114]));
    d.junctionDepth *= f;
    d.axisDepth *= f;
    return true;
}

}  // namespace RoundedTriangle::Brovanel
