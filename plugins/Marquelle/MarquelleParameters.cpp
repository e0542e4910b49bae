// Marquelle's parameters: the list, the names, the reader and the writer, and the crown and
// pavilion rescalings behind the height and angle ids.
#include <cmath>
#include <iterator>

#include "MarquelleModel.h"
#include "Round.h"
#include "Shell.h"

namespace Marquelle {

using Round::AxialPlane;
using Round::HorizontalDirection;

double TotalHeight(const MarquelleData& d) { return d.crownHeight + d.girdle + d.pavilionDepth; }

// The main crown facet is rebuilt on the y axis, where its section with the plane x = 0
// runs from the table corner T down to crown tier 2; both points are stretched about the
// girdle top and the new slope read off them. Without an outline (the law refuses it) the
// slope is stretched directly.
void ScaleCrown(MarquelleData& d, double f)
{
    const double g = d.girdle;
    Point3D girdle[GirdleVertexCount];
    if (BuildGirdle(d, girdle)) {
        Point3D T(0, d.table * 0.5, g * 0.5 + d.crownHeight);
        const Point3D A(0, 0, g * 0.5 + d.crownHeight + std::tan(d.mainCrownAngle) * d.table * 0.5);
        Plane3D M;
        M.CreatePlane_2Vectors_Point(UnitVector3D(A - T), HorizontalDirection(girdle[124], girdle[4]), T);
        Point3D V;
        Level(g * 0.5 + d.crownMiddle).Cross_3_Planes(AxialPlane(Point3D(0, 0, 1), girdle[0]), M, V);
        T.z = g * 0.5 + (T.z - g * 0.5) * f;
        V.z = g * 0.5 + f * (V.z - g * 0.5);
        d.mainCrownAngle = std::atan2(T.z - V.z, V.y - T.y);
    } else {
        d.mainCrownAngle = std::atan2(f * std::sin(d.mainCrownAngle), std::cos(d.mainCrownAngle));
    }
    d.crownDown = d.crownDown * f;
    d.crownMiddle = d.crownMiddle * f;
    d.crownHeight = d.crownHeight * f;
}

// The same for the main pavilion facet, whose section with x = 0 runs from the culet K up
// to pavilion tier 2; both are stretched about the girdle bottom.
void ScalePavilion(MarquelleData& d, double f)
{
    const double g = d.girdle;
    Point3D girdle[GirdleVertexCount];
    if (BuildGirdle(d, girdle)) {
        const Point3D* const H = girdle + OutlinePoints;
        Point3D K(0, 0, -d.pavilionDepth - g * 0.5);
        Plane3D N;
        N.CreatePlane_2Vectors_Point(HorizontalDirection(H[124], H[4]),
                                     UnitVector3D(0, d.pavilionDepth / std::tan(d.mainPavilionAngle), d.pavilionDepth),
                                     K);
        Point3D Y;
        Level(-d.pavilionMiddle - g * 0.5).Cross_3_Planes(N, AxialPlane(K, H[0]), Y);
        Y.z = f * (Y.z + g * 0.5) - g * 0.5;
        K.z = f * (K.z + g * 0.5) - g * 0.5;
        d.mainPavilionAngle = std::atan2(Y.z - K.z, Y.y - 0);
    } else {
        d.mainPavilionAngle = std::atan2(f * std::sin(d.mainPavilionAngle), std::cos(d.mainPavilionAngle));
    }
    d.pavilionUp = d.pavilionUp * f;
    d.pavilionMiddle = d.pavilionMiddle * f;
    d.pavilionDepth = d.pavilionDepth * f;
}

namespace {

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,      IdSecondDiameter,        BX_GirdleRatio,     IdTotalHeightMm,
    BX_TotalHeight,   IdTotalHeightFixPercent, IdTotalHeightFixMm, BX_CrownHeight,
    IdCrownHeight2,   BX_CrownAngle,           IdMainCrownAngle,   BX_PavilionDepth,
    BX_PavilionAngle, BX_TableDiameter,        BX_GirdleThickness, IdSquareDeviation,
    IdCrownDown,      IdCrownMiddle,           IdLowerFacetsDepth, IdPavilionUp,
    IdPavilionMiddle, IdMainPavilionAngle,     IdPavilionDepth2,
};

void ScaleCrownOf(void* data, double f) { ScaleCrown(*static_cast<MarquelleData*>(data), f); }
void ScalePavilionOf(void* data, double f) { ScalePavilion(*static_cast<MarquelleData*>(data), f); }

// The writer's body, working on a copy the caller commits.
int Write(double v, int id, MarquelleData& d)
{
    const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &d, ScaleCrownOf, ScalePavilionOf};
    switch (id) {
    case BX_Diameter: d.diameter = v; return 1;
    case IdSecondDiameter: return SetSecondDiameter(v, d.diameter, &d.ratio);
    case BX_GirdleRatio: d.ratio = v; return 1;
    case IdTotalHeightMm: return SetTotalHeightMm(heights, v);
    case BX_TotalHeight: return SetTotalHeight(heights, v);
    case IdTotalHeightFixPercent: return SetTotalHeightFixPercent(heights, v, FixPercentRule::FractionTimesD);
    case IdTotalHeightFixMm: return SetTotalHeightFixMm(heights, v, FixMmRule::GirdleOverFactor);
    case BX_CrownHeight:
        if (v < WriteThreshold) return 1;
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, v / d.crownHeight);
        return 1;
    case IdCrownHeight2:
        // The crown slope (1 - table) / crownHeight stays.
        if (d.crownHeight == 0) return 0;
        d.table = 1 - (v / d.crownHeight) * (1 - d.table);
        d.crownHeight = v;
        return 1;
    case BX_CrownAngle:
        if (v < WriteThreshold) return 1;
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, std::tan(v) * (0.5 - d.table * 0.5) / d.crownHeight);
        return 1;
    case IdMainCrownAngle: return SetCrownAngleKeepHeight(v, &d.mainCrownAngle, &d.table);
    case BX_PavilionDepth: return SetHeightByScale(v, d.pavilionDepth, &d, ScalePavilionOf);
    case IdPavilionDepth2: d.pavilionDepth = v; return 1;
    case BX_PavilionAngle:
        if (d.pavilionDepth == 0) return 0;
        ScalePavilion(d, std::tan(v) * 0.5 / d.pavilionDepth);
        return 1;
    case BX_TableDiameter:
        // The nominal crown angle (BX_CrownAngle) stays.
        if (d.table == 1) return 0;
        d.crownHeight = (1 - v) * d.crownHeight / (1 - d.table);
        d.table = v;
        return 1;
    case BX_GirdleThickness: d.girdle = v; return 1;
    case IdSquareDeviation: d.squareDeviation = v; return 1;
    case IdCrownDown: d.crownDown = v; return 1;
    case IdCrownMiddle: d.crownMiddle = v; return 1;
    case IdLowerFacetsDepth: d.lowerFacetsDepth = v; return 1;
    case IdPavilionUp: d.pavilionUp = v; return 1;
    case IdPavilionMiddle: d.pavilionMiddle = v; return 1;
    case IdMainPavilionAngle: d.mainPavilionAngle = v; return 1;
    default: return 0;
    }
}

// The writers of IdCrownHeight2, BX_CrownHeight and BX_CrownAngle divide by crownHeight, so
// they refuse a record whose crownHeight is 0, and that of BX_TableDiameter divides by
// 1 - table, so it refuses one whose table is 1. Every other change to those fields only
// scales crownHeight or 1 - table (the height rules, IdMainCrownAngle, and the table and
// crown-height writers' side effects), and 0 scaled stays 0, so nothing moves them back. A
// write that would store crownHeight 0 or table 1 would leave such a record; it is refused.
bool LocksTheCrownWriters(const MarquelleData& before, const MarquelleData& after)
{
    return (after.crownHeight == 0 && before.crownHeight != 0) || (after.table == 1 && before.table != 1);
}

}  // namespace

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, ParameterIds, static_cast<int>(std::size(ParameterIds)));
}

void NameParameter(ParameterInfo* info)
{
    if (NameHeightRow(info)) return;
    const char* name = nullptr;
    switch (info->parameter) {
    case IdLowerFacetsDepth: name = "Lower facets depth"; break;
    case IdSquareDeviation: name = "Square deviation"; break;
    case IdCrownDown: name = "Ht.crown down"; break;
    case IdCrownMiddle: name = "Ht.crown middle"; break;
    case IdPavilionUp: name = "Ht. pav. up"; break;
    case IdPavilionDepth2: name = "Pavilion depth 2"; break;
    case IdCrownHeight2: name = "Crown depth 2"; break;
    case IdPavilionMiddle: name = "Ht.crown mid.2"; break;
    case IdMainPavilionAngle: name = "Main pav. angle"; break;
    case IdMainCrownAngle: name = "Main crown angle"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
}

int GetParameterValue(int id, const MarquelleData& d, double* value)
{
    double v;
    switch (id) {
    case BX_Diameter: v = d.diameter; break;
    case IdSecondDiameter: v = d.ratio * d.diameter; break;
    case BX_GirdleRatio: v = d.ratio; break;
    case IdTotalHeightMm: v = TotalHeight(d) * d.diameter; break;
    case BX_TotalHeight: v = TotalHeight(d); break;
    case IdTotalHeightFixPercent: v = TotalHeight(d) * d.diameter; break;
    case IdTotalHeightFixMm: v = TotalHeight(d); break;
    case BX_CrownHeight: v = d.crownHeight; break;
    case IdCrownHeight2: v = d.crownHeight; break;
    case BX_CrownAngle: v = std::atan2(d.crownHeight, 0.5 - d.table * 0.5); break;
    case IdMainCrownAngle: v = d.mainCrownAngle; break;
    case BX_PavilionDepth: v = d.pavilionDepth; break;
    case IdPavilionDepth2: v = d.pavilionDepth; break;
    case BX_PavilionAngle: v = std::atan2(d.pavilionDepth, 0.5); break;
    case BX_TableDiameter: v = d.table; break;
    case BX_GirdleThickness: v = d.girdle; break;
    case IdSquareDeviation: v = d.squareDeviation; break;
    case IdCrownDown: v = d.crownDown; break;
    case IdCrownMiddle: v = d.crownMiddle; break;
    case IdLowerFacetsDepth: v = d.lowerFacetsDepth; break;
    case IdPavilionUp: v = d.pavilionUp; break;
    case IdPavilionMiddle: v = d.pavilionMiddle; break;
    case IdMainPavilionAngle: v = d.mainPavilionAngle; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, MarquelleData& d)
{
    return WriteOnCopy(d,
                       [&](MarquelleData& next) { return Write(value, id, next) && !LocksTheCrownWriters(d, next); });
}

}  // namespace Marquelle
