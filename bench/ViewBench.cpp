// The 3-D view under Xvfb with Mesa's software GL (run through bench/view-bench.sh):
//  - IdleWindow: the main window with a cut loaded, left alone; reports the process's CPU
//    use in percent of one core and the frames it drew per second (both should be ~0).
//  - LabelledFrame: one frame of the view widget showing a 369-vertex, 273-facet stone with
//    every facet label and vertex index on; its time is the frame's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <GL/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "BuiltPlugins.h"
#include "CGemoraDlg.h"
#include "COpenGLWidget.h"
#include "GemoraApp.h"
#include "Startup.h"

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The main window, with the file dialog answered by a fixed path.
class WindowWithPath : public CGemoraDlg {
public:
    WindowWithPath(CGemoraApp& app, std::string path) : CGemoraDlg(app), Path(std::move(path)) {}
    std::optional<std::string> OpenFileDialog(const std::string&, std::span<const FileFilter>, int) override
    {
        return Path;
    }

private:
    std::string Path;
};

// The first plug-in this build lists (a real cut where any is built, else the Cube fixture).
const BuiltPlugin& IdleCut() { return BuiltPlugins[0]; }

void IdleWindow(benchmark::State& state)
{
    CGemoraApp app;
    WindowWithPath window(app, IdleCut().path);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || window.ViewWidget() == nullptr) {
        state.SkipWithError("no GL view: run under Xvfb (bench/view-bench.sh)");
        return;
    }
    window.Logic().OnBnClickedLoadDllCut();
    if (app.Plugin == nullptr) {
        state.SkipWithError("the cut did not load");
        return;
    }
    QTest::qWait(1000);  // the load's own frames
    const long framesBefore = window.ViewWidget()->FramesDrawn();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        // The program's own event loop, as exec() runs it.
        QEventLoop loop;
        QTimer::singleShot(int(state.range(0)), &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpuBefore) / seconds;
    state.counters["frames_per_s"] = double(window.ViewWidget()->FramesDrawn() - framesBefore) / seconds;
    state.SetLabel(IdleCut().name);
}
BENCHMARK(IdleWindow)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

// The main window as far as the view asks it: labels on.
struct LabelHost : ViewHost {
    bool PlanesOpen() const override { return false; }
    bool ShowAxes() const override { return true; }
    bool ShowFacetLabels() const override { return true; }
    int ParameterRowCount() const override { return 0; }
    std::string ParameterCellText(int, int) const override { return {}; }
    void StepParameterRow(int, bool) override {}
    void ResetCut() override {}
    void SetFacetLine(const std::string&) override {}
    void SetStatusText(int, const std::string&) override {}
    void PostSelectFacet(int) override {}
};

// The view widget with one frame drawn on demand into its framebuffer: what paintGL costs,
// list building and drawing, until the GL work is done.
class FrameWidget : public COpenGLWidget {
public:
    using COpenGLWidget::COpenGLWidget;
    void DrawFrame()
    {
        makeCurrent();
        paintGL();
        glFinish();
        doneCurrent();
    }
};

constexpr int RingCount = 9;
constexpr int RingVertices = 41;   // 9 x 41 = 369 vertices
constexpr int StoneFacets = 273;  // quads between the rings, from the table down

// A round stone of 369 vertices on nine rings from the table (z = 2) to near the culet,
// its facets the quads between neighbouring rings, named as a cut names them.
void MakeStone(CGemoraApp& app)
{
    std::vector<Point3D> vertices;
    for (int r = 0; r < RingCount; ++r) {
        const double polar = 0.25 + 2.6 * r / (RingCount - 1);  // radians from +z
        const double twist = r % 2 == 0 ? 0.0 : M_PI / RingVertices;
        for (int k = 0; k < RingVertices; ++k) {
            const double a = 2.0 * M_PI * k / RingVertices + twist;
            vertices.push_back({4.0 * std::sin(polar) * std::cos(a), 4.0 * std::sin(polar) * std::sin(a),
                                2.0 * std::cos(polar)});
        }
    }
    std::vector<FacetRing> facets;
    for (int f = 0; f < StoneFacets; ++f) {
        const int r = f / RingVertices, k = f % RingVertices, next = (k + 1) % RingVertices;
        const int a = r * RingVertices + k, b = r * RingVertices + next;
        const int c = (r + 1) * RingVertices + next, d = (r + 1) * RingVertices + k;
        facets.push_back({{a, d, c, b, a}, 1});
        app.FacetNames[std::size_t(f)] = f % 2 == 0 ? "C" + std::to_string(f) : "P" + std::to_string(f) + "-1";
    }
    app.Model.Vertices = vertices;
    app.Model.Facets = facets;
    app.Model.FacetStatus.assign(facets.size(), FACET_OK);
    app.IndexAll = true;
}

void LabelledFrame(benchmark::State& state)
{
    CGemoraApp app;
    MakeStone(app);
    LabelHost host;
    COpenGL view(app, host);
    QWidget parent;
    parent.resize(660, 560);
    auto* widget = new FrameWidget(view, &parent);
    widget->Create({0, 0, 640, 540});
    parent.show();
    if (!QTest::qWaitForWindowExposed(&parent) || !widget->isValid()) {
        state.SkipWithError("no GL view: run under Xvfb (bench/view-bench.sh)");
        return;
    }
    const ViewFrame frame = view.DrawScene();
    int labels = 0;
    for (const DrawItem& item : frame.Items)
        labels += item.Kind == DrawKind::Text;
    for (auto _ : state)
        widget->DrawFrame();
    state.counters["labels"] = labels;
    state.counters["vertices"] = double(app.Model.Vertices.size());
    state.counters["facets"] = double(app.Model.Facets.size());
}
BENCHMARK(LabelledFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    UseCNumericLocale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
