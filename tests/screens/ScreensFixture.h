// The screen controller with the main scene's singletons on a five-location board, and a small
// panel table with the panels and sub-panels that the screens address.
//
// The board (links listed at both ends):
//   1  taxi 2, bus 3            (taxi and bus)
//   2  taxi 1 3, subway 4       (taxi and underground)
//   3  taxi 2, bus 1, boat 5
//   4  taxi 5, subway 2
//   5  taxi 4, boat 3
//   start location 1; detective starts 2, 3, 4
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "audio/SoundPlaya.h"
#include "board/Connection.h"
#include "board/DifficultySettings.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"
#include "ui/UIImageButton_SS.h"

// One row of the panel table. AddPanel turns it into a GUI_MainPanel called name, with one scene
// object for each entry of subs, named panel and sub-panel joined by an underscore, such as
// "Detective_InfoPanel".
struct ScreenPanel {
    const char* name;
    std::vector<const char*> subs;
};

// Built on the first call and then shared by every test file that includes this header. SetUp
// follows the "Detective" row and its "NyxorInfo" entry without a null check, so both must stay in
// the table.
inline const std::vector<ScreenPanel>& ScreenPanels() {
    static const std::vector<ScreenPanel> panels = {
        {"Main", {"Box"}},
        {"Loading", {"Box"}},
        {"NyxorCode", {"Pad"}},
        {"NyxorSecret", {"Box"}},
        {"NyxorSecretReminder", {"Box"}},
        {"Nyxor", {"Top", "PanelRight", "BackGround", "Menu", "FlyIns"}},
        {"Detective", {"InfoPanel", "BackGround", "Specials", "MenuDetective", "Detective_top", "NyxorInfo"}},
        {"DetectiveGiveTo", {"Box"}},
        {"GameOver", {"Box"}},
        {"ARDOT", {"Box"}},
        {"Hinweise", {"Box"}},
        {"InfoScreenQuestion", {"Box"}},
        {"AttentionBlackTicketUsed", {"Box"}},
        {"NyxorUsedHelicopter", {"Box"}},
        {"Calculation", {"Console"}},
        {"TestScreen", {"Box"}},
        {"MainOptions", {"Box"}},
        {"TUTFIRSTPASSW", {"Box"}},
    };
    return panels;
}

class ScreensFixture : public EngineFixture {
protected:
    // The panel manager must exist before the rows are added, because AddPanel appends to its
    // list. No frame is stepped here, so a test that needs a component's start-up has to run one
    // itself.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetDebug(true);  // the debug lines must keep the secret too
        engine::Prefs::DeleteAll();
        // A fixed seed makes the random draws repeat from test to test and after every Rebuild.
        engine::Random::InitState(7);
        BuildBoard();
        panels = engine::SceneObject::Create("Panels")->AddComponent<GUI_PanelManager>();
        for (const ScreenPanel& p : ScreenPanels()) AddPanel(p);
        // As in the scene, the fugitive-info drawer starts closed.
        panels->GetPanelByName("Detective")->GetSubPanelByName("NyxorInfo")->m_bToggleState = false;
        engine::SceneObject::Create("Sound")->AddComponent<SoundPlaya>();
        dialogs = engine::SceneObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->m_SkipTutorial = true;
        gui = engine::SceneObject::Create("GUIfunc")->AddComponent<GUIfunc>();
        engine::SceneObject* o = engine::SceneObject::Create("GameData");
        // Kept inactive while the component is added, so that the checkpoint list is already empty
        // when GameData wakes.
        o->SetActive(false);
        game = o->AddComponent<GameData>();
        game->m_NyxorCheckpoints.clear();
        o->SetActive(true);
    }
    // The test-case flag, the pending scene load and the debug switch are static state that
    // outlives the scene, so they are reset here before the engine itself is torn down.
    void TearDown() override {
        GUIfunc::m_bTestcase = false;
        engine::SceneManager::CancelPendingLoad();
        engine::Log::SetDebug(false);
        EngineFixture::TearDown();
    }

    // A fresh scene for the next row of a table.
    void Rebuild() {
        // Both calls are virtual: in a derived fixture they run its own overrides, so its extra
        // objects are rebuilt as well. The members below then point into the new scene, while a
        // local pointer taken earlier still refers to the old one.
        TearDown();
        SetUp();
    }

    // A plain label (no translation: it shows keys as they are set).
    toolkit::Label* NewLabel(const std::string& name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(name, parent)->AddComponent<toolkit::Label>();
    }
    UIImageButton_SS* NewButton(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<UIImageButton_SS>();
    }

    // The panel on show as the current one, or "".
    std::string CurrentPanel() const {
        // The manager can still hold a current panel that has been switched off, so its state is
        // checked too.
        return panels->m_CurrentPanel && panels->m_CurrentPanel->m_bState ? panels->m_CurrentPanel->m_Name : "";
    }
    // Asks about one panel by name, whether or not it is the current one. A null lookup counts as
    // not shown.
    bool Shown(const std::string& panel) const {
        GUI_MainPanel* p = panels->GetPanelByName(panel);
        return p && p->m_bState;
    }

    Map* map = nullptr;
    GameData* game = nullptr;
    GUIfunc* gui = nullptr;
    GUI_PanelManager* panels = nullptr;
    DialogSystem* dialogs = nullptr;

private:
    // Makes one Connection per direction: the taxi link between 1 and 2 becomes 1 to 2 and 2 to 1,
    // so the six links give twelve connections. A link entered at one end only could not be found
    // from the other.
    void BuildBoard() {
        struct Row {
            int id;
            std::vector<std::pair<int, Transportation>> links;
        };
        // The rows stay in id order from 1, so location n is at m_Waypoints[n - 1]. Tests index
        // the list that way, for instance [2] for location 3.
        const Row rows[] = {
            {1, {{2, Transportation::Taxi}, {3, Transportation::Bus}}},
            {2, {{1, Transportation::Taxi}, {3, Transportation::Taxi}, {4, Transportation::Subway}}},
            {3, {{2, Transportation::Taxi}, {1, Transportation::Bus}, {5, Transportation::Boat}}},
            {4, {{5, Transportation::Taxi}, {2, Transportation::Subway}}},
            {5, {{4, Transportation::Taxi}, {3, Transportation::Boat}}},
        };
        engine::SceneObject* o = engine::SceneObject::Create("Map");
        o->SetActive(false);  // filled before it wakes, so that it keeps this board
        map = o->AddComponent<Map>();
        for (const Row& row : rows) {
            auto wp = std::make_shared<Waypoint>(row.id, false);
            wp->m_bStartPoint = row.id == 1;
            wp->m_bDetectiveStart = row.id >= 2 && row.id <= 4;
            // The locations lie on one line at x 10 to 50, inside the 100 by 100 map size set
            // below.
            wp->m_v2Pos = {static_cast<float>(row.id * 10), 0};
            for (auto [to, kind] : row.links) {
                auto c = std::make_shared<Connection>(row.id, to, kind);
                // The map and the waypoint share the same Connection object, so a change made
                // through one list shows in the other.
                map->m_Connections.push_back(c);
                wp->m_Connections.push_back(c);
            }
            map->m_Waypoints.push_back(wp);
        }
        for (Difficulty d : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
            auto s = std::make_shared<DifficultySettings>();
            s->m_Difficulty = d;
            map->m_DifficultySettings.push_back(s);
        }
        map->m_v2MeasureMapSize = {100, 100};
        map->m_v2FinalMapSize = {100, 100};
        map->m_v2TrackerScale = {1, 1};
        o->SetActive(true);
    }

    void AddPanel(const ScreenPanel& p) {
        auto panel = std::make_shared<GUI_MainPanel>();
        panel->m_Name = p.name;
        for (const char* subName : p.subs) {
            engine::SceneObject* object = engine::SceneObject::Create(std::string(p.name) + "_" + subName);
            object->AddComponent<toolkit::Panel>();
            GUI_Panel sub;
            sub.m_Name = subName;
            // Despite its name, m_Panel refers to the Animation and not to the toolkit::Panel
            // added just above; the object carries both.
            sub.m_Panel = object->AddComponent<engine::Animation>();
            panel->m_SubPanels.push_back(std::move(sub));
        }
        panels->m_Panels.push_back(panel);
    }
};
