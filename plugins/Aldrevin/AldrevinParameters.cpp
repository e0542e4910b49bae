// Aldrevin's parameter list, display names, reader and writer. The writer stores every value
// as given: ranges are the check's business.
#include <cmath>

#include "AldrevinModel.h"
#include "Shell.h"

namespace Aldrevin {

namespace {

constexpr int ListedIds[] = {1,    4136, 10,   4116, 4106, 4107, 4109, 4110, 4117,
                             4118, 4119, 4120, 4121, 4122, 4123, 4124, 4125};

// Identifier 4136: the stone's length in mm, ratio times diameter.
constexpr int LengthId = 4136;

// The field each stored identifier reads and writes.
double AldrevinData::*FieldOf(int id)
{
    switch (id) {
    case 1: return &AldrevinData::diameter;
    case 10: return &AldrevinData::ratio;
    case 4116: return &AldrevinData::vp;
    case 4106: return &AldrevinData::Lh;
    case 4107: return &AldrevinData::vs;
    case 4109: return &AldrevinData::sectionRatio;
    case 4110: return &AldrevinData::squareEllipse;
    case 4117: return &AldrevinData::angleA1;
    case 4118: return &AldrevinData::angleA2;
    case 4119: return &AldrevinData::angleA3;
    case 4120: return &AldrevinData::angleB1;
    case 4121: return &AldrevinData::angleB2;
    case 4122: return &AldrevinData::angleC1;
    case 4123: return &AldrevinData::angleC2;
    case 4124: return &AldrevinData::angleC3;
    case 4125: return &AldrevinData::angleC4;
    default: return nullptr;
    }
}

}  // namespace

void FillParameterList(ParameterList* list) { AppendParameters(list, ListedIds, int(std::size(ListedIds))); }

// Names only: the viewer presents each row by its identifier's own rule, and ids 1 and 10
// keep the viewer's default rows.
void NameParameter(ParameterInfo* info)
{
    const char* name = nullptr;
    switch (info->parameter) {
    case 4106: name = "Lh"; break;
    case 4107: name = "vs"; break;
    case 4109: name = "ratio r1/r2"; break;
    case 4110: name = "Square ellipse"; break;
    case 4116: name = "vp"; break;
    case 4117: name = "angle A1"; break;
    case 4118: name = "angle A2"; break;
    case 4119: name = "angle A3"; break;
    case 4120: name = "angle B1"; break;
    case 4121: name = "angle B2"; break;
    case 4122: name = "angle C1"; break;
    case 4123: name = "angle C2"; break;
    case 4124: name = "angle C3"; break;
    case 4125: name = "angle C4"; break;
    case LengthId: name = "Sec. diameter"; break;
    default: return;
    }
    info->name = name;
}

int GetParameterValue(int id, const AldrevinData& d, double* value)
{
    if (id == LengthId) {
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
    // The length divides by the diameter: refused while that would not give a finite ratio.
    if (id == LengthId) return SetSecondDiameter(value, d.diameter, &d.ratio);
    const auto field = FieldOf(id);
    if (!field) return 0;
    d.*field = value;
    return 1;
}

}  // namespace Aldrevin
