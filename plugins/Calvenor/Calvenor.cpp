// Calvenor: the cut with a small octagonal table, an eight-fold crown and pavilion and a
// superellipse girdle stretched along x.
#include "CalvenorModel.h"
#include "Shell.h"

namespace {

using namespace Calvenor;

// ---------------------------------------------------------------------------------
// Record (layout, offsets and DefaultData in CalvenorModel.h)
// ---------------------------------------------------------------------------------
static_assert(sizeof(CalvenorData) == 120);

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Calvenor";
// {FB3C2321-C29B-494F-A0B0-F46A776E0C9C}
constexpr CLSID ClassId = {0xFB3C2321, 0xC29B, 0x494F, {0xA0, 0xB0, 0xF4, 0x6A, 0x77, 0x6E, 0x0C, 0x9C}};

// The one edge the cut declares concave: between crown star facets 4 and 5 (facets 5 and 6),
// along the edge from vertex 5 to vertex 13.
int CheckConvex(CutConexityInfo* info) { return AnswerOneConcaveEdge(info, 5, 6); }

// ---------------------------------------------------------------------------------
// Checks and builders
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    const CalvenorData* d = RecordAs<CalvenorData>(diam);
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const CalvenorData* d = RecordAs<CalvenorData>(diam);
    return d ? Calvenor::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    CalvenorData* d = RecordAs<CalvenorData>(diam);
    return d ? Calvenor::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(CalvenorData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), FacetColorTable2.data()},
    .symmetryCoefficient = 4,
    .vertexNumber = nullptr,
    .answersMaterial = true,
    .initVertexTestsCut = true,
    .FillParameterList = Calvenor::FillParameterList,
    .NameParameter = Calvenor::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Calvenor::BuildVertices,
    .CheckConvex = CheckConvex,
};
