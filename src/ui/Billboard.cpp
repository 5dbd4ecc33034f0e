/*
 * Aims the object at a camera on each update, looking the camera up by tag whenever the held
 * reference is empty.
 */
#include "ui/Billboard.h"

#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(Billboard);

void Billboard::Update() {
    if (!m_Camera) m_Camera = engine::Scene::Active().FindWithTag(kCameraTag);
    if (engine::SceneObject* camera = m_Camera.get())
        transform().LookAt(camera->transform().position(), engine::Vector3::up());
}

void Billboard::Reflect(engine::Reflector& r) { r("m_Camera", m_Camera); }
