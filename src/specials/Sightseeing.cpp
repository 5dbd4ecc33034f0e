/*
 * Answers whether the fugitive is, was or has not been near a landmark the player taps.
 * StartSighseeing opens the question and sets m_State to SelectLandmark, the one state in which
 * Update turns a tap into a ray, the ray into a landmark, and the landmark into a call of
 * Calculate. Calculate measures the landmark's waypoints against GameData's list of past
 * positions, in which the newest entry stands last, and passes the text to Display. Display moves
 * the state on to Displaying, so later taps are ignored until the special is started again.
 */
#include "specials/Sightseeing.h"

#include <algorithm>
#include <string>

#include "board/Landmark_mono.h"
#include "board/Map.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/toolkit/Label.h"
#include "rules/GameData.h"
#include "tutorial/DialogSystem.h"

ENGINE_REGISTER_COMPONENT(Sightseeing);

Sightseeing* Sightseeing::instance() { return engine::Singleton<Sightseeing>::instance(); }

void Sightseeing::StartSighseeing() {
    // The landmarks keep their colliders: a landmark model's only collider is on its own object,
    // and with it switched off the model could not be tapped for the answer (only its info
    // button, which stands on the recent landmarks alone), nor in history mode ever after. A tap
    // on the info button or on the model selects the same landmark.
    Map* map = Map::instance();
    // Takes away the answer and buttons of an earlier run first, or they would pile up beside the
    // new ones. The state is set before the map is checked, so taps are awaited even when no
    // button can be put up.
    Clean();
    m_State = State::SelectLandmark;
    if (!map) return;
    for (int32_t id : RecentLandmarks()) {
        Landmark* landmark = map->GetLandMarkByID(id);
        if (!landmark || !landmark->m_Instance) continue;
        engine::SceneObject* button = engine::Instantiate(m_InfoButtonPrefab, landmark->m_Instance.get());
        if (!button) continue;
        // Scale and position are relative to the landmark's model, the button's parent, so the
        // button sits at the model's origin whatever values the prefab carries.
        button->transform().localScale(engine::Vector3::one());
        button->transform().localPosition(engine::Vector3::zero());
        m_InfoButtonInsts.push_back(button);
    }
}

// The landmarks of his current location and up to m_iRoundsToConsider earlier ones, oldest first,
// each once.
std::vector<int32_t> Sightseeing::RecentLandmarks() const {
    // Empty when there is no game or map, and also when none of the positions looked at has a
    // landmark nearby.
    std::vector<int32_t> out;
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game || !map) return out;
    const auto& positions = game->m_NyxorLastPositions;
    // With 7 positions and m_iRoundsToConsider 4 this gives 7 - 4 - 1 = 2, so indexes 2 to 6 are
    // read: the current position and four earlier ones. With 3 positions it gives -2, which is
    // raised to 0. The cast to a signed type matters, since an unsigned size would wrap round to a
    // huge index instead.
    const long first = std::max(0L, static_cast<long>(positions.size()) - m_iRoundsToConsider - 1);
    for (size_t i = static_cast<size_t>(first); i < positions.size(); ++i) {
        Waypoint* wp = map->GetWaypoint(positions[i]);
        // An id of -1 marks a waypoint with no landmark nearby.
        if (!wp || wp->m_iNearbyLandmarkID == -1) continue;
        if (std::find(out.begin(), out.end(), wp->m_iNearbyLandmarkID) == out.end())
            out.push_back(wp->m_iNearbyLandmarkID);
    }
    return out;
}

void Sightseeing::Update() {
    // The camera is kept once found; while there is none, the search is repeated at each update.
    if (!m_ArCam)
        if (engine::SceneObject* cam = engine::Scene::Active().FindWithTag("MainCamera"))
            m_ArCam = cam->GetComponent<engine::Camera>();
    if (m_State != State::SelectLandmark || !engine::Input::GetButtonDown("Fire1")) return;
    engine::Log::Debug("Pressed", this);
    if (!m_ArCam) return;

    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(m_ArCam->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    engine::SceneObject* hitObject = hit.collider->gameObject();
    // The collider that was hit may belong to a child of the model, such as an info button, so the
    // landmark is looked for upwards from it.
    auto* mono = hitObject->GetComponentInParent<Landmark_mono>();
    // Only landmarks are named: a tap that reaches a location point may be the fugitive's move
    // (the state outlives the detectives' turn), and no log line names his location.
    if (!mono || !mono->m_Landmark) return;
    engine::Log::Debug("hit:" + hitObject->name(), this);
    engine::Log::Debug("Selected: " + hitObject->name(), this);

    m_SelectedLandMarkId = mono->m_Landmark->m_iLandmarkID;
    // The tutorial is told before the answer is worked out, so a take that waits for this landmark
    // has already moved on when Display runs.
    TutorialStepOnLandmark(mono->m_Landmark->m_sLandmarkName);
    Calculate(m_SelectedLandMarkId);
}

// Moves the story on only if a story is running, its current take exists and that take waits for
// exactly this landmark name. In other cases the tap has no effect on the tutorial.
void Sightseeing::TutorialStepOnLandmark(const std::string& landmarkName) const {
    DialogSystem* dialogs = DialogSystem::instance();
    if (!dialogs || dialogs->m_SkipTutorial) return;
    engine::Log::Debug("!skiptut", this);
    const Story& story = dialogs->m_CurrentStory;
    if (story.m_StoryID == -1) return;
    engine::Log::Debug("!stroyid != -1", this);
    const int take = dialogs->m_CurrentTake;
    if (take < 0 || take >= static_cast<int>(story.m_Takes.size())) return;
    if (story.m_Takes[static_cast<size_t>(take)].m_NextTakeOnLandMark != landmarkName) return;
    engine::Log::Debug("!landmark names same", this);
    dialogs->NextTake();
}

void Sightseeing::Calculate(int32_t _LandMarkID) {
    // The answer, its place and the points shown all belong to the landmark asked about.
    m_SelectedLandMarkId = _LandMarkID;
    // This state does not outlast the call: an unknown landmark sets it back to SelectLandmark,
    // and the other paths go through Display, which sets Displaying.
    m_State = State::Calculate;
    Map* map = Map::instance();
    Landmark* landmark = map ? map->GetLandMarkByID(_LandMarkID) : nullptr;
    if (!landmark) {
        engine::Log::Error("Sightseeing: the board has no landmark " + std::to_string(_LandMarkID) +
                               "; tap another landmark",
                           this);
        m_State = State::SelectLandmark;
        return;
    }
    const int32_t best = NearestVisit(_LandMarkID);
    const std::string& name = landmark->m_sLandmarkName;
    // Zero moves ago means he stands there now. Other values below kNever lie between 1 and
    // m_iRoundsToConsider.
    if (best == 0) {
        Display(map->LocaThis("$_Nyxor_IsHere") + name);
        ShowLocationPoints(_LandMarkID);
    } else if (best == kNever) {
        Display(map->LocaThis("$_Nyxor_NotHere") + name);
    } else {
        Display(map->LocaThis("$_Nyxor_WasHere") + name);
        ShowLocationPoints(_LandMarkID);
    }
}

// The fewest moves since he stood near the landmark, within m_iRoundsToConsider; kNever otherwise.
int32_t Sightseeing::NearestVisit(int32_t landmarkId) const {
    // Uses the map without a check, so it may be called only once the map is known to exist;
    // Calculate has by then found a landmark through it.
    int32_t best = kNever;
    for (auto& wp : Map::instance()->m_Waypoints) {
        if (!wp || wp->m_iNearbyLandmarkID != landmarkId) continue;
        const int32_t movesAgo = CheckMovePos(wp->m_iWaypointID);
        // Several waypoints can share a landmark, and the smallest count wins: visits 6 and 2
        // moves ago, with a reach of 4, give 2. The -1 for no visit has to be kept out, or it
        // would count as the smallest.
        if (movesAgo != -1 && movesAgo <= m_iRoundsToConsider && movesAgo < best) best = movesAgo;
    }
    return best;
}

int32_t Sightseeing::CheckMovePos(int32_t _Pos) const {
    GameData* game = GameData::instance();
    if (!game) return -1;
    const auto& positions = game->m_NyxorLastPositions;
    // Walks back from the newest entry, so the latest of several visits is found first. For
    // positions 12, 5, 9, 5 the waypoint 5 gives 0 and the waypoint 12 gives 3.
    for (size_t back = 0; back < positions.size(); ++back)
        if (positions[positions.size() - 1 - back] == _Pos) return static_cast<int32_t>(back);
    return -1;
}

void Sightseeing::Display(const std::string& _sDisplayText) {
    if (m_DisplayInst) Clean();
    CleanInfo();
    m_State = State::Displaying;
    Map* map = Map::instance();
    if (!map) return;
    m_DisplayInst = engine::Instantiate(m_DisplayPrefab, map->m_goScene.get());
    if (!m_DisplayInst) return;
    // The local position is copied without conversion, so the display stands at the model as long
    // as both are placed in the same parent space.
    if (Landmark* landmark = map->GetLandMarkByID(m_SelectedLandMarkId); landmark && landmark->m_Instance)
        m_DisplayInst->transform().localPosition(landmark->m_Instance->transform().localPosition());
    m_DisplayInst->transform().localScale({0.3f, 0.3f, 0.3f});
    SetDisplayText(*m_DisplayInst, _sDisplayText);
    // The listener is called last, and only when the display could be made.
    if (m_OnAnswer) m_OnAnswer(_sDisplayText);
}

// The first label on the display or below it shows the answer.
void Sightseeing::SetDisplayText(engine::SceneObject& display, const std::string& text) {
    if (auto* label = display.GetComponentInChildren<toolkit::Label>()) label->text(text);
}

void Sightseeing::ShowLocationPoints(int32_t _iLandmarkID) {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& wp : map->m_Waypoints)
        if (wp && wp->m_iNearbyLandmarkID == _iLandmarkID) map->ShowLocationPoint(wp->m_iWaypointID);
}

void Sightseeing::Clean() {
    if (m_DisplayInst) engine::Destroy(m_DisplayInst.get());
    // The reference is emptied at once, so a following Display does not depend on when the engine
    // removes the object.
    m_DisplayInst = nullptr;
    CleanInfo();
}

void Sightseeing::CleanInfo() {
    for (auto& button : m_InfoButtonInsts)
        if (button) engine::Destroy(button.get());
    m_InfoButtonInsts.clear();
}

void Sightseeing::Reflect(engine::Reflector& r) {
    r("m_iRoundsToConsider", m_iRoundsToConsider);
    r("m_SelectedLandMarkId", m_SelectedLandMarkId);
    r("m_State", m_State);
    r("m_InfoButtonPrefab", m_InfoButtonPrefab);
    r("m_InfoButtonInsts", m_InfoButtonInsts);
    r("m_DisplayPrefab", m_DisplayPrefab);
    r("m_DisplayInst", m_DisplayInst);
    r("m_ArCam", m_ArCam);
}

const engine::MethodTable* Sightseeing::Methods() const {
    // The strings are the names by which these methods are called from outside the code, so
    // changing one breaks whatever refers to it.
    static const engine::MethodTable table = engine::MethodTable::For<Sightseeing>()
        .Add("StartSighseeing", &Sightseeing::StartSighseeing)
        .Add("Calculate", &Sightseeing::Calculate)
        .Add("Display", &Sightseeing::Display)
        .Add("ShowLocationPoints", &Sightseeing::ShowLocationPoints)
        .Add("Clean", &Sightseeing::Clean)
        .Add("CleanInfo", &Sightseeing::CleanInfo);
    return &table;
}
