// The labels and texts of each frame of the 3-D view: vertex indices, facet labels, the
// axes, and the full-screen overlay or the windowed facet line and status bar.
#include <cctype>
#include <string>

#include "COpenGL.h"
#include "GemoraApp.h"
#include "ViewTexts.h"

namespace {

constexpr ViewColor SelectedIndexColor = {1.0f, 0.0f, 0.0f};
constexpr ViewColor SelectedCrownPavilionColor = {0.7f, 0.0f, 0.0f};
constexpr ViewColor SelectedGirdleColor = {0.8f, 0.0f, 0.8f};

constexpr ViewColor PickedTextColor = {1.0f, 0.2f, 0.2f};
constexpr ViewColor CutNameColor = {1.0f, 0.6f, 0.6f};
constexpr ViewColor LegendValueColor = {1.0f, 0.0f, 0.0f};

// Overlay row colours: [read-only][current, listed, probed].
constexpr ViewColor RowColors[2][3] = {
    {{1.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 1.0f}, {0.3f, 0.5f, 0.3f}},
    {{0.7f, 0.0f, 0.0f}, {0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f}},
};

// Up to 40 parameter rows step down 0.2 from y = 4.5, so row 40 lands at 4.5 - 39 x 0.2 = -3.3; a
// longer table steps 0.14, which puts row 41 at -1.1.
constexpr int MaxRowsAtWideStep = 40;
constexpr double WideRowStep = 0.2;
constexpr double NarrowRowStep = 0.14;

// Colour, the unit segment from the origin, and endpoints drawn as Lines: the letter's strokes
// first, then the two strokes of the arrow head at the tip.
struct AxisDrawing {
    ViewColor color;
    ViewVertex line[2];
    std::vector<ViewVertex> marks;  // letter and arrow head, in pairs
};

// Index 0 is x, 1 is y, 2 is z, and only those three are valid; the table is built on the first
// call and shared by every frame.
const AxisDrawing& Axis(int i)
{
    static const AxisDrawing axes[3] = {
        {{1.0f, 0.5f, 0.5f},
         {{0, 0, 0}, {1, 0, 0}},
         {{1.1f, 0.1f, 0}, {1.3f, -0.1f, 0}, {1.3f, 0.1f, 0}, {1.1f, -0.1f, 0},
          {1, 0, 0}, {0.9f, 0.1f, 0}, {1, 0, 0}, {0.9f, -0.1f, 0}}},
        {{0.5f, 1.0f, 0.5f},
         {{0, 0, 0}, {0, 1, 0}},
         {{-0.1f, 1.3f, 0}, {0, 1.2f, 0}, {0.1f, 1.3f, 0}, {0, 1.2f, 0}, {0, 1.2f, 0}, {0, 1.1f, 0},
          {0, 1, 0}, {0.1f, 0.9f, 0}, {0, 1, 0}, {-0.1f, 0.9f, 0}}},
        {{0.5f, 0.5f, 1.0f},
         {{0, 0, 0}, {0, 0, 1}},
         {{0, -0.1f, 1.3f}, {0, 0.1f, 1.3f}, {0, 0.1f, 1.3f}, {0, -0.1f, 1.1f}, {0, -0.1f, 1.1f},
          {0, 0.1f, 1.1f}, {0, 0, 1}, {0, 0.1f, 0.9f}, {0, 0, 1}, {0, -0.1f, 0.9f}}},
    };
    return axes[i];
}

// True only for the same length and the same bytes after tolower, so "Read only" and "READ ONLY"
// match while "WR" or a trailing blank do not.
bool IsReadOnlyText(const std::string& text)
{
    static const std::string readOnly = "read only";
    if (text.size() != readOnly.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != readOnly[i]) return false;
    }
    return true;
}

}  // namespace

// With IndexAll, the crown, girdle and pavilion split and cut vertex info, each section counts
// from 0: with nC = 8 and nG = 16, vertex 5 prints 5, vertex 10 prints 2 in the girdle colour,
// vertex 30 prints 6. Otherwise IndexAll prints the raw index.
void COpenGL::DrawVertexIndex(FrameBuilder& b, int vertex)
{
    const CGemoraApp& app = *App;
    const int nC = app.CutVertexInfo.nCrown;
    const int nG = app.CutVertexInfo.nGirdle;
    if (app.IndexAll && app.CrGdPav && app.HasCutVertex) {
        if (app.CutVertexInfo.nAll <= 0) return;
        int label = vertex - nC;
        ViewColor color = ColorFromCode(app.IndexGirdleColor);
        if (vertex < nC || vertex >= nC + nG) {
            label = vertex < nC ? vertex : vertex - nC - nG;
            color = ColorFromCode(app.IndexCrownPavilionColor);
        }
        b.SetColor(color);
        b.Print(Scaled(vertex), FontArial10, "%d", label);
    } else if (app.IndexAll) {
        b.SetColor(ColorFromCode(app.IndexAllColor));
        b.Print(Scaled(vertex), FontArial10, "%d", vertex);
    }
}

// The name sits at the average of the ring's scaled vertices; a name with a hyphen shows only what
// precedes it, in the smaller font, so "K-12" prints "K". An empty name or "<" draws nothing.
void COpenGL::DrawFacetLabel(FrameBuilder& b, int facet)
{
    if (!Host.ShowFacetLabels() || facet >= int(App->FacetNames.size())) return;
    const std::string& name = App->FacetNames[std::size_t(facet)];
    if (name.empty() || name == "<") return;
    const std::vector<int>& ring = Ring(facet).Ring;
    double x = 0.0, y = 0.0, z = 0.0;
    for (int v : ring) {
        const ViewVertex p = Scaled(v);
        x += p.x;
        y += p.y;
        z += p.z;
    }
    const double count = double(ring.size());
    const ViewVertex c = {float(x / count), float(y / count), float(z / count)};
    b.SetColor(ColorFromCode(App->TextColor));
    const std::size_t hyphen = name.find('-');
    if (hyphen != std::string::npos)
        b.Print(c, FontCourierBold12, "%s", name.substr(0, hyphen).c_str());
    else
        b.Print(c, FontCourierBold20, "%s", name.c_str());
}

// Same section numbering as DrawVertexIndex, for the selected facet's ring only, in fixed colours:
// red without the split, dark red for crown and pavilion, magenta for the girdle.
void COpenGL::DrawSelectedIndices(FrameBuilder& b)
{
    if (!App->IndexSelected || SelectedFacet < 0) return;
    const CGemoraApp& app = *App;
    const int nC = app.CutVertexInfo.nCrown;
    const int nG = app.CutVertexInfo.nGirdle;
    for (int v : Ring(SelectedFacet).Ring) {
        int label = v;
        ViewColor color = SelectedIndexColor;
        if (app.HasCutVertex && app.CrGdPav) {
            if (v < nC) {
                color = SelectedCrownPavilionColor;
            } else if (v >= nC + nG) {
                color = SelectedCrownPavilionColor;
                label = v - nC - nG;
            } else {
                color = SelectedGirdleColor;
                label = v - nC;
            }
        }
        b.SetColor(color);
        b.Print(Scaled(v), FontArial10, "%d", label);
    }
}

// All three axis lines go in before any marks, each item after a SetColor so it carries its axis
// colour.
void COpenGL::DrawAxes(FrameBuilder& b)
{
    for (int i = 0; i < 3; ++i) {
        b.SetColor(Axis(i).color);
        b.Add(DrawKind::Lines, {Axis(i).line[0], Axis(i).line[1]});
    }
    for (int i = 0; i < 3; ++i) {
        b.SetColor(Axis(i).color);
        b.Add(DrawKind::Lines, Axis(i).marks);
    }
}

void COpenGL::DrawOverlay(FrameBuilder& b)
{
    const CGemoraApp& app = *App;
    // Every item added until the reset below is flagged Overlay and drawn with the identity
    // model-view, so these positions are in the projection's -5a .. 5a by -5 .. 5 box.
    b.Overlay = true;
    // Only a non-negative azimuth with a selected facet is shown; a value above 10000 prints as
    // "Undefined Azimuth".
    if (app.SelectedAzimuth >= 0.0 && SelectedFacet >= 0) {
        b.SetColor(PickedTextColor);
        b.Print({-2.0f, -4.8f, 0.0f}, FontCourierBold16, "%s",
                PickedFacetText(app.SelectedAzimuth, app.SelectedSlope, SelectedFacet, false).c_str());
    }

    const int rows = Host.ParameterRowCount();
    // Names start 0.2 inside the left edge -5a: an 800 x 600 window gives a = 1.333 and nameX =
    // -6.47; a zero height gives 0.2.
    const double aspect = Height > 0 ? double(Width) / double(Height) : 0.0;
    const float nameX = float(-5.0 * aspect + 0.2);
    const float valueX = -4.5f;
    const double step = rows <= MaxRowsAtWideStep ? WideRowStep : NarrowRowStep;
    double y = 4.5;
    for (int k = 0; k < rows; ++k) {
        const bool readOnly = IsReadOnlyText(Host.ParameterCellText(k, 3));
        // Read-only rows take the darker set; the column is 0 for the current row, 1 for rows
        // before ListedParamCount, 2 for the rest, so a current read-only row is {0.7, 0, 0}.
        const int kind = k == CurrentRow ? 0 : (k < app.ListedParamCount ? 1 : 2);
        b.SetColor(RowColors[readOnly ? 1 : 0][kind]);
        b.Print({nameX, float(y), 0.0f}, FontCourierBold12, "%s", Host.ParameterCellText(k, 0).c_str());
        b.Print({valueX, float(y), 0.0f}, FontCourierBold12, "%s", Host.ParameterCellText(k, 5).c_str());
        y = y - step;
    }

    b.SetColor(CutNameColor);
    if (app.Plugin)
        b.Print({-1.5f, 4.6f, 0.0f}, FontCourierBold16, "%s", app.Plugin->Name.c_str());

    if (app.ShowLegend) {
        struct LegendRow {
            float y;
            const char* label;
            const bool* flag;
        };
        // Labels at x = -2 and ON or OFF at x = 3, rows 0.2 apart from -3.6 down to -4.4; the
        // reset hint has no flag and so no value.
        const LegendRow legend[] = {
            {-3.6f, "Is Back planes visible (key: 'q') :", &app.BackPlanesVisible},
            {-3.8f, "Is Correct (key: 'w') :", &app.CheckCorrect},
            {-4.0f, "Is Convex (key: 'e') :", &app.CheckConvex},
            {-4.2f, "Is Broken planes (key 't') :", &app.CheckBrokenPlanes},
            {-4.4f, "   Key 'r' - Reset Cut", nullptr},
        };
        for (const LegendRow& row : legend) {
            b.SetColor(CutNameColor);
            b.Print({-2.0f, row.y, 0.0f}, FontCourierBold12, "%s", row.label);
            if (row.flag) {
                b.SetColor(LegendValueColor);
                b.Print({3.0f, row.y, 0.0f}, FontCourierBold16, "%s", *row.flag ? "ON" : "OFF");
            }
        }
    }
    b.Overlay = false;
}

void COpenGL::WriteWindowedTexts()
{
    const CGemoraApp& app = *App;
    // Without a selection the facet line is written only when it changes, but all three status
    // parts are cleared on every call.
    if (SelectedFacet < 0) {
        if (LastFacetText != NoSelectedFacetText) {
            Host.SetFacetLine(NoSelectedFacetText);
            LastFacetText = NoSelectedFacetText;
        }
        for (int part = 0; part < 3; ++part)
            Host.SetStatusText(part, std::string());
        return;
    }
    // A selected facet with a negative azimuth leaves every text as it was.
    if (app.SelectedAzimuth < 0.0) return;
    const std::string text = PickedFacetText(app.SelectedAzimuth, app.SelectedSlope, SelectedFacet, true);
    // The facet line and status part 0 change together, only when the text differs from
    // LastFacetText; parts 1 and 2 are rewritten on each call.
    if (text != LastFacetText) {
        Host.SetFacetLine(text);
        Host.SetStatusText(0, FacetNumberText(SelectedFacet));
        LastFacetText = text;
    }
    const std::vector<int>& ring = Ring(SelectedFacet).Ring;
    Host.SetStatusText(1, VertexIndexText(ring));
    const std::vector<Point3D>& v = app.Model.Vertices;
    // The ring needs at least three vertices: its first three define the plane shown in part 2.
    Host.SetStatusText(2, PlaneStatusText(v[std::size_t(ring[0])], v[std::size_t(ring[1])],
                                          v[std::size_t(ring[2])], app.GirdleDiameter));
}
