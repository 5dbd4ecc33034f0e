// The dialog system with a small panel table built in code, a board with two landmarks, and the
// game state and screen controller on inactive objects (only their fields are read).
//
// Panels (sub-panels):  "Code" (Pad)   "Nyxor" (Top, PanelRight, BackGround)
//                       "Detective" (InfoPanel, BackGround)   "Overlay" (Box, Extra)
// Landmarks:            1 "Tower", 2 "Quay", each a board object with a box collider.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestPanels.h"
#include "EngineFixture.h"
#include "board/Landmark.h"
#include "board/Map.h"
#include "platform/engine/Animation.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PointerHandler.h"
#include "platform/toolkit/TapArea.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

class TutorialFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::DeleteAll();
        panels = engine::SceneObject::Create("Panels")->AddComponent<GUI_PanelManager>();
        AddPanel("Code", {"Pad"});
        AddPanel("Nyxor", {"Top", "PanelRight", "BackGround"});
        AddPanel("Detective", {"InfoPanel", "BackGround"});
        AddPanel("Overlay", {"Box", "Extra"});
        game = Dormant("GameData")->AddComponent<GameData>();
        gui = Dormant("GUIfunc")->AddComponent<GUIfunc>();
        map = Dormant("Map")->AddComponent<Map>();
        tower = AddLandmark(1, "Tower");
        quay = AddLandmark(2, "Quay");
        dialogs = engine::SceneObject::Create("DialogSystem")->AddComponent<DialogSystem>();
        Frames(1);  // the dialog system's first frame
    }

    // The object of a sub-panel ("Nyxor", "Top").
    engine::SceneObject* Sub(const std::string& panel, const std::string& sub) {
        return panels->GetPanelByName(panel)->GetSubPanelByName(sub)->gameObject();
    }
    // A control: an object with a tap area of that size and centre, under `parent`.
    toolkit::TapArea* Control(engine::SceneObject* parent, const std::string& name,
                              engine::Vector2 size = {100, 40}, engine::Vector2 centre = {0, 0}) {
        auto* tap = engine::SceneObject::Create(name, parent)->AddComponent<toolkit::TapArea>();
        tap->size(size);
        tap->centre(centre);
        return tap;
    }
    // Shows a panel as the current one and lets the dialog system see it.
    void Show(const std::string& panel) {
        panels->ShowPanel(panel, false, false);
        Frames(1);
    }
    // A story of `takes` that starts on `panel`.
    static Story MakeStory(int id, const std::string& panel, std::vector<Take> takes) {
        Story s;
        s.m_StoryID = id;
        s.m_StartOnShowPanel = panel;
        s.m_Takes = std::move(takes);
        return s;
    }
    // A take that moves on when the control of that name is clicked.
    static Take WaitFor(const std::string& control) {
        Take t;
        t.m_NextTakeOnButton = control;
        return t;
    }
    // What the event system does for a click on the object: OnClick to its pointer handlers.
    static void Click(engine::SceneObject& object) {
        std::vector<engine::Ref<engine::Component>> handlers;
        for (auto& c : object.components())
            if (dynamic_cast<toolkit::PointerHandler*>(c.get())) handlers.emplace_back(c.get());
        for (auto& h : handlers)
            if (engine::Component* c = h.get(); c && c->isActiveAndEnabled())
                dynamic_cast<toolkit::PointerHandler*>(c)->OnClick();
    }
    static bool HasHandler(const engine::Component& box) {
        return box.gameObject()->GetComponent<GUI_NextTakeOnButton>() != nullptr;
    }
    std::string Stored() const { return engine::Prefs::GetString(DialogSystem::kSeenStoriesKey, "<none>"); }

    GUI_PanelManager* panels = nullptr;
    GameData* game = nullptr;
    GUIfunc* gui = nullptr;
    Map* map = nullptr;
    DialogSystem* dialogs = nullptr;
    engine::BoxCollider* tower = nullptr;
    engine::BoxCollider* quay = nullptr;

private:
    static engine::SceneObject* Dormant(const std::string& name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetActive(false);
        return o;
    }
    void AddPanel(const std::string& name, const std::vector<std::string>& subs) {
        AddTestPanel(*panels, name, subs);
    }
    engine::BoxCollider* AddLandmark(int id, const std::string& name) {
        auto landmark = std::make_shared<Landmark>(id, name);
        engine::SceneObject* model = engine::SceneObject::Create("Landmark_" + name);
        landmark->m_Instance = model;
        map->m_Landmarks.push_back(landmark);
        return engine::SceneObject::Create("Roof", model)->AddComponent<engine::BoxCollider>();
    }
};
