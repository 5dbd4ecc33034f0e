// A small localisation world for tests: a three-row table, a board object that holds it, and a
// resource folder of its own with that table and three tiny scenes:
//   "lang"        the board object and one label whose scene text is the key "$_Menu_Yes";
//   "langselect"  the board object (without a start language of its own) and the five language
//                 buttons, each with a flag widget;
//   "main"        an empty scene, where the language buttons lead.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "BoardWithTexts.h"
#include "EngineFixture.h"
#include "board/Map.h"
#include "localisation/AppLabel.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

// The header line and three rows; the second and third carry parameter markers.
inline const char* const kThreeRows =
    "ID;German;English;French;Dutch;Italian\n"
    "$_Menu_Yes;Ja;Yes;Oui;Ja;S\xC3\xAC\n"
    "$_Nyxor_ShowYourSelf;Zeig dich um $%0!;Show yourself at $%0!;Montre-toi \xC3\xA0 $%0 !;Laat je zien om $%0!;"
    "Mostrati alle $%0!\n"
    "$_Pair;A $%0 B $%1 C;a $%0 b $%1 c;a $%0 b $%1 c;a $%0 b $%1 c;a $%0 b $%1 c";

class LokaFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::DeleteAll();
        engine::Application::SetSystemLanguage("English");
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        engine::Application::SetSystemLanguage("");
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        EngineFixture::TearDown();
    }

    // A board object at the root that holds `table` and wakes at once (BoardWithTexts.h).
    template <class Configure>
    Map* MakeMap(const std::string& table, Configure configure) {
        return MakeBoardWithTexts(table, configure);
    }
    Map* MakeMap(const std::string& table = kThreeRows) {
        return MakeMap(table, [](Map&) {});
    }

    // A label at the root holding `text` as a scene file writes it (untranslated), not yet started.
    AppLabel* SceneLabel(const std::string& name, const std::string& text) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        AppLabel* label = o->AddComponent<AppLabel>();
        engine::Json fields = {{"text", text}};
        engine::Reflector load(engine::Reflector::Mode::Load, fields);
        label->Reflect(load);
        return label;
    }

    // Makes the resource folder with the table and the three scenes, and uses it from now on.
    void UseSceneFolder() {
        folder_ = std::filesystem::temp_directory_path() / ("nyxor-loka-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "data");
        std::filesystem::create_directories(folder_ / "scenes");
        Write("data/Loka.txt", kThreeRows);
        auto map = [](const char* startLanguage) {
            return std::string(R"({"name": "Board"},
               {"name": "Map", "components": [{"type": "Map", "m_Waypoints": [{"m_iWaypointID": 1}],
                                                "m_goScene": "Board", "m_LoadFiles": [], "setStartLanguage": )") +
                   startLanguage + "}]}";
        };
        Write("scenes/lang.json", R"({"objects": [)" + map("true") + R"(,
               {"name": "Title", "components": [{"type": "AppLabel", "text": "$_Menu_Yes"}]}]})");
        std::string buttons;
        for (const char* l : {"german", "dutch", "french", "italian", "english"}) {
            buttons += std::string(buttons.empty() ? "" : ",") + R"({"name": ")" + l + R"(", "components": [{"type": "Button"}],
                "children": [{"name": "Flag", "components": [{"type": "Label", "text": "flag"},
                                                           {"type": "TweenColor", "enabled": false, "to": [1, 0, 0, 1]}]}]})";
        }
        std::string refs;
        for (const char* l : {"german", "dutch", "french", "italian", "english"})
            refs += std::string(refs.empty() ? "" : ",") + "\"" + l + "Button\": \"Languages/" + l + "\", \"" + l +
                    "\": \"Languages/" + l + "/Flag\"";
        // The language buttons' board leaves the start language to them: with it set, waking would
        // store a language before the buttons start, and they would move on at once.
        Write("scenes/langselect.json", R"({"objects": [)" + map("false") + R"(,
               {"name": "Languages", "components": [{"type": "LanguageSelect", )" + refs + R"(}],
                "children": [)" + buttons + "]}]}");
        Write("scenes/main.json", R"({"objects": [{"name": "MainMarker"}]})");
        engine::Resources::SetRoot(folder_);
    }

    // Opens a scene of the folder now; fails the test when it cannot.
    void Open(const std::string& scene) {
        auto r = engine::SceneManager::LoadSceneNow(scene);
        ASSERT_TRUE(r) << r.error();
    }

    static std::string Stored() { return engine::Prefs::GetString("activeLanguage", "<none>"); }

private:
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder_ / path, std::ios::binary) << text;
    }

    std::filesystem::path folder_;
};
