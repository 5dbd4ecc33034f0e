/*
 * Builds the tree of scene objects, finds things in it and passes messages through it. A parent
 * owns its children and components through unique_ptr, so the raw pointers handed out here own
 * nothing. Structural changes are reported to the active scene, which also refreshes what a change
 * may wake or disable. Destroyed entries can still sit in the lists, so lookups by name test their
 * mark.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject* raw = o.get();
    Scene& scene = Scene::Active();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
        scene.NoteStructureChanged();
    } else {
        scene.AdoptRoot(std::move(o));
    }
    // Reported only after the object is linked to its parent or adopted as a root, so it already
    // has its owner.
    scene.NoteCreated(*raw);
    return raw;
}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    active_ = active;
    Scene::Active().NoteStructureChanged();
    Scene::Active().Refresh(*this);
}

std::string SceneObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// For "A/B" the first pass finds A and leaves "B", the second finds B and leaves nothing. An empty
// path returns this object. Among children of the same name the first live one is taken, with no
// return to a later one if the rest of the path fails.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) { next = c.get(); break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before the refresh, since a component reaches its object through it.
    // Inside a batch no refresh is made here.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Scene& scene = Scene::Active();
    scene.NoteStructureChanged();
    if (!scene.inBatch()) scene.Refresh(*raw);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    auto c = TypeRegistry::Create(typeName);
    if (!c) {
        Log::Error("There is no component type named \"" + std::string(typeName) + "\".", this);
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// Compares the type name exactly, whereas the template version also accepts derived types through
// dynamic_cast.
Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

bool SceneObject::SendMessage(std::string_view method, std::string_view arg, Receiver receiver) {
    // Targets are collected as Refs before any call, because a called method may add components,
    // which would invalidate the loop over components_, or destroy one, whose Ref then reads null
    // and is passed over.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        if (!c->destroyed_ && c->Methods() && c->Methods()->Find(method)) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.get()) Scene::Call(*c, method, arg);
    if (targets.empty() && receiver == Receiver::Require)
        Log::Error("SendMessage " + std::string(method) + " has no receiver!", this);
    return !targets.empty();
}

bool SceneObject::BroadcastMessage(std::string_view method, std::string_view arg, Receiver receiver) {
    std::vector<Ref<SceneObject>> objects;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        objects.emplace_back(o);
        // Children are pushed in reverse so that the first is popped first: with children A and B,
        // A and its descendants come before B. An inactive object is dropped above with its whole
        // subtree.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    bool any = false;
    // DontRequire keeps objects without a receiver from logging one error each; the single error
    // for the whole tree follows below.
    for (auto& r : objects)
        if (SceneObject* o = r.get()) any |= o->SendMessage(method, arg, Receiver::DontRequire);
    if (!any && receiver == Receiver::Require)
        Log::Error("BroadcastMessage " + std::string(method) + " has no receiver!", this);
    return any;
}

void Destroy(Object* object) {
    if (object && object->alive()) Scene::Active().DestroyLater(*object);
}

void DestroyImmediate(Object* object) {
    if (object && object->alive()) Scene::Active().DestroyNow(*object);
}

}  // namespace engine
