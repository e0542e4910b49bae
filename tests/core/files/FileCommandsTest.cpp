// Tests of the main window's file commands, driven through the main window's logic with the
// Cube fixture: the two parameter-file dialogs, replacing existing files, the load's refresh
// of table and weight, and the exports of F5 to F9 into the current folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>

#include "ExportMesh.h"
#include "ExportWriters.h"
#include "FileCommands.h"
#include "FilesTestSupport.h"
#include "GemoraApp.h"
#include "MainWindowFakes.h"
#include "ParameterFiles.h"

namespace {

// Stands in for the file dialogs. Each dialog records its title, its initial name and the pattern
// of the filter it preselects, then answers with the next entry the test queued in Paths. Each
// question records its text and answers with the next entry in YesNo.
class RecordingDialogs : public FileDialogs {
public:
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initialName,
                                              std::span<const FileFilter> filters, int selectedFilter) override
    {
        // selectedFilter must be a valid index into filters. Only the preselected pattern is kept,
        // which is what lets a test check "*.txt" for the save and "*.pars" for the load.
        Seen.push_back({title, initialName, filters[size_t(selectedFilter)].Pattern});
        return Next();
    }
    std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                              int selectedFilter) override
    {
        Seen.push_back({title, "", filters[size_t(selectedFilter)].Pattern});
        return Next();
    }
    // When YesNo is empty the answer is false. A question the test did not plan for therefore
    // counts as No, and the files it asks about are kept.
    bool AskYesNo(const std::string& text) override
    {
        Questions.push_back(text);
        const bool answer = !YesNo.empty() && YesNo.front();
        if (!YesNo.empty()) YesNo.pop_front();
        return answer;
    }

    struct Dialog {
        std::string Title, InitialName, SelectedPattern;
    };
    std::vector<Dialog> Seen;
    // A nullopt entry plays a Cancel. An empty string can also be queued, to stand for a dialog
    // that returns an empty path.
    std::deque<std::optional<std::string>> Paths;
    std::vector<std::string> Questions;
    std::deque<bool> YesNo;

private:
    // An empty queue gives nullopt, the same as Cancel, so a dialog the test did not plan for
    // writes nothing.
    std::optional<std::string> Next()
    {
        if (Paths.empty()) return std::nullopt;
        auto path = Paths.front();
        Paths.pop_front();
        return path;
    }
};

// The tools handed to the main window: they record every hook and forward the file hooks.
class FileTestTools : public RecordingTools {
public:
    explicit FileTestTools(FileCommands& files) : Files(files) {}
    // The comma operator records the hook before forwarding it. The hook therefore shows in Calls
    // even when the FileCommands call fails.
    void SavePars() override { RecordingTools::SavePars(), Files.SavePars(); }
    void LoadPars() override { RecordingTools::LoadPars(), Files.LoadPars(); }
    void BuildExportMesh() override { RecordingTools::BuildExportMesh(), Files.BuildExportMesh(); }
    void ExportWebGL() override { RecordingTools::ExportWebGL(), Files.ExportWebGL(); }
    void ExportObjTriangles() override { RecordingTools::ExportObjTriangles(), Files.ExportObjTriangles(); }
    void ExportObjFacets() override { RecordingTools::ExportObjFacets(), Files.ExportObjFacets(); }
    void ExportStl() override { RecordingTools::ExportStl(), Files.ExportStl(); }
    void ExportAllData() override { RecordingTools::ExportAllData(), Files.ExportAllData(); }

private:
    FileCommands& Files;
};

// The id passed to ReadParameter to read the Cube's height back.
constexpr int HeightId = 4126;

// Members are constructed in declaration order. files needs app and dialogs, tools needs files,
// and logic needs app, controls, view and tools, so moving a member above one it uses would hand
// over a reference to an object not yet built.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages go to sink, so tests can compare their exact texts and count them.
        app.Messages = &sink;
        files.Attach(logic.Panel(), tools);
        logic.OnInitDialog("/opt/gemora/bin/Gemora");
    }
    // The cut is loaded through the main window's own load button. Its path comes from
    // controls.FileAnswers, not from dialogs, so dialogs serves only the two parameter-file
    // commands. A failing ASSERT here returns from this helper only, and the calling test goes on.
    void LoadCube()
    {
        controls.FileAnswers.push_back(CubePath);
        logic.OnBnClickedLoadDllCut();
        ASSERT_TRUE(app.Plugin);
    }
    std::vector<std::vector<std::string>> Cells() const { return controls.Rows; }
    // Copies the cut's raw record of dataSize bytes, so it can be compared before and after a
    // command.
    std::vector<unsigned char> Record() const
    {
        const auto* data = static_cast<const unsigned char*>(app.Plugin->Cut.data);
        return {data, data + app.Plugin->Cut.dataSize};
    }
    // The path is queued exactly as a user would type it. The save adds ".txt" and ".pars" to it,
    // so "Cut1" gives Cut1.txt and Cut1.pars.
    void Save(const std::string& base)
    {
        dialogs.Paths.push_back(base);
        logic.OnBnClickedSavePars();
    }
    void Load(const std::string& path)
    {
        dialogs.Paths.push_back(path);
        logic.OnBnClickedLoadPars();
    }
    // The export keys ask their yes/no question through controls.YesNo, not through dialogs.
    void Key(int key, bool yes)
    {
        controls.YesNo.push_back(yes);
        logic.PreTranslateKeyDown(key, 0);
    }

    CGemoraApp app;
    RecordingSink sink;
    RecordingDialogs dialogs;
    FileCommands files{app, dialogs};
    RecordingControls controls;
    RecordingView view;
    FileTestTools tools{files};
    MainWindowLogic logic{app, controls, view, tools};
    TempFolder folder;
};

// With no cut loaded, both buttons return before opening a dialog and without a message.
TEST_F(FileCommandsTest, WithAnEmptyTableNeitherCommandOpensADialog)
{
    logic.OnBnClickedSavePars();
    logic.OnBnClickedLoadPars();
    EXPECT_TRUE(dialogs.Seen.empty());
    EXPECT_TRUE(sink.Messages.empty());
}

TEST_F(FileCommandsTest, SaveStartsFromTheCutsNameAndWritesTheTableAsShown)
{
    LoadCube();
    // The typed name already ends in ".txt", yet both suffixes are still added, giving
    // Cut1.txt.txt and Cut1.txt.pars.
    Save(folder / "Cut1.txt");
    ASSERT_EQ(dialogs.Seen.size(), 1u);
    EXPECT_EQ(dialogs.Seen[0].Title, "Save parameters in 'txt' and 'pars' file");
    EXPECT_EQ(dialogs.Seen[0].InitialName, "Cube");
    EXPECT_EQ(dialogs.Seen[0].SelectedPattern, "*.txt");
    EXPECT_TRUE(dialogs.Questions.empty());
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Cut1.txt.pars", "Cut1.txt.txt"}));

    std::string table;
    // The table file is each shown row passed through ParameterTextLine, in row order. The first
    // column is padded to 30 characters: "Diameter" is 8 characters plus 22 spaces.
    for (const auto& row : controls.Rows)
        table += ParameterTextLine({row[0], row[1], row[2], row[3], row[4], row[5]});
    EXPECT_EQ(ReadWhole(folder / "Cut1.txt.txt"), table);
    EXPECT_TRUE(table.starts_with("Diameter" + std::string(22, ' ')));
    EXPECT_EQ(ReadWhole(folder / "Cut1.txt.pars"), EncodeParsFile(Record()));

    // Cancel and an empty path write nothing.
    dialogs.Paths = {std::nullopt, std::string()};
    // The two clicks take the nullopt (Cancel) and the empty path in turn. Neither writes, so the
    // two files from the first save stay the only entries.
    logic.OnBnClickedSavePars();
    logic.OnBnClickedSavePars();
    EXPECT_EQ(folder.Entries().size(), 2u);
}

TEST_F(FileCommandsTest, SavingOverExistingFilesAsksFirst)
{
    LoadCube();
    // Only the record exists beforehand. The question names Cut1.pars and not Cut1.txt, and
    // answering No writes neither file, not even the new table.
    WriteWhole(folder / "Cut1.pars", "older");
    dialogs.YesNo = {false};
    Save(folder / "Cut1");
    ASSERT_EQ(dialogs.Questions.size(), 1u);
    EXPECT_NE(dialogs.Questions[0].find(folder / "Cut1.pars"), std::string::npos);
    EXPECT_EQ(dialogs.Questions[0].find(folder / "Cut1.txt"), std::string::npos);
    EXPECT_EQ(ReadWhole(folder / "Cut1.pars"), "older");
    EXPECT_FALSE(FileExists(folder / "Cut1.txt"));

    dialogs.YesNo = {true};
    Save(folder / "Cut1");
    EXPECT_EQ(ReadWhole(folder / "Cut1.pars"), EncodeParsFile(Record()));
    EXPECT_TRUE(FileExists(folder / "Cut1.txt"));
}

TEST_F(FileCommandsTest, AFailedSaveSaysWhichFile)
{
    LoadCube();
    // The folder "none" does not exist. The message names the table's path, Cut1.txt, right after
    // the error text.
    Save(folder / "none/Cut1");
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_TRUE(sink.Messages[0].starts_with(std::string(ErrorWriteTxt) + "\n" + folder / "none/Cut1.txt\n"))
        << sink.Messages[0];
}

// Paths are UTF-8 on disk, the messages code page 1251: a folder named in Cyrillic is shown
// in the messages' code page, by the failed save, the failed export and the question before
// replacing files alike.
TEST_F(FileCommandsTest, APathInCyrillicIsShownInTheMessagesCodePage)
{
    LoadCube();
    const std::string stones = folder / "\xD0\x9A\xD0\xB0\xD0\xBC\xD0\xBD\xD0\xB8";  // "Stones" in UTF-8
    const std::string shown = folder.Path + "/\xCA\xE0\xEC\xED\xE8";                 // the same in 1251
    ASSERT_EQ(::mkdir(stones.c_str(), 0755), 0);
    // Each route runs one command and points at the list its text lands in, either sink.Messages
    // or dialogs.Questions. Exactly one text must be added, and it must start with the expected
    // text, path included.
    struct Route {
        const char* what;
        std::function<void()> run;
        const std::vector<std::string>& texts;  // where the path shows
        std::string start;                      // the start of the last text, the path included
    };
    const Route routes[] = {
        {"a save into a missing folder", [&] { Save(stones + "/none/Cut1"); }, sink.Messages,
         std::string(ErrorWriteTxt) + "\n" + shown + "/none/Cut1.txt\n"},
        {"an export in the current folder over a folder",
         [&] {
             ::mkdir((stones + "/Cube.stl").c_str(), 0755);
             // The current folder is changed only until the end of this lambda, so the next route
             // runs in the folder it had before.
             CurrentFolder here(stones);
             Key(VK_F8, true);
         },
         sink.Messages, std::string(ErrorWriteFile) + " '" + shown + "/Cube.stl'!\n"},
        {"a save over an existing record",
         [&] {
             WriteWhole(stones + "/Cut1.pars", "older");
             dialogs.YesNo = {false};
             Save(stones + "/Cut1");
         },
         dialogs.Questions, std::string(ReplaceParameterFiles) + "\n" + shown + "/Cut1.pars"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        // texts refers to the live list, so its size is read before the run and compared after it.
        const size_t before = r.texts.size();
        r.run();
        ASSERT_EQ(r.texts.size(), before + 1);
        EXPECT_TRUE(r.texts.back().starts_with(r.start)) << r.texts.back();
    }
}

TEST_F(FileCommandsTest, LoadingPutsTheSavedCutBackIntoTableWeightAndModel)
{
    LoadCube();
    Save(folder / "Cut1");
    const auto cells = Cells();
    const std::string weight = controls.Text[IDC_CARAT_WEIGHT];
    const std::vector<unsigned char> record = Record();

    // The panel's change puts 1.5 into row 2 (the height), making the table differ from the saved
    // one before the load.
    logic.Panel().SelectedRow = 2;
    ASSERT_EQ(logic.Panel().ChangeParameter(1.5, CHANGE_SET), ChangeResult::Applied);  // the height
    ASSERT_NE(Cells(), cells);
    // Calls is cleared so that the RefreshTables count below belongs to the load alone.
    tools.Calls.clear();

    Load(folder / "Cut1.pars");
    EXPECT_EQ(dialogs.Seen.back().Title, "Load parameters from 'pars' file");
    EXPECT_EQ(dialogs.Seen.back().SelectedPattern, "*.pars");
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], weight);
    EXPECT_EQ(controls.TextColor[IDC_CARAT_WEIGHT], 0u);
    // After a load the selection goes back to row 0. The weight is shown again with text color 0.
    EXPECT_EQ(logic.Panel().SelectedRow, 0);
    EXPECT_EQ(tools.Count("RefreshTables"), 1);
    // The loaded record brings the volume and vertex 6 back to the saved cut's values.
    EXPECT_DOUBLE_EQ(app.Volume, 216.0);
    EXPECT_DOUBLE_EQ(app.Model.Vertices[6].z, 3.0);
}

TEST_F(FileCommandsTest, ARefusedFileLeavesCutTableAndWeightAsTheyWere)
{
    LoadCube();
    std::vector<unsigned char> refused = Record();
    // Height sits at byte 32 of the record, so this record fails the Cube's check when loaded.
    const double height = 20.0;  // the Cube's check allows 10 at most
    std::memcpy(refused.data() + 32, &height, sizeof height);
    WriteWhole(folder / "refused.pars", EncodeParsFile(refused));
    // This file holds only the 8-byte magic and no record, so it is too short to read.
    WriteWhole(folder / "short.pars", "parsfile");

    const auto cells = Cells();
    const std::string weight = controls.Text[IDC_CARAT_WEIGHT];
    const std::vector<unsigned char> record = Record();
    tools.Calls.clear();
    Load(folder / "refused.pars");
    Load(folder / "short.pars");
    Load(folder / "missing.pars");
    // The three loads give their three different messages, in the order they ran: refused, short,
    // missing.
    EXPECT_EQ(sink.Messages, (std::vector<std::string>{ErrorParsNotLoaded, ErrorReadPars, ErrorOpenPars}));
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(controls.Text[IDC_CARAT_WEIGHT], weight);
    EXPECT_EQ(tools.Count("RefreshTables"), 0);
    double h = 0.0;
    ASSERT_EQ(app.Plugin->ReadParameter(HeightId, &h), 1);
    // ReadParameter returns 1 on success. The height stays 1.0, so none of the three loads reached
    // the cut.
    EXPECT_EQ(h, 1.0);
}

// For each key, No must leave the folder empty and Yes must write exactly the listed names, which
// Entries sorts. Only F5 adds a message, which gives the counts: 8 vertices, 48 lines, 36
// triangles.
TEST_F(FileCommandsTest, EachExportKeyAnsweredYesWritesItsFilesIntoTheCurrentFolder)
{
    LoadCube();
    CurrentFolder here(folder.Path);
    struct Case {
        int key;
        std::vector<std::string> files;
        bool countMessage;
    };
    const Case cases[] = {
        {VK_F6, {"Cube.obj"}, false},
        {VK_F7, {"Cube.obj"}, false},
        {VK_F8, {"Cube.stl"}, false},
        {VK_F9, {"Faces.js", "IndexTriangle.js", "VertexTriangle.js"}, false},
        {VK_F5, {"Color_A.js", "Color_B.js", "Index_B.js", "Vertex_A.js", "Vertex_B.js", "data.js", "data_light.js"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key, false);
        EXPECT_TRUE(folder.Entries().empty());
        Key(c.key, true);
        EXPECT_EQ(folder.Entries(), c.files);
        EXPECT_EQ(sink.Messages, c.countMessage ? std::vector<std::string>{"nVertex = 8\nnLines = 48\nnTriangles = 36\n"}
                                                : std::vector<std::string>{});
        sink.Messages.clear();
        // The shell glob empties the folder between keys, so each case starts with no files.
        std::system(("rm -f '" + folder.Path + "'/*").c_str());
    }

    // F7 after F6: only the polygons are left in Cube.obj.
    Key(VK_F6, true);
    Key(VK_F7, true);
    app.Model.ExportFacets = BuildExportMesh(*app.Plugin, app.Model, app);
    EXPECT_EQ(ReadWhole(folder / "Cube.obj"), ExportObjFacets(app.Model, "Cube").Files[0].Text);
}

TEST_F(FileCommandsTest, AnExportThatCannotBeWrittenIsReportedWithItsPath)
{
    LoadCube();
    CurrentFolder here(folder.Path);
    ::mkdir((folder / "Cube.stl").c_str(), 0755);
    Key(VK_F8, true);
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_NE(sink.Messages[0].find("'" + (folder / "Cube.stl") + "'"), std::string::npos) << sink.Messages[0];
}

// F5 and F9 write sets of scripts that a page loads together: when one file cannot be written,
// no file of the set changes, no temporary file is left, and the message names that file with
// its folder (and F5 shows no counts).
TEST_F(FileCommandsTest, AnExportSetIsWrittenWholeOrNotAtAll)
{
    LoadCube();
    CurrentFolder here(folder.Path);
    struct FileSet {
        int key;
        std::vector<std::string> files;
    };
    const FileSet sets[] = {
        {VK_F5, {"Vertex_A.js", "Color_A.js", "Vertex_B.js", "Index_B.js", "Color_B.js", "data.js", "data_light.js"}},
        {VK_F9, {"Faces.js", "IndexTriangle.js", "VertexTriangle.js"}},
    };
    // For every set, each file in turn is made the one that cannot be written. Older copies of all
    // the other files of the set are put in place first.
    for (const FileSet& set : sets) {
        for (const std::string& failing : set.files) {
            SCOPED_TRACE(failing);
            // The second pattern also removes the hidden entries it matches, which the plain *
            // glob skips.
            std::system(("rm -rf '" + folder.Path + "'/* '" + folder.Path + "'/.gemora*").c_str());
            for (const std::string& name : set.files) {
                if (name != failing) WriteWhole(folder / name, "older " + name);
            }
            ::mkdir((folder / failing).c_str(), 0755);  // cannot be replaced, even by root
            sink.Messages.clear();

            Key(set.key, true);
            for (const std::string& name : set.files) {
                if (name != failing) {
                    EXPECT_EQ(ReadWhole(folder / name), "older " + name) << name;
                }
            }
            // The folder should hold exactly the older files plus the blocking folder, which is
            // set.files.size() entries. Any extra entry is a leftover.
            EXPECT_EQ(folder.Entries().size(), set.files.size()) << "a temporary file was left";
            ASSERT_EQ(sink.Messages.size(), 1u);
            EXPECT_NE(sink.Messages[0].find("'" + (folder / failing) + "'"), std::string::npos) << sink.Messages[0];
        }
    }
}

TEST_F(FileCommandsTest, AModelWithANumberThatIsNotFiniteWritesNothing)
{
    LoadCube();
    CurrentFolder here(folder.Path);
    // One infinite vertex coordinate is pushed into the model. Each of the five exports then
    // refuses with ErrorNotFinite, giving five equal messages and no files.
    app.Plugin->Cut.vertex[3].x = std::numeric_limits<double>::infinity();
    app.Model.RefreshVertices(app.Plugin->Vertices());
    for (int key : {VK_F5, VK_F6, VK_F7, VK_F8, VK_F9})
        Key(key, true);
    EXPECT_EQ(sink.Messages, std::vector<std::string>(5, ErrorNotFinite));
    EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(FileCommandsTest, ACutNameWithASlashWritesIntoTheCurrentFolder)
{
    LoadCube();
    CurrentFolder here(folder.Path);
    // The '/' in the cut's name becomes '_' in the file name, so "Round 1/2" gives Round 1_2.stl
    // in the current folder instead of a subfolder.
    app.Plugin->Name = "Round 1/2";
    Key(VK_F8, true);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Round 1_2.stl"});
    EXPECT_TRUE(sink.Messages.empty());
}

}  // namespace
