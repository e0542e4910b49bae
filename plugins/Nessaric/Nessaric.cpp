// Nessaric: a three-sided stone whose sides are straight or arched, with a pavilion of six
// main facets under twelve lower girdle facets.
#include "NessaricModel.h"
#include "Shell.h"

namespace {

using namespace Nessaric;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in NessaricModel.h)
// ---------------------------------------------------------------------------------
constexpr NessaricData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .scale = 6.0,
    .girdle = 0.04,
    .k1 = 0.7,
    .k2 = 0.5,
    .k3 = 0.5,
    .g1 = 0.15,
    .g2 = 0.15,
    .g3 = 0.15,
    .fiA = 0,
    .fiB = 0,
    .fiC = 0,
    .crownAngle = 0.6108652381979,  // 35 x 0.01745329251994, the truncated degree
    .table = 0.6,
    .squareTable = 0,
    .pavilionAngle = 0.6981317007976,  // 40 x 0.01745329251994, the truncated degree
    .lowerFacets = 0.8,
    .culetX = 0,
    .culetY = 0,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Nessaric";
// {9EC5D9A2-D17F-4BDA-BDA8-18803284D776}
constexpr CLSID ClassId = {0x9EC5D9A2, 0xD17F, 0x4BDA, {0xBD, 0xA8, 0x18, 0x80, 0x32, 0x84, 0xD7, 0x76}};

// Per group: table, corner stars, side stars, kites, upper girdle, girdle, lower girdle,
// pavilion main facets.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {44, 44}, {25, 30}, {35, 35}, {40, 40}, {25, 30}, {20, 15}, {37, 40}, {25, 30},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {72, 72}, {62, 66}, {70, 70}, {75, 75}, {62, 66}, {72, 75}, {62, 66}, {72, 75},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {82, 82}, {62, 66}, {70, 70}, {99, 99}, {82, 88}, {35, 40}, {82, 88}, {90, 99},
}});
// clang-format on

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    const NessaricData* d = RecordAs<NessaricData>(diam);
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

}  // namespace

extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(NessaricData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 3,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Nessaric::FillParameterList,
    .NameParameter = Nessaric::NameParameter,
    .GetParameterValue = Nessaric::GetParameterValue,
    .SetParameterValue = Nessaric::SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Nessaric::BuildVertices,
    .CheckConvex = nullptr,
};
