// The safe file writer: a temporary file beside the target, renamed over it once complete.
#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace {

// A file system that keeps no permissions (FAT, some FUSE and network mounts) refuses a mode
// copy; the file is written all the same, keeping the permissions it was created with.
bool ModeCopyUnsupported(int error)
{
    return error == ENOSYS || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP;
}

// Gives fd the permission bits of mode; the errno of a failure that should stop the write.
int CopyMode(int fd, mode_t mode)
{
    if (::fchmod(fd, mode & 07777) == 0) return 0;
    return ModeCopyUnsupported(errno) ? 0 : errno;
}

// Writes all of data, retrying short writes and interruptions; the errno of a failure.
int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name in folder that no file has yet: "." + the target's name would show in listings as
// the target's leftover, so the temporary names carry the program's own.
std::string NewName(const std::string& folder, const char* suffix)
{
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    return folder + "/.gemora-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000u) + suffix;
}

// A new file in folder, opened for writing.
int CreateTemporary(const std::string& folder, std::string& name, const char* suffix = ".tmp")
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NewName(folder, suffix);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A copy of the file at path under a new name in its folder, with its permissions and flushed
// to disk; the errno of a failure, with nothing left behind.
int CopyUnderNewName(const std::string& path, std::string& name)
{
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = CreateTemporary(FolderOf(path), name, ".old");
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[64 * 1024];
    while (error == 0) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        error = WriteAll(out, buffer, size_t(n));
    }
    struct stat source {};
    if (error == 0 && ::fstat(in, &source) != 0) error = errno;
    if (error == 0) error = CopyMode(out, source.st_mode);
    if (error == 0 && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    if (error != 0) ::unlink(name.c_str());
    return error;
}

// A second name for the file at path, in its folder; the errno of a failure. A file system
// without hard links (FAT, some network and FUSE mounts) or a link the system refuses gets a
// copy instead.
int LinkUnderNewName(const std::string& path, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NewName(FolderOf(path), ".old");
        if (::link(path.c_str(), name.c_str()) == 0) return 0;
        if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK || errno == ENOSYS)
            return CopyUnderNewName(path, name);
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Follows path while it names a symbolic link, so that the file the link leads to is the one
// replaced and the link stays; a link whose file does not exist yet leads to a new file there.
// The errno of a failure.
int FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat s {};
        if (::lstat(path.c_str(), &s) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(s.st_mode)) return 0;
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0) return errno;
        if (size_t(n) == sizeof target) return ENAMETOOLONG;
        const std::string next(target, size_t(n));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return ELOOP;
}

// One file of a set on its way: written to Temporary, not yet renamed over Path.
struct PendingFile {
    std::string Path;
    std::string Temporary;
    std::string Backup;  // a second name of the older file while the set is renamed
    bool Exists = false;
};

// Checks the target, writes content to a temporary file beside it and flushes it to disk.
int Prepare(const std::string& path, std::string_view content, PendingFile& pending)
{
    if (path.empty()) return ENOENT;
    if (path.back() == '/') return EISDIR;

    pending.Path = path;
    if (const int error = FollowLinks(pending.Path); error != 0) return error;
    struct stat existing {};
    pending.Exists = ::stat(pending.Path.c_str(), &existing) == 0;
    if (pending.Exists) {
        if (S_ISDIR(existing.st_mode)) return EISDIR;
        if (::access(pending.Path.c_str(), W_OK) != 0) return errno;
    }

    const int fd = CreateTemporary(FolderOf(pending.Path), pending.Temporary);
    if (fd < 0) {
        pending.Temporary.clear();
        return errno;
    }
    int error = WriteAll(fd, content.data(), content.size());
    // The mode after the writes: a write by a user other than root clears setuid and setgid.
    if (error == 0 && pending.Exists && S_ISREG(existing.st_mode)) error = CopyMode(fd, existing.st_mode);
    // The rename must not publish a file whose blocks never reached the disk.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

void RemoveTemporaries(std::vector<PendingFile>& pending)
{
    for (PendingFile& p : pending) {
        if (!p.Temporary.empty()) ::unlink(p.Temporary.c_str());
        if (!p.Backup.empty()) ::unlink(p.Backup.c_str());
    }
}

}  // namespace

std::string FileResult::Reason() const { return Ok() ? std::string() : std::string(std::strerror(Error)); }

FileResult WriteFileSafely(const std::string& path, std::string_view content)
{
    return WriteFilesSafely({{path, content}}).Result;
}

FileSetResult WriteFilesSafely(const std::vector<FileToWrite>& files)
{
    std::vector<PendingFile> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (const int error = Prepare(files[i].Path, files[i].Content, pending[i]); error != 0) {
            RemoveTemporaries(pending);
            return {{error}, i};
        }
    }
    // More than one file: keep a second name of each older file, so that a rename failing
    // half-way can put back the files renamed before it.
    if (files.size() > 1) {
        for (size_t i = 0; i < files.size(); ++i) {
            if (!pending[i].Exists) continue;
            if (const int error = LinkUnderNewName(pending[i].Path, pending[i].Backup); error != 0) {
                pending[i].Backup.clear();
                RemoveTemporaries(pending);
                return {{error}, i};
            }
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (::rename(pending[i].Temporary.c_str(), pending[i].Path.c_str()) == 0) {
            pending[i].Temporary.clear();
            continue;
        }
        const int error = errno;
        // Put back the files renamed before this one. A backup that cannot be renamed back is
        // the only copy of its older file: it stays, under its own name, instead of being
        // removed with the temporaries.
        for (size_t j = 0; j < i; ++j) {
            if (pending[j].Backup.empty())
                ::unlink(pending[j].Path.c_str());
            else
                ::rename(pending[j].Backup.c_str(), pending[j].Path.c_str());
            pending[j].Backup.clear();
        }
        RemoveTemporaries(pending);
        return {{error}, i};
    }
    RemoveTemporaries(pending);
    return {};
}

FileStart ReadFileStart(const std::string& path, size_t maxBytes)
{
    FileStart start;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        start.Result.Error = errno;
        return start;
    }
    start.Opened = true;
    start.Bytes.resize(maxBytes);
    size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, start.Bytes.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            start.Result.Error = errno;
            break;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    start.Bytes.resize(got);
    return start;
}
