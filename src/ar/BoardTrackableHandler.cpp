/*
 * Turns the tracking status of the board's image target into two effects: the overlays are shown
 * or hidden, and the screen controller is told. Start registers the handler with the target, whose
 * status changes then arrive in OnStatusChanged and split into found and lost. Both paths end in
 * SetAugmentation, which picks its root through Augmentation.
 */
#include "ar/BoardTrackableHandler.h"

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "screens/GUIfunc.h"

ENGINE_REGISTER_COMPONENT(BoardTrackableHandler);

bool BoardTrackableHandler::IsFound(tracking::TargetStatus status) {
    using S = tracking::TargetStatus;
    return status == S::Detected || status == S::Tracked || status == S::ExtendedTracked;
}

void BoardTrackableHandler::Start() {
    trackableBehaviour_ = GetComponent<tracking::ImageTarget>();
    // Without the target nothing is registered, so no status arrives and the overlays stay as
    // OnEnable left them, hidden.
    if (!trackableBehaviour_) {
        engine::Log::Error("BoardTrackableHandler: put it on the object that has the board's ImageTarget", this);
        return;
    }
    trackableBehaviour_->RegisterHandler(*this);
}

// Hides the overlays until a found status arrives.
void BoardTrackableHandler::OnEnable() { SetAugmentation(false); }

void BoardTrackableHandler::OnStatusChanged(tracking::TargetStatus previous, tracking::TargetStatus current) {
    if (IsFound(current)) OnTrackingFound();
    else OnTrackingLost();
}

void BoardTrackableHandler::OnTrackingFound() {
    if (GUIfunc* screens = GUIfunc::instance()) screens->FoundMarker(true);
    SetAugmentation(true);
}

void BoardTrackableHandler::OnTrackingLost() {
    if (GUIfunc* screens = GUIfunc::instance()) screens->FoundMarker(false);
    SetAugmentation(false);
}

// Looked up on every call and not cached, because the Map's root may not exist yet or may differ
// from the last one.
engine::SceneObject* BoardTrackableHandler::Augmentation() const {
    if (augmentation) return augmentation.get();
    Map* map = Map::instance();
    return map ? map->m_goScene.get() : nullptr;
}

void BoardTrackableHandler::SetAugmentation(bool shown) {
    if (engine::SceneObject* root = Augmentation()) root->SetActive(shown);
}

void BoardTrackableHandler::Reflect(engine::Reflector& r) { r("augmentation", augmentation); }

const engine::MethodTable* BoardTrackableHandler::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<BoardTrackableHandler>()
                                                 .Add("OnTrackingFound", &BoardTrackableHandler::OnTrackingFound)
                                                 .Add("OnTrackingLost", &BoardTrackableHandler::OnTrackingLost);
    return &table;
}
