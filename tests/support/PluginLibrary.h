// Loads a built plug-in with dlopen for a test and hands out its seven exports and an
// instance laid out as the viewer lays it out.
#pragma once

#include <dlfcn.h>

#include <string>
#include <vector>

#include "Quorvex.h"

class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (handle_ == nullptr) return;
        GetCuttingList = Bind<fnCuttingList>("GetCuttingList");
        GetCuttingInfo = Bind<fnCuttingInfo>("GetCuttingInfo");
        InitDiamond = Bind<fnInitDiamond>("InitDiamond");
        InitVertex = Bind<fnInitVertex>("InitVertex");
        IsCorrect = Bind<fnIsCorrect>("IsCorrect");
        GetParameter = Bind<fnGetParameter>("GetParameter");
        SetParameter = Bind<fnSetParameter>("SetParameter");
    }
    ~PluginLibrary()
    {
        if (handle_ != nullptr) dlclose(handle_);
    }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool Loaded() const
    {
        return handle_ != nullptr && GetCuttingList && GetCuttingInfo && InitDiamond && InitVertex && IsCorrect &&
               GetParameter && SetParameter;
    }
    static std::string Error()
    {
        const char* e = dlerror();
        return e ? e : "";
    }

    fnCuttingList GetCuttingList = nullptr;
    fnCuttingInfo GetCuttingInfo = nullptr;
    fnInitDiamond InitDiamond = nullptr;
    fnInitVertex InitVertex = nullptr;
    fnIsCorrect IsCorrect = nullptr;
    fnGetParameter GetParameter = nullptr;
    fnSetParameter SetParameter = nullptr;

private:
    template <class F>
    F Bind(const char* name)
    {
        return reinterpret_cast<F>(dlsym(handle_, name));
    }
    void* handle_;
};

// One cut instance as the viewer builds it: the class record, a data block of dataSize
// bytes and 1000 vertices.
struct TestInstance {
    ClassDiamondCutting cls{};
    std::vector<unsigned char> data;
    std::vector<Point3D> vertices = std::vector<Point3D>(QV_MaxVertices);
    DiamondCutting cut{};

    // Queries the class record and runs InitDiamond; false when either fails.
    bool Init(const PluginLibrary& lib)
    {
        if (lib.GetCuttingInfo(&cls, 1, BX_ClassDiamondCutting) != 1 || cls.dataSize <= 0) return false;
        data.assign(size_t(cls.dataSize), 0);
        cut = {&cls, data.data(), cls.dataSize, vertices.data()};
        return lib.InitDiamond(&cut, 1) == 1;
    }
    double Get(const PluginLibrary& lib, int id, int* result = nullptr)
    {
        double v = 1001.0;
        const int r = lib.GetParameter(&v, &id, 1, &cut, 1);
        if (result) *result = r;
        return v;
    }
    int Set(const PluginLibrary& lib, int id, double v) { return lib.SetParameter(&v, &id, 1, &cut, 1); }
};
