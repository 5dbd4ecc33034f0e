/*
 * Turns a tap on the 3D board into a landmark ID that others read from m_LandClickedMarkId. Update
 * does the work in stages, and each stage that fails ends the frame without touching the ID:
 * activation, press, blocking UI, camera, ray hit, landmark. For example, after a tap on landmark
 * 7 a tap on bare board leaves 7 in place, and the next Activate sets -1.
 */
#include "ar/ClickBuilding.h"

#include "board/Landmark_mono.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "ui/GUI_PanelManager.h"

ENGINE_REGISTER_COMPONENT(ClickBuilding);

void ClickBuilding::Activate() {
    m_bActivated = true;
    m_LandClickedMarkId = -1;
}

void ClickBuilding::Deactivate() { m_bActivated = false; }

bool ClickBuilding::TapsBlocked() const {
    // A tap on a control belongs to the control, not to the board behind it.
    if (toolkit::EventSystem::IsPointerOverUi()) return true;
    // A scene without a panel manager has no panel that could block, so the tap counts.
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    return panels && panels->GetSubpanelToggleState("Nyxor", "PanelRight");
}

void ClickBuilding::Update() {
    if (!m_bActivated || !engine::Input::GetButtonDown("Fire1") || TapsBlocked()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("ClickBuilding: no main camera to cast the tap from", this);
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    // Only the object that owns the hit collider is searched, so the Landmark_mono must sit on
    // that same object, not on a parent.
    engine::SceneObject* object = hit.collider->gameObject();
    auto* landmark = object->GetComponent<Landmark_mono>();
    if (!landmark || !landmark->m_Landmark) return;
    engine::Log::Debug("Hit " + object->name(), this);
    m_LandClickedMarkId = landmark->m_Landmark->m_iLandmarkID;
}

void ClickBuilding::Reflect(engine::Reflector& r) {
    r("m_LandClickedMarkId", m_LandClickedMarkId);
    r("m_bActivated", m_bActivated);
}

const engine::MethodTable* ClickBuilding::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<ClickBuilding>()
                                                 .Add("Activate", &ClickBuilding::Activate)
                                                 .Add("Deactivate", &ClickBuilding::Deactivate);
    return &table;
}
