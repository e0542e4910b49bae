// The shell's seven exports, through the Cube fixture loaded with dlopen as the viewer loads
// a plug-in, and the export list of every plug-in the build makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "BuiltPlugins.h"
#include "ElfExports.h"
#include "PluginLibrary.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// 4126 is the identifier the Cube names "Height", and 4136 is the second diameter.
// InitVertexBuildsTheBoxInMillimetres reads 4136 back as 12 after a ratio of 2 on the default
// diameter of 6.
constexpr int HeightId = 4126, SecondDiameterId = 4136;

// The exported names of each built plug-in are compared as a set with the seven names, so a
// missing export and an extra exported symbol both fail. ASSERT stops the test at the first file
// that is not readable ELF.
TEST(PluginExports, EveryBuiltPluginExportsExactlyTheSevenFunctions)
{
    const std::set<std::string> seven = {"GetCuttingList", "GetCuttingInfo", "InitDiamond", "InitVertex",
                                         "IsCorrect",      "GetParameter",   "SetParameter"};
    for (const BuiltPlugin& plugin : BuiltPlugins) {
        const auto names = ElfExportedNames(plugin.path);
        ASSERT_TRUE(names.has_value()) << plugin.path << " is not a readable ELF file";
        EXPECT_EQ(*names, seven) << plugin.name;
    }
}

// Each test gets a fresh library and instance. SetUp stops the test if the library fails to load
// or the instance fails to initialise, so every test body can rely on both.
class CubeShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib.Loaded()) << PluginLibrary::Error();
        ASSERT_TRUE(inst.Init(lib));
    }
    // Returns a copy of the data block, so a test can take a snapshot before a call and prove
    // afterwards that the call wrote nothing.
    std::vector<unsigned char> Record() const { return inst.data; }

    PluginLibrary lib{CUBE_PLUGIN};
    TestInstance inst;
};

TEST_F(CubeShell, CutListOffersCutOneOnly)
{
    int cuts[100];
    // The -7 filler shows which entries a call wrote. With n of 0 or below nothing is written.
    // With room for 100, only entry 0 holds the single cut 1.
    std::fill(std::begin(cuts), std::end(cuts), -7);
    EXPECT_EQ(lib.GetCuttingList(cuts, 0), 0);
    EXPECT_EQ(lib.GetCuttingList(cuts, -3), 0);
    EXPECT_EQ(cuts[0], -7) << "n <= 0 writes nothing";
    EXPECT_EQ(lib.GetCuttingList(cuts, 100), 1);
    EXPECT_EQ(cuts[0], 1);
    EXPECT_EQ(cuts[1], -7);
}

TEST_F(CubeShell, InitDiamondRefusesOtherCutsAndCopiesTheDefaults)
{
    // The diameter is first changed to 9. This shows that InitDiamond leaves it alone for cut 0
    // and restores the default 6 for cut 1.
    inst.Set(lib, 1, 9.0);
    const auto changed = Record();
    EXPECT_EQ(lib.InitDiamond(&inst.cut, 0), 0);
    EXPECT_EQ(Record(), changed);
    EXPECT_EQ(lib.InitDiamond(&inst.cut, 1), 1);
    EXPECT_EQ(inst.Get(lib, 1), 6.0);
    // The record opens with two 32-bit integers: version 1, then a reserved field set to 0.
    int32_t header[2];
    std::memcpy(header, inst.data.data(), sizeof header);
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[1], 0);
}

TEST_F(CubeShell, GetParameterStopsAtTheFirstUnknownIdentifier)
{
    // Identifiers 1 and 10 are known and 9999 is not. The call returns 0 after filling values[0],
    // and leaves both the unknown slot and the later known identifier 10 untouched.
    int ids[] = {1, 9999, 10};
    double values[] = {-1, -1, -1};
    EXPECT_EQ(lib.GetParameter(values, ids, 3, &inst.cut, 1), 0);
    EXPECT_EQ(values[0], 6.0);
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(values[2], -1);
    // A count of 0 succeeds with nothing to do. An unknown cut number fails even for a known
    // identifier.
    EXPECT_EQ(lib.GetParameter(values, ids, 0, &inst.cut, 1), 1);
    EXPECT_EQ(lib.GetParameter(values, ids, 1, &inst.cut, 2), 0) << "cut 2 does not exist";
}

TEST_F(CubeShell, SetParameterKeepsEarlierSettingsAndRollsBackOnlyTheRefusedOne)
{
    const auto before = Record();
    // A count of 0 returns success and must leave the record byte for byte as it was.
    int none[] = {1};
    double v0[] = {8.0};
    EXPECT_EQ(lib.SetParameter(v0, none, 0, &inst.cut, 1), 1);
    EXPECT_EQ(Record(), before);

    // Identifier 1 is stored before 9999 is refused. The call returns 0, yet the diameter stays 8,
    // because only the refused write is undone.
    int ids[] = {1, 9999};
    double values[] = {8.0, 1.0};
    EXPECT_EQ(lib.SetParameter(values, ids, 2, &inst.cut, 1), 0);
    EXPECT_EQ(inst.Get(lib, 1), 8.0);
    EXPECT_EQ(lib.SetParameter(values, ids, 1, &inst.cut, 0), 0);
}

TEST_F(CubeShell, AWriteThatWouldStoreANonFiniteValueIsRefusedAndUndone)
{
    struct Case {
        const char* what;
        int id;
        double value;
    };
    // Each case would leave a double that is not finite in the record: a NaN stored directly, an
    // infinite ratio, or a second diameter of 5 over a diameter of 0.
    const Case cases[] = {
        {"NaN diameter", 1, NaN},
        {"infinite ratio", 10, std::numeric_limits<double>::infinity()},
        {"second diameter over D = 0", SecondDiameterId, 5.0},
    };
    for (const Case& c : cases) {
        // InitDiamond resets the record before each case, so one case's writes cannot carry into
        // the next.
        ASSERT_EQ(lib.InitDiamond(&inst.cut, 1), 1);
        if (c.id == SecondDiameterId) {
            ASSERT_EQ(inst.Set(lib, 1, 0.0), 1);
        }
        const auto before = Record();
        EXPECT_EQ(inst.Set(lib, c.id, c.value), 0) << c.what;
        EXPECT_EQ(Record(), before) << c.what;
    }
}

TEST_F(CubeShell, IsCorrectRefusesNonFiniteRecordsAndWritesNothing)
{
    // InitVertex fills the vertices first, so the test can prove that IsCorrect changes none of
    // them.
    ASSERT_EQ(lib.InitVertex(&inst.cut, 1), 1);
    const auto vertices = inst.vertices;
    EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), 1);
    EXPECT_EQ(lib.IsCorrect(&inst.cut, 2), 0);

    double nan = NaN;
    // Writing the NaN straight into memory bypasses SetParameter's refusal, so only IsCorrect's
    // own finiteness check can catch it.
    std::memcpy(inst.data.data() + 32, &nan, sizeof nan);  // the height field
    const auto record = Record();
    EXPECT_EQ(lib.IsCorrect(&inst.cut, 1), 0);
    EXPECT_EQ(std::memcmp(Record().data(), record.data(), record.size()), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(inst.vertices[i], vertices[i]);
}

TEST_F(CubeShell, QueriesFollowTheAnswerPattern)
{
    struct Case {
        int flavor;
        int expectedCut1;
        int expectedCut2;
    };
    // Colour lists and vertex counts ignore the cut; unanswered queries return 0.
    const Case cases[] = {
        {BX_OptimizationInfo, 0, 0},  {BX_DataVersion, 0, 0},          {BX_OptimizationModelInfo, 0, 0},
        {BX_OptimizationModelData, 0, 0}, {BX_OriginalClassId, 0, 0},  {BX_HelpCutText, 0, 0},
        {BX_FacetText, 0, 0},         {BX_CodeText, 0, 0},             {BX_OutputStringInterface, 0, 0},
        {BX_CheckConvex, 0, 0},       {BX_FacetColor2, 0, 0},          {0x12345, 0, 0},
        {BX_FacetColor, 1, 1},        {BX_FacetColor1, 1, 1},          {BX_VertexNumber, 1, 1},
        {BX_OptimizationInfo1, 1, 0}, {BX_ClassDiamondCutting, 1, 0},
    };
    for (const Case& c : cases) {
        // A fresh zeroed buffer of QV_CodeTextSize bytes for each call gives every flavour room to
        // write.
        std::vector<unsigned char> buffer(QV_CodeTextSize, 0);
        EXPECT_EQ(lib.GetCuttingInfo(buffer.data(), 1, c.flavor), c.expectedCut1) << std::hex << c.flavor;
        EXPECT_EQ(lib.GetCuttingInfo(buffer.data(), 2, c.flavor), c.expectedCut2) << std::hex << c.flavor;
    }
}

TEST_F(CubeShell, ClassRecordAndSymmetry)
{
    ClassDiamondCutting cls{};
    ASSERT_EQ(lib.GetCuttingInfo(&cls, 1, BX_ClassDiamondCutting), 1);
    EXPECT_EQ(cls.dataSize, 40);
    EXPECT_EQ(cls.version, 1);
    EXPECT_STREQ(cls.name, "Cube");
    // EXPECT_EQ on two char pointers compares addresses, so this checks that both fields point to
    // the same string.
    EXPECT_EQ(cls.name, cls.shortname) << "name and shortname are one text";
    EXPECT_EQ(cls.sides[0], 4);

    OptimizationInfo1 info{};
    // The marker is placed beforehand so the test can tell whether the plug-in overwrote
    // pDiamondCutting while filling the symmetry and round-model fields.
    DiamondCutting marker{};
    info.pDiamondCutting = &marker;
    ASSERT_EQ(lib.GetCuttingInfo(&info, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(info.nSymmetryCoeff, 4);
    EXPECT_EQ(info.pRoundModel, nullptr);
    EXPECT_EQ(info.pDiamondCutting, &marker) << "pDiamondCutting is left alone";
}

TEST_F(CubeShell, ParameterListAndInfo)
{
    // The first three of five slots are already in use. The Cube's identifiers 1 and 10 land in
    // slots 3 and 4, and the count reaches 5.
    std::vector<int> buffer(5, 0);
    ParameterList list{5, 3, BX_StandardParameterList, buffer.data()};
    EXPECT_EQ(lib.GetCuttingInfo(&list, 1, BX_ParameterList), 0) << "only the full list is answered";
    list.listType = BX_FullParameterList;
    EXPECT_EQ(lib.GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(buffer[3], 1);
    EXPECT_EQ(buffer[4], 10);

    // For an identifier the Cube names, the call fills in the name and replaces the default format
    // with PFNumber.
    ParameterInfo named{HeightId, nullptr, QV_FormatCode(PFDefault), nullptr};
    EXPECT_EQ(lib.GetCuttingInfo(&named, 1, BX_ParameterInfo), 1);
    EXPECT_STREQ(named.name, "Height");
    EXPECT_EQ(QV_FormatCodeOf(named.format), PFNumber);

    ParameterInfo preset{1, "Diameter", QV_FormatCode(PFMetric), QV_ColorListDefault()};
    EXPECT_EQ(lib.GetCuttingInfo(&preset, 1, BX_ParameterInfo), 1);
    EXPECT_STREQ(preset.name, "Diameter") << "an identifier the cut does not name keeps the caller's preset";
    EXPECT_EQ(QV_FormatCodeOf(preset.format), PFMetric);
    const ColorList colors = preset.colorList;  // a copy: the packed field is not aligned for a reference
    EXPECT_EQ(colors, QV_ColorListDefault());
}

TEST_F(CubeShell, ColourListsAreCopiedThroughTheirOwnEndMarks)
{
    // The -9 filler shows the copy stops right after the 0xFFFF end mark. Cut 7 is accepted
    // because colour lists ignore the cut.
    std::vector<int32_t> buffer(QV_FacetColorBufferSize, -9);
    ASSERT_EQ(lib.GetCuttingInfo(buffer.data(), 7, BX_FacetColor1), 1);
    EXPECT_EQ((std::vector<int32_t>(buffer.begin(), buffer.begin() + 8)),
              (std::vector<int32_t>{10, 20, 30, 30, 40, 40, 0xFFFF, -9}));
}

// Counts calls of GetInterfaceVersion so that the test sees the plug-in ask for it.
class VersionedMaterial : public IMaterialDescription {
public:
    // The remaining overrides return fixed values; only GetInterfaceVersion records anything.
    explicit VersionedMaterial(int version) : version_(version) {}
    int GetInterfaceVersion() const override { ++calls; return version_; }
    double GetRefractCoefficient(DiamondCutting*) const override { return 2.42; }
    double GetDensity(DiamondCutting*) const override { return 3.522; }
    bool GetWeight(double&, DiamondCutting*) const override { return false; }
    double WorkWeight(double, DiamondCutting*) const override { return -100001.0; }
    // The counter is mutable because GetInterfaceVersion is const.
    mutable int calls = 0;

private:
    int version_;
};

TEST_F(CubeShell, MaterialDescriptionIsAnsweredWhateverItsVersion)
{
    // Version 1, version 0 and a null pointer are all answered with 1, and the current description
    // is asked for its version exactly once. Only cut 2 is refused.
    VersionedMaterial current(1), old(0);
    EXPECT_EQ(lib.GetCuttingInfo(&current, 1, BX_MaterialDescription), 1);
    EXPECT_EQ(current.calls, 1);
    EXPECT_EQ(lib.GetCuttingInfo(&old, 1, BX_MaterialDescription), 1);
    EXPECT_EQ(lib.GetCuttingInfo(nullptr, 1, BX_MaterialDescription), 1);
    EXPECT_EQ(lib.GetCuttingInfo(&current, 2, BX_MaterialDescription), 0);
}

TEST_F(CubeShell, InitVertexBuildsTheBoxInMillimetres)
{
    // A ratio of 2 and a height of 0.5 on the default diameter of 6 give a box 12 by 6 by 3 mm.
    // The box is centred on the origin, so its corners lie at ±6, ±3 and ±1.5.
    ASSERT_EQ(inst.Set(lib, 10, 2.0), 1);
    ASSERT_EQ(inst.Set(lib, HeightId, 0.5), 1);
    EXPECT_EQ(lib.InitVertex(&inst.cut, 1), 1);
    EXPECT_EQ(inst.vertices[0], Point3D(-6.0, -3.0, -1.5));
    EXPECT_EQ(inst.vertices[6], Point3D(6.0, 3.0, 1.5));
    EXPECT_EQ(inst.Get(lib, SecondDiameterId), 12.0);
    // vertices[8] keeps its default, so InitVertex writes only the first eight points.
    EXPECT_EQ(inst.vertices[8], Point3D()) << "nothing past the cut's own vertices";
}

}  // namespace
