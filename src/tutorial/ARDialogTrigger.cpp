/*
 * Counts down while a tracked board object is seen near the middle of the screen and then moves
 * the tutorial story on. Update finds the object by name if need be, checks tracking and position,
 * and lowers m_TimeRemain by the frame time. At zero it calls DialogSystem::NextTake and destroys
 * its own object.
 */
#include "tutorial/ARDialogTrigger.h"

#include <cmath>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"

ENGINE_REGISTER_COMPONENT(ARDialogTrigger);

engine::Camera* ARDialogTrigger::Cam() {
    if (!_Cam)
        if (engine::SceneObject* o = engine::Scene::Active().FindWithTag("MainCamera"))
            _Cam = o->GetComponent<engine::Camera>();
    return _Cam.get();
}

void ARDialogTrigger::TrackObjectNamed(std::string name) {
    m_NameToFind = std::move(name);
    m_ARObjectToTrack = engine::Scene::Active().FindByName(m_NameToFind, engine::Inactive::Include);
}

void ARDialogTrigger::Update() {
    if (!m_ARObjectToTrack && !m_NameToFind.empty())
        m_ARObjectToTrack = engine::Scene::Active().FindByName(m_NameToFind, engine::Inactive::Include);
    // A lost board or a missing object only halts the countdown; leaving the circle is what starts
    // it afresh.
    if (!BoardTracked() || !m_ARObjectToTrack) return;
    engine::Camera* camera = Cam();
    if (!camera) return;
    if (!InCentralCircle(*camera)) {
        m_TimeRemain = kHoldSeconds;
        return;
    }
    m_TimeRemain -= engine::Time::deltaTime();
    if (m_TimeRemain > 0) return engine::FrameLoop::WakeWithin(m_TimeRemain);
    // Raised again before NextTake, so a further update before the object is gone cannot fire a
    // second time.
    m_TimeRemain = 10000;
    if (DialogSystem* dialogs = DialogSystem::instance()) dialogs->NextTake();
    engine::Destroy(gameObject());
}

// The screen controller counts the seconds since the board was lost; a second or more counts as
// not tracked. Without a screen controller nothing is known to be tracked.
bool ARDialogTrigger::BoardTracked() const {
    GUIfunc* gui = GUIfunc::instance();
    return gui && gui->m_fTimeWithoutMarker < 1;
}

bool ARDialogTrigger::InCentralCircle(engine::Camera& camera) const {
    engine::Vector3 p = camera.WorldToScreenPoint(m_ARObjectToTrack->transform().position());
    // Behind the camera the projection is mirrored through the centre: not in the picture.
    if (p.z <= 0) return false;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float dx = p.x - w * 0.5f;
    const float dy = p.y - h * 0.5f;
    // The radius follows the width in both directions: a screen 1080 pixels wide gives 216 pixels,
    // upwards and downwards too.
    return std::sqrt(dx * dx + dy * dy) < kCircleShareOfWidth * w;
}

void ARDialogTrigger::Reflect(engine::Reflector& r) {
    r("m_MarkerActive", m_MarkerActive);
    r("m_ARObjectToTrack", m_ARObjectToTrack);
    r("m_TimeRemain", m_TimeRemain);
    r("_Cam", _Cam);
}
