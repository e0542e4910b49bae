// dlopen-based library loading for plug-in files.
#include "Library.h"

#include <dlfcn.h>

namespace {
thread_local std::string LastError;

void KeepError()
{
    const char* text = dlerror();
    LastError = text != nullptr ? text : "";
}
}  // namespace

LibraryHandle OpenLibrary(const std::string& path)
{
    dlerror();
    LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        KeepError();
    return library;
}

void* FindLibrarySymbol(LibraryHandle library, const char* name)
{
    if (library == nullptr || name == nullptr)
        return nullptr;
    dlerror();
    void* address = dlsym(library, name);
    if (address == nullptr)
        KeepError();
    return address;
}

void CloseLibrary(LibraryHandle library)
{
    if (library != nullptr)
        dlclose(library);
}

std::string LastLibraryError() { return LastError; }
