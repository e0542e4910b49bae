// Marquelle: the cut with a sixteen-sided table and a superellipse girdle of 2 x 128 points.
#include "MarquelleModel.h"
#include "Shell.h"

namespace {

using namespace Marquelle;

// ---------------------------------------------------------------------------------
// Record (layout, offsets and DefaultData in MarquelleModel.h)
// ---------------------------------------------------------------------------------
static_assert(sizeof(MarquelleData) == 120);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Marquelle";
// {ED505D4D-599D-48D9-ABA3-7461789B7464}
constexpr CLSID ClassId = {0xED505D4D, 0x599D, 0x48D9, {0xAB, 0xA3, 0x74, 0x61, 0x78, 0x9B, 0x74, 0x64}};

// Answered for any cut number.
constexpr CutVertex VertexNumber = {VertexCount, CrownVertexCount, GirdleVertexCount, PavilionVertexCount};

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    // Check first tests the whole record for finite numbers, then the ranges, then builds the full
    // 369-vertex model to test its geometry, so each call costs a complete construction.
    const MarquelleData* d = RecordAs<MarquelleData>(diam);
    // Gives 1 only when the record is present and every stage reports Refusal::None; the first
    // refusal found ends the check.
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const MarquelleData* d = RecordAs<MarquelleData>(diam);
    // A null record gives 0; otherwise the model's reader resolves the id.
    return d ? Marquelle::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    MarquelleData* d = RecordAs<MarquelleData>(diam);
    // A null record gives 0; otherwise the model's writer's result is returned.
    return d ? Marquelle::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

// The host reads this entry table for the cut. BuildVertices goes straight to the model, which
// returns 0 with nothing written when the record or the vertex buffer is null, or when the
// superellipse law refuses the square deviation. The default record comes from MarquelleModel.h.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(MarquelleData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 2,
    .vertexNumber = &VertexNumber,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Marquelle::FillParameterList,
    .NameParameter = Marquelle::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Marquelle::BuildVertices,
    .CheckConvex = nullptr,
};
