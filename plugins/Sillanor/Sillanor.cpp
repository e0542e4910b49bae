// Sillanor: the 259-vertex twelve-fold cut with a wavy girdle, whose radius swings twelve
// times round the stone.
#include "Shell.h"
#include "Twelvefold259.h"

namespace {

using namespace Twelvefold259;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in Twelvefold259.h)
// ---------------------------------------------------------------------------------
using SillanorData = CutData;
// The host receives dataSize from this alias, so the assertion holds Sillanor's record to the same
// 112-byte CutData layout that Quenbrel uses.
static_assert(sizeof(SillanorData) == 112);

// The deviation starts at 0.016 here rather than 0, and pavilionUpHeight is 0.12 against
// Quenbrel's 0.14. Angles are radians, for example 58 degrees × 1.5707963267946 / 90 ≈ 1.01229.
constexpr SillanorData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.03,
    .deviation = 0.016,
    .crownAngle = 0.6981317007976,  // 40 degrees times 1.5707963267946 / 90
    .table = 0.54,
    .crownDownHeight = 0.08,
    .crownMiddleHeight = 0.1,
    .pavilionDepth = 0.6,
    .lowerFacetsDepth = 0.82,
    .mainPavilionAngle = 0.8028514559172399,  // 46 degrees
    .pavilionUpAngle = 1.01229096615652,      // 58 degrees
    .pavilionUpHeight = 0.12,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Sillanor";
// {CCE1B2CF-91B6-43EA-8427-B6FC1B4CD743}
constexpr CLSID ClassId = {0xCCE1B2CF, 0x91B6, 0x43EA, {0x84, 0x27, 0xB6, 0xFC, 0x1B, 0x4C, 0xD7, 0x43}};

// ---------------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------------
constexpr GirdleLaw Law = GirdleLaw::Wavy;

// The Wavy law reaches the builder, Check (through Rules) and the parameter reader and writer from
// this one constant, so they cannot disagree about how the deviation is read.
int BuildVertices(DiamondCutting* diam) { return Twelvefold259::BuildVertices(diam, Law); }

// ---------------------------------------------------------------------------------
// Checks: besides the shared checks, the facets along both girdle edges must turn in order.
// ---------------------------------------------------------------------------------
constexpr CheckRules Rules = {
    .law = Law,
    .girdleAzimuthOrder = true,
};

// Returns 1 only for a viewable record that passes Check with no refusal. Because Rules sets
// girdleAzimuthOrder, Check is also asked to test the azimuth order, which Quenbrel does not
// request.
int CheckRecord(const DiamondCutting* diam)
{
    const SillanorData* d = RecordAs<SillanorData>(diam);
    // Short-circuit evaluation keeps a null d from reaching Check.
    return d && Check(*d, Rules).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
void NameParameter(ParameterInfo* info) { Twelvefold259::NameParameter(info, "Girdle deviation"); }

// A record RecordAs cannot view yields 0 and value is not written. Otherwise the shared reader
// handles the id with this cut's law.
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const SillanorData* d = RecordAs<SillanorData>(diam);
    return d ? Twelvefold259::GetParameterValue(id, *d, Law, value) : 0;
}

// The record is edited in place through d. When d is null the shared writer is never called and 0
// is returned.
int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    SillanorData* d = RecordAs<SillanorData>(diam);
    return d ? Twelvefold259::SetParameterValue(value, id, *d, Law) : 0;
}

}  // namespace

// The only exported symbol in this file. Apart from name, id, defaults, data alias and the three
// wrapper functions, it matches Quenbrel's table field for field.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(SillanorData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 2,
    .vertexNumber = &VertexNumber,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Twelvefold259::FillParameterList,
    .NameParameter = NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = nullptr,
};
