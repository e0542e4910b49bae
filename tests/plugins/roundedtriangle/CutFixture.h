// A plug-in of the rounded three-sided design loaded with dlopen, with one instance laid
// out as the viewer lays it out, typed by the cut's record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
class CutFixture : public cuttest::CutFixture<typename Cut::Data> {
protected:
    using Data = typename Cut::Data;

    void SetUp() override { this->Load(PluginPath(Cut::Name)); }
    std::vector<unsigned char> Bytes() const { return this->inst.data; }
};

using BothCuts = testing::Types<BrovanelCut, TorquemilCut>;

class CutNames {
public:
    template <class Cut>
    static std::string GetName(int) { return Cut::Name; }
};

}  // namespace rounded
