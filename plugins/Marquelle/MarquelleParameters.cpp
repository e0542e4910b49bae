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
using Round::Level;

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

constexpr int ParameterIds[] = {1,    4136, 10,   4137, 19,   4138, 4106, 38,   4113, 43,   4117, 48,
                                4,    7,    37,   4108, 4109, 4110, 4107, 4111, 4114, 4116, 4112};

void ScaleCrownOf(void* data, double f) { ScaleCrown(*static_cast<MarquelleData*>(data), f); }
void ScalePavilionOf(void* data, double f) { ScalePavilion(*static_cast<MarquelleData*>(data), f); }

// The writer's body, working on a copy the caller commits.
int Write(double v, int id, MarquelleData& d)
{
    const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &d, ScaleCrownOf, ScalePavilionOf};
    switch (id) {
    case 1: d.diameter = v; return 1;
    case 4136: return SetSecondDiameter(v, d.diameter, &d.ratio);
    case 10: d.ratio = v; return 1;
    case 4137: return SetTotalHeightMm(heights, v);
    case 19: return SetTotalHeight(heights, v);
    case 4138: {
        if (v < WriteThreshold) return 1;
        const double total = TotalHeight(d);
        if (d.diameter == 0 || total == 0) return 0;
        d.diameter = ((v / d.diameter) / total) * d.diameter;
        return 1;
    }
    case 4106: return SetTotalHeightFix(heights, v);
    case 38:
        if (v < WriteThreshold) return 1;
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, v / d.crownHeight);
        return 1;
    case 4113:
        // The crown slope (1 - table) / crownHeight stays.
        if (d.crownHeight == 0) return 0;
        d.table = 1 - (v / d.crownHeight) * (1 - d.table);
        d.crownHeight = v;
        return 1;
    case 43:
        if (v < WriteThreshold) return 1;
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, std::tan(v) * (0.5 - d.table * 0.5) / d.crownHeight);
        return 1;
    case 4117: return SetCrownAngleKeepHeight(v, &d.mainCrownAngle, &d.table);
    case 48: return SetPavilionDepth(v, d.pavilionDepth, &d, ScalePavilionOf);
    case 4112: d.pavilionDepth = v; return 1;
    case 4:
        if (d.pavilionDepth == 0) return 0;
        ScalePavilion(d, std::tan(v) * 0.5 / d.pavilionDepth);
        return 1;
    case 7:
        // The nominal crown angle (id 43) stays.
        if (d.table == 1) return 0;
        d.crownHeight = (1 - v) * d.crownHeight / (1 - d.table);
        d.table = v;
        return 1;
    case 37: d.girdle = v; return 1;
    case 4108: d.squareDeviation = v; return 1;
    case 4109: d.crownDown = v; return 1;
    case 4110: d.crownMiddle = v; return 1;
    case 4107: d.lowerFacetsDepth = v; return 1;
    case 4111: d.pavilionUp = v; return 1;
    case 4114: d.pavilionMiddle = v; return 1;
    case 4116: d.mainPavilionAngle = v; return 1;
    default: return 0;
    }
}

// The writers of ids 4113, 38 and 43 divide by crownHeight and that of id 7 by 1 - table, and
// only they change those fields: a write that would store crownHeight 0 or table 1 would leave
// a record none of them can change again, so it is refused.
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
    const char* name = nullptr;
    switch (info->parameter) {
    case 19:
        info->name = "Total Height %";
        info->format = QV_FormatCode(PFPercent);
        return;
    case 4106: name = "TotalHeightFix mm"; break;
    case 4107: name = "Lower facets depth"; break;
    case 4108: name = "Square deviation"; break;
    case 4109: name = "Ht.crown down"; break;
    case 4110: name = "Ht.crown middle"; break;
    case 4111: name = "Ht. pav. up"; break;
    case 4112: name = "Pavilion depth 2"; break;
    case 4113: name = "Crown depth 2"; break;
    case 4114: name = "Ht.crown mid.2"; break;
    case 4116: name = "Main pav. angle"; break;
    case 4117: name = "Main crown angle"; break;
    case 4136: name = "Second diameter"; break;
    case 4137: name = "Total Height mm"; break;
    case 4138: name = "TotalHeightFix %"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
}

int GetParameterValue(int id, const MarquelleData& d, double* value)
{
    double v;
    switch (id) {
    case 1: v = d.diameter; break;
    case 4136: v = d.ratio * d.diameter; break;
    case 10: v = d.ratio; break;
    case 4137: v = TotalHeight(d) * d.diameter; break;
    case 19: v = TotalHeight(d); break;
    case 4138: v = TotalHeight(d) * d.diameter; break;
    case 4106: v = TotalHeight(d); break;
    case 38: v = d.crownHeight; break;
    case 4113: v = d.crownHeight; break;
    case 43: v = std::atan2(d.crownHeight, 0.5 - d.table * 0.5); break;
    case 4117: v = d.mainCrownAngle; break;
    case 48: v = d.pavilionDepth; break;
    case 4112: v = d.pavilionDepth; break;
    case 4: v = std::atan2(d.pavilionDepth, 0.5); break;
    case 7: v = d.table; break;
    case 37: v = d.girdle; break;
    case 4108: v = d.squareDeviation; break;
    case 4109: v = d.crownDown; break;
    case 4110: v = d.crownMiddle; break;
    case 4107: v = d.lowerFacetsDepth; break;
    case 4111: v = d.pavilionUp; break;
    case 4114: v = d.pavilionMiddle; break;
    case 4116: v = d.mainPavilionAngle; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, MarquelleData& d)
{
    MarquelleData next = d;
    if (!Write(value, id, next)) return 0;
    if (LostFiniteness(&d, &next, sizeof(MarquelleData))) return 0;
    if (LocksTheCrownWriters(d, next)) return 0;
    d = next;
    return 1;
}

}  // namespace Marquelle
