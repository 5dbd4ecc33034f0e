// Searching a text for the text form of values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class StringHelper {
public:
    // True when `text` contains the text form of any of `searchs`: texts as they are, characters,
    // integers in decimal, floats in their shortest exact form ("1.5"), flags as "True" or
    // "False". A null character pointer matches nothing.
    template <class... Values>
    static bool Contains([[maybe_unused]] std::string_view text, const Values&... searchs) {
        return (ContainsText(text, TextOf(searchs)) || ...);
    }

    // The text form that Contains searches for.
    template <class V>
    static std::optional<std::string> TextOf(const V& value) {
        if constexpr (std::is_same_v<V, bool>) return std::string(value ? "True" : "False");
        else if constexpr (std::is_same_v<V, char>) return std::string(1, value);
        else if constexpr (std::is_integral_v<V>) return std::to_string(value);
        else if constexpr (std::is_same_v<V, float>) return FloatText(value);
        else if constexpr (std::is_floating_point_v<V>) return DoubleText(static_cast<double>(value));
        else if constexpr (std::is_array_v<V>) return std::string(value);
        else if constexpr (std::is_pointer_v<V>) {
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>, "Contains takes texts, numbers and flags");
            return std::string(std::string_view(value));
        }
    }

private:
    static bool ContainsText(std::string_view text, const std::optional<std::string>& search) {
        return search && text.find(*search) != std::string_view::npos;
    }
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
