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

// The panel shows the rows in this order.
constexpr int ParameterIds[] = {
    BX_Diameter,         BX_AlternateDiameter,   BX_GirdleRatio,     IdMetricTotalHeight,
    BX_TotalHeight,      IdMetricTotalHeightFix, IdTotalHeightFixMm, BX_CrownHeight,
    BX_CrownAngle_Table, BX_PavilionDepth,       BX_PavilionAngle,   BX_TableDiameter,
    BX_GirdleThickness,  UpCleanLevel1,          IdCrownMiddle,      IdCrownMiddleDiameter,
    IdCrownHeight2,      DownAngleLevel0,        IdPavFacet1,        IdPavFacet2,
    DownCleanLevel1,     IdPavilionDepth2,
};

void ScaleCrownOf(void* data, double f) { ScaleCrown(*static_cast<CalvenorData*>(data), f); }
void ScalePavilionOf(void* data, double f) { ScalePavilion(*static_cast<CalvenorData*>(data), f); }

bool Locked(const CalvenorData& d) { return d.ratio < MinRatioRounded; }

// The writer's body, working on a copy the caller commits.
int Write(double v, int id, CalvenorData& d)
{
    const HeightRules heights{&d.diameter, &d.girdle, TotalHeight(d), &d, ScaleCrownOf, ScalePavilionOf};
    switch (id) {
    case BX_Diameter: d.diameter = v; return 1;
    case BX_AlternateDiameter: {
        // A ratio below MinRatioRounded would lock the record against every later write.
        if (d.diameter == 0) return 0;
        const double ratio = v / d.diameter;
        if (!(ratio >= MinRatioRounded)) return 0;
        d.ratio = ratio;
        return 1;
    }
    case BX_GirdleRatio:
        // Refuses 1e-6 and below, and everything else that would lock the record.
        if (!(v > WriteThreshold) || !(v >= MinRatioRounded)) return 0;
        d.ratio = v;
        return 1;
    case IdMetricTotalHeight: return SetTotalHeightMm(heights, v);
    case BX_TotalHeight: return SetTotalHeight(heights, v);
    case IdMetricTotalHeightFix: return SetTotalHeightFixPercent(heights, v, FixPercentRule::FractionTimesD);
    case IdTotalHeightFixMm: return SetTotalHeightFixMm(heights, v, FixMmRule::GirdleOverFactor);
    case BX_CrownHeight:
        if (d.crownHeight == 0) return 0;
        ScaleCrown(d, v / d.crownHeight);
        return 1;
    case BX_CrownAngle_Table: {
        if (v < WriteThreshold) return 0;
        if (d.crownHeight == 0) return 0;
        const double h = std::tan(v) * (0.5 - 0.5 * d.table);
        ScaleCrown(d, h / d.crownHeight);
        return 1;
    }
    case BX_PavilionDepth:
        if (v < WriteThreshold) return 0;
        if (d.pavilionDepth == 0) return 0;
        ScalePavilion(d, v / d.pavilionDepth);
        return 1;
    case BX_PavilionAngle:
        if (d.pavilionDepth == 0) return 0;
        ScalePavilion(d, 0.5 * std::tan(v) / d.pavilionDepth);
        return 1;
    case BX_TableDiameter: d.table = v; return 1;
    case BX_GirdleThickness: d.girdle = v; return 1;
    case UpCleanLevel1: d.upCleanLevel1 = v; return 1;
    case IdCrownMiddle: d.crownMiddle = v; return 1;
    case IdCrownMiddleDiameter: d.crownMiddleDiameter = v; return 1;
    case IdCrownHeight2: d.crownHeight = v; return 1;
    case DownAngleLevel0: d.downAngleLevel0 = v; return 1;
    case IdPavFacet1: d.pavFacet1 = v; return 1;
    case IdPavFacet2: d.pavFacet2 = v; return 1;
    case DownCleanLevel1: d.downCleanLevel1 = v; return 1;
    case IdPavilionDepth2: d.pavilionDepth = v; return 1;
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
    case BX_CrownAngle_Table:
        name = "Crown angle";
        format = PFAngle;
        break;
    case BX_TotalHeight: NameHeightRow(info); return;  // this id only: 4136 and 4137 mean other things here
    case DownAngleLevel0:
        name = "DownAngleLevel0";
        format = PFAngle;
        break;
    case UpCleanLevel1:
        name = "UpCleanLevel1";
        format = PFPercent;
        break;
    case DownCleanLevel1: name = "DownCleanLevel1"; break;
    case BX_AlternateDiameter:
        name = RowSecondDiameter;
        format = PFMetric;
        break;
    case IdTotalHeightFixMm: name = RowTotalHeightFixMm; break;
    case IdCrownHeight2: name = "Crown height 2"; break;
    case IdCrownMiddle: name = "Ht.crown middle"; break;
    case IdCrownMiddleDiameter: name = "Crown middle diam."; break;
    case IdPavilionDepth2: name = "Pavilion depth 2"; break;
    case IdPavFacet1: name = "Pav. facet 1"; break;
    case IdPavFacet2: name = "Pav. facet 2"; break;
    case IdMetricTotalHeight: name = RowTotalHeightMm; break;
    case IdMetricTotalHeightFix: name = RowTotalHeightFixPercent; break;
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
    case BX_Diameter: v = d.diameter; break;
    case BX_AlternateDiameter: v = d.diameter * d.ratio; break;
    case BX_GirdleRatio: v = d.ratio; break;
    case IdMetricTotalHeight: v = TotalHeight(d) * d.diameter; break;
    case BX_TotalHeight: v = TotalHeight(d); break;
    case IdMetricTotalHeightFix: v = TotalHeight(d) * d.diameter; break;
    case IdTotalHeightFixMm: v = TotalHeight(d); break;
    case BX_CrownHeight: v = d.crownHeight; break;
    case BX_CrownAngle_Table: v = std::atan2(d.crownHeight, 0.5 - 0.5 * d.table); break;
    case BX_PavilionDepth: v = d.pavilionDepth; break;
    case BX_PavilionAngle: v = std::atan(2 * d.pavilionDepth); break;
    case BX_TableDiameter: v = d.table; break;
    case BX_GirdleThickness: v = d.girdle; break;
    case UpCleanLevel1: v = d.upCleanLevel1; break;
    case IdCrownMiddle: v = d.crownMiddle; break;
    case IdCrownMiddleDiameter: v = d.crownMiddleDiameter; break;
    case IdCrownHeight2: v = d.crownHeight; break;
    case DownAngleLevel0: v = d.downAngleLevel0; break;
    case IdPavFacet1: v = d.pavFacet1; break;
    case IdPavFacet2: v = d.pavFacet2; break;
    case DownCleanLevel1: v = d.downCleanLevel1; break;
    case IdPavilionDepth2: v = d.pavilionDepth; break;
    default: return 0;
    }
    *value = v;
    return 1;
}

int SetParameterValue(double value, int id, CalvenorData& d)
{
    if (Locked(d)) return 0;
    return WriteOnCopy(d, [&](CalvenorData& next) { return Write(value, id, next); });
}

}  // namespace Calvenor
