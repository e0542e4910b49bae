// The colouring of the text viewers' editor: the styles of comments, strings, numbers and
// the five keyword groups, and the scan of one line into coloured spans. The rules need no
// state across lines: comments and strings end at the line end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A colour and weight (colours 0x00BBGGRR).
struct TextStyle {
    uint32_t Color;
    bool Bold;
    bool operator==(const TextStyle&) const = default;
};

enum class SpanKind { Comment, String, Number, KeywordA, KeywordB, KeywordC, KeywordD, KeywordE };

inline constexpr int KeywordGroups = 5;

inline constexpr TextStyle PlainStyle = {0x000000, false};
inline constexpr TextStyle DefaultCommentStyle = {0x006400, false};
inline constexpr TextStyle NumberStyle = {0x323264, true};
inline constexpr TextStyle StringStyle = {0x646400, true};
inline constexpr std::array<TextStyle, KeywordGroups> KeywordStyles = {{
    {0x6464FA, false},  // A
    {0xC80000, true},   // B
    {0x640064, true},   // C
    {0x6400FF, false},  // D
    {0xC800C8, true},   // E
}};

// What one viewer colours: the comment marker and style, the string delimiters and the five
// keyword lists (words separated by single blanks, with a blank before the first and after
// the last).
struct TextSyntax {
    char CommentMarker[2] = {'/', '/'};
    TextStyle CommentStyle = DefaultCommentStyle;
    std::string StringDelimiters = "\"";
    std::array<std::string, KeywordGroups> Keywords;
};

// A coloured stretch of a line: positions in UTF-16 code units.
struct TextSpan {
    int Start;
    int Length;
    SpanKind Kind;
    bool operator==(const TextSpan&) const = default;
};

// The style of a span of a syntax.
TextStyle StyleOf(SpanKind kind, const TextSyntax& syntax);

// The group (0 for A .. 4 for E) whose list holds word as a whole word, case-sensitive, the
// earlier group first; -1 for none.
int FindKeyword(std::u16string_view word, const TextSyntax& syntax);

// The coloured spans of one line (without its line end), in order; what lies between them
// is plain text. Letters are a-z, A-Z, '_' and every non-ASCII character.
std::vector<TextSpan> ColorLine(std::u16string_view line, const TextSyntax& syntax);
