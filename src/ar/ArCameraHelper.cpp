#include "ar/ArCameraHelper.h"

#include "platform/engine/Log.h"
#include "platform/tracking/Tracker.h"

ENGINE_REGISTER_COMPONENT(ArCameraHelper);

void ArCameraHelper::Awake() { Instance = this; }

void ArCameraHelper::InitializeArEngine() {
    if (!tracking::Tracker::HasBegunInit()) tracking::Tracker::Init();
    if (_arCamera) {
        _arCamera->enabled(true);
        _arCamera = nullptr;
        cameraEnabled_ = true;
        return;
    }
    // Forgetting the camera is the normal case after the first call; only a camera that was
    // never there is worth a line.
    if (!cameraEnabled_)
        engine::Log::Error("ArCameraHelper: _arCamera is not set; point it at the AR camera's object so that "
                           "tracking can start.",
                           this);
}

void ArCameraHelper::Reflect(engine::Reflector& r) { r("_arCamera", _arCamera); }

const engine::MethodTable* ArCameraHelper::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::For<ArCameraHelper>().Add("InitializeArEngine", &ArCameraHelper::InitializeArEngine);
    return &table;
}
