// What the plug-in host reads and writes of the viewer's shared state: the cut chosen, what
// a plug-in hands over at load (facet colours and names, vertex counts, texts, parameter
// counts), the settings the material description answers from, and where messages go.
// CGemoraApp is a HostState, so the host needs nothing else of the application.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "MessageSink.h"
#include "Quorvex.h"

// Colour schemes a plug-in may give (BX_FacetColor, BX_FacetColor1, BX_FacetColor2).
constexpr int FacetColorSchemes = 3;

class HostState {
public:
    HostState();
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    // Forgets what an earlier plug-in handed over (help and source texts, facet names, vertex
    // counts) so that a load starts from a clean slate. Facet colours stay.
    void ClearPluginTexts();
    // Shows a message through Messages.
    void ShowMessage(const std::string& text);

    bool HasFacetColors = false;
    bool ColorSchemeGiven[FacetColorSchemes] = {false, false, false};
    bool HasCutVertex = false;
    bool HasHelpText = false;
    int CutIndex = 0;
    int CutCount = 0;
    double Density = 3.522;
    double RefractCoefficient = 2.42;
    double Volume = 0.0;
    double GirdleDiameter = 0.0;
    int ListedParamCount = 0;
    int TotalParamCount = 0;
    bool WarnExtraParameter = true;
    int ColorScheme = 0;
    float FacetColors[FacetColorSchemes][QV_FacetColorBufferSize][3];
    std::array<std::string, QV_MaxFacetNames> FacetNames;
    int32_t FacetColorCodes[QV_FacetColorBufferSize] = {};
    char HelpText[QV_HelpTextSize] = {};
    char CodeText[QV_CodeTextSize] = {};
    CutVertex CutVertexInfo = {-1, -1, -1, -1};

    // Where messages go; the window sets its own. Never null.
    MessageSink* Messages;

private:
    StderrMessageSink DefaultMessages;
};
