// The small tools every cut family uses: the constants cut short on purpose, the record
// accessor and the write commit, the index wrap and the vertex output, the compile-time
// builders of the sides and facet-colour tables, and the planes and plane measures of the
// constructions and correctness checks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "Geometry1.h"
#include "Quorvex.h"
#include "Shell.h"

// The cuts write these angles as truncated decimals and use them as stored; the truncation
// is intended (range checks and outline steps compare against exactly these values).
constexpr double TruncatedHalfPi = 1.5707963267946;   // pi / 2 cut short
constexpr double TruncatedDegree = 0.01745329251994;  // pi / 180 cut short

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
// record is as it was. The shell's SetParameter applies the same finiteness test once more
// to every write (LostFiniteness), so a cut's writer that commits some other way is held to
// it as well.
template <class Record, class Write>
int WriteOnCopy(Record& d, Write&& write)
{
    Record next = d;
    if (!write(next)) return 0;
    if (LostFiniteness(&d, &next, sizeof(Record))) return 0;
    d = next;
    return 1;
}

// i taken round a ring of n indices: Wrap(-1, 12) is 11, Wrap(12, 12) is 0.
constexpr int Wrap(int i, int n) { return ((i % n) + n) % n; }

// InitVertex's last step: the n model points times scale (mm per model unit) into out, and
// 1; 0, with out untouched, when n exceeds QV_MaxVertices or a scaled point is not finite.
int WriteScaledVertices(const Point3D* model, int n, double scale, Point3D* out);

// The model's point groups (arrays) copied one after another from out, in the order given:
// the vertex list of a model kept in parts. Returns the end of what was written.
template <class... Groups>
Point3D* JoinPoints(Point3D* out, const Groups&... groups)
{
    ((out = std::copy(std::begin(groups), std::end(groups), out)), ...);
    return out;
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
// Facet colour tables: one code per facet in sides-table order, then the end mark.
//
//   constexpr std::array<int32_t, ColorEntries> MakeColors() {
//       FacetColorTableBuilder<ColorEntries> c;
//       c.codes({45, 30});      // table, back facet: a code each
//       c.group(48, 20, 25);    // girdle: even and odd members alternate
//       return c.Finish();
//   }
//
// A family whose groups all alternate writes MakeFacetColorTable(groupSizes, colors).
// Built in a constant expression, groups that overrun the table or leave it short fail the
// compilation.
// ---------------------------------------------------------------------------------

// Colour codes of one facet group: the first for its even members, the second for its odd.
struct GroupColors {
    int32_t even;
    int32_t odd;
};

template <std::size_t Entries>
class FacetColorTableBuilder {
public:
    // One facet each, in order.
    constexpr void codes(std::initializer_list<int32_t> list)
    {
        for (int32_t c : list) table_.at(n_++) = c;
    }
    // count facets, even and odd members alternating from the first.
    constexpr void group(int count, int32_t even, int32_t odd)
    {
        for (int member = 0; member < count; ++member) table_.at(n_++) = member % 2 == 0 ? even : odd;
    }
    // The table with its end mark; throws (a compile error in a constant expression) unless
    // the facets and the end mark fill it exactly.
    constexpr std::array<int32_t, Entries> Finish()
    {
        table_.at(n_++) = QV_FacetColorEnd;
        if (n_ != Entries) throw "the facet groups do not fill the colour table";
        return table_;
    }

private:
    std::array<int32_t, Entries> table_{};
    std::size_t n_ = 0;
};

// A colour table of Entries codes from the sizes of the facet groups in sides-table order
// and one pair of codes per group.
template <std::size_t Entries, std::size_t Groups>
constexpr std::array<int32_t, Entries> MakeFacetColorTable(const int (&groupSizes)[Groups],
                                                           const std::array<GroupColors, Groups>& colors)
{
    FacetColorTableBuilder<Entries> table;
    for (std::size_t g = 0; g < Groups; ++g) table.group(groupSizes[g], colors[g].even, colors[g].odd);
    return table.Finish();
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
// Moves p along the z axis onto e (girdle points fitted onto the facets above or below
// them); a vertical plane leaves p as it was.
void ProjectVertically(Point3D& p, const Plane3D& e);

// The horizontal plane z = h, stored as given: normal (0, 0, 1), distance h.
Plane3D Level(double h);
// The same plane in normal form, as CreatePlane_NormalVector_Point makes it: below the
// origin its normal points down. Crossings through it can differ from crossings through
// Level(h) in the sign of a zero coordinate, so a cut keeps the form it was built with.
Plane3D LevelInNormalForm(double h);
// Where three planes meet; the origin where their normals span no volume, or, given a
// minDeterminant, less than it: planes that nearly share a line would otherwise place the
// point anywhere along it.
Point3D Crossing(const Plane3D& a, const Plane3D& b, const Plane3D& c, double minDeterminant = 0);

// Mirror images in the x axis (y negated) and in the y axis (x negated).
inline Point3D MirrorY(const Point3D& p) { return Point3D(p.x, -p.y, p.z); }
inline Point3D MirrorX(const Point3D& p) { return Point3D(-p.x, p.y, p.z); }

// a + t (b - a): t = 0 at a, 1 at b (a crown point on its way from the apex to the girdle).
Point3D Towards(const Point3D& a, const Point3D& b, double t);
// The crowns with star points place them at this fraction of the way from the crown apex
// to the girdle: (1 + sqrt 2) / 2 times the table's fraction, moved towards the girdle by
// a positive squareTable and towards the apex by a negative one.
double StarPointLevel(double table, double squareTable);
