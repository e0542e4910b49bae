// The 3-D view's model-view matrix: 16 doubles in column-major order, changed by the same
// operations as the fixed-function matrix stack (load identity, rotate, translate, multiply).
#pragma once

#include <array>

struct ViewMatrix {
    // Element (row r, column c) is m[c * 4 + r], as the GL reads and loads it.
    std::array<double, 16> m{};

    ViewMatrix() { LoadIdentity(); }

    void LoadIdentity();
    // This = this x R, R the rotation by angleDegrees about the axis (x, y, z), counter-
    // clockwise looking down the axis; a zero axis leaves the matrix unchanged.
    void Rotate(double angleDegrees, double x, double y, double z);
    // This = this x T, T the translation by (x, y, z).
    void Translate(double x, double y, double z);
    // This = this x b.
    void MultMatrix(const std::array<double, 16>& b);

    double operator[](int i) const { return m[i]; }
};

bool operator==(const ViewMatrix& a, const ViewMatrix& b);
