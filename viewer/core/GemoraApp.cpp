// The application object and the host's share of it: defaults, the loading and unloading
// of a plug-in file, the model's rebuild.
#include "GemoraApp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void StderrMessageSink::ShowMessage(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

HostState::HostState() : Messages(&DefaultMessages)
{
    for (auto& scheme : FacetColors)
        for (auto& color : scheme)
            std::fill(std::begin(color), std::end(color), 0.8f);
}

void HostState::ClearPluginTexts()
{
    std::memset(HelpText, 0, sizeof HelpText);
    std::memset(CodeText, 0, sizeof CodeText);
    HasHelpText = false;
    for (auto& name : FacetNames)
        name.clear();
    CutVertexInfo = {-1, -1, -1, -1};
    HasCutVertex = false;
}

void HostState::ShowMessage(const std::string& text) { Messages->ShowMessage(text); }

CGemoraApp::CGemoraApp() = default;

CGemoraApp::~CGemoraApp() { UnloadPlugin(); }

int CGemoraApp::LoadPlugin(const std::string& path)
{
    UnloadPlugin();
    PluginModule = OpenLibrary(path);
    if (PluginModule == nullptr)
        return ATTACH_FAILED;
    Plugin = std::make_unique<CDiamondDLL>(*this);
    const int result = Plugin->Attach(PluginModule);
    if (result == ATTACH_FAILED)
        UnloadPlugin();
    return result;
}

void CGemoraApp::UnloadPlugin()
{
    // The binding goes first: its class-record copy points into the library.
    Plugin.reset();
    if (PluginModule != nullptr) {
        CloseLibrary(PluginModule);
        PluginModule = nullptr;
    }
}

bool CGemoraApp::RebuildModel()
{
    if (!Plugin) {
        Model.Vertices.clear();
        Model.Facets.clear();
        Model.FacetStatus.clear();
        Volume = 0.0;
        return false;
    }
    Model.BuildModel(Plugin->Vertices(), Plugin->Sides());
    if (CheckConvex || CheckBrokenPlanes)
        Model.TestFacets(BrokenValue);
    Volume = Model.ComputeVolume();
    return CutModel::IsValidVolume(Volume);
}

CGemoraApp& GemoraApp()
{
    static CGemoraApp app;
    return app;
}
