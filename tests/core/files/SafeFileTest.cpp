// Tests of the safe file writer and the read-only reader: a file is replaced whole or left as
// it was, nothing half-written stays behind, and every failure is reported.
#include <gtest/gtest.h>

#include "FilesTestSupport.h"
#include "SafeFile.h"

namespace {

TEST(SafeFile, WritesANewFileAndReplacesAnOlderOneKeepingItsPermissions)
{
    TempFolder folder;
    const std::string path = folder / "Cut.obj";
    ASSERT_TRUE(WriteFileSafely(path, "first\n").Ok());
    EXPECT_EQ(ReadWhole(path), "first\n");

    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteFileSafely(path, "second").Ok());
    EXPECT_EQ(ReadWhole(path), "second");
    struct stat s {};
    ::stat(path.c_str(), &s);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Cut.obj"});
}

TEST(SafeFile, AFileNameWithoutAFolderLandsInTheCurrentFolder)
{
    TempFolder folder;
    CurrentFolder here(folder.Path);
    ASSERT_TRUE(WriteFileSafely("Vertex_A.js", "var a = [];").Ok());
    EXPECT_EQ(ReadWhole(folder / "Vertex_A.js"), "var a = [];");
}

// Each failure leaves the older file (where one can exist) untouched, removes its temporary
// file and reports the system's reason.
TEST(SafeFile, AFailedWriteLeavesTheOlderFileAndNoTemporaryFile)
{
    TempFolder folder;
    const std::string older = "older content\n";
    const std::string content(64 * 1024, 'x');

    // No such folder, and a file where the folder should be.
    EXPECT_EQ(WriteFileSafely(folder / "missing/Cut.stl", content).Error, ENOENT);
    WriteWhole(folder / "plain", "not a folder");
    EXPECT_EQ(WriteFileSafely(folder / "plain/Cut.stl", content).Error, ENOTDIR);
    EXPECT_EQ(WriteFileSafely(folder.Path + "/", content).Error, EISDIR);

    // A full file system: writes past 4 KiB fail.
    WriteWhole(folder / "Cut.stl", older);
    {
        FileSizeLimit full(4096);
        const FileResult r = WriteFileSafely(folder / "Cut.stl", content);
        EXPECT_EQ(r.Error, EFBIG);
        EXPECT_FALSE(r.Reason().empty());
    }
    EXPECT_EQ(ReadWhole(folder / "Cut.stl"), older);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Cut.stl", "plain"}));

    // A folder without write permission, and a write-protected file in a writable one.
    ::mkdir((folder / "locked").c_str(), 0755);
    WriteWhole(folder / "locked/Cut.stl", older);
    ::chmod((folder / "locked").c_str(), 0555);
    WriteWhole(folder / "Protected.stl", older);
    ::chmod((folder / "Protected.stl").c_str(), 0444);
    EXPECT_EQ(RunUnprivileged([&] { return WriteFileSafely(folder / "locked/Cut.stl", content).Error; }), EACCES);
    EXPECT_EQ(RunUnprivileged([&] { return WriteFileSafely(folder / "Protected.stl", content).Error; }), EACCES);
    EXPECT_EQ(ReadWhole(folder / "locked/Cut.stl"), older);
    EXPECT_EQ(ReadWhole(folder / "Protected.stl"), older);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Cut.stl", "Protected.stl", "locked", "plain"}));
}

// A set is replaced only when every file of it was written: a file too large for the file
// system leaves every older file of the set and no temporary file; the index of the one that
// failed is reported.
TEST(SafeFile, ASetOfFilesIsWrittenWholeOrNotAtAll)
{
    TempFolder folder;
    const std::string small = "small\n";
    const std::string large(64 * 1024, 'x');
    const std::vector<std::string> names = {"a.js", "b.js", "c.js"};
    for (size_t failing = 0; failing < names.size(); ++failing) {
        SCOPED_TRACE(failing);
        for (const std::string& name : names)
            WriteWhole(folder / name, "older " + name);
        std::vector<FileToWrite> set;
        for (size_t i = 0; i < names.size(); ++i)
            set.push_back({folder / names[i], i == failing ? std::string_view(large) : std::string_view(small)});
        FileSetResult r;
        {
            FileSizeLimit full(4096);
            r = WriteFilesSafely(set);
        }
        EXPECT_EQ(r.Result.Error, EFBIG);
        EXPECT_EQ(r.Failed, failing);
        for (const std::string& name : names)
            EXPECT_EQ(ReadWhole(folder / name), "older " + name);
        EXPECT_EQ(folder.Entries(), names);
    }
    // Nothing in the way: every file replaced, new ones made, nothing else left.
    std::vector<FileToWrite> set;
    for (const char* name : {"a.js", "d.js"})
        set.push_back({folder / std::string(name), small});
    ASSERT_TRUE(WriteFilesSafely(set).Ok());
    EXPECT_EQ(ReadWhole(folder / "a.js"), small);
    EXPECT_EQ(ReadWhole(folder / "d.js"), small);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.js", "b.js", "c.js", "d.js"}));
}

TEST(SafeFile, ReadsTheStartOfAWriteProtectedFile)
{
    TempFolder folder;
    const std::string path = folder / "Cut.pars";
    WriteWhole(path, "parsfile0123456789");
    ::chmod(path.c_str(), 0444);
    // 8 bytes asked: 8 read; more asked than the file has: the whole file.
    EXPECT_EQ(RunUnprivileged([&] {
                  const FileStart s = ReadFileStart(path, 8);
                  return s.Opened && s.Result.Ok() ? int(s.Bytes.size()) : 100;
              }),
              8);
    const FileStart whole = ReadFileStart(path, 100);
    EXPECT_TRUE(whole.Opened);
    EXPECT_EQ(std::string(whole.Bytes.begin(), whole.Bytes.end()), "parsfile0123456789");

    const FileStart missing = ReadFileStart(folder / "none.pars", 8);
    EXPECT_FALSE(missing.Opened);
    EXPECT_EQ(missing.Result.Error, ENOENT);
}

}  // namespace
