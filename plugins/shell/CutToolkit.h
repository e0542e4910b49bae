// The small tools every cut family uses: the constants cut short on purpose, the write
// threshold, the compile-time builders of the sides and facet-colour tables, and the plane
// measures of the correctness checks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Geometry1.h"
#include "Quorvex.h"
#include "Shell.h"

// The cuts write these angles as truncated decimals and use them as stored; the truncation
// is intended (range checks and outline steps compare against exactly these values).
constexpr double TruncatedHalfPi = 1.5707963267946;   // pi / 2 cut short
constexpr double TruncatedDegree = 0.01745329251994;  // pi / 180 cut short

// Writers ignore (and accept with 1) height and length values below this.
constexpr double WriteThreshold = 1e-6;

// The instance's data record as a Record, or null when the instance has no data block of at
// least that size: every reader, writer, check and builder goes through it.
template <class Record>
const Record* RecordAs(const DiamondCutting* diam)
{
    if (!diam || !diam->data || diam->dataSize < static_cast<int32_t>(sizeof(Record))) return nullptr;
    return static_cast<const Record*>(diam->data);
}
template <class Record>
Record* RecordAs(DiamondCutting* diam)
{
    return const_cast<Record*>(RecordAs<Record>(static_cast<const DiamondCutting*>(diam)));
}

// Runs write(copy) on a copy of the record and keeps the copy only when write returns 1 and
// turns no finite double of the record into one that is not finite; otherwise 0, and the
// record is as it was.
template <class Record, class Write>
int WriteOnCopy(Record& d, Write&& write)
{
    Record next = d;
    if (!write(next)) return 0;
    if (LostFiniteness(&d, &next, sizeof(Record))) return 0;
    d = next;
    return 1;
}

// ---------------------------------------------------------------------------------
// Superellipse outline law: exponent n = 2 / (1 - deviation), the deviation accepted in
// [MinSuperellipseDeviation, MaxSuperellipseDeviation). For a direction phi the outline
// point is (cos phi, sin phi) / SuperellipseRho(cos phi, sin phi, n), stretched by the
// outline's half-axes.
// ---------------------------------------------------------------------------------
constexpr double MinSuperellipseDeviation = -1;     // accepted
constexpr double MaxSuperellipseDeviation = 0.995;  // refused: from here on n explodes

// True when the law refuses the deviation (the builder then returns 0 and writes nothing).
constexpr bool SuperellipseRefuses(double deviation)
{
    return deviation < MinSuperellipseDeviation || deviation >= MaxSuperellipseDeviation;
}
constexpr double SuperellipseExponent(double deviation) { return 2 / (1 - deviation); }
// (|c|^n + |s|^n)^(1/n) with SafePow: the outline point along (c, s) is (c, s) / rho.
double SuperellipseRho(double c, double s, double n);

// A wavy outline of `waves` waves at curve parameter t: radius 0.5 / (deviation cos(waves t)
// + 1), the point (ratio r cos t, r sin t, z).
Point3D WavyOutlinePoint(double t, int waves, double deviation, double ratio, double z);

// ---------------------------------------------------------------------------------
// Sides table: one facet(...) per facet, in table order, then Finish().
//
//   constexpr std::array<PHINDEX, SidesEntries> MakeSidesTable() {
//       SidesTableBuilder<SidesEntries> b;
//       b.facet({0, 3, 2, 1});                                  // table
//       for (int k = 0; k < 4; ++k) b.facet({k, ...});          // crown
//       return b.Finish();
//   }
//
// Built in a constant expression, a rule that writes past the table or leaves it short
// fails the compilation.
// ---------------------------------------------------------------------------------
template <std::size_t Entries>
class SidesTableBuilder {
public:
    // Appends one facet's outline and repeats its first index to close it.
    constexpr void facet(std::initializer_list<int> outline)
    {
        for (int v : outline) table_.at(n_++) = static_cast<PHINDEX>(v);
        table_.at(n_++) = static_cast<PHINDEX>(*outline.begin());
    }
    // The table with its end mark; throws (a compile error in a constant expression) unless
    // the facets and the end mark fill it exactly.
    constexpr std::array<PHINDEX, Entries> Finish()
    {
        table_.at(n_++) = MAXPHINDEX;
        if (n_ != Entries) throw "the facets do not fill the sides table";
        return table_;
    }

private:
    std::array<PHINDEX, Entries> table_{};
    std::size_t n_ = 0;
};

// ---------------------------------------------------------------------------------
// Facet colour tables: one pair of codes per facet group.
// ---------------------------------------------------------------------------------

// Colour codes of one facet group: the first for its even members, the second for its odd.
struct GroupColors {
    int32_t even;
    int32_t odd;
};

// A colour table of Entries codes (one per facet, then the end mark) from the sizes of the
// facet groups in sides-table order and one pair of codes per group. Throws (a compile
// error in a constant expression) unless the groups fill the table exactly.
template <std::size_t Entries, std::size_t Groups>
constexpr std::array<int32_t, Entries> MakeFacetColorTable(const int (&groupSizes)[Groups],
                                                           const std::array<GroupColors, Groups>& colors)
{
    std::array<int32_t, Entries> table{};
    std::size_t n = 0;
    for (std::size_t g = 0; g < Groups; ++g)
        for (int member = 0; member < groupSizes[g]; ++member)
            table.at(n++) = member % 2 == 0 ? colors[g].even : colors[g].odd;
    table.at(n++) = QV_FacetColorEnd;
    if (n != Entries) throw "the facet groups do not fill the colour table";
    return table;
}

// ---------------------------------------------------------------------------------
// Plane measures of the correctness checks (planes as CreatePlane_3Points makes them:
// unit normals pointing away from the origin).
// ---------------------------------------------------------------------------------

// The angle between a plane and the horizontal, for a plane whose normal points up: 0 for
// a level plane, growing to pi / 2 for a vertical one.
double CrownInclination(const Plane3D& e);
// The same for a plane whose normal points down: pi - CrownInclination.
double PavilionInclination(const Plane3D& e);
// Direction of the plane's normal seen from above, from +y towards +x, in [-pi, pi]
// (atan2 of the normal's x and y: a normal along -y gives pi or -pi by the sign of its x).
double Azimuth(const Plane3D& e);
// Signed distance of p from the chord a-b seen from above: positive beyond the chord (away
// from the origin), negative on the origin's side.
double Side(const Point3D& p, const Point3D& a, const Point3D& b);
// The plane through three points, as CreatePlane_3Points makes it.
Plane3D PlaneThrough(const Point3D& a, const Point3D& b, const Point3D& c);
