// Torquemil: the rounded three-sided cut whose pavilion has six kite facets from a culet
// that may sit off the axis.
#include "RoundedTriangle.h"
#include "Shell.h"

namespace {

using namespace RoundedTriangle;
using namespace RoundedTriangle::Torquemil;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in RoundedTriangle.h)
// ---------------------------------------------------------------------------------
static_assert(sizeof(TorquemilData) == 104);

// Every angle is its number of degrees times the truncated degree 0.01745329251994.
constexpr TorquemilData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.04,
    .cornerRadius = 0.2,
    .girdleAngle = 1.0471975511964,  // 60 degrees
    .crownAngle = 0.6108652381979,   // 35 degrees
    .table = 0.6,
    .squareTable = 0,
    .pavilionAngle = 0.6981317007976,  // 40 degrees
    .pavilionLevel = 0.8,
    .culetX = 0,
    .culetY = 0,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Torquemil";
// {4AAABD4D-C6DD-458A-B03E-02D62AC2EEFE}
constexpr CLSID ClassId = {0x4AAABD4D, 0xC6DD, 0x458A, {0xB0, 0x3E, 0x02, 0xD6, 0x2A, 0xC2, 0xEE, 0xFE}};

// Groups: table, star, bezel, upper girdle, girdle, lower girdle, main facets.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {42, 42}, {35, 35}, {30, 30}, {35, 40}, {10, 15}, {37, 40}, {25, 30},
}});
// A second set of facet codes over the same seven groups, in the same order; the definition below
// passes it as the second entry of facetColors.
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {72, 72}, {60, 60}, {74, 74}, {64, 68}, {72, 75}, {64, 68}, {70, 74},
}});
// The third set of codes, again one pair per group in the first table's group order.
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {72, 72}, {69, 69}, {99, 99}, {82, 88}, {35, 40}, {82, 88}, {90, 99},
}});
// clang-format on

// ---------------------------------------------------------------------------------
// Builders and checks
// ---------------------------------------------------------------------------------
int BuildVertices(DiamondCutting* diam)
{
    // A missing record or vertex array gives 0 without building, so the record builder only runs
    // with both present.
    const TorquemilData* d = RecordAs<TorquemilData>(diam);
    return d && diam->vertex ? Torquemil::BuildVertices(*d, diam->vertex) : 0;
}

// The shell's record test: it maps the structured check result to the 1 or 0 the definition
// expects.
int CheckRecord(const DiamondCutting* diam)
{
    // With no record there is nothing to check, and the test gives 0.
    const TorquemilData* d = RecordAs<TorquemilData>(diam);
    // Any refusal gives 0, whichever it is; the refusal kind and index are dropped here.
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    // Reads through the record; with no record every identifier reads as absent (0).
    const TorquemilData* d = RecordAs<TorquemilData>(diam);
    return d ? Torquemil::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    // The record is edited in place through this pointer, so a write the cut's writer stores
    // changes the instance's data directly.
    TorquemilData* d = RecordAs<TorquemilData>(diam);
    return d ? Torquemil::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

// The exported cut definition ties the record, tables and wrappers together; extern gives this
// namespace-scope const external linkage. The list and naming functions are taken straight from
// Torquemil because they need no record, while the four wrappers above first fetch it.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(TorquemilData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 1,
    .vertexNumber = nullptr,
    .answersMaterial = true,
    .initVertexTestsCut = true,
    .FillParameterList = Torquemil::FillParameterList,
    .NameParameter = Torquemil::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = AnswerConvexityUnjudged,
};
