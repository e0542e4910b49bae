// Ombrisel: Nessaric's three-sided crown and girdle over a pavilion of twelve moon facets,
// six triangles and six main facets.
#include "OmbriselModel.h"
#include "Shell.h"

namespace {

using namespace Ombrisel;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in OmbriselModel.h)
// ---------------------------------------------------------------------------------
constexpr OmbriselData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .scale = 6.0,
    .girdle = 0.04,
    .k1 = 0.5,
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
    .pavilionDepth = 0.47,
    .lowerFacets = 0.8,
    .culetX = 0,
    .culetY = 0,
    .moonFacetAngle = 0.9773843811166399,  // 56 x 0.01745329251994, the truncated degree
    .moonRotateAngle = 0.29670597283898,   // 17 x 0.01745329251994, the truncated degree
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Ombrisel";
// {7A66E385-CC60-45B8-A5BA-56AE7277DFA7}
constexpr CLSID ClassId = {0x7A66E385, 0xCC60, 0x45B8, {0xA5, 0xBA, 0x56, 0xAE, 0x72, 0x77, 0xDF, 0xA7}};

// Per group: table, corner stars, side stars, kites, upper girdle, girdle, moon facets,
// pavilion triangles, pavilion main facets.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {42, 42}, {25, 30}, {33, 33}, {38, 38}, {25, 30}, {20, 15}, {30, 25}, {35, 40}, {25, 30},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {77, 77}, {62, 66}, {70, 70}, {75, 75}, {62, 66}, {72, 75}, {66, 62}, {75, 78}, {60, 65},
}});
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {82, 82}, {62, 66}, {70, 70}, {99, 99}, {82, 88}, {35, 40}, {82, 88}, {72, 78}, {90, 99},
}});
// clang-format on

// ---------------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    const OmbriselData* d = RecordAs<OmbriselData>(diam);
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

}  // namespace

extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(OmbriselData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 3,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Ombrisel::FillParameterList,
    .NameParameter = Ombrisel::NameParameter,
    .GetParameterValue = Ombrisel::GetParameterValue,
    .SetParameterValue = Ombrisel::SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Ombrisel::BuildVertices,
    .CheckConvex = nullptr,
};
