// Sits on the board's image-target object and follows its tracking status: while the board is
// found (detected, tracked or extended tracked) the overlays under `augmentation` show and the
// screen controller hears FoundMarker(true); any other status, limited included, hides them and
// sends FoundMarker(false). Every change into a found status counts, also between found ones.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/TargetStatusHandler.h"

class BoardTrackableHandler : public engine::Component, public tracking::TargetStatusHandler {
    ENGINE_COMPONENT(BoardTrackableHandler)
public:
    // True for the statuses that count as the board being seen.
    static bool IsFound(tracking::TargetStatus status);

    // Tells the screen controller that the board is seen and shows the overlays.
    void OnTrackingFound();
    // Tells the screen controller that the board is gone and hides the overlays.
    void OnTrackingLost();

    // The target's status changed (also once at registration, with the status it has then).
    void OnStatusChanged(tracking::TargetStatus previous, tracking::TargetStatus current) override;

    void Start() override;
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    // The root of what is shown over the board while it is tracked.
    engine::Ref<engine::SceneObject> augmentation;

private:
    void SetAugmentation(bool shown);

    engine::Ref<tracking::ImageTarget> trackableBehaviour_;
};
