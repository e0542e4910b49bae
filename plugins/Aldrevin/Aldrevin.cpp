// Aldrevin: a drop of six rings between a pointed nose and a round end, with a superellipse
// cross-section.
#include "AldrevinModel.h"
#include "Shell.h"

namespace {

using namespace Aldrevin;

// ---------------------------------------------------------------------------------
// Record (layout, offsets and DefaultData in AldrevinModel.h)
// ---------------------------------------------------------------------------------
static_assert(sizeof(AldrevinData) == 136);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Aldrevin";
// {C59EBFEB-B4BC-40C8-9347-8D6B4BEE218B}
constexpr CLSID ClassId = {0xC59EBFEB, 0xB4BC, 0x40C8, {0x93, 0x47, 0x8D, 0x6B, 0x4B, 0xEE, 0x21, 0x8B}};

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    // A record that RecordAs cannot supply counts as a refusal, the same as any failed check.
    const AldrevinData* d = RecordAs<AldrevinData>(diam);
    // Check runs, in order, the finiteness test, the range checks, the geometric tests and a trial
    // build. Only Refusal::None gives 1, and the refusal's code is dropped.
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const AldrevinData* d = RecordAs<AldrevinData>(diam);
    // With no record, 0 is returned and *value is left alone. Otherwise the model's reader
    // answers, and it also returns 0 for an identifier it does not read.
    return d ? Aldrevin::GetParameterValue(id, *d, value) : 0;
}

// Takes value before id, the reverse of the reader's order.
int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    AldrevinData* d = RecordAs<AldrevinData>(diam);
    // The model's writer stores the value unchanged; ranges are left to CheckRecord.
    return d ? Aldrevin::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

// Pairs the 136-byte record and its defaults with the sides and colour tables; the facetColors
// list ends at nullptr. The parameter and check entries go through the record-guarding wrappers
// above.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(AldrevinData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), nullptr},
    .symmetryCoefficient = 2,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Aldrevin::FillParameterList,
    .NameParameter = Aldrevin::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Aldrevin::BuildVertices,
    .CheckConvex = nullptr,
};
