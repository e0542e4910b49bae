// Drelvanic: the 301-vertex twelve-fold cut with a wavy girdle and elliptic rings.
#include "Shell.h"
#include "Twelvefold301.h"

namespace {

using namespace Twelvefold301;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in Twelvefold301.h)
// ---------------------------------------------------------------------------------
using DrelvanicData = CutData;
// The record is handed to the host as raw bytes of dataSize, so this pins the shared CutData
// layout at 128 bytes; any change to CutData that alters its size stops the build here.
static_assert(sizeof(DrelvanicData) == 128);

// This is the starting record for a new stone. The girdle deviation starts negative at -0.016.
// Rules below give the deviation no range test, so only the geometric checks bound it.
constexpr DrelvanicData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.0,
    .girdle = 0.03,
    .deviation = -0.016,
    .crownAngle = 0.6981317007976,  // 40 degrees with pi taken as 3.1415926535892
    .table = 0.54,
    .crownUpHeight = 0.17,
    .crownMiddleHeight = 0.14,
    .pavilionDepth = 0.6,
    .lowerFacetsDepth = 0.9,
    .pavilionMiddleHeight = 0.28,
    .pavilionDownHeight = 0.467,
    .crownMiddleDiameter = 0.77,
    .pavilionUpDiameter = 0.7,
    .pavilionDownDiameter = 0.33,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Drelvanic";
// {F581D14D-C3A4-4491-9E91-40F5B0FEB33A}
constexpr CLSID ClassId = {0xF581D14D, 0xC3A4, 0x4491, {0x9E, 0x91, 0x40, 0xF5, 0xB0, 0xFE, 0xB3, 0x3A}};

// A light grey for every facet.
// clang-format off
constexpr std::array<int32_t, ColorEntries> FacetColorTable2 = MakeFacetColorTable<ColorEntries>(FacetGroupSize, {{
    {49, 49}, {49, 49}, {49, 49}, {49, 49}, {49, 49}, {49, 49}, {49, 49},
    {49, 49}, {49, 49}, {49, 49}, {49, 49}, {49, 49}, {49, 49},
}});
// clang-format on

constexpr CutVertex VertexNumber = {VertexCount, CrownVertexCount, GirdleVertexCount, PavilionVertexCount};

// ---------------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------------
constexpr GirdleLaw Law = GirdleLaw::Wavy;

// Hands the shared twelve-fold builder the wavy girdle law. Rules below use the same Law constant,
// so building and checking always work under one girdle law.
int BuildVertices(DiamondCutting* diam) { return Twelvefold301::BuildVertices(diam, Law); }

// ---------------------------------------------------------------------------------
// Checks: the wave amplitude has no range check, the geometric tests bound it; the
// facets along the girdle edges must turn in order.
// ---------------------------------------------------------------------------------
constexpr CheckRules Rules = {
    .law = Law,
    .deviationRange = false,
    .crownTierHeights = false,
    .girdleAzimuthOrder = true,
};

// Returns 1 only for a present record that passes the shared check under Rules. That check skips
// the deviation range and the crown tier heights but tests the girdle azimuth order.
int CheckRecord(const DiamondCutting* diam)
{
    const DrelvanicData* d = RecordAs<DrelvanicData>(diam);
    // The && short-circuits, so Check never runs on a null record; any refusal other than None
    // gives 0.
    return d && Check(*d, Rules).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
void NameParameter(ParameterInfo* info) { Twelvefold301::NameParameter(info, "Girdle deviation"); }

int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const DrelvanicData* d = RecordAs<DrelvanicData>(diam);
    // A null record gives 0 and leaves *value unwritten; otherwise the shared reader resolves the
    // id.
    return d ? Twelvefold301::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    DrelvanicData* d = RecordAs<DrelvanicData>(diam);
    // A null record gives 0 without calling the shared writer; otherwise the writer's result is
    // returned as is.
    return d ? Twelvefold301::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

// The host reads this entry table for the cut. Parameter names go through the local NameParameter,
// so the deviation is labelled Girdle deviation, while the list itself comes straight from
// Twelvefold301. The third colour slot takes the local all-grey table, and vertex counts are
// answered through VertexNumber.
extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(DrelvanicData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 2,
    .vertexNumber = &VertexNumber,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Twelvefold301::FillParameterList,
    .NameParameter = NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = BuildVertices,
    .CheckConvex = nullptr,
};
