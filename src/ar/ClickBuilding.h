// Finds the landmark that a tap on the 3D board hits. While activated, each tap that is not on
// the UI, with the fugitive's right-hand panel closed, casts a ray from the main camera; a hit
// on a landmark model records its landmark ID. Misses keep the last ID until the next Activate.
// The screen controller activates it while its history mode is on (TurnOnHistoryMode) and
// deactivates it when the mode goes off (TurnOffHistroyMode).
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class ClickBuilding : public engine::Component {
    ENGINE_COMPONENT(ClickBuilding)
public:
    // Starts examining taps and forgets the last landmark (-1).
    void Activate();
    // Stops examining taps; the last landmark ID stays.
    void Deactivate();
    // True while taps are examined.
    bool activated() const { return m_bActivated; }

    void Update() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    int32_t m_LandClickedMarkId = -1;  // landmark ID of the last landmark tapped since Activate

private:
    bool TapsBlocked() const;

    bool m_bActivated = false;
};
