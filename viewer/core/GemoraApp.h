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
#include "HostState.h"
#include "InterfaceTables.h"
#include "Library.h"
#include "Quorvex.h"

// A colour of the viewer's settings, 0x00BBGGRR (red in the low byte).
using ColorRef = uint32_t;

class CGemoraApp : public HostState {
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
    // BuildModel from the loaded plug-in, TestFacets when a facet test is on, ComputeVolume.
    // True when the model is sound (CutModel::IsValidVolume).
    bool RebuildModel();
    // The title of every message box: the program's name (code page 1251), or "Gemora"
    // while it is not known.
    std::string MessageTitle() const;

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
    bool FacetEdge = false;
    bool IndexSelected = false;
    bool IndexAll = false;
    bool CrGdPav = false;
    double SelectedAzimuth = -1000.0;
    double SelectedSlope = -1000.0;
    double BrokenValue = 1e-6;
    std::vector<double> DisplayValues;
    bool AdditionalPars = false;
    ColorRef ScreenColor = 0x000000;
    ColorRef LineColor = 0xCCCC00;
    ColorRef TextColor = 0xC8C8C8;
    ColorRef IndexAllColor = 0x000000;
    ColorRef IndexGirdleColor = 0xC800C8;
    ColorRef IndexCrownPavilionColor = 0x0000C8;
    bool ClockwiseMove = false;
    float LineWidth = 1.0f;
    int RepeatNumber = 200;
    std::string ExeName;
};

// The one application object.
CGemoraApp& GemoraApp();
