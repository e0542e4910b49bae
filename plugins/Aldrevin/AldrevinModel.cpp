// Aldrevin's three profiles, the construction of its 98 vertices and its check.
#include "AldrevinModel.h"

#include <algorithm>
#include <cmath>

#include "Round.h"
#include "Shell.h"

namespace Aldrevin {

namespace {

// The nose profile refuses an apex angle from the full-precision quarter turn (Pi / 2) on;
// the range checks compare the angles against the truncated quarter turn.
constexpr double K = TruncatedHalfPi;

// Which profile gives which ring: nose[0 .. 2] are at angleA1 .. angleA3, so ring 1 (next to
// the nose apex) takes nose[2]; end[0] gives ring 5 and end[1] the end tier of ring 6.
constexpr int NoseOfRing[3] = {2, 1, 0};
constexpr int Ring5Profile = 0;
constexpr int EndTierProfile = 1;

// Three facet planes whose unit normals span less than this volume count as sharing a line.
// A diamond-shaped section (squareEllipse -1) puts ring 5 and the end tier on straight sides,
// so that three of the facets below ring 5 lie in one plane; rounding alone keeps their
// determinant off 0 (some 1e-16) and would place the crossing anywhere along that line.
constexpr double MinPlaneDeterminant = 1e-12;

}  // namespace

// ---------------------------------------------------------------------------------
// Profiles
// ---------------------------------------------------------------------------------

int BuildNoseProfile(double ratio, double vp, double h, double d, NoseProfile& out)
{
    const double s = 2 * h + 1;
    if (s < 0) return NoseEndNegative;
    const double f = 2 * ratio - s;
    out.f = f;
    if (f < 0) return NoseLengthNegative;
    // The apex angle of the circle through (1, 0) and (0, f) centred on the radius axis.
    const double e = std::asin(2 * f / (f * f + 1)) + vp;
    out.e = e;
    if (e >= Pi / 2) return NoseAngleTooSteep;
    const double m = f * std::tan(e);
    if (m <= 2) return NoseTooBlunt;
    const double t = (m - 1) / (m - 2);
    out.t = t;
    out.tMinus1 = t - 1;
    out.q = f * (m - 1) / std::sqrt(m * m - 2 * m);
    out.X = t * std::cos(d) - (t - 1);
    out.Y = out.q * std::sin(d);
    return NoseBuilt;
}

int BuildEndProfile(double h, double vs, double b, EndProfile& out)
{
    const double s = 2 * h + 1;
    if (s < 0) return EndLengthNegative;
    const double w = std::sqrt(0.5) + 2 * vs / std::sqrt(1 + s * s);
    if (w > MaxEndSquareness || w < MinEndSquareness) return EndSquareness;
    const double k = std::log(0.5) / std::log(w);
    // cos b and sin b enter without absolute values: the check keeps b inside (0, pi/2).
    const double R = SafePow(SafePow(std::cos(b), k) + SafePow(std::sin(b), k), 1 / k);
    out.X = std::cos(b) / R;
    out.Y = s * std::sin(b) / R;
    out.s = s;
    return EndBuilt;
}

int BuildSectionPoint(double r, double dev, double c, double& X, double& Y)
{
    Point2D p;
    if (!Round::SuperellipsePoint(c, dev, 1, r, p)) return 0;
    X = p.x;
    Y = p.y;
    return 1;
}

bool Profiles::AllBuilt() const
{
    return std::all_of(std::begin(noseResult), std::end(noseResult), [](int r) { return r == NoseBuilt; }) &&
           std::all_of(std::begin(sectionResult), std::end(sectionResult), [](int r) { return r == 1; }) &&
           std::all_of(std::begin(endResult), std::end(endResult), [](int r) { return r == EndBuilt; });
}

Profiles BuildProfiles(const AldrevinData& d)
{
    Profiles p;
    const double h = d.ratio * d.Lh - 0.5;
    const double noseAngles[3] = {d.angleA1, d.angleA2, d.angleA3};
    for (int i = 0; i < 3; ++i) p.noseResult[i] = BuildNoseProfile(d.ratio, d.vp, h, noseAngles[i], p.nose[i]);
    const double sectionAngles[4] = {d.angleC1, d.angleC2, d.angleC3, d.angleC4};
    for (int k = 0; k < 4; ++k)
        p.sectionResult[k] =
            BuildSectionPoint(d.sectionRatio, d.squareEllipse, sectionAngles[k], p.section[k].x, p.section[k].y);
    const double endAngles[2] = {d.angleB1, d.angleB2};
    for (int i = 0; i < 2; ++i) p.endResult[i] = BuildEndProfile(h, d.vs, endAngles[i], p.end[i]);
    return p;
}

// ---------------------------------------------------------------------------------
// The stone in units
// ---------------------------------------------------------------------------------

void BuildModel(const Profiles& p, Model& m)
{
    // The 16 section directions, clockwise seen from +z from next to the +y axis: the
    // first-quadrant points from angleC4 down to angleC1, then their mirror images.
    Point2D P[RingSize];
    for (int k = 0; k < 4; ++k) {
        const Point2D S = p.section[k];
        P[3 - k] = Point2D(S.x, S.y);
        P[4 + k] = Point2D(S.x, -S.y);
        P[11 - k] = Point2D(-S.x, -S.y);
        P[12 + k] = Point2D(-S.x, S.y);
    }
    const auto ringPoint = [&](int j, double X, double z) { return Point3D(X * P[j].x, X * P[j].y, z); };

    const double f = p.nose[2].f;
    m.V[NoseApex] = Point3D(0, 0, f);
    for (int ring = 1; ring <= 3; ++ring) {
        const NoseProfile& n = p.nose[NoseOfRing[ring - 1]];
        for (int j = 0; j < RingSize; ++j) m.V[RingVertex(ring, j)] = ringPoint(j, n.X, n.Y);
    }
    for (int j = 0; j < RingSize; ++j) m.V[RingVertex(4, j)] = ringPoint(j, 1, 0);
    const EndProfile& b1 = p.end[Ring5Profile];
    for (int j = 0; j < RingSize; ++j) m.V[RingVertex(5, j)] = ringPoint(j, b1.X, -b1.Y);
    const EndProfile& b2 = p.end[EndTierProfile];
    const Point3D apex(0, 0, -b2.s);
    m.V[EndApex] = apex;

    // Ring 6: the end-tier points in the directions of angleC2, and between them crossings
    // of the facet planes, so that the four end facets and the facets down from ring 5 are
    // flat.
    Point3D Q[RingSize];
    for (int j = 0; j < RingSize; ++j) Q[j] = ringPoint(j, b2.X, -b2.Y);
    const Point3D* R = &m.V[RingVertex(5, 0)];
    Point3D* ring6 = &m.V[RingVertex(6, 0)];
    for (int j : {2, 5, 10, 13}) ring6[j] = Q[j];
    const Plane3D T = PlaneThrough(apex, Q[13], Q[2]);
    const Plane3D S = PlaneThrough(apex, Q[5], Q[2]);
    const Plane3D P0 = PlaneThrough(R[0], Q[15], Q[0]);
    const Plane3D P1 = PlaneThrough(R[0], R[1], Q[0]);
    const Plane3D P2 = PlaneThrough(R[1], R[2], Q[1]);
    const Plane3D P3 = PlaneThrough(R[2], R[3], Q[3]);
    const Plane3D P4 = PlaneThrough(Q[3], Q[4], R[3]);
    ring6[0] = Crossing(T, P0, P1, MinPlaneDeterminant);
    ring6[1] = Crossing(T, P1, P2, MinPlaneDeterminant);
    ring6[3] = Crossing(S, P3, P4, MinPlaneDeterminant);
    ring6[4] = MirrorY(ring6[3]);
    ring6[6] = MirrorY(ring6[1]);
    ring6[7] = MirrorY(ring6[0]);
    ring6[8] = MirrorX(MirrorY(ring6[0]));
    ring6[9] = MirrorX(MirrorY(ring6[1]));
    ring6[11] = MirrorX(MirrorY(ring6[3]));
    ring6[12] = MirrorX(ring6[3]);
    ring6[14] = MirrorX(ring6[1]);
    ring6[15] = MirrorX(ring6[0]);
}

namespace {

// The stone in mm (the model's unit is half the diameter) into out; false, out untouched,
// when a point is not finite.
bool BuildStone(const AldrevinData& d, const Profiles& p, Point3D out[VertexCount])
{
    Model m;
    BuildModel(p, m);
    return WriteScaledVertices(m.V, VertexCount, d.diameter / 2, out) == 1;
}

}  // namespace

int BuildVertices(DiamondCutting* diam)
{
    const AldrevinData* d = RecordAs<AldrevinData>(diam);
    if (!d || !diam->vertex) return 0;
    // A refused profile would leave its rings at the -100 presets, hundreds of millimetres
    // away: no stone, vertices untouched, and the viewer restores the record.
    const Profiles p = BuildProfiles(*d);
    if (!p.AllBuilt()) return 0;
    return BuildStone(*d, p, diam->vertex) ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Correctness check
// ---------------------------------------------------------------------------------

CheckResult CheckRanges(const AldrevinData& d)
{
    // Without a positive diameter every vertex collapses to the origin or the stone turns
    // inside out.
    if (d.diameter <= 0) return {Refusal::Diameter};
    if (d.sectionRatio <= 0) return {Refusal::SectionRatio};
    if (d.angleA1 <= 0) return {Refusal::A1NotPositive};
    if (d.angleA1 >= K) return {Refusal::A1NotBelowHalfPi};
    if (d.angleA2 >= K) return {Refusal::A2NotBelowHalfPi};
    if (d.angleA3 >= K) return {Refusal::A3NotBelowHalfPi};
    if (d.angleA1 >= d.angleA2) return {Refusal::A1A2Order};
    if (d.angleA2 >= d.angleA3) return {Refusal::A2A3Order};
    if (d.angleB1 <= 0) return {Refusal::B1NotPositive};
    if (d.angleB1 >= K) return {Refusal::B1NotBelowHalfPi};
    if (d.angleB2 >= K) return {Refusal::B2NotBelowHalfPi};
    if (d.angleB1 >= d.angleB2) return {Refusal::B1B2Order};
    if (d.angleC1 <= 0) return {Refusal::C1NotPositive};
    if (d.angleC1 >= K) return {Refusal::C1NotBelowHalfPi};
    if (d.angleC2 >= K) return {Refusal::C2NotBelowHalfPi};
    if (d.angleC3 >= K) return {Refusal::C3NotBelowHalfPi};
    if (d.angleC4 >= K) return {Refusal::C4NotBelowHalfPi};
    if (d.angleC1 >= d.angleC2) return {Refusal::C1C2Order};
    if (d.angleC2 >= d.angleC3) return {Refusal::C2C3Order};
    if (d.angleC3 >= d.angleC4) return {Refusal::C3C4Order};
    return {};
}

CheckResult CheckGeometry(const AldrevinData& d)
{
    const Profiles p = BuildProfiles(d);
    for (int r : p.noseResult)
        if (r != NoseBuilt) return {Refusal::NoseProfile, r};
    const NoseProfile& ring1 = p.nose[NoseOfRing[0]];
    if (ring1.f <= ring1.Y) return {Refusal::Ring1AboveApex};
    for (int r : p.sectionResult)
        if (r != 1) return {Refusal::Section};
    // The end profile's results are not tested: a refused one leaves s and Y at the same
    // preset, which fails here.
    const EndProfile& tier = p.end[EndTierProfile];
    if (tier.s <= tier.Y) return {Refusal::EndTooShallow};

    Model m;
    BuildModel(p, m);
    const Point3D& point0 = m.V[RingVertex(6, 0)];
    const Point3D& point1 = m.V[RingVertex(6, 1)];
    const Point3D& point3 = m.V[RingVertex(6, 3)];
    if (point0.x <= 0) return {Refusal::Ring6Point0PastAxis};
    if (point3.y <= 0) return {Refusal::Ring6Point3PastAxis};
    const double ring5 = -p.end[Ring5Profile].Y;
    for (const Point3D* q : {&point0, &point1, &point3})
        if (q->z >= ring5) return {Refusal::Ring6NotBelowRing5};
    return {};
}

CheckResult Check(const AldrevinData& d)
{
    if (!RecordIsFinite(&d, sizeof d)) return {Refusal::NotFinite};
    if (CheckResult r = CheckRanges(d); r.refusal != Refusal::None) return r;
    if (CheckResult r = CheckGeometry(d); r.refusal != Refusal::None) return r;
    Point3D built[VertexCount];
    if (!BuildStone(d, BuildProfiles(d), built)) return {Refusal::NotFinite};
    return {};
}

}  // namespace Aldrevin
