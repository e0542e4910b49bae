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

// Writes all of data, retrying short writes and interruptions; the errno of a failure.
int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name in folder that no file has yet, opened for writing: "." + the target's name would
// show in listings as the target's leftover, so the temporary names carry the program's own.
int CreateTemporary(const std::string& folder, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.gemora-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
               std::to_string(random() % 1000000u) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string FileResult::Reason() const { return Ok() ? std::string() : std::string(std::strerror(Error)); }

FileResult WriteFileSafely(const std::string& path, std::string_view content)
{
    if (path.empty())
        return {ENOENT};
    if (path.back() == '/')
        return {EISDIR};

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return {EISDIR};
        if (::access(path.c_str(), W_OK) != 0)
            return {errno};
    }

    std::string temporary;
    const int fd = CreateTemporary(FolderOf(path), temporary);
    if (fd < 0)
        return {errno};

    int error = WriteAll(fd, content.data(), content.size());
    if (error == 0 && exists && S_ISREG(existing.st_mode) && ::fchmod(fd, existing.st_mode & 07777) != 0)
        error = errno;
    // The rename must not publish a file whose blocks never reached the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return {error};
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
            if (errno == EINTR)
                continue;
            start.Result.Error = errno;
            break;
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    start.Bytes.resize(got);
    return start;
}
