// The two properties every cut plug-in must have, run on a loaded plug-in and its instance:
// every record the check accepts builds a finite, plane-faceted solid of positive volume, and
// writing back every listed value keeps the record. Each family's test says how its records
// are drawn and how close the write-back must come; the checks themselves live here once, as
// does the check of the names and formats a cut gives its parameters, against its own table.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "PluginLibrary.h"

namespace cuttest {

// A uniform draw in [lo, hi) from one 32-bit output of rng.
inline double Uniform(std::mt19937& rng, double lo, double hi) { return lo + (hi - lo) * (rng() / 4294967296.0); }

// The random source a record is drawn from: uniform(lo, hi) is a Uniform draw from rng, the
// generator itself there for a family that draws otherwise.
struct Draw {
    std::mt19937& rng;
    double operator()(double lo, double hi) const { return Uniform(rng, lo, hi); }
};

// How records are drawn for the solid property.
struct AcceptedRecordTrials {
    unsigned seed;
    int trials;
    double planarity = 1e-9;  // largest distance of a facet corner from its plane, per unit of scale
    int enough = 100;         // fewest accepted records that make the property say anything
    bool outward = true;      // every facet faces away from the origin
};

// Draws trials records: jitter writes one into the instance's record from its draw and returns
// its scale (the diameter). Every record IsCorrect accepts must then build with InitVertex into
// finite vertices (all up to the largest index of the sides table), facets that are neither
// degenerate nor further from plane than planarity x scale (about their first corners and
// about their centroid), each facing away from the origin unless outward is off, and a
// positive volume.
void ExpectAcceptedRecordsBuildSolids(PluginLibrary& lib, TestInstance& inst, const AcceptedRecordTrials& trials,
                                      const std::function<double(Draw)>& jitter);

// How close writing back the listed values must keep the record.
struct WriteBack {
    double tolerance = 1e-12;            // per field of the record, relative to the larger of 1 and the field
    bool absolute = false;               // tolerance is absolute instead
    double readBack = -1;                // when not negative: each row, written alone, reads back its value within this
    std::vector<int> leftOut = {};       // listed rows not written back (read-only, or solved in one step only)
    std::vector<int> rows = {};          // the rows to write back; empty: the plug-in's full parameter list
    std::vector<size_t> untouched = {};  // offsets of fields no row may change by a bit
};

// Reads the rows of the instance's current record and writes them back, once all in one
// GetParameter and one SetParameter call and once row by row as the viewer does at load,
// each time from the same record: every write is accepted and the record stays within the
// tolerance, its two leading 32-bit fields and its untouched fields unchanged.
void ExpectWriteBackKeepsRecord(PluginLibrary& lib, TestInstance& inst, const WriteBack& writeBack);

// What a cut writes for one parameter identifier in its presentation (BX_ParameterInfo).
struct InfoRow {
    int id;
    const char* name;             // null: the viewer's preset name stands
    intptr_t format = PFDefault;  // the format written; PFDefault: none is written, the preset stands
};

// Asks cut 1 for each row's presentation, preset with the name "preset", the format presetFormat
// and the default colour list: the query is answered, the name and format are the row's (the
// presets where the row has none), and the colour list is left alone.
void ExpectParameterInfo(PluginLibrary& lib, std::span<const InfoRow> rows, intptr_t presetFormat = PFDefault);

}  // namespace cuttest
