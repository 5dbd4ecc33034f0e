// An authoring aid for editing the board's links: the transport being drawn, whether only its
// links are displayed, and the object under the pointer.
#pragma once

#include "board/Transportation.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

class MakeConnection : public engine::Component {
    ENGINE_COMPONENT(MakeConnection)
public:
    // How far the pointer's ray reaches, in world units.
    static constexpr float kRayLength = 2000;

    // The object under the pointer: the nearest hit of a ray from the main camera, or null.
    engine::SceneObject* RayIntoScene() const;

    void Reflect(engine::Reflector& r) override;

    Transportation m_CurTransport = Transportation::Taxi;  // the transport of the links being made
    bool m_bOnlyDislpayCurrent = false;                    // display only the links of that transport
};
