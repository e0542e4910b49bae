// dlopen-based library loading for plug-in files.
#include "Library.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {
// Holds the reason for the last failure on this thread: set by OpenLibrary when the file check or
// dlopen fails, and by FindLibrarySymbol when dlsym finds nothing; LastLibraryError returns a
// copy.
thread_local std::string LastError;

#if defined(__x86_64__)
// Compared with the header's e_machine, so a library built for another architecture is refused
// before dlopen sees it.
constexpr uint16_t HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t HostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t HostMachine = EM_386;
#else
#error "the plug-in file check needs this machine's ELF architecture"
#endif

#if UINTPTR_MAX > 0xFFFFFFFFu
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
// Chosen by pointer width, so Ehdr, Phdr and the class byte always describe the same ELF layout.
constexpr unsigned char HostClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
constexpr unsigned char HostClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char HostData = ELFDATA2LSB;
#else
constexpr unsigned char HostData = ELFDATA2MSB;
#endif

// True when [offset, offset + size) lies inside a file of fileSize bytes.
bool Inside(uint64_t offset, uint64_t size, uint64_t fileSize)
{
    // Checks offset first so that fileSize - offset cannot wrap. For example, offset 100 and size
    // 0 in a 100-byte file is inside, while offset 90 and size 20 is not.
    return offset <= fileSize && size <= fileSize - offset;
}

// Reads exactly n bytes at offset; false on a short read or an error.
bool ReadAt(int fd, void* out, size_t n, uint64_t offset)
{
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        const ssize_t got = pread(fd, p, n, off_t(offset));
        // A zero return means the file ended before n bytes were read, and counts as a failure
        // like an error does.
        if (got <= 0) return false;
        p += got;
        n -= size_t(got);
        offset += uint64_t(got);
    }
    return true;
}

void KeepError()
{
    const char* text = dlerror();
    // dlerror can return null, so an empty string is stored in that case.
    LastError = text != nullptr ? text : "";
}
}  // namespace

std::string CheckLibraryFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return path + ": " + std::strerror(errno);
    // Closes the descriptor on every return path below.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};

    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return path + ": not a regular file";
    const uint64_t size = uint64_t(st.st_size);

    Ehdr header{};
    // The size test rejects short files before any read is attempted.
    if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0)) return path + ": too short for an ELF header";
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return path + ": not an ELF file";
    if (header.e_ident[EI_CLASS] != HostClass || header.e_ident[EI_DATA] != HostData)
        return path + ": an ELF file of another word size or byte order";
    if (header.e_type != ET_DYN) return path + ": not a shared object";
    if (header.e_machine != HostMachine) return path + ": built for another machine";
    // The entry size must match this host's Phdr exactly, because the headers are read straight
    // into a vector of that type.
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0) return path + ": no usable program headers";
    // The product is computed in 64 bits, so a count of up to 65535 entries cannot overflow.
    if (!Inside(header.e_phoff, uint64_t(header.e_phnum) * sizeof(Phdr), size))
        return path + ": program headers beyond the end of the file";

    std::vector<Phdr> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), segments.size() * sizeof(Phdr), header.e_phoff))
        return path + ": program headers unreadable";
    bool loadable = false;
    for (const Phdr& segment : segments) {
        // Unused entries are skipped; every other segment's file bytes must lie inside the file.
        if (segment.p_type == PT_NULL) continue;
        if (!Inside(segment.p_offset, segment.p_filesz, size))
            return path + ": a segment lies beyond the end of the file (truncated?)";
        loadable = loadable || segment.p_type == PT_LOAD;
    }
    if (!loadable) return path + ": no loadable segment";
    return {};
}

LibraryHandle OpenLibrary(const std::string& path)
{
    // When the check fails, its text becomes the error and dlopen is never called.
    if (std::string why = CheckLibraryFile(path); !why.empty()) {
        LastError = std::move(why);
        return nullptr;
    }
    // Clears any stale loader error, so that KeepError reports only this call's failure.
    dlerror();
    LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) KeepError();
    return library;
}

void* FindLibrarySymbol(LibraryHandle library, const char* name)
{
    if (library == nullptr || name == nullptr) return nullptr;
    // Clears any stale loader error for the same reason as in OpenLibrary.
    dlerror();
    void* address = dlsym(library, name);
    if (address == nullptr) KeepError();
    return address;
}

void CloseLibrary(LibraryHandle library)
{
    if (library != nullptr) dlclose(library);
}

std::string LastLibraryError() { return LastError; }
