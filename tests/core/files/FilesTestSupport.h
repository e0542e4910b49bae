// Helpers of the file tests: a fresh temporary folder, whole-file reads, a run as an
// unprivileged user (root writes through any permission bit), a changed current folder and
// the cuts the tests load.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

inline const std::string CubePath = std::string(GEMORA_FIXTURE_DIR) + "/Cube.so";
inline std::string PluginPath(const std::string& name) { return std::string(GEMORA_PLUGIN_DIR) + "/" + name + ".so"; }
// The cuts whose vertex indices pass 255.
inline const char* const TwelvefoldCuts[] = {"Sillanor", "Quenbrel", "Drelvanic", "Kestrabel"};

// A new empty folder under the test's temporary folder (or under parent, ending in '/'),
// removed with everything in it. Path stays empty when it cannot be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& parent = ::testing::TempDir())
    {
        std::string pattern = parent + "gemora-files-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) Path = pattern;
        ::chmod(Path.c_str(), 0755);
    }
    ~TempFolder()
    {
        if (!Path.empty()) std::system(("chmod -R u+w '" + Path + "' 2>/dev/null; rm -rf '" + Path + "'").c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return Path + "/" + name; }
    // Names of the folder's entries, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(Path.c_str())) {
            while (const dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Path;
};

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteWhole(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline bool FileExists(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0;
}

// Runs f as the user nobody in a child process when the test runs as root, else here; f's
// result (0 to 255) either way. Nothing of the child's reaches the test but that number.
inline int RunUnprivileged(const std::function<int()>& f)
{
    if (::geteuid() != 0) return f();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(254);
        ::_exit(f());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Files larger than limit bytes cannot be written while it lives: what a full disk does to a
// writer, for any user. The signal that would end the process is ignored, so writes fail
// with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        Previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = Saved;
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, Previous);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Saved{};
    void (*Previous)(int) = SIG_DFL;
};

// The process's current folder is path while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path)
    {
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer) != nullptr) Saved = buffer;
        EXPECT_EQ(::chdir(path.c_str()), 0) << path;
    }
    ~CurrentFolder()
    {
        if (!Saved.empty()) (void)!::chdir(Saved.c_str());
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string Saved;
};

// The file attributes that keep even root from replacing a file.
enum class FileFlag : long { Immutable = FS_IMMUTABLE_FL, AppendOnly = FS_APPEND_FL };

// Sets flag on the file at path; false where the file system or the user cannot.
inline bool SetFileFlag(const std::string& path, FileFlag flag)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    long flags = 0;
    const bool set =
        ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= long(flag), ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    ::close(fd);
    return set;
}

// Clears both flags again, so that the file can be removed.
inline void ClearFileFlags(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    long flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) {
        flags &= ~long(FS_IMMUTABLE_FL | FS_APPEND_FL);
        (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

inline bool IsLink(const std::string& path)
{
    struct stat s {};
    return ::lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

// Replaces the file at path by a symbolic link to target (relative to path's folder when it
// does not start with '/'), the file the link leads to holding the same content as before.
inline bool ReplaceByLink(const std::string& path, const std::string& target)
{
    const std::string content = ReadWhole(path);
    const std::string folder = path.substr(0, path.rfind('/'));
    WriteWhole(target.front() == '/' ? target : folder + "/" + target, content);
    return ::unlink(path.c_str()) == 0 && ::symlink(target.c_str(), path.c_str()) == 0;
}
