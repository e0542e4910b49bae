// Point-in-polygon test on window pixels with the winding fill rule, the view's stand-in
// for a platform polygon region.
#pragma once

#include <vector>

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// True when (x, y) lies inside the closed polygon by the non-zero winding rule. Points on
// a left or top edge are inside, points on a right or bottom edge outside, so a pixel on
// an edge shared by two polygons belongs to exactly one of them. Exact for coordinates
// within +-2^30.
bool PolygonContains(const std::vector<PixelPoint>& polygon, int x, int y);
