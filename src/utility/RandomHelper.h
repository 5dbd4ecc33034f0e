// Random choices from lists, and shuffling.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class RandomHelper {
public:
    // An item at an index drawn uniformly from the engine's generator; null for an empty list.
    template <class T> static std::optional<T> GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T> static std::optional<T> GetRandomElement(std::initializer_list<T> items) {
        return GetRandomElement(std::vector<T>(items));
    }
    // Shuffles in place with a freshly seeded generator: for n from the count down to 2, swaps
    // the item at n - 1 with the one at an index drawn from 0 to n - 1.
    template <class T> static void Shuffle(std::vector<T>& list) {
        std::mt19937 generator(std::random_device{}());
        for (std::size_t n = list.size(); n > 1; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(list[pick(generator)], list[n - 1]);
        }
    }
    // Shuffles `list` in place, then returns its first `numberOfElements` items (all of them
    // when it is shorter).
    template <class T> static std::vector<T> GetRandomElements(std::vector<T>& list, std::size_t numberOfElements) {
        Shuffle(list);
        std::size_t count = numberOfElements < list.size() ? numberOfElements : list.size();
        return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    }
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
