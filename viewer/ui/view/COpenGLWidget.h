// The 3-D view's window: a GL widget that draws the frames of its COpenGL object, hands it
// the pointer events and carries out what it asks of its window. What the view shows changes
// only while the application handles events: any event arms a single tick one display refresh
// later, and the tick draws a frame only when it would differ from the one shown. An untouched
// window neither wakes up nor draws.
#pragma once

#include <QOpenGLWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "COpenGL.h"
#include "GLFontAtlas.h"

// When a frame was asked for (the tick) and when its swap returned, in nanoseconds of the
// steady clock.
struct FrameTiming {
    std::int64_t TickNs = 0;
    std::int64_t SwappedNs = 0;
};

class COpenGLWidget : public QOpenGLWidget, public ViewWindow {
public:
    // The view object outlives the widget; the widget attaches itself as its window.
    COpenGLWidget(COpenGL& view, QWidget* parent);
    ~COpenGLWidget() override;

    // COpenGL::Create: places the widget over rect (parent client coordinates), keeps rect
    // as the view's NormalRect and takes the clear colour.
    void Create(const ViewRect& rect);
    // Starts timer 1, whose ticks (one display refresh after an event) call
    // COpenGL::OnTimer; its id goes to TimerId.
    void StartRedrawTimer();
    int RedrawIntervalMs() const { return RedrawTimer.interval(); }
    // Frames drawn since the widget was made.
    long FramesDrawn() const { return FrameCount; }
    // Called after every swap of a frame; for the benchmarks.
    void SetFrameObserver(std::function<void(const FrameTiming&)> observer);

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
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    COpenGL& ViewObject;
    GLFontAtlas Fonts;
    QTimer RedrawTimer;
    bool Captured = false;
    // The frame on screen; empty until the first is drawn.
    std::optional<ViewFrame> Shown;
    long FrameCount = 0;
    std::int64_t LastTickNs = 0;
    std::function<void(const FrameTiming&)> FrameObserver;
};
