// Kestrabel: the 301-vertex twelve-fold cut whose girdle and rings are superellipses.
#include "Shell.h"
#include "Twelvefold301.h"

namespace {

using namespace Twelvefold301;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in Twelvefold301.h)
// ---------------------------------------------------------------------------------
using KestrabelData = CutData;
static_assert(sizeof(KestrabelData) == 128);

constexpr KestrabelData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.035,
    .deviation = 0.0,
    .crownAngle = 0.6981317007976,  // 40 degrees with pi taken as 3.1415926535892
    .table = 0.54,
    .crownUpHeight = 0.176,
    .crownMiddleHeight = 0.14,
    .pavilionDepth = 0.6,
    .lowerFacetsDepth = 0.9,
    .pavilionMiddleHeight = 0.25,
    .pavilionDownHeight = 0.467,
    .crownMiddleDiameter = 0.77,
    .pavilionUpDiameter = 0.7,
    .pavilionDownDiameter = 0.33,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Kestrabel";
// {BF5F0062-77A6-44EA-9B49-563E424A67B7}
constexpr CLSID ClassId = {0xBF5F0062, 0x77A6, 0x44EA, {0x9B, 0x49, 0x56, 0x3E, 0x42, 0x4A, 0x67, 0xB7}};

// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {99, 99}, {60, 60}, {89, 89}, {35, 35}, {75, 75}, {60, 68}, {5, 15},
    {60, 68}, {75, 75}, {80, 80}, {35, 35}, {89, 89}, {91, 99},
}});
// clang-format on

// The one edge the cut declares concave: between facets 5 and 6.
int CheckConvex(CutConexityInfo* info) { return AnswerOneConcaveEdge(info, 5, 6); }

// ---------------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------------
constexpr GirdleLaw Law = GirdleLaw::Superellipse;

// 0 with the vertices untouched when the superellipse law refuses the deviation.
int BuildVertices(DiamondCutting* diam) { return Twelvefold301::BuildVertices(diam, Law); }

// ---------------------------------------------------------------------------------
// Checks: the deviation is bounded, the crown tiers must descend from the table; the
// girdle facet order is not tested.
// ---------------------------------------------------------------------------------
constexpr CheckRules Rules = {
    .law = Law,
    .deviationRange = true,
    .crownTierHeights = true,
    .girdleAzimuthOrder = false,
};

int CheckRecord(const DiamondCutting* diam)
{
    const KestrabelData* d = RecordAs<KestrabelData>(diam);
    return d && Check(*d, Rules).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
void NameParameter(ParameterInfo* info) { Twelvefold301::NameParameter(info, "Square deviation"); }

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const KestrabelData* d = RecordAs<KestrabelData>(diam);
    return d ? Twelvefold301::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    KestrabelData* d = RecordAs<KestrabelData>(diam);
    return d ? Twelvefold301::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(KestrabelData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 2,
    .vertexNumber = nullptr,
    .answersMaterial = true,
    .initVertexTestsCut = false,
    .FillParameterList = Twelvefold301::FillParameterList,
    .NameParameter = NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = CheckConvex,
};
