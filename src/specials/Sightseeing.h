// The landmark inspection: info buttons on the landmarks near the fugitive's recent locations;
// a tapped landmark gets an answer at its model, "is here", "was here" or "not here", with the
// location points around it shown when he is or was there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

class Sightseeing : public engine::Component {
    ENGINE_COMPONENT(Sightseeing)
public:
    // none: not started yet; SelectLandmark: awaiting a tap; Calculate: within the tap's frame.
    enum class State { none = 0, SelectLandmark = 1, Calculate = 2, Displaying = 3 };

    // The one Sightseeing of the loaded scene, found on first use; null when the scene has none.
    static Sightseeing* instance();

    // Starts the special: info buttons on the landmarks near his recent locations, then waits
    // for a tap on a landmark.
    void StartSighseeing();
    // Works out and shows the answer for that landmark.
    void Calculate(int32_t _LandMarkID);
    // How many moves ago the fugitive last stood on `_Pos` (0: now), or -1 for never.
    int32_t CheckMovePos(int32_t _Pos) const;
    // Shows the answer display with that text at the selected landmark.
    void Display(const std::string& _sDisplayText);
    // Shows the location points of every waypoint near that landmark.
    void ShowLocationPoints(int32_t _iLandmarkID);
    // Removes the answer display and the info buttons; the state stays.
    void Clean();
    // Removes the info buttons; the state stays.
    void CleanInfo();

    // Handles a tap on a landmark while one is awaited.
    void Update() override;
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;
    // The methods that buttons and delayed calls may name.
    const engine::MethodTable* Methods() const override;

    int32_t m_iRoundsToConsider = 4;  // how many moves back the was-here answer reaches
    int32_t m_SelectedLandMarkId = -1;  // the landmark tapped last
    State m_State = State::none;
    engine::Template m_InfoButtonPrefab;  // needs a collider so that it can be tapped
    std::vector<engine::Ref<engine::SceneObject>> m_InfoButtonInsts;  // the info buttons on show
    engine::Template m_DisplayPrefab;  // carries a label among its children
    engine::Ref<engine::SceneObject> m_DisplayInst;  // the answer on show, if any
    engine::Ref<engine::Camera> m_ArCam;  // looked up on first use
    // Hears each answer's text as it is shown (the detectives' screen writes it into its info
    // text); not kept with the scene.
    std::function<void(const std::string&)> m_OnAnswer;

private:
    static constexpr int32_t kNever = 1000;
    std::vector<int32_t> RecentLandmarks() const;
    int32_t NearestVisit(int32_t landmarkId) const;
    void TutorialStepOnLandmark(const std::string& landmarkName) const;
    static void SetDisplayText(engine::SceneObject& display, const std::string& text);
};

ENGINE_ENUM_NAMES(Sightseeing::State, {Sightseeing::State::none, "none"},
                  {Sightseeing::State::SelectLandmark, "SelectLandmark"}, {Sightseeing::State::Calculate, "Calculate"},
                  {Sightseeing::State::Displaying, "Displaying"});
