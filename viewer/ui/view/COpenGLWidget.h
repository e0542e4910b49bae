// The 3-D view's window: a native OpenGL window of its own inside a widget of the main window,
// so that a frame is one swap of the view's own surface and the rest of the window is never
// composed again for it. It draws the frames of its COpenGL object, hands it the pointer
// events and carries out what it asks of its window. What the view shows changes only while
// the application handles events: any event arms a single tick, which comes once the events
// at hand are handled but never sooner than one display refresh after the last frame drawn,
// and the tick draws a frame only when it would differ from the one shown (FrameClock). An
// untouched window neither wakes up nor draws.
#pragma once

#include <QOpenGLContext>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "COpenGL.h"
#include "FrameClock.h"
#include "GLFontAtlas.h"

class QMouseEvent;
class ViewSurface;

// When a frame was asked for (the tick) and when its swap returned, in nanoseconds of the
// steady clock, and the delay in milliseconds the tick was armed with: none when the event
// that armed it came a display refresh or more after the last frame. A frame drawn without a
// tick (the window exposed, or grabbed) has the delay NoTick.
struct FrameTiming {
    static constexpr int NoTick = -1;
    std::int64_t TickNs = 0;
    std::int64_t SwappedNs = 0;
    int TickDelayMs = NoTick;
};

class COpenGLWidget : public QWidget, public ViewWindow {
public:
    // The view object outlives the widget; the widget attaches itself as its window.
    COpenGLWidget(COpenGL& view, QWidget* parent);
    ~COpenGLWidget() override;

    // COpenGL::Create: places the widget over rect (parent client coordinates), keeps rect
    // as the view's NormalRect and takes the clear colour.
    void Create(const ViewRect& rect);
    // Starts timer 1, whose ticks (armed by events, the frames they draw at least one display
    // refresh apart) call COpenGL::OnTimer; its id goes to TimerId.
    void StartRedrawTimer();
    // The shortest time between two frames the ticks draw: one display refresh.
    int RedrawIntervalMs() const { return Clock.Period(); }
    // Frames drawn since the widget was made.
    long FramesDrawn() const { return FrameCount; }
    // Called after every swap of a frame; for the benchmarks and the tests of the ticks.
    void SetFrameObserver(std::function<void(const FrameTiming&)> observer);
    // The GL context could be made.
    bool isValid() const { return Context.isValid(); }
    // The native window the frames are drawn in; the pointer's events arrive there.
    QWindow* Surface() const;
    // Draws a frame at once, shows it and returns its picture; null when the view cannot draw.
    QImage grabFramebuffer();

    COpenGL& View() { return ViewObject; }

    // ViewWindow (Redraw: a frame if anything it shows has changed)
    void MoveWindow(const ViewRect& rect) override;
    void SetFocus() override;
    void SetCursor(ViewCursor cursor) override;
    void SetCapture() override;
    void ReleaseCapture() override;
    void Redraw() override;
    bool ChooseColor(std::uint32_t& colorRef) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ViewSurface;

    // The surface's context is current (the font texture made with the first); false while
    // the surface has no native window.
    bool MakeCurrent();
    // Draws the frame, optionally reads it back, swaps and keeps it as the one shown; tickNs and
    // tickDelayMs are the tick's that asked for it (FrameTiming).
    void Show(ViewFrame frame, std::int64_t tickNs, int tickDelayMs, QImage* picture = nullptr);
    // The surface became visible or was uncovered: its contents are redrawn.
    void Exposed();
    void MouseMove(QMouseEvent* event);
    void MousePress(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);

    COpenGL& ViewObject;
    ViewSurface* SurfaceWindow;
    QWidget* Container;
    QOpenGLContext Context;
    GLFontAtlas Fonts;
    QTimer RedrawTimer;
    FrameClock Clock{FramePeriodMsFor(0.0)};
    bool Captured = false;
    // The frame on screen; empty until the first is drawn.
    std::optional<ViewFrame> Shown;
    long FrameCount = 0;
    std::function<void(const FrameTiming&)> FrameObserver;
};
