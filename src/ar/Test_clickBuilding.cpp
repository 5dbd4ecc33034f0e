/*
 * Shows the name of the object last hit by a tap, for a limited time. Update casts the ray, stores
 * the name and runs the countdown in m_Time; OnGUI only copies that state into the Label and
 * places it. Without a Label the hits are still logged.
 */
#include "ar/Test_clickBuilding.h"

#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/UiRoot.h"

ENGINE_REGISTER_COMPONENT(Test_clickBuilding);

void Test_clickBuilding::Start() {
    if (!GetComponent<toolkit::Label>())
        engine::Log::Warning("Test_clickBuilding: add a Label to its object to see the names of the objects hit", this);
}

void Test_clickBuilding::Update() {
    if (engine::Input::GetButtonDown("Fire1")) {
        engine::Log::Debug("Pressed Fire1", this);
        engine::RaycastHit hit;
        engine::Camera* camera = engine::Camera::main();
        if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) {
            const std::string& name = hit.collider->gameObject()->name();
            engine::Log::Debug("Hit " + name, this);
            m_Message = name;
            // Each hit restarts the full countdown; a press that misses leaves the old name and
            // its remaining time alone.
            m_Time = kShowSeconds;
        }
    }
    m_Time -= engine::Time::deltaTime();
    if (m_Time < 0) m_Message.clear();
    else engine::FrameLoop::WakeWithin(m_Time);
}

void Test_clickBuilding::OnGUI() {
    auto* label = GetComponent<toolkit::Label>();
    if (!label) return;
    label->color(engine::Color{1, 0, 0, 1});
    label->fontSize(kFontSize);
    label->alignment(toolkit::TextAlignment::Center);
    label->pivot(toolkit::Pivot::Top);
    label->enabled(m_Time > 0);
    label->text(m_Time > 0 ? m_Message : std::string());
    if (toolkit::UiRoot* root = label->root()) {
        engine::Rect screen = root->visibleRect();
        // The middle of the top edge: a visible rect with x -640, y -360, width 1280 and height
        // 720 gives (0, 360). With the pivot at the top, the text hangs down from there.
        transform().localPosition({screen.x + screen.width / 2, screen.y + screen.height, 0});
    }
}

void Test_clickBuilding::Reflect(engine::Reflector& r) {
    r("m_Message", m_Message);
    r("m_Time", m_Time);
}
