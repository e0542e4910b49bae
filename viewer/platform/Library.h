// Loading a plug-in file and looking up its exports: the Linux stand-in for the platform's
// dynamic loading (dlopen with RTLD_NOW | RTLD_LOCAL, dlsym, dlclose).
#pragma once

#include <string>

using LibraryHandle = void*;

// Loads the shared library at path with every symbol resolved now and none made global.
// Null when it cannot be loaded (LastLibraryError says why), also when the file is not a
// whole shared object for this machine (CheckLibraryFile): the loader maps segments that a
// truncated file does not hold, and touching them kills the process.
LibraryHandle OpenLibrary(const std::string& path);

// Empty when the file at path is an ELF shared object of this machine's class, byte order
// and architecture whose header, program headers and segments lie inside the file;
// otherwise what is wrong with it.
std::string CheckLibraryFile(const std::string& path);

// The address of the export `name`, or null when the library has none.
void* FindLibrarySymbol(LibraryHandle library, const char* name);

// Releases one reference to the library; a null handle is ignored.
void CloseLibrary(LibraryHandle library);

// The loader's text for the last failed OpenLibrary or FindLibrarySymbol on this thread.
std::string LastLibraryError();
