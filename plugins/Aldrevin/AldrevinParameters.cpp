// Aldrevin's parameter list, display names, reader and writer. The writer stores every value
// as given: ranges are the check's business.

#include <iterator>

#include "AldrevinModel.h"
#include "Shell.h"

namespace Aldrevin {

namespace {

// The panel shows the rows in this order.
constexpr int ListedIds[] = {BX_Diameter,    IdSecondDiameter, BX_GirdleRatio, IdVp,      IdLh,      IdVs,
                             IdSectionRatio, IdSquareEllipse,  IdAngleA1,      IdAngleA2, IdAngleA3, IdAngleB1,
                             IdAngleB2,      IdAngleC1,        IdAngleC2,      IdAngleC3, IdAngleC4};

// The field each stored identifier reads and writes.
double AldrevinData::*FieldOf(int id)
{
    switch (id) {
    case BX_Diameter: return &AldrevinData::diameter;
    case BX_GirdleRatio: return &AldrevinData::ratio;
    case IdVp: return &AldrevinData::vp;
    case IdLh: return &AldrevinData::Lh;
    case IdVs: return &AldrevinData::vs;
    case IdSectionRatio: return &AldrevinData::sectionRatio;
    case IdSquareEllipse: return &AldrevinData::squareEllipse;
    case IdAngleA1: return &AldrevinData::angleA1;
    case IdAngleA2: return &AldrevinData::angleA2;
    case IdAngleA3: return &AldrevinData::angleA3;
    case IdAngleB1: return &AldrevinData::angleB1;
    case IdAngleB2: return &AldrevinData::angleB2;
    case IdAngleC1: return &AldrevinData::angleC1;
    case IdAngleC2: return &AldrevinData::angleC2;
    case IdAngleC3: return &AldrevinData::angleC3;
    case IdAngleC4: return &AldrevinData::angleC4;
    default: return nullptr;
    }
}

}  // namespace

void FillParameterList(ParameterList* list) { AppendParameters(list, ListedIds, int(std::size(ListedIds))); }

// Names only: the viewer presents each row by its identifier's own rule, and BX_Diameter and
// BX_GirdleRatio keep the viewer's default rows.
void NameParameter(ParameterInfo* info)
{
    const char* name = nullptr;
    switch (info->parameter) {
    case IdLh: name = "Lh"; break;
    case IdVs: name = "vs"; break;
    case IdSectionRatio: name = "ratio r1/r2"; break;
    case IdSquareEllipse: name = "Square ellipse"; break;
    case IdVp: name = "vp"; break;
    case IdAngleA1: name = "angle A1"; break;
    case IdAngleA2: name = "angle A2"; break;
    case IdAngleA3: name = "angle A3"; break;
    case IdAngleB1: name = "angle B1"; break;
    case IdAngleB2: name = "angle B2"; break;
    case IdAngleC1: name = "angle C1"; break;
    case IdAngleC2: name = "angle C2"; break;
    case IdAngleC3: name = "angle C3"; break;
    case IdAngleC4: name = "angle C4"; break;
    case IdSecondDiameter: name = RowSecDiameter; break;
    default: return;
    }
    info->name = name;
}

int GetParameterValue(int id, const AldrevinData& d, double* value)
{
    if (id == IdSecondDiameter) {
        *value = d.ratio * d.diameter;
        return 1;
    }
    const auto field = FieldOf(id);
    if (!field) return 0;
    *value = d.*field;
    return 1;
}

int SetParameterValue(double value, int id, AldrevinData& d)
{
    return WriteOnCopy(d, [&](AldrevinData& next) {
        // The length divides by the diameter: refused while that would not give a finite ratio.
        if (id == IdSecondDiameter) return SetSecondDiameter(value, next.diameter, &next.ratio);
        const auto field = FieldOf(id);
        if (!field) return 0;
        next.*field = value;
        return 1;
    });
}

}  // namespace Aldrevin
