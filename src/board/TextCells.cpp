/*
 * Turns separated text into rows of string cells, reads typed values out of those cells, and
 * writes values back in a form the same cutter understands. SplitLines feeds CutRows, which passes
 * each line after the header to CutLine. The readers trim the cell, return false on bad input and
 * then leave the output argument untouched, so a caller's default survives. WriteCell depends on
 * CutLine's exact quote rules, so the two must change together.
 */
#include "board/TextCells.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/engine/FloatText.h"

namespace {

// Includes the carriage return that SplitLines leaves at a line's end, so typed last cells still
// parse.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> TextCells::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

TextRow TextCells::CutLine(std::string_view line, char separator) {
    // Starting with one cell keeps back() valid and gives an empty line one empty cell.
    TextRow cells(1);
    bool outsideQuotes = true;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            // Three quotes in a row copy one and toggle twice: the pair copies and toggles, then
            // the single one toggles back. A quote left open makes the rest of the line's
            // separators plain text.
            if (i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            }
            outsideQuotes = !outsideQuotes;
        } else if (c == separator && outsideQuotes) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

TextRows TextCells::CutRows(const std::vector<std::string>& lines, char separator) {
    TextRows rows;
    // Without this check, size() - 1 would wrap around for an empty list.
    if (lines.size() > 1) rows.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i) rows.push_back(CutLine(lines[i], separator));
    return rows;
}

bool TextCells::ReadInt(std::string_view cell, int32_t& out) {
    std::string_view s = Trim(cell);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Demanding a digit here rejects a second sign, which from_chars would accept as a minus.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    // 64 bits hold 2147483648, so "-2147483648" can be negated before the range check.
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool TextCells::ReadFlag(std::string_view cell, bool& out) {
    std::string_view s = Trim(cell);
    if (EqualsNoCase(s, "true")) out = true;
    else if (EqualsNoCase(s, "false")) out = false;
    else return false;
    return true;
}

bool TextCells::ReadFloat(std::string_view cell, float& out) {
    std::string text(Trim(cell));
    for (char& c : text)
        if (c == ',') c = '.';
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A position must be a plain number: no second sign.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return false;
    float value = 0;
    // The number must use up the whole text, so trailing characters make the cell invalid.
    if (engine::ReadFloat(s, value) != s.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

std::string TextCells::WriteFloat(float value) {
    std::string text = engine::FloatText(value);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string TextCells::WriteCell(std::string_view text, char separator) {
    if (text.find(separator) == std::string_view::npos && text.find('"') == std::string_view::npos)
        return std::string(text);
    // A run of k quotes reads as k / 2 quotes and toggles the state (k + 1) / 2 times. The text
    // is kept inside quotes, so its separators are copied: each run of q quotes is written with
    // 2q or 2q + 1 quote characters, whichever toggles an odd number of times at the start (to get
    // inside), an even number in the middle, and an odd number at the end (to get out again).
    std::string out;
    auto writeRun = [&out](size_t quotes, bool oddToggles) {
        // 2q characters toggle q times and 2q + 1 toggle q + 1 times. One quote in the text
        // becomes two characters for an odd count, three for an even one; no quotes with an odd
        // count gives a single opening or closing quote.
        size_t k = 2 * quotes + ((quotes % 2 == 1) != oddToggles ? 1 : 0);
        out.append(k, '"');
    };
    size_t i = 0, leading = 0;
    while (i < text.size() && text[i] == '"') ++leading, ++i;
    if (i == text.size()) {
        writeRun(leading, false);  // nothing but quotes: outside before and after
        return out;
    }
    writeRun(leading, true);
    while (i < text.size()) {
        size_t quotes = 0;
        while (i < text.size() && text[i] == '"') ++quotes, ++i;
        if (i == text.size()) {
            writeRun(quotes, true);
            return out;
        }
        if (quotes > 0) writeRun(quotes, false);
        out += text[i++];
    }
    // Reached when the text ends in something other than a quote; a;b thus becomes "a;b".
    writeRun(0, true);
    return out;
}
