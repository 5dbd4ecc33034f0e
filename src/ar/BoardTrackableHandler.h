// Sits on the board's image-target object and follows its tracking status: while the board is
// found (detected, tracked or extended tracked) the overlays under `augmentation` show and the
// screen controller hears FoundMarker(true); any other status, limited included, hides them and
// sends FoundMarker(false). Every change into a found status counts, also between found ones.
//
// The overlays are the board's generated objects (the location points, landmarks, the figure,
// the beacons), which the Map builds under its root "SceneGen" when the scene starts, so a scene
// file cannot name them: with `augmentation` left unset the handler shows and hides the Map's
// board root (`m_goScene`), whichever it is at the time.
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

    // The root of what is shown over the board while it is tracked; unset: the Map's board root.
    engine::Ref<engine::SceneObject> augmentation;

    // What is shown and hidden: `augmentation`, else the Map's board root, else null.
    engine::SceneObject* Augmentation() const;

private:
    void SetAugmentation(bool shown);

    engine::Ref<tracking::ImageTarget> trackableBehaviour_;
};
