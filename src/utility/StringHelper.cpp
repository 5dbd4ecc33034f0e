#include "utility/StringHelper.h"

#include <charconv>

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

std::string StringHelper::FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string StringHelper::DoubleText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
