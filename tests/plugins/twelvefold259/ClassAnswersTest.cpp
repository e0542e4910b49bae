// What Sillanor and Quenbrel answer about themselves: class record, sides table, colour
// lists, parameter list and names, symmetry, vertex counts and default records.
#include <map>
#include <set>
#include <utility>

#include "Cut259Support.h"

namespace {

// Each test below runs once per cut, and each gets a freshly built Stone for that cut, so a record
// changed in one test never reaches another.
class ClassAnswers : public ::testing::TestWithParam<Cut259> {
protected:
    // Stops before any query if the plugin did not load and prints the library's error, so later
    // calls through stone.lib never run against an unloaded library.
    void SetUp() override { ASSERT_TRUE(stone.loaded) << PluginLibrary::Error(); }
    // Every query goes through GetCuttingInfo with a data pointer, a cut number and a flavour
    // code. The tests compare its return value: 1 when the query is answered and 0 when it is not.
    int Info(void* data, int cut, int flavor) { return stone.lib.GetCuttingInfo(data, cut, flavor); }

    Stone stone{GetParam()};
};

TEST_P(ClassAnswers, ClassRecordNamesTheCut)
{
    const bool sillanor = GetParam() == Cut259::Sillanor;
    // The expected class identifier differs per cut, and it is compared with the record part by
    // part below.
    const CLSID uid = sillanor ? CLSID{0xCCE1B2CF, 0x91B6, 0x43EA, {0x84, 0x27, 0xB6, 0xFC, 0x1B, 0x4C, 0xD7, 0x43}}
                               : CLSID{0xE5C40298, 0xFA46, 0x4BF1, {0xA5, 0x9F, 0x80, 0x10, 0xB6, 0x0D, 0xF2, 0xA3}};
    ClassDiamondCutting cls{};
    // Only cut number 1 fills the class record. Cut 2 answers 0 further down.
    ASSERT_EQ(Info(&cls, 1, BX_ClassDiamondCutting), 1);
    EXPECT_EQ(cls.dataSize, 112);
    EXPECT_EQ(cls.version, 1);
    // Packed records: copy pointer fields out before comparing them.
    const char* name = cls.name;
    const char* shortname = cls.shortname;
    EXPECT_STREQ(name, CutName(GetParam()));
    // This compares pointers, not text, so the short name must be the very same string as the full
    // name.
    EXPECT_EQ(shortname, name);
    EXPECT_EQ(cls.uid.Data1, uid.Data1);
    EXPECT_EQ(cls.uid.Data2, uid.Data2);
    EXPECT_EQ(cls.uid.Data3, uid.Data3);
    // Data4 is an eight-byte array, so it is compared byte by byte rather than with EXPECT_EQ.
    EXPECT_EQ(std::memcmp(cls.uid.Data4, uid.Data4, 8), 0);

    // The record is zero-initialised, so a null name after the call shows that the refused query
    // set no name.
    ClassDiamondCutting other{};
    EXPECT_EQ(Info(&other, 2, BX_ClassDiamondCutting), 0);
    const char* otherName = other.name;
    EXPECT_EQ(otherName, nullptr);
}

// Every edge is walked once in each direction: the facets close the stone and all run the
// same way round.
TEST_P(ClassAnswers, SidesTableClosesAConsistentlyOrientedSurface)
{
    const auto facets = stone.Facets();
    // 211 is the sum of the ten group sizes below: 1+12+12+12+24+96+24+12+12+6.
    ASSERT_EQ(facets.size(), 211u);

    const int groupSizes[] = {1, 12, 12, 12, 24, 96, 24, 12, 12, 6};
    const size_t corners[] = {12, 3, 4, 4, 6, 4, 6, 4, 4, 4};
    // entries adds each facet's corner count plus one slot per facet, and starts at 1 for one
    // further slot overall.
    size_t facet = 0, entries = 1;
    for (int g = 0; g < 10; ++g)
        for (int n = 0; n < groupSizes[g]; ++n, ++facet) {
            EXPECT_EQ(facets[facet].size(), corners[g]) << "facet " << facet;
            entries += facets[facet].size() + 1;
        }
    // Worked total: the corners come to 12+36+48+48+144+384+144+48+48+24 = 936. Add 211 per-facet
    // slots and 1 more to get 1148.
    EXPECT_EQ(entries, 1148u);

    // Counts each directed edge from one corner to the next round its facet, with the last corner
    // wrapping back to the first.
    std::map<std::pair<int, int>, int> edges;
    std::set<int> used;
    for (const auto& f : facets)
        for (size_t i = 0; i < f.size(); ++i) {
            ++edges[{f[i], f[(i + 1) % f.size()]}];
            used.insert(f[i]);
        }
    for (const auto& [edge, count] : edges) {
        // A count above 1 means two facets walk the same edge the same way, so one of them runs
        // the wrong way round.
        EXPECT_EQ(count, 1) << edge.first << "->" << edge.second;
        // The reverse edge must exist, so every edge has a facet on each side. The 936 directed
        // edges make 468 edges, and 259 - 468 + 211 = 2.
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second << " has no twin";
    }
    // 259 distinct indices whose largest is 258 means every vertex from 0 to 258 is used, with no
    // gap.
    EXPECT_EQ(used.size(), 259u);
    EXPECT_EQ(*used.rbegin(), 258);

    // The first and last member of each group, worked out from the group rules by hand.
    const std::pair<int, std::vector<int>> samples[] = {
        {0, {0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {1, {0, 1, 13}},
        {12, {11, 0, 12}},
        {13, {0, 13, 24, 12}},
        {25, {12, 24, 36, 35}},
        {36, {23, 35, 124, 34}},
        {37, {24, 40, 39, 38, 37, 36}},
        {60, {35, 36, 131, 130, 129, 128}},
        {61, {36, 37, 133, 132}},
        {156, {131, 36, 132, 227}},
        {157, {228, 132, 133, 134, 135, 136}},
        {180, {239, 224, 225, 226, 227, 132}},
        {181, {240, 239, 132, 228}},
        {193, {252, 240, 228, 241}},
        {204, {257, 251, 239, 240}},
        {205, {258, 257, 240, 252}},
        {210, {258, 256, 250, 257}},
    };
    // Whole corner lists are compared, so both the corner order and the starting corner must
    // match.
    for (const auto& [n, outline] : samples) EXPECT_EQ(facets[size_t(n)], outline) << "facet " << n;
}

TEST_P(ClassAnswers, FacetColourListsFollowTheFacetGroups)
{
    // One sampled facet with its expected code in each of the three colour lists. codes[t] belongs
    // to flavors[t].
    struct Row {
        int facet;
        int codes[3];
    };
    const Row rows[] = {
        {0, {42, 74, 99}},    {1, {35, 60, 60}},    {12, {35, 60, 60}},   {13, {25, 72, 89}},
        {25, {35, 76, 35}},   {37, {23, 64, 60}},   {38, {30, 68, 68}},   {61, {15, 40, 5}},
        {62, {18, 45, 15}},   {156, {18, 45, 15}},  {157, {23, 64, 60}},  {158, {30, 68, 68}},
        {181, {35, 72, 35}},  {182, {40, 72, 40}},  {193, {25, 75, 80}},  {194, {30, 78, 69}},
        {205, {35, 60, 91}},  {210, {40, 64, 99}},
    };
    const int flavors[3] = {BX_FacetColor, BX_FacetColor1, BX_FacetColor2};
    for (int t = 0; t < 3; ++t) {
        // The buffer is filled with -5 so that any slot the plugin does not write stays
        // recognisable.
        std::vector<int32_t> buffer(QV_FacetColorBufferSize, -5);
        ASSERT_EQ(Info(buffer.data(), 7, flavors[t]), 1) << "colour lists answer for any cut number";
        // One code per facet fills slots 0 to 210, so the end mark lands at 211, right after the
        // last facet.
        EXPECT_EQ(buffer[211], QV_FacetColorEnd);
        EXPECT_EQ(buffer[212], -5) << "nothing is copied past the end mark";
        for (const Row& r : rows) EXPECT_EQ(buffer[size_t(r.facet)], r.codes[t]) << "list " << t << " facet " << r.facet;
    }
}

TEST_P(ClassAnswers, ParameterListInTheViewersOrder)
{
    // The 21 parameter ids in the order the list must give them. The same ids are used again below
    // to check names and formats.
    const std::vector<int32_t> order = {1,  4136, 10,   4137, 19,   4138, 4106, 38,   43,   48,   4112,
                                        4,  7,    37,   4108, 4107, 4116, 4117, 4111, 4109, 4110};
    std::vector<int32_t> ids(100, 0);
    // The first field is the buffer's length of 100, which is more than the 21 ids the cut has.
    // The second field comes back as count.
    ParameterList list{100, 0, BX_FullParameterList, ids.data()};
    ASSERT_EQ(Info(&list, 1, BX_ParameterList), 1);
    ASSERT_EQ(list.count, 21);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 21), order);

    std::vector<int32_t> small(5, 0);
    // With room for only 5 ids the answer is still 1. The list is cut to the first 5 ids, and
    // count reports 5, not 21.
    ParameterList shortList{5, 0, BX_FullParameterList, small.data()};
    EXPECT_EQ(Info(&shortList, 1, BX_ParameterList), 1);
    EXPECT_EQ(shortList.count, 5);
    EXPECT_EQ(small, std::vector<int32_t>(order.begin(), order.begin() + 5));

    ParameterList standard{100, 0, BX_StandardParameterList, ids.data()};
    // Only the full list is answered. Asking for the standard list gives 0.
    EXPECT_EQ(Info(&standard, 1, BX_ParameterList), 0);
}

TEST_P(ClassAnswers, ParameterNamesAndFormats)
{
    const char* deviation = GetParam() == Cut259::Sillanor ? "Girdle deviation" : "Square deviation";
    const std::map<int, const char*> named = {
        {4136, "Second diameter"},  {4137, "Total Height mm"},    {19, "Total Height %"},
        {4138, "TotalHeightFix %"}, {4106, "TotalHeightFix mm"},  {4112, "Pavilion depth 2"},
        {4108, deviation},          {4107, "Lower facets depth"}, {4116, "Main pav. angle"},
        {4117, "Angle pav.up"},     {4111, "Ht. pav. up"},        {4109, "Ht.crown down"},
        {4110, "Ht.crown middle"},
    };
    const char preset[] = "preset";
    // The 21 listed ids plus 32 and 18. Those two are not in the list, yet they still answer 1.
    for (int id : {1, 4136, 10, 4137, 19, 4138, 4106, 38, 43, 48, 4112, 4, 7, 37, 4108, 4107, 4116, 4117, 4111,
                   4109, 4110, 32, 18}) {
        // The name and format are seeded with the viewer's own values, so the answer shows what
        // the plugin overwrites.
        ParameterInfo info{id, preset, QV_FormatCode(PFAngle), nullptr};
        ASSERT_EQ(Info(&info, 1, BX_ParameterInfo), 1) << id;
        const auto it = named.find(id);
        const char* name = info.name;
        if (it == named.end()) {
            // Compared as a pointer: an id without its own name leaves the seeded string in place.
            EXPECT_EQ(name, preset) << id << " keeps the viewer's row";
        } else {
            EXPECT_STREQ(name, it->second) << id;
        }
        // Only id 19, the total height in percent, reports a percent format. Every other id, named
        // or not, reports an angle.
        EXPECT_EQ(QV_FormatCodeOf(info.format), id == 19 ? PFPercent : PFAngle) << id;
    }
    ParameterInfo info{4136, preset, nullptr, nullptr};
    EXPECT_EQ(Info(&info, 2, BX_ParameterInfo), 0);
}

TEST_P(ClassAnswers, SymmetryVertexCountsAndUnansweredQueries)
{
    DiamondCutting* const marker = &stone.inst.cut;
    // The pointer fields are seeded with a non-null address and the counts with 7 and 0, so the
    // nulls and the 2 read back below come from the call. The instance pointer is seeded with the
    // stone's cut and must still point there.
    OptimizationInfo1 opt{reinterpret_cast<const PHINDEX*>(&opt), 7, 0, reinterpret_cast<const PHINDEX*>(&opt), marker};
    ASSERT_EQ(Info(&opt, 1, BX_OptimizationInfo1), 1);
    const PHINDEX* roundModel = opt.pRoundModel;
    const PHINDEX* culetPoints = opt.pCuletPoints;
    const DiamondCutting* instance = opt.pDiamondCutting;
    EXPECT_EQ(roundModel, nullptr);
    EXPECT_EQ(opt.nIsRound, 0);
    EXPECT_EQ(opt.nSymmetryCoeff, 2);
    EXPECT_EQ(culetPoints, nullptr);
    EXPECT_EQ(instance, marker);
    EXPECT_EQ(Info(&opt, 2, BX_OptimizationInfo1), 0);

    CutVertex counts{};
    // Cut 9 still answers. Its 36 crown, 192 girdle and 31 pavilion vertices add up to the 259 in
    // nAll.
    ASSERT_EQ(Info(&counts, 9, BX_VertexNumber), 1) << "vertex counts answer for any cut number";
    EXPECT_EQ(counts.nAll, 259);
    EXPECT_EQ(counts.nCrown, 36);
    EXPECT_EQ(counts.nGirdle, 192);
    EXPECT_EQ(counts.nPavilion, 31);

    // The buffer is filled with 'x', so a flavour that answers 0 but writes anyway still fails on
    // the first byte.
    std::vector<char> buffer(QV_CodeTextSize, 'x');
    for (int flavor : std::initializer_list<int>{BX_OptimizationInfo, BX_CheckConvex, BX_DataVersion, BX_OptimizationModelInfo,
                       BX_OptimizationModelData, BX_OriginalClassId, BX_HelpCutText, BX_FacetText, BX_CodeText,
                       BX_OutputStringInterface, 0x55C}) {
        EXPECT_EQ(Info(buffer.data(), 1, flavor), 0) << std::hex << flavor;
        EXPECT_EQ(buffer[0], 'x') << std::hex << flavor;
    }
    // The material query returns 0 even with a null data pointer.
    EXPECT_EQ(Info(nullptr, 1, BX_MaterialDescription), 0);
}

// Each instance is named after its cut through CutParamName.
INSTANTIATE_TEST_SUITE_P(Cuts, ClassAnswers, ::testing::Values(Cut259::Sillanor, Cut259::Quenbrel), CutParamName);

TEST(DefaultRecords, DifferOnlyInDeviationAndPavilionUpHeight)
{
    // This is not a fixture test, because it needs both cuts loaded at once to compare their
    // records.
    Stone sillanor(Cut259::Sillanor), quenbrel(Cut259::Quenbrel);
    ASSERT_TRUE(sillanor.loaded && quenbrel.loaded) << PluginLibrary::Error();
    const CutData s = sillanor.Record();
    const CutData expected = {1,    0,    6.0, 1.0,  0.03, 0.016,
                                        0.6981317007976, 0.54, 0.08, 0.1,  0.6, 0.82,
                                        0.8028514559172399, 1.01229096615652, 0.12};
    EXPECT_TRUE(SameBytes(s, expected));

    // Quenbrel's default record is Sillanor's with two fields changed: deviation becomes 0.0 and
    // pavilionUpHeight becomes 0.14.
    CutData q = expected;
    q.deviation = 0.0;
    q.pavilionUpHeight = 0.14;
    EXPECT_TRUE(SameBytes(quenbrel.Record(), q));
}

}  // namespace
