// Turns its object every frame so that its forward axis points at the camera, up kept up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

class Billboard : public engine::Component {
    ENGINE_COMPONENT(Billboard)
public:
    static constexpr const char* kCameraTag = "MainCamera";

    void Update() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<engine::SceneObject> m_Camera;  // null: the object tagged "MainCamera", found and kept
};
