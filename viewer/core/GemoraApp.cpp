// The application object: defaults, the loading and unloading of a plug-in file, the
// model's rebuild.
#include "GemoraApp.h"

CGemoraApp::CGemoraApp() = default;

CGemoraApp::~CGemoraApp() { UnloadPlugin(); }

int CGemoraApp::LoadPlugin(const std::string& path)
{
    UnloadPlugin();
    PluginModule = OpenLibrary(path);
    if (PluginModule == nullptr) return ATTACH_FAILED;
    Plugin = std::make_unique<CDiamondDLL>(*this);
    const int result = Plugin->Attach(PluginModule);
    if (result == ATTACH_FAILED) UnloadPlugin();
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
    if (CheckConvex || CheckBrokenPlanes) Model.TestFacets(BrokenValue);
    Volume = Model.ComputeVolume();
    return CutModel::IsValidVolume(Volume);
}

std::string CGemoraApp::MessageTitle() const { return ExeName.empty() ? "Gemora" : ExeName; }

CGemoraApp& GemoraApp()
{
    static CGemoraApp app;
    return app;
}
