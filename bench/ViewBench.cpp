// The 3-D view under Xvfb with Mesa's software GL (run through bench/view-bench.sh):
//  - IdleWindow: the main window with a cut loaded, left alone; reports the process's CPU
//    use in percent of one core and the frames it drew per second (both should be ~0).
//  - DragFrames: the main window with the largest cut (Marquelle) and every label on, dragged
//    with the left button through the X server (XTest), one pointer move at a time with a
//    pause between moves; each move turns the stone, so each brings a frame. Times what the
//    user waits for, from sending the move to the X server to the X server's report that the
//    view's window shows the frame, and beside it the frame's own part, from its tick to the
//    return of its swap. The user's side runs on a thread of its own, so the main thread runs
//    the program's event loop and nothing else. Argument 0: the pointer off the stone (the
//    facet line and status texts stay); 1: over the stone, the facet under the pointer
//    changing with the frames.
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
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BuiltPlugins.h"
#include "CGemoraDlg.h"
#include "COpenGLWidget.h"
#include "FakeInput.h"
#include "FrameClock.h"
#include "GemoraApp.h"
#include "MainWindowIds.h"
#include "ScreenWatch.h"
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

const BuiltPlugin* FindCut(const char* name)
{
    for (const BuiltPlugin& p : BuiltPlugins)
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

constexpr std::size_t MovesPerDrag = 300;

// The value at fraction q of the sorted values.
double Quantile(std::vector<double> values, double q)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

// A frame the view drew during the drag, with what the main window showed beside it.
struct DrawnFrame {
    FrameTiming Timing;
    std::string FacetLine;
    bool Picked = false;
};

// What one move cost: from sending it to the X server to the screen showing it, and from
// the tick of the frame that showed it to the return of that frame's swap.
struct MoveTiming {
    double InputToScreenMs = 0.0;
    double TickToSwapMs = 0.0;
    std::string FacetLine;
    bool Picked = false;
};

// The user's side of the drag, on a thread of its own with its own X connections: it moves
// the pointer through the X server and watches the view's window there for the frame, while
// the main thread runs nothing but the program's event loop, as the program does.
class DragDriver {
public:
    DragDriver(std::vector<QPoint> path, unsigned long viewWindow, int periodMs)
        : Path(std::move(path)), ViewWindow(viewWindow), PeriodMs(periodMs)
    {
    }

    // Called on the main thread after each swap.
    void FrameDrawn(DrawnFrame frame)
    {
        const std::lock_guard<std::mutex> lock(FramesLock);
        Frames.push_back(std::move(frame));
    }

    // Presses the left button at the path's first point, makes each further point one move,
    // then releases the button. Empty when the X server offers no XTest or no damage reports.
    std::optional<std::vector<MoveTiming>> Run()
    {
        FakeInput input;
        ScreenWatch screen(ViewWindow);
        if (!input.Ok() || !screen.Ok()) return std::nullopt;
        input.MoveTo(Path[0].x(), Path[0].y());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        input.Button(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::minstd_rand pauses(22);
        std::vector<MoveTiming> moves;
        for (std::size_t i = 1; i < Path.size(); ++i) {
            screen.Forget();
            const std::int64_t sent = SteadyNs();
            input.MoveTo(Path[i].x(), Path[i].y());
            const std::int64_t seen = screen.WaitForChange(2000);
            const std::optional<DrawnFrame> frame = FrameTickedAfter(sent);
            if (seen == 0 || !frame) break;
            moves.push_back({double(seen - sent) / 1e6, double(frame->Timing.SwappedNs - frame->Timing.TickNs) / 1e6,
                             frame->FacetLine, frame->Picked});
            // A pause of up to two display refreshes, so that moves meet the frame clock in
            // every phase.
            std::this_thread::sleep_for(std::chrono::microseconds(pauses() % unsigned(2000 * PeriodMs)));
        }
        input.Button(1, false);
        return moves;
    }

    // The shortest time between the ticks of two frames drawn during the drag: at least one
    // display refresh.
    double ShortestFrameGapMs()
    {
        const std::lock_guard<std::mutex> lock(FramesLock);
        double shortest = 0.0;
        for (std::size_t i = 1; i < Frames.size(); ++i) {
            const double gap = double(Frames[i].Timing.TickNs - Frames[i - 1].Timing.TickNs) / 1e6;
            if (i == 1 || gap < shortest) shortest = gap;
        }
        return shortest;
    }

private:
    // The first frame whose tick came after sentNs; its swap has returned when the screen
    // shows it, its record follows at once.
    std::optional<DrawnFrame> FrameTickedAfter(std::int64_t sentNs)
    {
        for (int tries = 0; tries < 200; ++tries) {
            {
                const std::lock_guard<std::mutex> lock(FramesLock);
                for (const DrawnFrame& f : Frames)
                    if (f.Timing.TickNs >= sentNs) return f;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    std::vector<QPoint> Path;
    unsigned long ViewWindow;
    int PeriodMs;
    std::mutex FramesLock;
    std::vector<DrawnFrame> Frames;
};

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
    if (!QTest::qWaitForWindowExposed(&window) || window.ViewWidget() == nullptr) {
        state.SkipWithError("no GL view: run under Xvfb (bench/view-bench.sh)");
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
    QTest::qWait(500);
    COpenGLWidget* view = window.ViewWidget();

    // The path: off the stone, a small circle in the view's top-left corner (3 to 7 pixels a
    // move); over it, to and fro between two points 80 pixels apart below the centre, each
    // move turning the stone by 80 degrees about the vertical axis, so that another facet
    // comes under the pointer with every frame.
    std::vector<QPoint> path;
    for (std::size_t move = 0; move <= MovesPerDrag; ++move) {
        QPoint p;
        if (overStone) {
            p = QPoint(view->width() / 2 + (move % 2 == 0 ? -40 : 40), view->height() / 2 + 40);
        } else {
            const double a = 40.0 * double(move) * M_PI / 180.0;
            p = QPoint(14 + int(std::lround(5.0 * std::cos(a))), 14 + int(std::lround(5.0 * std::sin(a))));
        }
        path.push_back(view->mapToGlobal(p));
    }
    DragDriver driver(std::move(path), view->Surface()->winId(), view->RedrawIntervalMs());
    view->SetFrameObserver([&](const FrameTiming& t) {
        driver.FrameDrawn({t, window.ControlText(IDC_FACET_LINE), window.View().SelectedFacet >= 0});
    });

    std::optional<std::vector<MoveTiming>> moves;
    for (auto _ : state) {
        QEventLoop loop;
        std::thread user([&] {
            moves = driver.Run();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        user.join();
        if (!moves || moves->size() < MovesPerDrag) {
            state.SkipWithError(moves ? "a move brought no frame" : "no XTest or no DAMAGE in the X server");
            break;
        }
        double total = 0.0;
        for (const MoveTiming& m : *moves) total += m.InputToScreenMs;
        state.SetIterationTime(total / double(moves->size()) / 1e3);
    }
    view->SetFrameObserver({});
    if (!moves || moves->empty()) return;

    std::vector<double> inputToScreen, tickToSwap;
    int facetLineChanges = 0, picked = 0;
    std::string facetLine = window.ControlText(IDC_FACET_LINE);
    for (const MoveTiming& m : *moves) {
        inputToScreen.push_back(m.InputToScreenMs);
        tickToSwap.push_back(m.TickToSwapMs);
        facetLineChanges += m.FacetLine != facetLine;
        facetLine = m.FacetLine;
        picked += m.Picked;
    }
    const double n = double(moves->size());
    state.counters["input_screen_med_ms"] = Quantile(inputToScreen, 0.5);
    state.counters["input_screen_p90_ms"] = Quantile(inputToScreen, 0.9);
    state.counters["tick_swap_med_ms"] = Quantile(tickToSwap, 0.5);
    state.counters["tick_swap_p90_ms"] = Quantile(tickToSwap, 0.9);
    state.counters["frame_gap_min_ms"] = driver.ShortestFrameGapMs();
    state.counters["facet_line_changed"] = facetLineChanges / n;
    state.counters["facet_picked"] = picked / n;
    state.counters["window_w"] = window.width();
    state.counters["window_h"] = window.height();
    state.SetLabel(overStone ? "over the stone, facet changing" : "off the stone");
}
// One drag of MovesPerDrag moves; the benchmark's time is their mean from input to screen.
BENCHMARK(DragFrames)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
