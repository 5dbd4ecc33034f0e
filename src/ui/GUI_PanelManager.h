// The one manager of the app's screens. Every screen is a named panel (GUI_MainPanel) made of
// sub-panels (GUI_Panel); the manager shows, hides and toggles panels by name with their fade
// clips, slides single sub-panels in and out, and keeps the navigation state: the current panel,
// the additional panel shown over it (an overlay) and the stack of panels to go back to.
//
// Showing a panel as the current one (a new screen) makes the pointer ignore fingers coming down
// for m_fTapSettleSeconds.
//
// Names are compared exactly. A name that no panel has logs "Could not find Panel: NAME" and the
// operation does nothing further (ShowPanel has hidden the current panel by then, as asked).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "ui/GUI_MainPanel.h"
#include "ui/GUI_Panel.h"

class GUI_PanelManager : public engine::Component {
    ENGINE_COMPONENT(GUI_PanelManager)
public:
    GUI_PanelManager();

    // The one panel manager of the loaded scene, found on first use; null when it has none.
    static GUI_PanelManager* instance();

    // Shows the panel `name`: as the current panel, hiding the current panel and the overlay
    // first (pushing the current one onto the stack when `SaveCurAsLastPanel`), or as the
    // overlay when `Additional`. Returns its first sub-panel's object; null for an unknown name.
    engine::SceneObject* ShowPanel(const std::string& name, bool Additional, bool SaveCurAsLastPanel);
    // Fades the panel out, pushing it onto the stack when `SaveAsLastPanel`; "" does nothing.
    // The current panel stays current.
    void HidePanel(const std::string& name, bool SaveAsLastPanel);
    // Hides a shown panel (pushing it onto the stack), else shows it without pushing the current one.
    void TogglePanel(const std::string& name, bool Additional);
    // Pops the stack and shows that panel as current; with an empty stack shows the start-up
    // panels and returns null.
    engine::SceneObject* ShowLastPanel();
    // Shows every panel flagged as start screen as current and every start overlay as overlay.
    void ShowMainPanel();
    // Fades every panel out and marks it hidden; the navigation state stays as it is.
    void HideAllPanels();
    // Adds the two default fades to every sub-panel's player under their own names.
    void AssignAllDefaultAnimations();
    // Slides a sub-panel out when it is in, else in, and makes its call on show.
    void ToggleSubPanel(const std::string& PanelName, const std::string& SubPanelName);
    // Slides a sub-panel to `DisplayState` and makes its call; nothing when it is there already.
    void SetSubpanelState(const std::string& PanelName, const std::string& SubPanelName, bool DisplayState);
    // Whether the sub-panel is toggled in; false when there is no such sub-panel.
    bool GetSubpanelToggleState(const std::string& PanelName, const std::string& SubPanelName);
    // The first panel of that name; null for "" (silently) or an unknown name (logged).
    GUI_MainPanel* GetPanelByName(std::string_view name);

    // The navigation state for scripts: {"current": NAME or null, "additional": [NAMES]}.
    nlohmann::json StateForScripts() const;
    // The name of the overlay on show, or none.
    std::optional<std::string> OverlayForScripts() const;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    std::vector<std::shared_ptr<GUI_MainPanel>> m_Panels;           // all panels, searched in order
    engine::AnimationClip m_DefaultFadeIn;                          // for sub-panels without their own
    engine::AnimationClip m_DefaultFadeOut;                         // likewise
    std::vector<std::shared_ptr<GUI_MainPanel>> m_LastPanel;        // back stack; the last is the top
    std::vector<std::shared_ptr<GUI_MainPanel>> m_AdditionalPanel;  // the overlay on show; at most one
    std::shared_ptr<GUI_MainPanel> m_CurrentPanel;                  // not cleared by hiding it
    // Seconds after a new current panel is shown in which taps are ignored, so that a hurried second tap
    // meant for the screen before does not act on the new one (a double tap on a hand-over).
    float m_fTapSettleSeconds = 0.35f;

private:
    std::shared_ptr<GUI_MainPanel> FindPanel(std::string_view name);
    GUI_Panel* FindSubPanel(const std::string& PanelName, const std::string& SubPanelName);
    void FadeIn(GUI_Panel& sub);
    // Hides every panel as HideAllPanels does, but takes the faded-out pose at once: at start no
    // frame draws the panels on their way out.
    void HideAllPanelsAtOnce();
    // The panels on show take the end pose of their fade-in at once: the first screen stands
    // there from the first frame, as the hidden ones are gone, instead of fading in over what
    // lies behind it (the board, which would be loaded and drawn only for that).
    void ShownPanelsAtOnce();
    // Sends `method` with "" to `target`, or to this object when the target is unset.
    void CallOnShow(const std::string& method, const engine::Ref<engine::SceneObject>& target);
    // Makes `clip` the player's clip and plays it; an unset clip plays nothing.
    static void PlayOn(GUI_Panel& sub, const engine::AnimationClip* clip);
    const engine::AnimationClip& FadeOutClip(const GUI_Panel& sub) const;
    static std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<GUI_MainPanel>>& panels);
};
