// Times, for every plug-in the build makes, what the viewer does most: Attach, InitVertex,
// and one whole parameter change (trial copy, SetParameter, IsCorrect, apply, InitVertex,
// facet tests, read-back of every row, volume).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BuiltPlugins.h"
#include "GemoraApp.h"

namespace {

class SilentSink : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// One parameter change as the viewer runs it; false when it is refused or fails.
bool ChangeParameter(CGemoraApp& app, int id, double value)
{
    CDiamondDLL& plugin = *app.Plugin;
    const std::unique_ptr<CDiamondDLL> trial = plugin.MakeTrialCopy();
    if (!trial)
        return false;
    double v = value;
    trial->WriteParameter(id, &v);
    const bool passed = trial->IsCutCorrect();
    if (!passed && app.CheckCorrect)
        return false;
    v = value;
    plugin.WriteParameter(id, &v);
    if (plugin.UpdateVertices() != 1)
        return false;
    app.Model.RefreshVertices(plugin.Vertices());
    if (app.CheckConvex || app.CheckBrokenPlanes)
        app.Model.TestFacets(app.BrokenValue);
    for (const ParamEntry& row : plugin.Params) {
        double read = 0.0;
        plugin.ReadParameter(row.Id, &read);
    }
    app.Volume = app.Model.ComputeVolume();
    return true;
}

struct Session {
    SilentSink sink;
    std::unique_ptr<CGemoraApp> app = std::make_unique<CGemoraApp>();
    bool loaded = false;

    explicit Session(const std::string& path)
    {
        app->Messages = &sink;
        loaded = app->LoadPlugin(path) != ATTACH_FAILED;
        if (loaded)
            app->RebuildModel();
    }
};

void BenchAttach(benchmark::State& state, const std::string& path)
{
    Session session(path);  // keeps the library loaded: the loop times Attach, not the loader
    if (!session.loaded) {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    for (auto _ : state) {
        CDiamondDLL binding(*session.app);
        benchmark::DoNotOptimize(binding.Attach(session.app->PluginModule));
    }
}

void BenchInitVertex(benchmark::State& state, const std::string& path)
{
    Session session(path);
    if (!session.loaded) {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.app->Plugin->UpdateVertices());
}

void BenchParameterChange(benchmark::State& state, const std::string& path)
{
    Session session(path);
    if (!session.loaded) {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    // The first writable row with a value: stepped by a small fraction and back.
    CDiamondDLL& plugin = *session.app->Plugin;
    int id = -1;
    double base = 0.0;
    for (const ParamEntry& row : plugin.Params) {
        double value = 0.0;
        if (!row.ReadOnly && plugin.ReadParameter(row.Id, &value) == 1 && value != 0.0) {
            id = row.Id;
            base = value;
            break;
        }
    }
    if (id < 0) {
        state.SkipWithError("no writable parameter");
        return;
    }
    bool up = true;
    for (auto _ : state) {
        if (!ChangeParameter(*session.app, id, up ? base * 1.0001 : base)) {
            state.SkipWithError("the change was refused");
            return;
        }
        up = !up;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (const BuiltPlugin& plugin : BuiltPlugins) {
        const std::string name = plugin.name, path = plugin.path;
        benchmark::RegisterBenchmark(("Attach/" + name).c_str(), BenchAttach, path);
        benchmark::RegisterBenchmark(("InitVertex/" + name).c_str(), BenchInitVertex, path);
        benchmark::RegisterBenchmark(("ParameterChange/" + name).c_str(), BenchParameterChange, path);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
