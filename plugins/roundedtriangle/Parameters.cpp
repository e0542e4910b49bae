// The parameters of both cuts: their lists and names, the per-identifier reader and writer
// with the derived heights, and the writers' guards.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "RoundedTriangle.h"
#include "Shell.h"

namespace RoundedTriangle {

namespace {

// The cuts' own identifiers, beside the shell's IdSecondDiameter (4136, ratio x D in mm).
enum : int {
    IdSideRadius = 4106,  // 1 - R, the radius of the side arcs (not the shell's 4106)
    IdCornerRadius = 4109,
    IdSquareTable = 4112,
    IdLowerFacetsDepth = 4113,
    IdJunctionDepth = 4114,
    IdAxisDepth = 4115,
    IdGirdleAngle = 4116,
    IdCornerAngle = 4119,
    IdFlankAngle = 4120,
};

// The list both cuts start with, then each cut's own identifiers.
constexpr int SharedIds[] = {BX_Diameter,   IdSecondDiameter, BX_GirdleRatio,   BX_TotalHeight,   BX_GirdleThickness,
                             BX_CrownAngle, BX_CrownHeight,   BX_PavilionAngle, BX_PavilionDepth, BX_TableDiameter,
                             IdSquareTable, IdSideRadius,     IdCornerRadius,   IdGirdleAngle};
constexpr int BrovanelIds[] = {IdLowerFacetsDepth, IdCornerAngle, IdFlankAngle, IdJunctionDepth, IdAxisDepth};
constexpr int TorquemilIds[] = {BX_CuletX, BX_CuletY};

// The crown's height above the girdle: the table lies that far above the girdle's upper plane.
template <class Data>
double CrownHeight(const Data& d)
{
    return std::tan(d.crownAngle) * (1 - d.table) * 0.5;
}

// Culet to table.
template <class Data>
double TotalHeight(const Data& d, double pavilionDepth)
{
    return (d.girdle + pavilionDepth) + CrownHeight(d);
}

// The names both cuts give; false for an identifier they leave to the cut.
bool NameShared(ParameterInfo* info)
{
    const char* name = nullptr;
    intptr_t format = 0;  // 0: not written
    switch (info->parameter) {
    case BX_TotalHeight: return NameHeightRow(info);  // this id only: 4106 is the cuts' own, 4136 has a format
    case IdSideRadius: name = "R", format = PFPercent; break;
    case IdCornerRadius: name = "Radius corner", format = PFPercent; break;
    case IdSquareTable: name = "Square table"; break;
    case IdGirdleAngle: name = "Angle Girdle", format = PFAngle; break;
    case IdSecondDiameter: name = RowSecondDiameter, format = PFMetric; break;
    default: return false;
    }
    info->name = name;
    if (format != 0) info->format = QV_FormatCode(format);
    return true;
}

// The fields both cuts read alike; 0 for any other identifier.
template <class Data>
int ReadShared(int id, const Data& d, double* value)
{
    double v;
    switch (id) {
    case BX_Diameter: v = d.diameter; break;
    case BX_PavilionAngle: v = d.pavilionAngle; break;
    case BX_TableDiameter: v = d.table; break;
    case BX_GirdleRatio: v = d.ratio; break;
    case BX_GirdleThickness: v = d.girdle; break;
    case BX_CrownHeight: v = CrownHeight(d); break;
    case BX_CrownAngle: v = d.crownAngle; break;
    case IdSideRadius: v = 1 - d.cornerRadius; break;
    case IdCornerRadius: v = d.cornerRadius; break;
    case IdSquareTable: v = d.squareTable; break;
    case IdGirdleAngle: v = d.girdleAngle; break;
    case IdSecondDiameter: v = d.ratio * d.diameter; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

// The writes both cuts make alike, on a copy the caller commits; 0 for any other
// identifier. The total height is derived and read-only.
template <class Data>
int WriteShared(double x, int id, Data& d)
{
    switch (id) {
    case BX_Diameter: d.diameter = x; return 1;
    case BX_PavilionAngle: d.pavilionAngle = x; return 1;
    case BX_TableDiameter:
        if (x >= 1) return 1;  // the table would reach the girdle
        d.table = x;
        return 1;
    case BX_GirdleRatio: d.ratio = x; return 1;
    case BX_GirdleThickness: d.girdle = x; return 1;
    case BX_CrownHeight: {
        // The crown angle stays, the table moves.
        if (x < WriteThreshold) return 1;
        const double t = std::tan(d.crownAngle);
        if (t == 0) return 0;
        d.table = 1 - 2 * x / t;
        return 1;
    }
    case BX_CrownAngle: return SetCrownAngleKeepHeight(x, &d.crownAngle, &d.table);
    case IdSideRadius: d.cornerRadius = 1 - x; return 1;
    case IdCornerRadius: d.cornerRadius = x; return 1;
    case IdSquareTable: d.squareTable = x; return 1;
    case IdGirdleAngle: d.girdleAngle = x; return 1;
    case IdSecondDiameter: return SetSecondDiameter(x, d.diameter, &d.ratio);
    default: return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// Brovanel
// ---------------------------------------------------------------------------------

namespace Brovanel {

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, SharedIds, static_cast<int>(std::size(SharedIds)));
    AppendParameters(list, BrovanelIds, static_cast<int>(std::size(BrovanelIds)));
}

void NameParameter(ParameterInfo* info)
{
    if (NameShared(info)) return;
    switch (info->parameter) {
    case IdLowerFacetsDepth: info->name = "Lower facets depth"; break;
    case IdJunctionDepth: info->name = "Pav. corn. facet h0"; break;
    case IdAxisDepth: info->name = "Pav. flank facet h1"; break;
    case IdCornerAngle: info->name = "Pav. corner angle"; break;
    case IdFlankAngle: info->name = "Pav. flank angle"; break;
    default: break;  // the viewer's default row stands
    }
}

int GetParameterValue(int id, const BrovanelData& d, double* value)
{
    double v;
    switch (id) {
    case BX_PavilionDepth:
    case BX_TotalHeight: {
        // Measured on the built pavilion; a record whose outline cannot be built has none.
        const double depth = MeasurePavilionDepth(d);
        if (!std::isfinite(depth)) return 0;
        v = id == BX_PavilionDepth ? depth : TotalHeight(d, depth);
        break;
    }
    case IdLowerFacetsDepth: v = d.lowerFacetsDepth; break;
    case IdJunctionDepth: v = d.junctionDepth; break;
    case IdAxisDepth: v = d.axisDepth; break;
    case IdCornerAngle: v = d.cornerAngle; break;
    case IdFlankAngle: v = d.flankAngle; break;
    default: return ReadShared(id, d, value);
    }
    *value = v;
    return 1;
}

namespace {

int Write(double x, int id, BrovanelData& d)
{
    switch (id) {
    case BX_TotalHeight: return 0;
    case BX_PavilionDepth: {
        // Scales the pavilion vertically so that the culet comes to depth x.
        if (x < WriteThreshold) return 1;
        const double depth = MeasurePavilionDepth(d);
        if (!(depth > 0) || !std::isfinite(depth)) return 0;
        const double f = x / depth;
        if (!(f > 0) || !std::isfinite(f)) return 0;
        return ScalePavilion(d, f) ? 1 : 0;
    }
    case IdLowerFacetsDepth: d.lowerFacetsDepth = x; return 1;
    case IdJunctionDepth: d.junctionDepth = x; return 1;
    case IdAxisDepth: d.axisDepth = x; return 1;
    case IdCornerAngle: d.cornerAngle = x; return 1;
    case IdFlankAngle: d.flankAngle = x; return 1;
    default: return WriteShared(x, id, d);
    }
}

}  // namespace

int SetParameterValue(double value, int id, BrovanelData& d)
{
    return WriteOnCopy(d, [&](BrovanelData& next) { return Write(value, id, next); });
}

}  // namespace Brovanel

// ---------------------------------------------------------------------------------
// Torquemil
// ---------------------------------------------------------------------------------

namespace Torquemil {

namespace {

// The culet lies tan(pavilion angle) / 2 below the girdle's lower plane.
double PavilionDepth(const TorquemilData& d) { return std::tan(d.pavilionAngle) * 0.5; }

int Write(double x, int id, TorquemilData& d)
{
    switch (id) {
    case BX_TotalHeight: return 0;
    case BX_PavilionDepth:
        if (x < WriteThreshold) return 1;
        d.pavilionAngle = std::atan(2 * x);
        return 1;
    case BX_CuletX: d.culetX = x; return 1;
    case BX_CuletY: d.culetY = x; return 1;
    default: return WriteShared(x, id, d);
    }
}

}  // namespace

void FillParameterList(ParameterList* list)
{
    AppendParameters(list, SharedIds, static_cast<int>(std::size(SharedIds)));
    AppendParameters(list, TorquemilIds, static_cast<int>(std::size(TorquemilIds)));
}

void NameParameter(ParameterInfo* info) { NameShared(info); }

int GetParameterValue(int id, const TorquemilData& d, double* value)
{
    double v;
    switch (id) {
    case BX_PavilionDepth: v = PavilionDepth(d); break;
    case BX_TotalHeight: v = TotalHeight(d, PavilionDepth(d)); break;
    case BX_CuletX: v = d.culetX; break;
    case BX_CuletY: v = d.culetY; break;
    default: return ReadShared(id, d, value);
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, TorquemilData& d)
{
    return WriteOnCopy(d, [&](TorquemilData& next) { return Write(value, id, next); });
}

}  // namespace Torquemil

}  // namespace RoundedTriangle
