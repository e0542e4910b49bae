#include "CutProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "CutTestSupport.h"

namespace cuttest {

namespace {

// The doubles of a record after its two leading 32-bit fields, for a failure's message.
std::string DescribeRecord(const std::vector<unsigned char>& record)
{
    std::string text = "record {";
    char number[32];
    for (size_t offset = 8; offset + sizeof(double) <= record.size(); offset += sizeof(double)) {
        double x;
        std::memcpy(&x, record.data() + offset, sizeof x);
        std::snprintf(number, sizeof number, "%s%.17g", offset > 8 ? ", " : "", x);
        text += number;
    }
    return text + "}";
}

testing::AssertionResult FieldsNear(const std::vector<unsigned char>& actual,
                                    const std::vector<unsigned char>& expected, const WriteBack& w)
{
    for (size_t offset : w.untouched)
        if (!SameBytes(actual.data() + offset, expected.data() + offset, sizeof(double)))
            return testing::AssertionFailure() << "the field at offset " << offset << " changed";
    if (w.absolute) {
        if (!SameBytes(actual.data(), expected.data(), 8))
            return testing::AssertionFailure() << "the leading 32-bit fields differ";
        for (size_t offset = 8; offset + sizeof(double) <= expected.size(); offset += sizeof(double)) {
            double x, y;
            std::memcpy(&x, actual.data() + offset, sizeof x);
            std::memcpy(&y, expected.data() + offset, sizeof y);
            if (!(std::fabs(x - y) <= w.tolerance))
                return testing::AssertionFailure() << "field at offset " << offset << ": " << x << " vs " << y;
        }
        return testing::AssertionSuccess();
    }
    return RecordsNear(actual.data(), expected.data(), expected.size(), w.tolerance);
}

std::vector<int32_t> RowsToWrite(PluginLibrary& lib, const WriteBack& w)
{
    std::vector<int32_t> rows(w.rows.begin(), w.rows.end());
    if (rows.empty()) {
        rows.assign(QV_ParameterListSize, 0);
        ParameterList list{QV_ParameterListSize, 0, BX_FullParameterList, rows.data()};
        EXPECT_EQ(lib.GetCuttingInfo(&list, 1, BX_ParameterList), 1) << "the cut lists no parameters";
        rows.resize(size_t(std::max(list.count, 0)));
    }
    std::erase_if(rows, [&w](int32_t id) { return std::count(w.leftOut.begin(), w.leftOut.end(), id) > 0; });
    return rows;
}

}  // namespace

void ExpectAcceptedRecordsBuildSolids(PluginLibrary& lib, TestInstance& inst, const AcceptedRecordTrials& t,
                                      const std::function<double(Draw)>& jitter)
{
    std::mt19937 rng(t.seed);
    const auto facets = Facets(inst.cls.sides);
    int vertices = 0;
    for (const auto& f : facets) vertices = std::max(vertices, *std::max_element(f.begin(), f.end()) + 1);
    ASSERT_GT(vertices, 0) << "the sides table names no vertex";
    const Point3D* v = inst.vertices.data();
    int accepted = 0;
    for (int trial = 0; trial < t.trials; ++trial) {
        const double D = jitter(Draw{rng});
        const std::vector<unsigned char> tried = inst.data;
        if (lib.IsCorrect(&inst.cut, 1) != 1) continue;
        ++accepted;
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << DescribeRecord(tried));
        ASSERT_EQ(lib.InitVertex(&inst.cut, 1), 1);
        ASSERT_TRUE(AllFinite(v, vertices));
        for (size_t n = 0; n < facets.size(); ++n) {
            const double aboutCorners = PlanarityError(facets[n], v, D);
            const double aboutCentroid = CentroidPlanarityError(facets[n], v, D);
            ASSERT_GE(std::fmin(aboutCorners, aboutCentroid), 0) << "facet " << n << " is degenerate";
            ASSERT_LE(std::fmax(aboutCorners, aboutCentroid), t.planarity * D) << "facet " << n;
            if (!t.outward) continue;
            // A stone is star-shaped about the origin: an outward normal points away from it.
            Vector3D centre;
            for (int corner : facets[n]) centre += v[corner];
            ASSERT_GT(DotProduct(AreaNormal(facets[n], v), centre), 0) << "facet " << n << " faces inwards";
        }
        ASSERT_GT(Volume(facets, v), 0);
    }
    EXPECT_GE(accepted, t.enough) << "too few accepted records to say anything";
}

void ExpectWriteBackKeepsRecord(PluginLibrary& lib, TestInstance& inst, const WriteBack& w)
{
    const std::vector<unsigned char> before = inst.data;
    std::vector<int32_t> ids = RowsToWrite(lib, w);
    ASSERT_FALSE(ids.empty());
    const int count = int(ids.size());

    std::vector<double> values(ids.size());
    ASSERT_EQ(lib.GetParameter(values.data(), ids.data(), count, &inst.cut, 1), 1);
    EXPECT_EQ(lib.SetParameter(values.data(), ids.data(), count, &inst.cut, 1), 1);
    EXPECT_TRUE(FieldsNear(inst.data, before, w)) << "all rows in one call, from " << DescribeRecord(before);

    inst.data = before;
    for (int32_t id : ids) {
        int read = 0;
        const double value = inst.Get(lib, id, &read);
        ASSERT_EQ(read, 1) << "row " << id;
        ASSERT_EQ(inst.Set(lib, id, value), 1) << "row " << id;
        if (w.readBack >= 0) {
            EXPECT_NEAR(inst.Get(lib, id), value, w.readBack * std::fmax(1, std::fabs(value))) << "row " << id;
        }
    }
    EXPECT_TRUE(FieldsNear(inst.data, before, w)) << "row by row, from " << DescribeRecord(before);
}

void ExpectParameterInfo(PluginLibrary& lib, std::span<const InfoRow> rows, intptr_t presetFormat)
{
    static const char preset[] = "preset";
    for (const InfoRow& r : rows) {
        ParameterInfo info{r.id, preset, QV_FormatCode(presetFormat), QV_ColorListDefault()};
        ASSERT_EQ(lib.GetCuttingInfo(&info, 1, BX_ParameterInfo), 1) << r.id;
        EXPECT_STREQ(info.name, r.name ? r.name : preset) << r.id;
        EXPECT_EQ(QV_FormatCodeOf(info.format), r.format == PFDefault ? presetFormat : r.format) << r.id;
        const ColorList colors = info.colorList;  // a copy: the packed field is not aligned for a reference
        EXPECT_EQ(colors, QV_ColorListDefault()) << r.id;
    }
}

}  // namespace cuttest
