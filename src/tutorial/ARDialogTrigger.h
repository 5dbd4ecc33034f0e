// Moves the running story on once the player has held a board object in the middle of the
// camera image for two seconds without a break while the board is tracked. Made by the dialog
// system for one take; its object goes away when it fires.
#pragma once

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class ARDialogTrigger : public engine::Component {
    ENGINE_COMPONENT(ARDialogTrigger)
public:
    // Seconds the object must stay in the central circle.
    static constexpr float kHoldSeconds = 2;
    // Radius of the central circle as a share of the screen width.
    static constexpr float kCircleShareOfWidth = 0.2f;

    // The camera of the object tagged "MainCamera", looked up on first use; null when none.
    engine::Camera* Cam();
    // Tracks the first object of this name once one exists (for objects made after the take
    // began, such as a special's beacons); until then nothing is tracked.
    void TrackObjectNamed(std::string name);

    void Update() override;
    void Reflect(engine::Reflector& r) override;

    bool m_MarkerActive = false;                      // not read
    engine::Ref<engine::SceneObject> m_ARObjectToTrack;  // the object to hold in the middle
    float m_TimeRemain = kHoldSeconds;                // seconds still to hold
    engine::Ref<engine::Camera> _Cam;                 // cache of Cam()

private:
    bool BoardTracked() const;
    bool InCentralCircle(engine::Camera& camera) const;

    std::string m_NameToFind;
};
