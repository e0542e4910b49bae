// The 3-D view under Xvfb with Mesa's software GL (run through bench/view-bench.sh):
//  - IdleWindow: the main window with a cut loaded, left alone; reports the process's CPU
//    use in percent of one core and the frames it drew per second (both should be ~0).
//  - DragFrames: the main window with the largest cut (Marquelle) and every label on, dragged
//    with the left button through the X server (XTest), one pointer move at a time with a
//    pause between moves; each move turns the stone, so each brings a frame. Times what the
//    user waits for: from the view's frame tick to the return of the swap that shows the
//    frame, and from the input event (sent to the X server) to that swap. Argument 0: the
//    pointer off the stone (the facet line and status texts stay); 1: over the stone, the
//    facet under the pointer changing with the frames.
//  - LabelledFrame: one frame of the view window showing a 369-vertex, 273-facet stone with
//    every facet label and vertex index on, from building its draw list to the return of
//    its swap, without the event loop; its time is the frame's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BuiltPlugins.h"
#include "CGemoraDlg.h"
#include "COpenGLWidget.h"
#include "FrameClock.h"
#include "GemoraApp.h"
#include "MainWindowIds.h"
#include "Startup.h"
#include "FakeInput.h"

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

const BuiltPlugin* FindCut(const char* name)
{
    for (const BuiltPlugin& p : BuiltPlugins)
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

// Runs the program's event loop for ms milliseconds.
void RunEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The time of the first pointer event the application receives after Arm.
class PointerReceipt : public QObject {
public:
    void Arm()
    {
        Armed = true;
        ReceivedNs = 0;
    }
    std::int64_t ReceivedNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (Armed && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
            ReceivedNs = SteadyNs();
            Armed = false;
        }
        return false;
    }

private:
    bool Armed = false;
};

// The value at fraction q of the sorted values.
double Quantile(std::vector<double> values, double q)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

void DragFrames(benchmark::State& state)
{
    const bool overStone = state.range(0) == 1;
    const BuiltPlugin* cut = FindCut("Marquelle");
    if (cut == nullptr) {
        state.SkipWithError("Marquelle has not been built");
        return;
    }
    CGemoraApp app;
    WindowWithPath window(app, cut->path);
    window.show();
    FakeInput input;
    if (!QTest::qWaitForWindowExposed(&window) || window.ViewWidget() == nullptr || !input.Ok()) {
        state.SkipWithError("no GL view or no XTest: run under Xvfb (bench/view-bench.sh)");
        return;
    }
    window.Logic().OnBnClickedLoadDllCut();
    if (app.Plugin == nullptr) {
        state.SkipWithError("the cut did not load");
        return;
    }
    // Every label: all vertex indices, the picked facet's, the facet names, the axes.
    for (int id : {IDC_INDEX_ALL, IDC_INDEX_SELECTED, IDC_FACET_LABELS, IDC_SHOW_AXES}) {
        auto* box = static_cast<QAbstractButton*>(window.Control(id));
        if (!box->isChecked()) box->click();
    }
    COpenGLWidget* view = window.ViewWidget();
    const int interval = view->RedrawIntervalMs();
    std::vector<FrameTiming> frames;
    view->SetFrameObserver([&frames](const FrameTiming& t) { frames.push_back(t); });
    PointerReceipt receipt;
    QCoreApplication::instance()->installEventFilter(&receipt);

    // The path: off the stone, a small circle in the view's top-left corner (3 to 7 pixels a
    // move); over it, to and fro between two points 80 pixels apart below the centre, each
    // move turning the stone by 80 degrees about the vertical axis, so that another facet
    // comes under the pointer with every frame.
    int move = 0;
    const auto nextPoint = [&] {
        QPoint p;
        if (overStone) {
            p = QPoint(view->width() / 2 + (move % 2 == 0 ? -40 : 40), view->height() / 2 + 40);
        } else {
            const double a = 40.0 * move * M_PI / 180.0;
            p = QPoint(14 + int(std::lround(5.0 * std::cos(a))), 14 + int(std::lround(5.0 * std::sin(a))));
        }
        ++move;
        return view->mapToGlobal(p);
    };
    QPoint at = nextPoint();
    input.MoveTo(at.x(), at.y());
    RunEventLoop(200);
    input.Button(1, true);
    RunEventLoop(200);

    std::minstd_rand pauses(22);
    std::vector<double> tickToSwap, inputToSwap;
    int facetLineChanges = 0, picked = 0;
    std::string facetLine = window.ControlText(IDC_FACET_LINE);
    for (auto _ : state) {
        at = nextPoint();
        receipt.Arm();
        const std::size_t framesBefore = frames.size();
        const std::int64_t sent = SteadyNs();
        input.MoveTo(at.x(), at.y());
        // Wait for the first frame ticked after the move arrived.
        std::optional<FrameTiming> shown;
        QElapsedTimer waited;
        waited.start();
        while (!shown && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            for (std::size_t i = framesBefore; i < frames.size() && receipt.ReceivedNs != 0; ++i)
                if (frames[i].TickNs >= receipt.ReceivedNs) {
                    shown = frames[i];
                    break;
                }
        }
        if (!shown) {
            state.SkipWithError("a move brought no frame");
            break;
        }
        tickToSwap.push_back(double(shown->SwappedNs - shown->TickNs) / 1e6);
        inputToSwap.push_back(double(shown->SwappedNs - sent) / 1e6);
        state.SetIterationTime(double(shown->SwappedNs - sent) / 1e9);
        const std::string line = window.ControlText(IDC_FACET_LINE);
        facetLineChanges += line != facetLine;
        facetLine = line;
        picked += window.View().SelectedFacet >= 0;
        // A pause of up to two display refreshes, so that moves meet the frame clock in
        // every phase.
        RunEventLoop(int(pauses() % unsigned(2 * interval)));
    }
    input.Button(1, false);
    RunEventLoop(100);
    QCoreApplication::instance()->removeEventFilter(&receipt);
    view->SetFrameObserver({});

    const double n = double(tickToSwap.size());
    state.counters["tick_swap_med_ms"] = Quantile(tickToSwap, 0.5);
    state.counters["tick_swap_p90_ms"] = Quantile(tickToSwap, 0.9);
    state.counters["input_swap_med_ms"] = Quantile(inputToSwap, 0.5);
    state.counters["input_swap_p90_ms"] = Quantile(inputToSwap, 0.9);
    state.counters["facet_line_changed"] = n > 0 ? facetLineChanges / n : 0.0;
    state.counters["facet_picked"] = n > 0 ? picked / n : 0.0;
    state.counters["window_w"] = window.width();
    state.counters["window_h"] = window.height();
    state.SetLabel(overStone ? "over the stone, facet changing" : "off the stone");
}
BENCHMARK(DragFrames)->Arg(0)->Arg(1)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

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

constexpr int RingCount = 9;
constexpr int RingVertices = 41;  // 9 x 41 = 369 vertices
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
            vertices.push_back(
                {4.0 * std::sin(polar) * std::cos(a), 4.0 * std::sin(polar) * std::sin(a), 2.0 * std::cos(polar)});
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
    auto* widget = new COpenGLWidget(view, &parent);
    widget->Create({0, 0, 640, 540});
    parent.show();
    if (!QTest::qWaitForWindowExposed(&parent) || !widget->isValid() ||
        !QTest::qWaitForWindowExposed(widget->Surface())) {
        state.SkipWithError("no GL view: run under Xvfb (bench/view-bench.sh)");
        return;
    }
    const ViewFrame frame = view.DrawScene();
    int labels = 0;
    for (const DrawItem& item : frame.Items) labels += item.Kind == DrawKind::Text;
    // Each frame turns the stone by 5 degrees and back, so that each is drawn.
    bool turned = false;
    for (auto _ : state) {
        view.OnViewCommand(turned ? VC_ROTATE_Y_NEG : VC_ROTATE_Y_POS);
        turned = !turned;
        widget->Redraw();
    }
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
