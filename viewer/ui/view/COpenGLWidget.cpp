// The GL widget of the 3-D view.
#include "COpenGLWidget.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <chrono>
#include <cmath>

#include "FrameRenderer.h"

namespace {

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr int RedrawTimerId = 1;
constexpr double DefaultRefreshRate = 60.0;  // Hz, where the screen does not say
constexpr int SizeRestored = 0;

unsigned HeldButtons(Qt::MouseButtons buttons)
{
    unsigned held = 0;
    if (buttons & Qt::LeftButton)
        held |= MouseButtonLeft;
    if (buttons & Qt::RightButton)
        held |= MouseButtonRight;
    if (buttons & Qt::MiddleButton)
        held |= MouseButtonMiddle;
    return held;
}

}  // namespace

COpenGLWidget::COpenGLWidget(COpenGL& view, QWidget* parent)
    : QOpenGLWidget(parent), ViewObject(view)
{
    // Double-buffered RGBA, 16 depth bits, no alpha or stencil, fixed-function GL.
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
    setFormat(format);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);  // focus comes only with a facet selection
    setWindowTitle(QStringLiteral("OpenGL"));
    RedrawTimer.setTimerType(Qt::PreciseTimer);
    RedrawTimer.setSingleShot(true);
    QObject::connect(&RedrawTimer, &QTimer::timeout, this,
                     [this] {
                         LastTickNs = SteadyNs();
                         ViewObject.OnTimer(ViewObject.TimerId);
                     });
    QObject::connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (FrameObserver)
            FrameObserver({LastTickNs, SteadyNs()});
    });
    ViewObject.Window = this;
}

COpenGLWidget::~COpenGLWidget()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (ViewObject.Window == this)
        ViewObject.Window = nullptr;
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
    const double rate = shownOn != nullptr && shownOn->refreshRate() > 1.0 ? shownOn->refreshRate() : DefaultRefreshRate;
    RedrawTimer.setInterval(int(std::ceil(1000.0 / rate)));
    RedrawTimer.start();
    QCoreApplication::instance()->installEventFilter(this);
}

void COpenGLWidget::SetFrameObserver(std::function<void(const FrameTiming&)> observer)
{
    FrameObserver = std::move(observer);
}

void COpenGLWidget::MoveWindow(const ViewRect& rect)
{
    setGeometry(rect.x, rect.y, rect.width, rect.height);
    update();
}

void COpenGLWidget::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void COpenGLWidget::SetCursor(ViewCursor cursor)
{
    if (cursor == ViewCursor::SizeAll)
        setCursor(Qt::SizeAllCursor);
    else if (cursor == ViewCursor::Arrow)
        setCursor(Qt::ArrowCursor);
}

void COpenGLWidget::SetCapture()
{
    // The press already grabs the pointer for this widget until the release; an explicit
    // grab only adds the capture of a window that is not under the pointer.
    if (!Captured && isVisible()) {
        grabMouse();
        Captured = true;
    }
}

void COpenGLWidget::ReleaseCapture()
{
    if (Captured) {
        releaseMouse();
        Captured = false;
    }
}

void COpenGLWidget::Redraw()
{
    // Building the frame also keeps the facet line and status bar current; drawing it is
    // what costs, so an unchanged frame is not drawn again.
    if (!isVisible())
        return;
    const ViewFrame next = ViewObject.DrawScene();
    // A frame clears with the colour the previous one took from the settings: a new colour
    // shows in the frame after next.
    if (!Shown || !(next == *Shown) || !(ViewObject.ClearColor == next.ClearColor))
        update();
}

bool COpenGLWidget::ChooseColor(std::uint32_t& colorRef)
{
    const QColor chosen = QColorDialog::getColor(Qt::white, this);
    if (!chosen.isValid())
        return false;
    colorRef = std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) |
               (std::uint32_t(chosen.blue()) << 16);
    return true;
}

bool COpenGLWidget::eventFilter(QObject* watched, QEvent*)
{
    // The tick's own timer event must not arm the next tick; the frame it draws arms one
    // more, which finds nothing changed.
    if (watched != &RedrawTimer && !RedrawTimer.isActive())
        RedrawTimer.start();
    return false;
}

void COpenGLWidget::initializeGL()
{
    Fonts.Create();
}

void COpenGLWidget::paintGL()
{
    ViewFrame frame = ViewObject.DrawScene();
    RenderFrame(frame, Fonts, devicePixelRatioF());
    Shown = std::move(frame);
    ++FrameCount;
}

void COpenGLWidget::resizeEvent(QResizeEvent* event)
{
    QOpenGLWidget::resizeEvent(event);
    ViewObject.OnSize(SizeRestored, event->size().width(), event->size().height());
}

void COpenGLWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    ViewObject.OnMouseMove(HeldButtons(event->buttons()), p.x(), p.y());
}

void COpenGLWidget::mousePressEvent(QMouseEvent* event)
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
        QOpenGLWidget::mousePressEvent(event);
        break;
    }
}

void COpenGLWidget::mouseReleaseEvent(QMouseEvent* event)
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
        QOpenGLWidget::mouseReleaseEvent(event);
        break;
    }
}
