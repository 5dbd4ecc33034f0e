// Starts the AR engine late: the first game, the guided game of the app tutorial, the rules
// tutorial or the test screen calls InitializeArEngine through the static Instance, which begins
// the engine's start-up once and switches on the AR camera behaviour that the scene keeps
// disabled until then.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/tracking/ArCamera.h"

class ArCameraHelper : public engine::Component {
    ENGINE_COMPONENT(ArCameraHelper)
public:
    // The helper of the loaded scene, set when it is created; reads null once it is destroyed.
    static inline engine::Ref<ArCameraHelper> Instance;

    // Begins the engine's start-up unless it has begun, and enables the AR camera the first time.
    void InitializeArEngine();

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    // The AR camera behaviour, disabled in the scene; forgotten once it has been enabled.
    engine::Ref<tracking::ArCamera> _arCamera;

private:
    bool cameraEnabled_ = false;
};
