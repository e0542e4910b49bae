// The expected figures of each plug-in for the conformance test: one row per plug-in the
// build makes, in Expectations.cpp. A plug-in without a row fails the test.
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Quorvex.h"

struct PluginExpectation {
    const char* name;         // the deliverable's name: its file is <name>.so
    int vertexCount;          // 1 + the largest index of the sides table
    int facetCount;
    int dataSize;             // bytes of the data record
    int symmetryCoefficient;  // as the viewer shows it; -1 when neither query answers
    // The optional GetCuttingInfo queries the plug-in answers, from: BX_OptimizationInfo,
    // BX_CheckConvex, BX_OptimizationInfo1, BX_MaterialDescription, BX_FacetColor,
    // BX_VertexNumber, BX_HelpCutText, BX_FacetText, BX_CodeText, BX_FacetColor1,
    // BX_FacetColor2.
    std::vector<int> answeredQueries;
    std::vector<int> listedParameters;    // the BX_ParameterList answer, in order
    std::vector<int> hiddenParameters;    // standard identifiers 1..93 readable but not listed, ascending
    std::vector<int> readOnlyParameters;  // rows that refuse their own value back, listed or hidden
    CutVertex cutVertex = {-1, -1, -1, -1};  // the BX_VertexNumber answer, when answered
    // Parameter values at the defaults, in the plug-in's units (mm, fractions of D, radians).
    std::vector<std::pair<int, double>> defaultValues = {};
    double volume = std::nan("");            // mm^3 at the defaults; NaN: not checked
    // Rows whose value does not come back unchanged after being written back, by the cut's
    // own rules.
    std::vector<int> roundTripExempt = {};
};

// Every row of the table.
std::span<const PluginExpectation> PluginExpectations();

// The row of a plug-in, or null.
const PluginExpectation* FindExpectation(const std::string& name);
