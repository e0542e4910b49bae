// Loading a plug-in file and looking up its exports: the Linux stand-in for the platform's
// dynamic loading (dlopen with RTLD_NOW | RTLD_LOCAL, dlsym, dlclose).
#pragma once

#include <string>

using LibraryHandle = void*;

// Loads the shared library at path with every symbol resolved now and none made global.
// Null when it cannot be loaded (LastLibraryError says why).
LibraryHandle OpenLibrary(const std::string& path);

// The address of the export `name`, or null when the library has none.
void* FindLibrarySymbol(LibraryHandle library, const char* name);

// Releases one reference to the library; a null handle is ignored.
void CloseLibrary(LibraryHandle library);

// The loader's text for the last failed OpenLibrary or FindLibrarySymbol on this thread.
std::string LastLibraryError();
