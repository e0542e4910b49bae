// A plug-in of the rounded three-sided design loaded with dlopen, with one instance laid
// out as the viewer lays it out, typed by the cut's record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PluginLibrary.h"
#include "RoundedTestSupport.h"

namespace rounded {

struct BrovanelCut {
    using Data = BrovanelData;
    static constexpr const char* Name = "Brovanel";
    static constexpr const Data& Defaults = BrovanelDefaults;
};

struct TorquemilCut {
    using Data = TorquemilData;
    static constexpr const char* Name = "Torquemil";
    static constexpr const Data& Defaults = TorquemilDefaults;
};

template <class Cut>
class CutFixture : public testing::Test {
protected:
    using Data = typename Cut::Data;

    void SetUp() override
    {
        lib = std::make_unique<PluginLibrary>(PluginPath(Cut::Name));
        ASSERT_TRUE(lib->Loaded()) << PluginLibrary::Error();
        ASSERT_TRUE(inst.Init(*lib));
    }
    void Reset() { ASSERT_EQ(lib->InitDiamond(&inst.cut, 1), 1); }
    Data& Record() { return *reinterpret_cast<Data*>(inst.data.data()); }
    std::vector<unsigned char> Bytes() const { return inst.data; }
    const Point3D* Vertices() const { return inst.vertices.data(); }
    int IsCorrect() { return lib->IsCorrect(&inst.cut, 1); }
    int InitVertex(int cut = 1) { return lib->InitVertex(&inst.cut, cut); }
    // The value of id; a refused read fails the test.
    double Get(int id)
    {
        int result = 0;
        const double v = inst.Get(*lib, id, &result);
        EXPECT_EQ(result, 1) << "reading " << id;
        return v;
    }
    // GetParameter for one id into *value, which a refused read leaves as it was.
    int Read(int id, double* value) { return lib->GetParameter(value, &id, 1, &inst.cut, 1); }
    int Set(int id, double v) { return inst.Set(*lib, id, v); }

    std::unique_ptr<PluginLibrary> lib;
    TestInstance inst;
};

using BothCuts = testing::Types<BrovanelCut, TorquemilCut>;

class CutNames {
public:
    template <class Cut>
    static std::string GetName(int) { return Cut::Name; }
};

}  // namespace rounded
