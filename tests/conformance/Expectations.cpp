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
    // The pointed cut: straight back edge, two arched sides, defaults at D 6 mm.
    {
        .name = "Tavorin",
        .vertexCount = 139,
        .facetCount = 121,
        .dataSize = 192,
        .symmetryCoefficient = 1,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 43, 7, 4, 48, 4113, 37, 18, 4123,
                             4110, 4116, 4117, 4118, 4119, 4120, 4109, 4108, 4107, 4124, 4125, 4121, 4122, 4111, 4112, 56},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {4136, 7.8}, {BX_GirdleRatio, 1.3}, {4137, 3.5402490458514455},
                          {BX_TotalHeight, 0.5900415076419075}, {4138, 3.5402490458514455}, {4106, 0.5900415076419075},
                          {BX_CrownHeight, 0.14004150764190756}, {BX_CrownAngle, 0.6108652381979}, {BX_TableDiameter, 0.6},
                          {BX_PavilionAngle, 0.7239161941692176}, {BX_PavilionDepth, 0.43}, {4113, 0.43},
                          {BX_GirdleThickness, 0.02}, {BX_LowerFacets, 0.8}, {4123, 0.0}, {4110, 0.15}, {4116, 0.0},
                          {4117, 1.11701072127616}, {4118, 0.8377580409571199}, {4119, 0.27925268031904},
                          {4120, 0.27925268031904}, {4109, 0.32}, {4108, 0.4019149568147311}, {4107, 0.0},
                          {4124, 0.9773843811166399}, {4125, 0.24434609527915999}, {4121, 1.11701072127616},
                          {4122, 0.9599310885967}, {4111, 0.08}, {4112, 0.017}, {BX_CuletX, 0.34}},
    },
    // The five-fold cut on a wavy girdle, defaults at D 6 mm.
    {
        .name = "Fenwarrow",
        .vertexCount = 191,
        .facetCount = 146,
        .dataSize = 144,
        .symmetryCoefficient = 1,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 4108, 4109, 43, 4119, 7, 37, 4107, 48, 4110, 4, 4117, 4118, 4111, 4112, 4113, 4126},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.08}, {BX_CrownHeight, 0.12},
                          {BX_TotalHeight, 0.54}, {BX_CrownAngle, 0.6193268133691457}, {BX_PavilionDepth, 0.34},
                          {BX_TableDiameter, 0.6}, {BX_PavilionAngle, 0.5971766580926776}, {4136, 6.0},
                          {4137, 3.24}, {4138, 3.24}, {4106, 0.54}, {4108, 0.12}, {4109, 0.06}, {4119, 0.6981317007976},
                          {4107, 0.04}, {4110, 0.34}, {4117, 0.55850536063808}, {4118, 0.55850536063808}, {4111, 0.05},
                          {4112, 0.11}, {4113, 0.7}, {4126, 2.0}},
    },
    // The five-ray star cuts: wavy and plain five-fold outline, defaults at D 6 mm.
    {
        .name = "Zentravo",
        .vertexCount = 186,
        .facetCount = 116,
        .dataSize = 120,
        .symmetryCoefficient = 1,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 4108, 4109, 43, 4116, 7, 37, 4107, 48, 4110, 4, 4117, 4111, 4126},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.1}, {BX_CrownHeight, 0.12},
                          {BX_TotalHeight, 0.66}, {BX_CrownAngle, 0.6108652381979}, {BX_TableDiameter, 0.519606196063},
                          {BX_PavilionDepth, 0.44}, {BX_PavilionAngle, 0.8377580409571199}, {4136, 6.0}, {4137, 3.96},
                          {4138, 3.96}, {4106, 0.66}, {4107, 0.02}, {4108, 0.12}, {4109, 0.06}, {4110, 0.44}, {4111, 0.16},
                          {4116, 0.4363323129985}, {4117, 0.45378560551844}, {4126, 1.0}},
    },
    {
        .name = "Ysolden",
        .vertexCount = 186,
        .facetCount = 116,
        .dataSize = 112,
        .symmetryCoefficient = 1,
        .answeredQueries = {BX_OptimizationInfo1, BX_FacetColor, BX_FacetColor1, BX_FacetColor2},
        .listedParameters = {1, 4136, 10, 4137, 19, 4138, 4106, 38, 4108, 4109, 43, 4116, 7, 37, 4107, 48, 4110, 4, 4117, 4111},
        .hiddenParameters = {},
        .readOnlyParameters = {},
        .defaultValues = {{BX_Diameter, 6.0}, {BX_GirdleRatio, 1.0}, {BX_GirdleThickness, 0.06}, {BX_CrownHeight, 0.12},
                          {BX_TotalHeight, 0.62}, {BX_CrownAngle, 0.6108652381979}, {BX_TableDiameter, 0.453326995640},
                          {BX_PavilionDepth, 0.44}, {BX_PavilionAngle, 0.8377580409571199}, {4136, 6.0}, {4137, 3.72},
                          {4138, 3.72}, {4106, 0.62}, {4107, 0.13}, {4108, 0.12}, {4109, 0.06}, {4110, 0.44}, {4111, 0.16},
                          {4116, 0.4363323129985}, {4117, 0.55850536063808}},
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
