// Colours of the viewer's settings (0x00BBGGRR, red in the low byte) as Qt colours.
#pragma once

#include <QColor>
#include <cstdint>

inline QColor FromColorRef(uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}
