// The 3-D view: size and projection, mouse gestures, view commands, application messages,
// facet picking and the facet drawing of each frame.
#include "COpenGL.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "AppMessages.h"
#include "FacetAngles.h"
#include "GemoraApp.h"
#include "PixelPolygon.h"

namespace {

// Timer id that OnTimer answers with a redraw request; any other id is ignored.
constexpr int RedrawTimer = 1;

// Eye-space z of an outward normal up to which a facet counts as turned away.
constexpr double BackFacetLimit = 0.0001;
// Threshold on the eye-space normal's z in PickFacet's winding test: a screen turn whose sign
// disagrees with the normal by more than this marks the facet as wrongly wound.
constexpr double WindingLimit = 1e-12;
// Degrees per rotation view command, the zoom change per zoom command, and the zoom change per
// pixel of vertical right-drag (a 50-pixel drag down adds 0.5).
constexpr double ViewCommandAngle = 5.0;
constexpr double ZoomCommandStep = 0.03;
constexpr double ZoomDragPerPixel = 0.01;

// Outline colours chosen by DrawFacet and DrawScene for not-convex, broken and invalid-model
// warnings, and for the picked facet.
constexpr ViewColor WarningNotConvex = {0.6f, 0.3f, 0.0f};
constexpr ViewColor WarningBroken = {1.0f, 0.0f, 0.0f};
constexpr ViewColor WarningModelInvalid = {0.8f, 0.2f, 0.0f};
constexpr ViewColor PickedOutline = {1.0f, 0.8f, 0.0f};
// A facet beyond the colour table is drawn in the table's initial grey.
constexpr ViewColor DefaultFacetColor = {0.8f, 0.8f, 0.8f};

// A pixel coordinate truncated toward zero. Far-off points (a huge zoom or pan) are held
// within +-2^30 so that the polygon test's products cannot overflow.
int PixelCoordinate(double v)
{
    // NaN fails both comparisons and becomes -2^30; 3e9 becomes 2^30; 12.7 becomes 12 and -12.7
    // becomes -12.
    constexpr double limit = double(1 << 30);
    if (!(v > -limit)) return -(1 << 30);
    if (!(v < limit)) return 1 << 30;
    return int(v);
}

// A fresh matrix holding one rotation, used either loaded as a preset or applied through
// StepMatrix.
ViewMatrix Rotation(double degrees, double x, double y, double z)
{
    ViewMatrix r;
    r.Rotate(degrees, x, y, z);
    return r;
}

}  // namespace

// The clear colour is taken at once so that even a frame drawn before Create clears with the
// screen setting.
COpenGL::COpenGL(CGemoraApp& app, ViewHost& host) : App(&app), Host(host)
{
    ClearColor = ColorFromCode(App->ScreenColor);
}

void COpenGL::Create(const ViewRect& rect)
{
    NormalRect = rect;
    ClearColor = ColorFromCode(App->ScreenColor);
}

// Width and Height are stored even for a zero or minimised size, because picking and panning read
// them; only a positive, non-minimised size replaces the projection (800 x 600 gives Aspect
// 1.333).
void COpenGL::OnSize(int type, int cx, int cy)
{
    Width = cx;
    Height = cy;
    if (cx <= 0 || cy <= 0 || type == SIZE_MINIMIZED) return;
    Aspect = float(cx) / float(cy);
    HasProjection = true;
    ViewportWidth = cx;
    ViewportHeight = cy;
    // The size message that a move of our own brings back only sets the projection, so
    // that a full-screen view never bounces back from its own move.
    if (!Window || Moving) return;
    // MoveWindow sends a size message back into OnSize; Moving makes that nested call stop after
    // setting the projection, so no second move follows.
    Moving = true;
    // A restored window outside full screen is not moved.
    if (type == SIZE_MAXIMIZED)
        Window->MoveWindow({0, 0, cx, cy});
    else if (type == SIZE_RESTORED && FullScreen)
        Window->MoveWindow({NormalRect.x, 0, NormalRect.width, NormalRect.height});
    Moving = false;
}

void COpenGL::OnTimer(int id)
{
    if (id == RedrawTimer && Window) Window->Redraw();
}

// Pan lives in ModelView too, so loading the identity also clears it.
void COpenGL::ResetView()
{
    ModelView.LoadIdentity();
    LastMouseX = 0;
    LastMouseY = 0;
    Zoom = 1.0f;
    SelectedFacet = -1;
    Host.PostSelectFacet(-1);
}

// ---------------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------------

void COpenGL::StepMatrix(const ViewMatrix& m)
{
    // Read back, load the step, multiply by what was read: the step acts about the screen
    // axes whatever the model's orientation.
    const std::array<double, 16> old = ModelView.m;
    // The old matrix was copied first because this assignment overwrites it.
    ModelView = m;
    ModelView.MultMatrix(old);
}

void COpenGL::OnMouseMove(unsigned buttons, int x, int y)
{
    // Returning on no movement also guarantees a nonzero length for the division below, since at
    // least one delta is a nonzero integer.
    if (x == LastMouseX && y == LastMouseY) return;
    MouseDeltaX = float(x - LastMouseX);
    MouseDeltaY = float(y - LastMouseY);
    LastMouseX = x;
    LastMouseY = y;
    const float dx = MouseDeltaX;
    const float dy = MouseDeltaY;
    if (buttons & MouseButtonLeft) {
        const float length = std::sqrt(dx * dx + dy * dy);
        // Axis (dy, dx, 0) normalised, angle equal to the drag length in degrees: a drag 3 right
        // and 4 down turns 5 degrees about (0.8, 0.6, 0).
        StepMatrix(Rotation(length, dy / length, dx / length, 0.0));
    } else if (buttons & MouseButtonRight) {
        // Dragging down enlarges and dragging up shrinks; the value is not bounded here.
        Zoom = float(Zoom + dy * ZoomDragPerPixel);
    } else if (buttons & MouseButtonMiddle) {
        // Pan scale is 8 / the shorter side: a 400-pixel side moves 0.02 units per pixel, with y
        // negated because screen y grows downward.
        const int side = Width <= Height ? Width : Height;
        if (side <= 0) return;  // a view without area has no pan scale
        float g = float(2.0 / side);
        g = g * 4;
        ViewMatrix t;
        t.Translate(dx * g, -dy * g, 0.0);
        StepMatrix(t);
    }
}

void COpenGL::SetCursorAndCapture()
{
    Cursor = ViewCursor::SizeAll;
    if (Window) {
        Window->SetCursor(Cursor);
        Window->SetCapture();
    }
}

void COpenGL::ReleaseAndArrow()
{
    Cursor = ViewCursor::Arrow;
    if (Window) {
        Window->ReleaseCapture();
        Window->SetCursor(Cursor);
    }
}

void COpenGL::OnLButtonDown()
{
    // SelectedFacet is the pick made by the last frame's PickFacet calls; the tables are told only
    // when it is still an index of the model.
    if (SelectedFacet >= 0 && SelectedFacet < int(App->Model.Facets.size())) Host.PostSelectFacet(SelectedFacet);
    SetCursorAndCapture();
}

void COpenGL::OnRButtonDown(bool control)
{
    // Control with fill on recolours the picked facet instead of starting a zoom drag; without a
    // usable facet, scheme or window nothing happens at all, not even capture.
    if (App->FacetFill && control) {
        // Recolouring needs a facet under the pointer and a slot for it in the scheme.
        const int facet = SelectedFacet;
        const int scheme = App->ColorScheme;
        if (facet < 0 || facet >= int(App->Model.Facets.size()) || facet >= QV_FacetColorBufferSize ||
            scheme < 0 || scheme >= FacetColorSchemes || !Window)
            return;
        std::uint32_t chosen = 0;
        // A cancelled colour dialog leaves the scheme unchanged.
        if (!Window->ChooseColor(chosen)) return;
        const ViewColor c = ColorFromCode(chosen);
        App->FacetColors[scheme][facet][0] = c.r;
        App->FacetColors[scheme][facet][1] = c.g;
        App->FacetColors[scheme][facet][2] = c.b;
        return;
    }
    SetCursorAndCapture();
}

void COpenGL::OnMButtonDown()
{
    SetCursorAndCapture();
}

void COpenGL::OnLButtonUp()
{
    ReleaseAndArrow();
}

void COpenGL::OnRButtonUp()
{
    ReleaseAndArrow();
}

void COpenGL::OnMButtonUp()
{
    ReleaseAndArrow();
}

// ---------------------------------------------------------------------------------
// Application messages and view commands
// ---------------------------------------------------------------------------------

void COpenGL::OnWndMsg(int message, std::intptr_t wParam, std::intptr_t)
{
    switch (message) {
    case WM_NEXT_PARAMETER: OnNextParameter(); break;
    case WM_PREV_PARAMETER: OnPrevParameter(); break;
    case WM_DECREASE_PARAMETER: OnDecreaseParameter(); break;
    case WM_INCREASE_PARAMETER: OnIncreaseParameter(); break;
    case WM_RESET_CUT: OnResetCut(); break;
    case WM_SELECT_FACET:
        // A wParam beyond int becomes INT_MAX, which OnSelectFacet treats like any index past the
        // facets.
        OnSelectFacet(wParam >= INT_MIN && wParam <= INT_MAX ? int(wParam) : INT_MAX);
        break;
    case WM_VIEW_COMMAND:
        // -1 matches no command, so an out-of-range wParam is ignored.
        OnViewCommand(wParam >= INT_MIN && wParam <= INT_MAX ? int(wParam) : -1);
        break;
    default: break;
    }
}

void COpenGL::OnNextParameter()
{
    // Steps forward with wrap-around: with 3 rows, row 2 goes to 0; from -1 it goes to 0; an empty
    // table leaves -1.
    const int n = Host.ParameterRowCount();
    if (n <= 0) {
        CurrentRow = -1;
        return;
    }
    CurrentRow = CurrentRow + 1;
    if (CurrentRow >= n) CurrentRow = 0;
}

void COpenGL::OnPrevParameter()
{
    const int n = Host.ParameterRowCount();
    if (n <= 0) {
        CurrentRow = -1;
        return;
    }
    // From 0, or from -1, the row wraps to the last one, n - 1.
    CurrentRow = CurrentRow - 1;
    if (CurrentRow < 0) CurrentRow = n - 1;
}

void COpenGL::StepCurrentRow(bool up)
{
    // The row may be -1 after an empty table, or a row of an earlier, longer table.
    if (CurrentRow < 0 || CurrentRow >= Host.ParameterRowCount()) return;
    Host.StepParameterRow(CurrentRow, up);
}

void COpenGL::OnDecreaseParameter()
{
    StepCurrentRow(false);
}

void COpenGL::OnIncreaseParameter()
{
    StepCurrentRow(true);
}

void COpenGL::OnResetCut()
{
    Host.ResetCut();
}

void COpenGL::OnSelectFacet(int facet)
{
    // An index outside the model clears the pick; focus returns to the view so that its keys work
    // after a table click.
    SelectedFacet = facet >= 0 && facet < int(App->Model.Facets.size()) ? facet : -1;
    if (Window) Window->SetFocus();
}

void COpenGL::OnViewCommand(int command)
{
    switch (command) {
    // Commands 0-5 replace the whole matrix, dropping any pan; the rotate commands step it about
    // the screen axes and keep the pan; zoom commands change only Zoom.
    case VC_RESET: ModelView.LoadIdentity(); break;
    case VC_PRESET_X180: ModelView = Rotation(180.0, 1.0, 0.0, 0.0); break;
    case VC_PRESET_X90: ModelView = Rotation(90.0, 1.0, 0.0, 0.0); break;
    case VC_PRESET_X270: ModelView = Rotation(270.0, 1.0, 0.0, 0.0); break;
    case VC_PRESET_Z90: ModelView = Rotation(90.0, 0.0, 0.0, 1.0); break;
    case VC_PRESET_Z270: ModelView = Rotation(270.0, 0.0, 0.0, 1.0); break;
    case VC_ROTATE_Y_NEG: StepMatrix(Rotation(-ViewCommandAngle, 0.0, 1.0, 0.0)); break;
    case VC_ROTATE_Y_POS: StepMatrix(Rotation(ViewCommandAngle, 0.0, 1.0, 0.0)); break;
    case VC_ROTATE_X_NEG: StepMatrix(Rotation(-ViewCommandAngle, 1.0, 0.0, 0.0)); break;
    case VC_ROTATE_X_POS: StepMatrix(Rotation(ViewCommandAngle, 1.0, 0.0, 0.0)); break;
    case VC_ZOOM_OUT: Zoom = float(Zoom - ZoomCommandStep); break;
    case VC_ZOOM_IN: Zoom = float(Zoom + ZoomCommandStep); break;
    case VC_ROTATE_Z_NEG: StepMatrix(Rotation(-ViewCommandAngle, 0.0, 0.0, 1.0)); break;
    case VC_ROTATE_Z_POS: StepMatrix(Rotation(ViewCommandAngle, 0.0, 0.0, 1.0)); break;
    case VC_TURN_Z180: StepMatrix(Rotation(180.0, 0.0, 0.0, 1.0)); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------------

void COpenGL::FrameBuilder::Add(DrawKind kind, std::vector<ViewVertex> points)
{
    // Each item copies the builder's colour, stipple and space at the time it is added, so a later
    // SetColor does not change earlier items.
    DrawItem item;
    item.Kind = kind;
    item.Color = Color;
    item.Stipple = Stipple;
    item.Overlay = Overlay;
    item.Points = std::move(points);
    Frame.Items.push_back(std::move(item));
}

void COpenGL::FrameBuilder::Print(const ViewVertex& at, int font, const char* format, ...)
{
    if (!format) return;
    char buffer[PrintBufferSize];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates to the buffer and returns the untruncated length, so only a negative
    // return (an encoding error) drops the text.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    DrawItem item;
    item.Kind = DrawKind::Text;
    item.Color = Color;
    item.Stipple = Stipple;
    item.Overlay = Overlay;
    item.Points = {at};
    // A font number outside FontCourierBold12..FontCourierBold8 falls back to FontArial10.
    item.Font = font >= FontCourierBold12 && font <= FontCourierBold8 ? font : FontArial10;
    item.Text = buffer;  // at most PrintBufferSize - 1 bytes
    Frame.Items.push_back(std::move(item));
}

const FacetRing& COpenGL::Ring(int facet) const
{
    // No bounds check: callers pass indices below the facet count.
    return App->Model.Facets[std::size_t(facet)];
}

bool COpenGL::RingUsable(int facet) const
{
    // Checked before any facet is drawn or picked, because Scaled and PickFacet index Vertices
    // with these entries unchecked.
    const std::vector<int>& ring = Ring(facet).Ring;
    if (ring.size() < 3) return false;
    const int n = int(App->Model.Vertices.size());
    return std::all_of(ring.begin(), ring.end(), [n](int v) { return v >= 0 && v < n; });
}

int COpenGL::FacetStatusOf(int facet) const
{
    const std::vector<int>& status = App->Model.FacetStatus;
    // Facets past the end of the status list count as untested, so they are drawn as unbroken.
    return std::size_t(facet) < status.size() ? status[std::size_t(facet)] : FACET_UNTESTED;
}

ViewVertex COpenGL::Scaled(int vertex) const
{
    const Point3D& v = App->Model.Vertices[std::size_t(vertex)];
    // Zoom is applied to the coordinates themselves, so the draw list holds zoomed vertices and
    // the matrix holds only orientation and pan.
    return {float(v.x) * Zoom, float(v.y) * Zoom, float(v.z) * Zoom};
}

std::vector<ViewVertex> COpenGL::ScaledRing(int facet) const
{
    std::vector<ViewVertex> points;
    for (int v : Ring(facet).Ring)
        points.push_back(Scaled(v));
    return points;
}

int COpenGL::PickFacet(int facet)
{
    const std::vector<int>& ring = Ring(facet).Ring;
    const std::vector<Point3D>& vertices = App->Model.Vertices;
    const std::array<double, 16>& M = ModelView.m;
    Matrix3 Q;
    // Each row of Q takes every fourth entry of M starting at 0, 1 or 2; the pan takes M[12] and
    // M[13], and the z translation is not used for picking.
    Q.MatrixFromRows(Vector3D(M[0], M[4], M[8]), Vector3D(M[1], M[5], M[9]),
                     Vector3D(M[2], M[6], M[10]));
    const Vector3D pan(M[12], M[13], 0.0);

    std::vector<Vector3D> u;
    u.reserve(ring.size());
    const double zoom = Zoom;
    for (int v : ring) {
        const Vector3D q = Multiply(Q, vertices[std::size_t(v)]);
        u.emplace_back(zoom * q.x + pan.x, zoom * q.y + pan.y, zoom * q.z);
    }

    // The normal comes from the first three ring vertices and is turned into eye space;
    // ClockwiseMove flips which side counts as front.
    Plane3D P;
    P.CreatePlane_3Points(vertices[std::size_t(ring[0])], vertices[std::size_t(ring[1])],
                          vertices[std::size_t(ring[2])]);
    const UnitVector3D nr(Multiply(Q, P.normal()));
    const double s = App->ClockwiseMove ? -nr.z : nr.z;
    if (s <= BackFacetLimit) return App->BackPlanesVisible ? PICK_STIPPLED : PICK_HIDDEN;

    const int m = int(ring.size());
    // Checks consecutive triples w..w+2 for w up to m - 4, so a triangle is never checked and a
    // quadrilateral only at w = 0; at most one entry is added per call.
    for (int w = 0; w < m - 3; ++w) {
        const Vector3D ab = u[std::size_t(w + 1)] - u[std::size_t(w)];
        const Vector3D ac = u[std::size_t(w + 2)] - u[std::size_t(w)];
        const double k = ab.x * ac.y - ac.x * ab.y;
        if ((k > 0.0 && nr.z < WindingLimit) || (k < 0.0 && nr.z > WindingLimit)) {
            WrongWindingFacets.push_back(facet);
            break;
        }
    }

    // The projection shows Height / 10 pixels per unit on both axes.
    const double g = Height / 10.0;
    std::vector<PixelPoint> polygon;
    polygon.reserve(u.size());
    for (const Vector3D& e : u)
        polygon.push_back({PixelCoordinate(double(Width / 2) + g * e.x),
                           PixelCoordinate(double(Height / 2) - g * e.y)});
    // A later facet containing the pointer overrides an earlier one; when none contains it,
    // SelectedFacet keeps its previous value.
    if (PolygonContains(polygon, LastMouseX, LastMouseY)) {
        SelectedFacet = facet;
        // Azimuth and slope come from the model-space normal, so they do not depend on the view
        // orientation.
        App->SelectedAzimuth = FacetAzimuth(P.normal());
        App->SelectedSlope = FacetSlope(P.normal());
    }
    return PICK_FRONT;
}

void COpenGL::DrawFacet(FrameBuilder& b, int facet)
{
    const int status = FacetStatusOf(facet);
    const int scheme = App->ColorScheme;
    ViewColor fill = DefaultFacetColor;
    // Facets past the colour buffer, or a scheme of -1, keep the default grey.
    if (scheme >= 0 && scheme < FacetColorSchemes && facet < QV_FacetColorBufferSize) {
        const float* c = App->FacetColors[scheme][facet];
        fill = {c[0], c[1], c[2]};
    }
    const std::vector<ViewVertex> points = ScaledRing(facet);

    if (App->FacetFill) {
        // Fill mode draws the polygon and returns unless edges are also on; the invalid-model fill
        // warning applies only when edges are drawn.
        if (App->FacetEdge && !App->ModelValid) fill = WarningModelInvalid;
        b.SetColor(fill);
        b.Add(DrawKind::Polygon, points);
        if (!App->FacetEdge) return;
    }
    ViewColor line = ColorFromCode(App->LineColor);
    // Later checks override earlier ones: an invalid model wins over broken, broken over not
    // convex.
    if (App->CheckConvex && status == FACET_NOT_CONVEX) line = WarningNotConvex;
    if (App->CheckBrokenPlanes && status == FACET_BROKEN) line = WarningBroken;
    if (!App->ModelValid) line = WarningModelInvalid;
    b.SetColor(line);
    b.Add(DrawKind::LineStrip, points);
}

ViewFrame COpenGL::SettledFrame()
{
    // DrawScene clears with the colour stored before it ran and then stores the current setting,
    // so after a screen-colour change the first frame is stale and the second already uses the new
    // colour.
    ViewFrame frame = DrawScene();
    if (!(ClearColor == frame.ClearColor)) frame = DrawScene();
    return frame;
}

ViewFrame COpenGL::DrawScene()
{
    FrameBuilder b;
    ViewFrame& frame = b.Frame;
    frame.ClearColor = ClearColor;
    ClearColor = ColorFromCode(App->ScreenColor);
    frame.HasProjection = HasProjection;
    frame.ViewportWidth = ViewportWidth;
    frame.ViewportHeight = ViewportHeight;
    frame.Aspect = Aspect;
    frame.LineWidth = App->LineWidth;
    frame.ModelView = ModelView.m;

    // With the planes window closed no facet stays picked.
    if (!Host.PlanesOpen()) SelectedFacet = -1;
    const int n = int(App->Model.Facets.size());
    WrongWindingFacets.clear();
    std::vector<char> usable(std::size_t(n), 0);
    for (int j = 0; j < n; ++j)
        usable[std::size_t(j)] = RingUsable(j);
    // A pick left from a larger model, or on a facet that cannot be drawn, is dropped before
    // drawing.
    if (SelectedFacet >= n || (SelectedFacet >= 0 && !usable[std::size_t(SelectedFacet)])) SelectedFacet = -1;

    // First pass: facets not broken, with vertex indices and labels; second pass: broken facets,
    // outline and fill only, drawn after so they lie over the first pass.
    for (int j = 0; j < n; ++j) {
        if (!usable[std::size_t(j)] || FacetStatusOf(j) == FACET_BROKEN) continue;
        const int p = PickFacet(j);
        if (p == PICK_HIDDEN) continue;
        b.Stipple = p == PICK_STIPPLED;
        DrawFacet(b, j);
        for (int v : Ring(j).Ring)
            DrawVertexIndex(b, v);
        DrawFacetLabel(b, j);
        b.Stipple = false;
    }
    for (int j = 0; j < n; ++j) {
        if (!usable[std::size_t(j)] || FacetStatusOf(j) != FACET_BROKEN) continue;
        const int p = PickFacet(j);
        if (p == PICK_HIDDEN) continue;
        b.Stipple = p == PICK_STIPPLED;
        DrawFacet(b, j);
        b.Stipple = false;
    }
    // Outlines that turn the wrong way, in whatever colour the drawing left current.
    if (!WrongWindingFacets.empty()) {
        // Walking r outside keeps facet order whatever order PickFacet recorded them in.
        for (int r = 0; r < n; ++r) {
            for (int w : WrongWindingFacets) {
                if (w == r) b.Add(DrawKind::LineStrip, ScaledRing(r));
            }
        }
    }
    // The picked outline goes last among the facet items so nothing drawn earlier covers it.
    if (SelectedFacet >= 0) {
        b.SetColor(PickedOutline);
        b.Add(DrawKind::LineStrip, ScaledRing(SelectedFacet));
    }
    DrawSelectedIndices(b);
    if (Host.ShowAxes()) DrawAxes(b);
    // Full screen puts its texts into the draw list; windowed, they go to the host's facet line
    // and status bar instead.
    if (FullScreen)
        DrawOverlay(b);
    else
        WriteWindowedTexts();
    return std::move(b.Frame);
}
