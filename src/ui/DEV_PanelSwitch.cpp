/*
 * Shows a grid of buttons in debug builds, one for each panel of the panel manager, to open panels
 * by hand. Update flips the wanted state in Show, and OnGUI compares it with the state last
 * applied, so the list is built or hidden only on a change. A click sends the panel's name back to
 * ShowPanel through the method table, and ShowPanel passes it to the manager.
 */
#include "ui/DEV_PanelSwitch.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/toolkit/ButtonMessage.h"
#include "platform/toolkit/Grid.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TapArea.h"
#include "ui/GUI_PanelManager.h"

ENGINE_REGISTER_COMPONENT(DEV_PanelSwitch);

namespace {

// Drawn over every panel of the app.
constexpr int kListDepth = 10000;
constexpr float kButtonWidth = 200;
constexpr float kButtonHeight = 40;
constexpr float kSpacing = 8;
// Six columns from -616 end at -616 + 5 * 208 + 200 = 624, inside the right edge at 640.
constexpr int kButtonsPerRow = 6;
// The top-left corner of the layout, inside its margins.
constexpr engine::Vector3 kListOrigin{-640 + 24, 360 - 24, 0};

}  // namespace

void DEV_PanelSwitch::ShowPanel(const std::string& name) {
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) panels->ShowPanel(name, false, false);
}

void DEV_PanelSwitch::Update() {
    if (!engine::Log::IsDebugBuild()) return;
    // It flips every frame while five fingers rest on the screen.
    if (engine::Input::touchCount() == 5) Show = !Show;
}

void DEV_PanelSwitch::OnGUI() {
    if (!engine::Log::IsDebugBuild() || Show == listShown_) return;
    listShown_ = Show;
    // Hiding only switches the list off; the next showing destroys it and builds a new one, so it
    // follows the manager's current panels.
    if (Show) BuildList();
    else if (list_) list_->SetActive(false);
}

void DEV_PanelSwitch::BuildList() {
    if (list_) engine::DestroyImmediate(list_.get());
    engine::SceneObject* list = engine::SceneObject::Create("PanelList", gameObject());
    list_ = list;
    list->transform().localPosition(kListOrigin);
    list->AddComponent<toolkit::Panel>()->depth(kListDepth);
    auto* grid = list->AddComponent<toolkit::Grid>();
    grid->cellWidth = kButtonWidth + kSpacing;
    grid->cellHeight = kButtonHeight + kSpacing;
    grid->maxPerLine = kButtonsPerRow;
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    // Without a manager the list stays empty, and it is not filled until Show has gone off and on
    // again.
    if (!panels) return;
    for (const auto& panel : panels->m_Panels) {
        if (!panel) continue;
        engine::SceneObject* button = engine::SceneObject::Create(panel->m_Name, list);
        auto* frame = button->AddComponent<toolkit::SlicedSprite>();
        frame->spriteName("button_secondary");
        frame->pivot(toolkit::Pivot::TopLeft);
        frame->size({kButtonWidth, kButtonHeight});
        button->AddComponent<toolkit::TapArea>();
        auto* message = button->AddComponent<toolkit::ButtonMessage>();
        message->target = gameObject();
        // Must match the name registered in Methods, which is how the click finds the function.
        message->functionName = "ShowPanel";
        message->argument = panel->m_Name;
        auto* label = engine::SceneObject::Create("Label", button)->AddComponent<toolkit::Label>();
        // The frame hangs from its top-left corner, so its middle is at (100, -20).
        label->transform().localPosition({kButtonWidth / 2, -kButtonHeight / 2, 0});
        label->fontSize(16);
        label->depth(1);
        label->text(panel->m_Name);
    }
    // Called after the loop because the buttons are created without positions of their own.
    grid->Reposition();
}

void DEV_PanelSwitch::Reflect(engine::Reflector& r) { r("Show", Show); }

const engine::MethodTable* DEV_PanelSwitch::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::For<DEV_PanelSwitch>().Add("ShowPanel", &DEV_PanelSwitch::ShowPanel);
    return &table;
}
