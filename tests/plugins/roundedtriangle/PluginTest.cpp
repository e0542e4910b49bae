// Brovanel and Torquemil loaded with dlopen and driven through their seven exports as the
// viewer drives them: class data, tables, answers, vertices, correctness, and the
// properties every record they accept must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <random>
#include <set>
#include <type_traits>
#include <vector>

#include "CutFixture.h"
#include "CutProperties.h"
#include "RoundedTriangle.h"

namespace {

using namespace rounded;

// Quiet NaN used as a girdle angle; it compares unequal to every value, so in the IsCorrect test
// `girdleAngle == Defaults.girdleAngle` is false for it and the expected answer is 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What differs between the two plug-ins' class answers.
struct ClassFacts {
    // Compared with the class record's uid byte for byte through SameBytes, not member by member.
    CLSID uid;
    // dataSize is the record size the class record must report. vertices is both the count of
    // distinct indices the sides table uses and one more than the largest of them. facets is the
    // number of outlines Facets splits the table into. sidesEntries counts the table's entries
    // including the closing MAXPHINDEX.
    int dataSize, vertices, facets, sidesEntries;
};

// The primary template is only declared, so using Facts with any type other than the two
// specialised below fails at link time.
template <class Cut>
ClassFacts Facts();
template <>
ClassFacts Facts<BrovanelCut>()
{
    // Brovanel has more facets than Torquemil (106 against 91), so facet indices 91 to 105 exist
    // only for it; that is why the brovanelOnly colour rows are checked for Brovanel alone.
    return {{0x553F6E3C, 0xCB43, 0x4A4E, {0x99, 0xEB, 0x89, 0xC2, 0x02, 0x0C, 0x74, 0x01}}, 120, 124, 106, 563};
}
template <>
ClassFacts Facts<TorquemilCut>()
{
    return {{0x4AAABD4D, 0xC6DD, 0x458A, {0xB0, 0x3E, 0x02, 0xD6, 0x2A, 0xC2, 0xEE, 0xFE}}, 104, 115, 91, 500};
}

// The typed fixture adds nothing. The loaded library, the instance with its cls, cut and vertices,
// and the helpers Record, InitVertex, IsCorrect, Vertices and Bytes used below all come from
// CutFixture.
template <class Cut>
class Plugin : public CutFixture<Cut> {
};
// Instantiates every TYPED_TEST of Plugin once for each type in BothCuts, naming the instances
// with CutNames.
TYPED_TEST_SUITE(Plugin, BothCuts, CutNames);

// Plain fixtures for checks that hold for one cut only, such as the pavilion outlines, which
// differ between the two.
class BrovanelPlugin : public CutFixture<BrovanelCut> {};
class TorquemilPlugin : public CutFixture<TorquemilCut> {};

// ---------------------------------------------------------------------------------
// Class data and tables
// ---------------------------------------------------------------------------------

TYPED_TEST(Plugin, ClassRecordAndDefaultRecord)
{
    const ClassFacts facts = Facts<TypeParam>();
    const ClassDiamondCutting& cls = this->inst.cls;
    EXPECT_EQ(cls.dataSize, facts.dataSize);
    EXPECT_EQ(cls.version, 1);
    EXPECT_TRUE(SameBytes(&cls.uid, &facts.uid, sizeof(CLSID)));
    EXPECT_STREQ(cls.name, TypeParam::Name);
    // Compared as pointers, not with STREQ, so the class record must point name and shortname at
    // the same storage.
    EXPECT_EQ(cls.name, cls.shortname);
    // Before any test changes it, the fixture's record must be byte-identical to the cut's
    // Defaults.
    EXPECT_TRUE(SameBytes(&this->Record(), &TypeParam::Defaults, sizeof(typename TypeParam::Data)));

    ClassDiamondCutting other{};
    // Cut number 2 is refused with 0, and the zeroed record stays as it was, as the dataSize check
    // below shows.
    EXPECT_EQ(this->lib->GetCuttingInfo(&other, 2, BX_ClassDiamondCutting), 0);
    EXPECT_EQ(other.dataSize, 0);
}

TYPED_TEST(Plugin, SidesTableUsesEveryVertexInOutwardFacets)
{
    const ClassFacts facts = Facts<TypeParam>();
    const PHINDEX* sides = this->inst.cls.sides;
    int entries = 0;
    while (sides[entries] != MAXPHINDEX) ++entries;
    // The loop stops at the first MAXPHINDEX and does not count it, so the + 1 adds the end mark
    // itself.
    EXPECT_EQ(entries + 1, facts.sidesEntries);
    const auto facets = Facets(sides);
    ASSERT_EQ(int(facets.size()), facts.facets);
    std::set<int> used;
    for (const auto& f : facets) used.insert(f.begin(), f.end());
    EXPECT_EQ(int(used.size()), facts.vertices);
    // With the size check, a largest index of vertices - 1 means no index in between is skipped,
    // provided none is negative.
    EXPECT_EQ(*used.rbegin(), facts.vertices - 1);

    // Each outline must match in full, including its starting vertex and its direction, because
    // vectors are compared element by element; a rotated or reversed outline fails.
    const std::vector<std::pair<int, std::vector<int>>> shared = {
        {0, {96, 101, 100, 99, 98, 97}},
        {1, {96, 102, 101}},
        {6, {100, 101, 107}},
        {7, {96, 103, 4, 102}},
        {12, {101, 102, 44, 107}},
        {13, {102, 0, 47, 46, 45, 44}},
        {14, {102, 4, 3, 2, 1, 0}},
        {15, {103, 8, 7, 6, 5, 4}},
        {24, {107, 44, 43, 42, 41, 40}},
        {25, {0, 1, 49, 48}},
        {72, {47, 0, 48, 95}},
    };
    for (const auto& [n, outline] : shared) EXPECT_EQ(facets[n], outline) << "facet " << n;

    // Seen from outside every outline runs counter-clockwise.
    ASSERT_EQ(this->InitVertex(), 1);
    const Point3D* v = this->Vertices();
    for (size_t n = 0; n < facets.size(); ++n) {
        Point3D centre;
        // This is a sum, not a mean. Dividing by the point count would not change the sign of the
        // dot product below.
        for (int i : facets[n]) centre += v[i];
        // The normal comes from the first three points in outline order. By the right-hand rule, a
        // counter-clockwise outline seen from outside gives a normal pointing out of the stone.
        const Vector3D normal = CrossProduct(v[facets[n][1]] - v[facets[n][0]], v[facets[n][2]] - v[facets[n][0]]);
        // A positive dot product with the summed centre means the normal points away from the
        // origin. This shows outward orientation as long as the origin lies inside the stone.
        EXPECT_GT(DotProduct(normal, centre), 0) << "facet " << n;
    }
}

TEST_F(BrovanelPlugin, PavilionFacetsOfTheSidesTable)
{
    // These are the facets past the ones both cuts share; each is compared whole, so start vertex
    // and direction are fixed.
    const auto facets = Facets(inst.cls.sides);
    const std::vector<std::pair<int, std::vector<int>>> pavilion = {
        {73, {113, 92, 93, 94, 95, 48}}, {74, {108, 48, 49, 50, 51, 52}}, {76, {109, 56, 57, 58, 59, 60}},
        {84, {113, 88, 89, 90, 91, 92}}, {85, {114, 113, 48, 108}},       {86, {115, 108, 56, 109}},
        {90, {119, 112, 88, 113}},       {91, {114, 122, 113}},           {96, {118, 112, 122}},
        {97, {120, 108, 115}},           {102, {122, 119, 113}},          {103, {123, 122, 114, 120}},
        {105, {123, 121, 118, 122}},
    };
    for (const auto& [n, outline] : pavilion) EXPECT_EQ(facets[n], outline) << "facet " << n;
}

TEST_F(TorquemilPlugin, PavilionFacetsOfTheSidesTable)
{
    // Torquemil's pavilion differs from facet 73 on; for example, its facet 73 starts at vertex
    // 108 where Brovanel's starts at 113.
    const auto facets = Facets(inst.cls.sides);
    const std::vector<std::pair<int, std::vector<int>>> pavilion = {
        {73, {108, 92, 93, 94, 95, 48}}, {74, {108, 48, 49, 50, 51, 52}}, {75, {109, 52, 53, 54, 55, 56}},
        {84, {113, 88, 89, 90, 91, 92}}, {85, {114, 108, 52, 109}},       {90, {114, 113, 92, 108}},
    };
    for (const auto& [n, outline] : pavilion) EXPECT_EQ(facets[n], outline) << "facet " << n;
}

TYPED_TEST(Plugin, FacetColourTablesFollowTheGroups)
{
    const bool brovanel = std::is_same_v<TypeParam, BrovanelCut>;
    // Each array holds the expected entries of the three colour tables, in the same order as
    // flavors below.
    struct Row {
        int facet;
        std::array<int, 3> brovanel, torquemil;
    };
    // Most rows give the same triple for both cuts. Facets 25, 26, 72, 73 and 85 differ; facet 25,
    // for example, has first-table value 28 for Brovanel and 10 for Torquemil.
    const Row rows[] = {
        {0, {42, 72, 72}, {42, 72, 72}},  {1, {35, 60, 69}, {35, 60, 69}},  {7, {30, 74, 99}, {30, 74, 99}},
        {13, {35, 64, 82}, {35, 64, 82}}, {14, {40, 68, 88}, {40, 68, 88}}, {25, {28, 72, 35}, {10, 72, 35}},
        {26, {33, 75, 40}, {15, 75, 40}}, {72, {33, 75, 40}, {15, 75, 40}}, {73, {35, 64, 82}, {37, 64, 82}},
        {74, {40, 68, 88}, {40, 68, 88}}, {85, {30, 74, 90}, {25, 70, 90}}, {86, {30, 74, 99}, {30, 74, 99}},
        {90, {30, 74, 99}, {30, 74, 99}},
    };
    // Torquemil's facets run only from 0 to 90, so these rows leave its column empty and are
    // checked for Brovanel alone.
    const Row brovanelOnly[] = {
        {91, {35, 64, 82}, {}},  {102, {40, 68, 88}, {}}, {103, {22, 70, 90}, {}},
        {104, {25, 73, 94}, {}}, {105, {28, 76, 98}, {}},
    };
    const int facets = Facts<TypeParam>().facets;
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    std::array<std::array<int32_t, QV_FacetColorBufferSize>, 3> tables;
    for (int t = 0; t < 3; ++t) {
        // Prefilled with -5 so that any entry the plug-in leaves alone stays recognisable.
        tables[t].fill(-5);
        // Cut number 7 is passed on purpose; a colour request must still answer 1.
        ASSERT_EQ(this->lib->GetCuttingInfo(tables[t].data(), 7, flavors[t]), 1) << "colours ignore the cut number";
        // The end mark 0xFFFF sits right after the last facet's colour, at index facets.
        EXPECT_EQ(tables[t][facets], 0xFFFF);
        EXPECT_EQ(tables[t][facets + 1], -5) << "nothing is copied past the end mark";
    }
    // Picks the cut's column for each of the three tables and names the facet and table in any
    // failure.
    auto expect = [&](const Row& r) {
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(tables[t][r.facet], brovanel ? r.brovanel[t] : r.torquemil[t])
                << "facet " << r.facet << " table " << t;
    };
    for (const Row& r : rows) expect(r);
    if (brovanel)
        for (const Row& r : brovanelOnly) expect(r);
}

// ---------------------------------------------------------------------------------
// Parameter presentation and the other answers
// ---------------------------------------------------------------------------------

TYPED_TEST(Plugin, ParameterListInItsOrderAndCutShortByTheBuffer)
{
    // The first 14 ids are shared and in this order. Brovanel appends five more (19 in all) and
    // Torquemil two (16 in all).
    std::vector<int32_t> expected = {1, 4136, 10, 19, 37, 43, 38, 4, 48, 7, 4112, 4106, 4109, 4116};
    if (std::is_same_v<TypeParam, BrovanelCut>)
        expected.insert(expected.end(), {4113, 4119, 4120, 4114, 4115});
    else
        expected.insert(expected.end(), {56, 57});
    std::vector<int32_t> buffer(QV_ParameterListSize, 0);
    // The second member is the number of slots already used; here the list starts empty.
    ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, buffer.data()};
    ASSERT_EQ(this->lib->GetCuttingInfo(&list, 1, BX_ParameterList), 1);
    // Only the first count entries are compared, so the zeros left in the rest of the buffer do
    // not matter.
    EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + list.count), expected);

    int32_t small[5] = {-1, -1, -1, -1, -1};
    // Capacity 5 with 3 slots already used leaves room for 2. The plug-in writes the first two
    // ids, 1 and 4136, into slots 3 and 4, count rises to 5, and the call still answers 1.
    ParameterList partial{5, 3, BX_FullParameterList, small};
    EXPECT_EQ(this->lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 1);
    EXPECT_EQ(partial.count, 5);
    EXPECT_EQ(small[3], 1);
    EXPECT_EQ(small[4], 4136);
    // The same buffer asked for the standard list is refused with 0.
    partial.listType = BX_StandardParameterList;
    EXPECT_EQ(this->lib->GetCuttingInfo(&partial, 1, BX_ParameterList), 0);
    EXPECT_EQ(this->lib->GetCuttingInfo(&list, 2, BX_ParameterList), 0);
}

TYPED_TEST(Plugin, ParameterInfoNamesTheCutsOwnRows)
{
    const bool brovanel = std::is_same_v<TypeParam, BrovanelCut>;
    // Torquemil gets nullptr for 4113, 4114, 4115, 4119 and 4120, the five ids that only
    // Brovanel's parameter list contains.
    const cuttest::InfoRow rows[] = {
        {19, "Total Height %", PFPercent},
        {4106, "R", PFPercent},
        {4109, "Radius corner", PFPercent},
        {4112, "Square table", PFDefault},
        {4116, "Angle Girdle", PFAngle},
        {4136, "Second diameter", PFMetric},
        {4113, brovanel ? "Lower facets depth" : nullptr, PFDefault},
        {4114, brovanel ? "Pav. corn. facet h0" : nullptr, PFDefault},
        {4115, brovanel ? "Pav. flank facet h1" : nullptr, PFDefault},
        {4119, brovanel ? "Pav. corner angle" : nullptr, PFDefault},
        {4120, brovanel ? "Pav. flank angle" : nullptr, PFDefault},
        {1, nullptr, PFDefault},
        {48, nullptr, PFDefault},
        {56, nullptr, PFDefault},
    };
    cuttest::ExpectParameterInfo(*this->lib, rows);
    static const char preset[] = "preset";
    // The name is preset so that the refusal below can be seen to leave it alone.
    ParameterInfo info{19, preset, QV_FormatCode(PFDefault), nullptr};
    EXPECT_EQ(this->lib->GetCuttingInfo(&info, 2, BX_ParameterInfo), 0);
    const char* const name = info.name;
    // Compared as pointers, so on refusal the plug-in must not even replace the name with an equal
    // string.
    EXPECT_EQ(name, preset);
}

// A material description that counts the version queries.
class CountingMaterial : public IMaterialDescription {
public:
    explicit CountingMaterial(int version) : version_(version) {}
    // The comma operator counts the call and then returns the version, so every query shows up in
    // asked.
    int GetInterfaceVersion() const override { return ++asked, version_; }
    double GetRefractCoefficient(DiamondCutting*) const override { return 2.4; }
    double GetDensity(DiamondCutting*) const override { return 3.5; }
    bool GetWeight(double&, DiamondCutting*) const override { return false; }
    double WorkWeight(double w, DiamondCutting*) const override { return w; }
    // Mutable because GetInterfaceVersion is const.
    mutable int asked = 0;

private:
    int version_;
};

TYPED_TEST(Plugin, ConvexityMaterialAndSymmetryAnswers)
{
    uint32_t pairs[2] = {77, 77};
    // Status, concavity number and pairs are prefilled with -3, -4 and 77 so that any write would
    // show.
    CutConexityInfo convexity{-3, -4, 2, pairs};
    EXPECT_EQ(this->lib->GetCuttingInfo(&convexity, 1, BX_CheckConvex), 1);
    EXPECT_EQ(convexity.nConvexityStatus, -3) << "nothing is written";
    EXPECT_EQ(convexity.nConcavityNumber, -4);
    EXPECT_EQ(pairs[0], 77u);
    EXPECT_EQ(this->lib->GetCuttingInfo(&convexity, 2, BX_CheckConvex), 0);

    // A null description is accepted for cut 1.
    EXPECT_EQ(this->lib->GetCuttingInfo(nullptr, 1, BX_MaterialDescription), 1);
    // Versions 1 and 0 are both accepted, and each description is asked for its version exactly
    // once.
    for (int version : {1, 0}) {
        CountingMaterial material(version);
        EXPECT_EQ(this->lib->GetCuttingInfo(static_cast<IMaterialDescription*>(&material), 1, BX_MaterialDescription),
                  1);
        EXPECT_EQ(material.asked, 1);
        EXPECT_EQ(this->lib->GetCuttingInfo(static_cast<IMaterialDescription*>(&material), 2, BX_MaterialDescription),
                  0);
        EXPECT_EQ(material.asked, 1) << "cut 2 is refused before the description is asked";
    }
    // A null description is still accepted after real ones have been passed.
    EXPECT_EQ(this->lib->GetCuttingInfo(nullptr, 1, BX_MaterialDescription), 1);

    DiamondCutting* const marker = &this->inst.cut;
    // Prefilled with a bogus pointer value and 9s so that each reset below is visible.
    // pDiamondCutting gets the instance's cut and must come back unchanged.
    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(1), 9, 9, reinterpret_cast<const PHINDEX*>(1), marker};
    ASSERT_EQ(this->lib->GetCuttingInfo(&opt, 1, BX_OptimizationInfo1), 1);
    EXPECT_EQ(opt.pRoundModel, nullptr);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.nSymmetryCoeff, 1);
    EXPECT_EQ(opt.pCuletPoints, nullptr);
    EXPECT_EQ(opt.pDiamondCutting, marker);
    EXPECT_EQ(this->lib->GetCuttingInfo(&opt, 2, BX_OptimizationInfo1), 0);

    std::array<char, QV_CodeTextSize> scratch{};
    // None of these six requests is answered, even for cut 1. scratch is zeroed and sized
    // QV_CodeTextSize, so the all_of check below catches any byte written.
    for (int flavor : {BX_OptimizationInfo, BX_VertexNumber, BX_DataVersion, BX_HelpCutText, BX_FacetText, BX_CodeText})
        EXPECT_EQ(this->lib->GetCuttingInfo(scratch.data(), 1, flavor), 0) << flavor;
    EXPECT_TRUE(std::all_of(scratch.begin(), scratch.end(), [](char c) { return c == 0; })) << "nothing is written";
}

// ---------------------------------------------------------------------------------
// Vertices and correctness through the exports
// ---------------------------------------------------------------------------------

TYPED_TEST(Plugin, InitVertexWritesTheCutsVerticesForCutOneOnly)
{
    const int count = Facts<TypeParam>().vertices;
    const Point3D marker(-7, -7, -7);
    // Every slot gets a marker first, so that writes can be told from untouched slots.
    std::fill(this->inst.vertices.begin(), this->inst.vertices.end(), marker);
    EXPECT_EQ(this->InitVertex(2), 0);
    EXPECT_TRUE(std::all_of(this->inst.vertices.begin(), this->inst.vertices.end(),
                            [&](const Point3D& p) { return p == marker; }));
    ASSERT_EQ(this->InitVertex(), 1);
    // Exactly the cut's vertex count is written: every slot below it changes and every slot above
    // it keeps the marker. This assumes no real vertex equals (-7, -7, -7).
    for (int v = 0; v < count; ++v) ASSERT_NE(this->inst.vertices[v], marker) << v;
    for (int v = count; v < QV_MaxVertices; ++v) ASSERT_EQ(this->inst.vertices[v], marker) << v;
}

// Where the outline cannot be built, or a point would not be a number, InitVertex fails and
// the viewer keeps the stone it has.
TYPED_TEST(Plugin, InitVertexKeepsThePreviousStoneWhenNoneCanBeBuilt)
{
    ASSERT_EQ(this->InitVertex(), 1);
    const std::vector<Point3D> previous = this->inst.vertices;
    // 62 degrees is past the 60-degree limit beyond which the outline cannot be built, and NaN is
    // not a number. The record is not reset between the two, and both must fail.
    for (double girdleAngle : {62 * DegreeTruncated, NaN}) {
        this->Record().girdleAngle = girdleAngle;
        EXPECT_EQ(this->InitVertex(), 0) << girdleAngle;
        // The vertices must stay byte-identical to the last stone that was built.
        EXPECT_TRUE(SameBytes(previous.data(), this->inst.vertices.data(), sizeof(Point3D) * previous.size()))
            << girdleAngle;
    }
}

TYPED_TEST(Plugin, IsCorrectChangesNeitherRecordNorVertices)
{
    ASSERT_EQ(this->InitVertex(), 1);
    // The default angle must be accepted and the other two refused; in every case the record bytes
    // and the vertices must stay unchanged.
    for (double girdleAngle : {TypeParam::Defaults.girdleAngle, 62 * DegreeTruncated, NaN}) {
        this->Record().girdleAngle = girdleAngle;
        const std::vector<unsigned char> record = this->Bytes();
        const std::vector<Point3D> vertices = this->inst.vertices;
        EXPECT_EQ(this->IsCorrect(), girdleAngle == TypeParam::Defaults.girdleAngle ? 1 : 0) << girdleAngle;
        EXPECT_EQ(this->Bytes(), record);
        EXPECT_TRUE(SameBytes(vertices.data(), this->inst.vertices.data(), sizeof(Point3D) * vertices.size()));
    }
    // Restores the default, so that the refusal of cut 2 below comes from the cut number and not
    // from a bad record.
    this->Record().girdleAngle = TypeParam::Defaults.girdleAngle;
    EXPECT_EQ(this->lib->IsCorrect(&this->inst.cut, 2), 0) << "cut 2 is refused before the record is read";
}

// ---------------------------------------------------------------------------------
// Property: every record the check accepts gives a finite, plane-faceted solid
// ---------------------------------------------------------------------------------

TYPED_TEST(Plugin, AcceptedRecordsGiveFinitePlaneFacetedSolids)
{
    using Data = typename TypeParam::Data;
    // The fixed seed makes the 1000 drawn records the same on every run.
    const cuttest::AcceptedRecordTrials trials = {.seed = 124, .trials = 1000};
    cuttest::ExpectAcceptedRecordsBuildSolids(*this->lib, this->inst, trials, [this](cuttest::Draw uniform) {
        Data& d = this->Record();
        // Each trial starts from the defaults, so the scaling below never compounds across trials.
        d = TypeParam::Defaults;
        d.diameter = uniform(1, 20);
        d.ratio = uniform(0.8, 1.3);
        d.squareTable = uniform(-0.3, 0.3);
        // Every other field from the girdle on, scaled by up to 5 % either way; the girdle
        // angle only downwards, since above 60 degrees the outline cannot be built.
        double* fields = &d.girdle;
        for (size_t i = 0; i < (sizeof(Data) - offsetof(Data, girdle)) / sizeof(double); ++i)
            fields[i] *= uniform(0.95, 1.05);
        d.girdleAngle = TypeParam::Defaults.girdleAngle * uniform(0.85, 1);
        if constexpr (std::is_same_v<Data, TorquemilData>) {
            // Set outright rather than scaled, since scaling a zero default would leave the culet
            // centred.
            d.culetX = uniform(-0.1, 0.1);
            d.culetY = uniform(-0.1, 0.1);
        }
        return d.diameter;
    });
}

}  // namespace
