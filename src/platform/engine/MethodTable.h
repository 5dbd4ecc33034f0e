// Messages by name. Each component type lists, once, the methods that buttons, panels and delayed
// calls may name. The adapter parses the one text argument as the method expects it (none, text,
// integer, float or flag; flags without regard to letter case).
//
//     const engine::MethodTable* GUIfunc::Methods() const {
//         static const engine::MethodTable table = engine::MethodTable::For<GUIfunc>()
//             .Add("NextPlayer", &GUIfunc::NextPlayer)
//             .Add("SetPlayerCount", &GUIfunc::SetPlayerCount);
//         return &table;
//     }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Parses a message argument. False when the text is not of that kind.
bool ParseArgument(std::string_view text, int& out);
bool ParseArgument(std::string_view text, float& out);
bool ParseArgument(std::string_view text, bool& out);

class MethodTable {
public:
    // Calls the method on `target` with `arg`; returns an empty string, or what was wrong with the
    // argument (the method is then not called).
    using Invoker = std::function<std::string(Component& target, std::string_view arg)>;

    struct Entry {
        std::string name;
        Invoker invoke;
    };

    // An empty table for component type T; `parent` lists the methods T inherits.
    template <class T>
    static MethodTable For(const MethodTable* parent = nullptr) {
        MethodTable t;
        t.parent_ = parent;
        return t;
    }

    template <class T>
    MethodTable&& Add(std::string name, void (T::*fn)()) && {
        entries_.push_back({std::move(name), [fn](Component& c, std::string_view) {
                                (static_cast<T&>(c).*fn)();
                                return std::string();
                            }});
        return std::move(*this);
    }
    template <class T>
    MethodTable&& Add(std::string name, void (T::*fn)(std::string)) && {
        entries_.push_back({std::move(name), [fn](Component& c, std::string_view a) {
                                (static_cast<T&>(c).*fn)(std::string(a));
                                return std::string();
                            }});
        return std::move(*this);
    }
    template <class T>
    MethodTable&& Add(std::string name, void (T::*fn)(const std::string&)) && {
        entries_.push_back({std::move(name), [fn](Component& c, std::string_view a) {
                                (static_cast<T&>(c).*fn)(std::string(a));
                                return std::string();
                            }});
        return std::move(*this);
    }
    template <class T, class A>
        requires(std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool>)
    MethodTable&& Add(std::string name, void (T::*fn)(A)) && {
        entries_.push_back({std::move(name), [fn](Component& c, std::string_view a) {
                                A value{};
                                if (!ParseArgument(a, value))
                                    return "cannot read \"" + std::string(a) + "\" as " + KindName<A>();
                                (static_cast<T&>(c).*fn)(value);
                                return std::string();
                            }});
        return std::move(*this);
    }

    // The method of that name here or in a parent table; null when there is none.
    const Entry* Find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return parent_ ? parent_->Find(name) : nullptr;
    }
    // Every method name, this table's first.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : entries_) out.push_back(e.name);
        if (parent_)
            for (auto& n : parent_->Names()) out.push_back(n);
        return out;
    }

private:
    template <class A>
    static const char* KindName() {
        if constexpr (std::is_same_v<A, int>) return "an integer";
        else if constexpr (std::is_same_v<A, float>) return "a number";
        else return "a flag";
    }

    std::vector<Entry> entries_;
    const MethodTable* parent_ = nullptr;
};

}  // namespace engine
