// Code page 1251, the 8-bit text of plug-ins and of the viewer's built-in texts, turned into
// the UTF-8 of the files the viewer writes.
#pragma once

#include <string>
#include <string_view>

// Each byte becomes its character; the one byte the code page leaves undefined (0x98)
// becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);
// The other way, for UTF-8 texts (file paths) shown in the viewer's messages: a character
// the code page lacks, or a byte that is not UTF-8, becomes '?'.
std::string Utf8ToCp1251(std::string_view text);
