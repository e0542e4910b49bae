// The scan of a line into comments, strings, numbers and keywords.
#include "TextColoring.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Every code unit from 0x80 up counts as a letter, so non-ASCII text forms words. FindKeyword
// rejects those words, so they stay plain.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80; }

// The length of the decimal number at p: digits, an optional fraction, an optional
// exponent that has at least one digit.
size_t NumberLength(std::u16string_view s, size_t p)
{
    // For example, "1.5e+3x" gives 6, "2e" and "2e+" give 1 because an exponent with no digit is
    // left out, and "3." gives 2.
    size_t q = p;
    while (q < s.size() && IsDigit(s[q]))
        ++q;
    if (q < s.size() && s[q] == u'.') {
        ++q;
        while (q < s.size() && IsDigit(s[q]))
            ++q;
    }
    if (q < s.size() && (s[q] == u'e' || s[q] == u'E')) {
        size_t e = q + 1;
        if (e < s.size() && (s[e] == u'+' || s[e] == u'-')) ++e;
        if (e < s.size() && IsDigit(s[e])) {
            while (e < s.size() && IsDigit(s[e]))
                ++e;
            q = e;
        }
    }
    return q - p;
}

}  // namespace

TextStyle StyleOf(SpanKind kind, const TextSyntax& syntax)
{
    switch (kind) {
    case SpanKind::Comment: return syntax.CommentStyle;
    case SpanKind::String: return StringStyle;
    case SpanKind::Number: return NumberStyle;
    // The keyword kinds follow KeywordA in declaration order, so kind minus KeywordA indexes
    // KeywordStyles from 0 to 4.
    default: return KeywordStyles[size_t(int(kind) - int(SpanKind::KeywordA))];
    }
}

int FindKeyword(std::u16string_view word, const TextSyntax& syntax)
{
    // The blanks around the word make find match only whole list entries, so "if" is not found
    // inside " ifdef ".
    std::string key = " ";
    for (char16_t c : word) {
        if (c >= 0x80) return -1;  // the lists hold ASCII words only
        key += char(c);
    }
    key += ' ';
    for (int g = 0; g < KeywordGroups; ++g) {
        if (syntax.Keywords[size_t(g)].find(key) != std::string::npos) return g;
    }
    return -1;
}

std::vector<TextSpan> ColorLine(std::u16string_view line, const TextSyntax& syntax)
{
    std::vector<TextSpan> spans;
    const auto add = [&](size_t start, size_t end, SpanKind kind) {
        if (end > start)
            spans.push_back({int(start), int(end - start), kind});
    };
    size_t p = 0;
    while (p < line.size()) {
        const char16_t c = line[p];
        if (c == char16_t(static_cast<unsigned char>(syntax.CommentMarker[0])) && p + 1 < line.size() &&
            line[p + 1] == char16_t(static_cast<unsigned char>(syntax.CommentMarker[1]))) {
            add(p, line.size(), SpanKind::Comment);
            break;
        }
        if (c < 0x80 && syntax.StringDelimiters.find(char(c)) != std::string::npos) {
            // An unclosed string runs to the line end. There is no escape handling, so the next
            // identical delimiter closes the string.
            const size_t close = line.find(c, p + 1);
            const size_t end = close == std::u16string_view::npos ? line.size() : close + 1;
            add(p, end, SpanKind::String);
            p = end;
        } else if (IsDigit(c)) {
            const size_t n = NumberLength(line, p);
            add(p, p + n, SpanKind::Number);
            p += n;
        } else if (IsLetter(c)) {
            // The whole word, digits included, is consumed even when it is no keyword, so the
            // digits in "abc123" never become a number.
            size_t q = p + 1;
            while (q < line.size() && (IsLetter(line[q]) || IsDigit(line[q])))
                ++q;
            const int group = FindKeyword(line.substr(p, q - p), syntax);
            if (group >= 0) add(p, q, SpanKind(int(SpanKind::KeywordA) + group));
            p = q;
        } else {
            ++p;
        }
    }
    return spans;
}
