#include "platform/engine/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

template <class T> T Parse(const char* text);
template <> float Parse<float>(const char* text) { return std::strtof(text, nullptr); }
template <> double Parse<double>(const char* text) { return std::strtod(text, nullptr); }

template <class T> constexpr int kMaxDigits = 0;
template <> constexpr int kMaxDigits<float> = 9;
template <> constexpr int kMaxDigits<double> = 17;

// Adds one unit to (or takes one from) the last digit of "d.ddd" digits, carrying; false when the
// result would need another digit or fall below the first.
bool StepDigits(std::string& digits, int direction) {
    for (size_t i = digits.size(); i-- > 0;) {
        int d = digits[i] - '0' + direction;
        if (d >= 0 && d <= 9) {
            digits[i] = static_cast<char>('0' + d);
            return digits[0] != '0';
        }
        digits[i] = direction > 0 ? '0' : '9';
    }
    return false;
}

// The value written with `digits` (no point) times ten to `exponent` for the first digit.
template <class T> T ValueOf(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    return Parse<T>(text.c_str());
}

// The digits of the shortest representation of `value` (> 0, finite) and its decimal exponent.
template <class T> void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buffer[64];
    for (int precision = 1; precision <= kMaxDigits<T>; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        const char* e = std::strchr(buffer, 'e');
        std::string d;
        for (const char* p = buffer; p < e; ++p)
            if (*p != '.') d += *p;
        int exp = std::atoi(e + 1);
        if (ValueOf<T>(d, exp) == value) {
            digits = d;
            exponent = exp;
            return;
        }
        // Next to a power of two the values below lie closer together than those above: the
        // rounded digits may miss while their neighbour of the same length reads back.
        for (int direction : {-1, 1}) {
            std::string n = d;
            if (StepDigits(n, direction) && ValueOf<T>(n, exp) == value) {
                digits = n;
                exponent = exp;
                return;
            }
        }
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", kMaxDigits<T> - 1, static_cast<double>(value));
    const char* e = std::strchr(buffer, 'e');
    digits.clear();
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.') digits += *p;
    exponent = std::atoi(e + 1);
}

template <class T> std::string Text(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    if (exponent < 0) fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    else if (exponent + 1 >= n) {
        // A whole number is written with its exact digits, not the shortest ones padded with
        // zeros ("34089789440", not "34089790000"): both read back, the standard writes these.
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = exact;
    }
    else fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class T> size_t Read(std::string_view text, T& out) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;  // "1e" reads as "1", as the standard reader does
    }
    std::string number(text.substr(0, i));
    errno = 0;
    T value = Parse<T>(number.c_str());
    // Out of range: too large, or a non-zero number that rounded to zero.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return 0;
    out = value;
    return i;
}

}  // namespace

std::string FloatText(float value) { return Text(value); }
std::string FloatText(double value) { return Text(value); }
size_t ReadFloat(std::string_view text, float& out) { return Read(text, out); }
size_t ReadFloat(std::string_view text, double& out) { return Read(text, out); }

}  // namespace engine
