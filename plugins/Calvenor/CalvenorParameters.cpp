// Calvenor's parameters: the list, the names, the reader and the writer with the crown and
// pavilion rescalings behind the height and angle ids.
#include <cmath>
#include <iterator>

#include "CalvenorModel.h"
#include "Shell.h"

namespace Calvenor {

double TotalHeight(const CalvenorData& d) { return d.crownHeight + d.girdle + d.pavilionDepth; }

void ScaleCrown(CalvenorData& d, double f)
{
    d.crownMiddle = d.crownMiddle * f;
    d.upCleanLevel1 = d.upCleanLevel1 * f;
    d.crownHeight = d.crownHeight * f;
}

// Stretching the pavilion about the girdle bottom takes the virtual apex, and with it every
// construction point, to f times its depth; the slope of the main planes follows. (Measuring
// a rebuilt star plane instead would replace the angle by that plane's slope even for f = 1
// whenever the outline is not a circle.)
void ScalePavilion(CalvenorData& d, double f)
{
    d.downAngleLevel0 = std::atan(f * std::tan(d.downAngleLevel0));
    d.pavilionDepth = d.pavilionDepth * f;
}

namespace {

constexpr int ParameterIds[] = {1,  32, 10, 4136, 19,   4137, 4106, 38,   3,  48,   4,
                                7,  37, 26, 4108, 4109, 4107, 23,   4111, 4112, 29, 4110};

void ScaleCrownOf(void* data, double f) { ScaleCrown(*static_cast<CalvenorData*>(data), f); }
void ScalePavilionOf(void* data, double f) { ScalePavilion(*static_cast<CalvenorData*>(data), f); }

bool Locked(const CalvenorData& d) { return d.ratio < MinRatioRounded; }

// The writer's body, working on a copy the caller commits.
int Write(double v, int id, CalvenorData& d)
{
    const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &d, ScaleCrownOf, ScalePavilionOf};
    switch (id) {
    case 1: d.diameter = v; return 1;
    case 32: {
        // A ratio below MinRatio would lock the record against every later write.
        if (d.diameter == 0) return 0;
        const double ratio = v / d.diameter;
        if (!(ratio >= MinRatioRounded)) return 0;
        d.ratio = ratio;
        return 1;
    }
    case 10:
        // Refuses 1e-6 and below, and everything else that would lock the record.
        if (!(v > WriteThreshold) || !(v >= MinRatioRounded)) return 0;
        d.ratio = v;
        return 1;
    case 4136: return SetTotalHeightMm(heights, v);
    case 19: return SetTotalHeight(heights, v);
    case 4137: {
        if (v < WriteThreshold) return 1;
        const double total = TotalHeight(d);
        if (d.diameter == 0 || total == 0) return 0;
        d.diameter = d.diameter * ((v / d.diameter) / total);
        return 1;
    }
    case 4106: return SetTotalHeightFix(heights, v);
    case 38:
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, v / d.crownHeight);
        return 1;
    case 3: {
        if (v < WriteThreshold) return 0;
        if (d.crownHeight == 0) return 0;
        const double h = std::tan(v) * (0.5 - 0.5 * d.table);
        ScaleCrown(d, h / d.crownHeight);
        return 1;
    }
    case 48:
        if (v < WriteThreshold) return 0;
        if (d.pavilionDepth == 0) return 0;
        ScalePavilion(d, v / d.pavilionDepth);
        return 1;
    case 4:
        if (d.pavilionDepth == 0) return 0;
        ScalePavilion(d, 0.5 * std::tan(v) / d.pavilionDepth);
        return 1;
    case 7: d.table = v; return 1;
    case 37: d.girdle = v; return 1;
    case 26: d.upCleanLevel1 = v; return 1;
    case 4108: d.crownMiddle = v; return 1;
    case 4109: d.crownMiddleDiameter = v; return 1;
    case 4107: d.crownHeight = v; return 1;
    case 23: d.downAngleLevel0 = v; return 1;
    case 4111: d.pavFacet1 = v; return 1;
    case 4112: d.pavFacet2 = v; return 1;
    case 29: d.downCleanLevel1 = v; return 1;
    case 4110: d.pavilionDepth = v; return 1;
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
    intptr_t format = 0;  // 0: no format written, the viewer's default stands
    switch (info->parameter) {
    case 3: name = "Crown angle"; format = PFAngle; break;
    case 19: name = "Total Height %"; format = PFPercent; break;
    case 23: name = "DownAngleLevel0"; format = PFAngle; break;
    case 26: name = "UpCleanLevel1"; format = PFPercent; break;
    case 29: name = "DownCleanLevel1"; break;
    case 32: name = "Second diameter"; format = PFMetric; break;
    case 4106: name = "TotalHeightFix mm"; break;
    case 4107: name = "Crown height 2"; break;
    case 4108: name = "Ht.crown middle"; break;
    case 4109: name = "Crown middle diam."; break;
    case 4110: name = "Pavilion depth 2"; break;
    case 4111: name = "Pav. facet 1"; break;
    case 4112: name = "Pav. facet 2"; break;
    case 4136: name = "Total Height mm"; break;
    case 4137: name = "TotalHeightFix %"; break;
    default: return;  // the viewer's default row stands
    }
    info->name = name;
    if (format != 0) info->format = QV_FormatCode(format);
}

int GetParameterValue(int id, const CalvenorData& d, double* value)
{
    if (Locked(d)) return 0;
    double v;
    switch (id) {
    case 1: v = d.diameter; break;
    case 32: v = d.diameter * d.ratio; break;
    case 10: v = d.ratio; break;
    case 4136: v = TotalHeight(d) * d.diameter; break;
    case 19: v = TotalHeight(d); break;
    case 4137: v = TotalHeight(d) * d.diameter; break;
    case 4106: v = TotalHeight(d); break;
    case 38: v = d.crownHeight; break;
    case 3: v = std::atan2(d.crownHeight, 0.5 - 0.5 * d.table); break;
    case 48: v = d.pavilionDepth; break;
    case 4: v = std::atan(2 * d.pavilionDepth); break;
    case 7: v = d.table; break;
    case 37: v = d.girdle; break;
    case 26: v = d.upCleanLevel1; break;
    case 4108: v = d.crownMiddle; break;
    case 4109: v = d.crownMiddleDiameter; break;
    case 4107: v = d.crownHeight; break;
    case 23: v = d.downAngleLevel0; break;
    case 4111: v = d.pavFacet1; break;
    case 4112: v = d.pavFacet2; break;
    case 29: v = d.downCleanLevel1; break;
    case 4110: v = d.pavilionDepth; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, CalvenorData& d)
{
    if (Locked(d)) return 0;
    CalvenorData next = d;
    if (!Write(value, id, next)) return 0;
    if (LostFiniteness(&d, &next, sizeof(CalvenorData))) return 0;
    d = next;
    return 1;
}

}  // namespace Calvenor
