// The 3-D view: turns, zooms and pans the cut model with the mouse and the view commands,
// picks the facet under the pointer, and builds each frame as a draw list with its labels,
// axes and texts. It reads the application object and the main window (ViewHost) on every
// frame and asks its window (ViewWindow) for cursors, capture, moves and redraws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ViewFrame.h"
#include "ViewHost.h"
#include "ViewMatrix.h"

class CGemoraApp;
struct FacetRing;

// Numbered view commands (the parameter of WM_VIEW_COMMAND).
enum ViewCommand : int {
    VC_RESET = 0,          // identity
    VC_PRESET_X180 = 1,    // load: 180 degrees about x
    VC_PRESET_X90 = 2,     // load: 90 about x
    VC_PRESET_X270 = 3,    // load: 270 about x
    VC_PRESET_Z90 = 4,     // load: 90 about z
    VC_PRESET_Z270 = 5,    // load: 270 about z
    VC_ROTATE_Y_NEG = 6,   // step: -5 about y
    VC_ROTATE_Y_POS = 7,   // step: +5 about y
    VC_ROTATE_X_NEG = 8,   // step: -5 about x
    VC_ROTATE_X_POS = 9,   // step: +5 about x
    VC_ZOOM_OUT = 10,      // Zoom - 0.03
    VC_ZOOM_IN = 11,       // Zoom + 0.03
    VC_ROTATE_Z_NEG = 12,  // step: -5 about z
    VC_ROTATE_Z_POS = 13,  // step: +5 about z
    VC_TURN_Z180 = 14,     // step: 180 about z
};

// Buttons held during a pointer move (a bit set).
enum MouseButton : unsigned {
    MouseButtonLeft = 1,
    MouseButtonRight = 2,
    MouseButtonMiddle = 4,
};

// Results of PickFacet.
enum PickResult : int {
    PICK_FRONT = 0,      // drawn normally
    PICK_HIDDEN = 1,     // back facet, not drawn
    PICK_STIPPLED = 2,   // back facet, drawn stippled
};

class COpenGL {
public:
    COpenGL(CGemoraApp& app, ViewHost& host);

    // The window is created over rect (the parent's client coordinates): NormalRect and
    // the clear colour (CGemoraApp::ScreenColor) are taken.
    void Create(const ViewRect& rect);
    // A size message: type 0 restored, 1 minimised, 2 maximised. Stores Width and Height;
    // a positive size that is not minimised sets viewport and projection. Maximised, the
    // window is moved to (0, 0, cx, cy); restored in full screen, back to NormalRect's size
    // at (NormalRect.x, 0).
    void OnSize(int type, int cx, int cy);
    // Timer 1 asks the window for a frame; the main window also calls it to redraw at once.
    void OnTimer(int id);
    // One frame: picks the facet under the pointer, writes the facet line and status bar
    // (windowed) and returns what to draw. Called by the window whenever it draws.
    ViewFrame DrawScene();
    // The frame the window shows: DrawScene's, built a second time when the first cleared
    // with a colour the settings no longer hold, so a new screen colour shows at once.
    ViewFrame SettledFrame();
    // Tests one facet against the current orientation (see PickResult); a front facet is
    // also tested for winding and for the pointer. Changes SelectedFacet, the selected
    // azimuth and slope, and WrongWindingFacets.
    int PickFacet(int facet);

    // Pointer handlers; x, y in client pixels.
    void OnMouseMove(unsigned buttons, int x, int y);
    void OnLButtonDown();
    void OnRButtonDown(bool control);
    void OnMButtonDown();
    void OnLButtonUp();
    void OnRButtonUp();
    void OnMButtonUp();

    // The application messages (WM_NEXT_PARAMETER .. WM_VIEW_COMMAND, WM_SELECT_FACET by
    // value); other messages are ignored.
    void OnWndMsg(int message, std::intptr_t wParam, std::intptr_t lParam);
    void OnNextParameter();
    void OnPrevParameter();
    void OnDecreaseParameter();
    void OnIncreaseParameter();
    void OnResetCut();
    void OnSelectFacet(int facet);
    void OnViewCommand(int command);

    // What the main window does on every load and reset: identity orientation, Zoom 1,
    // last pointer position (0, 0), no picked facet; the tables are told (WM_SELECT_FACET
    // -1) so that they show no facet either.
    void ResetView();

    int TimerId = 0;
    int LastMouseX = 0;
    int LastMouseY = 0;
    bool FullScreen = false;
    float Zoom = 1.0f;
    int Width = 0;
    int Height = 0;
    int SelectedFacet = -1;
    int CurrentRow = 0;
    float MouseDeltaX = 0.0f;
    float MouseDeltaY = 0.0f;
    ViewRect NormalRect;
    CGemoraApp* App;
    std::string LastFacetText;
    ViewCursor Cursor = ViewCursor::None;
    std::vector<int> WrongWindingFacets;
    // The model-view matrix: the only record of the model's orientation and pan.
    ViewMatrix ModelView;
    // The clear colour the next frame clears with.
    ViewColor ClearColor;
    // Viewport and projection of the last accepted size.
    bool HasProjection = false;
    int ViewportWidth = 0;
    int ViewportHeight = 0;
    float Aspect = 1.0f;
    // The window; null while there is none (its requests are then dropped).
    ViewWindow* Window = nullptr;

private:
    // Drawing state of the frame being built: the current colour, stipple and space.
    struct FrameBuilder {
        ViewFrame Frame;
        ViewColor Color;
        bool Stipple = false;
        bool Overlay = false;
        void SetColor(const ViewColor& c) { Color = c; }
        void Add(DrawKind kind, std::vector<ViewVertex> points);
        // GLPrintf at a raster position: the text is formatted into the bounded print
        // buffer; a null format draws nothing.
        void Print(const ViewVertex& at, int font, const char* format, ...)
            __attribute__((format(printf, 4, 5)));
    };

    // Facet j can be drawn: at least three ring entries, all of them vertices of the model.
    bool RingUsable(int facet) const;
    const FacetRing& Ring(int facet) const;
    int FacetStatusOf(int facet) const;
    ViewVertex Scaled(int vertex) const;
    std::vector<ViewVertex> ScaledRing(int facet) const;
    // Steps the orientation: the new matrix is m x the old one.
    void StepMatrix(const ViewMatrix& m);
    void SetCursorAndCapture();
    void ReleaseAndArrow();
    void StepCurrentRow(bool up);

    void DrawFacet(FrameBuilder& b, int facet);
    void DrawVertexIndex(FrameBuilder& b, int vertex);
    void DrawFacetLabel(FrameBuilder& b, int facet);
    void DrawSelectedIndices(FrameBuilder& b);
    void DrawAxes(FrameBuilder& b);
    void DrawOverlay(FrameBuilder& b);
    void WriteWindowedTexts();

    ViewHost& Host;
    bool Moving = false;  // inside a move of our own window
};
