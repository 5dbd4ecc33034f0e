/*
 * Filters log lines by level, and finds or creates scene objects and components by name. The
 * lookups share one pattern: search first and create only when nothing matches, so a repeated call
 * can reuse what an earlier one made. LiveSceneObject turns an object or component into its scene
 * object, FindDirectChild looks one level down, and FindInTree searches a whole subtree. An
 * object's own log lines pass through isDebug, while errors from the static helpers go straight to
 * engine::Log and ignore the debug settings.
 */
#include "utility/OxBase.h"

#include <charconv>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/FloatText.h"

ENGINE_REGISTER_COMPONENT(OxBase);

namespace {

// The shortest text that reads back as the same float ("1.5", "0", "12.25").
std::string FloatText(float value) {
    return engine::FloatText(value);
}

// Null, destroyed and unrelated objects all give null here, so callers that must tell them apart
// test for that first.
const engine::SceneObject* LiveSceneObject(const engine::Object* obj) {
    if (!obj || !obj->alive()) return nullptr;
    if (auto* go = dynamic_cast<const engine::SceneObject*>(obj)) return go;
    if (auto* c = dynamic_cast<const engine::Component*>(obj)) return c->gameObject();
    return nullptr;
}

engine::SceneObject* FindDirectChild(engine::SceneObject* parent, std::string_view name) {
    if (parent) {
        // Skips destroyed children, so that a caller creates a fresh object instead of getting a
        // dead one back.
        for (auto& child : parent->children())
            if (child->alive() && child->name() == name) return child.get();
        return nullptr;
    }
    for (auto& root : engine::Scene::Active().roots())
        if (root->alive() && root->name() == name) return root.get();
    return nullptr;
}

// Searches depth first: the object itself, then each live child's whole subtree before the next
// sibling. `o` must not be null.
engine::Component* FindInTree(engine::SceneObject* o, std::string_view typeName) {
    if (engine::Component* c = o->GetComponent(typeName)) return c;
    for (auto& child : o->children())
        if (child->alive())
            if (engine::Component* c = FindInTree(child.get(), typeName)) return c;
    return nullptr;
}

}  // namespace

void OxBase::NamingBase::Reflect(engine::Reflector& r) {
    r("order", order);
    r("prefix", prefix);
    r("uniqueEnding", uniqueEnding);
    r("fullName", fullName);
}

void OxBase::DebugBase::Reflect(engine::Reflector& r) {
    r("debug", debug);
    r("debugLevel", debugLevel);
    r("logTime", logTime);
    r("logObjectName", logObjectName);
}

void OxBase::Reflect(engine::Reflector& r) {
    r("namingBase", namingBase);
    r("debugBase", debugBase);
}

// ---- logging ----

bool OxBase::isDebug(DebugLevel level) const {
    // The stricter threshold wins: with the global level at Detail (1) and the object's at
    // Important (3), a Rough (2) line is dropped. None (5) on either side also blocks Error (4).
    return debugBase.debug && level >= globalDebugLevel && level >= debugBase.debugLevel;
}

void OxBase::log(DebugLevel level, std::string_view message) const {
    // Leaves before the prefix is built, so a muted line costs no string work.
    if (!isDebug(level)) return;
    std::string line = getLogPrefix();
    line += message;
    if (level >= DebugLevel::Error) engine::Log::Error(line, gameObject());
    else if (level == DebugLevel::Important) engine::Log::Warning(line, gameObject());
    else engine::Log::Info(line, gameObject());
}

void OxBase::log(std::string_view message) const { log(DebugLevel::Rough, message); }
void OxBase::logWarning(std::string_view message) const { log(DebugLevel::Important, message); }
// Subject to the same filter as other levels: with `debug` off, even errors are not written.
void OxBase::logError(std::string_view message) const { log(DebugLevel::Error, message); }

std::string OxBase::getLogPrefix() const {
    std::string prefix;
    // With both flags set, at time 1.5 on an object named Door, the prefix is "1.5: Door: ".
    if (debugBase.logTime) prefix += FloatText(static_cast<float>(engine::Time::time())) + ": ";
    if (debugBase.logObjectName) prefix += name() + ": ";
    return prefix;
}

// ---- naming ----

std::string OxBase::getName(const engine::Object* obj) {
    // Tested before LiveSceneObject, whose null result would otherwise turn "<Null>" into
    // "<Unknown>".
    if (!obj || !obj->alive()) return "<Null>";
    if (const engine::SceneObject* go = LiveSceneObject(obj)) return go->name();
    return "<Unknown>";
}

std::string OxBase::getFullName(const engine::Object* obj) {
    if (!obj || !obj->alive()) return "<Null>";
    if (const engine::SceneObject* go = LiveSceneObject(obj)) return go->Path();
    return "<Unknown>";
}

std::string OxBase::FullName() const { return gameObject()->Path(); }

engine::SceneObject* OxBase::getSceneObject(engine::Object* obj) {
    // The cast only takes away the const added for the call, as `obj` came in non-const.
    return const_cast<engine::SceneObject*>(LiveSceneObject(obj));
}

// ---- find or create ----

engine::SceneObject* OxBase::needSceneObjectByName(std::string_view name) {
    bool created = false;
    return needSceneObjectByName(name, created);
}

engine::SceneObject* OxBase::needSceneObjectByName(std::string_view name, bool& created) {
    // Inactive objects count as found; otherwise a hidden object would get a second one of the
    // same name.
    engine::SceneObject* found = engine::Scene::Active().FindByName(name, engine::Inactive::Include);
    created = found == nullptr;
    return found ? found : engine::SceneObject::Create(std::string(name));
}

engine::SceneObject* OxBase::needChildByName(engine::SceneObject* parent, std::string_view name) {
    bool created = false;
    return needChildByName(parent, name, created);
}

engine::SceneObject* OxBase::needChildByName(engine::SceneObject* parent, std::string_view name, bool& created) {
    // A destroyed parent is treated like null, so the search moves to the scene's roots and a new
    // object becomes a root.
    if (parent && !parent->alive()) parent = nullptr;
    engine::SceneObject* found = FindDirectChild(parent, name);
    created = found == nullptr;
    return found ? found : engine::SceneObject::Create(std::string(name), parent);
}

engine::SceneObject* OxBase::needChildByName(std::string_view name) const {
    return needChildByName(gameObject(), name);
}

engine::Component* OxBase::NeedComponent(std::string_view typeName, engine::SceneObject* obj) {
    if (!obj || !obj->alive()) return nullptr;
    if (engine::Component* found = obj->GetComponent(typeName)) return found;
    return obj->AddComponent(typeName);
}

engine::Component* OxBase::NeedComponent(std::string_view typeName) const {
    return NeedComponent(typeName, gameObject());
}

engine::Component* OxBase::NeedChildComponent(std::string_view typeName, std::string_view childNameIfCreated) const {
    if (engine::Component* found = FindInTree(gameObject(), typeName)) return found;
    // Checked before the child is created, so an unknown type name leaves no empty child behind.
    if (!engine::TypeRegistry::Has(typeName)) {
        engine::Log::Error("NeedChildComponent: there is no component type named \"" + std::string(typeName) +
                               "\"; register it with ENGINE_REGISTER_COMPONENT.",
                           gameObject());
        return nullptr;
    }
    return engine::SceneObject::Create(std::string(childNameIfCreated), gameObject())->AddComponent(typeName);
}

bool OxBase::HasAncestor(const engine::SceneObject* ancestor, const engine::SceneObject* go) {
    if (!ancestor) return false;
    // A null `go` skips the loop and gives false.
    for (const engine::SceneObject* o = go; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

engine::Transform* OxBase::GetTransformSafe(engine::SceneObject* go) {
    return go && go->alive() ? &go->transform() : nullptr;
}

engine::Transform* OxBase::myTransform() {
    // Later calls reuse the pointer, which relies on the component keeping the same transform.
    if (!_transform) _transform = &transform();
    return _transform;
}

// ---- other helpers ----

std::string OxBase::parse(std::string& str, std::string_view delimiter) {
    // An empty delimiter would be found at position 0 and remove nothing, so a caller looping
    // until `str` is empty would never finish.
    std::size_t at = delimiter.empty() ? std::string::npos : str.find(delimiter);
    if (at == std::string::npos) {
        engine::Log::Error("parse: the delimiter \"" + std::string(delimiter) +
                           "\" is not in the text; the whole rest is returned.");
        // Moves the text out and empties `str` in one step, so such a loop ends after the last
        // piece.
        return std::exchange(str, std::string());
    }
    std::string head = str.substr(0, at);
    // With "a::b::c" and "::", `at` is 1: "a" is returned and three characters go, leaving "b::c".
    str.erase(0, at + delimiter.size());
    return head;
}

std::string OxBase::parse(std::string& str, std::string_view delimiters, char& delimiter) {
    // Position in the text decides, not order in `delimiters`: "x=1;y" with ";=" cuts at '=' and
    // leaves "1;y".
    std::size_t at = delimiters.empty() ? std::string::npos : str.find_first_of(delimiters);
    if (at == std::string::npos) {
        delimiter = '\0';
        engine::Log::Error("parse: none of the delimiters \"" + std::string(delimiters) +
                           "\" is in the text; the whole rest is returned.");
        return std::exchange(str, std::string());
    }
    // Read before the erase below, which removes this character from `str`.
    delimiter = str[at];
    std::string head = str.substr(0, at);
    str.erase(0, at + 1);
    return head;
}

std::optional<std::string> OxBase::FindType(std::string_view name) {
    // Returns an owned copy, so the result does not depend on the text behind `name` staying
    // alive.
    if (name.empty() || !engine::TypeRegistry::Has(name)) return std::nullopt;
    return std::string(name);
}
