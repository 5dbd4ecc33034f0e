// A base behaviour for scene objects: naming and debug settings, levelled logging with a prefix,
// and helpers that find or create scene objects, children and components by name or type.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

// How important a log line is; an object logs a line only when its level reaches both the
// object's own level and OxBase::globalDebugLevel.
enum class DebugLevel : int32_t { All = 0, Detail = 1, Rough = 2, Important = 3, Error = 4, None = 5 };

ENGINE_ENUM_NAMES(DebugLevel, {DebugLevel::All, "All"}, {DebugLevel::Detail, "Detail"},
                  {DebugLevel::Rough, "Rough"}, {DebugLevel::Important, "Important"},
                  {DebugLevel::Error, "Error"}, {DebugLevel::None, "None"});

class OxBase : public engine::Component {
    ENGINE_COMPONENT(OxBase)

public:
    // Naming settings, kept with the scene.
    struct NamingBase {
        std::string order;
        std::string prefix;
        std::string uniqueEnding;
        std::string fullName;
        // Lists the fields for scene files.
        void Reflect(engine::Reflector& r);
    };

    // Debug settings, kept with the scene.
    struct DebugBase {
        bool debug = false;
        DebugLevel debugLevel = DebugLevel::All;
        bool logTime = false;
        bool logObjectName = false;
        // Lists the fields for scene files.
        void Reflect(engine::Reflector& r);
    };

    // The lowest level that any object logs.
    static inline DebugLevel globalDebugLevel = DebugLevel::All;

    NamingBase namingBase;
    DebugBase debugBase;

    // ---- logging ----

    // True when debugging is on and `level` reaches both the global and the object's level.
    bool isDebug(DebugLevel level) const;
    // Writes prefix + message at `level` (error from Error up, warning at Important, info below).
    void log(DebugLevel level, std::string_view message) const;
    // Logs at Rough.
    void log(std::string_view message) const;
    // Logs at Important.
    void logWarning(std::string_view message) const;
    // Logs at Error.
    void logError(std::string_view message) const;
    // "" followed by "<time since start>: " when logTime is set, then "<object name>: " when
    // logObjectName is set.
    std::string getLogPrefix() const;

    // ---- naming ----

    // "<Null>" for null or destroyed, the object's name, a component's object name, else "<Unknown>".
    static std::string getName(const engine::Object* obj);
    // Like getName, but the path of names from the root, joined by "/".
    static std::string getFullName(const engine::Object* obj);
    // The path of names from the root to this object.
    std::string FullName() const;
    // The scene object itself, a component's scene object, or null.
    static engine::SceneObject* getSceneObject(engine::Object* obj);
    // Does nothing here; subclasses name their scene object in it.
    virtual void NameSceneObject() {}

    // ---- find or create ----

    // The object of that name anywhere in the scene (inactive ones included), else a new root object.
    static engine::SceneObject* needSceneObjectByName(std::string_view name);
    // The same; `created` tells whether it was made.
    static engine::SceneObject* needSceneObjectByName(std::string_view name, bool& created);
    // The direct child of that name under `parent` (null: the roots), else a new child of that name.
    static engine::SceneObject* needChildByName(engine::SceneObject* parent, std::string_view name);
    // The same; `created` tells whether it was made.
    static engine::SceneObject* needChildByName(engine::SceneObject* parent, std::string_view name,
                                                bool& created);
    // The direct child of that name under this object, else a new one.
    engine::SceneObject* needChildByName(std::string_view name) const;

    // The component of the registered type on `obj`, else a new one; null for a null object
    // or an unknown type name (which logs an error).
    static engine::Component* NeedComponent(std::string_view typeName, engine::SceneObject* obj);
    // The component of the registered type on this object, else a new one.
    engine::Component* NeedComponent(std::string_view typeName) const;
    // The component of type T on this object, else a new one.
    template <class T> T* NeedComponent() const { return NeedComponent<T>(gameObject()); }
    // The component of type T on `obj`, else a new one; null for a null object.
    template <class T> static T* NeedComponent(engine::SceneObject* obj);
    // The first component of the registered type on this object or below (inactive ones
    // included), else a new child named `childNameIfCreated` carrying a new one.
    engine::Component* NeedChildComponent(std::string_view typeName, std::string_view childNameIfCreated) const;
    // The same for type T.
    template <class T> T* NeedComponent(std::string_view childNameIfCreated) const;

    // The T on the first direct child, in child order, that has one and is named `name` (any
    // name when absent).
    template <class T> T* FindChild(std::optional<std::string_view> name = std::nullopt) const;
    // The T of every direct child that has one, in child order.
    template <class T> std::vector<T*> FindChildren() const;
    // The T on the nearest ancestor that has one, not counting this object.
    template <class T> T* FindParent() const;
    // The T on this object or its nearest ancestor that has one.
    template <class T> T* GetComponentInAncestor() const { return GetComponentInAncestor<T>(gameObject()); }
    // The T on `go` or its nearest ancestor that has one; null for a null object.
    template <class T> static T* GetComponentInAncestor(const engine::SceneObject* go);
    template <class T> static T* GetComponentInAncestor(const engine::Component* c);
    // The first T on the object or any descendant, inactive ones included, or null.
    template <class T> static T* GetComponentInChildren(const engine::SceneObject* o);
    template <class T> static T* GetComponentInChildren(const engine::Component* o);
    using engine::Component::GetComponentInChildren;

    // True when `ancestor` is this object or one of its ancestors.
    bool HasAncestor(const engine::SceneObject* ancestor) const { return HasAncestor(ancestor, gameObject()); }
    // True when `ancestor` is `go` or one of its ancestors.
    static bool HasAncestor(const engine::SceneObject* ancestor, const engine::SceneObject* go);
    // The transform of a live object, else null.
    static engine::Transform* GetTransformSafe(engine::SceneObject* go);
    // This object's transform, looked up once.
    engine::Transform* myTransform();

    // ---- other helpers ----

    // Destroys the object at the end of the frame and sets the reference to null.
    template <class T> static void Kill(T*& obj);
    template <class T> static void Kill(engine::Ref<T>& obj);
    // Destroys the object at once and sets the reference to null.
    template <class T> static void KillImmediate(T*& obj);
    template <class T> static void KillImmediate(engine::Ref<T>& obj);

    // Cuts the text before the first `delimiter` off `str` (the delimiter too) and returns it.
    // Without the delimiter (or with an empty one) it logs an error and hands back the whole
    // rest, leaving `str` empty.
    static std::string parse(std::string& str, std::string_view delimiter);
    // The same at the first of the characters in `delimiters`, which is returned in `delimiter`
    // ('\0' when none was found).
    static std::string parse(std::string& str, std::string_view delimiters, char& delimiter);
    // Appends default entries until `list` holds at least `minSize`.
    template <class T> static void EnsureListSize(std::vector<T>& list, std::size_t minSize);
    // The name of the registered component type called `name`, as AddComponent takes it; null
    // when no type has that name.
    static std::optional<std::string> FindType(std::string_view name);

    void Reflect(engine::Reflector& r) override;

private:
    template <class T> static T* FirstInAncestors(const engine::SceneObject* from);

    engine::Transform* _transform = nullptr;
};

// ---- templates ----

template <class T>
T* OxBase::NeedComponent(engine::SceneObject* obj) {
    if (!obj || !obj->alive()) return nullptr;
    if (T* found = obj->GetComponent<T>()) return found;
    return obj->AddComponent<T>();
}

template <class T>
T* OxBase::NeedComponent(std::string_view childNameIfCreated) const {
    if (T* found = gameObject()->GetComponentInChildren<T>(engine::Inactive::Include)) return found;
    return engine::SceneObject::Create(std::string(childNameIfCreated), gameObject())->AddComponent<T>();
}

template <class T>
T* OxBase::FindChild(std::optional<std::string_view> name) const {
    for (auto& child : gameObject()->children()) {
        if (!child->alive() || (name && child->name() != *name)) continue;
        if (T* found = child->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> OxBase::FindChildren() const {
    std::vector<T*> out;
    for (auto& child : gameObject()->children())
        if (child->alive())
            if (T* found = child->GetComponent<T>()) out.push_back(found);
    return out;
}

template <class T>
T* OxBase::FirstInAncestors(const engine::SceneObject* from) {
    for (const engine::SceneObject* o = from; o; o = o->parent())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* OxBase::FindParent() const {
    return FirstInAncestors<T>(gameObject()->parent());
}

template <class T>
T* OxBase::GetComponentInAncestor(const engine::SceneObject* go) {
    return go && go->alive() ? FirstInAncestors<T>(go) : nullptr;
}

template <class T>
T* OxBase::GetComponentInAncestor(const engine::Component* c) {
    return c && c->alive() ? FirstInAncestors<T>(c->gameObject()) : nullptr;
}

template <class T>
T* OxBase::GetComponentInChildren(const engine::SceneObject* o) {
    return o && o->alive() ? o->GetComponentInChildren<T>(engine::Inactive::Include) : nullptr;
}

template <class T>
T* OxBase::GetComponentInChildren(const engine::Component* o) {
    return o && o->alive() ? GetComponentInChildren<T>(o->gameObject()) : nullptr;
}

template <class T>
void OxBase::Kill(T*& obj) {
    if (!obj) return;
    engine::Destroy(obj);
    obj = nullptr;
}

template <class T>
void OxBase::Kill(engine::Ref<T>& obj) {
    if (!obj) return;
    engine::Destroy(obj.get());
    obj = nullptr;
}

template <class T>
void OxBase::KillImmediate(T*& obj) {
    if (!obj) return;
    engine::DestroyImmediate(obj);
    obj = nullptr;
}

template <class T>
void OxBase::KillImmediate(engine::Ref<T>& obj) {
    if (!obj) return;
    engine::DestroyImmediate(obj.get());
    obj = nullptr;
}

template <class T>
void OxBase::EnsureListSize(std::vector<T>& list, std::size_t minSize) {
    if (list.size() < minSize) list.resize(minSize);
}
