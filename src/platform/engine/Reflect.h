// Fields by name. Every component type lists its fields once, in `Reflect(Reflector&)`:
//
//     void Map::Reflect(engine::Reflector& r) {
//         r("m_Waypoints", m_Waypoints);
//         r.Property("m_iCount", [&] { return Count(); }, [&](int v) { SetCount(v); });
//     }
//
// The same list serves the scene loader (Mode::Load: fields read from a scene file's JSON), the
// script runner and state dumps (Mode::Save: fields written to JSON), and copying objects.
// Supported field types: bool, integers, floats, std::string, enums (by member name when the enum
// has ENGINE_ENUM_NAMES, else by number), Vector2, Vector3, Quaternion (Euler degrees), Color,
// records with their own Reflect, std::vector and std::shared_ptr of these, Ref<T> to scene
// objects and components (by path), and Template.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ViewChanges.h"

namespace engine {

using Json = nlohmann::json;
class SceneObject;
class Component;

// Member names of an enum, for reading and writing it by name. Specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

#define ENGINE_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                     \
    struct engine::EnumNames<E> {                                                   \
        static constexpr std::pair<E, std::string_view> entries[] = {__VA_ARGS__}; \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

// The name of an enum member, or empty when the value has none.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (v == value) return n;
    return {};
}

// The member of that name; false when there is none.
template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (n == name) { out = v; return true; }
    return false;
}

// A scene-file fragment that can be instanced into new objects (see Scene::Instantiate).
struct Template {
    std::string name;                   // as written in the scene file
    std::shared_ptr<const Json> data;   // the fragment; null when the name was not found
    explicit operator bool() const { return data != nullptr; }
};

// What the reflector needs from the scene loader: paths of objects and deferred resolution.
class RefContext {
public:
    virtual ~RefContext() = default;
    // Runs `resolve` once every object of the file being loaded exists.
    virtual void Defer(std::function<void()> resolve) = 0;
    // The object at `path` (from the scene root, or "~/..." from the instance being built).
    virtual SceneObject* Lookup(std::string_view path) = 0;
    // The path that Lookup understands for `object`.
    virtual std::string PathOf(const SceneObject* object) = 0;
    // The template of that name, or an empty one.
    virtual Template FindTemplate(std::string_view name) = 0;
};

class Reflector;

template <class T>
concept Reflectable = requires(T& t, Reflector& r) { t.Reflect(r); };

// How one field type reads from and writes to JSON. Load returns false when the JSON has the
// wrong kind of value, or a number the field cannot hold; the field then keeps its value.
template <class T, class Enable = void>
struct FieldCodec;

class Reflector {
public:
    enum class Mode { Load, Save };

    // `data` is the JSON object that holds the fields; `refs` resolves object references and
    // may be null (references then read as null and write as null).
    Reflector(Mode mode, Json& data, RefContext* refs = nullptr) : mode_(mode), data_(data), refs_(refs) {
        if (mode == Mode::Save && !data_.is_object()) data_ = Json::object();
        if (mode == Mode::Load) ViewChanges::Note();  // fields read into a component may change its looks
    }

    Mode mode() const { return mode_; }
    bool loading() const { return mode_ == Mode::Load; }
    bool saving() const { return mode_ == Mode::Save; }
    RefContext* refs() const { return refs_; }

    // Visits one field under `name`.
    template <class T>
    void operator()(std::string_view name, T& field) {
        if (mode_ == Mode::Save) {
            if (!only_.empty() && name != only_) return;
            FieldCodec<T>::Save(field, data_[std::string(name)], *this);
            return;
        }
        auto it = data_.find(name);
        if (it == data_.end()) return;
        claimed_.insert(std::string(name));
        scope_.push_back(std::string(name));
        if (!FieldCodec<T>::Load(*it, field, *this)) Error("wrong kind of value " + Truncated(*it));
        scope_.pop_back();
    }

    // Visits a property: a value read through `get` and written through `set`.
    template <class Get, class Set>
    void Property(std::string_view name, Get get, Set set) {
        using T = std::decay_t<decltype(get())>;
        T value = get();
        (*this)(name, value);
        if (mode_ == Mode::Load && data_.contains(name)) set(value);
    }

    // Saving writes only this field (empty: all fields).
    void SaveOnly(std::string name) { only_ = std::move(name); }
    // After loading: keys of the data that no field read, for warnings about misspelt fields.
    std::vector<std::string> UnclaimedKeys() const {
        std::vector<std::string> out;
        if (data_.is_object())
            for (auto& [k, v] : data_.items())
                if (!claimed_.count(k)) out.push_back(k);
        return out;
    }
    // Problems met while loading, each naming the field path.
    const std::vector<std::string>& errors() const { return errors_; }
    void Error(const std::string& what) {
        std::string path;
        for (auto& s : scope_) path += (path.empty() ? "" : ".") + s;
        errors_.push_back(path + ": " + what);
    }
    // Runs `fn` with a nested reflector on `data` (records inside fields), passing errors up.
    template <class Fn>
    void Nested(Json& data, Fn&& fn) {
        Reflector child(mode_, data, refs_);
        fn(child);
        for (auto& e : child.errors_) Error(e);
    }
    void PushScope(std::string s) { scope_.push_back(std::move(s)); }
    void PopScope() { scope_.pop_back(); }

private:
    static std::string Truncated(const Json& j) {
        std::string s = j.dump();
        return s.size() > 40 ? s.substr(0, 40) + "..." : s;
    }

    Mode mode_;
    Json& data_;
    RefContext* refs_;
    std::string only_;
    std::set<std::string> claimed_;
    std::vector<std::string> scope_;
    std::vector<std::string> errors_;
};

// ---- codecs ----

template <>
struct FieldCodec<bool> {
    static void Save(const bool& v, Json& j, Reflector&) { j = v; }
    static bool Load(const Json& j, bool& v, Reflector&) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
};

// A JSON number as T, when T holds it: a whole number within T's range for an integer type, a
// number within T's range for a floating-point type. False, and `out` unchanged, otherwise.
template <class T>
bool NumberAs(const Json& j, T& out) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(Limits::max()))) return false;
        out = static_cast<T>(d);
        return true;
    } else {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(Limits::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if (i < 0 ? !Limits::is_signed || i < static_cast<std::int64_t>(Limits::min())
                      : static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max()))
                return false;
            out = static_cast<T>(i);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            const double end = std::ldexp(1.0, Limits::digits);  // the first whole number past max()
            if (!(d >= (Limits::is_signed ? -end : 0.0) && d < end) || std::trunc(d) != d) return false;
            out = static_cast<T>(d);
            return true;
        }
        return false;
    }
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Save(const T& v, Json& j, Reflector&) { j = v; }
    static bool Load(const Json& j, T& v, Reflector&) { return NumberAs(j, v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Save(const T& v, Json& j, Reflector&) { j = v; }
    static bool Load(const Json& j, T& v, Reflector&) { return NumberAs(j, v); }
};

template <>
struct FieldCodec<std::string> {
    static void Save(const std::string& v, Json& j, Reflector&) { j = v; }
    static bool Load(const Json& j, std::string& v, Reflector&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Save(const E& v, Json& j, Reflector&) {
        if constexpr (NamedEnum<E>) {
            auto n = EnumName(v);
            if (!n.empty()) { j = std::string(n); return; }
        }
        j = static_cast<U>(v);
    }
    static bool Load(const Json& j, E& v, Reflector& r) {
        if (j.is_number_integer()) {
            U u{};
            if (!NumberAs(j, u)) return false;
            v = static_cast<E>(u);
            return true;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                if (EnumFromName(j.get<std::string>(), v)) return true;
                r.Error("no member named " + j.get<std::string>());
                return true;
            }
        }
        return false;
    }
};

template <>
struct FieldCodec<Vector2> {
    static void Save(const Vector2& v, Json& j, Reflector&) { j = Json::array({v.x, v.y}); }
    static bool Load(const Json& j, Vector2& v, Reflector&) {
        Vector2 read;
        if (!j.is_array() || j.size() != 2 || !NumberAs(j[0], read.x) || !NumberAs(j[1], read.y)) return false;
        v = read;
        return true;
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Save(const Vector3& v, Json& j, Reflector&) { j = Json::array({v.x, v.y, v.z}); }
    static bool Load(const Json& j, Vector3& v, Reflector&) {
        Vector3 read;
        if (!j.is_array() || j.size() != 3 || !NumberAs(j[0], read.x) || !NumberAs(j[1], read.y) || !NumberAs(j[2], read.z))
            return false;
        v = read;
        return true;
    }
};

template <>
struct FieldCodec<Quaternion> {
    static void Save(const Quaternion& q, Json& j, Reflector& r) {
        FieldCodec<Vector3>::Save(q.eulerAngles(), j, r);
    }
    static bool Load(const Json& j, Quaternion& q, Reflector& r) {
        Vector3 e;
        if (!FieldCodec<Vector3>::Load(j, e, r)) return false;
        q = Quaternion::Euler(e);
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static void Save(const Color& c, Json& j, Reflector&) { j = c.ToHex(); }
    static bool Load(const Json& j, Color& c, Reflector&) {
        if (j.is_string()) return Color::FromHex(j.get<std::string>(), c);
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        Color read{0, 0, 0, 1};
        if (!NumberAs(j[0], read.r) || !NumberAs(j[1], read.g) || !NumberAs(j[2], read.b) ||
            (j.size() == 4 && !NumberAs(j[3], read.a)))
            return false;
        c = read;
        return true;
    }
};

template <Reflectable T>
struct FieldCodec<T> {
    static void Save(const T& v, Json& j, Reflector& r) {
        j = Json::object();
        r.Nested(j, [&](Reflector& child) { const_cast<T&>(v).Reflect(child); });
    }
    static bool Load(const Json& j, T& v, Reflector& r) {
        if (!j.is_object()) return false;
        r.Nested(const_cast<Json&>(j), [&](Reflector& child) { v.Reflect(child); });
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Save(const std::vector<T>& list, Json& j, Reflector& r) {
        j = Json::array();
        for (auto& item : list) {
            Json e;
            FieldCodec<T>::Save(item, e, r);
            j.push_back(std::move(e));
        }
    }
    static bool Load(const Json& j, std::vector<T>& list, Reflector& r) {
        if (!j.is_array()) return false;
        list.clear();
        list.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string scope = "[";
            scope.append(std::to_string(i)).append("]");
            r.PushScope(std::move(scope));
            if (!FieldCodec<T>::Load(j[i], list[i], r)) r.Error("wrong kind of value");
            r.PopScope();
        }
        return true;
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Save(const std::shared_ptr<T>& p, Json& j, Reflector& r) {
        if (!p) { j = nullptr; return; }
        FieldCodec<T>::Save(*p, j, r);
    }
    static bool Load(const Json& j, std::shared_ptr<T>& p, Reflector& r) {
        if (j.is_null()) { p.reset(); return true; }
        auto made = std::make_shared<T>();
        if (!FieldCodec<T>::Load(j, *made, r)) return false;
        p = std::move(made);
        return true;
    }
};

// Object references: written as the object's path, resolved when the whole file is loaded.
// Defined in SceneObject.h, which knows how to go from an object to its components.
template <class T>
struct FieldCodec<Ref<T>>;

template <>
struct FieldCodec<Template> {
    static void Save(const Template& t, Json& j, Reflector&) {
        if (t.name.empty()) j = nullptr;
        else j = t.name;
    }
    static bool Load(const Json& j, Template& t, Reflector& r) {
        if (j.is_null()) { t = {}; return true; }
        if (!j.is_string()) return false;
        t.name = j.get<std::string>();
        t.data = r.refs() ? r.refs()->FindTemplate(t.name).data : nullptr;
        if (!t.data) r.Error("no template named " + t.name);
        return true;
    }
};

}  // namespace engine
