// Tests of the model writers: the exact texts of every file for the Cube fixture against
// expected files, the layouts' edge cases on small hand-made models, the array types of the
// scripts, the file-name stem, and the refusal of numbers that are not finite.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <functional>
#include <limits>

#include "ExportMesh.h"
#include "ExportWriters.h"
#include "FilesTestSupport.h"
#include "GemoraApp.h"
#include "HostTestSupport.h"

namespace {

// Reads the expected file from FILES_EXPECTED_DIR; ExpectFile takes an empty result to mean that
// the file is missing.
std::string Expected(const std::string& name) { return ReadWhole(std::string(FILES_EXPECTED_DIR) + "/" + name); }

// The text of the WebGL script called name, or empty without one.
std::string ScriptText(const WebGLExport& e, const std::string& name)
{
    // The first script with the given name wins.
    for (const ExportFile& file : e.Scripts.Files)
        if (file.Name == name) return file.Text;
    return {};
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        // Both streams are read in step, one line at a time.
        const bool ga = bool(std::getline(sa, la)), gb = bool(std::getline(sb, lb));
        // Both ran out on the same line with no line differing, so only a final line end can tell
        // the texts apart.
        if (!ga && !gb) return "texts differ only in their last line end";
        if (la != lb || ga != gb) return "line " + std::to_string(line) + ": \"" + la + "\" expected \"" + lb + "\"";
    }
}

// A missing expected file fails the test and writes the text made for a person to look at.
void ExpectFile(const ExportFile& file, const std::string& name, const std::string& expectedFile)
{
    EXPECT_EQ(file.Name, name);
    const std::string expected = Expected(expectedFile);
    // Rather than failing silently, the text that was made is written to FILES_ACTUAL_DIR so it
    // can be checked and turned into the expected file.
    if (expected.empty()) {
        ::mkdir(FILES_ACTUAL_DIR, 0755);
        WriteWhole(std::string(FILES_ACTUAL_DIR) + "/" + expectedFile, file.Text);
        ADD_FAILURE() << "no expected file " << expectedFile << "; the text made is in " << FILES_ACTUAL_DIR;
        return;
    }
    // The whole texts are compared, but only their first differing line is reported.
    EXPECT_TRUE(file.Text == expected) << expectedFile << ": " << FirstDifference(file.Text, expected);
}

// The writers read the export mesh from Model.ExportFacets, so SetUp stores the mesh there once
// the model is built.
class CubeExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(app.LoadPlugin(CubePath), ATTACH_FAILED);
        ASSERT_TRUE(app.RebuildModel());
        app.Model.ExportFacets = BuildExportMesh(*app.Plugin, app.Model, app);
    }
    CGemoraApp app;
};

TEST_F(CubeExport, ObjAndStlFilesAreTheExpectedTexts)
{
    const ExportFiles triangles = ExportObjTriangles(app.Model, app.Plugin->Name);
    const ExportFiles facets = ExportObjFacets(app.Model, app.Plugin->Name);
    const ExportFiles stl = ExportStl(app.Model, app.Plugin->Name);
    // Each writer gives one file, and Finite is true because every number in the cube is finite.
    for (const ExportFiles* f : {&triangles, &facets, &stl}) {
        ASSERT_EQ(f->Files.size(), 1u);
        EXPECT_TRUE(f->Finite);
    }
    // Both OBJ layouts use the same file name; only their texts differ, each checked against its
    // own expected file.
    ExpectFile(triangles.Files[0], "Cube.obj", "Cube-triangles.obj");
    ExpectFile(facets.Files[0], "Cube.obj", "Cube-facets.obj");
    ExpectFile(stl.Files[0], "Cube.stl", "Cube.stl");
}

TEST_F(CubeExport, WebGLFilesAndTheirCountsAreTheExpectedTexts)
{
    // Seven scripts in a fixed order, checked by position; the counts are index counts: 48 is two
    // for each of 24 outline edges and 36 is three for each of 12 triangles.
    const WebGLExport e = ExportWebGL(*app.Plugin, app.Model, app);
    EXPECT_TRUE(e.Scripts.Finite);
    const char* names[] = {"Vertex_A.js", "Color_A.js", "Vertex_B.js", "Index_B.js",
                           "Color_B.js",  "data.js",    "data_light.js"};
    ASSERT_EQ(e.Scripts.Files.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        ExpectFile(e.Scripts.Files[i], names[i], names[i]);
    // Six squares: 24 outline vertices, 12 triangles.
    EXPECT_EQ(e.CountMessage(), "nVertex = 8\nnLines = 48\nnTriangles = 36\n");
}

TEST_F(CubeExport, AllDataFilesAreTheExpectedTexts)
{
    // Faces.js must appear word for word inside data.js, the same array of faces written by two
    // exports.
    const ExportFiles e = ExportAllData(app.Model);
    EXPECT_TRUE(e.Finite);
    const char* names[] = {"Faces.js", "IndexTriangle.js", "VertexTriangle.js"};
    ASSERT_EQ(e.Files.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        ExpectFile(e.Files[i], names[i], names[i]);
    // The faces of data.js and of Faces.js are the same array.
    const std::string data = ScriptText(ExportWebGL(*app.Plugin, app.Model, app), "data.js");
    EXPECT_NE(data.find(e.Files[0].Text), std::string::npos);
}

// A hand-made model: a triangle (0, 7, 3) as facet 5 behind four empty facets is enough for
// the OBJ writers, which read the vertices and the export mesh only.
CutModel TriangleModel()
{
    // Vertices 0 to 7 all exist so that indices 7 and 3 are valid; only Ring, Fan and Normal of
    // facet 5 are set.
    CutModel model;
    model.Vertices.assign(8, Point3D(0, 0, 0));
    model.Vertices[7] = Point3D(-0.25, 1, 0);
    model.Vertices[3] = Point3D(0, 0, 1);
    model.ExportFacets.resize(5);
    ExportFacet& e = model.ExportFacets[4];
    e.Ring = {0, 7, 3, 0};
    e.Fan = {{0, 7, 3}};
    e.Normal = {1.0f, 0.0f, 0.0f};
    return model;
}

TEST(ObjLayout, FaceLinesOfATriangleFacet)
{
    const CutModel model = TriangleModel();
    const std::string triangles = ExportObjTriangles(model, "T").Files[0].Text;
    const std::string facets = ExportObjFacets(model, "T").Files[0].Text;
    // OBJ indices are one-based, so vertices 0, 7 and 3 print as 1, 8 and 4; the normal index 5 is
    // the facet number. Empty facets leave blank lines in the triangles layout and bare "f " lines
    // in the facets layout, which puts two spaces after each corner.
    EXPECT_NE(triangles.find("\nv -0.250000 1.000000 0.000000\n"), std::string::npos);
    EXPECT_NE(triangles.find("\n\n\n\nf 1//5 8//5 4//5\n"), std::string::npos);
    EXPECT_TRUE(triangles.ends_with("vn 1.000000 0.000000 0.000000\n\n\n\nf 1//5 8//5 4//5\n"));
    EXPECT_TRUE(facets.ends_with("vn 1.000000 0.000000 0.000000\nf \nf \nf \nf \nf 1//5  8//5  4//5  \n"));
}

TEST(ObjLayout, VerticesAreRoundedToSinglePrecisionAndStlCornersAreNot)
{
    CGemoraApp app;
    CutModel model;
    // Every component prints the same at six decimals whether taken as float or double; only the
    // 2^24 + 1 case below tells the two apart.
    const Point3D p(0.1234567891, -2.0000000004, 1e-7);
    model.Vertices = {p};
    model.Facets = {FacetRing{{0, 0, 0, 0}}};
    ExportFacet e;
    e.Fan = {{0, 0, 0}};
    e.Triangles = {ExportTriangle{{p, p, p}}};
    model.ExportFacets = {e};
    EXPECT_NE(ExportObjFacets(model, "P").Files[0].Text.find("v 0.123457 -2.000000 0.000000\n"), std::string::npos);
    const std::string stl = ExportStl(model, "P").Files[0].Text;
    EXPECT_NE(stl.find("  vertex 0.123457 -2.000000 0.000000\n"), std::string::npos);

    // A coordinate whose single-precision value prints differently shows which was written.
    const Point3D q(16777217.0, 0.0, 0.0);  // 2^24 + 1: single precision keeps 2^24
    model.Vertices = {q};
    model.ExportFacets[0].Triangles = {ExportTriangle{{q, q, q}}};
    EXPECT_NE(ExportObjTriangles(model, "Q").Files[0].Text.find("v 16777216.000000 "), std::string::npos);
    EXPECT_NE(ExportStl(model, "Q").Files[0].Text.find("  vertex 16777217.000000 "), std::string::npos);
}

TEST(ScriptArrays, TakeTheSmallestUnsignedTypeThatHoldsEveryValue)
{
    // Uint8Array holds up to 255, Uint16Array up to 65535, and Uint32Array anything larger.
    const std::pair<long, const char*> cases[] = {
        {0, "Uint8Array"},       {255, "Uint8Array"},     {256, "Uint16Array"},
        {65535, "Uint16Array"},  {65536, "Uint32Array"},
    };
    for (const auto& [value, type] : cases)
        EXPECT_STREQ(IntegerArrayType(value), type) << value;

    // A facet numbered 256 and a vertex index 300 switch Faces.js and IndexTriangle.js.
    CGemoraApp app;
    CutModel model;
    // 256 empty facets with only the last filled: the facet number 256 and the vertex index 300
    // each pass the Uint8Array limit.
    model.Facets.resize(256);
    model.ExportFacets.resize(256);
    model.ExportFacets[255].FacetNumbers = {256, 256, 256};
    model.ExportFacets[255].Fan = {{300, 1, 2}};
    model.ExportFacets[255].Triangles.resize(1);
    const ExportFiles e = ExportAllData(model);
    EXPECT_TRUE(e.Files[0].Text.starts_with("var faces = new Uint16Array([\n"));
    // Each facet's numbers end in ", " on their own line, and the file closes with "]);" followed
    // by a newline and a space.
    EXPECT_TRUE(e.Files[0].Text.ends_with("\n256, 256, 256, \n]);\n "));
    EXPECT_EQ(e.Files[1].Text, "var indexes = new Uint16Array([\n300, 1, 2,\n]);\n ");
}

TEST(ScriptArrays, TwelvefoldIndexesPast255KeepTheirValues)
{
    CGemoraApp app;
    ASSERT_NE(app.LoadPlugin(PluginPath("Sillanor")), ATTACH_FAILED);
    ASSERT_TRUE(app.RebuildModel());
    app.Model.ExportFacets = BuildExportMesh(*app.Plugin, app.Model, app);
    const ExportFiles e = ExportAllData(app.Model);
    // 211 facet numbers fit Uint8Array, while vertex indices up to 258 need Uint16Array.
    EXPECT_TRUE(e.Files[0].Text.starts_with("var faces = new Uint8Array([\n"));  // 211 facets
    EXPECT_TRUE(e.Files[1].Text.starts_with("var indexes = new Uint16Array([\n"));
    EXPECT_NE(e.Files[1].Text.find("258"), std::string::npos);

    // Color_B.js: blue up to nCrown + nGirdle / 2, black after; every vertex black without
    // the plug-in's counts.
    const CutVertex counts = app.CutVertexInfo;
    // The last blue line is set by the plug-in's counts: nCrown plus half of nGirdle.
    const int blue = counts.nCrown + counts.nGirdle / 2;
    const auto colorLines = [&] {
        std::istringstream s(ScriptText(ExportWebGL(*app.Plugin, app.Model, app), "Color_B.js"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(s, line);)
            lines.push_back(line);
        return lines;
    };
    const std::string blueLine = "0.000000,   0.000000,   1.000000,  1.000000,";
    const std::string blackLine = "0.000000,   0.000000,   0.000000,  1.000000,";
    std::vector<std::string> lines = colorLines();
    // One line per vertex plus two more.
    ASSERT_EQ(lines.size(), size_t(app.Plugin->VertexCount) + 2);
    EXPECT_EQ(lines[size_t(blue)], blueLine);
    EXPECT_EQ(lines[size_t(blue) + 1], blackLine);
    // Counts of −1 make the limit negative, so no vertex is blue.
    app.CutVertexInfo = {-1, -1, -1, -1};
    lines = colorLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), blackLine), app.Plugin->VertexCount);
    // Counts past any real stone (a plug-in's answer is untrusted) make every vertex blue
    // without overflowing the sum.
    app.CutVertexInfo = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    lines = colorLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), blueLine), app.Plugin->VertexCount);
}

TEST(ScriptArrays, AzimuthAndSlopeBreakTheirLineAfterEveryTenthValue)
{
    CGemoraApp app;
    ASSERT_NE(app.LoadPlugin(PluginPath("Sillanor")), ATTACH_FAILED);
    ASSERT_TRUE(app.RebuildModel());
    const std::string data = ScriptText(ExportWebGL(*app.Plugin, app.Model, app), "data.js");
    for (const std::string start : {"var azim = [\n", "var slope = [\n"}) {
        // Each block runs from just after its opening line to its "]; \n\n" mark, so a final line
        // with no newline is kept as the last line.
        const size_t from = data.find(start) + start.size();
        const std::string block = data.substr(from, data.find("]; \n\n", from) - from);
        std::istringstream s(block);
        std::vector<std::string> lines;
        for (std::string line; std::getline(s, line);)
            lines.push_back(line);
        // 211 facets: 21 lines of ten values, then one value directly followed by "]; \n\n".
        ASSERT_EQ(lines.size(), 22u) << start;
        // 211 values give 21 full lines of ten, each ending in a comma, then one value alone.
        for (size_t i = 0; i < 21; ++i)
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 10) << start << i;
        EXPECT_EQ(std::count(lines[21].begin(), lines[21].end(), ','), 1) << start;
        EXPECT_FALSE(block.ends_with("\n")) << start;
    }
}

TEST(ScriptArrays, EveryFacetOfTheLargestCutTheHostTakesIsWritten)
{
    // The SidesFacetsAtLimit defect makes the HostBox fixture give as many facets as
    // QV_FacetColorBufferSize, 1024 by the checks below.
    FixtureHandle fixture(HostFixturePath("HostBox"));
    ASSERT_TRUE(fixture.Loaded());
    fixture.SetDefect(SidesFacetsAtLimit);
    CGemoraApp app;
    ASSERT_NE(app.LoadPlugin(fixture.Path), ATTACH_FAILED);
    // Its result is not asserted; the facet count that follows is what the test needs.
    app.RebuildModel();
    ASSERT_EQ(app.Model.Facets.size(), size_t(QV_FacetColorBufferSize));

    const std::string data = ScriptText(ExportWebGL(*app.Plugin, app.Model, app), "data.js");
    EXPECT_NE(data.find("var faces = new Uint16Array([\n"), std::string::npos);
    // Facet numbers reach 1024 and so need Uint16Array.
    EXPECT_NE(data.find("\n1024, 1024, 1024, \n]);"), std::string::npos);
    for (const std::string start : {"var azim = [\n", "var slope = [\n"}) {
        const size_t from = data.find(start);
        const std::string block = data.substr(from, data.find("]; \n\n", from) - from);
        // One comma per value, so the count equals the number of facets.
        EXPECT_EQ(std::count(block.begin(), block.end(), ','), QV_FacetColorBufferSize) << start;
    }
    const std::vector<ExportFacet> mesh = BuildExportMesh(*app.Plugin, app.Model, app);
    ASSERT_EQ(mesh.size(), size_t(QV_FacetColorBufferSize));
    EXPECT_EQ(mesh.back().FacetNumbers[0], 1024);
    // The last facet, number 1024, reads colour slot 1023, the last slot in its scheme.
    EXPECT_EQ(mesh.back().Color[0], app.FacetColors[app.ColorScheme][1023][0]);
}

TEST(ExportFileStem, MakesAFileNameOfTheCutsName)
{
    // '/', '\\', NUL, tab and newline each become '_'; an empty name, "." and ".." give
    // FallbackExportStem while "..." is kept; a code-page-1251 name comes out re-encoded as UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"Round 1/2", "Round 1_2"},
        {"a\\b", "a_b"},
        {std::string("nul\0x", 5), "nul_x"},
        {"tab\there\n", "tab_here_"},
        {"", FallbackExportStem},
        {".", FallbackExportStem},
        {"..", FallbackExportStem},
        {"...", "..."},
        {"\xCA\xF0\xF3\xE3", "\xD0\x9A\xD1\x80\xD1\x83\xD0\xB3"},  // Cyrillic in code page 1251
    };
    for (const auto& [name, stem] : cases)
        EXPECT_EQ(ExportFileStem(name), stem) << name;
    CGemoraApp app;
    CutModel model;
    // The STL file takes the stem and adds ".stl", even for an empty model.
    EXPECT_EQ(ExportStl(model, "Round 1/2").Files[0].Name, "Round 1_2.stl");
}

TEST_F(CubeExport, ANumberThatIsNotFiniteRefusesEveryExport)
{
    // The NaN goes into the plug-in's cut, and then the model's vertices and the export mesh are
    // rebuilt from it, so every writer sees it.
    app.Plugin->Cut.vertex[6].z = std::numeric_limits<double>::quiet_NaN();
    app.Model.RefreshVertices(app.Plugin->Vertices());
    app.Model.ExportFacets = BuildExportMesh(*app.Plugin, app.Model, app);
    EXPECT_FALSE(ExportObjTriangles(app.Model, "Cube").Finite);
    EXPECT_FALSE(ExportObjFacets(app.Model, "Cube").Finite);
    EXPECT_FALSE(ExportStl(app.Model, "Cube").Finite);
    EXPECT_FALSE(ExportAllData(app.Model).Finite);
    EXPECT_FALSE(ExportWebGL(*app.Plugin, app.Model, app).Scripts.Finite);
}

// A number that is not finite in a part of a file built apart and appended to it (the OBJ
// normals, the WebGL per-facet copies of the model's vertices) refuses the export as well:
// each row spoils only such a part.
struct AppendedPartCase {
    const char* label;
    std::function<void(CGemoraApp&)> spoil;
    std::function<ExportFiles(const CGemoraApp&)> write;
};

// The Cube fixture with one case per test; each case spoils one part and runs one writer.
class NotFiniteInAnAppendedPart : public CubeExport, public testing::WithParamInterface<AppendedPartCase> {};

TEST_P(NotFiniteInAnAppendedPart, RefusesTheExport)
{
    GetParam().spoil(app);
    const ExportFiles files = GetParam().write(app);
    EXPECT_FALSE(files.Finite);
    bool written = false;
    // The NaN must also show up as "nan" in a file, which proves the spoilt part was written and
    // not merely flagged.
    for (const ExportFile& file : files.Files)
        written = written || file.Text.find("nan") != std::string::npos;
    EXPECT_TRUE(written) << "the spoilt number reaches no file";
}

const auto SpoilANormal = [](CGemoraApp& app) {
    // Only facet 3's stored normal changes; the OBJ writers write the normals from it.
    app.Model.ExportFacets[2].Normal[1] = std::numeric_limits<float>::quiet_NaN();
};
// The plug-in's own vertex array, which the WebGL edges and triangles are written from,
// keeps its number.
const auto SpoilAModelVertex = [](CGemoraApp& app) {
    // Only the model's copy of vertex 6 changes and the mesh is not rebuilt, so the NaN reaches
    // the WebGL per-facet copies alone.
    app.Model.Vertices[6].z = std::numeric_limits<double>::quiet_NaN();
};

// Each case's label becomes the name of its generated test.
INSTANTIATE_TEST_SUITE_P(
    Parts, NotFiniteInAnAppendedPart,
    testing::Values(AppendedPartCase{"ObjTrianglesNormal", SpoilANormal,
                                     [](const CGemoraApp& app) { return ExportObjTriangles(app.Model, "Cube"); }},
                    AppendedPartCase{"ObjFacetsNormal", SpoilANormal,
                                     [](const CGemoraApp& app) { return ExportObjFacets(app.Model, "Cube"); }},
                    AppendedPartCase{
                        "WebGLFacetCopies", SpoilAModelVertex,
                        [](const CGemoraApp& app) { return ExportWebGL(*app.Plugin, app.Model, app).Scripts; }}),
    [](const testing::TestParamInfo<AppendedPartCase>& info) { return std::string(info.param.label); });

}  // namespace
