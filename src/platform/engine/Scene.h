// The active scene: its root objects, the frame's calls into components in tree order, routines,
// delayed calls, and the deferred destruction of objects.
//
// Walking the tree never sees it change under its feet: each phase calls the components that
// existed when it began, skipping those destroyed or switched off meanwhile; objects created
// during a phase are first called in the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ViewChanges.h"

namespace engine {

class Scene {
public:
    // The one active scene of the program.
    static Scene& Active();

    // The name it was loaded under ("" before any load).
    const std::string& name() const { return name_; }
    // Changes whenever the scene is cleared or loaded; singletons forget what they found then.
    uint64_t generation() const { return generation_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // The first component of type T in tree order (on active objects, unless told otherwise).
    template <class T>
    T* FindObjectOfType(Inactive inactive = Inactive::Exclude) const {
        for (auto& r : roots_)
            if (!r->destroyed_)
                if (auto* t = r->GetComponentInChildren<T>(inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            if (!r->destroyed_)
                for (auto* t : r->GetComponentsInChildren<T>(inactive)) out.push_back(t);
        return out;
    }
    // The first component whose type has that name.
    Component* FindObjectOfType(std::string_view typeName, Inactive inactive = Inactive::Exclude) const;
    std::vector<Component*> FindObjectsOfType(std::string_view typeName, Inactive inactive = Inactive::Exclude) const;
    // The first active object of that name, or at that path from the root ("A/B").
    SceneObject* Find(std::string_view nameOrPath) const;
    // The object at that path from the root, active or not.
    SceneObject* FindByPath(std::string_view path) const;
    // The first object of that name anywhere, active or not.
    SceneObject* FindByName(std::string_view name, Inactive inactive = Inactive::Include) const;
    // Every object of that name, in the order FindByName meets them (depth first, tree order).
    std::vector<SceneObject*> FindAllByName(std::string_view name, Inactive inactive = Inactive::Include) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // Destroys every object (keeping those marked DontDestroyOnLoad when `keepMarked`), forgets
    // routines and delayed calls of destroyed objects, and starts a new generation.
    void Clear(bool keepMarked = false);
    // Sets the name after a load.
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- for the frame loop ----
    void RunStarts();
    void RunUpdates();
    void RunRoutinesAndInvokes();
    void RunLateUpdates();
    void RunOnGUI();
    // Carries out deferred destruction and gives back the memory of destroyed objects.
    void EndFrame();
    // Seconds of real time until a routine or delayed call is due: 0 when one waits for the next
    // frame or for a condition (checked every frame), infinity when none waits for anything.
    double SecondsToNextDue() const;
    // Calls OnApplicationQuit everywhere.
    void Quit();

    // ---- for components and the loader ----
    void AddRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void AddInvoke(Component& owner, std::string method, std::string arg, double at);
    void CancelInvokes(const Component& owner, std::string_view method);
    bool IsInvoking(const Component& owner, std::string_view method) const;
    void DestroyLater(Object& object);
    void DestroyNow(Object& object);
    // While a batch is open, new objects and components are not woken; EndBatch wakes every
    // object created in it, in tree order. Used by the loader so that fields are set first.
    void BeginBatch() { ++batch_; }
    void EndBatch();
    bool inBatch() const { return batch_ > 0; }
    // Called by every change of the tree, of an object's active state, or of a component's
    // enabled or destroyed state: the phases' component list is walked again.
    void NoteStructureChanged() {
        ++structure_;
        ViewChanges::Note();
    }
    // Changes with every such change (compare two readings to know whether anything changed).
    uint64_t structure() const { return structure_; }
    // Remembers a new object to wake when the open batch ends (nothing outside a batch).
    void NoteCreated(SceneObject& object);
    // Awake/OnEnable/OnDisable as the object's state now asks, for it and its descendants.
    void Refresh(SceneObject& object);
    void Refresh(Component& component);
    // Adds a root object (the scene takes ownership).
    SceneObject* AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    // Calls a method by name on one component; logs when it has no such method.
    static bool Call(Component& target, std::string_view method, std::string_view arg);

private:
    struct RoutineEntry {
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;  // its frame is freed by the routine pass, never while it runs
    };
    struct InvokeEntry {
        Ref<Component> owner;
        std::string method;
        std::string arg;
        double at;
    };

    std::vector<Ref<Component>> Snapshot(bool activeOnly) const;
    // The enabled components on active objects in tree order, as Snapshot(true) lists them;
    // walked again only after the tree, an object's active state or a component's enabled state
    // changed. Holding the list keeps it valid while the phase's calls change the scene.
    std::shared_ptr<const std::vector<Ref<Component>>> ActiveComponents() const;
    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(SceneObject& o);

    std::string name_;
    uint64_t generation_ = 1;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Ref<SceneObject>> batchCreated_;
    int batch_ = 0;
    uint64_t structure_ = 0;  // counts changes of what ActiveComponents lists
    mutable uint64_t activeListStructure_ = ~uint64_t{0};
    mutable std::shared_ptr<const std::vector<Ref<Component>>> activeList_;
};

// The one object of type T in the active scene, found on first use and kept until it is
// destroyed or the scene is reloaded. Use it for the app's singletons' instance():
//     static Map* instance() { return engine::Singleton<Map>::instance(); }
template <class T>
class Singleton {
public:
    static T* instance() {
        Scene& s = Scene::Active();
        if (!cached_ || generation_ != s.generation()) {
            cached_ = s.FindObjectOfType<T>(Inactive::Include);
            generation_ = s.generation();
        }
        return cached_.get();
    }

private:
    static inline Ref<T> cached_;
    static inline uint64_t generation_ = 0;
};

}  // namespace engine
