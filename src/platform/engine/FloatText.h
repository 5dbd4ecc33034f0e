// Numbers as text, the same on every compiler and standard library (some lack the standard's
// float conversions): the shortest text that reads back as the same value, and a strict reader.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly `value`, fixed or scientific, whichever is
// shorter ("1.5", "0", "1e-05"; whole numbers with all their digits, "123456792"), as
// std::to_chars writes it; "inf", "-inf", "nan".
std::string FloatText(float value);
std::string FloatText(double value);

// Reads a plain decimal number at the start of `text` ("12", "-0.5", ".5", "1e3"): digits with at
// most one point, then an optional exponent. No sign of '+', spaces, hexadecimal, "inf" or "nan".
// Returns the number of characters read, 0 when no number starts there or it is out of range
// (`out` is left as it was then).
size_t ReadFloat(std::string_view text, float& out);
size_t ReadFloat(std::string_view text, double& out);

}  // namespace engine
