// Starts the AR engine late: the first game, rules tutorial or test screen calls
// InitializeArEngine through the static Instance, which begins the engine's start-up once and
// switches on the AR camera behaviour that the scene keeps disabled until then.
//
// The guided game that the app tutorial's last slide starts needs the AR view as much as a game
// from the menu (its stories ask the players to aim at the board and to tap landmarks, and the
// board's overlays show only while the board is tracked), yet nothing starts the engine for it;
// so the helper starts it itself while a game runs in tutorial mode.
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
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    // The AR camera behaviour, disabled in the scene; forgotten once it has been enabled.
    engine::Ref<tracking::ArCamera> _arCamera;

private:
    bool cameraEnabled_ = false;
};
