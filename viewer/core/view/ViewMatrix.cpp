// Fixed-function matrix operations on the view's model-view matrix.
#include "ViewMatrix.h"

#include <cmath>

#include "Geometry1.h"

namespace {

constexpr double DegreesToRadians = Pi / 180.0;

// Column-major product a x b: element (row, c) sums a(row, k) x b(k, c), as the GL's matrix
// multiply does.
std::array<double, 16> Product(const std::array<double, 16>& a, const std::array<double, 16>& b)
{
    std::array<double, 16> r{};
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    }
    return r;
}

}  // namespace

void ViewMatrix::LoadIdentity()
{
    m.fill(0.0);
    m[0] = m[5] = m[10] = m[15] = 1.0;
}

void ViewMatrix::Rotate(double angleDegrees, double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    // The negated test also turns away a NaN axis.
    if (!(length > 0.0)) return;
    x /= length;
    y /= length;
    z /= length;
    const double a = angleDegrees * DegreesToRadians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double t = 1.0 - c;
    std::array<double, 16> r{};
    // Axis-angle rotation written column by column, r[1] being row 1 of column 0. With axis (0, 0,
    // 1) and 90 degrees, r[1] = 1 and r[4] = -1, turning +x into +y.
    r[0] = x * x * t + c;
    r[1] = y * x * t + z * s;
    r[2] = x * z * t - y * s;
    r[4] = x * y * t - z * s;
    r[5] = y * y * t + c;
    r[6] = y * z * t + x * s;
    r[8] = x * z * t + y * s;
    r[9] = y * z * t - x * s;
    r[10] = z * z * t + c;
    r[15] = 1.0;
    m = Product(m, r);
}

void ViewMatrix::Translate(double x, double y, double z)
{
    // Only column 3 changes, to m times (x, y, z, 1): on the identity, (1, 2, 3) puts 1, 2, 3 in
    // m[12..14].
    for (int row = 0; row < 4; ++row)
        m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void ViewMatrix::MultMatrix(const std::array<double, 16>& b)
{
    m = Product(m, b);
}

bool operator==(const ViewMatrix& a, const ViewMatrix& b)
{
    return a.m == b.m;
}
