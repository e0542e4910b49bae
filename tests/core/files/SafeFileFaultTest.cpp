// The safe writer's set of files when the system fails it half-way: this program is linked
// with rename and link wrapped (-Wl,--wrap), so a test can make chosen calls fail. Whatever
// fails, every older file of the set survives, and no temporary file is left.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "FilesTestSupport.h"
#include "SafeFile.h"

extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __real_link(const char* from, const char* to);

namespace {

// The calls to fail, counted from 0 since the last Reset, and the errno of a failed link.
struct SystemFaults {
    std::set<int> FailingRenames;
    int LinkErrno = 0;
    int Renames = 0;

    void Reset(std::set<int> renames, int linkErrno)
    {
        FailingRenames = std::move(renames);
        LinkErrno = linkErrno;
        Renames = 0;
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

namespace {

struct SetFault {
    const char* label;
    std::set<int> failingRenames;  // three files: renames 0-2 put them in place, 3 on put back
    int linkErrno;                 // 0: hard links work
    int failed;                    // the file reported, -1: the set is written
};

class SafeFileSet : public testing::TestWithParam<SetFault> {};

TEST_P(SafeFileSet, KeepsEveryOlderFile)
{
    const SetFault& c = GetParam();
    TempFolder folder;
    const std::vector<std::string> names = {"a.js", "b.js", "c.js"};
    for (const std::string& name : names) WriteWhole(folder / name, "older " + name);
    std::vector<FileToWrite> set;
    for (const std::string& name : names) set.push_back({folder / name, "new"});

    Faults.Reset(c.failingRenames, c.linkErrno);
    const FileSetResult r = WriteFilesSafely(set);
    Faults.Reset({}, 0);

    if (c.failed < 0) {
        ASSERT_TRUE(r.Ok()) << r.Result.Reason();
        for (const std::string& name : names) EXPECT_EQ(ReadWhole(folder / name), "new") << name;
        EXPECT_EQ(folder.Entries(), names);
        return;
    }
    EXPECT_EQ(r.Result.Error, EIO);
    EXPECT_EQ(r.Failed, size_t(c.failed));
    // Every older content is still in the folder: at its own name, or where a put-back failed,
    // in the backup left beside it.
    std::multiset<std::string> contents;
    for (const std::string& entry : folder.Entries()) contents.insert(ReadWhole(folder / entry));
    for (const std::string& name : names) EXPECT_EQ(contents.count("older " + name), 1u) << name;
    if (c.failingRenames.size() == 1) {
        for (const std::string& name : names) EXPECT_EQ(ReadWhole(folder / name), "older " + name) << name;
        EXPECT_EQ(folder.Entries(), names);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SafeFileSet,
    testing::Values(SetFault{"HardLinksRefused", {}, EPERM, -1}, SetFault{"HardLinksUnsupported", {}, EOPNOTSUPP, -1},
                    SetFault{"FirstRenameFails", {0}, 0, 0}, SetFault{"SecondRenameFails", {1}, 0, 1},
                    SetFault{"LastRenameFails", {2}, 0, 2},
                    SetFault{"LastRenameFailsWithCopiedBackups", {2}, EPERM, 2},
                    SetFault{"PuttingBackTheFirstFails", {2, 3}, 0, 2},
                    SetFault{"PuttingBackACopiedBackupFails", {2, 3}, EPERM, 2}),
    [](const testing::TestParamInfo<SetFault>& info) { return std::string(info.param.label); });

}  // namespace
