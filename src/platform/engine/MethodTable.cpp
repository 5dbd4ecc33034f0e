/*
 * Turns the text argument of a by-name message into an int, float or bool. Each overload trims
 * surrounding white space, then accepts the text only if all of it parses, so that the table's
 * adapter can refuse the call instead of passing on a half-read value.
 */
#include "platform/engine/MethodTable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

static std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

bool ParseArgument(std::string_view text, int& out) {
    text = Trimmed(text);
    // std::from_chars takes a minus sign but no plus, so "+5" has to become "5" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Requiring the parse to reach the end refuses "1.5", where it stops at the point after
    // reading 1.
    return ec == std::errc() && p == text.data() + text.size();
}

bool ParseArgument(std::string_view text, float& out) {
    std::string s(Trimmed(text));
    if (s.empty()) return false;
    // A decimal comma counts as a point: "0,5" reads as 0.5.
    for (char& c : s)
        if (c == ',') c = '.';
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    // "nan", "inf" and values beyond the float range mean nothing to a volume, an hour or a
    // slider; a method must never receive them.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseArgument(std::string_view text, bool& out) {
    text = Trimmed(text);
    // Only `text` is lowered, so `word` must be given in lower case.
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equals("true")) { out = true; return true; }
    if (equals("false")) { out = false; return true; }
    return false;
}

}  // namespace engine
