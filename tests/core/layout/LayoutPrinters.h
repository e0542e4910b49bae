// The layout's value types as the layout tests print them in a failure message. Every test file
// that compares one of them includes this: a file without it would print raw bytes, and the
// program would keep one of the two printers for all files.
#pragma once

#include <ostream>

#include "MainWindowLayout.h"

inline void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

inline void PrintTo(const PixelSize& s, std::ostream* out) { *out << s.width << " x " << s.height; }
