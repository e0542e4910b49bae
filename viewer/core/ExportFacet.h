// One facet of the export mesh, the per-facet description the OBJ, STL and WebGL writers
// read; the export code fills CutModel::ExportFacets with these.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "Geometry1.h"

// One fan triangle as its three corner points, in mm.
struct ExportTriangle {
    Point3D Corners[3];
};

struct ExportFacet {
    std::vector<int> Ring;                      // vertex indices, first repeated at the end
    std::vector<int> Outline;                   // the same without the repeat
    std::vector<Vector3D> Coordinates;          // outline points rounded to single precision
    std::vector<std::pair<int, int>> Edges;     // (R[j], R[j+1]) for each outline vertex
    std::array<float, 3> Color{};               // colour in the current scheme
    std::array<float, 3> Normal{};              // unit normal, single precision
    std::vector<float> Reserved;                // stays empty
    std::vector<float> SlopeRadians;            // one value
    std::vector<float> Azimuth;                 // one value, degrees
    std::vector<float> SlopeDegrees;            // one value
    std::vector<int> FacetNumbers;              // facet number from 1, once per outline vertex
    std::vector<std::array<int, 3>> Fan;        // fan triangles as vertex indices
    std::vector<ExportTriangle> Triangles;      // the same as corner points
    std::vector<std::array<float, 9>> TriangleColors;  // facet colour once per corner
    std::vector<std::vector<std::array<float, 3>>> VertexNormals;  // one element: Normal per outline vertex
};
