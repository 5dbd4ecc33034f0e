// The location fix: a translucent beacon on every checkpoint location of the board, coloured by
// the fugitive's taxi distance to it (green up to 3, yellow at 4, red from 5 or unreachable).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class Ortung : public engine::Component {
    ENGINE_COMPONENT(Ortung)
public:
    static constexpr engine::Color kGreen{0, 1, 0, 0.5f};
    static constexpr engine::Color kYellow{1, 0.9215686f, 0.0156863f, 0.5f};
    static constexpr engine::Color kRed{1, 0, 0, 0.5f};

    // The one Ortung of the loaded scene, found on first use; null when the scene has none.
    static Ortung* instance();
    // The beacon colour for a taxi distance.
    static engine::Color BeaconColor(int32_t _iDistance);

    // Puts up the beacons for the fugitive's current location.
    void Calculate();
    // Puts up the beacons for a fugitive at `_NyxorPos`, beside any already on show.
    void Calculate(int32_t _NyxorPos);
    // Destroys every beacon on show.
    static void ClearBeacons();

    // The beacons on show, owned by the class until ClearBeacons.
    static inline std::vector<engine::Ref<engine::SceneObject>> m_Beacons;

    // The fields by name (the beacons on show, for reading state).
    void Reflect(engine::Reflector& r) override;
    // The methods that buttons and delayed calls may name.
    const engine::MethodTable* Methods() const override;

private:
    void PutBeacon(engine::SceneObject& boardRoot, engine::Vector3 localPosition, engine::Color color);
};
