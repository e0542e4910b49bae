// Tests of the safe file writer and the read-only reader: a file is replaced whole or left as
// it was, nothing half-written stays behind, and every failure is reported.
#include <gtest/gtest.h>

#include <iostream>

#include "FilesTestSupport.h"
#include "SafeFile.h"

namespace {

// The permission bits of the file at path, setuid, setgid and sticky included.
mode_t ModeOf(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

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

// The setuid, setgid and sticky bits of an older file are kept too, also for a user other
// than root, whose writes the system strips of setuid and setgid.
TEST(SafeFile, AnOverwriteKeepsTheSetuidSetgidAndStickyBits)
{
    for (const mode_t mode : {04755, 02755, 01644, 06711}) {
        for (const bool asNobody : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::oct << mode << (asNobody ? " as nobody" : " as this user"));
            TempFolder folder;
            ::chmod(folder.Path.c_str(), 0777);
            const std::string path = folder / "Cut.stl";
            WriteWhole(path, "older");
            if (asNobody && ::geteuid() == 0) {
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            }
            ::chmod(path.c_str(), mode);
            // The system clears setgid for a user outside the file's group.
            if (ModeOf(path) != mode) {
                std::cout << "skipped, this user cannot set mode " << std::oct << mode << std::dec << "\n";
                continue;
            }
            const auto write = [&] { return WriteFileSafely(path, "new").Error; };
            EXPECT_EQ(asNobody ? RunUnprivileged(write) : write(), 0);
            EXPECT_EQ(ReadWhole(path), "new");
            EXPECT_EQ(ModeOf(path), mode) << std::oct << ModeOf(path);
            EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Cut.stl"});
        }
    }
}

// The temporary file goes beside the target too: a user who may write only the current
// folder can still write there.
TEST(SafeFile, AFileNameWithoutAFolderLandsInTheCurrentFolder)
{
    TempFolder folder;
    ::chmod(folder.Path.c_str(), 0777);
    CurrentFolder here(folder.Path);
    EXPECT_EQ(RunUnprivileged([] { return WriteFileSafely("Vertex_A.js", "var a = [];").Error; }), 0);
    EXPECT_EQ(ReadWhole(folder / "Vertex_A.js"), "var a = [];");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Vertex_A.js"});
}

// A target that is a symbolic link: the file it leads to is replaced (keeping its
// permissions) and the link stays; a link to a file not made yet makes that file.
TEST(SafeFile, WritesThroughASymbolicLink)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name in the folder, its target
        const char* written;                                     // the file that receives the content, -: none
        int error;
    };
    const Case cases[] = {
        {"an absolute link", {{"Index_B.js", "@/elsewhere/Index_B.js"}}, "elsewhere/Index_B.js", 0},
        {"a relative link", {{"Index_B.js", "elsewhere/Index_B.js"}}, "elsewhere/Index_B.js", 0},
        {"a link to a link", {{"Index_B.js", "hop.js"}, {"hop.js", "elsewhere/Index_B.js"}}, "elsewhere/Index_B.js", 0},
        {"a link to a file not made yet", {{"Index_B.js", "elsewhere/new.js"}}, "elsewhere/new.js", 0},
        {"a link to a folder", {{"Index_B.js", "elsewhere"}}, "-", EISDIR},
        {"a circle of links", {{"Index_B.js", "hop.js"}, {"hop.js", "Index_B.js"}}, "-", ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ::mkdir((folder / "elsewhere").c_str(), 0755);
        WriteWhole(folder / "elsewhere/Index_B.js", "older");
        ::chmod((folder / "elsewhere/Index_B.js").c_str(), 0640);
        for (const auto& [name, target] : c.links) {
            const std::string to = target.front() == '@' ? folder.Path + target.substr(1) : target;
            ASSERT_EQ(::symlink(to.c_str(), (folder / name).c_str()), 0);
        }
        const std::vector<std::string> entries = folder.Entries();

        EXPECT_EQ(WriteFileSafely(folder / "Index_B.js", "new").Error, c.error);
        EXPECT_EQ(folder.Entries(), entries);
        for (const auto& [name, target] : c.links) EXPECT_TRUE(IsLink(folder / name)) << name;
        if (c.error != 0) {
            EXPECT_EQ(ReadWhole(folder / "elsewhere/Index_B.js"), "older");
            continue;
        }
        EXPECT_EQ(ReadWhole(folder / c.written), "new");
        EXPECT_EQ(ReadWhole(folder / "Index_B.js"), "new");
        struct stat s {};
        ::stat((folder / c.written).c_str(), &s);
        if (std::string(c.written) == "elsewhere/Index_B.js") {
            EXPECT_EQ(s.st_mode & 0777, 0640u);
        }
        std::vector<std::string> inElsewhere;
        for (const char* name : {"Index_B.js", "new.js"})
            if (FileExists(folder / ("elsewhere/" + std::string(name)))) inElsewhere.push_back(name);
        EXPECT_EQ(inElsewhere.size(), std::string(c.written) == "elsewhere/new.js" ? 2u : 1u);
    }
}

// A link to a file on another file system: the temporary file goes beside the file the link
// leads to, as a rename cannot move a file from one file system to another (EXDEV).
TEST(SafeFile, WritesThroughALinkToAnotherFileSystem)
{
    TempFolder folder;
    TempFolder elsewhere("/dev/shm/");
    struct stat here {
    }, there{};
    if (elsewhere.Path.empty() || ::stat(folder.Path.c_str(), &here) != 0 ||
        ::stat(elsewhere.Path.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no other file system at /dev/shm beside " << folder.Path;

    for (const bool asSet : {false, true}) {
        SCOPED_TRACE(asSet ? "in a set" : "alone");
        WriteWhole(elsewhere / "Index_B.js", "older");
        ::chmod((elsewhere / "Index_B.js").c_str(), 0640);
        ::unlink((folder / "Index_B.js").c_str());
        ASSERT_EQ(::symlink((elsewhere / "Index_B.js").c_str(), (folder / "Index_B.js").c_str()), 0);
        WriteWhole(folder / "Index_A.js", "older");

        if (asSet) {
            const FileSetResult r =
                WriteFilesSafely({{folder / "Index_A.js", "new A"}, {folder / "Index_B.js", "new"}});
            EXPECT_EQ(r.Result.Error, 0) << r.Result.Reason();
            EXPECT_EQ(ReadWhole(folder / "Index_A.js"), "new A");
        } else {
            const FileResult r = WriteFileSafely(folder / "Index_B.js", "new");
            EXPECT_EQ(r.Error, 0) << r.Reason();
        }
        EXPECT_TRUE(IsLink(folder / "Index_B.js"));
        EXPECT_EQ(ReadWhole(elsewhere / "Index_B.js"), "new");
        EXPECT_EQ(ModeOf(elsewhere / "Index_B.js"), 0640u);
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Index_A.js", "Index_B.js"}));
        EXPECT_EQ(elsewhere.Entries(), std::vector<std::string>{"Index_B.js"});
    }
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

    // A folder without write permission, and a write-protected file in a folder that anyone
    // may write to.
    ::mkdir((folder / "locked").c_str(), 0755);
    WriteWhole(folder / "locked/Cut.stl", older);
    ::chmod((folder / "locked").c_str(), 0555);
    ::mkdir((folder / "open").c_str(), 0755);
    ::chmod((folder / "open").c_str(), 0777);
    WriteWhole(folder / "open/Protected.stl", older);
    ::chmod((folder / "open/Protected.stl").c_str(), 0444);
    EXPECT_EQ(RunUnprivileged([&] { return WriteFileSafely(folder / "locked/Cut.stl", content).Error; }), EACCES);
    EXPECT_EQ(RunUnprivileged([&] { return WriteFileSafely(folder / "open/Protected.stl", content).Error; }), EACCES);
    EXPECT_EQ(ReadWhole(folder / "locked/Cut.stl"), older);
    EXPECT_EQ(ReadWhole(folder / "open/Protected.stl"), older);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Cut.stl", "locked", "open", "plain"}));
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
        for (const std::string& name : names) WriteWhole(folder / name, "older " + name);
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
        for (const std::string& name : names) EXPECT_EQ(ReadWhole(folder / name), "older " + name);
        EXPECT_EQ(folder.Entries(), names);
    }
    // Nothing in the way: every file replaced, new ones made, nothing else left.
    std::vector<FileToWrite> set;
    for (const char* name : {"a.js", "d.js"}) set.push_back({folder / std::string(name), small});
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
