// Code page 1251 to UTF-8 and back.
#include "Cp1251.h"

#include <cstdint>

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr char16_t Upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

// Writes one, two or three bytes. Every value passed here is below U+10000, so no four-byte form
// is needed. For example, U+0410 becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Every input byte gives at least one output byte, so the input size is a lower bound for the
// reservation. Byte 0x98 maps to U+FFFD through the table.
std::string Cp1251ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xC0)
            AppendUtf8(out, Upper[b - 0x80]);
        else
            AppendUtf8(out, char32_t(0x0410 + (b - 0xC0)));
    }
    return out;
}

namespace {

// The next character of UTF-8 text at i (i advanced past it); U+FFFD for a byte that does
// not start a well-formed sequence.
char32_t NextUtf8(std::string_view text, size_t& i)
{
    // The lead byte's high bits choose zero to three continuation bytes. A missing or foreign
    // continuation byte gives U+FFFD and leaves i on that byte, so it is read again as the next
    // lead. Four-byte sequences yield values above U+FFFF.
    const auto lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<uint8_t>(text[i++]) & 0x3F);
    }
    return c;
}

}  // namespace

// ASCII is copied, U+0410 to U+044F map by offset, and other characters are found by a reverse
// search of Upper; for example, U+2116 sits at index 0x39 and becomes byte 0xB9. U+FFFD is
// excluded from the search, so it turns into '?' rather than 0x98, as does anything not found.
std::string Utf8ToCp1251(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextUtf8(text, i);
        if (c < 0x80) {
            out += char(c);
        } else if (c >= 0x0410 && c <= 0x044F) {
            out += char(0xC0 + (c - 0x0410));
        } else {
            char mapped = '?';
            for (int b = 0; b < 64; ++b)
                if (Upper[b] == c && c != 0xFFFD) mapped = char(0x80 + b);
            out += mapped;
        }
    }
    return out;
}
