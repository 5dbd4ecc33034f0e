// A small panel table built in code for the panel manager's tests: a start screen, a game screen
// with a sliding side panel, two overlays (one that stays on screen when another overlay comes)
// and a panel whose call on show has no receiver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestPanels.h"
#include "EngineFixture.h"
#include "platform/engine/Animation.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Panel.h"
#include "ui/GUI_PanelManager.h"

// Receives the calls on show by name and notes them in order.
class ShowCallLog : public engine::Component {
    ENGINE_COMPONENT(ShowCallLog)
public:
    std::vector<std::string> received;

    void OnGameShown() { received.push_back("OnGameShown"); }
    void OnPanelRight() { received.push_back("OnPanelRight"); }
    const engine::MethodTable* Methods() const override {
        static const engine::MethodTable table = engine::MethodTable::For<ShowCallLog>()
            .Add("OnGameShown", &ShowCallLog::OnGameShown)
            .Add("OnPanelRight", &ShowCallLog::OnPanelRight);
        return &table;
    }
};

class PanelTableTest : public EngineFixture {
protected:
    // Where the side panel sits when toggled out, relative to its in pose at the origin.
    static constexpr engine::Vector3 kOutPose{300, 0, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        engine::SceneObject* managerObject = engine::SceneObject::Create("Panels");
        managerCalls = managerObject->AddComponent<ShowCallLog>();
        targetCalls = engine::SceneObject::Create("Target")->AddComponent<ShowCallLog>();
        manager = managerObject->AddComponent<GUI_PanelManager>();

        auto& main = AddPanel("Main", {"BackGround"});
        main.m_MainPanel = true;
        auto& game = AddPanel("Game", {"BackGround", "PanelRight"});
        game.m_FunctionCallOnShow = "OnGameShown";
        game.m_FunctionTarget = targetCalls->gameObject();
        GUI_Panel& right = game.m_SubPanels[1];
        right.m_ToggleIn = Slide("SlideIn", kOutPose, {});
        right.m_ToggleOut = Slide("SlideOut", {}, kOutPose);
        right.m_FunctionCallOnShow = "OnPanelRight";  // no target: the manager's object
        AddPanel("Options", {"Box"});
        AddPanel("Sticky", {"Box"}).m_DontHideOnAdditionalSwitch = true;
        AddPanel("Quiet", {"Box"}).m_FunctionCallOnShow = "NoSuchMethod";
    }

    // A fresh scene with the table, for tests that run a table of cases.
    void Rebuild() {
        TearDown();
        SetUp();
    }
    // Runs the first frame (the manager's start-up) and lets the fades end.
    void StartAndSettle() {
        Frames(1);
        Settle();
    }
    // Long enough for every fade and slide of the table to end.
    void Settle() { Frames(30); }

    GUI_MainPanel& AddPanel(const std::string& name, const std::vector<std::string>& subs) {
        return AddTestPanel(*manager, name, subs);
    }

    static std::shared_ptr<engine::AnimationClip> Slide(std::string name, engine::Vector3 from, engine::Vector3 to) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = std::move(name);
        clip->length = 0.3f;
        clip->position = {{0, from}, {0.3f, to}};
        return clip;
    }

    GUI_Panel& Sub(const std::string& panel, const std::string& sub) {
        return *manager->GetPanelByName(panel)->GetSubPanelByName(sub);
    }
    float Alpha(const std::string& panel, const std::string& sub = "") {
        GUI_MainPanel* p = manager->GetPanelByName(panel);
        GUI_Panel& s = sub.empty() ? p->m_SubPanels.front() : *p->GetSubPanelByName(sub);
        return s.gameObject()->GetComponent<toolkit::Panel>()->alpha();
    }
    // The name of the clip that the sub-panel's player is playing, or "".
    std::string Playing(const std::string& panel, const std::string& sub) {
        engine::Animation* player = Sub(panel, sub).m_Panel.get();
        for (engine::AnimationState* s : player->states())
            if (s->enabled) return s->name;
        return "";
    }
    bool Shown(const std::string& panel) { return manager->GetPanelByName(panel)->m_bState; }
    std::vector<std::string> Stack() const { return Names(manager->m_LastPanel); }
    std::vector<std::string> Overlays() const { return Names(manager->m_AdditionalPanel); }
    std::string Current() const { return manager->m_CurrentPanel ? manager->m_CurrentPanel->m_Name : ""; }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<GUI_MainPanel>>& panels) {
        std::vector<std::string> out;
        for (auto& p : panels) out.push_back(p->m_Name);
        return out;
    }

    GUI_PanelManager* manager = nullptr;
    ShowCallLog* managerCalls = nullptr;
    ShowCallLog* targetCalls = nullptr;
};
