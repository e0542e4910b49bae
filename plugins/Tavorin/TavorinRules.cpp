// The Tavorin correctness check and the parameter reader and writer.
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "CutToolkit.h"
#include "Shell.h"
#include "TavorinModel.h"

namespace Tavorin {

namespace {

// Range limits, as the check and the writer's guard compare them.
constexpr double MinDiameter = 0.0001;
constexpr double MinRatio = 0.4;
constexpr double MaxRatio = 5;
constexpr double MinTable = 0.0001;
constexpr double MaxDeltaAngle = 0.7853981633973;  // 45 degrees cut short
constexpr double MinBulge = 0.01;                  // refused, just above is taken
constexpr double MaxBulge = 0.4;                   // taken
constexpr double MaxBulgeTurn = 1.4835298641949;   // 85 degrees cut short

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// 0 < angle < the right angle cut short.
bool OpenQuarter(double angle) { return angle > 0 && angle < TruncatedHalfPi; }

}  // namespace

CheckResult CheckRanges(const TavorinData& d)
{
    if (!(d.diameter >= MinDiameter)) return {Refusal::Diameter};
    if (!(d.ratio >= MinRatio && d.ratio <= MaxRatio)) return {Refusal::Ratio};
    if (!OpenQuarter(d.crownAngle)) return {Refusal::CrownAngle};
    if (!(d.table >= MinTable && d.table < 1)) return {Refusal::Table};
    if (!(d.girdle >= 0)) return {Refusal::Girdle};
    if (!(d.deltaAngle > -MaxDeltaAngle && d.deltaAngle < MaxDeltaAngle)) return {Refusal::DeltaAngle};
    if (!(d.gA > MinBulge && d.gA <= MaxBulge)) return {Refusal::Bulge};
    if (!(d.fiA > -MaxBulgeTurn && d.fiA < MaxBulgeTurn)) return {Refusal::BulgeTurn};
    if (!OpenQuarter(d.crownAngleDown)) return {Refusal::CrownAngleDown};
    if (!OpenQuarter(d.crownAngleUp)) return {Refusal::CrownAngleUp};
    if (!(d.crownAngleDown > d.crownAngleUp)) return {Refusal::CrownBackNotSteeper};
    if (!OpenQuarter(d.crownAngleDelta1)) return {Refusal::CrownDelta1};
    if (!OpenQuarter(d.crownAngleDelta2)) return {Refusal::CrownDelta2};
    if (!(d.lowerFacets > 0 && d.lowerFacets <= 1)) return {Refusal::LowerFacets};
    if (!OpenQuarter(d.moonFacetAngle)) return {Refusal::MoonFacetAngle};
    if (!OpenQuarter(d.moonRotateAngle)) return {Refusal::MoonRotateAngle};
    if (!OpenQuarter(d.pavFacetAngle)) return {Refusal::PavFacetAngle};
    if (!OpenQuarter(d.pavHorAngle)) return {Refusal::PavHorAngle};
    return {};
}

CheckResult CheckGeometry(const TavorinData& d)
{
    Model m;
    BuildModel(d, m);
    if (!m.outlineBuilt) return {Refusal::NoOutline};
    if (!PointsAreFinite(m.vertex, VertexCount) || !AllFinite({m.tableHeight, m.starHeight})) return {Refusal::NotFinite};
    const Point3D* const V = m.vertex;
    auto azimuth = [V](int a, int b, int c) { return Azimuth(PlaneThrough(V[a], V[b], V[c])); };
    auto slope = [V](int a, int b, int c) { return Pi - std::acos(PlaneThrough(V[a], V[b], V[c]).n.z); };

    // Crown. Every test is a refusal condition that a NaN would slip through, so the
    // measures must be numbers first.
    Point3D onStars;
    Plane3D starPlane;
    starPlane.CreatePlane_NormalVector_Distance(Vector3D(0, 0, 1), m.starHeight);
    Line3D(V[19], V[1]).Cross_Line_Plane(starPlane, onStars);
    const double backCorner = azimuth(1, 10, 19), side = azimuth(1, 11, 19), girdleSide = azimuth(11, 19, 23);
    const double tableSide = azimuth(1, 2, 11), starSide = azimuth(2, 11, 12);
    if (!AllFinite({onStars.y, backCorner, side, girdleSide, tableSide, starSide})) return {Refusal::NotFinite};
    if (!(V[11].x < V[23].x)) return {Refusal::SidePointBeyondG4};
    if (!(V[11].x < V[2].x)) return {Refusal::SidePointBeyondTable};
    if (!(V[10].y < onStars.y)) return {Refusal::BackCornerOutsideTable};
    if (!(V[0].x < V[1].x)) return {Refusal::TableBackPointBeyondCorner};
    if (!(backCorner < side)) return {Refusal::BackFacetsOutOfTurn};
    if (!(side < girdleSide)) return {Refusal::SideFacetsOutOfTurn};
    if (!(tableSide < starSide)) return {Refusal::TableSideOutOfTurn};
    if (m.tableHeight < m.starHeight) return {Refusal::TableBelowStars};
    if (!(V[1].y > 0)) return {Refusal::TableCornerOnAxis};
    if (!(V[10].y > 0)) return {Refusal::BackCornerOnAxis};
    if (!(m.starHeight > d.girdle * 0.5)) return {Refusal::StarsBelowGirdle};

    // Pavilion: the facets of the +y half from the back point to the tip turn in order and
    // lie flatter than their limits.
    if (!(V[128].x < V[127].x)) return {Refusal::BackCornerAheadOfBackPoint};
    if (!(V[127].x < V[130].x)) return {Refusal::BackPointAheadOfRing};
    const double backSlope = slope(127, 128, 130);
    if (!std::isfinite(backSlope)) return {Refusal::NotFinite};
    if (!(backSlope < d.pavFacetAngle)) return {Refusal::PavilionBackTooSteep};
    struct Facet {
        int a, b, c;
        bool sloped;  // its slope must stay below moonFacetAngle
    };
    constexpr Facet halfPavilion[13] = {
        {127, 128, 130, false}, {128, 138, 130, false}, {128, 131, 68, false}, {131, 68, 117, true},
        {138, 131, 117, true},  {117, 118, 132, true},  {118, 119, 132, true}, {138, 132, 119, true},
        {119, 120, 133, true},  {120, 121, 133, true},  {121, 133, 138, true}, {121, 134, 92, true},
        {122, 134, 92, false},
    };
    double previous = azimuth(halfPavilion[0].a, halfPavilion[0].b, halfPavilion[0].c);
    if (!std::isfinite(previous)) return {Refusal::NotFinite};
    for (int k = 1; k < 13; ++k) {
        const Facet& f = halfPavilion[k];
        const double next = azimuth(f.a, f.b, f.c);
        if (!std::isfinite(next)) return {Refusal::NotFinite};
        if (!(previous < next)) return {Refusal::PavilionOutOfTurn, k};
        previous = next;
        if (f.sloped) {
            const double s = slope(f.a, f.b, f.c);
            if (!std::isfinite(s)) return {Refusal::NotFinite};
            if (!(s < d.moonFacetAngle)) return {Refusal::PavilionTooSteep, k};
        }
    }

    // Girdle: nowhere thinner than nothing.
    for (int i = 0; i < OutlinePoints; ++i)
        if (V[LowerGirdleFirst + i].z > V[UpperGirdleFirst + i].z) return {Refusal::GirdleInverted, i};
    return {};
}

CheckResult Check(const TavorinData& d)
{
    const CheckResult ranges = CheckRanges(d);
    if (ranges.refusal != Refusal::None) return ranges;
    return CheckGeometry(d);
}

// ---------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------

namespace {

constexpr int ParameterIds[] = {1,    4136, 10,   4137, 19,   4138, 4106, 38,   43,   7,    4,
                                48,   4113, 37,   18,   4123, 4110, 4116, 4117, 4118, 4119, 4120,
                                4109, 4108, 4107, 4124, 4125, 4121, 4122, 4111, 4112, 56};

// The angle fields of the identifiers 4116 .. 4125, in identifier order.
constexpr double TavorinData::*AngleFields[10] = {
    &TavorinData::fiA,           &TavorinData::crownAngleDown,   &TavorinData::crownAngleUp,
    &TavorinData::crownAngleDelta1, &TavorinData::crownAngleDelta2, &TavorinData::pavFacetAngle,
    &TavorinData::pavHorAngle,   &TavorinData::deltaAngle,       &TavorinData::moonFacetAngle,
    &TavorinData::moonRotateAngle,
};

// Which of gA, fiA and deltaAngle lie outside the ranges the writer keeps them in.
struct GuardState {
    bool bulge, turn, delta;
    bool Any() const { return bulge || turn || delta; }
};

GuardState OutOfRange(const TavorinData& d)
{
    return {!(d.gA > MinBulge && d.gA <= MaxBulge), !(d.fiA > -MaxBulgeTurn && d.fiA < MaxBulgeTurn),
            !(d.deltaAngle > -MaxDeltaAngle && d.deltaAngle < MaxDeltaAngle)};
}

// A usable rescaling factor or quotient.
bool FinitePositive(double x) { return std::isfinite(x) && x > 0; }

// The writer's body, on a copy the caller commits.
int Write(double v, int id, TavorinData& d)
{
    switch (id) {
    case 1: d.diameter = v; return 1;
    case 10: d.ratio = v; return 1;
    case 4136: {
        const double ratio = v / d.diameter;
        if (!FinitePositive(ratio)) return 0;
        d.ratio = ratio;
        return 1;
    }
    case 37: d.girdle = v; return 1;
    case 18: d.lowerFacets = v; return 1;
    case 56: d.culetX = v; return 1;
    case 7:
        if (v < 1) d.table = v;
        return 1;
    case 43:
        if (!(v > WriteThreshold)) return 1;
        // The table plane keeps its height over the girdle.
        d.table = 1 - std::tan(d.crownAngle) / std::tan(v) * (1 - d.table);
        d.crownAngle = v;
        return 1;
    case 38: {
        const double f = v / ComputeCrownHeight(d);
        if (!FinitePositive(f)) return 0;
        ScaleCrown(d, f);
        return 1;
    }
    case 48:
    case 4113: {
        const double f = v / d.pavilionDepth;
        if (!FinitePositive(f)) return 0;
        if (id == 48)
            ScalePavilion(d, f);
        else
            ScalePavilionTier2(d, f);
        return 1;
    }
    case 4: {
        const double depth = PavilionDepthForAngle(d, v);
        if (depth < WriteThreshold) return 1;
        const double f = depth / d.pavilionDepth;
        if (!FinitePositive(f)) return 0;
        ScalePavilion(d, f);
        return 1;
    }
    case 19:
    case 4137: {
        const double target = id == 19 ? v : v / d.diameter;
        const double f = target / TotalHeight(d);
        if (!FinitePositive(f)) return 0;
        d.girdle = d.girdle * f;
        ScalePavilion(d, f);
        ScaleCrown(d, f);
        return 1;
    }
    case 4138: {
        const double diameter = v / TotalHeight(d);
        if (!FinitePositive(diameter)) return 0;
        d.diameter = diameter;
        return 1;
    }
    case 4106: {
        if (v < WriteThreshold) return 1;
        // The height in mm stays: D grows by t while every height shrinks by 1 / t.
        const double t = TotalHeight(d) / v;
        if (!FinitePositive(t) || !FinitePositive(1 / t)) return 0;
        d.diameter = d.diameter * t;
        const double u = 1 / t;
        ScaleCrown(d, u);
        ScalePavilion(d, u);
        d.girdle = d.girdle * u;
        return 1;
    }
    case 4107: d.squareTable = v; return 1;
    case 4108: d.squareTable = SolveSquareTable(d, v, -1, 1); return 1;
    case 4109: d.offsetX = v; return 1;
    case 4110: d.gA = v; return 1;
    case 4111: d.pavDelta0 = v; return 1;
    case 4112: d.pavDelta1 = v; return 1;
    default:
        if (id >= 4116 && id <= 4125) {
            d.*AngleFields[id - 4116] = v;
            return 1;
        }
        return 0;
    }
}

}  // namespace

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, ParameterIds, static_cast<int>(std::size(ParameterIds)));
}

void NameParameter(ParameterInfo* info)
{
    const char* name = nullptr;
    switch (info->parameter) {
    case 19:
        info->name = "Total Height %";
        info->format = QV_FormatCode(PFPercent);
        return;
    case 4106: name = "TotalHeightFix mm"; break;
    case 4107: name = "Square table"; break;
    case 4108: name = "Star facets"; break;
    case 4109: name = "Offset X"; break;
    case 4110: name = "gA"; break;
    case 4111: name = "Pav.delta 0"; break;
    case 4112: name = "Pav.delta 1"; break;
    case 4113: name = "Pav.depth 2"; break;
    case 4116: name = "Fi A"; break;
    case 4117: name = "Crown ang.down"; break;
    case 4118: name = "Crown ang.up"; break;
    case 4119: name = "Crown ang.del.1"; break;
    case 4120: name = "Crown ang.del.2"; break;
    case 4121: name = "Ang.pav.facet"; break;
    case 4122: name = "Pav.hor.angle"; break;
    case 4123: name = "Delta angle"; break;
    case 4124: name = "Moon facet angle"; break;
    case 4125: name = "Moon rotate angle"; break;
    case 4136: name = "Sec. diameter"; break;
    case 4137: name = "Total Height mm"; break;
    case 4138: name = "TotalHeightFix %"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
}

int GetParameterValue(int id, const TavorinData& d, double* value)
{
    double v;
    switch (id) {
    case 1: v = d.diameter; break;
    case 10: v = d.ratio; break;
    case 4136: v = d.ratio * d.diameter; break;
    case 19:
    case 4106: v = TotalHeight(d); break;
    case 4137:
    case 4138: v = TotalHeight(d) * d.diameter; break;
    case 38: v = ComputeCrownHeight(d); break;
    case 43: v = d.crownAngle; break;
    case 7: v = d.table; break;
    case 4: v = ComputePavilionAngle(d); break;
    case 48:
    case 4113: v = d.pavilionDepth; break;
    case 37: v = d.girdle; break;
    case 18: v = d.lowerFacets; break;
    case 56: v = d.culetX; break;
    case 4107: v = d.squareTable; break;
    case 4108: v = ComputeStarFacets(d, StoredSquareTable); break;
    case 4109: v = d.offsetX; break;
    case 4110: v = d.gA; break;
    case 4111: v = d.pavDelta0; break;
    case 4112: v = d.pavDelta1; break;
    default:
        if (id >= 4116 && id <= 4125) {
            v = d.*AngleFields[id - 4116];
            break;
        }
        return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, TavorinData& d)
{
    double current;
    if (!GetParameterValue(id, d, &current)) return 0;
    // A value that is not a number is never stored, nor searched for, nor ignored.
    if (!std::isfinite(value)) return 0;
    // Writing back what the identifier reads changes nothing (the viewer does so for every
    // row when it loads the cut; a rescaling would re-measure the angles and drift).
    if (value == current) return 1;
    TavorinData next = d;
    if (!Write(value, id, next)) return 0;
    // gA, fiA and deltaAngle are judged as the write leaves them: a write may bring one back
    // into its range, but none may leave one out of range.
    const GuardState before = OutOfRange(d);
    const GuardState after = OutOfRange(next);
    const bool repairs = (before.bulge && !after.bulge) || (before.turn && !after.turn) || (before.delta && !after.delta);
    if (after.Any() && !repairs) return 0;
    if (LostFiniteness(&d, &next, sizeof next)) return 0;
    d = next;
    return 1;
}

}  // namespace Tavorin
