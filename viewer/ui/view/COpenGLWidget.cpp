// The native GL window of the 3-D view.
#include "COpenGLWidget.h"

#include <GL/gl.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

#include "FrameRenderer.h"

namespace {

constexpr int RedrawTimerId = 1;
constexpr int SizeRestored = 0;

unsigned HeldButtons(Qt::MouseButtons buttons)
{
    unsigned held = 0;
    if (buttons & Qt::LeftButton) held |= MouseButtonLeft;
    if (buttons & Qt::RightButton) held |= MouseButtonRight;
    if (buttons & Qt::MiddleButton) held |= MouseButtonMiddle;
    return held;
}

// Double-buffered RGBA, 16 depth bits, no alpha or stencil, fixed-function GL.
QSurfaceFormat ViewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(0);
    return format;
}

}  // namespace

// The view's surface. It never takes the keyboard focus: keys go on reaching the main window's
// focus widget (the view's widget, once a facet selection gives it the focus), as the key map
// expects.
class ViewSurface : public QWindow {
public:
    explicit ViewSurface(COpenGLWidget& owner) : Owner(owner)
    {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(ViewFormat());
        setFlags(flags() | Qt::WindowDoesNotAcceptFocus);
        setTitle(QStringLiteral("OpenGL"));
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed()) Owner.Exposed();
    }
    void mouseMoveEvent(QMouseEvent* event) override { Owner.MouseMove(event); }
    void mousePressEvent(QMouseEvent* event) override { Owner.MousePress(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Owner.MouseRelease(event); }

private:
    COpenGLWidget& Owner;
};

COpenGLWidget::COpenGLWidget(COpenGL& view, QWidget* parent)
    : QWidget(parent), ViewObject(view), SurfaceWindow(new ViewSurface(*this))
{
    Container = QWidget::createWindowContainer(SurfaceWindow, this);
    Container->setFocusPolicy(Qt::NoFocus);
    Context.setFormat(ViewFormat());
    Context.create();
    setFocusPolicy(Qt::NoFocus);  // focus comes only with a facet selection
    RedrawTimer.setTimerType(Qt::PreciseTimer);
    RedrawTimer.setSingleShot(true);
    QObject::connect(&RedrawTimer, &QTimer::timeout, this, [this] {
        Clock.Tick(SteadyNs());
        ViewObject.OnTimer(ViewObject.TimerId);
    });
    ViewObject.Window = this;
}

COpenGLWidget::~COpenGLWidget()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (ViewObject.Window == this) ViewObject.Window = nullptr;
    // The surface calls back into this object: it goes first, with its container.
    delete Container;
}

void COpenGLWidget::Create(const ViewRect& rect)
{
    setGeometry(rect.x, rect.y, rect.width, rect.height);
    ViewObject.Create(rect);
    show();
}

void COpenGLWidget::StartRedrawTimer()
{
    ViewObject.TimerId = RedrawTimerId;
    const QScreen* shownOn = screen();
    Clock = FrameClock(FramePeriodMsFor(shownOn != nullptr ? shownOn->refreshRate() : 0.0));
    RedrawTimer.start(Clock.TickDelayMs(SteadyNs()));
    QCoreApplication::instance()->installEventFilter(this);
}

void COpenGLWidget::SetFrameObserver(std::function<void(const FrameTiming&)> observer)
{
    FrameObserver = std::move(observer);
}

QWindow* COpenGLWidget::Surface() const { return SurfaceWindow; }

void COpenGLWidget::MoveWindow(const ViewRect& rect) { setGeometry(rect.x, rect.y, rect.width, rect.height); }

void COpenGLWidget::SetFocus()
{
    // Keys reach the focus of the active window only: a selection made in a tool window
    // brings the main window forward with the keyboard.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void COpenGLWidget::SetCursor(ViewCursor cursor)
{
    if (cursor == ViewCursor::SizeAll)
        SurfaceWindow->setCursor(Qt::SizeAllCursor);
    else if (cursor == ViewCursor::Arrow)
        SurfaceWindow->setCursor(Qt::ArrowCursor);
}

void COpenGLWidget::SetCapture()
{
    // The press already holds the pointer for the surface until the release; an explicit
    // grab only adds the capture of a window that is not under the pointer.
    if (!Captured && isVisible()) {
        SurfaceWindow->setMouseGrabEnabled(true);
        Captured = true;
    }
}

void COpenGLWidget::ReleaseCapture()
{
    if (Captured) {
        SurfaceWindow->setMouseGrabEnabled(false);
        Captured = false;
    }
}

void COpenGLWidget::Redraw()
{
    // Building the frame also keeps the facet line and status bar current; drawing it is
    // what costs, so an unchanged frame is not drawn again.
    if (!isVisible() || !SurfaceWindow->isExposed()) return;
    // The tick that has just come asks for the frame: its time and the delay it was armed with.
    const std::int64_t tick = Clock.TickNs();
    ViewFrame next = ViewObject.SettledFrame();
    if (!Shown || !(next == *Shown)) Show(std::move(next), tick, RedrawTimer.interval());
}

bool COpenGLWidget::ChooseColor(std::uint32_t& colorRef)
{
    const QColor chosen = QColorDialog::getColor(Qt::white, this);
    if (!chosen.isValid()) return false;
    colorRef = std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) |
               (std::uint32_t(chosen.blue()) << 16);
    return true;
}

bool COpenGLWidget::MakeCurrent()
{
    if (!Context.isValid() || SurfaceWindow->handle() == nullptr || !Context.makeCurrent(SurfaceWindow)) return false;
    if (Fonts.Texture == 0) Fonts.Create();
    return true;
}

void COpenGLWidget::Show(ViewFrame frame, std::int64_t tickNs, int tickDelayMs, QImage* picture)
{
    if (!MakeCurrent()) return;
    const double ratio = SurfaceWindow->devicePixelRatio();
    RenderFrame(frame, Fonts, ratio);
    if (picture != nullptr) {
        const QSize size = SurfaceWindow->size() * ratio;
        QImage image(size, QImage::Format_RGBA8888);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        *picture = image.mirrored().convertToFormat(QImage::Format_RGB32);
    }
    Context.swapBuffers(SurfaceWindow);
    Clock.FrameDrawn(tickNs);
    Shown = std::move(frame);
    ++FrameCount;
    if (FrameObserver) FrameObserver({tickNs, SteadyNs(), tickDelayMs});
}

QImage COpenGLWidget::grabFramebuffer()
{
    QImage picture;
    const std::int64_t start = SteadyNs();
    if (isVisible() && SurfaceWindow->isExposed())
        Show(ViewObject.SettledFrame(), start, FrameTiming::NoTick, &picture);
    return picture;
}

void COpenGLWidget::Exposed()
{
    // The surface's contents are gone: a frame of the current state, changed or not.
    if (isVisible()) Show(ViewObject.SettledFrame(), SteadyNs(), FrameTiming::NoTick);
}

bool COpenGLWidget::eventFilter(QObject* watched, QEvent*)
{
    // The tick's own timer event must not arm the next tick; the texts a frame changes arm
    // one more, which finds nothing to draw.
    if (watched != &RedrawTimer && !RedrawTimer.isActive()) RedrawTimer.start(Clock.TickDelayMs(SteadyNs()));
    return false;
}

void COpenGLWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Container->setGeometry(rect());
    ViewObject.OnSize(SizeRestored, event->size().width(), event->size().height());
}

void COpenGLWidget::MouseMove(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    ViewObject.OnMouseMove(HeldButtons(event->buttons()), p.x(), p.y());
}

void COpenGLWidget::MousePress(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        ViewObject.OnLButtonDown();
        break;
    case Qt::RightButton:
        ViewObject.OnRButtonDown((event->modifiers() & Qt::ControlModifier) != 0);
        break;
    case Qt::MiddleButton:
        ViewObject.OnMButtonDown();
        break;
    default:
        event->ignore();
        break;
    }
}

void COpenGLWidget::MouseRelease(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        ViewObject.OnLButtonUp();
        break;
    case Qt::RightButton:
        ViewObject.OnRButtonUp();
        break;
    case Qt::MiddleButton:
        ViewObject.OnMButtonUp();
        break;
    default:
        event->ignore();
        break;
    }
}
