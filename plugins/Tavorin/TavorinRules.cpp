// The Tavorin correctness check and the parameter reader and writer.
#include <cmath>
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
    if (!PointsAreFinite(m.vertex, VertexCount) || !AllFinite({m.tableHeight, m.starHeight}))
        return {Refusal::NotFinite};
    const Point3D* const V = m.vertex;
    auto azimuth = [V](int a, int b, int c) { return Azimuth(PlaneThrough(V[a], V[b], V[c])); };
    auto slope = [V](int a, int b, int c) { return Pi - std::acos(PlaneThrough(V[a], V[b], V[c]).n.z); };

    // Crown. Every test is a refusal condition that a NaN would slip through, so the
    // measures must be numbers first.
    Point3D onStars;
    Line3D(V[19], V[1]).Cross_Line_Plane(Level(m.starHeight), onStars);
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

// The panel shows the rows in this order.
// clang-format off
constexpr int ParameterIds[] = {
    BX_Diameter,             IdSecondDiameter,        BX_GirdleRatio,          IdTotalHeightMm,         BX_TotalHeight,
    IdTotalHeightFixPercent, IdTotalHeightFixMm,      BX_CrownHeight,          BX_CrownAngle,           BX_TableDiameter,
    BX_PavilionAngle,        BX_PavilionDepth,        IdPavilionDepth2,        BX_GirdleThickness,      BX_LowerFacets,
    IdDeltaAngle,            IdBulge,                 IdBulgeTurn,             IdCrownAngleDown,        IdCrownAngleUp,
    IdCrownAngleDelta1,      IdCrownAngleDelta2,      IdOffsetX,               IdStarFacets,            IdSquareTable,
    IdMoonFacetAngle,        IdMoonRotateAngle,       IdPavFacetAngle,         IdPavHorAngle,           IdPavDelta0,
    IdPavDelta1,             BX_CuletX,
};
// clang-format on

// The fields the identifiers read and write as stored; null for the others.
double TavorinData::*StoredField(int id)
{
    switch (id) {
    case BX_Diameter: return &TavorinData::diameter;
    case BX_GirdleRatio: return &TavorinData::ratio;
    case BX_GirdleThickness: return &TavorinData::girdle;
    case BX_LowerFacets: return &TavorinData::lowerFacets;
    case BX_CuletX: return &TavorinData::culetX;
    case IdSquareTable: return &TavorinData::squareTable;
    case IdOffsetX: return &TavorinData::offsetX;
    case IdBulge: return &TavorinData::gA;
    case IdPavDelta0: return &TavorinData::pavDelta0;
    case IdPavDelta1: return &TavorinData::pavDelta1;
    case IdBulgeTurn: return &TavorinData::fiA;
    case IdCrownAngleDown: return &TavorinData::crownAngleDown;
    case IdCrownAngleUp: return &TavorinData::crownAngleUp;
    case IdCrownAngleDelta1: return &TavorinData::crownAngleDelta1;
    case IdCrownAngleDelta2: return &TavorinData::crownAngleDelta2;
    case IdPavFacetAngle: return &TavorinData::pavFacetAngle;
    case IdPavHorAngle: return &TavorinData::pavHorAngle;
    case IdDeltaAngle: return &TavorinData::deltaAngle;
    case IdMoonFacetAngle: return &TavorinData::moonFacetAngle;
    case IdMoonRotateAngle: return &TavorinData::moonRotateAngle;
    default: return nullptr;
    }
}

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

// gA, fiA and deltaAngle are judged as a write leaves them: a write may bring one back
// into its range, but none may leave one out of range.
bool KeepsRanges(const TavorinData& before, const TavorinData& after)
{
    const GuardState was = OutOfRange(before);
    const GuardState is = OutOfRange(after);
    const bool repairs = (was.bulge && !is.bulge) || (was.turn && !is.turn) || (was.delta && !is.delta);
    return !is.Any() || repairs;
}

// A usable rescaling factor or quotient.
bool FinitePositive(double x) { return std::isfinite(x) && x > 0; }

// The writer's body, on a copy the caller commits. Its height writers refuse every factor
// that is not finite and positive, unlike the shell's height rules; only 4138 is the
// shell's (OverTotal, which refuses alike and moves D alone, so it is given no scalers).
// Ignored, with 1: 4106 below WriteThreshold, BX_CrownAngle up to WriteThreshold,
// BX_PavilionAngle where the depth it gives is below WriteThreshold, BX_TableDiameter from
// 1 up; no other identifier ignores a value.
int Write(double v, int id, TavorinData& d)
{
    if (double TavorinData::*field = StoredField(id)) {
        d.*field = v;
        return 1;
    }
    switch (id) {
    case IdSecondDiameter: {
        const double ratio = v / d.diameter;
        if (!FinitePositive(ratio)) return 0;
        d.ratio = ratio;
        return 1;
    }
    case BX_TableDiameter:
        if (v < 1) d.table = v;
        return 1;
    case BX_CrownAngle:
        if (!(v > WriteThreshold)) return 1;
        // The table plane keeps its height over the girdle.
        d.table = 1 - std::tan(d.crownAngle) / std::tan(v) * (1 - d.table);
        d.crownAngle = v;
        return 1;
    case BX_CrownHeight: {
        const double f = v / ComputeCrownHeight(d);
        if (!FinitePositive(f)) return 0;
        ScaleCrown(d, f);
        return 1;
    }
    case BX_PavilionDepth:
    case IdPavilionDepth2: {
        const double f = v / d.pavilionDepth;
        if (!FinitePositive(f)) return 0;
        if (id == BX_PavilionDepth)
            ScalePavilion(d, f);
        else
            ScalePavilionTier2(d, f);
        return 1;
    }
    case BX_PavilionAngle: {
        const double depth = PavilionDepthForAngle(d, v);
        if (depth < WriteThreshold) return 1;
        const double f = depth / d.pavilionDepth;
        if (!FinitePositive(f)) return 0;
        ScalePavilion(d, f);
        return 1;
    }
    case BX_TotalHeight:
    case IdTotalHeightMm: {
        const double target = id == BX_TotalHeight ? v : v / d.diameter;
        const double f = target / TotalHeight(d);
        if (!FinitePositive(f)) return 0;
        d.girdle = d.girdle * f;
        ScalePavilion(d, f);
        ScaleCrown(d, f);
        return 1;
    }
    case IdTotalHeightFixPercent: {
        const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &d, nullptr, nullptr};
        return SetTotalHeightFixPercent(heights, v, FixPercentRule::OverTotal);
    }
    case IdTotalHeightFixMm: {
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
    case IdStarFacets: d.squareTable = SolveSquareTable(d, v, -1, 1); return 1;
    default: return 0;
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
    case IdSecondDiameter: name = RowSecDiameter; break;
    case IdSquareTable: name = "Square table"; break;
    case IdStarFacets: name = "Star facets"; break;
    case IdOffsetX: name = "Offset X"; break;
    case IdBulge: name = "gA"; break;
    case IdPavDelta0: name = "Pav.delta 0"; break;
    case IdPavDelta1: name = "Pav.delta 1"; break;
    case IdPavilionDepth2: name = "Pav.depth 2"; break;
    case IdBulgeTurn: name = "Fi A"; break;
    case IdCrownAngleDown: name = "Crown ang.down"; break;
    case IdCrownAngleUp: name = "Crown ang.up"; break;
    case IdCrownAngleDelta1: name = "Crown ang.del.1"; break;
    case IdCrownAngleDelta2: name = "Crown ang.del.2"; break;
    case IdPavFacetAngle: name = "Ang.pav.facet"; break;
    case IdPavHorAngle: name = "Pav.hor.angle"; break;
    case IdDeltaAngle: name = "Delta angle"; break;
    case IdMoonFacetAngle: name = "Moon facet angle"; break;
    case IdMoonRotateAngle: name = "Moon rotate angle"; break;
    default: NameHeightRow(info); return;  // the shell's height rows; the viewer's default row stands for the rest
    }
    info->name = name;
}

int GetParameterValue(int id, const TavorinData& d, double* value)
{
    double v;
    if (const double TavorinData::*field = StoredField(id)) {
        v = d.*field;
    } else {
        switch (id) {
        case IdSecondDiameter: v = d.ratio * d.diameter; break;
        case BX_TotalHeight:
        case IdTotalHeightFixMm: v = TotalHeight(d); break;
        case IdTotalHeightMm:
        case IdTotalHeightFixPercent: v = TotalHeight(d) * d.diameter; break;
        case BX_CrownHeight: v = ComputeCrownHeight(d); break;
        case BX_CrownAngle: v = d.crownAngle; break;
        case BX_TableDiameter: v = d.table; break;
        case BX_PavilionAngle: v = ComputePavilionAngle(d); break;
        case BX_PavilionDepth:
        case IdPavilionDepth2: v = d.pavilionDepth; break;
        case IdStarFacets: v = ComputeStarFacets(d, StoredSquareTable); break;
        default: return 0;
        }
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
    return WriteOnCopy(d, [&](TavorinData& next) { return Write(value, id, next) && KeepsRanges(d, next) ? 1 : 0; });
}

}  // namespace Tavorin
