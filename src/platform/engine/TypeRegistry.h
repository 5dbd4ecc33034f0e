// Component types by name, so that scene files can name them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers a type; returns true so that it can initialise a static. A second type of the
    // same name is a programmer's mistake and asserts.
    static bool Add(std::string_view name, Factory factory);
    // A new component of that type, or null when no type has that name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // All registered names, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
