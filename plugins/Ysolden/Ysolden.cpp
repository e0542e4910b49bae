// Ysolden: the five-ray star cut on a plain five-fold outline.
#include "FiveRayStar.h"
#include "Shell.h"

namespace {

using namespace FiveRayStar;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in FiveRayStar.h)
// ---------------------------------------------------------------------------------
using YsoldenData = CutData;
// The record stored for this cut is the shared CutData itself; this size check stops the build if
// that layout changes, since dataSize and every stored record depend on it.
static_assert(sizeof(YsoldenData) == 112);

// These are the defaults handed to the shell through defaultData; the angle fields are in radians,
// with degrees given beside them.
constexpr YsoldenData DefaultData = {
    .recordVersion = 1,
    .recordReserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.06,
    .convexity = 0.13,
    .reserved = 0.0,
    .pavilionDepth = 0.44,
    .pavilionCornerDepth = 0.16,
    .crownHeight = 0.12,
    .crownMiddle = 0.06,
    .crownAngle = 0.6108652381979,          // 35 degrees to 13 decimals
    .crownAngleUp = 0.4363323129985,        // 25 degrees to 13 decimals
    .pavilionAngleDown = 0.55850536063808,  // 32 degrees to 14 decimals
    .pavilionAngle = 0.8377580409571199,    // 48 degrees
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Ysolden";
// {74095817-15BF-44E4-9F49-B003592EC767}
constexpr CLSID ClassId = {0x74095817, 0x15BF, 0x44E4, {0x9F, 0x49, 0xB0, 0x03, 0x59, 0x2E, 0xC7, 0x67}};

// Only the first colour table is built here; the other two in TheCut come from the included
// headers.
constexpr std::array<int32_t, ColorEntries> FacetColorTable = FirstColorTable(43);

// ---------------------------------------------------------------------------------
// Outline
// ---------------------------------------------------------------------------------
constexpr Outline FiveFold = {OutlineLaw::FiveFold, 0};

// Each entry point in this file fetches the record through RecordAs and answers 0 when it yields
// null, so the shared code is never reached without a record.
int BuildVertices(DiamondCutting* diam)
{
    const YsoldenData* d = RecordAs<YsoldenData>(diam);
    // Every call passes the same fixed FiveFold outline; nothing in the record changes it.
    return d ? FiveRayStar::BuildVertices(diam, *d, FiveFold) : 0;
}

int CheckRecord(const DiamondCutting* diam)
{
    const YsoldenData* d = RecordAs<YsoldenData>(diam);
    // Answers 1 only when a record exists and the shared check reports no refusal; which refusal
    // it was is not passed on.
    return d && Check(*d, FiveFold).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer: the shared rows only (no IdWavePower)
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const YsoldenData* d = RecordAs<YsoldenData>(diam);
    return d ? FiveRayStar::GetParameterValue(id, *d, FiveFold, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    YsoldenData* d = RecordAs<YsoldenData>(diam);
    // The shared writer's return is passed back unchanged, with no extra row to intercept first.
    return d ? FiveRayStar::SetParameterValue(value, id, *d, FiveFold) : 0;
}

}  // namespace

// The shell reads the cut through this table. dataSize tells it how large a record to keep, and
// the shared list and name functions are used as they stand because this cut adds no rows.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(YsoldenData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 1,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = FiveRayStar::FillParameterList,
    .NameParameter = FiveRayStar::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = nullptr,
};
