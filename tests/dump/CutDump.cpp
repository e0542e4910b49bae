// cut_dump: prints everything a cut plug-in computes through its seven exports, so that two
// builds of a plug-in can be compared bit for bit (cmp the outputs).
//
//   cut_dump <plugin.so> [records]        (records: perturbed records, default 300)
//
// Printed: the cut list, the class record with the whole sides table, the three colour lists,
// every answered query, the parameter list with each name and format, the default record, and
// then for the default record and every perturbed one: the record bytes, IsCorrect, InitVertex
// with the vertices, every listed id read, and every listed id written at several scales with
// the result and the record it leaves. Doubles are printed as their bit patterns.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PerturbedRecords.h"
#include "PluginLibrary.h"
#include "Quorvex.h"

namespace {

void Bytes(const char* label, const void* p, size_t n)
{
    std::printf("%s", label);
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) std::printf("%02x", b[i]);
    std::printf("\n");
}

uint64_t Bits(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// A text the plug-in wrote into a buffer of n bytes, up to its NUL or the buffer's end.
void Text(const char* label, const std::vector<char>& buffer)
{
    const size_t n = strnlen(buffer.data(), buffer.size());
    std::printf("%s %zu ", label, n);
    Bytes("", buffer.data(), n);
}

void Format(const ParameterFormat* f)
{
    const intptr_t code = QV_FormatCodeOf(f);
    if (code >= -8 && code <= 0) {
        std::printf(" format-code %" PRIdPTR, code);
        return;
    }
    std::printf(" format %d %d %d %d %016" PRIx64 " %016" PRIx64, f->state, f->ioFunc, f->font, f->digit,
                Bits(f->left), Bits(f->right));
}

struct Dumper {
    PluginLibrary& lib;
    ClassDiamondCutting cls{};
    std::vector<int> ids;
    int vertexCount = 0;

    void Queries()
    {
        int cuts[QV_MaxCuts + 1] = {};
        const int n = lib.GetCuttingList(cuts, QV_MaxCuts);
        std::printf("cuts %d:", n);
        for (int i = 0; i < n && i < QV_MaxCuts; ++i) std::printf(" %d", cuts[i]);
        std::printf("\n");

        const int rc = lib.GetCuttingInfo(&cls, 1, BX_ClassDiamondCutting);
        std::printf("class %d size %d version %d name '%s' short '%s'\n", rc, cls.dataSize, cls.version,
                    cls.name ? cls.name : "(null)", cls.shortname ? cls.shortname : "(null)");
        Bytes("uid ", &cls.uid, sizeof cls.uid);
        std::printf("sides");
        int maxIndex = -1;
        for (int i = 0; cls.sides && i < QV_MaxSidesEntries; ++i) {
            std::printf(" %u", cls.sides[i]);
            if (cls.sides[i] == MAXPHINDEX) break;
            maxIndex = std::max(maxIndex, int(cls.sides[i]));
        }
        std::printf("\n");
        vertexCount = maxIndex + 1;

        for (int flavor : {BX_FacetColor, BX_FacetColor1, BX_FacetColor2}) {
            std::vector<int> colors(QV_FacetColorBufferSize, -7);
            const int r = lib.GetCuttingInfo(colors.data(), 1, flavor);
            std::printf("colors %#x %d:", flavor, r);
            for (int c : colors) {
                std::printf(" %d", c);
                if (c == QV_FacetColorEnd) break;
            }
            std::printf("\n");
        }
        CutVertex counts{-7, -7, -7, -7};
        std::printf("vertex-number %d %d %d %d %d\n", lib.GetCuttingInfo(&counts, 1, BX_VertexNumber), counts.nAll,
                    counts.nCrown, counts.nGirdle, counts.nPavilion);
        OptimizationInfo1 opt{};
        std::printf("optimization1 %d", lib.GetCuttingInfo(&opt, 1, BX_OptimizationInfo1));
        Indices(" round", opt.pRoundModel, true);
        std::printf(" isRound %d symmetry %d", opt.nIsRound, opt.nSymmetryCoeff);
        Indices(" culet", opt.pCuletPoints, false);
        std::printf("\n");
        OptimizationInfo opt0{};
        std::printf("optimization %d", lib.GetCuttingInfo(&opt0, 1, BX_OptimizationInfo));
        Indices(" round", opt0.pRoundModel, true);
        std::printf(" isRound %d symmetry %d", opt0.nIsRound, opt0.nSymmetryCoeff);
        Indices(" culet", opt0.pCuletPoints, false);
        std::printf("\n");
        std::vector<uint32_t> concave(256, 0);
        CutConexityInfo convex{-7, -7, 128, concave.data()};
        std::printf("convex %d %d %d", lib.GetCuttingInfo(&convex, 1, BX_CheckConvex), convex.nConvexityStatus,
                    convex.nConcavityNumber);
        for (int i = 0; i < 2 * std::min(std::max(convex.nConcavityNumber, 0), 128); ++i) std::printf(" %u", concave[i]);
        std::printf("\n");

        std::vector<char> help(QV_HelpTextSize, 0), facets(QV_FacetTextSize, 0), code(QV_CodeTextSize, 0);
        std::printf("help-rc %d\n", lib.GetCuttingInfo(help.data(), 1, BX_HelpCutText));
        Text("help", help);
        std::printf("facet-text-rc %d\n", lib.GetCuttingInfo(facets.data(), 1, BX_FacetText));
        Bytes("facet-text ", facets.data(), facets.size());
        std::printf("code-rc %d\n", lib.GetCuttingInfo(code.data(), 1, BX_CodeText));
        Text("code", code);
        for (int flavor : {int(BX_DataVersion), int(BX_OptimizationModelInfo), int(BX_OptimizationModelData),
                           int(BX_OriginalClassId), int(BX_OutputStringInterface), 0x9999}) {
            unsigned char probe[64] = {};
            std::printf("query %#x %d\n", flavor, lib.GetCuttingInfo(probe, 1, flavor));
        }
        ClassDiamondCutting other{};
        std::printf("class-cut2 %d\n", lib.GetCuttingInfo(&other, 2, BX_ClassDiamondCutting));

        std::vector<int32_t> list(QV_ParameterListSize, 0);
        ParameterList pl{QV_ParameterListSize, 0, BX_FullParameterList, list.data()};
        std::printf("parameter-list %d count %d:", lib.GetCuttingInfo(&pl, 1, BX_ParameterList), pl.count);
        for (int i = 0; i < pl.count && i < QV_ParameterListSize; ++i) {
            std::printf(" %d", list[i]);
            ids.push_back(list[i]);
        }
        std::printf("\n");
        // Every listed id, the standard ids and the first user ids: name and format.
        std::vector<int> asked = ids;
        for (int id = 0; id < QV_StandardParameterCount; ++id) asked.push_back(id);
        for (int id = BX_UserParameter; id < BX_UserParameterOther + 30; ++id) asked.push_back(id);
        for (int id : asked) {
            ParameterInfo info{id, nullptr, QV_FormatCode(PFDefault), QV_ColorListDefault()};
            const int r = lib.GetCuttingInfo(&info, 1, BX_ParameterInfo);
            std::printf("info %d %d '%s'", id, r, info.name ? info.name : "(null)");
            Format(info.format);
            std::printf("\n");
        }
    }

    void Indices(const char* label, const PHINDEX* p, bool levels)
    {
        std::printf("%s", label);
        if (!p) {
            std::printf(" null");
            return;
        }
        // A round model is levels each ended by MAXPHINDEX, the whole list by a second one.
        for (int i = 0; i < QV_MaxSidesEntries; ++i) {
            std::printf(" %u", p[i]);
            if (p[i] == MAXPHINDEX && (!levels || (i > 0 && p[i - 1] == MAXPHINDEX))) break;
        }
    }

    // One record: its bytes, IsCorrect, InitVertex with the vertices, every listed id read and
    // written at several scales.
    void Record(const char* label, const std::vector<unsigned char>& record, bool writes)
    {
        std::printf("== %s\n", label);
        Bytes("record ", record.data(), record.size());
        TestInstance inst;
        Prepare(inst, record);
        std::printf("is-correct %d cut2 %d\n", lib.IsCorrect(&inst.cut, 1), lib.IsCorrect(&inst.cut, 2));
        for (auto& v : inst.vertices) v = Point3D(-7.0, -7.0, -7.0);
        std::printf("init-vertex %d\n", lib.InitVertex(&inst.cut, 1));
        Bytes("vertices ", inst.vertices.data(), sizeof(Point3D) * size_t(std::max(vertexCount, 0)));
        Bytes("record-after ", inst.data.data(), inst.data.size());

        std::vector<double> values(ids.size(), 1001.0);
        std::vector<int> readOk(ids.size(), 0);
        std::printf("get");
        for (size_t i = 0; i < ids.size(); ++i) {
            int id = ids[i];
            readOk[i] = lib.GetParameter(&values[i], &id, 1, &inst.cut, 1);
            std::printf(" %d:%d:%016" PRIx64, id, readOk[i], Bits(values[i]));
        }
        std::printf("\n");
        // All at once, as the viewer's table refresh never does but a caller may.
        if (!ids.empty()) {
            std::vector<double> all(ids.size(), 1001.0);
            std::vector<int> idsCopy = ids;
            const int r = lib.GetParameter(all.data(), idsCopy.data(), int(ids.size()), &inst.cut, 1);
            std::printf("get-all %d", r);
            for (double v : all) std::printf(" %016" PRIx64, Bits(v));
            std::printf("\n");
        }
        int unknown = 77777;
        double u = 1001.0;
        std::printf("get-unknown %d %016" PRIx64 "\n", lib.GetParameter(&u, &unknown, 1, &inst.cut, 1), Bits(u));
        if (!writes) return;
        static const double scales[] = {1.0, 0.0, -1.0, 0.5, 0.9, 0.999, 1.001, 1.1, 1.5, 2.0, 10.0};
        for (size_t i = 0; i < ids.size(); ++i) {
            const double base = readOk[i] == 1 ? values[i] : 1.0;
            for (double s : scales) WriteOne(record, ids[i], base * s);
            WriteOne(record, ids[i], base + 1e-9);
            WriteOne(record, ids[i], std::numeric_limits<double>::quiet_NaN());
            WriteOne(record, ids[i], std::numeric_limits<double>::infinity());
        }
    }

    void WriteOne(const std::vector<unsigned char>& record, int id, double value)
    {
        TestInstance inst;
        Prepare(inst, record);
        double v = value;
        const int r = lib.SetParameter(&v, &id, 1, &inst.cut, 1);
        std::printf("set %d %016" PRIx64 " -> %d ", id, Bits(value), r);
        Bytes("", inst.data.data(), inst.data.size());
        std::printf("  then is-correct %d", lib.IsCorrect(&inst.cut, 1));
        double back = 1001.0;
        int idCopy = id;
        const int g = lib.GetParameter(&back, &idCopy, 1, &inst.cut, 1);
        std::printf(" get %d %016" PRIx64 "\n", g, Bits(back));
    }

    // Lays out inst as the viewer does around copies of the class record and of record. The
    // caller owns inst: its cut points into it, so it is filled in place, never copied.
    void Prepare(TestInstance& inst, const std::vector<unsigned char>& record) const
    {
        inst.cls = cls;
        inst.data = record;
        inst.cut = {&inst.cls, inst.data.data(), int32_t(inst.data.size()), inst.vertices.data()};
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: cut_dump <plugin.so> [records]\n");
        return 2;
    }
    const int records = argc > 2 ? std::atoi(argv[2]) : 300;
    PluginLibrary lib(argv[1]);
    if (!lib.Loaded()) {
        std::fprintf(stderr, "cut_dump: cannot load %s: %s\n", argv[1], PluginLibrary::Error().c_str());
        return 1;
    }
    Dumper d{lib, {}, {}, 0};
    d.Queries();
    if (d.cls.dataSize <= 0 || d.cls.dataSize > 65536) return 1;
    std::vector<unsigned char> defaults(size_t(d.cls.dataSize), 0xA5);
    {
        TestInstance inst;
        d.Prepare(inst, defaults);
        std::printf("init-diamond %d cut2 %d\n", lib.InitDiamond(&inst.cut, 1), lib.InitDiamond(&inst.cut, 2));
        defaults = inst.data;
    }
    d.Record("defaults", defaults, true);

    // Perturbed records, so that both accepted and refused records are visited.
    std::mt19937_64 rng = cuttest::PerturbationGenerator();
    for (int k = 0; k < records; ++k) {
        const std::string label = "perturbed " + std::to_string(k);
        d.Record(label.c_str(), cuttest::PerturbedRecord(defaults, k, rng), true);
    }
    return 0;
}
