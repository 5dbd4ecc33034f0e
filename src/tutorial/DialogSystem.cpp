// Index: instance and lifecycle; seen list; tutorial flag; playback (story start, takes, next,
// no); keeping a story able to go on; switching tap areas; highlights; reflection and messages.
#include "tutorial/DialogSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "board/Landmark.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"
#include "tutorial/ARDialogTrigger.h"
#include "ui/GUI_MainPanel.h"
#include "ui/GUI_PanelManager.h"
#include "ui/UIImageButton_SS.h"

ENGINE_REGISTER_COMPONENT(DialogSystem);

namespace {

std::string CurrentPanelName() {
    // Gives an empty name when there is no panel manager or no current panel; the callers treat
    // that as having no screen.
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    return panels && panels->m_CurrentPanel ? panels->m_CurrentPanel->m_Name : std::string();
}

GUI_MainPanel* PanelNamed(const std::string& name) {
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    return panels ? panels->GetPanelByName(name) : nullptr;
}

// Sub-panels may lie inside each other (a drawer inside its screen); a control counts once.
void AppendTapAreasBelow(const GUI_Panel& sub, std::vector<toolkit::TapArea*>& out) {
    // Inactive objects are included, so a control that is hidden now is also switched and is found
    // under its name.
    if (engine::SceneObject* o = sub.gameObject())
        for (toolkit::TapArea* t : o->GetComponentsInChildren<toolkit::TapArea>(engine::Inactive::Include))
            if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
}

// The tap areas of the overlay on show, below its first sub-panel.
std::vector<toolkit::TapArea*> AdditionalControls() {
    std::vector<toolkit::TapArea*> out;
    if (GUI_PanelManager* panels = GUI_PanelManager::instance())
        for (auto& extra : panels->m_AdditionalPanel)
            if (extra && !extra->m_SubPanels.empty()) AppendTapAreasBelow(extra->m_SubPanels.front(), out);
    return out;
}

std::vector<toolkit::TapArea*> SubPanelControls(GUI_MainPanel& panel) {
    std::vector<toolkit::TapArea*> out;
    for (const GUI_Panel& sub : panel.m_SubPanels) AppendTapAreasBelow(sub, out);
    return out;
}

// The boxes that take taps on a landmark's board object: its colliders and any tap areas.
std::vector<engine::Component*> LandmarkBoxes(const Landmark& landmark) {
    // Colliders and tap areas are returned under their common base, since switching them on or off
    // works the same for both. A landmark without a board object gives an empty list.
    std::vector<engine::Component*> out;
    engine::SceneObject* o = landmark.m_Instance.get();
    if (!o) return out;
    for (auto* c : o->GetComponentsInChildren<engine::Collider>(engine::Inactive::Include)) out.push_back(c);
    for (auto* t : o->GetComponentsInChildren<toolkit::TapArea>(engine::Inactive::Include)) out.push_back(t);
    return out;
}

// A whole decimal number, sign allowed, nothing else.
bool ParseId(std::string_view piece, int32_t& out) {
    // The parse stops at the first character that does not fit, so "12x" reads 12 but fails the
    // comparison with the end. A number too large for int32_t fails through the error code, and so
    // does a leading blank.
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    return ec == std::errc() && end == piece.data() + piece.size();
}

}  // namespace

DialogSystem* DialogSystem::instance() { return engine::Singleton<DialogSystem>::instance(); }

void DialogSystem::Start() {
    if (!m_Dialog) engine::Log::Debug("Missing Dialog", this);
    else m_Dialog->HideBoxes();
    // Empties only the list in memory. The one stored in Prefs stays as it is until
    // SaveSeenStories next writes over it.
    ClearShownStorys();
}

void DialogSystem::Update() {
    if (m_SkipTutorial) return;
    // A story id of -1 means that no story is running. Each update therefore either looks for a
    // story to start or watches over the running one, never both.
    if (m_CurrentStory.m_StoryID == -1) CheckStoryStart(false);
    else KeepStoryGoing();
    // The developer shortcut that forgets the seen stories needs a left Shift key, which the
    // engine's input does not have yet.
}

// ---------------------------------------------------------------- seen list

void DialogSystem::SaveSeenStories() {
    // Writes pairs of player and story, each number followed by a comma: stories 3 and 7 seen by
    // player 0 become "0,3,0,7,". The text replaces what was stored before.
    std::string text;
    for (const ShownStories& s : m_ShownStories)
        text += std::to_string(s.m_PlayerID) + "," + std::to_string(s.m_StoryID) + ",";
    engine::Prefs::SetString(kSeenStoriesKey, text);
}

// Adds the stored entries to the list in memory without clearing it, so loading twice doubles
// them. CheckIfStoryWasShown looks only for a first match and is not affected by duplicates.
void DialogSystem::LoadSeenStories() {
    if (!engine::Prefs::HasKey(kSeenStoriesKey)) return;
    const std::string text = engine::Prefs::GetString(kSeenStoriesKey);
    std::vector<std::string_view> pieces;
    // The pieces are views into `text`, which therefore has to stay unchanged until they are all
    // parsed.
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        // Empty pieces are dropped, which takes care of the comma at the end of the stored text.
        if (!piece.empty()) pieces.push_back(piece);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // Reads in pairs and ignores a last piece without a partner: "0,3,0," gives the one entry of
    // player 0 and story 3.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        int32_t player = 0, story = 0;
        if (!ParseId(pieces[i], player) || !ParseId(pieces[i + 1], story)) {
            engine::Log::Warning("The stored seen stories are damaged at \"" + std::string(pieces[i]) + "," +
                                     std::string(pieces[i + 1]) + "\"; the entries after it are ignored.",
                                 this);
            return;
        }
        m_ShownStories.emplace_back(player, story);
    }
}

void DialogSystem::ClearShownStorys() {
    m_ShownStories.clear();
    m_bTUTFIRSTPASSW_shown = false;
}

bool DialogSystem::CheckIfStoryWasShown(int32_t StoryID) const {
    // Looks only at entries of player 0, the player under which EndStory, No and LeaveStory record
    // their stories.
    for (const ShownStories& s : m_ShownStories)
        if (s.m_PlayerID == 0 && s.m_StoryID == StoryID) return true;
    return false;
}

// ---------------------------------------------------------------- tutorial flag

void DialogSystem::SkipTutorial() {
    m_bTUTFIRSTPASSW_shown = false;
    // The take has to be undone here, because Update does nothing once m_SkipTutorial is set and
    // controls left switched off would not be given back by it. The story is not recorded as seen.
    UndoTake();
    DropStory();
    m_SkipTutorial = true;
}

const Character* DialogSystem::GetCharacter(const std::string& Name) const {
    // The pointer leads into m_Characters and holds only until that list changes, which is why
    // TakeEnterOperation stores a copy.
    for (const Character& c : m_Characters)
        if (c.m_CharcterName == Name) return &c;
    return nullptr;
}

// ---------------------------------------------------------------- playback

void DialogSystem::CheckStoryStart(bool CheckAlsoSamePanel) {
    const std::string current = CurrentPanelName();
    // Normally a story starts only when the panel changes. The callers that have just closed a
    // story pass true, since a follow-up for the same panel would otherwise not get its turn.
    if (current == m_ActivePanel && !CheckAlsoSamePanel) return;
    if (!m_ActivePanel.empty()) SetStatusOfPanelCollider(PanelNamed(m_ActivePanel), true);
    m_ActivePanel = current;
    for (const Story& story : m_Storys) {
        // The first story in list order that fits is started, so the order of m_Storys decides
        // between several for one panel. Stories with a mastered level set are passed over here.
        if (story.m_StartOnShowPanel != m_ActivePanel || story.m_StartOnLevelMastered != -1) continue;
        if (!story.m_bShowAgain && CheckIfStoryWasShown(story.m_StoryID)) continue;
        if (story.m_Takes.empty()) {
            engine::Log::Warning("Story " + std::to_string(story.m_StoryID) + " for panel \"" + m_ActivePanel +
                                     "\" has no takes; give it at least one. It is skipped.",
                                 this);
            continue;
        }
        // The running story is a copy, so a later change to m_Storys does not reach it.
        m_CurrentStory = story;
        m_CurrentTake = 0;
        TakeEnterOperation();
        return;
    }
}

void DialogSystem::TakeEnterOperation() {
    // Also covers the time without a story, when m_CurrentTake is -1.
    if (m_CurrentTake < 0 || m_CurrentTake >= static_cast<int>(m_CurrentStory.m_Takes.size())) return;
    // A copy: showing the dialog can reach code that changes the running story.
    const Take take = m_CurrentStory.m_Takes[static_cast<size_t>(m_CurrentTake)];
    GUI_MainPanel* panel = m_ActivePanel.empty() ? nullptr : PanelNamed(m_ActivePanel);
    m_fOutOfReach = 0;
    m_bTakeReleased = false;

    if (!take.m_HighLightButton.empty()) {
        DeleteHighLightObjects();
        for (const HighLight& h : take.m_HighLightButton) SetHighLightOfElement(panel, h);
    }
    // Landmarks are switched off in every take, not only in those that block all buttons. The two
    // calls of SwitchOnLandmarks below have to follow this, or the landmarks the take needs would
    // be off again.
    SwitchOffEveryLandmark();
    if (take.m_bDeaktivateAllButtons) {
        SetStatusOfPanelCollider(panel, false);
        // The board's location points are controls of the screen too: a tap on one chooses a move.
        std::vector<std::string> keep = take.m_ActivateButton;
        keep.push_back(take.m_NextTakeOnButton);
        SwitchOffBoardPoints(keep);
    }
    if (!take.m_ActivateLandMark.empty()) SwitchOnLandmarks(take.m_ActivateLandMark, MoveOn::No);
    if (!take.m_NextTakeOnLandMark.empty()) SwitchOnLandmarks(take.m_NextTakeOnLandMark, MoveOn::OnTap);
    if (!take.m_NextTakeOnARFocus.empty()) {
        RemoveARFocusTrigger();
        m_ARFocusTrigger = engine::SceneObject::Create("ARFOCUSTRIGGER");
        m_ARFocusTrigger->AddComponent<ARDialogTrigger>()->TrackObjectNamed(take.m_NextTakeOnARFocus);
    }
    if (!take.m_DialogText.empty()) {
        if (!m_Dialog) engine::Log::Error("Dialog does not exist", this);
        else m_Dialog->ShowDialog(take.m_DialogText, take.m_bShowDialogEndButton, take.m_bShowDialogNoButton, take.m_Charakter);
    } else if (Dialog* dialog = m_Dialog.get()) {
        // The last take's words no longer hold, and its box would cover what this take is about.
        dialog->HideBoxes();
    }
    // Comes after the switching off of the whole panel above, from which it exempts the named
    // controls; in the opposite order they would end up switched off.
    for (const std::string& name : take.m_ActivateButton) SetStatusOfElement(panel, name, true);
    // The handler does not switch its control on. A take that blocks all buttons has to name this
    // one in m_ActivateButton as well, unless it is one of the dialog buttons, which are enabled
    // when their status is set.
    if (!take.m_NextTakeOnButton.empty() && panel)
        for (toolkit::TapArea* t : ControlsOf(*panel))
            if (t->name() == take.m_NextTakeOnButton) {
                engine::Log::Debug("Found" + take.m_NextTakeOnButton, this);
                AddNextTakeHandler(*t->gameObject());
            }
    // A move chosen by a tap on the board's point does what the list's button of that name does.
    if (!take.m_NextTakeOnButton.empty()) AddBoardPointHandlers(take.m_NextTakeOnButton);
    // The name "none" leaves the character of the earlier take in place, while a name that is not
    // in m_Characters clears it.
    if (take.m_Charakter != "none") {
        const Character* c = GetCharacter(take.m_Charakter);
        m_CurrentCharacter = c ? std::optional<Character>(*c) : std::nullopt;
    }
    // Done last, because the box has to avoid the highlights made above and its size depends on
    // the text that ShowDialog has just set.
    PlaceDialogBox(panel);
}

void DialogSystem::NextTake() {
    engine::Log::Debug("NextTake", this);
    const int count = static_cast<int>(m_CurrentStory.m_Takes.size());
    if (m_CurrentTake < count) {
        // The old take is cleared away completely before the index moves and the next one is
        // entered, so the new take switches and records controls from their normal state. With 3
        // takes, leaving take 2 raises the index to 3, nothing more is entered, and EndStory
        // follows.
        DeleteHighLightObjects();
        RemoveNextTakeScripts();
        RemoveARFocusTrigger();
        if (!m_Dialog) engine::Log::Debug("Missing Dialog", this);
        ++m_CurrentTake;
        ReactivateCollider();
        SetDialogOkayButtons(false);
        SetDialogNoButtons(false);
        if (m_CurrentTake < count) TakeEnterOperation();
    }
    if (m_CurrentTake >= count) EndStory();
}

void DialogSystem::EndStory() {
    engine::Log::Debug("ENDSotry", this);
    // The entry is made before DropStory, which resets the story and its id. It also has to be in
    // the list before CheckStoryStart, or the story just finished could be picked again at once.
    m_ShownStories.emplace_back(0, m_CurrentStory.m_StoryID);
    DropStory();
    SaveSeenStories();
    CheckStoryStart(true);
}

void DialogSystem::No() {
    RemoveARFocusTrigger();
    m_ShownStories.emplace_back(0, m_CurrentStory.m_StoryID);
    DropStory();
    CheckStoryStart(true);
}

// Resets the playback state and hides the boxes, but gives no controls back and removes no
// highlights or handlers. That is the work of UndoTake, or of the clearing steps in NextTake,
// which use their own lists and not the story.
void DialogSystem::DropStory() {
    m_CurrentStory = Story{};
    m_CurrentTake = -1;
    m_fOutOfReach = 0;
    m_bTakeReleased = false;
    m_CurrentCharacter.reset();
    if (Dialog* dialog = m_Dialog.get()) dialog->HideBoxes();
}

void DialogSystem::SetDialogOkayButtons(bool _Status) {
    for (auto& button : m_DialogButtonOkay)
        if (engine::SceneObject* o = button.get()) {
            o->SetActive(_Status);
            // The tap area is enabled whatever the status: a take that blocks all buttons may have
            // switched it off just before, and the button would then be shown but dead to taps.
            if (auto* tap = o->GetComponent<toolkit::TapArea>()) tap->enabled(true);
        }
}

void DialogSystem::SetDialogNoButtons(bool _Status) {
    for (auto& button : m_DialogButtonNo)
        if (engine::SceneObject* o = button.get()) {
            o->SetActive(_Status);
            // Enabled in both cases for the same reason as the okay button's tap area.
            if (auto* tap = o->GetComponent<toolkit::TapArea>()) tap->enabled(true);
        }
}

// ---------------------------------------------------------------- keeping a story able to go on

void DialogSystem::KeepStoryGoing() {
    if (m_CurrentTake < 0 || m_CurrentTake >= static_cast<int>(m_CurrentStory.m_Takes.size())) return;
    // The story's screen was left by a way the take did not close (a hand-over, the end of the
    // game): the story is over, as if finished, and the new screen may start its own.
    if (CurrentPanelName() != m_ActivePanel) {
        engine::Log::Info("Story " + std::to_string(m_CurrentStory.m_StoryID) + " ends at take " +
                              std::to_string(m_CurrentTake) + ": its screen \"" + m_ActivePanel + "\" was left.",
                          this);
        LeaveStory();
        return;
    }
    const Take& take = m_CurrentStory.m_Takes[static_cast<size_t>(m_CurrentTake)];
    GUI_MainPanel* panel = m_ActivePanel.empty() ? nullptr : PanelNamed(m_ActivePanel);
    // Repeated at every update, since the controls to be avoided can move, appear or vanish while
    // the take is running.
    PlaceDialogBox(panel);
    // A take without such a button moves on in another way, by a landmark, by the camera's focus
    // or by the dialog, and needs no watch on a control.
    if (take.m_NextTakeOnButton.empty() || !panel) return;
    bool reachable = false, madeAgain = false;
    // Looks at all controls of the name, because one of several is enough. The presence of a
    // handler tells those that were there at entry from those made since.
    for (toolkit::TapArea* t : ControlsOf(*panel)) {
        if (t->name() != take.m_NextTakeOnButton || !Reachable(*t)) continue;
        if (t->gameObject()->GetComponent<GUI_NextTakeOnButton>()) reachable = true;
        else madeAgain = true;  // handlers go on every control of the name at entry: this one is new
    }
    // A new control carries no handler, so a tap on it would not move the story on. Entering the
    // take again gives it one.
    if (!reachable && madeAgain) {
        ReenterTake();
        return;
    }
    if (reachable) {
        // One reachable moment starts the count again, so only an unbroken time out of reach frees
        // the controls.
        m_fOutOfReach = 0;
        if (m_bTakeReleased) ReenterTake();  // it is back: the take holds the screen again
        return;
    }
    m_fOutOfReach += engine::Time::deltaTime();
    if (!m_bTakeReleased && m_fOutOfReach >= kOutOfReachSeconds) {
        engine::Log::Info("Story " + std::to_string(m_CurrentStory.m_StoryID) + ", take " +
                              std::to_string(m_CurrentTake) + ": \"" + take.m_NextTakeOnButton +
                              "\" is out of reach; the screen's controls are free until it is back.",
                          this);
        // Only the switched-off controls are given back. The handlers, highlights and dialog stay,
        // and m_bTakeReleased remembers that the take has to be entered again once its button
        // returns.
        ReactivateCollider();
        m_bTakeReleased = true;
    }
    // Tells the frame loop how much of the waiting time is left, so the release does not have to
    // wait for some other event. Once the take is released there is nothing left to time.
    if (!m_bTakeReleased) engine::FrameLoop::WakeWithin(kOutOfReachSeconds - m_fOutOfReach);
}

bool DialogSystem::Reachable(const toolkit::TapArea& control) {
    const engine::SceneObject* o = control.gameObject();
    if (!o || !o->activeInHierarchy() || !control.enabled()) return false;
    // An object outside any UI root gets no screen test: being active and enabled is enough.
    if (!toolkit::UiRoot::Of(*o)) return true;
    if (!toolkit::Widget::IsVisible(*o)) return false;  // faded out with its panel
    const std::optional<engine::Vector2> point = toolkit::EventSystem::ScreenPointOf(*o);
    if (!point || point->x < 0 || point->y < 0 || point->x > static_cast<float>(engine::Screen::width()) ||
        point->y > static_cast<float>(engine::Screen::height()))
        return false;
    // The last test asks what a tap at that point would really hit. If something else lies on top,
    // the control counts as out of reach although it is visible and enabled.
    engine::SceneObject* hit = toolkit::EventSystem::HitTest(*point);
    return hit && hit->transform().IsChildOf(o->transform());
}

void DialogSystem::LeaveStory() {
    // Unlike EndStory, this can interrupt a take in the middle, so its highlights, handlers,
    // trigger and switched-off controls have to be cleared first.
    UndoTake();
    // A story shown again at every showing would only pile up entries.
    if (!m_CurrentStory.m_bShowAgain) m_ShownStories.emplace_back(0, m_CurrentStory.m_StoryID);
    DropStory();
    SaveSeenStories();
    CheckStoryStart(true);
}

// Works from the lists of what was made and switched, not from the take's own data. The story and
// the take index stay as they are, which ReenterTake relies on.
void DialogSystem::UndoTake() {
    DeleteHighLightObjects();
    RemoveNextTakeScripts();
    RemoveARFocusTrigger();
    ReactivateCollider();
    SetDialogNoButtons(false);
    SetDialogOkayButtons(false);
}

void DialogSystem::ReenterTake() {
    UndoTake();
    // Entering also resets the time out of reach and the released mark, so the watch in
    // KeepStoryGoing starts from zero.
    TakeEnterOperation();
}

void DialogSystem::PlaceDialogBox(GUI_MainPanel* panel) {
    Dialog* dialog = m_Dialog.get();
    if (!dialog || m_CurrentTake < 0 || m_CurrentTake >= static_cast<int>(m_CurrentStory.m_Takes.size())) return;
    const Take& take = m_CurrentStory.m_Takes[static_cast<size_t>(m_CurrentTake)];
    std::vector<engine::Rect> avoid;
    // The controls it points at and the ones it leaves usable (the capture take's keypad).
    auto named = [&](const std::string& name) {
        if (std::any_of(take.m_HighLightButton.begin(), take.m_HighLightButton.end(),
                        [&](const HighLight& h) { return h.m_GUIElementName == name; }))
            return true;
        return name != "Dialog" && std::find(take.m_ActivateButton.begin(), take.m_ActivateButton.end(), name) !=
                                       take.m_ActivateButton.end();
    };
    if (panel)
        for (toolkit::TapArea* t : ControlsOf(*panel))
            if (t->gameObject()->activeInHierarchy() && named(t->name())) avoid.push_back(t->virtualRect());
    // The highlight copies are avoided as well, since an arrow beside a control can reach beyond
    // the control's own rectangle.
    for (auto& copy : m_HighlightInstances)
        if (engine::SceneObject* o = copy.get())
            for (toolkit::Widget* w : o->GetComponentsInChildren<toolkit::Widget>(engine::Inactive::Exclude))
                if (w->width() > 0 && w->height() > 0) avoid.push_back(w->virtualRect());
    dialog->PlaceBox(avoid);
}

// ---------------------------------------------------------------- switching tap areas

std::vector<toolkit::TapArea*> DialogSystem::ControlsOf(GUI_MainPanel& GMP) {
    // Collected anew at each call, so controls made or removed since the last call are taken into
    // account. A control found in both the panel and the overlay is listed once.
    std::vector<toolkit::TapArea*> out = SubPanelControls(GMP);
    for (toolkit::TapArea* t : AdditionalControls())
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

void DialogSystem::Switch(engine::Component& box, bool on, Record record) {
    box.enabled(on);
    // Recording means that ReactivateCollider will switch the box on later, whichever way it is
    // switched here.
    if (record == Record::Yes) m_DeaktivatedCollider.emplace_back(&box);
}

void DialogSystem::SetStatusOfPanelCollider(GUI_MainPanel* GMP, bool Status) {
    if (!GMP) return;
    for (toolkit::TapArea* t : ControlsOf(*GMP))
        if (t->enabled() != Status) Switch(*t, Status, Record::Yes);
}

void DialogSystem::SetStatusOfElement(GUI_MainPanel* GMP, const std::string& ElementName, bool Status) {
    if (!GMP) return;
    // Changes every control of that name and records none, so ReactivateCollider does not learn of
    // a change made here.
    for (toolkit::TapArea* t : ControlsOf(*GMP))
        if (t->name() == ElementName) Switch(*t, Status, Record::No);
}

void DialogSystem::ReactivateCollider() {
    // A control can have been destroyed since it was recorded, so each reference is tested. The
    // same box may be listed more than once, which does no harm because enabling it again changes
    // nothing.
    for (auto& box : m_DeaktivatedCollider)
        if (engine::Component* c = box.get()) {
            // A button that its screen disabled meanwhile stays off: its tap area follows that state.
            if (auto* button = c->gameObject()->GetComponent<UIImageButton_SS>(); button && button->disabled()) continue;
            c->enabled(true);
        }
    m_DeaktivatedCollider.clear();
}

void DialogSystem::SwitchOffEveryLandmark() {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& landmark : map->m_Landmarks)
        if (landmark)
            for (engine::Component* box : LandmarkBoxes(*landmark)) Switch(*box, false, Record::Yes);
}

void DialogSystem::SwitchOnLandmarks(const std::string& name, MoveOn moveOn) {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& landmark : map->m_Landmarks) {
        if (!landmark || landmark->m_sLandmarkName != name) continue;
        for (engine::Component* box : LandmarkBoxes(*landmark)) {
            Switch(*box, true, Record::No);
            // A landmark with several boxes can have two on the same object; AddNextTakeHandler
            // then adds only one handler.
            if (moveOn == MoveOn::OnTap) AddNextTakeHandler(*box->gameObject());
        }
    }
}

void DialogSystem::AddBoardPointHandlers(const std::string& name) {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& w : map->m_Waypoints) {
        engine::SceneObject* o = w ? w->m_Instance.get() : nullptr;
        // Points are matched by the name of their board object. The handlers go on the objects
        // that hold the colliders, which may be children of the point.
        if (!o || o->name() != name) continue;
        for (auto* c : o->GetComponentsInChildren<engine::Collider>(engine::Inactive::Include))
            AddNextTakeHandler(*c->gameObject());
    }
}

void DialogSystem::SwitchOffBoardPoints(const std::vector<std::string>& keep) {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& w : map->m_Waypoints) {
        engine::SceneObject* o = w ? w->m_Instance.get() : nullptr;
        if (!o || std::find(keep.begin(), keep.end(), o->name()) != keep.end()) continue;
        // As with the panels, only colliders that are on are switched and recorded, so one that
        // was already off is not switched on at the end of the take.
        for (auto* c : o->GetComponentsInChildren<engine::Collider>(engine::Inactive::Include))
            if (c->enabled()) Switch(*c, false, Record::Yes);
    }
}

void DialogSystem::AddNextTakeHandler(engine::SceneObject& object) {
    // Keeps to one handler per object. One that is already there is not recorded again, so each
    // handler appears once in the list that RemoveNextTakeScripts works through.
    if (object.GetComponent<GUI_NextTakeOnButton>()) return;
    m_NextTakeOnButtonScripts.emplace_back(object.AddComponent<GUI_NextTakeOnButton>());
}

void DialogSystem::RemoveNextTakeScripts() {
    // Destroyed immediately because the next take is often entered within the same call. A handler
    // still waiting for its removal would be found by AddNextTakeHandler, which would then add no
    // new one, and the button would be left without a handler.
    for (auto& handler : m_NextTakeOnButtonScripts)
        if (GUI_NextTakeOnButton* h = handler.get()) engine::DestroyImmediate(h);
    m_NextTakeOnButtonScripts.clear();
}

// A trigger left behind would move on some later take when its object comes into view, so it
// goes with the take that made it.
void DialogSystem::RemoveARFocusTrigger() {
    if (engine::SceneObject* o = m_ARFocusTrigger.get()) engine::Destroy(o);
    // The reference is emptied at once, so a trigger made right afterwards is not confused with
    // the old one.
    m_ARFocusTrigger = nullptr;
}

// ---------------------------------------------------------------- highlights

void DialogSystem::SetHighLightOfElement(GUI_MainPanel* GMP, const HighLight& h) {
    if (!GMP) return;
    const engine::Template* prefab = HighlightTemplate(h.m_HighlightType);
    if (!prefab) return;
    // Every control of the name gets its own copy, so a name used twice is marked twice.
    for (toolkit::TapArea* t : SubPanelControls(*GMP)) {
        if (t->name() != h.m_GUIElementName) continue;
        engine::SceneObject* copy = PlaceHighlight(*prefab, *t, h.m_Position);
        if (!copy) continue;
        engine::Transform* parent = t->transform().parent();
        engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        // The first flag lifts the copy to the control's grandparent and the second one level
        // higher, but the second has an effect only together with the first. The world placement
        // is kept, so the copy changes its parent and not its place.
        if (h.m_Parent && grandparent) {
            copy->transform().SetParent(grandparent, engine::KeepWorld::Yes);
            if (h.m_Parent2 && grandparent->parent())
                copy->transform().SetParent(grandparent->parent(), engine::KeepWorld::Yes);
        }
        m_HighlightInstances.emplace_back(copy);
    }
    // Controls of the overlay are placed the same way, beside their own tap areas, and stay
    // with the control's parent.
    for (toolkit::TapArea* t : AdditionalControls())
        if (t->name() == h.m_GUIElementName)
            if (engine::SceneObject* copy = PlaceHighlight(*prefab, *t, h.m_Position))
                m_HighlightInstances.emplace_back(copy);
}

// A copy on the control's parent at the control's place; left and right put it at that edge
// of the control's tap area (in the control's scale), the left one mirrored to face it.
engine::SceneObject* DialogSystem::PlaceHighlight(const engine::Template& prefab, const toolkit::TapArea& control,
                                                  HighLight::Position position) {
    engine::SceneObject* copy = engine::Instantiate(prefab);
    if (!copy) return nullptr;
    engine::Transform& c = copy->transform();
    const engine::Transform& target = control.transform();
    c.position(target.position());
    c.rotation(engine::Quaternion::identity());
    // The parent is set before the local scale and position, because both are meant in the space
    // of the control's parent. The final local position replaces the world position copied above.
    c.SetParent(target.parent(), engine::KeepWorld::Yes);
    c.localScale(engine::Vector3::one());
    engine::Vector3 p = target.localPosition();
    const engine::Rect box = control.localRect();
    const float scaleX = target.localScale().x;
    // With the control at x = 10, a tap area from -50 to 50 and a scale of 2, the right edge lies
    // at 10 + 50 * 2 = 110 and the left edge at 10 - 50 * 2 = -90.
    if (position == HighLight::Position::right) {
        p.x += (box.x + box.width) * scaleX;
    } else if (position == HighLight::Position::left) {
        p.x += box.x * scaleX;
        c.localScale({-1, 1, 1});
    } else {
        // A frame sits on the tap area itself, whose middle need not be the object's, and
        // takes its size with a margin.
        const float scaleY = target.localScale().y;
        p.x += (box.x + box.width / 2) * scaleX;
        p.y += (box.y + box.height / 2) * scaleY;
        // The absolute scale is used because a mirrored control has a negative one, which would
        // give the frame a negative size. The margin is added after scaling, so it is equally wide
        // on controls of any scale.
        if (auto* frame = copy->GetComponent<toolkit::Sprite>())
            frame->size({box.width * std::fabs(scaleX) + 2 * kFrameMargin, box.height * std::fabs(scaleY) + 2 * kFrameMargin});
    }
    c.localPosition(p);
    return copy;
}

const engine::Template* DialogSystem::HighlightTemplate(int32_t type) {
    // The type is an index into the list, so the range has to be tested before the slot is read. A
    // slot that exists but holds no template counts as missing too.
    if (type < 0 || type >= static_cast<int32_t>(m_HightlightsPrefabs.size()) || !m_HightlightsPrefabs[type]) {
        engine::Log::Error("No highlight template " + std::to_string(type) + " in m_HightlightsPrefabs (" +
                               std::to_string(m_HightlightsPrefabs.size()) + " set); the highlight is left out.",
                           this);
        return nullptr;
    }
    return &m_HightlightsPrefabs[static_cast<size_t>(type)];
}

void DialogSystem::DeleteHighLightObjects() {
    // A copy may already have gone with the control's parent under which it was placed, so each
    // reference is tested before it is destroyed.
    for (auto& copy : m_HighlightInstances)
        if (engine::SceneObject* o = copy.get()) engine::Destroy(o);
    m_HighlightInstances.clear();
}

// ---------------------------------------------------------------- reflection and messages

void DialogSystem::Reflect(engine::Reflector& r) {
    // The current character, the camera focus trigger, the time out of reach and the released mark
    // are not listed, so a reflector does not see them.
    r("m_SkipTutorial", m_SkipTutorial);
    r("m_Storys", m_Storys);
    r("m_ShownStories", m_ShownStories);
    r("m_Characters", m_Characters);
    r("m_bTUTFIRSTPASSW_shown", m_bTUTFIRSTPASSW_shown);
    r("m_CurrentStory", m_CurrentStory);
    r("m_CurrentTake", m_CurrentTake);
    r("m_ActivePanel", m_ActivePanel);
    r("m_Dialog", m_Dialog);
    r("m_DialogButtonOkay", m_DialogButtonOkay);
    r("m_DialogButtonNo", m_DialogButtonNo);
    r("m_HightlightsPrefabs", m_HightlightsPrefabs);
    r("m_HighlightInstances", m_HighlightInstances);
    r("m_DeaktivatedCollider", m_DeaktivatedCollider);
    r("m_NextTakeOnButtonScripts", m_NextTakeOnButtonScripts);
}

const engine::MethodTable* DialogSystem::Methods() const {
    // Built once, at the first call, and shared by all later ones, so the returned pointer stays
    // valid.
    static const engine::MethodTable table = engine::MethodTable::For<DialogSystem>()
        .Add("NextTake", &DialogSystem::NextTake)
        .Add("No", &DialogSystem::No)
        .Add("SkipTutorial", &DialogSystem::SkipTutorial)
        .Add("ClearShownStorys", &DialogSystem::ClearShownStorys)
        .Add("LoadStorys", &DialogSystem::LoadStorys)
        .Add("SaveSeenStories", &DialogSystem::SaveSeenStories)
        .Add("LoadSeenStories", &DialogSystem::LoadSeenStories)
        .Add("SetDialogOkayButtons", &DialogSystem::SetDialogOkayButtons)
        .Add("SetDialogNoButtons", &DialogSystem::SetDialogNoButtons)
        .Add("CheckStoryStart", &DialogSystem::CheckStoryStart)
        .Add("DeleteHighLightObjects", &DialogSystem::DeleteHighLightObjects)
        .Add("RemoveNextTakeScripts", &DialogSystem::RemoveNextTakeScripts)
        .Add("RemoveARFocusTrigger", &DialogSystem::RemoveARFocusTrigger)
        .Add("ReactivateCollider", &DialogSystem::ReactivateCollider);
    return &table;
}
