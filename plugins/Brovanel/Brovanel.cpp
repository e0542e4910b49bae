// Brovanel: the rounded three-sided cut whose pavilion has three corner and three flank
// facets hung from the girdle and three main facets meeting at the culet.
#include "RoundedTriangle.h"
#include "Shell.h"

namespace {

using namespace RoundedTriangle;
using namespace RoundedTriangle::Brovanel;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in RoundedTriangle.h)
// ---------------------------------------------------------------------------------
static_assert(sizeof(BrovanelData) == 120);

// Every angle is its number of degrees times the truncated degree 0.01745329251994.
constexpr BrovanelData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.055,
    .cornerRadius = 0.2,
    .girdleAngle = 1.0471975511964,  // 60 degrees
    .crownAngle = 0.6108652381979,   // 35 degrees
    .table = 0.6,
    .squareTable = 0,
    .pavilionAngle = 0.55850536063808,  // 32 degrees
    .lowerFacetsDepth = 0.92,
    .cornerAngle = 0.6283185307178399,  // 36 degrees
    .flankAngle = 0.7853981633973,      // 45 degrees
    .junctionDepth = 0.1,
    .axisDepth = 0.15,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Brovanel";
// {553F6E3C-CB43-4A4E-99EB-89C2020C7401}
constexpr CLSID ClassId = {0x553F6E3C, 0xCB43, 0x4A4E, {0x99, 0xEB, 0x89, 0xC2, 0x02, 0x0C, 0x74, 0x01}};

// Groups: table, star, bezel, upper girdle, girdle, lower girdle, corner and flank, small
// facets, then the three main facets one by one.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {42, 42}, {35, 35}, {30, 30}, {35, 40}, {28, 33}, {35, 40}, {30, 30}, {35, 40}, {22, 22}, {25, 25}, {28, 28},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {72, 72}, {60, 60}, {74, 74}, {64, 68}, {72, 75}, {64, 68}, {74, 74}, {64, 68}, {70, 70}, {73, 73}, {76, 76},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {72, 72}, {69, 69}, {99, 99}, {82, 88}, {35, 40}, {82, 88}, {90, 99}, {82, 88}, {90, 90}, {94, 94}, {98, 98},
}});
// clang-format on

// ---------------------------------------------------------------------------------
// Builders and checks
// ---------------------------------------------------------------------------------
int BuildVertices(DiamondCutting* diam)
{
    const BrovanelData* d = RecordAs<BrovanelData>(diam);
    return d && diam->vertex ? Brovanel::BuildVertices(*d, diam->vertex) : 0;
}

int CheckRecord(const DiamondCutting* diam)
{
    const BrovanelData* d = RecordAs<BrovanelData>(diam);
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const BrovanelData* d = RecordAs<BrovanelData>(diam);
    return d ? Brovanel::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    BrovanelData* d = RecordAs<BrovanelData>(diam);
    return d ? Brovanel::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(BrovanelData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 1,
    .vertexNumber = nullptr,
    .answersMaterial = true,
    .initVertexTestsCut = true,
    .FillParameterList = Brovanel::FillParameterList,
    .NameParameter = Brovanel::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = AnswerConvexityUnjudged,
};
