// One row per plug-in the build makes: the figures its own description gives. Add a row when
// a plug-in joins the build; the conformance test fails for a built plug-in without one.
#include "Expectations.h"

namespace {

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
    // The rounded three-sided cuts: corner, flank and main pavilion facets, or six kites around
    // an offset culet; defaults at D 6 mm.
    {
        .name = "Brovanel",
        .vertexCount = 124,
        .facetCount = 106,
        .dataSize = 120,
        .symmetryCoefficient = 1,
        .answeredQueries = {BX_CheckConvex, BX_OptimizationInfo1, BX_MaterialDescription, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 4136, 10, 19, 37, 43, 38, 4, 48, 7, 4112, 4106, 4109, 4116, 4113, 4119, 4120, 4114, 4115},
        .hiddenParameters = {},
        .readOnlyParameters = {BX_TotalHeight},
        .defaultValues = {{BX_Diameter, 6.0}, {4136, 6.0}, {BX_GirdleRatio, 1.0}, {BX_TotalHeight, 0.055 + 0.36242675657737305 + 0.14004150764190756},
                          {BX_GirdleThickness, 0.055}, {BX_CrownAngle, 0.6108652381979}, {BX_CrownHeight, 0.14004150764190756},
                          {BX_PavilionAngle, 0.55850536063808}, {BX_PavilionDepth, 0.36242675657737305}, {BX_TableDiameter, 0.6},
                          {4112, 0.0}, {4106, 0.8}, {4109, 0.2}, {4116, 1.0471975511964}, {4113, 0.92}, {4119, 0.6283185307178399},
                          {4120, 0.7853981633973}, {4114, 0.1}, {4115, 0.15}},
    },
    {
        .name = "Torquemil",
        .vertexCount = 115,
        .facetCount = 91,
        .dataSize = 104,
        .symmetryCoefficient = 1,
        .answeredQueries = {BX_CheckConvex, BX_OptimizationInfo1, BX_MaterialDescription, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 4136, 10, 19, 37, 43, 38, 4, 48, 7, 4112, 4106, 4109, 4116, 56, 57},
        .hiddenParameters = {},
        .readOnlyParameters = {BX_TotalHeight},
        .defaultValues = {{BX_Diameter, 6.0}, {4136, 6.0}, {BX_GirdleRatio, 1.0}, {BX_TotalHeight, 0.5995913232304352},
                          {BX_GirdleThickness, 0.04}, {BX_CrownAngle, 0.6108652381979}, {BX_CrownHeight, 0.14004150764190756},
                          {BX_PavilionAngle, 0.6981317007976}, {BX_PavilionDepth, 0.41954981558852766}, {BX_TableDiameter, 0.6},
                          {4112, 0.0}, {4106, 0.8}, {4109, 0.2}, {4116, 1.0471975511964}, {BX_CuletX, 0.0}, {BX_CuletY, 0.0}},
    },
};

}  // namespace

std::span<const PluginExpectation> PluginExpectations() { return Rows; }

const PluginExpectation* FindExpectation(const std::string& name)
{
    for (const PluginExpectation& row : Rows)
        if (name == row.name)
            return &row;
    return nullptr;
}
