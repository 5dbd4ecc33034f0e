// Every sound name that the code and the scenes play has a clip: a WAV file in resources/sounds
// and an entry in the main scene's clip list whose clips load. Names are collected from
//   - string literals passed to PlayAudio or CancelAudio in src/, and the defaults of m_sSound
//     and PlayOnRelease;
//   - the fields m_sSound and PlayOnRelease of every component in resources/scenes;
//   - the names that the game plays through variables (the ticket sounds and the rest), below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "audio/SoundPlaya.h"
#include "platform/engine/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using Uses = std::map<std::string, std::set<std::string>>;

// Played by the screens and rules, some through tables of names rather than literals.
const char* const kPlayedByTheGame[] = {
    "Background",   "Nyxor_LoginSuc",       "Taxi_Assigned",      "Bus_Assigned", "Underground_Assigned",
    "Heli_Assigned", "Blackticket_Assigned", "Doppelzug_Assigned", "Nyxor_Belohnung", "Ortung",
    "Analyse",      "OldWendle",            "Monument",           "Paper",        "Win",
    "Button_Click"};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void CollectScene(const nlohmann::json& j, const std::string& where, Uses& uses) {
    if (j.is_object()) {
        for (const char* field : {"m_sSound", "PlayOnRelease"})
            if (auto it = j.find(field); it != j.end() && it->is_string() && !it->get<std::string>().empty())
                uses[it->get<std::string>()].insert(where);
    }
    if (j.is_structured())
        for (const auto& item : j) CollectScene(item, where, uses);
}

Uses CollectUses() {
    Uses uses;
    const fs::path root(NYXOR_SOURCE_DIR);
    const std::regex played(R"((?:PlayAudio|CancelAudio)\(\s*\"([^\"]+)\")");
    const std::regex defaults(R"((?:m_sSound|PlayOnRelease)\s*=\s*\"([^\"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadAll(entry.path());
        const std::string where = fs::relative(entry.path(), root).string();
        for (const std::regex* re : {&played, &defaults})
            for (std::sregex_iterator m(text.begin(), text.end(), *re), end; m != end; ++m) uses[(*m)[1]].insert(where);
    }
    for (const auto& entry : fs::directory_iterator(root / "resources/scenes")) {
        if (entry.path().extension() != ".json") continue;
        auto j = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false);
        if (!j.is_discarded()) CollectScene(j, fs::relative(entry.path(), root).string(), uses);
    }
    for (const char* name : kPlayedByTheGame) uses[name].insert("the game's list");
    return uses;
}

class SoundNames : public EngineFixture {};

TEST_F(SoundNames, EveryPlayedNameHasAClip) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main_audio"));
    SoundPlaya* player = SoundPlaya::instance();
    ASSERT_NE(player, nullptr) << "main_audio holds no SoundPlaya";
    for (auto& [name, places] : CollectUses()) {
        std::string used;
        for (auto& p : places) used += " " + p;
        EXPECT_TRUE(fs::is_regular_file(fs::path(NYXOR_RESOURCE_DIR) / "sounds" / (name + ".ogg")))
            << "no resources/sounds/" << name << ".ogg; played by" << used;
        bool listed = false;
        for (const Sounds& s : player->m_Sounds) {
            if (s.m_sName != name) continue;
            listed = true;
            EXPECT_FALSE(s.m_Clip.empty()) << name << " lists no clips";
            for (auto& clip : s.m_Clip) EXPECT_NE(clip, nullptr) << name << " has a clip that does not load";
            break;
        }
        EXPECT_TRUE(listed) << name << " is not in the clip list of main_audio; played by" << used;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
