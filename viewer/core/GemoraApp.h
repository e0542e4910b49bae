// The application object: all state the viewer's windows share (the loaded plug-in, the cut
// model, option flags, settings with their defaults, facet colours and names, the plug-in's
// texts and counts). One instance, reached through GemoraApp(); nothing is stored between runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CutModel.h"
#include "DiamondDLL.h"
#include "InterfaceTables.h"
#include "Library.h"
#include "MessageSink.h"
#include "Quorvex.h"

// A colour of the viewer's settings, 0x00BBGGRR (red in the low byte).
using ColorRef = uint32_t;

// Colour schemes a plug-in may give (BX_FacetColor, BX_FacetColor1, BX_FacetColor2).
constexpr int FacetColorSchemes = 3;

class CGemoraApp {
public:
    CGemoraApp();
    ~CGemoraApp();
    CGemoraApp(const CGemoraApp&) = delete;
    CGemoraApp& operator=(const CGemoraApp&) = delete;

    // Loads the plug-in file at path: releases the plug-in loaded before, opens the library
    // and attaches it. The attach result; ATTACH_FAILED also when the file cannot be loaded,
    // and then no plug-in is loaded.
    int LoadPlugin(const std::string& path);
    // Releases the binding (its instance blocks), then the library.
    void UnloadPlugin();
    // Forgets what an earlier plug-in handed over (help and source texts, facet names, vertex
    // counts) so that a load starts from a clean slate. Facet colours stay.
    void ClearPluginTexts();
    // BuildModel from the loaded plug-in, TestFacets when a facet test is on, ComputeVolume.
    // True when the model is sound (CutModel::IsValidVolume).
    bool RebuildModel();
    // Shows a message through Messages.
    void ShowMessage(const std::string& text);

    LibraryHandle PluginModule = nullptr;
    std::unique_ptr<CDiamondDLL> Plugin;
    CutModel Model;

    bool BackPlanesVisible = false;
    bool CheckConvex = true;
    bool CheckBrokenPlanes = true;
    bool CheckCorrect = true;
    bool ModelValid = true;
    bool VemarNames = false;
    bool TestValuePending = false;
    bool AdditionalTest = false;
    bool ShowLegend = true;
    bool FacetFill = false;
    bool HasFacetColors = false;
    bool ColorSchemeGiven[FacetColorSchemes] = {false, false, false};
    bool FacetEdge = false;
    bool IndexSelected = false;
    bool IndexAll = false;
    bool CrGdPav = false;
    bool HasCutVertex = false;
    bool HasHelpText = false;
    double SelectedAzimuth = -1000.0;
    double SelectedSlope = -1000.0;
    int CutIndex = 0;
    int CutCount = 0;
    double BrokenValue = 1e-6;
    double Density = 3.522;
    double RefractCoefficient = 2.42;
    double Volume = 0.0;
    double GirdleDiameter = 0.0;
    std::vector<double> DisplayValues;
    int ListedParamCount = 0;
    int TotalParamCount = 0;
    bool AdditionalPars = false;
    bool WarnExtraParameter = true;
    ColorRef ScreenColor = 0x000000;
    ColorRef LineColor = 0xCCCC00;
    ColorRef TextColor = 0xC8C8C8;
    ColorRef IndexAllColor = 0x000000;
    ColorRef IndexGirdleColor = 0xC800C8;
    ColorRef IndexCrownPavilionColor = 0x0000C8;
    bool ClockwiseMove = false;
    int ColorScheme = 0;
    float FacetColors[FacetColorSchemes][QV_FacetColorBufferSize][3];
    std::array<std::string, QV_MaxFacetNames> FacetNames;
    int32_t FacetColorCodes[QV_FacetColorBufferSize] = {};
    char HelpText[QV_HelpTextSize] = {};
    char CodeText[QV_CodeTextSize] = {};
    CutVertex CutVertexInfo = {-1, -1, -1, -1};
    float LineWidth = 1.0f;
    int RepeatNumber = 200;
    std::string ExeName;

    // Where messages go; the window sets its own. Never null.
    MessageSink* Messages;

private:
    StderrMessageSink DefaultMessages;
};

// The one application object.
CGemoraApp& GemoraApp();
