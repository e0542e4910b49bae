// Zentravo: the five-ray star cut on a wavy outline whose wave shape the record selects.
#include "FiveRayStar.h"
#include "Shell.h"

namespace {

using namespace FiveRayStar;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in FiveRayStar.h)
// ---------------------------------------------------------------------------------
constexpr ZentravoData DefaultData = {
    .common =
        {
            .recordVersion = 1,
            .recordReserved = 0,
            .diameter = 6.0,
            .ratio = 1.0,
            .girdle = 0.1,
            .convexity = 0.02,
            .reserved = 0.0,
            .pavilionDepth = 0.44,
            .pavilionCornerDepth = 0.16,
            .crownHeight = 0.12,
            .crownMiddle = 0.06,
            .crownAngle = 0.6108652381979,          // 35 degrees to 13 decimals
            .crownAngleUp = 0.4363323129985,        // 25 degrees to 13 decimals
            .pavilionAngleDown = 0.45378560551844,  // 26 degrees to 14 decimals
            .pavilionAngle = 0.8377580409571199,    // 48 degrees
        },
    .wavePower = 1.0,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Zentravo";
// {C5A090A7-00EA-45CD-A663-675C3ED1F3F4}
constexpr CLSID ClassId = {0xC5A090A7, 0x00EA, 0x45CD, {0xA6, 0x63, 0x67, 0x5C, 0x3E, 0xD1, 0xF3, 0xF4}};

// Only the first colour table is built here; the other two come from the included headers.
constexpr std::array<int32_t, ColorEntries> FacetColorTable = FirstColorTable(41);

// ---------------------------------------------------------------------------------
// Outline: the wave's shape follows the record
// ---------------------------------------------------------------------------------
Outline OutlineOf(const ZentravoData& d) { return {OutlineLaw::Wavy, d.wavePower}; }

// The outline is rebuilt from the record on every call, so a changed wavePower takes effect at the
// next build or check without any other state.
int BuildVertices(DiamondCutting* diam)
{
    const ZentravoData* d = RecordAs<ZentravoData>(diam);
    // Only the embedded common part goes to the shared builder; the wave power reaches it only
    // through the outline.
    return d ? FiveRayStar::BuildVertices(diam, d->common, OutlineOf(*d)) : 0;
}

int CheckRecord(const DiamondCutting* diam)
{
    const ZentravoData* d = RecordAs<ZentravoData>(diam);
    // Answers 1 only for an existing record whose common part, checked against this record's own
    // wavy outline, draws no refusal.
    return d && Check(d->common, OutlineOf(*d)).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer: the shared rows, then the wave shape stepper (IdWavePower)
// ---------------------------------------------------------------------------------
void FillZentravoList(ParameterList* list)
{
    FiveRayStar::FillParameterList(list);
    // The single wave-power row is appended after the shared rows, so it shows last in the panel.
    AppendParameters(list, &IdWavePower, 1);
}

void NameZentravoParameter(ParameterInfo* info)
{
    // The shared namer handles only the shared rows, so the extra id is named here before falling
    // back to it.
    if (info->parameter == IdWavePower)
        info->name = "Num. 2";
    else
        FiveRayStar::NameParameter(info);
}

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const ZentravoData* d = RecordAs<ZentravoData>(diam);
    if (!d) return 0;
    // wavePower lies outside the common part, so it is read here rather than by the shared reader.
    if (id == IdWavePower) {
        *value = d->wavePower;
        return 1;
    }
    return FiveRayStar::GetParameterValue(id, d->common, OutlineOf(*d), value);
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    ZentravoData* d = RecordAs<ZentravoData>(diam);
    // A missing record fails every row, the wave-power row included, before any id is tested.
    if (!d) return 0;
    if (id == IdWavePower) {
        // The step is made on a copy that WriteOnCopy commits; the lambda reports success whatever
        // StepWavePower does with the value.
        return WriteOnCopy(*d, [&](ZentravoData& next) {
            StepWavePower(value, next.wavePower);
            return 1;
        });
    }
    // The other rows write the common part in place, with the outline taken from the current wave
    // power.
    return FiveRayStar::SetParameterValue(value, id, d->common, OutlineOf(*d));
}

}  // namespace

// dataSize covers the whole ZentravoData, so the shell keeps room for wavePower after the common
// part; the list and name entries are this file's wrappers.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(ZentravoData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 1,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = FillZentravoList,
    .NameParameter = NameZentravoParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = nullptr,
};
