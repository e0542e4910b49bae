// Winding-rule point-in-polygon test in exact integer arithmetic.
#include "PixelPolygon.h"

#include <cstddef>
#include <cstdint>

bool PolygonContains(const std::vector<PixelPoint>& polygon, int x, int y)
{
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PixelPoint& a = polygon[i];
        const PixelPoint& b = polygon[(i + 1) % n];
        // Half-open in y: an edge counts for the rows from its lower end up to, not
        // including, its upper end.
        if ((a.y > y) == (b.y > y)) continue;
        // Does the edge cross the row strictly to the right of x?
        const std::int64_t dy = std::int64_t(b.y) - a.y;
        const std::int64_t lhs = (std::int64_t(y) - a.y) * (std::int64_t(b.x) - a.x);
        const std::int64_t rhs = (std::int64_t(x) - a.x) * dy;
        const bool right = dy > 0 ? lhs > rhs : lhs < rhs;
        if (right) winding += dy > 0 ? 1 : -1;
    }
    return winding != 0;
}
