// Tests of the parameter files: the .pars record and its refusals, the NAME.txt line, the
// trial a record must pass before it replaces the cut's, and saving and loading both files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>

#include "FilesTestSupport.h"
#include "GemoraApp.h"
#include "ParameterFiles.h"

namespace {

// The Cube's record: D, ratio, girdle and height after the version and reserved words.
constexpr size_t CubeRecordSize = 40;
// Byte offsets of doubles in the Cube's record, as used by With. Height at 32 takes bytes 32 to
// 39, the last of its 40 bytes.
constexpr size_t CubeRatio = 16, CubeHeight = 32, CubeDiameter = 8;
// Used for the cases where a record value is not finite.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The raw bytes of a string, for comparing with decoded records.
std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class LoadedCut : public ::testing::Test {
protected:
    // Both the attach and the model rebuild must succeed before a test body uses the cut.
    void Load(const std::string& path)
    {
        ASSERT_NE(app.LoadPlugin(path), ATTACH_FAILED) << path;
        ASSERT_TRUE(app.RebuildModel());
    }
    std::vector<unsigned char> Record() const
    {
        const auto* data = static_cast<const unsigned char*>(app.Plugin->Cut.data);
        return {data, data + app.Plugin->Cut.dataSize};
    }
    // Takes the record by value and overwrites the 8 bytes at offset with value. memcpy has no
    // alignment demands. offset + 8 must not pass the record's end.
    static std::vector<unsigned char> With(std::vector<unsigned char> record, size_t offset, double value)
    {
        std::memcpy(record.data() + offset, &value, sizeof value);
        return record;
    }
    std::string ParsFileOf(const std::vector<unsigned char>& record) { return EncodeParsFile(record); }

    CGemoraApp app;
};

TEST(ParsRecord, IsTheMagicThenTheRecordByteForByte)
{
    // The record is an arbitrary 10 bytes. With the 8-byte magic the file is 18 bytes, and the
    // record follows the magic unchanged.
    const std::vector<unsigned char> record{1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F};
    const std::string file = EncodeParsFile(record);
    EXPECT_EQ(file.size(), 18u);
    EXPECT_EQ(file.substr(0, 8), "parsfile");
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 8, file.end()), record);
}

TEST(ParsRecord, DecodesOnlyAFileWithTheMagicAndAWholeRecord)
{
    const std::string record(112, '\x5A');
    struct Case {
        const char* what;
        std::string file;
        ParsDecode result;
    };
    // DecodeParsFile is told to expect 112 bytes, so a file needs at least 8 + 112 = 120. Any
    // bytes beyond 120 are ignored. An empty file gives Short rather than BadMagic. The magic must
    // match every byte, case included.
    const Case cases[] = {
        {"exactly 8 + 112 bytes", "parsfile" + record, ParsDecode::Ok},
        {"200 bytes: the first 120 count", "parsfile" + record + std::string(80, '\x01'), ParsDecode::Ok},
        {"119 bytes", "parsfile" + record.substr(1), ParsDecode::Short},
        {"empty", "", ParsDecode::Short},
        {"the magic in capitals", "PARSFILE" + record, ParsDecode::BadMagic},
        {"one letter changed", "parsfilE" + record, ParsDecode::BadMagic},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> decoded;
        EXPECT_EQ(DecodeParsFile(Bytes(c.file), 112, decoded), c.result) << c.what;
        if (c.result == ParsDecode::Ok) {
            EXPECT_EQ(decoded, Bytes(record)) << c.what;
        }
    }
}

// Each piece is padded on the left or right to a fixed width, counted in characters: name 30,
// second name 35, index 8, mode 8, unit 8, value 10. The line ends in " \n". Any case of "read
// only" becomes "RO", and other modes stay "WR". A text longer than its width is written whole
// with no padding. Empty pieces become spaces only, so the middle three give 24 spaces.
TEST(ParameterTextLine, PadsEachPieceToItsWidthInCharacters)
{
    struct Case {
        const char* what;
        ParameterRowText row;
        std::string line;
    };
    const Case cases[] = {
        {"a writable row named Diameter",
         {"Diameter", "GirdleDiameter", "1", "WR", "mm", "6.50"},
         "Diameter" + std::string(22, ' ') + "GirdleDiameter" + std::string(21, ' ') + "       1" + "      WR" +
             "      mm" + "      6.50" + " \n"},
        {"a read-only row and the degree sign of code page 1251 as one character",
         {"Crown angle", "CrownAngle", "3", "Read only", "\xB0", "34.50"},
         "Crown angle" + std::string(19, ' ') + "CrownAngle" + std::string(25, ' ') + "       3" + "      RO" +
             "       \xC2\xB0" + "     34.50" + " \n"},
        {"read only in any case; texts longer than their widths stay whole",
         {std::string(31, 'N'), std::string(36, 'I'), "123456789", "READ ONLY", "percent", "12345678.50"},
         std::string(31, 'N') + std::string(36, 'I') + "123456789" + "      RO" + " percent" + "12345678.50" + " \n"},
        {"an error row with its error texts",
         {"   Error GetValue!", "Click button \"Reset Cut\"", "", "", "", "Error"},
         "   Error GetValue!" + std::string(12, ' ') + "Click button \"Reset Cut\"" + std::string(11, ' ') +
             std::string(24, ' ') + "     Error" + " \n"},
        {"Cyrillic names counted in characters, written in UTF-8",
         {"\xC4\xE8\xE0\xEC\xE5\xF2\xF0", "", "1", "WR", "mm", "6.50"},
         "\xD0\x94\xD0\xB8\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD1\x80" + std::string(23, ' ') + std::string(35, ' ') +
             "       1" + "      WR" + "      mm" + "      6.50" + " \n"},
    };
    // In the Cyrillic case, 7 letters pad with 23 spaces to 30, and the empty second name gives 35
    // spaces.
    for (const Case& c : cases) EXPECT_EQ(ParameterTextLine(c.row), c.line) << c.what;
}

TEST(ParameterFilePaths, AddTheirSuffixesToThePathAsTyped)
{
    // The suffix is always added to the path as typed, even when it already ends in ".txt".
    EXPECT_EQ(ParameterTextPath("/d/Cut1"), "/d/Cut1.txt");
    EXPECT_EQ(ParameterRecordPath("/d/Cut1"), "/d/Cut1.pars");
    EXPECT_EQ(ParameterTextPath("/d/Cut1.txt"), "/d/Cut1.txt.txt");
    EXPECT_EQ(ParameterRecordPath("/d/Cut1.txt"), "/d/Cut1.txt.pars");
}

// A path in a message has its folder and the messages' code page: UTF-8 letters of code page
// 1251 become their bytes there, any other letter '?'.
TEST(PathInMessage, GivesThePathWithItsFolderInCodePage1251)
{
    TempFolder folder;
    const std::string stones = "\xD0\x9A\xD0\xB0\xD0\xBC\xD0\xBD\xD0\xB8";  // "Stones" in UTF-8
    ASSERT_EQ(::mkdir((folder / stones).c_str(), 0755), 0);
    // Run from inside the created folder, so a bare file name is shown with the current folder in
    // front of it.
    CurrentFolder here(folder / stones);
    struct Case {
        const char* what;
        std::string path;
        std::string shown;
    };
    const Case cases[] = {
        {"an absolute path", "/data/" + stones + "/Cut1.txt", "/data/\xCA\xE0\xEC\xED\xE8/Cut1.txt"},
        {"a name in the current folder", "Cut1.pars", folder.Path + "/\xCA\xE0\xEC\xED\xE8/Cut1.pars"},
        {"yo and the numero sign from the code page's upper half", "/data/\xD0\x81\xD1\x91 \xE2\x84\x96 5.stl",
         "/data/\xA8\xB8 \xB9 5.stl"},
        {"letters outside the code page", "/data/\xE7\x9F\xB3 \xC3\xA9.stl", "/data/? ?.stl"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathInMessage(c.path), c.shown) << c.what;
}

using ParameterFiles = LoadedCut;

TEST_F(ParameterFiles, ARecordIsTakenOnlyWhenItGivesASoundStone)
{
    struct Case {
        const char* what;
        const char* cut;  // null: the Cube
        size_t offset;
        double value;
        bool checkCorrect;
        RecordRefusal refusal;
    };
    // Refusal cases, one per reason. The ratio check applies only while CheckCorrect is on.
    // Vertices that are not finite are refused. A zero or negative height gives a volume that is
    // refused. A NaN diameter is refused by Sillanor's InitVertex.
    const Case cases[] = {
        {"the cut's own record", nullptr, CubeRatio, 1.0, true, RecordRefusal::None},
        {"a ratio the cut's check refuses", nullptr, CubeRatio, 20.0, true, RecordRefusal::NotCorrect},
        {"the same with Is Correct off", nullptr, CubeRatio, 20.0, false, RecordRefusal::None},
        {"a NaN diameter", nullptr, CubeDiameter, NaN, false, RecordRefusal::VerticesNotFinite},
        {"an infinite height", nullptr, CubeHeight, std::numeric_limits<double>::infinity(), false,
         RecordRefusal::VerticesNotFinite},
        {"a flat stone (height 0), Is Correct off", nullptr, CubeHeight, 0.0, false, RecordRefusal::VolumeNotSound},
        {"an inside-out stone (negative height), Is Correct off", nullptr, CubeHeight, -1.0, false,
         RecordRefusal::VolumeNotSound},
        {"a NaN diameter the cut's InitVertex refuses", "Sillanor", CubeDiameter, NaN, false,
         RecordRefusal::InitVertexFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses a fresh app, so a refused record cannot leak into the next case.
        CGemoraApp fresh;
        fresh.CheckCorrect = c.checkCorrect;
        ASSERT_NE(fresh.LoadPlugin(c.cut != nullptr ? PluginPath(c.cut) : CubePath), ATTACH_FAILED);
        fresh.RebuildModel();
        const double volume = fresh.Volume;
        auto* data = static_cast<unsigned char*>(fresh.Plugin->Cut.data);
        const std::vector<unsigned char> before(data, data + fresh.Plugin->Cut.dataSize);
        const std::vector<Point3D> vertices = fresh.Model.Vertices;

        EXPECT_EQ(TryDataRecord(fresh, With(before, c.offset, c.value)), c.refusal);
        // Whatever the refusal, the trial leaves the record, volume, model vertices and the
        // plugin's vertex 0 as they were.
        EXPECT_EQ(std::vector<unsigned char>(data, data + fresh.Plugin->Cut.dataSize), before);
        EXPECT_EQ(fresh.Volume, volume);
        EXPECT_EQ(fresh.Model.Vertices, vertices);
        EXPECT_EQ(fresh.Plugin->Cut.vertex[0], vertices[0]);
    }
}

TEST_F(ParameterFiles, SaveWritesBothFilesAndLoadPutsTheRecordBack)
{
    Load(CubePath);
    TempFolder folder;
    const std::vector<ParameterRowText> rows = {{"Diameter", "GirdleDiameter", "1", "WR", "mm", "6.00"}};
    ASSERT_EQ(SaveParameterFiles(*app.Plugin, rows, folder / "Cut1"), "");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Cut1.pars", "Cut1.txt"}));
    EXPECT_EQ(ReadWhole(folder / "Cut1.txt"), ParameterText(rows));
    const std::vector<unsigned char> saved = Record();
    EXPECT_EQ(ReadWhole(folder / "Cut1.pars"), EncodeParsFile(saved));
    // The table's path comes first, then the record's.
    EXPECT_EQ(ExistingParameterFiles(folder / "Cut1"),
              (std::vector<std::string>{folder / "Cut1.txt", folder / "Cut1.pars"}));

    double ratio = 2.0;
    // WriteParameter returns 1 on success. UpdateVertices and RebuildModel follow, so Volume
    // reflects the ratio: 2.0 doubles 216 to 432.
    ASSERT_EQ(app.Plugin->WriteParameter(BX_GirdleRatio, &ratio), 1);
    app.Plugin->UpdateVertices();
    app.RebuildModel();
    EXPECT_DOUBLE_EQ(app.Volume, 432.0);

    // An empty message means success. Loading the saved record brings the volume back to 216.
    EXPECT_EQ(LoadParameterFile(app, folder / "Cut1.pars"), "");
    EXPECT_EQ(Record(), saved);
    EXPECT_DOUBLE_EQ(app.Volume, 216.0);
    EXPECT_DOUBLE_EQ(app.Model.Vertices[6].x, 3.0);
}

TEST_F(ParameterFiles, AFileThatCannotBeLoadedLeavesTheCutAsItWas)
{
    Load(CubePath);
    TempFolder folder;
    const std::vector<unsigned char> record = Record();
    const std::string whole = EncodeParsFile(With(record, CubeRatio, 1.5));
    struct Case {
        const char* what;
        const char* file;  // null: none
        std::string content;
        const char* message;
    };
    // Each failure is matched to its own message. A missing file cannot be opened. A file one byte
    // short cannot be read. A wrong magic gives ErrorPars. A record the cut refuses, a NaN record,
    // and 40 zero bytes after the magic are each decoded and then turned down with
    // ErrorParsNotLoaded.
    const Case cases[] = {
        {"no such file", nullptr, "", ErrorOpenPars},
        {"one byte short", "short.pars", whole.substr(0, whole.size() - 1), ErrorReadPars},
        {"the magic in capitals", "upper.pars", "PARSFILE" + whole.substr(8), ErrorPars},
        {"a record the cut refuses", "refused.pars", EncodeParsFile(With(record, CubeRatio, 20.0)), ErrorParsNotLoaded},
        {"a record of NaN", "nan.pars", EncodeParsFile(With(record, CubeDiameter, NaN)), ErrorParsNotLoaded},
        {"a record from a cut with another layout", "other.pars", "parsfile" + std::string(40, '\0'),
         ErrorParsNotLoaded},
    };
    const std::vector<Point3D> vertices = app.Model.Vertices;
    const double volume = app.Volume;
    for (const Case& c : cases) {
        const std::string path = folder / (c.file != nullptr ? c.file : "none.pars");
        // The missing-file case writes nothing, so none.pars stays absent.
        if (c.file != nullptr) WriteWhole(path, c.content);
        EXPECT_EQ(LoadParameterFile(app, path), c.message) << c.what;
        EXPECT_EQ(Record(), record) << c.what;
        EXPECT_EQ(app.Model.Vertices, vertices) << c.what;
        EXPECT_EQ(app.Volume, volume) << c.what;
    }
}

TEST_F(ParameterFiles, ALongerFileLoadsItsFirstRecordAndAWriteProtectedOneLoads)
{
    Load(CubePath);
    TempFolder folder;
    const std::vector<unsigned char> changed = With(Record(), CubeRatio, 1.5);
    // Only the magic and the first 40 bytes are read. The 200 bytes after them are ignored.
    WriteWhole(folder / "long.pars", EncodeParsFile(changed) + std::string(200, '\x7F'));
    EXPECT_EQ(LoadParameterFile(app, folder / "long.pars"), "");
    EXPECT_EQ(Record(), changed);

    const std::vector<unsigned char> other = With(Record(), CubeRatio, 2.5);
    WriteWhole(folder / "protected.pars", EncodeParsFile(other));
    ::chmod((folder / "protected.pars").c_str(), 0444);
    // The file is mode 0444. RunUnprivileged loads it as an ordinary user, in a child process when
    // the test runs as root. Only the 0 or 1 result comes back, never the child's changed cut.
    EXPECT_EQ(RunUnprivileged([&] {
                  const std::string message = LoadParameterFile(app, folder / "protected.pars");
                  return message.empty() && Record() == other ? 0 : 1;
              }),
              0);
}

// The table and the record are one pair: when either cannot be written, both older files
// stay as they were, the message names the failing file with its folder, and nothing else is
// left in the folder. A file reached through a symbolic link is written where the link leads,
// and the link stays.
TEST_F(ParameterFiles, ThePairIsWrittenWholeOrNotAtAll)
{
    Load(CubePath);
    const std::vector<ParameterRowText> rows(3, {"Diameter", "GirdleDiameter", "1", "WR", "mm", "6.00"});
    const std::string newText = ParameterText(rows);
    const std::string newRecord = EncodeParsFile(Record());

    enum Outcome { Whole, Unchanged };
    struct Case {
        const char* what;
        // Puts the target in the way; false when this machine cannot (the case is skipped).
        std::function<bool(const TempFolder&)> setUp;
        Outcome outcome;
        const char* message;      // Unchanged: the message's first line
        const char* failingFile;  // Unchanged: the file the message names
    };
    // A setUp returning false means this machine cannot place the obstacle, for example setting
    // flags without enough privilege, and the case is skipped.
    const Case cases[] = {
        {"nothing in the way", [](const TempFolder&) { return true; }, Whole, nullptr, nullptr},
        {"the record's name is a folder",
         [](const TempFolder& f) {
             // The file is removed and a folder is made under its name, so the file cannot be
             // replaced there.
             return ::unlink((f / "Cut1.pars").c_str()) == 0 && ::mkdir((f / "Cut1.pars").c_str(), 0755) == 0;
         },
         Unchanged, ErrorWritePars, "Cut1.pars"},
        {"the table's name is a folder",
         [](const TempFolder& f) {
             return ::unlink((f / "Cut1.txt").c_str()) == 0 && ::mkdir((f / "Cut1.txt").c_str(), 0755) == 0;
         },
         Unchanged, ErrorWriteTxt, "Cut1.txt"},
        {"the record is immutable",
         [](const TempFolder& f) { return SetFileFlag(f / "Cut1.pars", FileFlag::Immutable); }, Unchanged,
         ErrorWritePars, "Cut1.pars"},
        {"the record is append-only",
         [](const TempFolder& f) { return SetFileFlag(f / "Cut1.pars", FileFlag::AppendOnly); }, Unchanged,
         ErrorWritePars, "Cut1.pars"},
        {"the table is immutable", [](const TempFolder& f) { return SetFileFlag(f / "Cut1.txt", FileFlag::Immutable); },
         Unchanged, ErrorWriteTxt, "Cut1.txt"},
        {"the record is a link to a file elsewhere",
         [](const TempFolder& f) { return ReplaceByLink(f / "Cut1.pars", f / "elsewhere/kept.pars"); }, Whole, nullptr,
         nullptr},
        {"the table is a relative link",
         [](const TempFolder& f) { return ReplaceByLink(f / "Cut1.txt", "elsewhere/kept.txt"); }, Whole, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ::mkdir((folder / "elsewhere").c_str(), 0755);
        WriteWhole(folder / "Cut1.txt", "older table");
        WriteWhole(folder / "Cut1.pars", "older record");
        if (!c.setUp(folder)) {
            std::cout << "skipped, this user cannot set it up: " << c.what << "\n";
            continue;
        }
        const std::vector<std::string> entries = folder.Entries();
        // Evaluated again after the save, to compare whether each name is still a symbolic link.
        const auto links = [&] { return std::make_pair(IsLink(folder / "Cut1.txt"), IsLink(folder / "Cut1.pars")); };
        const auto linksBefore = links();
        // Reads the link targets. A missing target reads as empty, so cases without links compare
        // empty strings.
        const std::string elsewhere =
            ReadWhole(folder / "elsewhere/kept.pars") + ReadWhole(folder / "elsewhere/kept.txt");
        const std::string message = SaveParameterFiles(*app.Plugin, rows, folder / "Cut1");
        // The flags are cleared before the checks so the folder's removal can delete the files.
        // Immutable or append-only files resist rm even for root.
        ClearFileFlags(folder / "Cut1.txt");
        ClearFileFlags(folder / "Cut1.pars");
        EXPECT_EQ(folder.Entries(), entries);  // no temporary left
        EXPECT_EQ(links(), linksBefore);       // a link stays a link
        if (c.outcome == Whole) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(ReadWhole(folder / "Cut1.txt"), newText);
            EXPECT_EQ(ReadWhole(folder / "Cut1.pars"), newRecord);
            continue;
        }
        EXPECT_TRUE(message.starts_with(std::string(c.message) + "\n" + folder / c.failingFile + "\n")) << message;
        EXPECT_EQ(ReadWhole(folder / "elsewhere/kept.pars") + ReadWhole(folder / "elsewhere/kept.txt"), elsewhere);
        // Only names that are still regular files are compared. A folder put in the way is
        // skipped.
        for (const char* name : {"Cut1.txt", "Cut1.pars"}) {
            struct stat s {};
            if (::stat((folder / name).c_str(), &s) == 0 && S_ISREG(s.st_mode)) {
                EXPECT_EQ(ReadWhole(folder / name), std::string(name) == "Cut1.txt" ? "older table" : "older record")
                    << name;
            }
        }
    }
}

TEST_F(ParameterFiles, AFailedSaveInAMissingFolderNamesTheTableAndMakesNothing)
{
    Load(CubePath);
    TempFolder folder;
    const std::vector<ParameterRowText> rows(1, {"Diameter", "GirdleDiameter", "1", "WR", "mm", "6.00"});
    // Nothing is created in the parent folder either, not even the missing subfolder.
    const std::string message = SaveParameterFiles(*app.Plugin, rows, folder / "none/Cut1");
    EXPECT_TRUE(message.starts_with(std::string(ErrorWriteTxt) + "\n" + folder / "none/Cut1.txt\n")) << message;
    EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
