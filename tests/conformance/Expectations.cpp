// One row per plug-in the build makes: the figures its own description gives. Add a row when
// a plug-in joins the build; the conformance test fails for a built plug-in without one.
#include "Expectations.h"

namespace {

// Within a row the defaults hang together: BX_TotalHeight is crown height plus pavilion depth plus
// girdle thickness, so Sillanor's 0.13194216391372553 + 0.6 + 0.03 gives 0.76194216391372553 and
// Calvenor's 0.28 + 0.46 + 0.06 gives 0.8. Where 4137 and 4138 appear, they are that fraction
// times the 6 mm diameter, so Marquelle's 4.56 is 6 × 0.76. Aldrevin's 4136 of 10.2 is 6 × its
// girdle ratio of 1.7. Changing one default means changing the values derived from it in the same
// row.
const PluginExpectation Rows[] = {
    // The shell's box fixture: D 6 mm, ratio 1, height 1.
    {
        .name = "Cube",
        .vertexCount = 8,
        .facetCount = 6,
        .dataSize = 40,
        .symmetryCoefficient = 4,
        .answeredQueries = {BX_FacetColor, BX_FacetColor1, BX_VertexNumber, BX_MaterialDescription, BX_OptimizationInfo1},
        .listedParameters = {BX_Diameter, BX_GirdleRatio, BX_UserParameterNumber, BX_UserParameterMetric},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .cutVertex = {8, 4, 0, 4},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_UserParameterNumber, 1.0}, {BX_UserParameterMetric, 6.0}},
        .volume = 216.0,
    },
    // The twelve-fold cuts of 259 vertices: wavy and superellipse girdle, defaults at D 6 mm.
    {
        .name = "Sillanor",
        .vertexCount = 259,
        .facetCount = 211,
        .dataSize = 112,
        .symmetryCoefficient = 2,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2, BX_VertexNumber},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 43, 48, 4112, 4, 7, 37, 4108, 4107, 4116, 4117, 4111, 4109, 4110},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .cutVertex = {259, 36, 192, 31},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.03}, {BX_CrownHeight, 0.13194216391372553},
                          {BX_TotalHeight, 0.76194216391372553}, {BX_PavilionAngle, 0.8838531376096844}, {BX_CrownAngle, 0.6981317007976},
                          {BX_PavilionDepth, 0.6}, {BX_TableDiameter, 0.54}, {4108, 0.016}, {4111, 0.12},
                          {4136, 6.0}, {4137, 6 * 0.76194216391372553}, {4138, 6 * 0.76194216391372553}, {4106, 0.76194216391372553},
                          {4112, 0.6}, {4107, 0.82}, {4116, 0.8028514559172399}, {4117, 1.01229096615652}, {4109, 0.08}, {4110, 0.1}},
    },
    {
        .name = "Quenbrel",
        .vertexCount = 259,
        .facetCount = 211,
        .dataSize = 112,
        .symmetryCoefficient = 2,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2, BX_VertexNumber},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 43, 48, 4112, 4, 7, 37, 4108, 4107, 4116, 4117, 4111, 4109, 4110},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .cutVertex = {259, 36, 192, 31},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.03}, {BX_CrownHeight, 0.1345783311212273},
                          {BX_TotalHeight, 0.7645783311212273}, {BX_PavilionAngle, std::atan2(0.6, 0.5)}, {BX_CrownAngle, 0.6981317007976},
                          {BX_PavilionDepth, 0.6}, {BX_TableDiameter, 0.54}, {4108, 0.0}, {4111, 0.14},
                          {4136, 6.0}, {4137, 6 * 0.7645783311212273}, {4138, 6 * 0.7645783311212273}, {4106, 0.7645783311212273},
                          {4112, 0.6}, {4107, 0.82}, {4116, 0.8028514559172399}, {4117, 1.01229096615652}, {4109, 0.08}, {4110, 0.1}},
    },
    // The twelve-fold cuts of 301 vertices: wavy and superellipse girdle, defaults at D 6 mm.
    {
        .name = "Drelvanic",
        .vertexCount = 301,
        .facetCount = 253,
        .dataSize = 128,
        .symmetryCoefficient = 2,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2, BX_VertexNumber},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 43, 48, 4111, 4, 7, 37, 4108, 4109, 4110, 4112, 4107, 4113, 4114, 4146, 4147},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .cutVertex = {301, 48, 192, 61},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.03}, {BX_CrownHeight, 0.1929929151707227},
                          {BX_TotalHeight, 0.8229929151707227}, {BX_CrownAngle, 0.6981317007976}, {BX_PavilionDepth, 0.6},
                          {BX_TableDiameter, 0.54}, {BX_PavilionAngle, std::atan2(0.6, 0.5)}, {4136, 6.0},
                          {4137, 6 * 0.8229929151707227}, {4138, 6 * 0.8229929151707227}, {4106, 0.8229929151707227}, {4111, 0.6},
                          {4108, -0.016}, {4109, 0.17}, {4110, 0.14}, {4112, 0.77}, {4107, 0.9}, {4113, 0.28}, {4114, 0.467},
                          {4146, 0.7}, {4147, 0.33}},
    },
    {
        .name = "Kestrabel",
        .vertexCount = 301,
        .facetCount = 253,
        .dataSize = 128,
        .symmetryCoefficient = 2,
        .answeredQueries = {BX_CheckConvex, BX_OptimizationInfo1, BX_MaterialDescription, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 43, 48, 4111, 4, 7, 37, 4108, 4109, 4110, 4112, 4107, 4113, 4114, 4146, 4147},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.035}, {BX_CrownHeight, 0.1929929151707227},
                          {BX_TotalHeight, 0.8279929151707227}, {BX_CrownAngle, 0.6981317007976}, {BX_PavilionDepth, 0.6},
                          {BX_TableDiameter, 0.54}, {BX_PavilionAngle, std::atan2(0.6, 0.5)}, {4136, 6.0},
                          {4137, 6 * 0.8279929151707227}, {4138, 6 * 0.8279929151707227}, {4106, 0.8279929151707227}, {4111, 0.6},
                          {4108, 0.0}, {4109, 0.176}, {4110, 0.14}, {4112, 0.77}, {4107, 0.9}, {4113, 0.25}, {4114, 0.467},
                          {4146, 0.7}, {4147, 0.33}},
    },
    // The round cuts: an octagonal table, and a sixteen-sided table on 2 x 128 girdle points;
    // defaults at D 6 mm.
    {
        .name = "Calvenor",
        .vertexCount = 209,
        .facetCount = 145,
        .dataSize = 120,
        .symmetryCoefficient = 4,
        .answeredQueries = {BX_CheckConvex, BX_OptimizationInfo1, BX_MaterialDescription, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 32, 10, 4136, 19, 4137, 4106, 38, 3, 48, 4, 7, 37, 26, 4108, 4109, 4107, 23, 4111, 4112, 29, 4110},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_AlternateDiameter, 6.0}, {BX_GirdleRatio, 1.0}, {4136, 4.8}, {BX_TotalHeight, 0.8},
                          {4137, 4.8}, {4106, 0.8}, {BX_CrownHeight, 0.28}, {3, 0.5326436072295171}, {BX_PavilionDepth, 0.46},
                          {BX_PavilionAngle, 0.7437555842988599}, {BX_TableDiameter, 0.05}, {BX_GirdleThickness, 0.06},
                          {26, 0.085}, {4108, 0.16}, {4109, 0.77}, {4107, 0.28}, {23, 0.90757121103688}, {4111, 0.75},
                          {4112, 0.6}, {29, 0.1}, {4110, 0.46}},
    },
    {
        .name = "Marquelle",
        .vertexCount = 369,
        .facetCount = 273,
        .dataSize = 120,
        .symmetryCoefficient = 2,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2, BX_VertexNumber},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 4113, 43, 4117, 48, 4, 7, 37, 4108, 4109, 4110, 4107, 4111, 4114, 4116, 4112},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .cutVertex = {369, 64, 256, 49},
        .defaultValues = {{BX_Diameter, 6.0}, {4136, 6.0}, {BX_GirdleRatio, 1.0}, {4137, 4.56}, {BX_TotalHeight, 0.76}, {4138, 4.56},
                          {4106, 0.76}, {BX_CrownHeight, 0.2}, {4113, 0.2}, {BX_CrownAngle, std::atan2(0.2, 0.23)},
                          {4117, 0.6981317007976}, {BX_PavilionDepth, 0.52}, {4112, 0.52}, {BX_PavilionAngle, std::atan2(0.52, 0.5)},
                          {BX_TableDiameter, 0.54}, {BX_GirdleThickness, 0.04}, {4108, 0.0}, {4109, 0.055}, {4110, 0.06},
                          {4107, 0.7}, {4111, 0.12}, {4114, 0.12}, {4116, 0.8028514559172399}},
    },
    // The drop: six rings of 16 points between two apexes; defaults at D 6 mm, 10.2 mm long.
    {
        .name = "Aldrevin",
        .vertexCount = 98,
        .facetCount = 100,
        .dataSize = 136,
        .symmetryCoefficient = 2,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1},
        .listedParameters = {1, 4136, 10, 4116, 4106, 4107, 4109, 4110, 4117, 4118, 4119, 4120, 4121, 4122, 4123, 4124, 4125},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {4136, 10.2}, {BX_GirdleRatio, 1.7}, {4116, 0.0}, {4106, 0.36}, {4107, 0.0},
                          {4109, 1.0}, {4110, 0.0}, {4117, 0.24434609527916}, {4118, 0.45378560551844},
                          {4119, 0.62831853071784}, {4120, 0.62831853071784}, {4121, 1.18682389135592},
                          {4122, 0.20943951023928}, {4123, 0.62831853071784}, {4124, 0.94247779607676},
                          {4125, 1.34390352403538}},
    },
};

}  // namespace

// The span covers the whole table in its written order. Fields a row leaves out keep the defaults
// from Expectations.h. Cube is the only row giving a volume (6 × 6 × 6 = 216 mm^3), so the other
// rows keep NaN and their volume is not checked. Kestrabel, Calvenor and Aldrevin leave cutVertex
// at -1, and none of them lists BX_VertexNumber among its answered queries.
std::span<const PluginExpectation> PluginExpectations() { return Rows; }

// The search compares the std::string with each row's C string, so a match must be exact and is
// case-sensitive; if two rows share a name, the first one wins. The pointer returned refers into
// the static table and stays valid for the life of the program.
const PluginExpectation* FindExpectation(const std::string& name)
{
    // Rows are compared by their name field, which the header gives as the deliverable's file
    // stem, so callers must pass the built plug-in's name rather than its path.
    for (const PluginExpectation& row : Rows)
        if (name == row.name)
            return &row;
    // Null is the answer for a missing row: PluginConformance passes it on to the case, and
    // ExpectationRow fails on it with a message naming this file.
    return nullptr;
}
