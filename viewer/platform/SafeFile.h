// Writing a file whole or not at all, and reading the start of a file without write access:
// the viewer's output files go through WriteFileSafely, so a failed write never leaves a
// half-written file nor touches the older file of that name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The outcome of a file operation: Error is the errno of the step that failed, 0 on success.
struct FileResult {
    int Error = 0;

    bool Ok() const { return Error == 0; }
    // The system's text for Error ("No space left on device"); empty on success.
    std::string Reason() const;
};

// Writes content to a new file in the folder of path, checks every write, the flush to disk
// and the close, then renames it over path. On any failure the new file is removed and an
// existing file at path stays as it was. An existing file keeps its permissions (where the
// file system keeps any); one that the user may not write to is not replaced (EACCES). A path
// that is a symbolic link is written through: the file it leads to is replaced, in that
// file's folder, and the link stays.
FileResult WriteFileSafely(const std::string& path, std::string_view content);

// A set of files that belong together (the scripts of one export) is written as one: every
// file goes to its temporary file first, and the older files are replaced only once all of
// them were written. On any failure no file of the set changes, no temporary file is left,
// and Failed is the index of the file that failed. (Should putting back an older file fail
// as well, its content stays in a ".gemora-*.old" file beside it rather than being lost.)
struct FileToWrite {
    std::string Path;
    std::string_view Content;
};
struct FileSetResult {
    FileResult Result;
    size_t Failed = 0;

    bool Ok() const { return Result.Ok(); }
};
FileSetResult WriteFilesSafely(const std::vector<FileToWrite>& files);

// Reads at most maxBytes from the start of the file at path, opened read-only. Bytes holds
// what was read; fewer than maxBytes means the file is shorter.
struct FileStart {
    FileResult Result;
    bool Opened = false;
    std::vector<unsigned char> Bytes;
};
FileStart ReadFileStart(const std::string& path, size_t maxBytes);
