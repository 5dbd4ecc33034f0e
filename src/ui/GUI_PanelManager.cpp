/*
 * Looks a panel up by name, sets its m_bState and gives each sub-panel's player a clip to play;
 * showing and hiding both work this way. Start brings hidden and shown panels to their end poses
 * before normal fading takes over. m_CurrentPanel, m_AdditionalPanel and m_LastPanel share
 * ownership of panels with m_Panels and together hold the navigation state. A call on show may
 * re-enter the manager in the middle of an operation, so the showing code holds shared pointers
 * and copies instead of references into these lists.
 */
#include "ui/GUI_PanelManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Scene.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Tooltip.h"

ENGINE_REGISTER_COMPONENT(GUI_PanelManager);

namespace {

// The app's panels fade in and out over a quarter of a second unless the scene says otherwise.
constexpr float kDefaultFadeSeconds = 0.25f;

engine::AnimationClip MakeFade(std::string name, float from, float to) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = kDefaultFadeSeconds;
    clip.alpha = {{0, from}, {kDefaultFadeSeconds, to}};
    return clip;
}

}  // namespace

GUI_PanelManager::GUI_PanelManager()
    : m_DefaultFadeIn(MakeFade("PanelFadeIn", 0, 1)), m_DefaultFadeOut(MakeFade("PanelFadeOut", 1, 0)) {}

GUI_PanelManager* GUI_PanelManager::instance() { return engine::Singleton<GUI_PanelManager>::instance(); }

// The order matters: hiding marks every panel hidden, so it must come before the start panels are
// shown, and the last step needs their fade-in clips already playing.
void GUI_PanelManager::Start() {
    AssignAllDefaultAnimations();
    HideAllPanelsAtOnce();
    ShowMainPanel();
    ShownPanelsAtOnce();
}

// ---- panels ----

engine::SceneObject* GUI_PanelManager::ShowPanel(const std::string& name, bool Additional, bool SaveCurAsLastPanel) {
    // No tooltip may stay over a panel that goes away.
    toolkit::Tooltip::Show("");
    // Names are copied before hiding: hiding takes the overlay off the list that holds it.
    if (!Additional && m_CurrentPanel) {
        // Only the pointer is tested, not m_bState, so a current panel that was hidden earlier is
        // hidden again and, if asked, pushed again.
        HidePanel(std::string(m_CurrentPanel->m_Name), SaveCurAsLastPanel);
        if (!m_AdditionalPanel.empty()) HidePanel(std::string(m_AdditionalPanel.front()->m_Name), false);
        m_AdditionalPanel.clear();
    }
    // The lookup comes after the hiding, so with an unknown name m_CurrentPanel still points to
    // the panel just hidden, whose m_bState is now false.
    std::shared_ptr<GUI_MainPanel> panel = FindPanel(name);
    if (!panel) return nullptr;
    if (Additional) {
        // An overlay with m_DontHideOnAdditionalSwitch is only taken off the list: it keeps its
        // pose and stays marked shown, while the list holds just the newest overlay.
        if (!m_AdditionalPanel.empty() && !m_AdditionalPanel.front()->m_DontHideOnAdditionalSwitch)
            HidePanel(std::string(m_AdditionalPanel.front()->m_Name), false);
        m_AdditionalPanel.clear();
        m_AdditionalPanel.push_back(panel);
    } else {
        m_CurrentPanel = panel;
    }
    // Marked shown only now: re-showing the overlay on show hides it just above, and it must not
    // end up on screen but marked hidden.
    panel->m_bState = true;
    // A new screen (not an overlay over the current one) takes no tap meant for the screen before.
    if (!Additional)
        if (toolkit::EventSystem* pointer = toolkit::EventSystem::current()) pointer->IgnoreTapsFor(m_fTapSettleSeconds);
    // The receiver may call the manager again; the local shared pointer keeps this panel alive for
    // the fades that follow.
    CallOnShow(panel->m_FunctionCallOnShow, panel->m_FunctionTarget);
    for (GUI_Panel& sub : panel->m_SubPanels) FadeIn(sub);
    return panel->m_SubPanels.empty() ? nullptr : panel->m_SubPanels.front().gameObject();
}

void GUI_PanelManager::HidePanel(const std::string& name, bool SaveAsLastPanel) {
    if (name.empty()) return;
    std::shared_ptr<GUI_MainPanel> panel = FindPanel(name);
    if (!panel) return;
    panel->m_bState = false;
    // Duplicates are not filtered: a panel saved twice is on the stack twice, and going back meets
    // it twice.
    if (SaveAsLastPanel) m_LastPanel.push_back(panel);
    // A hidden overlay also leaves the list, so OverlayForScripts stops naming it. An ordinary
    // panel is not found here, and the list stays as it is.
    auto overlay = std::find_if(m_AdditionalPanel.begin(), m_AdditionalPanel.end(),
                                [&](const auto& p) { return p && p->m_Name == name; });
    if (overlay != m_AdditionalPanel.end()) m_AdditionalPanel.erase(overlay);
    for (GUI_Panel& sub : panel->m_SubPanels) {
        // Ends whatever is still running, such as an unfinished fade-in, before the fade-out takes
        // over.
        if (engine::Animation* player = sub.m_Panel.get()) player->Stop();
        PlayOn(sub, &FadeOutClip(sub));
    }
}

void GUI_PanelManager::TogglePanel(const std::string& name, bool Additional) {
    GUI_MainPanel* panel = GetPanelByName(name);
    if (!panel) return;
    // The choice follows m_bState, so a panel that is still current but already hidden is shown
    // again. When hiding, `Additional` plays no part.
    if (panel->m_bState) HidePanel(name, true);
    else ShowPanel(name, Additional, false);
}

engine::SceneObject* GUI_PanelManager::ShowLastPanel() {
    if (m_LastPanel.empty()) {
        ShowMainPanel();
        return nullptr;
    }
    // Held by value, since a push during the call may reallocate the stack and move its entries.
    std::shared_ptr<GUI_MainPanel> top = m_LastPanel.back();
    // The panel being left is not saved, or going back twice would return to it. With stack [A, B]
    // and C current, B is shown and [A] remains; the next call shows A, and the one after that the
    // start-up panels.
    engine::SceneObject* shown = ShowPanel(top->m_Name, false, false);
    // A call on show may have pushed panels meanwhile; take off the entry that was shown.
    auto entry = std::find(m_LastPanel.rbegin(), m_LastPanel.rend(), top);
    // base() of a reverse iterator points one past its element, so the iterator is advanced first
    // to erase the element itself. The search runs from the top: for [A, B, A] with top A, index 2
    // goes and [A, B] remains.
    if (entry != m_LastPanel.rend()) m_LastPanel.erase(std::next(entry).base());
    return shown;
}

void GUI_PanelManager::ShowMainPanel() {
    // By index and by copy: a call on show may reach back into the manager.
    for (size_t i = 0; i < m_Panels.size(); ++i) {
        std::shared_ptr<GUI_MainPanel> panel = m_Panels[i];
        if (!panel) continue;
        if (panel->m_MainPanel) {
            // With several flagged panels each replaces and saves the one before, so the last in
            // list order ends up current.
            ShowPanel(panel->m_Name, false, true);
            // Set again after the call, so this panel is current even if its call on show switched
            // to another one.
            m_CurrentPanel = panel;
        }
        // The last argument has no effect here, because ShowPanel reads it only when it shows a
        // new current panel.
        if (panel->m_AdditionalStartPanel) ShowPanel(panel->m_Name, true, true);
    }
}

void GUI_PanelManager::HideAllPanels() {
    for (auto& panel : m_Panels) {
        if (!panel) continue;
        panel->m_bState = false;
        for (GUI_Panel& sub : panel->m_SubPanels) PlayOn(sub, &FadeOutClip(sub));
    }
}

void GUI_PanelManager::HideAllPanelsAtOnce() {
    HideAllPanels();
    for (auto& panel : m_Panels) {
        if (!panel) continue;
        for (GUI_Panel& sub : panel->m_SubPanels) {
            engine::Animation* player = sub.m_Panel.get();
            if (!player) continue;
            // Jumps the clip to its end so that Sample applies the last key: the built-in fade-out
            // goes straight to 0.25 s, alpha 0.
            if (engine::AnimationState* state = (*player)[FadeOutClip(sub).name]) state->time = state->length;
            player->Sample();
        }
    }
}

void GUI_PanelManager::ShownPanelsAtOnce() {
    // A copy, so the current panel can be added without turning up in the overlay list; a null
    // current panel is skipped below.
    std::vector<std::shared_ptr<GUI_MainPanel>> shown = m_AdditionalPanel;
    shown.push_back(m_CurrentPanel);
    for (auto& panel : shown) {
        // A panel hidden again by a call on show must keep its fade-out, so m_bState is checked as
        // well.
        if (!panel || !panel->m_bState) continue;
        for (GUI_Panel& sub : panel->m_SubPanels) {
            engine::Animation* player = sub.m_Panel.get();
            if (!player) continue;
            // Every playing state is moved, not one named clip, because FadeIn may have picked the
            // sub-panel's own fade, a toggle pose or the default.
            for (engine::AnimationState* state : player->states())
                if (player->IsPlaying(state->name)) state->time = state->length;
            player->Sample();
        }
    }
}

void GUI_PanelManager::AssignAllDefaultAnimations() {
    for (auto& panel : m_Panels) {
        if (!panel) continue;
        for (GUI_Panel& sub : panel->m_SubPanels) {
            engine::Animation* player = sub.m_Panel.get();
            if (!player) continue;
            // Added under the clip's own name, the same key by which HideAllPanelsAtOnce looks a
            // state up.
            player->AddClip(m_DefaultFadeIn, m_DefaultFadeIn.name);
            player->AddClip(m_DefaultFadeOut, m_DefaultFadeOut.name);
        }
    }
}

// The raw pointer does not own the panel; it is good only while m_Panels or another shared pointer
// holds it.
GUI_MainPanel* GUI_PanelManager::GetPanelByName(std::string_view name) { return FindPanel(name).get(); }

// ---- sub-panels ----

void GUI_PanelManager::ToggleSubPanel(const std::string& PanelName, const std::string& SubPanelName) {
    engine::Log::Debug("TogglePanel" + PanelName + " " + SubPanelName, this);
    GUI_Panel* sub = FindSubPanel(PanelName, SubPanelName);
    if (!sub) return;
    // The state flips and the call is made even when the matching toggle clip is unset; then
    // merely nothing plays.
    sub->m_bToggleState = !sub->m_bToggleState;
    PlayOn(*sub, sub->m_bToggleState ? sub->m_ToggleIn.get() : sub->m_ToggleOut.get());
    CallOnShow(sub->m_FunctionCallOnShow, sub->m_FunctionTarget);
}

void GUI_PanelManager::SetSubpanelState(const std::string& PanelName, const std::string& SubPanelName,
                                        bool DisplayState) {
    GUI_Panel* sub = FindSubPanel(PanelName, SubPanelName);
    if (!sub || sub->m_bToggleState == DisplayState) return;
    // Stored before the call, so a receiver that asks GetSubpanelToggleState already gets the new
    // state.
    sub->m_bToggleState = DisplayState;
    PlayOn(*sub, DisplayState ? sub->m_ToggleIn.get() : sub->m_ToggleOut.get());
    CallOnShow(sub->m_FunctionCallOnShow, sub->m_FunctionTarget);
}

bool GUI_PanelManager::GetSubpanelToggleState(const std::string& PanelName, const std::string& SubPanelName) {
    GUI_Panel* sub = FindSubPanel(PanelName, SubPanelName);
    // False alone does not tell a toggled-out sub-panel from a missing one.
    return sub && sub->m_bToggleState;
}

// ---- scripts ----

nlohmann::json GUI_PanelManager::StateForScripts() const {
    nlohmann::json state;
    // Both branches are wrapped in json because a conditional needs one common type. The name may
    // be that of a hidden panel, since hiding does not clear m_CurrentPanel.
    state["current"] = m_CurrentPanel ? nlohmann::json(m_CurrentPanel->m_Name) : nlohmann::json(nullptr);
    state["additional"] = NamesOf(m_AdditionalPanel);
    return state;
}

std::optional<std::string> GUI_PanelManager::OverlayForScripts() const {
    if (m_AdditionalPanel.empty() || !m_AdditionalPanel.front()) return std::nullopt;
    return m_AdditionalPanel.front()->m_Name;
}

void GUI_PanelManager::Reflect(engine::Reflector& r) {
    r("m_Panels", m_Panels);
    r("m_DefaultFadeIn", m_DefaultFadeIn);
    r("m_DefaultFadeOut", m_DefaultFadeOut);
    r("m_fTapSettleSeconds", m_fTapSettleSeconds);
    // The navigation state is made at run time; scripts and dumps read it by panel name.
    auto current = [this] { return m_CurrentPanel ? m_CurrentPanel->m_Name : std::string(); };
    // The setters do nothing, so a value written through the reflector leaves the navigation state
    // unchanged.
    r.Property("m_LastPanel", [this] { return NamesOf(m_LastPanel); }, [](const std::vector<std::string>&) {});
    r.Property("m_AdditionalPanel", [this] { return NamesOf(m_AdditionalPanel); },
               [](const std::vector<std::string>&) {});
    r.Property("m_CurrentPanel", current, [](const std::string&) {});
}

const engine::MethodTable* GUI_PanelManager::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<GUI_PanelManager>()
        .Add("ShowMainPanel", &GUI_PanelManager::ShowMainPanel)
        .Add("HideAllPanels", &GUI_PanelManager::HideAllPanels)
        .Add("AssignAllDefaultAnimations", &GUI_PanelManager::AssignAllDefaultAnimations);
    return &table;
}

// ---- helpers ----

std::shared_ptr<GUI_MainPanel> GUI_PanelManager::FindPanel(std::string_view name) {
    if (name.empty()) return nullptr;
    // Null entries are passed over, and of two panels with the same name only the first can be
    // reached by name.
    for (auto& panel : m_Panels)
        if (panel && panel->m_Name == name) return panel;
    engine::Log::Error("Could not find Panel: " + std::string(name), this);
    return nullptr;
}

GUI_Panel* GUI_PanelManager::FindSubPanel(const std::string& PanelName, const std::string& SubPanelName) {
    GUI_MainPanel* panel = GetPanelByName(PanelName);
    return panel ? panel->GetSubPanelByName(SubPanelName) : nullptr;
}

void GUI_PanelManager::FadeIn(GUI_Panel& sub) {
    engine::Animation* player = sub.m_Panel.get();
    if (player) player->Stop();
    // The sub-panel's own fade-in comes first, then the toggle pose, then the default fade. The
    // pose needs both toggle clips: with only m_ToggleIn set, the default fade plays.
    if (sub.m_FadeIn) {
        PlayOn(sub, sub.m_FadeIn.get());
    } else if (sub.m_ToggleIn && sub.m_ToggleOut) {
        // The sub-panel takes the end pose of its toggle state at once instead of sliding there.
        const engine::AnimationClip& pose = sub.m_bToggleState ? *sub.m_ToggleIn : *sub.m_ToggleOut;
        PlayOn(sub, &pose);
        // PlayOn has just started the pose clip from its player, so moving its time to the end
        // skips the slide; a 0.4 s clip stands at 0.4 s.
        if (player)
            if (engine::AnimationState* state = (*player)[pose.name]) state->time = state->length;
    } else {
        PlayOn(sub, &m_DefaultFadeIn);
    }
}

void GUI_PanelManager::CallOnShow(const std::string& method, const engine::Ref<engine::SceneObject>& target) {
    if (method.empty()) return;
    engine::SceneObject* receiver = target ? target.get() : gameObject();
    receiver->SendMessage(method, "", engine::Receiver::Require);
}

void GUI_PanelManager::PlayOn(GUI_Panel& sub, const engine::AnimationClip* clip) {
    // Tested before the player, so a sub-panel with neither clip nor player logs no error.
    if (!clip) return;
    engine::Animation* player = sub.m_Panel.get();
    if (!player) {
        engine::Log::Error("Sub-panel " + sub.m_Name + " has no animation player: set its m_Panel in the scene.");
        return;
    }
    player->SetClip(*clip);
    player->Play();
}

// The reference points to the sub-panel's clip or the manager's default, so it must not outlive
// either.
const engine::AnimationClip& GUI_PanelManager::FadeOutClip(const GUI_Panel& sub) const {
    return sub.m_FadeOut ? *sub.m_FadeOut : m_DefaultFadeOut;
}

std::vector<std::string> GUI_PanelManager::NamesOf(const std::vector<std::shared_ptr<GUI_MainPanel>>& panels) {
    std::vector<std::string> names;
    for (auto& p : panels)
        if (p) names.push_back(p->m_Name);
    return names;
}
