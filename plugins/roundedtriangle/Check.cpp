// The correctness checks of both cuts: range checks on the record, then tests on the stone
// rebuilt exactly as InitVertex builds it. Every test is a refusal condition that a NaN
// would slip through, so fields, points and measures are tested for finiteness first.
#include <cmath>

#include "RoundedTriangle.h"
#include "Shell.h"

namespace RoundedTriangle {

namespace {

double Inclination(const Point3D& a, const Point3D& b, const Point3D& c)
{
    return PavilionInclination(PlaneThrough(a, b, c));
}

double AzimuthOf(const Point3D& a, const Point3D& b, const Point3D& c) { return Azimuth(PlaneThrough(a, b, c)); }

}  // namespace

CheckResult CheckGirdleTurns(const Girdle& g)
{
    double previous = AzimuthOf(g.L[0], g.U[1], g.U[0]);
    if (!std::isfinite(previous)) return {Refusal::NotFinite};
    for (int k = 1; k < HalfOutline; ++k) {
        const double azimuth = AzimuthOf(g.L[k], g.U[k + 1], g.U[k]);
        if (!std::isfinite(azimuth)) return {Refusal::NotFinite};
        if (azimuth - MinGirdleTurn < previous) return {Refusal::GirdleNotConvex, k};
        previous = azimuth;
    }
    return {};
}

CheckResult CheckGirdleEdges(const Shape& s, const Point3D* v, int count)
{
    const double top = s.girdle / 2;
    for (int i = 0; i < count; ++i) {
        const Point3D& upper = v[i];
        const Point3D& lower = v[FirstLowerEdge + i];
        if (lower.z > upper.z) return {Refusal::EdgesCrossed, i};
        if (upper.z > top) return {Refusal::UpperEdgeHigh, i};
        if (lower.z < -top) return {Refusal::LowerEdgeLow, i};
    }
    return {};
}

CheckResult CheckCrown(const Girdle& g, const Point3D* v)
{
    const Point3D* const U = g.U;

    // Each crown point lies nearer its girdle point than the table corner before it.
    struct Proportion {
        int tableCorner, crownPoint, girdlePoint;
    };
    for (const Proportion& p : {Proportion{96, 102, 0}, Proportion{97, 104, 16}, Proportion{99, 106, 32}})
        if (distance(v[p.tableCorner], U[p.girdlePoint]) <= distance(v[p.crownPoint], U[p.girdlePoint]))
            return {Refusal::CrownProportion, p.tableCorner};

    // The crown points between two bezels lie beyond the table edge between them.
    struct Beyond {
        int crownPoint, a, b;
    };
    for (const Beyond& b : {Beyond{103, 96, 97}, Beyond{105, 99, 98}, Beyond{107, 101, 100}}) {
        const double side = Side(v[b.crownPoint], v[b.a], v[b.b]);
        if (!std::isfinite(side)) return {Refusal::NotFinite};
        if (side <= 0) return {Refusal::CrownPointInside, b.crownPoint};
    }

    for (int p : {103, 105, 107})
        if (v[p].z >= v[FirstTableCorner].z) return {Refusal::CrownPointHigh, p};
    for (int p : {102, 103, 105})
        if (U[0].z >= v[p].z) return {Refusal::GirdleAboveCrown, p};
    return {};
}

// ---------------------------------------------------------------------------------
// Brovanel: the ranges first, then the geometry.
// ---------------------------------------------------------------------------------

CheckResult Brovanel::Check(const BrovanelData& d)
{
    if (!RecordIsFinite(&d, sizeof d)) return {Refusal::NotFinite};
    if (d.diameter < MinDiameter) return {Refusal::Diameter};
    if (d.crownAngle >= TruncatedHalfPi) return {Refusal::CrownAngleSteep};
    if (d.crownAngle <= 0) return {Refusal::CrownAngleFlat};
    if (d.junctionDepth < MinPavilionDepth) return {Refusal::JunctionDepth};
    if (d.axisDepth < MinPavilionDepth) return {Refusal::AxisDepth};
    if (d.lowerFacetsDepth < MinLowerFacetsDepth) return {Refusal::LowerFacetsShallow};
    if (d.lowerFacetsDepth >= 1) return {Refusal::LowerFacetsDeep};
    auto outOfRange = [](double a) { return a < MinFacetAngle || a > MaxFacetAngle; };
    if (outOfRange(d.cornerAngle)) return {Refusal::CornerAngle};
    if (outOfRange(d.flankAngle)) return {Refusal::FlankAngle};
    if (outOfRange(d.pavilionAngle)) return {Refusal::PavilionAngle};
    if (std::tan(d.crownAngle) * 0.5 < MinCrownRise) return {Refusal::CrownTooLow};

    Stone s;
    if (!BuildStone(d, s)) return {Refusal::Outline};
    if (const CheckResult r = CheckGirdleTurns(s.girdle); r.refusal != Refusal::None) return r;
    const Point3D* const v = s.v;
    if (!PointsAreFinite(v, VertexCount)) return {Refusal::NotFinite};

    // The girdle edges are tested on the right half only.
    if (const CheckResult r = CheckGirdleEdges(ShapeOf(d), v, HalfOutline); r.refusal != Refusal::None) return r;
    if (const CheckResult r = CheckCrown(s.girdle, v); r.refusal != Refusal::None) return r;

    const double mainSlope = PavilionInclination(s.main0);
    const double cornerSlope = PavilionInclination(s.corner0);
    const double flankSmallSlope = Inclination(v[120], v[108], v[115]);
    const double cornerSmallSlope = Inclination(v[120], v[108], v[114]);
    const double cornerSmall = AzimuthOf(v[120], v[108], v[114]);
    const double flankSmall = AzimuthOf(v[120], v[108], v[115]);
    const double flankSmallNext = AzimuthOf(v[120], v[109], v[115]);
    const double cornerSmallNext = AzimuthOf(v[120], v[109], v[116]);
    if (!AllFinite({mainSlope, cornerSlope, flankSmallSlope, cornerSmallSlope, cornerSmall, flankSmall, flankSmallNext,
                    cornerSmallNext}))
        return {Refusal::NotFinite};

    if (mainSlope >= cornerSlope) return {Refusal::MainSteeperThanCorner};
    if (flankSmallSlope >= d.flankAngle) return {Refusal::FlankLowerFacetSteep};
    if (cornerSmallSlope >= d.cornerAngle) return {Refusal::CornerLowerFacetSteep};
    // Around vertex 120 the small facets follow each other clockwise seen from above.
    if (flankSmall <= cornerSmall) return {Refusal::SmallFacetOrder, 1};
    if (flankSmall >= flankSmallNext) return {Refusal::SmallFacetOrder, 2};
    if (cornerSmallNext <= flankSmallNext) return {Refusal::SmallFacetOrder, 3};
    if (v[115].z >= v[108].z) return {Refusal::AxisPointHigh, 0};
    if (v[116].z >= v[109].z) return {Refusal::AxisPointHigh, 1};
    return {};
}

// ---------------------------------------------------------------------------------
// Torquemil: the outline and the girdle's convexity first, then the ranges, then the
// geometry.
// ---------------------------------------------------------------------------------

CheckResult Torquemil::Check(const TorquemilData& d)
{
    if (!RecordIsFinite(&d, sizeof d)) return {Refusal::NotFinite};
    if (d.diameter < MinDiameter) return {Refusal::Diameter};
    Stone s;
    if (!BuildStone(d, s)) return {Refusal::Outline};
    if (const CheckResult r = CheckGirdleTurns(s.girdle); r.refusal != Refusal::None) return r;

    if ((std::tan(d.crownAngle) * 0.5 + d.girdle + std::tan(d.pavilionAngle) * 0.5) * d.diameter < MinStoneHeight)
        return {Refusal::StoneTooLow};
    if (d.crownAngle >= TruncatedHalfPi) return {Refusal::CrownAngleSteep};
    if (d.crownAngle <= 0) return {Refusal::CrownAngleFlat};
    if (d.pavilionAngle >= TruncatedHalfPi) return {Refusal::PavilionAngleSteep};
    if (d.pavilionAngle <= 0) return {Refusal::PavilionAngleFlat};
    if (d.pavilionLevel >= 1) return {Refusal::PavilionLevelHigh};
    if (d.pavilionLevel <= 0) return {Refusal::PavilionLevelLow};

    const Point3D* const v = s.v;
    if (!PointsAreFinite(v, VertexCount)) return {Refusal::NotFinite};
    if (const CheckResult r = CheckGirdleEdges(ShapeOf(d), v, OutlinePoints); r.refusal != Refusal::None) return r;
    if (const CheckResult r = CheckCrown(s.girdle, v); r.refusal != Refusal::None) return r;

    // Each pavilion point lies inside the girdle chord beside it: 108 within the chord
    // 44-4 around the top corner, 108 + k within the chord ending at girdle point 8k.
    const Point3D* const L = s.girdle.L;
    for (int k = 0; k < Bezels; ++k) {
        const double side = k == 0 ? Side(v[108], L[44], L[4]) : Side(v[108 + k], L[8 * k - 4], L[8 * k]);
        if (!std::isfinite(side)) return {Refusal::NotFinite};
        if (side >= 0) return {Refusal::PavilionPointOutside, k};
    }
    return {};
}

}  // namespace RoundedTriangle
