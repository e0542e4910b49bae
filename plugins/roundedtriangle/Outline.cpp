// The rounded three-sided outline of constant width: three corner arcs of radius R joined
// by three side arcs of radius 1 - R, each side arc centred on the opposite corner's centre.
#include <cmath>

#include "RoundedTriangle.h"

namespace RoundedTriangle {

namespace {

constexpr double Sixty = 1.0471975511964;       // 60 degrees cut short
constexpr double Thirty = 0.5235987755982;      // 30 degrees cut short
constexpr double CornerEnlargement = 0.000001;  // lets each corner circle cross its side arcs

Line2D LineAt(const Point2D& p, double angle)
{
    Line2D l;
    l.CreateLine_Vector_Point(Vector2D(std::cos(angle), std::sin(angle)), p);
    return l;
}

Line2D LineAlong(const Point2D& p, const Vector2D& direction)
{
    Line2D l;
    l.CreateLine_Vector_Point(direction, p);
    return l;
}

// Where a line meets a circle, the crossing with the larger x (or, byY, the larger y).
bool Meet(const Circle2D& c, const Line2D& l, Point2D& out, bool byY = false)
{
    Point2D p, q;
    if (!c.Cross_LineCircle(l, p, q)) return false;
    out = (byY ? p.y >= q.y : p.x >= q.x) ? p : q;
    return true;
}

// Where a side arc meets a corner circle: the crossing left of the way from the side
// arc's centre to the corner's centre.
bool Switch(const Circle2D& side, const Circle2D& corner, Point2D& out)
{
    Point2D right;
    return side.Cross_TwoCircles(corner, out, right);
}

}  // namespace

bool BuildRoundedTriangleOutline(const Shape& s, Point2D out[OutlinePoints])
{
    const double R = s.cornerRadius;
    const double AG = s.girdleAngle;
    const double rho = 1 - R;  // side arc radius
    const double w = rho - R;  // distance between corner centres

    // Corner centres: lower left, top, lower right.
    const Point2D Sa(-w / 2, 0);
    const Point2D Sb(0, std::sin(Sixty) * w);
    Point2D Sc, left;
    if (!Circle2D(Sa, w).Cross_TwoCircles(Circle2D(Sb, w), left, Sc)) return false;
    if (left.x > Sc.x) Sc = left;

    const Circle2D topCorner(Sb, R + CornerEnlargement);
    const Circle2D rightCorner(Sc, R + CornerEnlargement);
    const Circle2D rightSide(Sa, rho);
    const Circle2D lowerSide(Sb, rho);

    // Key points.
    if (!Meet(topCorner, LineAlong(Sb, Vector2D(0, 1)), out[0], true)) return false;
    if (!Meet(rightSide, LineAt(Sb, Pi / 2 - AG), out[4])) return false;
    if (!Meet(rightSide, LineAt(Sa, Thirty), out[8])) return false;
    if (!Meet(rightSide, LineAt(Sc, AG - Thirty), out[12])) return false;
    if (!Meet(rightCorner, LineAt(Sc, -Thirty), out[16])) return false;
    if (!Meet(lowerSide, LineAt(Sc, -AG - Thirty), out[20])) return false;
    out[24] = Point2D(0, out[0].y - rho - R);

    // Where the side arcs give way to the corner arcs.
    Point2D Cab, Cac, Cbc;
    if (!Switch(rightSide, topCorner, Cab)) return false;
    if (!Switch(rightSide, rightCorner, Cac)) return false;
    if (!Switch(lowerSide, rightCorner, Cbc)) return false;

    // The right-hand side: four equal angle steps seen from Sa between key points, on the
    // side arc or, past a switch point, on the corner arc along the same ray.
    auto theta = [&](const Point2D& p) { return std::atan2(p.y - Sa.y, p.x - Sa.x); };
    auto rightPoint = [&](int index, double t) {
        const Vector2D ray(std::cos(t), std::sin(t));
        const Point2D candidate(Sa.x + rho * ray.x, Sa.y + rho * ray.y);
        if (index < 8 && candidate.x < Cab.x) return Meet(topCorner, LineAlong(Sa, ray), out[index], true);
        if (index > 8 && candidate.y < Cac.y) return Meet(rightCorner, LineAlong(Sa, ray), out[index]);
        out[index] = candidate;
        return true;
    };
    const double t0 = theta(out[0]), t4 = theta(out[4]), t8 = theta(out[8]), t12 = theta(out[12]), t16 = theta(out[16]);
    for (int k = 1; k <= 3; ++k) {
        if (!rightPoint(4 - k, t4 + k * (t0 - t4) / 4)) return false;
        if (!rightPoint(8 - k, t8 + k * (t4 - t8) / 4)) return false;
        if (!rightPoint(8 + k, t8 - k * (t8 - t12) / 4)) return false;
        if (!rightPoint(12 + k, t12 - k * (t12 - t16) / 4)) return false;
    }

    // The lower side: angles seen from Sb, measured from straight down towards +x.
    auto phi = [&](const Point2D& p) { return std::atan2(p.x - Sb.x, Sb.y - p.y); };
    auto lowerPoint = [&](int index, double t) {
        const Vector2D ray(std::sin(t), -std::cos(t));
        const Point2D candidate(Sb.x + rho * ray.x, Sb.y + rho * ray.y);
        if (candidate.x > Cbc.x) return Meet(rightCorner, LineAlong(Sb, ray), out[index]);
        out[index] = candidate;
        return true;
    };
    const double p16 = phi(out[16]), p20 = phi(out[20]), p24 = 0;
    for (int k = 1; k <= 3; ++k) {
        if (!lowerPoint(20 - k, p20 + k * (p16 - p20) / 4)) return false;
        if (!lowerPoint(24 - k, p24 + k * (p20 - p24) / 4)) return false;
    }

    for (int k = 1; k < HalfOutline; ++k) out[OutlinePoints - k] = Point2D(-out[k].x, out[k].y);

    // The centroid of the three corner centres goes to the origin, then the ratio stretches y.
    const double shift = std::tan(Thirty) * Sc.x;
    for (int i = 0; i < OutlinePoints; ++i) out[i].y = (out[i].y - shift) * s.ratio;
    return true;
}

}  // namespace RoundedTriangle
