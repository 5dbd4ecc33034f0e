#include "platform/engine/Scene.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

Scene& Scene::Active() {
    static Scene scene;
    return scene;
}

// ---- finding ----

Component* Scene::FindObjectOfType(std::string_view typeName, Inactive inactive) const {
    auto all = FindObjectsOfType(typeName, inactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<Component*> Scene::FindObjectsOfType(std::string_view typeName, Inactive inactive) const {
    std::vector<Component*> out;
    for (auto* c : FindObjectsOfType<Component>(inactive))
        if (typeName == c->TypeName()) out.push_back(c);
    return out;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->destroyed_ || r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

namespace {

// Calls `visit` on the living objects of `name`, depth first in tree order; inactive objects
// and all below them are left out when asked. Stops when `visit` returns true.
template <class Visit>
void VisitNamed(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view name, Inactive inactive,
                Visit visit) {
    std::vector<SceneObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->alive()) continue;
        if (inactive == Inactive::Exclude && !o->activeSelf()) continue;
        if (o->name() == name && visit(o)) return;
        auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
}

}  // namespace

SceneObject* Scene::FindByName(std::string_view name, Inactive inactive) const {
    SceneObject* found = nullptr;
    VisitNamed(roots_, name, inactive, [&](SceneObject* o) { return (found = o) != nullptr; });
    return found;
}

std::vector<SceneObject*> Scene::FindAllByName(std::string_view name, Inactive inactive) const {
    std::vector<SceneObject*> out;
    VisitNamed(roots_, name, inactive, [&](SceneObject* o) {
        out.push_back(o);
        return false;
    });
    return out;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = FindByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return FindByName(nameOrPath, Inactive::Exclude);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed_) continue;
        if (o->CompareTag(tag)) out.push_back(o);
        auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

// ---- life cycle ----

void Scene::NoteCreated(SceneObject& object) {
    if (batch_ > 0) batchCreated_.emplace_back(&object);
}

void Scene::EndBatch() {
    if (batch_ == 0 || --batch_ > 0) return;
    auto created = std::move(batchCreated_);
    batchCreated_.clear();
    for (auto& r : created)
        if (SceneObject* o = r.get()) Refresh(*o);
}

void Scene::Refresh(Component& c) {
    if (c.destroyed_ || !c.owner_) return;
    if (!c.owner_->activeInHierarchy()) {
        if (c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            c.OnDisable();
        }
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.destroyed_ || !c.owner_->activeInHierarchy()) return;
    }
    bool live = c.enabled_;
    if (live && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    } else if (!live && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
}

void Scene::Refresh(SceneObject& object) {
    if (batch_ > 0) return;
    // Collect first: callbacks may change the tree.
    std::vector<Ref<SceneObject>> objects;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        objects.emplace_back(o);
        auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& r : objects) {
        SceneObject* o = r.get();
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& rc : comps)
            if (Component* c = rc.get()) Refresh(*c);
    }
}

SceneObject* Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(object));
    NoteStructureChanged();
    return raw;
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    NoteStructureChanged();
    return out;
}

std::vector<Ref<Component>> Scene::Snapshot(bool activeOnly) const {
    std::vector<Ref<Component>> out;
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_ || (activeOnly && !o->activeSelf())) continue;
        for (auto& c : o->components_)
            if (!c->destroyed_ && (!activeOnly || c->enabled_)) out.emplace_back(c.get());
        auto& ch = o->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

std::shared_ptr<const std::vector<Ref<Component>>> Scene::ActiveComponents() const {
    if (!activeList_ || activeListStructure_ != structure_) {
        activeList_ = std::make_shared<const std::vector<Ref<Component>>>(Snapshot(true));
        activeListStructure_ = structure_;
    }
    return activeList_;
}

// While the scene has not changed since a phase's list was made, every component on it is still
// active and enabled; only after a change does each need the walk up its parents to know.
void Scene::RunStarts() {
    auto list = ActiveComponents();
    const uint64_t listed = activeListStructure_;
    for (auto& r : *list) {
        Component* c = r.get();
        if (c && !c->started_ && c->awoken_ && (structure_ == listed || c->isActiveAndEnabled())) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    auto list = ActiveComponents();
    const uint64_t listed = activeListStructure_;
    for (auto& r : *list)
        if (Component* c = r.get(); c && c->started_ && (structure_ == listed || c->isActiveAndEnabled())) c->Update();
}

void Scene::RunLateUpdates() {
    auto list = ActiveComponents();
    const uint64_t listed = activeListStructure_;
    for (auto& r : *list)
        if (Component* c = r.get(); c && c->started_ && (structure_ == listed || c->isActiveAndEnabled())) c->LateUpdate();
}

void Scene::RunOnGUI() {
    auto list = ActiveComponents();
    const uint64_t listed = activeListStructure_;
    for (auto& r : *list)
        if (Component* c = r.get(); c && c->started_ && (structure_ == listed || c->isActiveAndEnabled())) c->OnGUI();
}

void Scene::RunRoutinesAndInvokes() {
    // Routines started during this pass wait for the next frame's pass.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        Component* owner = e.owner.get();
        if (e.stopped || !owner || !owner->gameObject()->activeInHierarchy()) {
            e.routine = Routine();
            continue;
        }
        if (!e.routine.Step() || e.stopped) e.routine = Routine();
    }
    std::erase_if(routines_, [](auto& e) { return e->routine.done(); });

    double now = Time::time();
    std::vector<InvokeEntry> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (!it->owner) {
            it = invokes_.erase(it);
        } else if (it->at <= now) {
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.at < b.at; });
    for (auto& d : due)
        if (Component* c = d.owner.get()) Call(*c, d.method, d.arg);
}

double Scene::SecondsToNextDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double scale = Time::timeScale();
    // Game time runs at the time scale; with time stopped only real-time waits come due.
    auto inGameTime = [&](double at) { return scale > 0 ? (at - Time::time()) / scale : kNever; };
    double next = kNever;
    for (auto& e : routines_) {
        if (e->stopped || e->routine.done()) continue;
        auto [wait, at] = e->routine.Waiting();
        switch (wait) {
            case Routine::Wait::Seconds: next = std::min(next, inGameTime(at)); break;
            case Routine::Wait::RealSeconds: next = std::min(next, at - Time::realtimeSinceStartup()); break;
            default: return 0;
        }
    }
    for (auto& i : invokes_)
        if (i.owner) next = std::min(next, inGameTime(i.at));
    return std::max(0.0, next);
}

void Scene::AddRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log::Error("A routine cannot start on the inactive object \"" + owner.name() + "\".", &owner);
        return;
    }
    if (!routine.Step()) return;  // ended before its first wait
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{Ref<Component>(&owner), std::move(routine)}));
}

void Scene::StopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner.get() == &owner) e->stopped = true;
}

void Scene::AddInvoke(Component& owner, std::string method, std::string arg, double at) {
    invokes_.push_back({Ref<Component>(&owner), std::move(method), std::move(arg), at});
}

void Scene::CancelInvokes(const Component& owner, std::string_view method) {
    std::erase_if(invokes_, [&](auto& e) { return e.owner.get() == &owner && (method.empty() || e.method == method); });
}

bool Scene::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& e) { return e.owner.get() == &owner && (method.empty() || e.method == method); });
}

bool Scene::Call(Component& target, std::string_view method, std::string_view arg) {
    const MethodTable* table = target.Methods();
    const MethodTable::Entry* entry = table ? table->Find(method) : nullptr;
    if (!entry) {
        Log::Error("The method " + std::string(target.TypeName()) + "." + std::string(method) +
                       " could not be called: there is no such method.",
                   &target);
        return false;
    }
    std::string problem = entry->invoke(target, arg);
    if (!problem.empty()) {
        Log::Error(std::string(target.TypeName()) + "." + std::string(method) + ": " + problem, &target);
        return false;
    }
    return true;
}

// ---- destruction ----

void Scene::DestroyLater(Object& object) { destroyQueue_.emplace_back(&object); }

void Scene::DestroyNow(Object& object) {
    if (auto* c = dynamic_cast<Component*>(&object)) DestroyComponentNow(*c);
    else if (auto* o = dynamic_cast<SceneObject*>(&object)) DestroyObjectNow(*o);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    c.destroyed_ = true;
    NoteStructureChanged();
    if (c.awoken_) c.OnDestroy();
    c.MarkDestroyed();
    CancelInvokes(c, {});
    StopRoutines(c);
    if (SceneObject* o = c.owner_) {
        auto& list = o->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

void Scene::DestroyObjectNow(SceneObject& o) {
    if (o.destroyed_) return;
    // Children first, as their callbacks may still look at their parents.
    std::vector<Ref<SceneObject>> children;
    for (auto& c : o.children_) children.emplace_back(c.get());
    for (auto& r : children)
        if (SceneObject* c = r.get()) DestroyObjectNow(*c);
    std::vector<Ref<Component>> comps;
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) DestroyComponentNow(*c);
    o.destroyed_ = true;
    NoteStructureChanged();
    o.MarkDestroyed();
    std::unique_ptr<SceneObject> self;
    if (SceneObject* p = o.parent_) {
        auto& list = p->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &o; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    } else {
        self = ReleaseRoot(o);
    }
    if (self) deadObjects_.push_back(std::move(self));
}

void Scene::EndFrame() {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue)
        if (Object* o = r.get()) DestroyNow(*o);
    deadComponents_.clear();
    deadObjects_.clear();
}

void Scene::Clear(bool keepMarked) {
    std::vector<Ref<SceneObject>> doomed;
    for (auto& r : roots_)
        if (!(keepMarked && r->keepOnLoad())) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (SceneObject* o = r.get()) DestroyObjectNow(*o);
    for (auto& e : routines_)
        if (!e->owner) e->stopped = true;
    std::erase_if(invokes_, [](auto& e) { return !e.owner; });
    destroyQueue_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    ++generation_;
    NoteStructureChanged();
}

void Scene::Quit() {
    for (auto& r : Snapshot(false))
        if (Component* c = r.get()) c->OnApplicationQuit();
}

}  // namespace engine
