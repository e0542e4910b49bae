// Test doubles of the view's main window and window, and a small model fixture: a cube of
// edge 2 around the origin, every facet counter-clockwise seen from outside.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "COpenGL.h"
#include "GemoraApp.h"

inline void PrintTo(const ViewColor& c, std::ostream* out)
{
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline void PrintTo(const ViewVertex& v, std::ostream* out)
{
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const ViewRect& r, std::ostream* out)
{
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

struct FakeHost : ViewHost {
    bool Planes = false;
    bool Axes = false;
    bool Labels = false;
    // Rows of the parameter table: the texts of columns 0, 3 and 5.
    struct Row {
        std::string Name;
        std::string Access;
        std::string Value;
    };
    std::vector<Row> Rows;

    std::vector<std::pair<int, bool>> Steps;
    int Resets = 0;
    std::vector<std::string> FacetLines;
    std::string Status[3] = {"Facet = ", "Vertex: ", "Plane: "};
    int StatusWrites = 0;
    std::vector<int> PostedFacets;

    bool PlanesOpen() const override { return Planes; }
    bool ShowAxes() const override { return Axes; }
    bool ShowFacetLabels() const override { return Labels; }
    int ParameterRowCount() const override { return int(Rows.size()); }
    std::string ParameterCellText(int row, int column) const override
    {
        const Row& r = Rows.at(std::size_t(row));
        return column == 0 ? r.Name : column == 3 ? r.Access : column == 5 ? r.Value : "";
    }
    void StepParameterRow(int row, bool up) override { Steps.emplace_back(row, up); }
    void ResetCut() override { ++Resets; }
    void SetFacetLine(const std::string& text) override { FacetLines.push_back(text); }
    void SetStatusText(int part, const std::string& text) override
    {
        Status[part] = text;
        ++StatusWrites;
    }
    void PostSelectFacet(int facet) override { PostedFacets.push_back(facet); }
};

struct FakeWindow : ViewWindow {
    std::vector<ViewRect> Moves;
    int Focus = 0;
    std::vector<ViewCursor> Cursors;
    int Captures = 0;
    int Releases = 0;
    int Redraws = 0;
    int ColorDialogs = 0;
    bool ColorOk = true;
    std::uint32_t Color = 0;
    // A move sends the size message of the new size back, as the platform does.
    COpenGL* View = nullptr;

    void MoveWindow(const ViewRect& rect) override
    {
        Moves.push_back(rect);
        if (View) View->OnSize(0, rect.width, rect.height);
    }
    void SetFocus() override { ++Focus; }
    void SetCursor(ViewCursor cursor) override { Cursors.push_back(cursor); }
    void SetCapture() override { ++Captures; }
    void ReleaseCapture() override { ++Releases; }
    void Redraw() override { ++Redraws; }
    bool ChooseColor(std::uint32_t& colorRef) override
    {
        ++ColorDialogs;
        if (ColorOk) colorRef = Color;
        return ColorOk;
    }
};

// Vertices 0..7 at (+-1, +-1, +-1); facets top, bottom, front (-y), back (+y), left (-x),
// right (+x), in this order.
inline void FillCube(CGemoraApp& app)
{
    app.Model.Vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                          {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const std::vector<std::vector<int>> rings = {
        {4, 5, 6, 7, 4}, {0, 3, 2, 1, 0}, {0, 1, 5, 4, 0},
        {2, 3, 7, 6, 2}, {0, 4, 7, 3, 0}, {1, 2, 6, 5, 1},
    };
    app.Model.Facets.clear();
    for (const auto& r : rings)
        app.Model.Facets.push_back(FacetRing{r, 1});
    app.Model.FacetStatus.assign(rings.size(), FACET_UNTESTED);
}

enum CubeFacet { CubeTop, CubeBottom, CubeFront, CubeBack, CubeLeft, CubeRight };

// A view of 400 x 300 pixels (30 pixels per unit) over the cube, windowed.
class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() : AppPtr(std::make_unique<CGemoraApp>()), App(*AppPtr), View(App, Host)
    {
        FillCube(App);
        Window.View = &View;
        View.Window = &Window;
        View.OnSize(0, 400, 300);
    }

    // Pointer at the pixel of the eye-space point (x, y) in the 400 x 300 view.
    void PointAt(double x, double y) { View.OnMouseMove(0, int(200 + 30 * x), int(150 - 30 * y)); }

    std::unique_ptr<CGemoraApp> AppPtr;
    CGemoraApp& App;
    FakeHost Host;
    FakeWindow Window;
    COpenGL View;
};

inline std::vector<DrawItem> ItemsOf(const ViewFrame& frame, DrawKind kind)
{
    std::vector<DrawItem> items;
    for (const DrawItem& item : frame.Items) {
        if (item.Kind == kind) items.push_back(item);
    }
    return items;
}

inline std::vector<std::string> TextsOf(const ViewFrame& frame)
{
    std::vector<std::string> texts;
    for (const DrawItem& item : frame.Items) {
        if (item.Kind == DrawKind::Text) texts.push_back(item.Text);
    }
    return texts;
}
