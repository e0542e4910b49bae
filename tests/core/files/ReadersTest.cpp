// The exports of every twelve-fold cut, written by the viewer's file commands, read back by
// real readers: admesh reads the STL file, assimp both OBJ files, node the ten script files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <regex>

#include "ExportMesh.h"
#include "FileCommands.h"
#include "FilesTestSupport.h"
#include "GemoraApp.h"

namespace {

// Each dialog returns no path and each yes-or-no question is answered no, so no command run in
// these tests can wait on a user.
class NoDialogs : public FileDialogs {
public:
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&, std::span<const FileFilter>,
                                              int) override
    {
        return std::nullopt;
    }
    std::optional<std::string> OpenFileDialog(const std::string&, std::span<const FileFilter>, int) override
    {
        return std::nullopt;
    }
    bool AskYesNo(const std::string&) override { return false; }
};

class Messages : public MessageSink {
public:
    // Keeps every message in the order shown; SetUp expects exactly one after all the exports.
    void ShowMessage(const std::string& text) override { Shown.push_back(text); }
    std::vector<std::string> Shown;
};

// What a command printed; status receives its exit status.
std::string RunCommand(const std::string& command, int& status)
{
    std::string out;
    // Merging stderr into stdout puts a reader's error text in the same report that failed
    // expectations print.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // This is the wait status of the shell, which is 0 only when the command exited with 0; the
    // tests compare it with 0 alone.
    status = ::pclose(pipe);
    return out;
}

// A reader found when the build was configured; a missing one fails the test.
testing::AssertionResult Installed(const char* program, const char* package)
{
    // An empty path is refused before access is called, and X_OK also requires the file to be
    // executable.
    if (*program != '\0' && ::access(program, X_OK) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the reader from the package " << package
                                       << " is not installed: scripts/install-deps.sh installs it";
}

// The first number after label in a reader's report (the "Original" column of admesh).
double Figure(const std::string& report, const std::string& label)
{
    std::smatch m;
    // The pattern is the label, optional spaces, a colon and optional spaces, then a signed run of
    // digits and dots; "Number of facets : 24" yields 24. A missing label yields -1, which none of
    // the expected counts equal.
    if (!std::regex_search(report, m, std::regex(label + R"(\s*:\s*(-?[0-9.]+))"))) return -1.0;
    return std::stod(m[1]);
}

class Readers : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        app.Messages = &messages;
        ASSERT_NE(app.LoadPlugin(PluginPath(GetParam())), ATTACH_FAILED);
        ASSERT_TRUE(app.RebuildModel());
        // The exports write bare file names, so they land in the temporary folder while this guard
        // is alive; the rename below relies on that too.
        CurrentFolder here(folder.Path);
        FileCommands files(app, dialogs);
        files.BuildExportMesh();
        files.ExportStl();
        files.ExportObjTriangles();
        // Both OBJ writers write NAME.obj: the triangles move aside before the facets come.
        ::rename((app.Plugin->Name + ".obj").c_str(), "triangles.obj");
        files.BuildExportMesh();
        files.ExportObjFacets();
        files.ExportWebGL();
        files.BuildExportMesh();
        files.ExportAllData();
        ASSERT_EQ(messages.Shown.size(), 1u);  // the count message of the scripts

        // Each ring repeats its first index at the end, so a square stored as 5 indices has 4
        // corners and is fanned into 2 triangles.
        for (const FacetRing& r : app.Model.Facets) {
            facets += 1;
            corners += int(r.Ring.size()) - 1;
            triangles += int(r.Ring.size()) - 3;
        }
    }

    CGemoraApp app;
    Messages messages;
    NoDialogs dialogs;
    TempFolder folder;
    int facets = 0, corners = 0, triangles = 0;
};

TEST_P(Readers, AdmeshReadsTheStlFileAsOneClosedStoneOfTheModelsVolume)
{
    ASSERT_TRUE(Installed(ADMESH, "admesh"));
    int status = 0;
    // Single quotes keep a folder path with spaces as one shell argument.
    const std::string report =
        RunCommand(std::string(ADMESH) + " '" + (folder / (app.Plugin->Name + ".stl")) + "'", status);
    ASSERT_EQ(status, 0) << report;
    // An STL file holds only triangles, so its facet count must equal the summed triangle count of
    // all rings.
    EXPECT_EQ(Figure(report, "Number of facets"), triangles) << report;
    EXPECT_EQ(Figure(report, "Total disconnected facets"), 0) << report;
    EXPECT_EQ(Figure(report, "Number of parts"), 1) << report;
    EXPECT_EQ(Figure(report, "Facets reversed"), 0) << report;
    EXPECT_EQ(Figure(report, "Backwards edges"), 0) << report;
    EXPECT_EQ(Figure(report, "Normals fixed"), 0) << report;
    // The tolerance is relative: one part in a million of the model's volume.
    EXPECT_NEAR(Figure(report, "Volume"), app.Volume, 1e-6 * app.Volume) << report;
}

TEST_P(Readers, AssimpReadsBothObjFilesWithTheirFacesAndCorners)
{
    ASSERT_TRUE(Installed(ASSIMP, "assimp-utils"));
    struct Case {
        std::string file;
        int faces, corners;
        const char* primitives;  // the report's line of primitive types; the facets mix two
    };
    // In triangles.obj every triangle brings its own three vertices, so 12 triangles give 36. The
    // facets file has one face per ring and one vertex per corner.
    const Case cases[] = {
        {"triangles.obj", triangles, 3 * triangles, "Primitive Types:    triangles\n"},
        {app.Plugin->Name + ".obj", facets, corners, nullptr},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::string report = RunCommand(std::string(ASSIMP) + " info '" + (folder / c.file) + "' -r", status);
        ASSERT_EQ(status, 0) << c.file << report;
        // The leading newline anchors the label at a line start, so only a line that begins with
        // it matches.
        EXPECT_EQ(Figure(report, "\nFaces"), c.faces) << c.file << report;
        EXPECT_EQ(Figure(report, "\nVertices"), c.corners) << c.file << report;
        if (c.primitives != nullptr) {
            EXPECT_NE(report.find(c.primitives), std::string::npos) << c.file << report;
        }
    }
}

TEST_P(Readers, NodeLoadsTheTenScriptsAndFindsTheModelInThem)
{
    ASSERT_TRUE(Installed(NODE, "nodejs"));
    // The model as the checker reads it: the plug-in's vertices and the facets.
    std::string json = "{\"vertices\": [";
    char number[128];
    for (int i = 0; i < app.Plugin->VertexCount; ++i) {
        const Point3D& p = app.Plugin->Cut.vertex[i];
        // %.17g prints enough digits that each double reads back exactly as the same JavaScript
        // number.
        std::snprintf(number, sizeof number, "[%.17g, %.17g, %.17g]", p.x, p.y, p.z);
        json += (i == 0 ? "" : ", ") + std::string(number);
    }
    json += "], \"rings\": [";
    for (size_t f = 0; f < app.Model.Facets.size(); ++f) {
        json += f == 0 ? "[" : ", [";
        const std::vector<int>& r = app.Model.Facets[f].Ring;
        // Ring indices are written as stored, including the closing repeat of the first one.
        for (size_t j = 0; j < r.size(); ++j) json += (j == 0 ? "" : ", ") + std::to_string(r[j]);
        json += "]";
    }
    json += "]}";
    WriteWhole(folder / "model.json", json);

    int status = 0;
    const std::string report = RunCommand(
        std::string(NODE) + " " + SCRIPT_CHECKER + " '" + folder.Path + "' '" + (folder / "model.json") + "'", status);
    EXPECT_EQ(status, 0) << report;
}

// One instance of every test runs for each cut listed in TwelvefoldCuts.
INSTANTIATE_TEST_SUITE_P(TwelvefoldCuts, Readers, ::testing::ValuesIn(TwelvefoldCuts));

}  // namespace
