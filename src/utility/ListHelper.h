// First and last items of lists, and cutting a list down to a length.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class ListHelper {
public:
    // The first item; null for an absent or empty list.
    template <class T> static std::optional<T> GetFirstItem(const std::vector<T>* list) {
        if (!list || list->empty()) return std::nullopt;
        return list->front();
    }
    template <class T> static std::optional<T> GetFirstItem(const std::vector<T>& list) { return GetFirstItem(&list); }
    // The last item; null for an absent or empty list.
    template <class T> static std::optional<T> GetLastItem(const std::vector<T>* list) {
        if (!list || list->empty()) return std::nullopt;
        return list->back();
    }
    template <class T> static std::optional<T> GetLastItem(const std::vector<T>& list) { return GetLastItem(&list); }
    // Removes every item after the first `limit`.
    template <class T> static void Limit(std::vector<T>& list, std::size_t limit) {
        if (list.size() > limit) list.erase(list.begin() + static_cast<std::ptrdiff_t>(limit), list.end());
    }
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
