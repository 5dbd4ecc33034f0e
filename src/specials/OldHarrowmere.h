// The checkpoint-distance hint: the fugitive's taxi distance to the nearest checkpoint location of
// the board.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class OldHarrowmere : public engine::Component {
    ENGINE_COMPONENT(OldHarrowmere)
public:
    // What the hint gives when no checkpoint location is reachable by taxi.
    static constexpr int32_t kNoCheckpoint = 1000;

    // The one OldHarrowmere of the loaded scene, found on first use; null when the scene has none.
    static OldHarrowmere* instance();

    // The taxi distance from the fugitive's current location to the nearest checkpoint location.
    int32_t Calculate();
    // The taxi distance from `_NyxorPos` to the nearest checkpoint location, or kNoCheckpoint.
    int32_t Calculate(int32_t _NyxorPos);
};
