// A random player in the practice game. From the app tutorial's last slide, for many seeds, a
// player taps controls that a finger could press now (enabled, on screen, not covered) and the lit
// location points on the board: mostly the one the guide's take waits for, sometimes anything
// else. After every tap some control must be there to press, and within kMaxIdleTaps taps the story
// or the game must have moved on (a take, a story, a turn). A game is done when the guide's last
// story is over or the game has ended. A failing seed prints its taps as script lines, ready to
// replay with the headless program.
//
// The suite plays kShortGames games; NYXOR_PRACTICE_GAMES=N and NYXOR_PRACTICE_FIRST_SEED=S play
// others (the long run: NYXOR_PRACTICE_GAMES=300).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

namespace {

constexpr int kShortGames = 4;
constexpr int kMaxTapsPerGame = 2500;
constexpr int kMaxIdleTaps = 600;
constexpr int kSettleFrames = 10;
constexpr int kLastStory = 10;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// A path from the root that the script runner finds again ("UI/Nyxor/Screen/Ticket_Taxi").
std::string PathOf(const engine::SceneObject& o) {
    std::string path;
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        const engine::SceneObject& at = *t->gameObject();
        std::string part = at.name();
        const auto& siblings = t->parent() ? t->parent()->gameObject()->children() : engine::Scene::Active().roots();
        int index = 0;
        for (auto& s : siblings) {
            if (s.get() == &at) break;
            if (s && s->alive() && s->name() == at.name()) ++index;
        }
        if (index > 0) part += "#" + std::to_string(index);
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// Controls that take a player out of the practice game, or to another program: not tapped.
bool LeavesThePractice(const engine::SceneObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        const std::string& n = t->gameObject()->name();
        if (n.find("Quit") != std::string::npos || n.find("_Back") != std::string::npos ||
            n.find("Rules") != std::string::npos || n.find("Options") != std::string::npos)
            return true;
    }
    return false;
}

struct Choice {
    engine::SceneObject* object = nullptr;
    engine::Vector2 screen;
    std::string line;  // the script line that does the same
};

}  // namespace

class PracticeGamePlayer : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        EngineFixture::TearDown();
    }

    // Plays one practice game; empty when it went well, else what went wrong and the taps.
    std::string Play(uint32_t seed) {
        engine::FrameLoop::Reset();
        engine::Prefs::DeleteAll();
        engine::Random::InitState(seed);
        std::mt19937 rng(seed);
        taps_.clear();
        if (auto loaded = engine::SceneManager::LoadSceneNow("main"); !loaded) return "main: " + loaded.error();
        Frames(30);
        if (!TapNamed("Main_AppTutorial")) return Report(seed, "no app tutorial button in the main menu");
        for (int i = 0; i < 7; ++i)
            if (!TapNamed("AppTutorial_Next")) return Report(seed, "no next button on the app tutorial's slides");

        auto progress = [] {
            DialogSystem* d = DialogSystem::instance();
            GameData* g = GameData::instance();
            return std::make_tuple(d ? d->m_ShownStories.size() : 0, d ? d->m_CurrentStory.m_StoryID : -1,
                                   d ? d->m_CurrentTake : -1, g ? static_cast<int>(g->m_fCurrClock) : -1, g ? g->m_iCurrentPlayer : -1);
        };
        auto last = progress();
        int idle = 0;
        bool started = false;  // the last slide's button starts the practice game
        for (int tap = 0; tap < kMaxTapsPerGame; ++tap) {
            DialogSystem* dialogs = DialogSystem::instance();
            if (!dialogs) return Report(seed, "the dialog system is gone");
            if (dialogs->CheckIfStoryWasShown(kLastStory) && dialogs->m_CurrentStory.m_StoryID == -1) return {};
            if (Panel() == "GameOver") return {};
            if (!dialogs->m_SkipTutorial) started = true;
            else if (started) return Report(seed, "the tutorial was switched off in the practice game");
            std::vector<Choice> choices = Choices();
            // A screen on its way in may take no taps for a moment; a player waits a little.
            for (int wait = 0; choices.empty() && wait < 5; ++wait) {
                Frames(30);
                choices = Choices();
            }
            if (choices.empty()) return Report(seed, "no control can be pressed on \"" + Panel() + "\"");
            const Choice pick = Pick(choices, rng);
            TapAt(pick);
            if (auto now = progress(); now != last) {
                last = now;
                idle = 0;
            } else if (++idle > kMaxIdleTaps) {
                std::string offered;
                for (const Choice& c : Choices()) offered += " " + c.line.substr(c.line.find(' ') + 1);
                return Report(seed, "stuck: " + std::to_string(kMaxIdleTaps) + " taps on \"" + Panel() +
                                        "\" moved neither the story (take " + std::to_string(dialogs->m_CurrentTake) +
                                        " of story " + std::to_string(dialogs->m_CurrentStory.m_StoryID) +
                                        ") nor the game; to press now:" + offered);
            }
        }
        return Report(seed, "the practice game did not end within " + std::to_string(kMaxTapsPerGame) + " taps");
    }

    int tapsPlayed() const { return static_cast<int>(taps_.size()); }

private:
    static std::string Panel() {
        GUI_PanelManager* panels = GUI_PanelManager::instance();
        return panels && panels->m_CurrentPanel ? panels->m_CurrentPanel->m_Name : std::string();
    }

    // Every control a finger could press now, and the lit location points not under the UI.
    static std::vector<Choice> Choices() {
        std::vector<Choice> out;
        for (toolkit::TapArea* t : engine::Scene::Active().FindObjectsOfType<toolkit::TapArea>()) {
            engine::SceneObject& o = *t->gameObject();
            if (!DialogSystem::Reachable(*t) || LeavesThePractice(o)) continue;
            if (auto p = toolkit::EventSystem::ScreenPointOf(o)) out.push_back({&o, *p, "click " + PathOf(o)});
        }
        Map* map = Map::instance();
        engine::Camera* camera = engine::Camera::main();
        GUIfunc* gui = GUIfunc::instance();
        if (map && camera && gui && gui->m_bCheckClickedToWaypoints)
            for (auto& w : map->m_Waypoints) {
                engine::SceneObject* point = w ? w->m_Instance.get() : nullptr;
                if (!point || !point->activeInHierarchy()) continue;
                auto* collider = point->GetComponentInChildren<engine::Collider>();
                if (!collider || !collider->enabled()) continue;
                engine::Vector3 s = camera->WorldToScreenPoint(point->transform().position());
                if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > 1280 || s.y > 720) continue;
                if (toolkit::EventSystem::HitTest({s.x, s.y})) continue;
                out.push_back({point, {s.x, s.y}, "tap-waypoint " + std::to_string(w->m_iWaypointID)});
            }
        return out;
    }

    // The digits on the pad: its marks that show a typed digit.
    static size_t TypedDigits() {
        GUIfunc* gui = GUIfunc::instance();
        return gui ? static_cast<size_t>(std::max(0, gui->m_iCurNumber)) : 0;
    }

    // Mostly what the take waits for (the code pad: the player's own code), sometimes anything.
    static Choice Pick(const std::vector<Choice>& choices, std::mt19937& rng) {
        std::uniform_real_distribution<float> chance(0, 1);
        std::vector<const Choice*> wanted;
        std::string want;
        if (Panel() == "AppTutorial") {
            want = "AppTutorial_Next";  // the slides ask for the next one
        } else if (Panel() == "NyxorCode") {
            // The player knows his code: the one just set when repeating it, the stored one at login.
            GUIfunc* gui = GUIfunc::instance();
            GameData* game = GameData::instance();
            std::string code = "123";
            if (gui && gui->m_State == GUIfunc::CodeState::Repeat) code = gui->m_tmpCode;
            if (gui && game && gui->m_State == GUIfunc::CodeState::Login) code = game->m_sNyxorCode;
            const size_t typed = TypedDigits();
            want = typed < code.size() ? "Code_" + code.substr(typed, 1) : "Code_Ok";
        } else if (DialogSystem* d = DialogSystem::instance();
                   d && d->m_CurrentTake >= 0 && d->m_CurrentTake < static_cast<int>(d->m_CurrentStory.m_Takes.size())) {
            want = d->m_CurrentStory.m_Takes[static_cast<size_t>(d->m_CurrentTake)].m_NextTakeOnButton;
        }
        for (const Choice& c : choices)
            if (!want.empty() && c.object->name() == want) wanted.push_back(&c);
        if (!wanted.empty() && chance(rng) < 0.6f)
            return *wanted[std::uniform_int_distribution<size_t>(0, wanted.size() - 1)(rng)];
        return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng)];
    }

    void TapAt(const Choice& c) {
        taps_.push_back(c.line);
        TapScreen(c.screen);
        Frames(kSettleFrames);
    }

    bool TapNamed(const std::string& name) {
        engine::SceneObject* o = engine::Scene::Active().Find(name);
        auto p = o ? toolkit::EventSystem::ScreenPointOf(*o) : std::nullopt;
        if (!p) return false;
        TapAt({o, *p, "click " + name});
        Frames(20);
        return true;
    }

    std::string Report(uint32_t seed, const std::string& what) const {
        std::ostringstream s;
        s << "seed " << seed << ": " << what << "\n# args: --scene main --seed " << seed << "\nframes 30\n";
        for (const std::string& line : taps_) s << line << "\nframes " << kSettleFrames << "\n";
        return s.str();
    }

    std::vector<std::string> taps_;
};

TEST_F(PracticeGamePlayer, NeverGetsStuck) {
    const int games = EnvInt("NYXOR_PRACTICE_GAMES", kShortGames);
    const int first = EnvInt("NYXOR_PRACTICE_FIRST_SEED", 1);
    int failed = 0;
    int totalTaps = 0;
    for (int seed = first; seed < first + games; ++seed) {
        const std::string fault = Play(static_cast<uint32_t>(seed));
        totalTaps += tapsPlayed();
        if (!fault.empty()) {
            ++failed;
            ADD_FAILURE() << fault;
        }
    }
    std::printf("practice games played: %d, stuck or broken: %d, taps: %d\n", games, failed, totalTaps);
}
