// The model writers: Wavefront OBJ (fan triangles or whole facets), ASCII STL and the WebGL
// script files, each built whole in memory from the model, the export mesh, the binding and
// the settings. Numbers are written as "%f" and "%i" in the C locale whatever the user's.
#pragma once

#include <string>
#include <vector>

class CDiamondDLL;
class CGemoraApp;
class CutModel;

// One file of an export: its name, with no folder, and its whole text.
struct ExportFile {
    std::string Name;
    std::string Text;
};

// The files of one export. Finite is false when some number to be written is not finite:
// no reader takes such a file, so the export is refused.
struct ExportFiles {
    std::vector<ExportFile> Files;
    bool Finite = true;
};

// The stem of a cut's model files: its name (code page 1251) in UTF-8, with path separators,
// NUL and control characters turned into '_'; FallbackExportStem for an empty name, "." or "..".
inline constexpr const char* FallbackExportStem = "Cut";
std::string ExportFileStem(const std::string& cutName);

// The element type of a script's integer array whose largest value is maxValue: Uint8Array
// while every value fits, then Uint16Array, then Uint32Array.
const char* IntegerArrayType(long maxValue);

// NAME.obj with one triangle per f line, from the model's vertices and the export mesh.
ExportFiles ExportObjTriangles(const CutModel& model, const std::string& cutName);
// NAME.obj with one polygon per facet.
ExportFiles ExportObjFacets(const CutModel& model, const std::string& cutName);
// NAME.stl, ASCII, one block per fan triangle.
ExportFiles ExportStl(const CutModel& model, const std::string& cutName);

// The seven WebGL files, one export written whole: Vertex_A.js, Color_A.js, Vertex_B.js,
// Index_B.js, Color_B.js, data.js and data_light.js, in this order. The counts are shown
// once they are all written.
struct WebGLExport {
    ExportFiles Scripts;
    int VertexCount = 0;
    int LineCount = 0;    // numbers in Index_B.js: two per facet edge
    int CornerCount = 0;  // triangle corners in Vertex_A.js
    // "nVertex = ..\nnLines = ..\nnTriangles = ..\n"
    std::string CountMessage() const;
};
// From the vertex array of plugin, the model's facets and vertices, and the
// colours, colour scheme, girdle diameter and vertex counts of app. The colour scheme must
// be 0, 1 or 2 (the F5 key refuses -1 before).
WebGLExport ExportWebGL(const CDiamondDLL& plugin, const CutModel& model, const CGemoraApp& app);

// Faces.js, IndexTriangle.js and VertexTriangle.js from the export mesh.
ExportFiles ExportAllData(const CutModel& model);
