// A node of the scene: a name, a tag, an active flag, a transform, components and children.
// Objects are owned by their parent (root objects by the scene) and destroyed through Destroy or
// DestroyImmediate; everything else holds them by raw pointer for the moment or by Ref<T>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Transform.h"

namespace engine {

// Whether a search includes inactive objects.
enum class Inactive { Exclude, Include };
// Whether a message without a receiver logs the missing-receiver error.
enum class Receiver { Require, DontRequire };

class SceneObject : public Object {
public:
    // A new, active object in the active scene under `parent` (null: at the root).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void name(std::string n) { ViewChanges::Set(name_, std::move(n)); }  // draw lists name objects
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void layer(int l) { layer_ = l; }

    // Its own active flag, and whether it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activates or deactivates the object; components get OnEnable/OnDisable accordingly.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // The path of names from the root, separated by "/".
    std::string Path() const;
    // The descendant at a path of child names separated by "/", or null.
    SceneObject* FindChild(std::string_view path) const;

    // Adds a component; it wakes at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by type name; null (and an error in the log) when no type has the name.
    Component* AddComponent(std::string_view typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // The component of that type name, or null.
    Component* GetComponent(std::string_view typeName) const;
    // First component of that type on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const {
        if (inactive == Inactive::Exclude && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, inactive);
        return out;
    }
    // First component of that type on this object or an ancestor.
    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Exclude) const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (inactive == Inactive::Exclude && !o->activeInHierarchy()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Calls `method` with `arg` on every component of this object whose method table has it.
    // Returns true when some component received it.
    bool SendMessage(std::string_view method, std::string_view arg = {}, Receiver receiver = Receiver::Require);
    // The same on this object and all its active descendants.
    bool BroadcastMessage(std::string_view method, std::string_view arg = {}, Receiver receiver = Receiver::Require);

    // Marks the object to survive scene loads (root objects only).
    void DontDestroyOnLoad() { keepOnLoad_ = true; }
    bool keepOnLoad() const { return keepOnLoad_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, Inactive inactive) const {
        if (inactive == Inactive::Exclude && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->template CollectInChildren<T>(out, inactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool keepOnLoad_ = false;
    bool destroyed_ = false;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive ? Inactive::Include : Inactive::Exclude);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive ? Inactive::Include : Inactive::Exclude);
}

// Destroys an object or component at the end of the frame.
void Destroy(Object* object);
// Destroys it now: OnDisable and OnDestroy run and references read null at once; the memory is
// given back at the end of the frame, so a component may destroy itself.
void DestroyImmediate(Object* object);

// References to scene objects and components: the object's path, resolved after loading.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Save(const Ref<T>& ref, Json& j, Reflector& r) {
        const SceneObject* o = nullptr;
        if (T* t = ref.get()) {
            if constexpr (std::is_base_of_v<SceneObject, T>) o = t;
            else o = t->gameObject();
        }
        if (!o || !r.refs()) { j = nullptr; return; }
        j = r.refs()->PathOf(o);
    }
    static bool Load(const Json& j, Ref<T>& ref, Reflector& r) {
        if (j.is_null()) { ref = nullptr; return true; }
        if (!j.is_string()) return false;
        if (!r.refs()) return true;
        std::string path = j.get<std::string>();
        RefContext* ctx = r.refs();
        Ref<T>* target = &ref;
        ctx->Defer([ctx, target, path] {
            SceneObject* o = ctx->Lookup(path);
            if constexpr (std::is_base_of_v<SceneObject, T>) *target = o;
            else *target = o ? o->GetComponent<T>() : nullptr;
        });
        return true;
    }
};

}  // namespace engine
