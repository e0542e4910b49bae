// Shared helpers of the geometry tests: a seeded source of random values and tolerances.
#pragma once

#include <cmath>
#include <ostream>
#include <random>

#include "Geometry1.h"

// Readable failure messages for every 2-D and 3-D value.
inline std::ostream& operator<<(std::ostream& os, const Value2D& v) {
    const auto precision = os.precision(17);
    os << "(" << v.x << ", " << v.y << ")";
    os.precision(precision);
    return os;
}
inline std::ostream& operator<<(std::ostream& os, const Value3D& v) {
    const auto precision = os.precision(17);
    os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    os.precision(precision);
    return os;
}

// Results that went through a few roundings on values of order 1.
inline constexpr double kTight = 1e-12;
// Results of solving systems on random, reasonably conditioned inputs.
inline constexpr double kSolved = 1e-9;

// Deterministic random values, so that a failing case can be rerun.
class RandomValues {
public:
    explicit RandomValues(unsigned seed) : engine_(seed) {}

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    Point2D Point2(double extent = 10.0) {
        return Point2D(Uniform(-extent, extent), Uniform(-extent, extent));
    }
    Point3D Point3(double extent = 10.0) {
        return Point3D(Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent));
    }
    // A unit vector; never near zero length before normalising.
    UnitVector3D Direction3() {
        for (;;) {
            const Vector3D v(Uniform(-1.0, 1.0), Uniform(-1.0, 1.0), Uniform(-1.0, 1.0));
            const double length2 = DotProduct(v, v);
            if (length2 > 0.01 && length2 <= 1.0) return UnitVector3D(v);
        }
    }
    UnitVector2D Direction2() {
        const double a = Uniform(-3.14159, 3.14159);
        return UnitVector2D(std::cos(a), std::sin(a));
    }

private:
    std::mt19937_64 engine_;
};
