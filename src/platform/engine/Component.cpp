/*
 * Ties a component to its scene object and to the active Scene: lookups go through owner_, while
 * routines, delayed calls and enable changes are handed to Scene::Active().
 */
#include "platform/engine/Component.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

// Setting the current value again does nothing. The flag changes before Refresh runs on the
// component; in a batch, without an owner or once destroyed, Refresh is skipped.
void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Scene::Active().NoteStructureChanged();
    if (owner_ && !destroyed_ && !Scene::Active().inBatch()) Scene::Active().Refresh(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) { Scene::Active().AddRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { Scene::Active().StopRoutines(*this); }

// The due time is fixed here on the game clock: at time 10 a delay of 2 gives 12.
void Component::Invoke(const std::string& method, float delaySeconds, const std::string& arg) {
    Scene::Active().AddInvoke(*this, method, arg, Time::time() + delaySeconds);
}

void Component::CancelInvoke() { Scene::Active().CancelInvokes(*this, {}); }
void Component::CancelInvoke(const std::string& method) { Scene::Active().CancelInvokes(*this, method); }
bool Component::IsInvoking(const std::string& method) const { return Scene::Active().IsInvoking(*this, method); }

void Component::SendMessage(std::string_view method, std::string_view arg) const {
    if (owner_) owner_->SendMessage(method, arg);
}

}  // namespace engine
