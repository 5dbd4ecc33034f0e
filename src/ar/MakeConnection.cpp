/*
 * Finds the scene object under the pointer by casting a ray from the main camera, and exposes the
 * two link-editing settings to reflection.
 */
#include "ar/MakeConnection.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"

ENGINE_REGISTER_COMPONENT(MakeConnection);

engine::SceneObject* MakeConnection::RayIntoScene() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("MakeConnection: no main camera to cast the pointer's ray from", this);
        return nullptr;
    }
    engine::RaycastHit hit;
    // An object farther away than kRayLength counts as no hit: at 2500 units the result is null.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, kRayLength))
        return nullptr;
    return hit.collider->gameObject();
}

void MakeConnection::Reflect(engine::Reflector& r) {
    r("m_CurTransport", m_CurTransport);
    r("m_bOnlyDislpayCurrent", m_bOnlyDislpayCurrent);
}
