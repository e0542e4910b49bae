// Times, for every plug-in the build makes, what the viewer does most: Attach, InitVertex,
// and one arrow step of the main window's parameter panel, through its own code; beside the
// step, qhull's convex hull of the same vertices as a yardstick. And the fault guard's cost
// per call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libqhull_r/libqhull_r.h>

#include "BuiltPlugins.h"
#include "FaultGuard.h"
#include "GemoraApp.h"
#include "MainWindowIds.h"
#include "MainWindowLogic.h"

namespace {

class SilentSink : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// The main window's controls, view and tools as the benchmark needs them: they take every
// call and keep nothing, so the figure is the logic's own.
class NullControls : public MainWindowControls {
public:
    std::string Path;

    void SetControlText(int, const std::string&) override {}
    std::string ControlText(int) const override { return {}; }
    void SetControlTextColor(int, uint32_t) override {}
    void SetChecked(int, bool) override {}
    void SetEnabled(int, bool) override {}
    void SetVisible(int, bool) override {}
    void MoveControl(int, const PanelRect&) override {}
    void SetFocus(int) override {}
    void RevealSelectedValue() override {}
    int FocusedControl() const override { return 0; }
    void SelectEditText(int, int) override {}
    void SetWindowTitle(const std::string&) override {}
    void SetStatusText(int, const std::string&) override {}
    void SetListStyle() override {}
    void ClearList(bool) override {}
    void SetListColumns(std::span<const ColumnLayout>) override {}
    int ListClientWidth() const override { return 600; }
    void InsertListRow(int, std::span<const std::string>) override {}
    void SetCellText(int, int, const std::string&) override {}
    void SetRowFocused(int) override {}
    void SetSelectionMark(int) override {}
    PanelRect CellRect(int, int) const override { return {}; }
    PanelRect RowRect(int) const override { return {}; }
    void RepaintList(const PanelRect&) override {}
    void SetSliderRange(int, int) override {}
    void SetSliderPosition(int) override {}
    void SetSpinRange(int, int) override {}
    void SetSpinPosition(int) override {}
    std::optional<std::string> OpenFileDialog(const std::string&, std::span<const FileFilter>, int) override
    {
        return Path;
    }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowMaximized() override {}
    void EndDialog() override {}
};

class NullView : public ViewLink {
public:
    void ResetView() override {}
    bool FullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    int CurrentRow() const override { return 0; }
    void SetCurrentRow(int) override {}
    void OnSize(int, int, int) override {}
    void Redraw() override {}
    void PostMessage(int, int) override {}
};

struct Session {
    SilentSink sink;
    std::unique_ptr<CGemoraApp> app = std::make_unique<CGemoraApp>();
    bool loaded = false;

    explicit Session(const std::string& path)
    {
        app->Messages = &sink;
        loaded = app->LoadPlugin(path) != ATTACH_FAILED;
        if (loaded) app->RebuildModel();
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

// One arrow step of the main window, up then down, on the first writable row with a value:
// the panel's own path (step conversion, trial copy, policy, apply, InitVertex, facet tests,
// read-back of every row with its cell texts, volume and weight).
void BenchParameterStep(benchmark::State& state, const std::string& path)
{
    SilentSink sink;
    CGemoraApp app;
    app.Messages = &sink;
    NullControls controls;
    NullView view;
    MainWindowTools tools;
    MainWindowLogic logic(app, controls, view, tools);
    logic.OnInitDialog("Gemora");
    controls.Path = path;
    logic.OnBnClickedLoadDllCut();
    if (!app.Plugin) {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    int row = -1;
    for (int r = 0; r < logic.Panel().RowCount() && r < int(app.Plugin->Params.size()); ++r) {
        double value = 0.0;
        const ParamEntry& entry = app.Plugin->Params[size_t(r)];
        if (!entry.ReadOnly && app.Plugin->ReadParameter(entry.Id, &value) == 1 && value != 0.0) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        state.SkipWithError("no writable parameter");
        return;
    }
    logic.Panel().OnNMClickParameterPanel(row, COL_NAME);
    bool up = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.Panel().OnRepeatStep(up ? IDC_STEP_UP : IDC_STEP_DOWN, 1));
        up = !up;
    }
}

// qhull's convex hull of the loaded cut's vertices, set-up and release included: the work
// a general hull program does for the points one arrow step recomputes.
void BenchHull(benchmark::State& state, const std::string& path)
{
    Session session(path);
    if (!session.loaded) {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    std::vector<coordT> points;
    for (const Point3D& v : session.app->Model.Vertices) points.insert(points.end(), {v.x, v.y, v.z});
    const int count = int(session.app->Model.Vertices.size());
    char command[] = "qhull";
    std::vector<coordT> input;
    for (auto _ : state) {
        input = points;  // qhull may move the points it is given
        qhT qh;
        qh_zero(&qh, stderr);
        const int failed = qh_new_qhull(&qh, 3, count, input.data(), False, command, nullptr, stderr);
        if (failed == 0) benchmark::DoNotOptimize(qh.num_facets);
        qh_freeqhull(&qh, !qh_ALL);
        int currentLong = 0, totalLong = 0;
        qh_memfreeshort(&qh, &currentLong, &totalLong);
        if (failed != 0) {
            state.SkipWithError("qhull failed");
            return;
        }
    }
}

// The fault guard around an empty call: inside a host operation's scope (the path of every
// plug-in call of a step) and alone, where the call installs and restores the guard itself.
void BenchGuardedCall(benchmark::State& state, bool scoped)
{
    std::optional<FaultGuardScope> scope;
    if (scoped) scope.emplace();
    int calls = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RunGuarded([&] { ++calls; }).Faulted());
    benchmark::DoNotOptimize(calls);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("GuardedCall/InScope", BenchGuardedCall, true);
    benchmark::RegisterBenchmark("GuardedCall/Alone", BenchGuardedCall, false);
    for (const BuiltPlugin& plugin : BuiltPlugins) {
        const std::string name = plugin.name, path = plugin.path;
        benchmark::RegisterBenchmark(("Attach/" + name).c_str(), BenchAttach, path);
        benchmark::RegisterBenchmark(("InitVertex/" + name).c_str(), BenchInitVertex, path);
        benchmark::RegisterBenchmark(("ParameterStep/" + name).c_str(), BenchParameterStep, path);
        benchmark::RegisterBenchmark(("Hull/" + name).c_str(), BenchHull, path);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
