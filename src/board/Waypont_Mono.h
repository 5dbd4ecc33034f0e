// Sits on each location point of the 3D board and names the waypoint it stands for; board taps
// find the tapped location through it.
#pragma once

#include <memory>

#include "board/Waypoint.h"
#include "platform/engine/Component.h"

class Waypont_Mono : public engine::Component {
    ENGINE_COMPONENT(Waypont_Mono)
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;

    std::shared_ptr<Waypoint> m_Waypoint;  // the waypoint record of this location point
};
