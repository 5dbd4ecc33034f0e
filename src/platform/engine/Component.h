// A behaviour attached to a scene object. The engine calls, in this order over an object's life:
//   Awake()      once, when the object is first active (after its fields are loaded);
//   OnEnable()   whenever it becomes active and enabled;
//   Start()      once, before its first Update;
//   Update()     every frame while active and enabled; then routines and delayed calls run;
//   LateUpdate() every frame after all Updates;
//   OnGUI()      every frame after LateUpdate (immediate-mode drawing);
//   OnDisable()  whenever it stops being active and enabled;
//   OnApplicationQuit() when the program quits; OnDestroy() once, when it is destroyed.
// Declare a type with ENGINE_COMPONENT(Name) in its class and register it for scene files with
// ENGINE_REGISTER_COMPONENT(Name) in its .cpp file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MethodTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    // The type's name as scene files and scripts write it.
    virtual const char* TypeName() const = 0;
    // The object this component belongs to; never null while the component is alive.
    SceneObject* gameObject() const { return owner_; }
    Transform& transform() const;
    // The name of its scene object.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Switches the component on or off; OnEnable/OnDisable follow when its object is active.
    void enabled(bool on);
    // True while its object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Runs a routine on this component: it goes on over frames until it ends, the component is
    // destroyed or its object becomes inactive. The body runs at once up to its first wait.
    void StartRoutine(Routine routine);
    // Ends every routine that this component started.
    void StopAllRoutines();
    // Calls `method` (from Methods()) with `arg` after `delaySeconds` of game time.
    void Invoke(const std::string& method, float delaySeconds, const std::string& arg = {});
    // Cancels every pending delayed call of this component, or those of one method.
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    // Sends a message to every component of this object (see SceneObject::SendMessage).
    void SendMessage(std::string_view method, std::string_view arg = {}) const;

    // Lists the fields under their names, for scene files, scripts and copies.
    virtual void Reflect(Reflector& r) {}
    // The methods that can be called by name; null when there are none.
    virtual const MethodTable* Methods() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyed_ = false;
};

}  // namespace engine

#define ENGINE_COMPONENT(T)                                 \
public:                                                     \
    static constexpr const char* StaticTypeName() { return #T; } \
    const char* TypeName() const override { return #T; }

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_COMPONENT(T)                                            \
    static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) =          \
        ::engine::TypeRegistry::Add(T::StaticTypeName(), [] { return std::unique_ptr<::engine::Component>(new T()); })
