/*
 * Maps component names to factories in one table shared by the whole program; Create looks a name
 * up and runs its factory.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/engine/Component.h"

namespace engine {

// Built on first use, so registrations from static initialisers work in whatever order those run.
// The transparent comparator lets a string_view be looked up without making a string.
static std::map<std::string, TypeRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, TypeRegistry::Factory, std::less<>> table;
    return table;
}

bool TypeRegistry::Add(std::string_view name, Factory factory) {
    // A duplicate name leaves the first factory in place.
    auto [it, inserted] = Table().emplace(std::string(name), std::move(factory));
    assert(inserted && "two component types share a name");
    return inserted;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool TypeRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

}  // namespace engine
