// Fenwarrow: a five-fold stone on a wavy girdle of 80 points, with a regular pentagonal
// table, five crown points between the table corners and ten main pavilion facets.
#include "Fivefold191.h"
#include "Shell.h"

namespace {

using namespace Fivefold191;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in Fivefold191.h)
// ---------------------------------------------------------------------------------
constexpr FenwarrowData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.08,
    .convexity = 0.04,
    .reserved1 = 0.0,
    .table = 0.6,
    .crownAngle2 = 0.6981317007976,  // 40 degrees with the degree cut short
    .pavilionDepth = 0.34,
    .lowerFacets = 0.7,
    .pavCornerDepth = 0.05,
    .pavCornerDepth2 = 0.11,
    .crownHeight = 0.12,
    .crownMiddleHeight = 0.06,
    .pavAngleMain1 = 0.55850536063808,  // 32 degrees, likewise
    .pavAngleMain2 = 0.55850536063808,
    .reserved2 = 0.6108652381979,  // 35 degrees, likewise
    .wavy = 2.0,
};

// ---------------------------------------------------------------------------------
// Identity
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Fenwarrow";
// {57D06D1E-CFD9-465D-B85D-9D21C5CF4DE3}
constexpr CLSID ClassId = {0x57D06D1E, 0xCFD9, 0x465D, {0xB8, 0x5D, 0x9D, 0x21, 0xC5, 0xCF, 0x4D, 0xE3}};

// ---------------------------------------------------------------------------------
// Check, reader and writer
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    // A null result here makes CheckRecord return 0 without running Check.
    const FenwarrowData* d = RecordAs<FenwarrowData>(diam);
    // Uses Fivefold191's Check with no rule set and gives 1 only when it reports Refusal::None.
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// The record pointer is tested before anything reads through it, as in the writer below.
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const FenwarrowData* d = RecordAs<FenwarrowData>(diam);
    // Forwards the id to the five-fold reader; a null record gives 0 with *value untouched.
    return d ? Fivefold191::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    FenwarrowData* d = RecordAs<FenwarrowData>(diam);
    // Forwards to the five-fold writer; a null record gives 0 and nothing is written.
    return d ? Fivefold191::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

// The host reads this entry table for the cut. Besides the name, identity and default record, only
// the check, reader and writer wrappers are local. Sides, colour lists, parameter listing and
// naming, and BuildVertices all come from Fivefold191. vertexNumber and CheckConvex are left null,
// and symmetryCoefficient is 1.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(FenwarrowData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 1,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Fivefold191::FillParameterList,
    .NameParameter = Fivefold191::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Fivefold191::BuildVertices,
    .CheckConvex = nullptr,
};
