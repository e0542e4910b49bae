// Quenbrel: the 259-vertex twelve-fold cut with a superellipse girdle, between the rhombus,
// the ellipse and a rounded rectangle as its deviation grows.
#include "Shell.h"
#include "Twelvefold259.h"

namespace {

using namespace Twelvefold259;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in Twelvefold259.h)
// ---------------------------------------------------------------------------------
using QuenbrelData = CutData;
// TheCut takes dataSize from this alias. The assertion therefore ties the record size the host
// sees to the 112-byte CutData layout, which Sillanor also uses.
static_assert(sizeof(QuenbrelData) == 112);

// Angles are stored in radians, each as degrees times 1.5707963267946 / 90: 40 degrees gives about
// 0.69813 and 46 degrees about 0.80285. The deviation starts at 0 for this law, unlike Sillanor's
// 0.016.
constexpr QuenbrelData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.03,
    .deviation = 0.0,
    .crownAngle = 0.6981317007976,  // 40 degrees times 1.5707963267946 / 90
    .table = 0.54,
    .crownDownHeight = 0.08,
    .crownMiddleHeight = 0.1,
    .pavilionDepth = 0.6,
    .lowerFacetsDepth = 0.82,
    .mainPavilionAngle = 0.8028514559172399,  // 46 degrees
    .pavilionUpAngle = 1.01229096615652,      // 58 degrees
    .pavilionUpHeight = 0.14,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Quenbrel";
// {E5C40298-FA46-4BF1-A59F-8010B60DF2A3}
constexpr CLSID ClassId = {0xE5C40298, 0xFA46, 0x4BF1, {0xA5, 0x9F, 0x80, 0x10, 0xB6, 0x0D, 0xF2, 0xA3}};

// ---------------------------------------------------------------------------------
// Builders: a deviation the superellipse law does not take refuses the stone
// ---------------------------------------------------------------------------------
constexpr GirdleLaw Law = GirdleLaw::Superellipse;

// This one Law constant goes to the builder, to Check through Rules, and to both parameter calls.
// Geometry, checks and parameter values therefore all read the deviation under the same girdle
// law.
int BuildVertices(DiamondCutting* diam) { return Twelvefold259::BuildVertices(diam, Law); }

// ---------------------------------------------------------------------------------
// Checks: the shared checks only; the girdle edges are not ordered by azimuth.
// ---------------------------------------------------------------------------------
constexpr CheckRules Rules = {
    .law = Law,
    .girdleAzimuthOrder = false,
};

// Returns 1 only when the record can be viewed as QuenbrelData and the shared Check reports
// Refusal::None. A refusal, or a record that RecordAs rejects, gives 0.
int CheckRecord(const DiamondCutting* diam)
{
    const QuenbrelData* d = RecordAs<QuenbrelData>(diam);
    // The && stops before Check when d is null, so Check is never handed a missing record.
    return d && Check(*d, Rules).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
void NameParameter(ParameterInfo* info) { Twelvefold259::NameParameter(info, "Square deviation"); }

// Returns 0 and leaves value untouched when the record cannot be viewed. Otherwise the shared
// reader answers the id, reading the record by this cut's Law.
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const QuenbrelData* d = RecordAs<QuenbrelData>(diam);
    return d ? Twelvefold259::GetParameterValue(id, *d, Law, value) : 0;
}

// Writes through the non-const view directly into the host's record. A rejected record returns 0
// with nothing changed.
int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    QuenbrelData* d = RecordAs<QuenbrelData>(diam);
    return d ? Twelvefold259::SetParameterValue(value, id, *d, Law) : 0;
}

}  // namespace

// extern gives this table external linkage, while everything above stays in the anonymous
// namespace, so it is the file's one exported symbol. It differs from Sillanor's table only in
// name, id, defaults, data alias and the three wrapper functions.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(QuenbrelData),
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
