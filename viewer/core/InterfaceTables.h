// The viewer's side of the plug-in interface's tables and text rules: the standard parameter
// formats, the default parameter rows, the internal names of the parameter identifiers, the
// facet colour codes, the '$'/'@' text escape and the facet-name reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "Quorvex.h"

// ---------------------------------------------------------------------------------
// Formats and default rows
// ---------------------------------------------------------------------------------

// True for the codes PFPercent (-2) to PFPercent0 (-8), which name a record of the viewer.
bool IsStandardFormatCode(const ParameterFormat* format);

// The viewer's record of a standard code -2 to -8 (any other code gives the PFPercent record).
const ParameterFormat& StandardParameterFormat(intptr_t code);

// The format a parameter is shown with: a standard code gives the viewer's record, PFDefault
// or null the format of the identifier's default row (PFPercent when it has none), and
// anything else is the plug-in's own record, returned unchanged.
const ParameterFormat* ResolveParameterFormat(int id, const ParameterFormat* format);

// One row of the viewer's default parameter table. The table ends with a row of id 0.
struct DefaultParameterRow {
    int32_t id;
    const char* name;
    intptr_t format;  // a standard format code
};

// The default rows in search order, the end row included.
std::span<const DefaultParameterRow> DefaultParameterRows();

// Copies the default row of id into info (its colour list becomes 0); without one, info gets
// the identifier, a null name and PFDefault, and keeps its colour list. Returns the index of
// the row found, or that of the end row.
int FindParameterInfo(ParameterInfo& info, int id);

// ---------------------------------------------------------------------------------
// Internal names
// ---------------------------------------------------------------------------------

// The enumeration names of the standard identifiers 0 to 93.
extern const char* const ParameterInternalNames[QV_StandardParameterCount];

// The names of the user ranges Percent, Angle, Number, Metric (10 each) and Other (30).
extern const std::array<std::span<const char* const>, 5> UserParameterInternalNames;

// "UNDEF.INTERNAL NAME": the internal name of an identifier outside the named ranges.
extern const char* const UndefinedInternalName;

// The internal name of an identifier: 0 to 93 its enumeration name, 4096 to 4105
// "BX_UserParameter", 4106 to 4175 the user-range names, anything else UndefinedInternalName.
const char* ParameterName(int id);

// ---------------------------------------------------------------------------------
// Facet colours
// ---------------------------------------------------------------------------------

// Red, green and blue from 0 to 1 in single precision.
using FacetColor = std::array<float, 3>;

// The colour of a facet colour code: 50 to 99 fixed colours, any other code c the grey
// 0.02 c (not clamped: 100 gives 2.0).
FacetColor FacetColorFromCode(int32_t code);

// ---------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------

// Turns every '$' into '"' and every '@' into '#' over size bytes, NULs included.
void UnescapeText(char* text, size_t size);
std::string UnescapeText(std::string text);

// Reads the facet-name text of size bytes into names[0 .. maxNames): names one after
// another, each ended by a NUL, until a ';' where the next name would begin. A name is cut
// to QV_FacetNameLength characters; a name whose NUL is missing ends at the buffer's end
// and ends the reading; names past maxNames are dropped. Returns the number of names stored.
int ReadFacetNames(const char* text, size_t size, std::string* names, int maxNames);
