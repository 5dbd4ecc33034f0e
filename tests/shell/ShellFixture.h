// The app shell's world for tests: an empty settings store on an English device, a 1280 x 720
// screen, no alert and a fresh tracker; helpers for a UI root, a board object with the four
// question texts, a panel manager with "Main" and one other panel, keys and clicks.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BoardWithTexts.h"
#include "EngineFixture.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/dialog/Alert.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/tracking/Tracker.h"
#include "ui/GUI_PanelManager.h"

// The question texts in German and English (the other languages are not needed here).
inline const char* const kQuestionRows =
    "ID;German;English;French;Dutch;Italian\n"
    "$_Menu_Yes;Ja;Yes;Oui;Ja;Si\n"
    "$_Menu_No;Nein;No;Non;Nee;No\n"
    "$_Menu_QuestionQuit;Beenden?;Quit?;Quitter ?;Afsluiten?;Uscire?\n"
    "$_Menu_QuestionMainmenu;Hauptmenü?;Main menu?;Menu ?;Hoofdmenu?;Menu?";

class ShellFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::DeleteAll();
        engine::Application::SetSystemLanguage("English");
        engine::Screen::Reset();
        dialog::Alert::Reset();
        tracking::Tracker::Reset();
    }
    void TearDown() override {
        dialog::Alert::Reset();
        tracking::Tracker::Reset();
        engine::Screen::Reset();
        engine::Prefs::DeleteAll();
        engine::Application::SetSystemLanguage("");
        EngineFixture::TearDown();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // A resource folder of its own, with the shipped atlas, fonts and pictures, where the scenes
    // that the shell opens ("WarningAboutAugmentedReality", "main") each hold one object named
    // after the scene, so that a test can tell which one opened without building the real ones.
    void UseMarkerScenes() {
        folder_ = std::filesystem::temp_directory_path() / ("nyxor-shell-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "scenes");
        for (const char* shared : {"atlas", "fonts", "pictures"})
            std::filesystem::create_directory_symlink(std::filesystem::path(NYXOR_RESOURCE_DIR) / shared,
                                                      folder_ / shared);
        for (const char* scene : {"WarningAboutAugmentedReality", "main"}) {
            std::ofstream(folder_ / "scenes" / (std::string(scene) + ".json"))
                << R"({"objects": [{"name": "Scene_)" << scene << R"("}]})";
        }
        engine::Resources::SetRoot(folder_);
    }
    // True when the loaded scene is the marker scene of that name.
    static bool InMarkerScene(const std::string& scene) {
        return engine::Scene::Active().FindByName("Scene_" + scene) != nullptr;
    }

    // A UI root with the pointer's event system, for widgets and buttons.
    engine::SceneObject* MakeCanvas() {
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<toolkit::UiRoot>();
        canvas->AddComponent<toolkit::EventSystem>();
        return canvas;
    }
    // A board object with the question texts, awake at once in the stored or device language.
    Map* MakeMap() {
        return MakeBoardWithTexts(kQuestionRows, [](Map&) {});
    }
    // A panel manager with the main menu "Main" (the start panel) and the game panel "Game".
    GUI_PanelManager* MakePanels() {
        panels = engine::SceneObject::Create("Panels")->AddComponent<GUI_PanelManager>();
        for (const char* name : {"Main", "Game"}) {
            auto panel = std::make_shared<GUI_MainPanel>();
            panel->m_Name = name;
            panel->m_MainPanel = std::string(name) == "Main";
            engine::SceneObject* object = engine::SceneObject::Create(std::string(name) + "_Box");
            object->AddComponent<toolkit::Panel>();
            GUI_Panel sub;
            sub.m_Name = "Box";
            sub.m_Panel = object->AddComponent<engine::Animation>();
            panel->m_SubPanels.push_back(std::move(sub));
            panels->m_Panels.push_back(panel);
        }
        return panels;
    }
    std::string CurrentPanel() const {
        return panels && panels->m_CurrentPanel ? panels->m_CurrentPanel->m_Name : std::string();
    }

    // A key going down in one frame and up in the next.
    void PressKey(engine::KeyCode key) {
        engine::Input::KeyDown(key);
        Frames(1);
        engine::Input::KeyUp(key);
        Frames(1);
    }
    // A finger on the centre of a control's tap area, down and up, as the script runner clicks.
    void Click(const std::string& name) {
        engine::SceneObject* control = engine::Scene::Active().FindByName(name, engine::Inactive::Exclude);
        ASSERT_NE(control, nullptr) << name;
        auto point = toolkit::EventSystem::ScreenPointOf(*control);
        ASSERT_TRUE(point.has_value()) << name;
        // After a panel was shown taps are ignored for a moment; a person reads the screen first.
        for (int i = 0; i < 60 && toolkit::EventSystem::TapsIgnoredNow(); ++i) Frames(1);
        TapScreen(*point);
    }
    // Runs frames of 1/60 s for about `s` seconds.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    GUI_PanelManager* panels = nullptr;

private:
    std::filesystem::path folder_;
};
