// The application object's start state and the material description answered from it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "GemoraApp.h"

namespace {

// A fresh object has no plug-in and no cut-vertex counts, and -1 marks each count as unknown.
TEST(GemoraApp, StartsWithoutAPlugin)
{
    const auto app = std::make_unique<CGemoraApp>();
    EXPECT_EQ(app->Plugin, nullptr);
    EXPECT_EQ(app->ColorScheme, 0);
    EXPECT_EQ(app->CutVertexInfo.nAll, -1);
    EXPECT_EQ(app->CutVertexInfo.nCrown, -1);
    EXPECT_EQ(app->CutVertexInfo.nGirdle, -1);
    EXPECT_EQ(app->CutVertexInfo.nPavilion, -1);
    EXPECT_EQ(app->Volume, 0.0);
    // ASSERT stops at the first facet colour component that is not 0.8, so one bad default gives
    // one failure instead of one per component.
    for (const auto& scheme : app->FacetColors)
        for (const auto& color : scheme)
            for (float c : color)
                ASSERT_EQ(c, 0.8f);
    // With no plug-in loaded, there is no model to rebuild.
    EXPECT_FALSE(app->RebuildModel());
}

// The accessor returns the same object on every call.
TEST(GemoraApp, OneInstanceBehindTheAccessor) { EXPECT_EQ(&GemoraApp(), &GemoraApp()); }

TEST(GemoraApp, MessageBoxesCarryTheProgramsName)
{
    // An empty ExeName falls back to the program's name; any other is used as the title byte for
    // byte.
    const std::pair<std::string, std::string> rows[] = {
        {"", "Gemora"},
        {"\xCA\xF0\xF3\xE3", "\xCA\xF0\xF3\xE3"},  // code page 1251 as given: the window converts it
    };
    const auto app = std::make_unique<CGemoraApp>();
    for (const auto& [exeName, title] : rows) {
        app->ExeName = exeName;
        EXPECT_EQ(app->MessageTitle(), title) << exeName;
    }
}

TEST(MaterialDescription, AnswersFromTheSettings)
{
    const auto app = std::make_unique<CGemoraApp>();
    MaterialDescription material(*app);
    // Calls go through the interface reference, so the overrides are what is tested.
    const IMaterialDescription& m = material;
    EXPECT_EQ(m.GetInterfaceVersion(), 1);
    EXPECT_EQ(m.GetRefractCoefficient(nullptr), 2.42);
    EXPECT_EQ(m.GetDensity(nullptr), 3.522);
    // The description is expected to see these changes, so it answers from the live settings.
    app->Density = 3.0;
    app->RefractCoefficient = 1.5;
    EXPECT_EQ(m.GetDensity(nullptr), 3.0);
    EXPECT_EQ(m.GetRefractCoefficient(nullptr), 1.5);
    EXPECT_EQ(m.WorkWeight(2.5, nullptr), -100001.0);
}

TEST(MaterialDescription, WeightOnlyForASoundVolume)
{
    const auto app = std::make_unique<CGemoraApp>();
    MaterialDescription material(*app);
    // 1e-7 is answered and 0.5e-7 is not. Volume 200 gives 200 / 200 * 3.522 = 3.522.
    const std::pair<double, bool> rows[] = {
        {200.0, true},
        {1e-7, true},
        {0.5e-7, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& [volume, answered] : rows) {
        app->Volume = volume;
        double weight = -1.0;
        EXPECT_EQ(material.GetWeight(weight, nullptr), answered) << volume;
        if (answered)
            EXPECT_DOUBLE_EQ(weight, volume / 200.0 * 3.522);
        else
            EXPECT_EQ(weight, -1.0);
    }
}

}  // namespace
