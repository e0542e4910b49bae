// The OBJ, STL and WebGL writers. Every layout below is the files' fixed format, blanks and
// empty lines included: pages and readers depend on them.
#include "ExportWriters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

#include "Cp1251.h"
#include "CutModel.h"
#include "DiamondDLL.h"
#include "ExportMesh.h"
#include "GemoraApp.h"

namespace {

// A file's text with numbers as "%f" (fixed, six decimals) and "%i", locale-independent. It
// remembers whether a number that is not finite went in.
class Text {
public:
    Text& operator<<(std::string_view s)
    {
        Out += s;
        return *this;
    }
    // std::to_chars in fixed format with precision 6 gives the digits of "%f" without consulting
    // the locale. 400 bytes hold any finite double, whose largest value has 309 integer digits
    // plus the point and six decimals. A NaN or infinity is still written as text, but it clears
    // Finite, so the file is refused.
    Text& operator<<(double v)
    {
        if (!std::isfinite(v)) Finite = false;
        char buffer[400];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
        Out.append(buffer, r.ptr);
        return *this;
    }
    // 16 bytes hold the longest int, "-2147483648", which has 11 characters.
    Text& operator<<(int v)
    {
        char buffer[16];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        Out.append(buffer, r.ptr);
        return *this;
    }
    // A merged block carries its Finite flag along, so a non-finite number in a block built
    // separately (such as ObjNormals) still marks the whole file.
    Text& operator<<(const Text& t)
    {
        Out += t.Out;
        Finite = Finite && t.Finite;
        return *this;
    }

    std::string Out;
    // Starts true and only ever turns false; Add passes it on to the export.
    bool Finite = true;
};

// The round trip through float makes the six printed decimals those of the single-precision value.
// A float argument picks the double overload of Text, because float to double is a promotion and
// float to int is a conversion.
float Single(double v) { return static_cast<float>(v); }

// Adds a file's text to an export.
void Add(ExportFiles& files, std::string name, const Text& text)
{
    files.Files.push_back({std::move(name), text.Out});
    // One non-finite file marks the whole set, so FileCommands::Write refuses all of it.
    files.Finite = files.Finite && text.Finite;
}

// The v block shared by both OBJ files: the model's vertices rounded to single precision,
// then one empty line.
Text ObjVertices(const CutModel& model)
{
    Text t;
    // The v lines follow model.Vertices in order, so a zero-based vertex index v is referred to as
    // v + 1 in the f lines.
    for (const Point3D& p : model.Vertices)
        t << "v " << Single(p.x) << " " << Single(p.y) << " " << Single(p.z) << "\n";
    t << "\n";
    return t;
}

Text ObjNormals(const CutModel& model)
{
    Text t;
    // One vn line per export facet in mesh order, so facet i is normal number i + 1, the k of the
    // "//k" in the f lines. The block ends without an empty line; each caller adds its own
    // separator.
    for (const ExportFacet& e : model.ExportFacets)
        t << "vn " << e.Normal[0] << " " << e.Normal[1] << " " << e.Normal[2] << "\n";
    return t;
}

// Facets present both in the model and in the export mesh (the same list when the mesh was
// built right before the export).
size_t MeshFacets(const CutModel& model) { return std::min(model.Facets.size(), model.ExportFacets.size()); }

// The corner line of the triangle lists: x,   y,   z,
Text& CornerLine(Text& t, const Point3D& p)
{
    // Each value ends in a comma so that consecutive lines form one JavaScript array literal. The
    // caller adds the line end.
    return t << p.x << ",   " << p.y << ",   " << p.z << ",";
}

// The outline of a ring: its indices without the closing repeat.
std::vector<int> Outline(const std::vector<int>& ring)
{
    // An empty ring gives an empty outline rather than building a range ending at end() - 1 on an
    // empty vector.
    return ring.empty() ? std::vector<int>() : std::vector<int>(ring.begin(), ring.end() - 1);
}

}  // namespace

std::string ExportFileStem(const std::string& cutName)
{
    // The name is converted first, so every byte checked below is UTF-8. Bytes of multibyte
    // characters are all 0x80 or above and are never replaced.
    std::string stem = Cp1251ToUtf8(cutName);
    for (char& c : stem) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) c = '_';
    }
    // Without this, an empty name would give a file named only ".obj" or ".stl".
    if (stem.empty() || stem == "." || stem == "..") return FallbackExportStem;
    return stem;
}

// For example, 255 gives Uint8Array, 256 gives Uint16Array and 65536 gives Uint32Array; 0 and
// negative values give Uint8Array.
const char* IntegerArrayType(long maxValue)
{
    if (maxValue <= 0xFF) return "Uint8Array";
    if (maxValue <= 0xFFFF) return "Uint16Array";
    return "Uint32Array";
}

ExportFiles ExportObjTriangles(const CutModel& model, const std::string& cutName)
{
    Text t = ObjVertices(model);
    // The three empty lines between the vn block and the f block are part of the fixed layout.
    t << ObjNormals(model) << "\n\n\n";
    for (size_t i = 0; i < model.ExportFacets.size(); ++i) {
        const int k = int(i) + 1;
        // Fan indices are zero-based model vertex indices. For example, fan (0, 3, 4) of the
        // second facet gives "f 1//2 4//2 5//2".
        for (const auto& [a, b, c] : model.ExportFacets[i].Fan)
            t << "f " << a + 1 << "//" << k << " " << b + 1 << "//" << k << " " << c + 1 << "//" << k << "\n";
    }
    ExportFiles files;
    Add(files, ExportFileStem(cutName) + ".obj", t);
    return files;
}

ExportFiles ExportObjFacets(const CutModel& model, const std::string& cutName)
{
    Text t = ObjVertices(model);
    // Unlike the triangle variant, no empty lines separate the vn and f blocks.
    t << ObjNormals(model);
    for (size_t i = 0; i < model.ExportFacets.size(); ++i) {
        const int k = int(i) + 1;
        t << "f ";
        // Every entry is followed by two blanks, so each line ends in "  \n". A facet with an
        // empty ring gives the line "f \n".
        for (int v : Outline(model.ExportFacets[i].Ring))
            t << v + 1 << "//" << k << "  ";
        t << "\n";
    }
    ExportFiles files;
    Add(files, ExportFileStem(cutName) + ".obj", t);
    return files;
}

ExportFiles ExportStl(const CutModel& model, const std::string& cutName)
{
    Text t;
    t << "solid Created with Gemora\n";
    // Only facets present in both lists are written, and within a facet only as many triangles as
    // both Fan and Triangles hold.
    for (size_t i = 0; i < MeshFacets(model); ++i) {
        const ExportFacet& e = model.ExportFacets[i];
        for (size_t k = 0; k < e.Fan.size() && k < e.Triangles.size(); ++k) {
            // The separate " " after "facet normal " gives two blanks before the x component; this
            // belongs to the fixed layout.
            t << "facet normal " << " " << e.Normal[0] << " " << e.Normal[1] << " " << e.Normal[2] << "\n";
            t << "  outer loop\n";
            // Corners come from the plug-in's vertex array, stored in the mesh, and are written at
            // full double precision; the normal is single precision.
            for (const Point3D& p : e.Triangles[k].Corners)
                t << "  vertex " << p.x << " " << p.y << " " << p.z << "\n";
            t << "  endloop\n";
            t << "endfacet\n";
        }
    }
    // The file ends without a final newline.
    t << "endsolid Created with Gemora";
    ExportFiles files;
    Add(files, ExportFileStem(cutName) + ".stl", t);
    return files;
}

std::string WebGLExport::CountMessage() const
{
    return "nVertex = " + std::to_string(VertexCount) + "\n" + "nLines = " + std::to_string(LineCount) + "\n" +
           "nTriangles = " + std::to_string(CornerCount) + "\n";
}

WebGLExport ExportWebGL(const CDiamondDLL& plugin, const CutModel& model, const CGemoraApp& app)
{
    WebGLExport out;
    const Point3D* vertex = plugin.Cut.vertex;
    // A null vertex array gives a count of 0. The count is clamped to 0 .. QV_MaxVertices, so the
    // loops below index only that range.
    const int vertexCount = vertex != nullptr ? std::clamp(plugin.VertexCount, 0, QV_MaxVertices) : 0;

    // The fan triangles of the model's facets, with corners from the plug-in's vertex array.
    Text triangles, triangleColors, faceLines;
    int facetCount = 0;
    // With no vertex array the span is empty, so the fan loop never reads through a null pointer,
    // and facetCount stays 0.
    const std::span<const FacetRing> facets =
        vertex != nullptr ? std::span(model.Facets) : std::span<const FacetRing>();
    for (const FacetRing& facet : facets) {
        const std::vector<int> outline = Outline(facet.Ring);
        // A facet with an empty ring still takes a number, so colours and face numbers stay
        // aligned with the index in model.Facets.
        const int f = facetCount++;
        const std::array<float, 3> color = ExportFacetColor(app, f);
        // An outline of fewer than three corners gives no triangles, but the facet still gets its
        // empty lines and its line of face numbers.
        for (const auto& triangle : FanTriangles(outline)) {
            for (int index : triangle) {
                CornerLine(triangles, vertex[index]) << "\n";
                triangleColors << color[0] << ",   " << color[1] << ",   " << color[2] << ",  " << "1.0" << ",\n";
            }
            out.CornerCount += 3;
        }
        triangles << "\n\n";
        triangleColors << "\n\n";
        // One 1-based facet number per corner. For example, facet index 4 with five corners gives
        // "5, 5, 5, 5, 5, ".
        for (size_t j = 0; j < outline.size(); ++j)
            faceLines << f + 1 << ", ";
        faceLines << "\n";
    }
    Text vertexA;
    vertexA << "var triangles_vertices = [\n" << triangles << "];\n// " << out.CornerCount;
    Text colorA;
    colorA << "var triangles_colors = [\n" << triangleColors << "];";

    // The edges: every plug-in vertex, every facet edge, and the crown-and-upper-girdle colour.
    Text vertexB;
    vertexB << "var line_vertices = [\n";
    for (int i = 0; i < vertexCount; ++i)
        vertexB << Single(vertex[i].x) << ",   " << Single(vertex[i].y) << ",   " << Single(vertex[i].z) << ",\n";
    vertexB << "\n\n" << "];\n// " << vertexCount;
    Text indexB;
    indexB << "var vertexIndices_Lines = [\n";
    for (const FacetRing& facet : model.Facets) {
        // The ring repeats its first index at the end, so j + 1 < size visits each edge once, the
        // closing edge included. Ring 0,1,2,0 gives (0,1), (1,2) and (2,0), and LineCount grows by
        // 6.
        for (size_t j = 0; j + 1 < facet.Ring.size(); ++j) {
            indexB << facet.Ring[j] << ",   " << facet.Ring[j + 1] << ",\n";
            out.LineCount += 2;
        }
        indexB << "\n";
    }
    indexB << "];\n// " << out.LineCount;
    Text colorB;
    colorB << "var colors = new Float32Array([\n";
    // All counts -1 (no answer) make the bound negative: every vertex black. The counts are
    // the plug-in's: summed wide so that no answer overflows.
    const int64_t blueBelow = int64_t(app.CutVertexInfo.nCrown) + app.CutVertexInfo.nGirdle / 2;
    for (int i = 0; i < vertexCount; ++i) {
        const double blue = i < blueBelow ? 1.0 : 0.0;
        // Unlike Color_A, where alpha is the literal "1.0", alpha here goes through the number
        // writer and appears as "1.000000".
        colorB << 0.0 << ",   " << 0.0 << ",   " << blue << ",  " << 1.0 << ",\n";
    }
    colorB << "]);\n";
    out.VertexCount = vertexCount;
    Add(out.Scripts, "Vertex_A.js", vertexA);
    Add(out.Scripts, "Color_A.js", colorA);
    Add(out.Scripts, "Vertex_B.js", vertexB);
    Add(out.Scripts, "Index_B.js", indexB);
    Add(out.Scripts, "Color_B.js", colorB);

    Text faces;
    // Face numbers run from 1 to facetCount, so facetCount is the largest value. This block goes
    // into data.js rather than into a file of its own.
    faces << "var faces = new " << IntegerArrayType(facetCount) << "([\n" << faceLines << "]);\n ";

    // Per-facet copies of the vertices with their colours, the fan over the copies, and the
    // facets' orientation.
    Text copies, copyColors, indices, normals, azimuths, slopes;
    copies << "var vertices = new Float32Array([\n";
    copyColors << "var colors = new Float32Array([\n";
    indices << "var indices = new Uint16Array([\n";
    normals << "var normal = new Float32Array([\n";
    azimuths << "var azim = [\n";
    slopes << "var slope = [\n";
    // A running count of the vertex copies written so far; each facet's fan is offset by it. A
    // first facet with five corners gives 0,1,2 / 0,2,3 / 0,3,4, and the next facet starts at 5.
    int copyCount = 0;
    for (size_t i = 0; i < model.Facets.size(); ++i) {
        const std::vector<int>& ring = model.Facets[i].Ring;
        const std::vector<int> outline = Outline(ring);
        const int n = int(outline.size());
        const std::array<float, 3> color = ExportFacetColor(app, int(i));
        for (int v : outline) {
            // at() throws std::out_of_range for a ring index past the model's vertices.
            const Point3D& p = model.Vertices.at(size_t(v));
            copies << Single(p.x) << ", " << Single(p.y) << ", " << Single(p.z) << ",    ";
            copyColors << color[0] << ",  " << color[1] << ", " << color[2] << "," << "      ";
        }
        copies << "\n";
        copyColors << "\n";
        for (int t = 0; t + 2 < n; ++t)
            indices << copyCount << ",  " << copyCount + t + 1 << ",  " << copyCount + t + 2 << "," << "       ";
        indices << "\n";
        copyCount += n;

        // The normal is computed here from the model by the same rule as the export mesh, not read
        // from ExportFacets.
        const Vector3D normal = ExportFacetNormal(model.Vertices, ring, app.GirdleDiameter);
        const float nx = Single(normal.x), ny = Single(normal.y), nz = Single(normal.z);
        // The normal is repeated once per vertex copy, so data_light.js has one normal for each
        // vertex of the vertices array.
        for (int j = 0; j < n; ++j)
            normals << nx << ",   " << ny << ",   " << nz << ",   " << "\n";
        normals << "\n";
        azimuths << ExportAzimuth(nx, ny) << ",   ";
        slopes << ExportSlope(normal) * 180.0 / Pi << ",   ";
        // A line break after every tenth facet keeps the azimuth and slope arrays ten values to a
        // line.
        if ((i + 1) % 10 == 0) {
            azimuths << "\n";
            slopes << "\n";
        }
    }
    copyColors << "\n";
    // The trailing script comment gives the number of values in the vertices array: three per
    // copy.
    copies << "\n" << "]);\n " << "// //  " << 3 * copyCount << "\n\n\n";
    copyColors << "]);\n\n\n";
    indices << "]);\n\n\n";
    normals << "]); \n\n";
    azimuths << "]; \n\n";
    slopes << "]; \n\n";

    // data.js and data_light.js share the copies and indices blocks in different orders.
    // data_light.js carries its own colors array instead of the facet colours.
    Text data;
    data << copies << copyColors << indices << faces << azimuths << slopes;
    Text light;
    light << "var colors = new Float32Array([\n";
    for (int i = 0; i < copyCount; ++i)
        light << 0.72f << ",   " << 0.87f << ",  " << 0.92f << ",\n";
    light << "]); \n\n";
    Text dataLight;
    dataLight << normals << copies << indices << light;
    Add(out.Scripts, "data.js", data);
    Add(out.Scripts, "data_light.js", dataLight);
    return out;
}

ExportFiles ExportAllData(const CutModel& model)
{
    const size_t count = MeshFacets(model);
    // Both maxima start at 0, so an empty mesh gives Uint8Array for both arrays.
    int largestFacet = 0, largestIndex = 0;
    // The first pass only finds the largest facet number and the largest vertex index, because the
    // array types must be named before any value is written.
    for (size_t i = 0; i < count; ++i) {
        const ExportFacet& e = model.ExportFacets[i];
        for (int number : e.FacetNumbers)
            largestFacet = std::max(largestFacet, number);
        for (const auto& triple : e.Fan)
            for (int v : triple)
                largestIndex = std::max(largestIndex, v);
    }

    Text faces, indexes, corners;
    faces << "var faces = new " << IntegerArrayType(largestFacet) << "([\n";
    indexes << "var indexes = new " << IntegerArrayType(largestIndex) << "([\n";
    corners << "var triangles_vertices = [\n";
    for (size_t i = 0; i < count; ++i) {
        const ExportFacet& e = model.ExportFacets[i];
        for (int number : e.FacetNumbers)
            faces << number << ", ";
        faces << "\n";
        for (const auto& [a, b, c] : e.Fan)
            indexes << a << ", " << b << ", " << c << ",\n";
        for (const ExportTriangle& triangle : e.Triangles) {
            CornerLine(corners, triangle.Corners[0]) << "\n";
            CornerLine(corners, triangle.Corners[1]) << "\n";
            CornerLine(corners, triangle.Corners[2]) << "\n\n";
        }
    }
    faces << "]);\n ";
    indexes << "]);\n ";
    // The closing "];", newline and blank belong to the fixed layout.
    corners << "];" << "\n" << " ";

    ExportFiles files;
    Add(files, "Faces.js", faces);
    Add(files, "IndexTriangle.js", indexes);
    Add(files, "VertexTriangle.js", corners);
    return files;
}
