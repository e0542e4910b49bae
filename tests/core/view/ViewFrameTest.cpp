// Each frame of the view: which facets are drawn, picked and stippled, in which order and
// colour, their labels, the axes, the full-screen overlay and the windowed texts.
#include <cmath>

#include "DiamondDLL.h"
#include "FacetAngles.h"
#include "ViewTestSupport.h"
#include "ViewTexts.h"

namespace {

constexpr ViewColor Cyan = {0.0f, 0.8f, 0.8f};  // the default line colour 0xCCCC00
// The colour of the outline drawn again over the facet under the pointer.
constexpr ViewColor Picked = {1.0f, 0.8f, 0.0f};

using ViewFrameTest = ViewFixture;

// Shortens vertex literals in the expected point lists.
ViewVertex V(float x, float y, float z)
{
    return {x, y, z};
}

TEST_F(ViewFrameTest, TheCubeFromAboveShowsItsTopPickedUnderThePointer)
{
    // The plane offset in the status text is the top's distance 1 over this diameter: 1 / 2 = 0.5
    // here, and 1 / 4 = 0.25 in the diameter test below.
    App.GirdleDiameter = 2.0;
    // (0.2, 0.3) in eye space lies inside the top square, which spans -1..1.
    PointAt(0.2, 0.3);
    const ViewFrame frame = View.DrawScene();

    // Seen along -z only the top faces the viewer; the sides are edge-on and hidden.
    ASSERT_EQ(frame.Items.size(), 2u);
    // The first item is the normal outline and the second is the picked outline drawn over it;
    // both close the ring by repeating the first vertex.
    const DrawItem& outline = frame.Items[0];
    EXPECT_EQ(outline.Kind, DrawKind::LineStrip);
    EXPECT_EQ(outline.Color, Cyan);
    EXPECT_FALSE(outline.Stipple);
    const std::vector<ViewVertex> top = {V(-1, -1, 1), V(1, -1, 1), V(1, 1, 1), V(-1, 1, 1), V(-1, -1, 1)};
    EXPECT_EQ(outline.Points, top);
    EXPECT_EQ(frame.Items[1].Color, Picked);
    EXPECT_EQ(frame.Items[1].Points, top);

    // The top's normal points straight along z, so it has no azimuth and a slope of 0; the status
    // parts show the facet number, the ring 4 5 6 7 4, and the plane's normal and offset.
    EXPECT_EQ(View.SelectedFacet, CubeTop);
    EXPECT_EQ(App.SelectedAzimuth, UndefinedAzimuth);
    EXPECT_EQ(App.SelectedSlope, 0.0);
    ASSERT_EQ(Host.FacetLines.size(), 1u);
    EXPECT_EQ(Host.FacetLines[0], "Undefined Azimuth   Slope = 0.00\xB0   Facet = 0");
    EXPECT_EQ(Host.Status[0], "   Facet = 0");
    EXPECT_EQ(Host.Status[1], " Vertex index:   4  5  6  7  4");
    EXPECT_EQ(Host.Status[2], "    Plane :  {  {    0.00000   -0.00000    1.00000  }    0.50000  }");

    // The frame carries the fixture's projection and viewport, line width 1, the stipple factor
    // and pattern used for back facets, and an identity model view.
    EXPECT_TRUE(frame.HasProjection);
    EXPECT_EQ(frame.ViewportWidth, 400);
    EXPECT_EQ(frame.ViewportHeight, 300);
    EXPECT_EQ(frame.LineWidth, 1.0f);
    EXPECT_EQ(frame.StippleFactor, 4);
    EXPECT_EQ(frame.StipplePattern, 0x5555);
    EXPECT_EQ(frame.ModelView, ViewMatrix().m);
}

TEST_F(ViewFrameTest, VerticesAreScaledByTheZoomInSinglePrecision)
{
    // Moving vertex 4 to x 0.1 makes the zoomed value 0.1f * 1.1f, whose rounding shows whether
    // the scaling is done in float.
    App.Model.Vertices[4] = {0.1, -1, 1};
    View.Zoom = 1.1f;
    const ViewFrame frame = View.DrawScene();
    ASSERT_FALSE(frame.Items.empty());
    // Exact equality holds only if the product is computed in single precision.
    EXPECT_EQ(frame.Items[0].Points[0].x, 0.1f * 1.1f);
    EXPECT_EQ(frame.Items[0].Points[1].x, 1.1f);
}

TEST_F(ViewFrameTest, BackFacetsAreStippledWhenVisibleAndNeverPicked)
{
    // Turned 180 degrees about x, the bottom faces the viewer: the five other facets are stippled,
    // the bottom is solid and picked, and its picked outline makes seven strips.
    App.BackPlanesVisible = true;
    View.OnViewCommand(VC_PRESET_X180);  // upside down: the bottom faces the viewer
    PointAt(0.0, 0.0);
    const ViewFrame frame = View.DrawScene();
    const auto strips = ItemsOf(frame, DrawKind::LineStrip);
    ASSERT_EQ(strips.size(), 7u);  // six facets and the picked outline
    // The strips come in facet order with the picked outline last, so the first six are facets
    // 0..5.
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(strips[std::size_t(f)].Stipple, f != CubeBottom) << f;
    EXPECT_EQ(View.SelectedFacet, CubeBottom);

    // With back planes hidden, only the bottom and its picked outline are left.
    App.BackPlanesVisible = false;
    EXPECT_EQ(ItemsOf(View.DrawScene(), DrawKind::LineStrip).size(), 2u);
}

TEST_F(ViewFrameTest, ClockwiseMoveDrawsAndPicksTheFacetsTurnedAway)
{
    // With the winding sense reversed, the bottom, which faces away from this view, is drawn and
    // picked, and no facet is flagged for wrong winding.
    App.ClockwiseMove = true;
    PointAt(0.5, 0.5);
    const ViewFrame frame = View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, CubeBottom);
    EXPECT_TRUE(View.WrongWindingFacets.empty());
    ASSERT_EQ(ItemsOf(frame, DrawKind::LineStrip).size(), 2u);
}

TEST_F(ViewFrameTest, AFacetCountsAsFrontOnlyAboveTheEyeSpaceLimit)
{
    // A triangle whose outward normal has the eye-space z given, one unit from the origin.
    auto pickWithNormalZ = [this](double c) {
        const double s = std::sqrt(1.0 - c * c);
        const Vector3D n(s, 0.0, c), e1(0.0, 1.0, 0.0), e2(-c, 0.0, s);
        App.Model.Vertices = {n, n + e1, n + e2};
        App.Model.Facets = {FacetRing{{0, 1, 2, 0}, 1}};
        App.Model.FacetStatus = {FACET_OK};
        return View.PickFacet(0);
    };
    // The limit lies between 0.00009 and 0.00011: the first is hidden and the second is front.
    EXPECT_EQ(pickWithNormalZ(0.00009), PICK_HIDDEN);
    EXPECT_EQ(pickWithNormalZ(0.00011), PICK_FRONT);
    App.BackPlanesVisible = true;
    // With back planes shown, the facet below the limit is stippled instead of hidden.
    EXPECT_EQ(pickWithNormalZ(0.00009), PICK_STIPPLED);
}

TEST_F(ViewFrameTest, ACollinearStartIsABackFacet)
{
    // The first three corners lie on one line, so the facet counts as back-facing even though the
    // whole ring turns counterclockwise seen from +z.
    App.Model.Vertices = {{-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    App.Model.Facets = {FacetRing{{0, 1, 2, 3, 0}, 1}};
    EXPECT_EQ(View.PickFacet(0), PICK_HIDDEN);
}

TEST_F(ViewFrameTest, TheHitTestUsesTheProjectionScaleInATallView)
{
    View.OnSize(0, 300, 600);  // 60 pixels per unit on both axes
    View.OnMouseMove(0, 150 + 48, 300 - 48);  // the eye-space point (0.8, 0.8)
    View.DrawScene();
    // (0.8, 0.8) is inside the top square, which spans -1..1.
    EXPECT_EQ(View.SelectedFacet, CubeTop);
    View.OnMouseMove(0, 150 + 61, 300);  // just right of the top's edge at x = 1
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, -1);
}

TEST_F(ViewFrameTest, TheHitTestFollowsZoomAndPan)
{
    // Zoom 0.5 shrinks the top to half-width 0.5, and the translation centres it at (2, 1): (0, 0)
    // misses it, while (2.4, 1.4) is 0.4 from the centre on each axis and so hits.
    View.Zoom = 0.5f;
    View.ModelView.Translate(2.0, 1.0, 0.0);
    PointAt(0.0, 0.0);
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, -1);
    PointAt(2.4, 1.4);
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, CubeTop);
    // A facet far larger than the window still holds the pointer.
    View.Zoom = 1e20f;
    View.ModelView.LoadIdentity();
    PointAt(0.0, 0.0);
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, CubeTop);
}

TEST_F(ViewFrameTest, TheLastFacetUnderThePointerWins)
{
    // A copy of the top becomes facet 6 with the same ring; both hold the pointer, and the higher
    // index is kept.
    App.Model.Facets.push_back(App.Model.Facets[CubeTop]);
    App.Model.FacetStatus.push_back(FACET_OK);
    PointAt(0.0, 0.0);
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, 6);
}

TEST_F(ViewFrameTest, TheSelectionLastsBetweenFramesOnlyWhileThePlanesTableIsOpen)
{
    // While the planes table is closed, the hit test replaces a selection set by message, and (3,
    // 3) hits nothing.
    PointAt(3.0, 3.0);  // over no facet
    View.OnSelectFacet(CubeLeft);
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, -1);

    // With the table open the selection survives a frame, although the left side is edge-on from
    // above.
    Host.Planes = true;
    View.OnSelectFacet(CubeLeft);
    const ViewFrame frame = View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, CubeLeft);
    // The picked outline is drawn whichever way the facet faces.
    EXPECT_EQ(frame.Items.back().Color, Picked);

    // A selection the model no longer has is dropped.
    View.SelectedFacet = 9;
    // Index 9 is past the six facets and is cleared to -1.
    View.DrawScene();
    EXPECT_EQ(View.SelectedFacet, -1);
}

TEST_F(ViewFrameTest, OutlinesTurningTheWrongWayAreDrawnAgainInTheCurrentColour)
{
    App.Model.Facets[CubeTop].Ring = {4, 7, 6, 5, 4};  // clockwise seen from outside
    // With fill on, the top comes out as a polygon in scheme 0's colour, followed by its outline
    // in that same colour, not the line colour.
    App.FacetFill = true;
    App.ColorScheme = 0;
    App.FacetColors[0][CubeTop][0] = 0.25f;
    const ViewFrame frame = View.DrawScene();
    EXPECT_EQ(View.WrongWindingFacets, std::vector<int>{CubeTop});
    ASSERT_EQ(frame.Items.size(), 2u);
    EXPECT_EQ(frame.Items[0].Kind, DrawKind::Polygon);
    EXPECT_EQ(frame.Items[1].Kind, DrawKind::LineStrip);
    EXPECT_EQ(frame.Items[1].Color, frame.Items[0].Color);
    EXPECT_EQ(frame.Items[1].Color.r, 0.25f);
}

TEST_F(ViewFrameTest, FacetDrawingModesAndWarningColours)
{
    // These are the expected colours for fill, a facet that is not convex, a broken facet and a
    // model that is not valid; none is a marker meaning the item must be absent.
    const ViewColor facet = {0.1f, 0.2f, 0.3f};
    const ViewColor notConvex = {0.6f, 0.3f, 0.0f};
    const ViewColor broken = {1.0f, 0.0f, 0.0f};
    const ViewColor invalid = {0.8f, 0.2f, 0.0f};
    const ViewColor none = {-1, -1, -1};
    struct Case {
        bool fill, edge, valid, checkConvex, checkBroken;
        int status;
        ViewColor polygon, line;  // none: not drawn
    };
    // Without fill the outline is always drawn; with fill it is drawn only when edges are on; each
    // status colour needs its check turned on; an invalid model colours the outline over any
    // status, and the polygon too, but only when edges are on.
    const Case cases[] = {
        {false, false, true, true, true, FACET_OK, none, Cyan},
        {false, true, true, true, true, FACET_NOT_CONVEX, none, notConvex},
        {false, false, true, false, true, FACET_NOT_CONVEX, none, Cyan},
        {false, false, true, true, true, FACET_BROKEN, none, broken},
        {false, false, true, true, false, FACET_BROKEN, none, Cyan},
        {false, false, false, true, true, FACET_BROKEN, none, invalid},
        {true, false, false, true, true, FACET_BROKEN, facet, none},
        {true, true, true, true, true, FACET_NOT_CONVEX, facet, notConvex},
        {true, true, false, true, true, FACET_OK, invalid, invalid},
    };
    App.ColorScheme = 2;
    App.FacetColors[2][CubeTop][0] = facet.r;
    App.FacetColors[2][CubeTop][1] = facet.g;
    App.FacetColors[2][CubeTop][2] = facet.b;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << c.edge << c.valid << c.checkConvex << c.checkBroken
                                        << " status " << c.status);
        App.FacetFill = c.fill;
        App.FacetEdge = c.edge;
        App.ModelValid = c.valid;
        App.CheckConvex = c.checkConvex;
        App.CheckBrokenPlanes = c.checkBroken;
        App.Model.FacetStatus[CubeTop] = c.status;
        // The pointer is off the cube, so no picked outline adds a strip.
        PointAt(5.0, 5.0);
        const ViewFrame frame = View.DrawScene();
        const auto polygons = ItemsOf(frame, DrawKind::Polygon);
        const auto strips = ItemsOf(frame, DrawKind::LineStrip);
        ASSERT_EQ(polygons.size(), c.polygon == none ? 0u : 1u);
        ASSERT_EQ(strips.size(), c.line == none ? 0u : 1u);
        if (!polygons.empty()) {
            EXPECT_EQ(polygons[0].Color, c.polygon);
        }
        if (!strips.empty()) {
            EXPECT_EQ(strips[0].Color, c.line);
        }
    }
}

TEST_F(ViewFrameTest, BrokenFacetsComeLastWithoutIndicesOrLabels)
{
    App.IndexAll = true;
    Host.Labels = true;
    App.FacetNames[CubeTop] = "Table";
    App.FacetNames[CubeBottom] = "Culet";
    App.Model.FacetStatus[CubeTop] = FACET_BROKEN;
    View.OnViewCommand(VC_PRESET_X90);
    // The broken top is drawn last in red starting at vertex (-1, -1, 1) and gets neither indices
    // nor its name; the bottom faces away, and the back has no name.
    View.OnViewCommand(VC_ROTATE_X_NEG);  // the back and, tilted a little, the top face the viewer
    PointAt(5.0, 5.0);
    const ViewFrame frame = View.DrawScene();
    ASSERT_FALSE(frame.Items.empty());
    const DrawItem& last = frame.Items.back();
    EXPECT_EQ(last.Kind, DrawKind::LineStrip);
    EXPECT_EQ(last.Color, (ViewColor{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(last.Points[0], V(-1, -1, 1));
    // Only the back facet's five ring entries are labelled.
    EXPECT_EQ(TextsOf(frame), (std::vector<std::string>{"2", "3", "7", "6", "2"}));
}

TEST_F(ViewFrameTest, VertexIndicesPerCrownGirdleAndPavilion)
{
    // A front triangle through vertices 3, 12 and 35.
    App.Model.Vertices.assign(40, Point3D(0, 0, 0));
    App.Model.Vertices[3] = {0, 0, 1};
    App.Model.Vertices[12] = {1, 0, 1};
    App.Model.Vertices[35] = {0, 1, 1};
    App.Model.Facets = {FacetRing{{3, 12, 35, 3}, 1}};
    App.Model.FacetStatus = {FACET_OK};
    // With the blocks 10, 20 and 10 after the total 40: 3 falls in the first block and shows as 3;
    // 12 falls in the second, which starts at 10, and shows as 2; 35 falls in the third, which
    // starts at 30, and shows as 5.
    App.CutVertexInfo = {40, 10, 20, 10};
    App.HasCutVertex = true;
    App.IndexAll = true;
    App.CrGdPav = true;
    PointAt(5.0, 5.0);
    const ViewColor crownPavilion = ColorFromCode(App.IndexCrownPavilionColor);
    const ViewColor girdle = ColorFromCode(App.IndexGirdleColor);

    // Collects each index text with its colour, and checks that every one uses Arial 10.
    auto texts = [this] {
        std::vector<std::pair<std::string, ViewColor>> out;
        for (const DrawItem& item : View.DrawScene().Items) {
            if (item.Kind == DrawKind::Text) {
                EXPECT_EQ(item.Font, FontArial10);
                out.emplace_back(item.Text, item.Color);
            }
        }
        return out;
    };
    // Compares text and colour pair by pair, in order.
    auto same = [](const std::vector<std::pair<std::string, ViewColor>>& a,
                   const std::vector<std::pair<std::string, ViewColor>>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].first != b[i].first || !(a[i].second == b[i].second)) return false;
        return true;
    };
    EXPECT_TRUE(same(texts(), {{"3", crownPavilion}, {"2", girdle}, {"5", crownPavilion}, {"3", crownPavilion}}));

    // A total of zero turns off block numbering, and with it every index text.
    App.CutVertexInfo.nAll = 0;
    EXPECT_TRUE(texts().empty());

    // Without block numbering, the raw indices are shown in the all-indices colour.
    App.CrGdPav = false;
    const ViewColor all = ColorFromCode(App.IndexAllColor);
    EXPECT_TRUE(same(texts(), {{"3", all}, {"12", all}, {"35", all}, {"3", all}}));

    // The picked facet's indices.
    App.IndexAll = false;
    App.IndexSelected = true;
    PointAt(0.2, 0.2);
    EXPECT_TRUE(same(texts(), {{"3", {1, 0, 0}}, {"12", {1, 0, 0}}, {"35", {1, 0, 0}}, {"3", {1, 0, 0}}}));
    App.CrGdPav = true;  // nAll is not looked at here
    const ViewColor dark = {0.7f, 0.0f, 0.0f}, violet = {0.8f, 0.0f, 0.8f};
    EXPECT_TRUE(same(texts(), {{"3", dark}, {"2", violet}, {"5", dark}, {"3", dark}}));
}

TEST_F(ViewFrameTest, FacetLabelsAtTheRingCentreByName)
{
    // Labels are on, and each label is expected in the colour that TextColor sets.
    Host.Labels = true;
    App.TextColor = 0x0000FF;
    struct Case {
        const char* name;
        const char* text;  // null: no label
        int font;
    };
    // A name starting with "<", and an empty name, give no label; "T-3" is cut at the dash to "T";
    // "-x" gives an empty label that is still drawn; "Table" uses the larger font.
    const Case cases[] = {
        {"<", nullptr, 0},
        {"", nullptr, 0},
        {"T-3", "T", FontCourierBold12},
        {"-x", "", FontCourierBold12},
        {"Table", "Table", FontCourierBold20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App.FacetNames[CubeTop] = c.name;
        const auto texts = ItemsOf(View.DrawScene(), DrawKind::Text);
        if (!c.text) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        // The label sits at the mean of the five ring entries: x = (-1 + 1 + 1 - 1 - 1) / 5 =
        // -0.2, and y gives the same.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, c.text);
        EXPECT_EQ(texts[0].Font, c.font);
        EXPECT_EQ(texts[0].Color, (ViewColor{1, 0, 0}));
        // Five entries, the first corner (-1, -1) counted twice.
        EXPECT_EQ(texts[0].Points[0], V(-0.2f, -0.2f, 1.0f));
    }
}

TEST_F(ViewFrameTest, AxesInModelUnitsWhateverTheZoom)
{
    // No facets with axes on at zoom 3: three two-point axes reaching 1, then three sets of marks
    // with 8, 10 and 10 points, in x, y, z order.
    App.Model.Facets.clear();
    Host.Axes = true;
    View.Zoom = 3.0f;
    const ViewFrame frame = View.DrawScene();
    const auto lines = ItemsOf(frame, DrawKind::Lines);
    ASSERT_EQ(lines.size(), 6u);
    const ViewColor colors[3] = {{1, 0.5f, 0.5f}, {0.5f, 1, 0.5f}, {0.5f, 0.5f, 1}};
    const std::size_t marks[3] = {8, 10, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[std::size_t(i)].Color, colors[i]);
        EXPECT_EQ(lines[std::size_t(i)].Points.size(), 2u);
        EXPECT_EQ(lines[std::size_t(i) + 3].Color, colors[i]);
        EXPECT_EQ(lines[std::size_t(i) + 3].Points.size(), marks[i]);
    }
    EXPECT_EQ(lines[0].Points[1], V(1, 0, 0));
    EXPECT_EQ(lines[2].Points[1], V(0, 0, 1));
    // The first z mark sits past the axis end, at z 1.3.
    EXPECT_EQ(lines[5].Points[0], V(0, -0.1f, 1.3f));
}

TEST_F(ViewFrameTest, WithNoModelOnlyTheAxesAreDrawnAndNoFacetIsNamed)
{
    // With an empty model, two frames write "No selected facet" once and empty the three status
    // parts on each frame, 3 x 2 = 6 writes.
    App.Model.Facets.clear();
    App.Model.Vertices.clear();
    App.Model.FacetStatus.clear();
    View.DrawScene();
    View.DrawScene();
    EXPECT_EQ(Host.FacetLines, std::vector<std::string>{"No selected facet"});
    EXPECT_EQ(Host.StatusWrites, 6);  // the three parts emptied on every frame
    for (const std::string& part : Host.Status)
        EXPECT_EQ(part, "");
}

TEST_F(ViewFrameTest, UnusableRingsAreSkipped)
{
    // Facet 6 has only two entries, and facet 7 uses vertex 60, which the cube does not have; both
    // are skipped, and a selection of 7 is cleared even with the table open.
    App.Model.Facets.push_back(FacetRing{{4, 5}, 1});
    App.Model.Facets.push_back(FacetRing{{4, 5, 60, 4}, 1});
    App.Model.FacetStatus.assign(App.Model.Facets.size(), FACET_OK);
    Host.Planes = true;
    View.SelectedFacet = 7;
    const ViewFrame frame = View.DrawScene();
    EXPECT_EQ(ItemsOf(frame, DrawKind::LineStrip).size(), 1u);
    EXPECT_EQ(View.SelectedFacet, -1);
}

TEST_F(ViewFrameTest, TheFacetLineIsWrittenOnlyWhenItChanges)
{
    // The top's front edge drops to z 0.5, so it rises 0.5 over a run of 2, a slope of atan(0.25),
    // about 14.04 degrees; the normal leans towards -y, giving azimuth 270.
    App.Model.Vertices[4] = {-1, -1, 0.5};  // tilt the top towards -y
    App.Model.Vertices[5] = {1, -1, 0.5};
    PointAt(0.0, 0.0);
    View.DrawScene();
    // The second frame has the same text, so only one line is written.
    View.DrawScene();
    ASSERT_EQ(Host.FacetLines.size(), 1u);
    char expected[80];
    const double slope = std::atan2(0.5, 2.0) * 180.0 / 3.141592653589793;
    std::snprintf(expected, sizeof expected, "Azimuth = 270.00\xB0   Slope = %3.2f\xB0   Facet = 0", slope);
    EXPECT_EQ(Host.FacetLines[0], expected);
    EXPECT_NEAR(App.SelectedAzimuth, 270.0, 1e-9);

    // A selection without an azimuth writes nothing.
    Host.Planes = true;
    App.SelectedAzimuth = -1000.0;
    View.OnSelectFacet(CubeFront);
    const int writes = Host.StatusWrites;
    PointAt(5.0, 5.0);
    View.DrawScene();
    EXPECT_EQ(Host.StatusWrites, writes);
    EXPECT_EQ(Host.FacetLines.size(), 1u);
}

TEST_F(ViewFrameTest, ThePlaneIsUndefinedWithoutAGirdleDiameter)
{
    PointAt(0.0, 0.0);
    // Both 0 and 1001 give an undefined plane, while 4 gives 1 / 4 = 0.25.
    for (double diameter : {0.0, 1001.0}) {
        App.GirdleDiameter = diameter;
        View.DrawScene();
        EXPECT_EQ(Host.Status[2], "    Plane :  undefined") << diameter;
    }
    App.GirdleDiameter = 4.0;
    View.DrawScene();
    EXPECT_EQ(Host.Status[2], "    Plane :  {  {    0.00000   -0.00000    1.00000  }    0.25000  }");
}

TEST_F(ViewFrameTest, ANewScreenColourShowsFromTheSecondFrame)
{
    // The first frame clears to black; a changed screen colour shows one frame late in DrawScene.
    const ViewFrame first = View.DrawScene();
    EXPECT_EQ(first.ClearColor, (ViewColor{0, 0, 0}));
    App.ScreenColor = 0xF5F5F0;
    EXPECT_EQ(View.DrawScene().ClearColor, (ViewColor{0, 0, 0}));
    EXPECT_EQ(View.DrawScene().ClearColor, ColorFromCode(0xF5F5F0));
    // The frame a window shows has the new colour at once, and stays as it was otherwise.
    App.ScreenColor = 0x202020;
    // SettledFrame uses the new colour at once and otherwise matches a normal frame.
    EXPECT_EQ(View.SettledFrame().ClearColor, ColorFromCode(0x202020));
    EXPECT_EQ(View.SettledFrame(), View.DrawScene());
}

TEST(ViewTexts, PickedFacetLinesWindowedAndFullScreen)
{
    struct Case {
        double azimuth, slope;
        int facet;
        bool windowed;
        const char* text;
    };
    // Windowed text puts a degree sign after each angle; full screen puts a space after the
    // azimuth in its place and nothing after the slope.
    const Case cases[] = {
        {45.5, 30.25, 7, true, "Azimuth = 45.50\xB0   Slope = 30.25\xB0   Facet = 7"},
        {45.5, 30.25, 7, false, "Azimuth = 45.50    Slope = 30.25   Facet = 7"},
        // Only an azimuth above 10000 is undefined, and it gets no degree sign.
        {10000.0, 90.0, 12, true, "Azimuth = 10000.00\xB0   Slope = 90.00\xB0   Facet = 12"},
        {10000.5, 0.0, 0, true, "Undefined Azimuth   Slope = 0.00\xB0   Facet = 0"},
        {UndefinedAzimuth, 0.0, 3, false, "Undefined Azimuth    Slope = 0.00   Facet = 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickedFacetText(c.azimuth, c.slope, c.facet, c.windowed), c.text);
    // Each index is written with two spaces before it, after a label that starts with one space.
    EXPECT_EQ(FacetNumberText(7), "   Facet = 7");
    EXPECT_EQ(VertexIndexText({1, 12, 3, 1}), " Vertex index:   1  12  3  1");
}

// ---------------------------------------------------------------------------------
// Full-screen overlay
// ---------------------------------------------------------------------------------

class ViewOverlay : public ViewFixture {
protected:
    // Full screen with the legend off and the pointer off the cube, so only the texts under test
    // appear.
    ViewOverlay()
    {
        View.FullScreen = true;
        App.ShowLegend = false;
        PointAt(5.0, 5.0);
    }
    // The overlay's texts with their positions and colours.
    std::vector<DrawItem> Texts(const ViewFrame& frame)
    {
        auto texts = ItemsOf(frame, DrawKind::Text);
        for (const DrawItem& t : texts)
            EXPECT_TRUE(t.Overlay) << t.Text;
        return texts;
    }
};

TEST_F(ViewOverlay, RowsStepByTwoTenthsUpToFortyRowsAndByLessBeyond)
{
    // Each row gives two texts, name and value: 40 rows step 0.2 down from 4.5, and 41 rows step
    // 0.14, so the last row is at 4.5 - 40 x 0.14 = -1.1.
    for (int rows : {40, 41}) {
        Host.Rows.assign(std::size_t(rows), {"Name", "WR", "1.00"});
        const ViewFrame frame = View.DrawScene();
        const auto texts = Texts(frame);
        ASSERT_EQ(texts.size(), std::size_t(2 * rows));
        const double step = rows == 40 ? 0.2 : 0.14;
        EXPECT_EQ(texts[0].Points[0].y, 4.5f);
        EXPECT_NEAR(texts.back().Points[0].y, 4.5 - (rows - 1) * step, 1e-5);
        // The name starts 0.2 in from the left edge at -5 x 4/3, about -6.467; the value sits at
        // -4.5.
        EXPECT_NEAR(texts[0].Points[0].x, -5.0 * 400 / 300 + 0.2, 1e-6);
        EXPECT_EQ(texts[1].Points[0].x, -4.5f);
        EXPECT_EQ(texts[0].Font, FontCourierBold12);
        EXPECT_EQ(texts[1].Text, "1.00");
    }
    // Forty rows end at -3.3.
    Host.Rows.resize(40);
    // 4.5 - 39 x 0.2 = -3.3.
    EXPECT_NEAR(Texts(View.DrawScene()).back().Points[0].y, -3.3, 1e-5);
}

TEST_F(ViewOverlay, RowColoursByCurrentListedProbedAndAccess)
{
    // Case is ignored when matching read-only, so "read ONLY" and "Read only" both count; rows
    // below ListedParamCount 2 are listed, and other writable rows are probed.
    Host.Rows = {{"a", "WR", "1"}, {"b", "WR", "2"}, {"c", "WR", "3"},
                 {"d", "read ONLY", "4"}, {"e", "Read only", "5"}, {"f", "Read only", "6"}};
    App.ListedParamCount = 2;
    View.CurrentRow = 0;
    auto rowColors = [this] {
        std::vector<ViewColor> colors;
        const auto texts = Texts(View.DrawScene());
        for (std::size_t i = 0; i < texts.size(); i += 2)
            colors.push_back(texts[i].Color);
        return colors;
    };
    const ViewColor current = {1, 0, 0}, listed = {1, 0.6f, 1}, probed = {0.3f, 0.5f, 0.3f};
    const ViewColor currentRO = {0.7f, 0, 0}, otherRO = {0.8f, 0.8f, 0.8f};
    EXPECT_EQ(rowColors(), (std::vector<ViewColor>{current, listed, probed, otherRO, otherRO, otherRO}));
    // When current row 4 is read-only it turns dark red, and row 0 falls back to listed.
    View.CurrentRow = 4;
    EXPECT_EQ(rowColors(), (std::vector<ViewColor>{listed, listed, probed, otherRO, currentRO, otherRO}));
}

TEST_F(ViewOverlay, PickedFacetCutNameAndLegend)
{
    // A plug-in named "Cube", the legend on and a selected facet with angles give the full-screen
    // facet line, the cut name and four toggles with their states, then the reset key.
    auto plugin = std::make_unique<CDiamondDLL>(App);
    plugin->Name = "Cube";
    App.Plugin = std::move(plugin);
    App.ShowLegend = true;
    App.CheckCorrect = false;
    App.SelectedAzimuth = 45.5;
    App.SelectedSlope = 30.25;
    Host.Planes = true;
    View.SelectedFacet = CubeTop;
    const auto texts = Texts(View.DrawScene());

    std::vector<std::string> strings;
    for (const DrawItem& t : texts)
        strings.push_back(t.Text);
    const std::vector<std::string> expected = {
        "Azimuth = 45.50    Slope = 30.25   Facet = 0",
        "Cube",
        "Is Back planes visible (key: 'q') :", "OFF",
        "Is Correct (key: 'w') :", "OFF",
        "Is Convex (key: 'e') :", "ON",
        "Is Broken planes (key 't') :", "ON",
        "   Key 'r' - Reset Cut",
    };
    EXPECT_EQ(strings, expected);
    EXPECT_EQ(texts[0].Points[0], V(-2.0f, -4.8f, 0.0f));
    EXPECT_EQ(texts[0].Color, (ViewColor{1, 0.2f, 0.2f}));
    EXPECT_EQ(texts[0].Font, FontCourierBold16);
    EXPECT_EQ(texts[1].Points[0], V(-1.5f, 4.6f, 0.0f));
    EXPECT_EQ(texts[2].Color, (ViewColor{1, 0.6f, 0.6f}));
    EXPECT_EQ(texts[2].Points[0], V(-2.0f, -3.6f, 0.0f));
    EXPECT_EQ(texts[2].Font, FontCourierBold12);
    EXPECT_EQ(texts[3].Color, (ViewColor{1, 0, 0}));
    EXPECT_EQ(texts[3].Points[0], V(3.0f, -3.6f, 0.0f));
    EXPECT_EQ(texts[3].Font, FontCourierBold16);
    EXPECT_EQ(texts[4].Color, (ViewColor{1, 0.6f, 0.6f}));
    EXPECT_EQ(texts.back().Points[0], V(-2.0f, -4.4f, 0.0f));
    // The overlay replaces the facet line and the status bar.
    EXPECT_TRUE(Host.FacetLines.empty());
    EXPECT_EQ(Host.StatusWrites, 0);
}

TEST_F(ViewOverlay, TextsAreCutToThePrintBuffer)
{
    auto plugin = std::make_unique<CDiamondDLL>(App);
    // A 300-character plug-in name and a 400-character row name are each cut to PrintBufferSize -
    // 1 characters; the row's texts come before the name.
    plugin->Name = std::string(300, 'n');
    App.Plugin = std::move(plugin);
    Host.Rows = {{std::string(400, 'p'), "WR", "1.00"}};
    const auto texts = Texts(View.DrawScene());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, std::string(PrintBufferSize - 1, 'p'));
    EXPECT_EQ(texts[2].Text, std::string(PrintBufferSize - 1, 'n'));
}

TEST_F(ViewOverlay, WithoutPlugInOrRowsOnlyTheLegendIsDrawn)
{
    // With no plug-in and no rows, only the legend is left: four label and state pairs plus the
    // reset line, nine texts in all.
    App.ShowLegend = true;
    const auto texts = Texts(View.DrawScene());
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0].Text, "Is Back planes visible (key: 'q') :");
}

}  // namespace
