// Tavorin: a pointed stone with a straight back edge and two arched sides meeting at a tip,
// a ten-sided table with star points, and a pavilion of moon facets over eight mains.
#include <array>

#include "CutToolkit.h"
#include "Shell.h"
#include "TavorinModel.h"

namespace {

using namespace Tavorin;

// ---------------------------------------------------------------------------------
// Record (layout and offsets asserted in TavorinModel.h)
// ---------------------------------------------------------------------------------
constexpr TavorinData DefaultData = {
    .recordVersion = 1,
    .reserved = 0,
    .diameter = 6.0,
    .ratio = 1.3,
    .girdle = 0.02,
    .gA = 0.15,
    .fiA = 0,
    // The angles are whole degrees times the degree cut short (TruncatedDegree).
    .crownAngle = 0.6108652381979,  // 35 degrees
    .table = 0.6,
    .squareTable = 0,
    .pavilionDepth = 0.43,
    .lowerFacets = 0.8,
    .culetX = 0.34,
    .offsetX = 0.32,
    .crownAngleDown = 1.11701072127616,    // 64 degrees
    .crownAngleUp = 0.8377580409571199,    // 48 degrees
    .crownAngleDelta1 = 0.27925268031904,  // 16 degrees
    .crownAngleDelta2 = 0.27925268031904,  // 16 degrees
    .pavDelta0 = 0.08,
    .pavDelta1 = 0.017,
    .pavFacetAngle = 1.11701072127616,       // 64 degrees
    .moonFacetAngle = 0.9773843811166399,    // 56 degrees
    .moonRotateAngle = 0.24434609527915999,  // 14 degrees
    .pavHorAngle = 0.9599310885967,          // 55 degrees
    .deltaAngle = 0,
};

// ---------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------
constexpr char Name[] = "Tavorin";
// {324AB48F-50B3-49DA-AD09-1EAB4DC1E510}
constexpr CLSID ClassId = {0x324AB48F, 0x50B3, 0x49DA, {0xAD, 0x09, 0x1E, 0xAB, 0x4D, 0xC1, 0xE5, 0x10}};

constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable()
{
    SidesTableBuilder<SidesEntries> b;
    b.facet({0, 9, 8, 7, 6, 5, 4, 3, 2, 1});  // table
    b.facet({10, 19, 67, 18});                // crown back facet
    // back crown facets
    b.facet({0, 10, 18});
    b.facet({9, 0, 18});
    b.facet({1, 10, 0});
    b.facet({1, 19, 10});
    b.facet({1, 11, 19});
    b.facet({1, 2, 11});
    b.facet({11, 23, 22, 21, 20, 19});
    b.facet({9, 18, 67});
    b.facet({9, 67, 17});
    b.facet({9, 17, 8});
    b.facet({17, 67, 66, 65, 64, 63});
    // star facets
    b.facet({2, 3, 12});
    b.facet({3, 4, 13});
    b.facet({4, 5, 14});
    b.facet({5, 6, 14});
    b.facet({6, 7, 15});
    b.facet({7, 8, 16});
    // main crown facets
    b.facet({11, 2, 12, 23});
    b.facet({12, 3, 13, 31});
    b.facet({13, 4, 14, 39});
    b.facet({14, 6, 15, 47});
    b.facet({15, 7, 16, 55});
    b.facet({16, 8, 17, 63});
    // upper girdle facets between the main crown facets
    constexpr int upperGirdleStar[11] = {0, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16};
    for (int j = 1; j <= 10; ++j)
        b.facet({upperGirdleStar[j], 23 + 4 * j, 22 + 4 * j, 21 + 4 * j, 20 + 4 * j, 19 + 4 * j});
    // girdle
    for (int k = 0; k < 48; ++k) b.facet({19 + k, 20 + k, 69 + k, 68 + k});
    b.facet({67, 19, 68, 116});  // back girdle facet
    // moon facets
    b.facet({117, 68, 69, 70, 71, 72});
    for (int k = 1; k <= 4; ++k)
        b.facet({117 + k, 116 + k, 68 + 4 * k, 69 + 4 * k, 70 + 4 * k, 71 + 4 * k, 72 + 4 * k});
    b.facet({92, 121, 88, 89, 90, 91});
    b.facet({122, 92, 93, 94, 95, 96});
    for (int k = 7; k <= 10; ++k)
        b.facet({116 + k, 115 + k, 68 + 4 * k, 69 + 4 * k, 70 + 4 * k, 71 + 4 * k, 72 + 4 * k});
    b.facet({116, 126, 112, 113, 114, 115});
    b.facet({127, 129, 116, 68, 128});  // pavilion back facet
    // back pavilion triangles
    b.facet({130, 129, 127});
    b.facet({130, 127, 128});
    b.facet({131, 128, 68});
    b.facet({131, 68, 117});
    // lower pavilion triangles
    b.facet({132, 117, 118});
    b.facet({132, 118, 119});
    b.facet({133, 119, 120});
    b.facet({133, 120, 121});
    b.facet({134, 121, 92});
    b.facet({134, 92, 122});
    b.facet({135, 122, 123});
    b.facet({135, 123, 124});
    b.facet({136, 124, 125});
    b.facet({136, 125, 126});
    b.facet({137, 126, 116});
    b.facet({137, 116, 129});
    // main pavilion facets around the culet
    constexpr int mainCorner[8] = {128, 117, 119, 121, 122, 124, 126, 129};
    for (int k = 0; k < 8; ++k) b.facet({CuletVertex, 130 + k, mainCorner[k], 130 + (k + 1) % 8});
    return b.Finish();
}

constexpr std::array<PHINDEX, SidesEntries> SidesTable = MakeSidesTable();
static_assert(SidesTable[SidesEntries - 1] == MAXPHINDEX && SidesTable[SidesEntries - 2] == CuletVertex,
              "the 121 facets fill the table up to its end mark");

// The colour lists, group by group: most groups here do not alternate regularly.
constexpr std::array<int32_t, ColorEntries> MakeGreyColors()
{
    FacetColorTableBuilder<ColorEntries> c;
    c.codes({45});                                              // table
    c.codes({30});                                              // crown back facet
    c.codes({34, 40, 40, 35, 30, 40, 40, 35, 30, 40, 40});      // back crown facets
    c.codes({40, 40, 40, 38, 40, 40});                          // star facets
    c.group(6, 30, 30);                                         // main crown facets
    c.codes({35, 40, 35, 40, 35, 37, 40, 35, 40, 35});          // upper girdle facets
    c.group(48, 20, 25);                                        // girdle
    c.codes({28});                                              // back girdle facet
    c.codes({40, 35, 40, 35, 40, 35, 35, 40, 35, 40, 35, 40});  // moon facets
    c.codes({32});                                              // pavilion back facet
    c.codes({35, 37, 40, 45});                                  // back pavilion triangles
    c.codes({40, 45, 40, 45, 40, 43, 45, 40, 45, 40, 45, 40});  // lower pavilion triangles
    c.group(8, 25, 30);                                         // main pavilion facets
    return c.Finish();
}

constexpr std::array<int32_t, ColorEntries> MakeTintedColors()
{
    FacetColorTableBuilder<ColorEntries> c;
    c.codes({76});                                              // table
    c.codes({60});                                              // crown back facet
    c.codes({74, 60, 60, 70, 74, 60, 60, 70, 74, 60, 60});      // back crown facets
    c.codes({60, 60, 60, 63, 60, 60});                          // star facets
    c.group(6, 74, 74);                                         // main crown facets
    c.codes({64, 60, 64, 60, 64, 62, 60, 64, 60, 64});          // upper girdle facets
    c.group(48, 80, 84);                                        // girdle
    c.codes({82});                                              // back girdle facet
    c.codes({60, 64, 60, 64, 60, 64, 62, 60, 64, 60, 64, 60});  // moon facets
    c.codes({60});                                              // pavilion back facet
    c.codes({76, 78, 72, 75});                                  // back pavilion triangles
    c.codes({72, 75, 72, 75, 71, 73, 75, 72, 75, 72, 75, 72});  // lower pavilion triangles
    c.group(8, 60, 64);                                         // main pavilion facets
    return c.Finish();
}

constexpr std::array<int32_t, ColorEntries> FacetColorTable = MakeGreyColors();
constexpr std::array<int32_t, ColorEntries> FacetColorTable1 = MakeTintedColors();

// ---------------------------------------------------------------------------------
// Builders and check
// ---------------------------------------------------------------------------------
int CheckRecord(const DiamondCutting* diam)
{
    const TavorinData* d = RecordAs<TavorinData>(diam);
    return d && Check(*d).refusal == Refusal::None ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Parameter reader and writer
// ---------------------------------------------------------------------------------
int GetParameterValue(int id, const DiamondCutting* diam, double* value)
{
    const TavorinData* d = RecordAs<TavorinData>(diam);
    return d ? Tavorin::GetParameterValue(id, *d, value) : 0;
}

int SetParameterValue(double value, int id, DiamondCutting* diam)
{
    TavorinData* d = RecordAs<TavorinData>(diam);
    return d ? Tavorin::SetParameterValue(value, id, *d) : 0;
}

}  // namespace

extern const CutDefinition TheCut = {
    .name = Name,
    .uid = ClassId,
    .defaultData = &DefaultData,
    .dataSize = sizeof(TavorinData),
    .sides = SidesTable.data(),
    .facetColors = {FacetColorTable.data(), FacetColorTable1.data(), nullptr},
    .symmetryCoefficient = 1,
    .vertexNumber = nullptr,
    .answersMaterial = false,
    .initVertexTestsCut = false,
    .FillParameterList = Tavorin::FillParameterList,
    .NameParameter = Tavorin::NameParameter,
    .GetParameterValue = GetParameterValue,
    .SetParameterValue = SetParameterValue,
    .CheckRecord = CheckRecord,
    .BuildVertices = Tavorin::BuildVertices,
    .CheckConvex = nullptr,
};
