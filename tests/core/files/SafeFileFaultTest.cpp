// The safe writer's set of files when the system fails it half-way: this program is linked
// with rename, link and fchmod wrapped (-Wl,--wrap), so a test can make chosen calls fail.
// Whatever fails, every older file of the set survives with its permissions, no file new to
// the folder and no temporary file is left; a file system that cannot keep permissions still
// takes the files.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "FilesTestSupport.h"
#include "SafeFile.h"

extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __real_link(const char* from, const char* to);
extern "C" int __real_fchmod(int fd, mode_t mode);

namespace {

// The calls to fail, counted from 0 since the last Reset, and the errno of a failed link or
// mode change. No FailingChmods: every mode change fails with ChmodErrno.
struct SystemFaults {
    std::set<int> FailingRenames;
    int LinkErrno = 0;
    int ChmodErrno = 0;
    std::set<int> FailingChmods;
    int Renames = 0;
    int Chmods = 0;

    void Reset(std::set<int> renames = {}, int linkErrno = 0, int chmodErrno = 0, std::set<int> chmods = {})
    {
        FailingRenames = std::move(renames);
        LinkErrno = linkErrno;
        ChmodErrno = chmodErrno;
        FailingChmods = std::move(chmods);
        Renames = 0;
        Chmods = 0;
    }
};
SystemFaults Faults;

}  // namespace

extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (Faults.FailingRenames.count(Faults.Renames++) != 0) {
        errno = EIO;
        return -1;
    }
    return __real_rename(from, to);
}

extern "C" int __wrap_link(const char* from, const char* to)
{
    if (Faults.LinkErrno != 0) {
        errno = Faults.LinkErrno;
        return -1;
    }
    return __real_link(from, to);
}

extern "C" int __wrap_fchmod(int fd, mode_t mode)
{
    const int call = Faults.Chmods++;
    if (Faults.ChmodErrno != 0 && (Faults.FailingChmods.empty() || Faults.FailingChmods.count(call) != 0)) {
        errno = Faults.ChmodErrno;
        return -1;
    }
    return __real_fchmod(fd, mode);
}

namespace {

struct SetFault {
    const char* label;
    std::set<int> failingRenames;   // three files: renames 0-2 put them in place, 3 on put back
    int linkErrno;                  // 0: hard links work
    int chmodErrno;                 // 0: the file system keeps permissions
    bool firstIsNew;                // the set's first file is new to the folder
    int failed;                     // the file reported, -1: the set is written
    std::set<int> failingChmods{};  // three older files: 0-2 the new files, 3-5 copied backups; none: all
};

class SafeFileSet : public testing::TestWithParam<SetFault> {};

TEST_P(SafeFileSet, KeepsEveryOlderFile)
{
    const SetFault& c = GetParam();
    TempFolder folder;
    const std::vector<std::string> names = {"a.js", "b.js", "c.js"};
    std::vector<std::string> older;  // the files in the folder before
    for (const std::string& name : names) {
        if (c.firstIsNew && name == names.front()) continue;
        WriteWhole(folder / name, "older " + name);
        ::chmod((folder / name).c_str(), 0640);
        older.push_back(name);
    }
    std::vector<FileToWrite> set;
    for (const std::string& name : names) set.push_back({folder / name, "new"});

    Faults.Reset(c.failingRenames, c.linkErrno, c.chmodErrno, c.failingChmods);
    const FileSetResult r = WriteFilesSafely(set);
    Faults.Reset();

    const auto mode = [&](const std::string& name) {
        struct stat s {};
        ::stat((folder / name).c_str(), &s);
        return s.st_mode & 0777;
    };
    if (c.failed < 0) {
        ASSERT_TRUE(r.Ok()) << r.Result.Reason();
        for (const std::string& name : names) EXPECT_EQ(ReadWhole(folder / name), "new") << name;
        EXPECT_EQ(folder.Entries(), names);
        if (c.chmodErrno == 0) {
            for (const std::string& name : older) EXPECT_EQ(mode(name), 0640u) << name;
        }
        return;
    }
    EXPECT_EQ(r.Result.Error, EIO);
    EXPECT_EQ(r.Failed, size_t(c.failed));
    // Every older content is still in the folder: at its own name, or where a put-back failed,
    // in the backup left beside it.
    std::multiset<std::string> contents;
    for (const std::string& entry : folder.Entries()) contents.insert(ReadWhole(folder / entry));
    for (const std::string& name : older) EXPECT_EQ(contents.count("older " + name), 1u) << name;
    if (c.failingRenames.size() <= 1) {
        for (const std::string& name : older) {
            EXPECT_EQ(ReadWhole(folder / name), "older " + name) << name;
            if (c.chmodErrno == 0) {
                EXPECT_EQ(mode(name), 0640u) << name;
            }
        }
        EXPECT_EQ(folder.Entries(), older);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SafeFileSet,
    testing::Values(SetFault{"HardLinksRefused", {}, EPERM, 0, false, -1},
                    SetFault{"HardLinksUnsupported", {}, EOPNOTSUPP, 0, false, -1},
                    SetFault{"FirstRenameFails", {0}, 0, 0, false, 0},
                    SetFault{"SecondRenameFails", {1}, 0, 0, false, 1},
                    SetFault{"LastRenameFails", {2}, 0, 0, false, 2},
                    SetFault{"LastRenameFailsAfterANewFile", {2}, 0, 0, true, 2},
                    SetFault{"LastRenameFailsWithCopiedBackups", {2}, EPERM, 0, false, 2},
                    SetFault{"PuttingBackTheFirstFails", {2, 3}, 0, 0, false, 2},
                    SetFault{"PuttingBackACopiedBackupFails", {2, 3}, EPERM, 0, false, 2},
                    // A file system without permissions (FAT, some FUSE mounts) refuses the mode copy.
                    SetFault{"ModeCopyNotImplemented", {}, 0, ENOSYS, false, -1},
                    SetFault{"ModeCopyNotPermitted", {}, EPERM, EPERM, false, -1},
                    SetFault{"ModeCopyNotSupported", {}, 0, ENOTSUP, false, -1},
                    SetFault{"ModeCopyNotImplementedAndLastRenameFails", {2}, EPERM, ENOSYS, false, 2},
                    SetFault{"ModeCopyFailsOtherwise", {}, 0, EIO, false, 0},
                    // Any other failure to copy the mode of a copied backup refuses the set.
                    SetFault{"ModeCopyOfTheFirstCopiedBackupFails", {}, EPERM, EIO, false, 0, {3}},
                    SetFault{"ModeCopyOfTheLastCopiedBackupFails", {}, EPERM, EIO, false, 2, {5}}),
    [](const testing::TestParamInfo<SetFault>& info) { return std::string(info.param.label); });

}  // namespace
