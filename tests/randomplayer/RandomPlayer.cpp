#include "randomplayer/RandomPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "app/AppHooks.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "frontend/HeadlessFrontend.h"
#include "frontend/ScriptRunner.h"
#include "platform/dialog/Alert.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"
#include "platform/tracking/Tracker.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "ui/GUI_PanelManager.h"

namespace randomplayer {

namespace {

// The buttons that move a turn on; the player prefers them, so that games end.
const std::set<std::string> kMainButtons = {
    "Main_Players_2to3", "Main_Players_4to5", "Main_Players_6", "NyxorSecret_Continue", "AskAR_Ok",
    "Ticket_Taxi",       "Ticket_Bus",        "Ticket_Subway",  "Ticket_BlackTicket",   "Ticket_Heli",
    "Ticket_Double",     "Nyxor_EndTurn",     "GiveTo_Start",   "Det_Done",             "Nyxor_Yes",
    "Nyxor_No",          "Det_Yes",           "Det_No",         "AlertButton2",         "TutFirst_Ok",
    "Escaped_Ok",        "ReachedAll_Ok",     "Show_Accept",    "ReachedTP_Accept",     "Console_Accept"};
// Buttons that end a game early (surrender, a capture try): rare, so that most games run long.
const std::set<std::string> kRare = {"Nyxor_Surrender", "Det_GotHim", "Det_Menu_ListCapture", "Nyxor_Menu_Quit",
                                     "Det_Menu_Quit", "NyxorCode_Quit"};
// Buttons that end the program or a game outright: a player who taps them ends the run, not
// the game under test (a game left for the menu counts as ended when the question's yes is hit,
// which the player never taps).
const std::set<std::string> kAvoided = {"Main_Quit", "AlertButton1"};

struct Target {
    std::string command;
    double weight;
    std::string what;  // the control's name, or the board's location
};

std::string CurrentPanel() {
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    return panels && panels->m_CurrentPanel ? panels->m_CurrentPanel->m_Name : std::string();
}

std::string Layout(engine::Vector2 screen) {
    toolkit::UiRoot* root = toolkit::UiRoot::Find();
    engine::Vector2 v = root ? root->ScreenToVirtual(screen) : engine::Vector2{screen.x - 640, screen.y - 360};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", v.x + toolkit::UiRoot::kVirtualWidth / 2,
                  toolkit::UiRoot::kVirtualHeight / 2 - v.y);
    return buf;
}

bool OnScreen(engine::Vector2 screen) {
    toolkit::UiRoot* root = toolkit::UiRoot::Find();
    if (!root) return true;
    const engine::Vector2 v = root->ScreenToVirtual(screen);
    return std::abs(v.x) <= toolkit::UiRoot::kVirtualWidth / 2 && std::abs(v.y) <= toolkit::UiRoot::kVirtualHeight / 2;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every control a finger can reach now, and every lit location point of the board.
std::vector<Target> Targets() {
    std::vector<Target> out;
    for (toolkit::TapArea* tap : engine::Scene::Active().FindObjectsOfType<toolkit::TapArea>()) {
        engine::SceneObject* o = tap->gameObject();
        if (!tap->enabled() || !o->activeInHierarchy() || !toolkit::Widget::IsVisible(*o)) continue;
        if (kAvoided.count(o->name())) continue;
        auto point = toolkit::EventSystem::ScreenPointOf(*o);
        // a drawer pushed out of the screen still has its controls, beyond the finger's reach
        if (!point || !OnScreen(*point)) continue;
        engine::SceneObject* hit = toolkit::EventSystem::HitTest(*point);
        if (!hit || !(hit == o || hit->transform().IsChildOf(o->transform()))) continue;
        const std::string& name = o->name();
        const bool main = kMainButtons.count(name) || EndsWith(name, "_Ok") || EndsWith(name, "Accept") ||
                          EndsWith(name, "Continue");
        out.push_back({"tap-at " + Layout(*point), main ? 10.0 : kRare.count(name) ? 0.1 : 1.0, name});
    }
    // A lit point that a question, card or drawer covers is out of reach: a finger there meets the
    // control on top (a quit question's "Yes" over the board took the player out of his game).
    std::vector<int> lit;
    engine::Camera* cam = engine::Camera::main();
    if (Map* map = Map::instance(); map && cam)
        for (auto& w : map->m_Waypoints) {
            if (!w || !w->m_Instance || !w->m_Instance->activeInHierarchy()) continue;
            const engine::Vector3 p = cam->WorldToScreenPoint(w->m_Instance->transform().position());
            if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > engine::Screen::width() || p.y > engine::Screen::height()) continue;
            if (toolkit::EventSystem::HitTest({p.x, p.y})) continue;
            lit.push_back(w->m_iWaypointID);
        }
    for (int id : lit) out.push_back({"tap-waypoint " + std::to_string(id), 12.0 / lit.size(), "location"});
    return out;
}

// Whole numbers written in a text.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j - i < 5) out.push_back(std::stoi(text.substr(i, j - i)));
        i = j;
    }
    return out;
}

class Checker {
public:
    // What broke after the last command, or "".
    std::string Check(int taps) {
        GameData* game = GameData::instance();
        if (!game) return {};
        const std::string panel = CurrentPanel();
        if (game->m_iNyxorBlackTicketCount < 0 || game->m_iNyxorHeliCount < 0 || game->m_iMrDoubleMove < 0)
            return "a ticket count fell below zero (black " + std::to_string(game->m_iNyxorBlackTicketCount) +
                   ", helicopter " + std::to_string(game->m_iNyxorHeliCount) + ", double " +
                   std::to_string(game->m_iMrDoubleMove) + ")";
        const auto& moves = game->m_LastNyxorTransportations;
        for (size_t i = 0; i < moves.size(); ++i) {
            if (moves[i] != Transportation::Double) continue;
            for (size_t k = i + 1; k < moves.size() && k <= i + 2; ++k)
                if (moves[k] == Transportation::Double || moves[k] == Transportation::Heli)
                    return std::string("a ") + (moves[k] == Transportation::Double ? "double move" : "helicopter") +
                           " inside a double move";
        }
        // The detectives' turn: it may end only after they had their screen to act on.
        if (game->m_iCurrentPlayer == 1 && panel == "Detective") detectivesActed_ = true;
        if (lastPlayer_ == 1 && game->m_iCurrentPlayer == 0 && !game->m_GameOver) {
            if (!detectivesActed_) return "the detectives' turn was skipped: their screen was never there to tap";
        }
        if (game->m_iCurrentPlayer == 0) detectivesActed_ = false;
        lastPlayer_ = game->m_iCurrentPlayer;

        // Nothing that shows where he stands while the detectives hold the device.
        if (panel == "Detective" || panel == "NyxorCode") {
            const int at = game->m_iCurrentNyxorPos();
            Map* map = Map::instance();
            if (map && map->m_goNyxorInstance && map->m_goNyxorInstance->activeInHierarchy() &&
                at != game->m_iLastKnownNyxorPos)
                return "his figure is on the board (on " + std::to_string(at) + ") while the panel " + panel +
                       " shows";
            for (toolkit::Label* label : engine::Scene::Active().FindObjectsOfType<toolkit::Label>()) {
                engine::SceneObject* o = label->gameObject();
                if (!toolkit::Widget::IsVisible(*o)) continue;
                if (o->Path().rfind("UI/Nyxor/", 0) != 0) continue;  // his own screens only
                for (int n : Numbers(label->text()))
                    if (n == at)
                        return "his location " + std::to_string(at) + " shows in \"" + o->Path() + "\" while the panel " +
                               panel + " shows";
            }
        }
        return {};
    }

private:
    int lastPlayer_ = 0;
    bool detectivesActed_ = false;
};

// A state that tells whether the game moved on.
std::string Progress() {
    GameData* game = GameData::instance();
    std::ostringstream s;
    s << CurrentPanel();
    if (game) s << game->m_fCurrClock << '/' << game->m_iCurrentPlayer << '/' << game->m_iCurrentNyxorPos();
    return s.str();
}

}  // namespace

GameResult PlayGame(uint32_t seed, int maxTaps, const std::string& storeFolder) {
    GameResult result;
    result.seed = seed;
    engine::FrameLoop::Reset();
    dialog::Alert::Reset();
    tracking::Tracker::Reset();
    frontend::HeadlessFrontend front(60);
    front.Init();
    engine::Random::InitState(seed);
    std::filesystem::create_directories(storeFolder);
    const std::filesystem::path store = std::filesystem::path(storeFolder) / ("game-" + std::to_string(seed) + ".sqlite");
    std::filesystem::remove(store);
    (void)engine::Prefs::Open(store);
    if (auto r = engine::SceneManager::LoadSceneNow("main"); !r) {
        result.findings.push_back("the main scene does not load: " + r.error());
        engine::Prefs::Close();
        return result;
    }
    frontend::ScriptRunner runner(app::MakeScriptHooks(), [&] { front.Step(); }, front.frameSeconds());
    std::mt19937 rng(seed * 2654435761u + 1);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    Checker checker;
    int line = 0;
    auto run = [&](const std::string& command) {
        // A refused command (a control covered by a question that came up) is no fault of the
        // game: the player's finger simply met something else. It stays in the script as a
        // comment, so that the script replays (the headless program stops at a failed line).
        const std::string answer = runner.RunLine(command, ++line);
        result.script.push_back(answer.rfind("fail", 0) == 0 ? "# refused: " + command : command);
    };

    run("frames 30");
    bool started = false;
    int hour = 0;             // the clock's hour before the last tap: leaving a game resets it
    std::string lastTapped;   // what the last tap was aimed at
    std::string lastProgress = Progress();
    int sinceProgress = 0;
    for (result.taps = 0; result.taps < maxTaps && result.findings.empty(); ++result.taps) {
        const std::string panel = CurrentPanel();
        if (panel == "GameOver" || (started && panel == "Main") || engine::SceneManager::ActiveSceneName() != "main" ||
            runner.quitRequested()) {
            result.ended = true;
            GameData* game = GameData::instance();
            GUIfunc* gui = GUIfunc::instance();
            if (panel == "GameOver" && gui) {
                using S = GUIfunc::GameOverState;
                // a forfeit is his surrender, or the clock's end without a checkpoint reached
                result.ending = gui->m_GameOverState == S::Busted      ? "captured"
                                : gui->m_GameOverState == S::Escaped   ? "escaped"
                                : game && game->m_fCurrClock >= 24.0f ? "out of time"
                                                                       : "surrendered";
            } else {
                result.ending = "left for the menu";
            }
            if (panel == "GameOver" && game) hour = static_cast<int>(game->m_fCurrClock);
            result.ending += " at hour " + std::to_string(hour);
            // The player never says yes to a quit question: a game that went back to the menu
            // was taken from the players by one tap.
            if (result.ending.rfind("left", 0) == 0)
                result.findings.push_back("after tap " + std::to_string(result.taps) + " (" + lastTapped +
                                          "): the game went back to the menu at hour " + std::to_string(hour) +
                                          " without a yes to a question");
            break;
        }
        if (panel == "NyxorCode") started = true;
        GUIfunc* gui = GUIfunc::instance();
        std::vector<Target> targets = Targets();
        if (targets.empty() && !dialog::Alert::IsShowing()) {
            result.findings.push_back("no control or board point can move the game on at the panel " + panel);
            break;
        }
        if (GameData* game = GameData::instance()) hour = static_cast<int>(game->m_fCurrClock);
        std::string command, what;
        if (panel == "NyxorCode" && gui && chance(0.85) && !dialog::Alert::IsShowing()) {
            // His code is 1 2 3; now and then a stray tap garbles it, as a hurried thumb does.
            command = gui->m_iCurNumber < 3 ? "click Code_" + std::to_string(gui->m_iCurNumber + 1) : "click Code_Ok";
        } else if (chance(0.03)) {
            const int x = std::uniform_int_distribution<int>(0, 1280)(rng), y = std::uniform_int_distribution<int>(0, 720)(rng);
            command = "tap-at " + std::to_string(x) + " " + std::to_string(y);
            what = "a random spot";
            // the spot may lie on a button that the player keeps away from
            if (toolkit::UiRoot* root = toolkit::UiRoot::Find())
                if (engine::SceneObject* hit = toolkit::EventSystem::HitTest(root->VirtualToScreen({x - 640.0f, 360.0f - y})))
                    for (engine::SceneObject* o = hit; o; o = o->parent())
                        if (kAvoided.count(o->name())) command = "frames 10", what.clear();
        } else if (chance(0.02)) {
            command = "key escape";
        } else if (!targets.empty()) {
            std::vector<double> weights;
            for (const Target& t : targets) weights.push_back(t.weight);
            const Target& t = targets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng)];
            command = t.command;
            what = t.what;
            if (command.rfind("tap-at ", 0) == 0 && chance(0.1)) command = "double-" + command;
        } else {
            command = "frames 10";
        }
        if (command == "key escape") what = "the back key";
        lastTapped = what.empty() ? command : what + " at panel " + panel;
        if (!what.empty()) result.script.push_back("# " + what);
        run(command);
        if (!result.findings.empty()) break;
        if (chance(0.3)) run("frames " + std::to_string(std::uniform_int_distribution<int>(1, 60)(rng)));
        if (std::string why = checker.Check(result.taps + 1); !why.empty()) {
            result.findings.push_back("after tap " + std::to_string(result.taps + 1) + ": " + why);
            break;
        }
        const std::string now = Progress();
        if (now != lastProgress) {
            lastProgress = now;
            sinceProgress = 0;
        } else if (++sinceProgress > 1500) {
            result.findings.push_back("after tap " + std::to_string(result.taps + 1) +
                                      ": 1500 taps without the game moving on, at the panel " + panel);
            break;
        }
    }
    front.Shutdown();
    engine::Prefs::Close();
    std::filesystem::remove(store);
    return result;
}

std::string ScriptText(const GameResult& game) {
    std::ostringstream s;
    s << "# args: --scene main --seed " << game.seed << "\n";
    for (const std::string& c : game.script) s << c << "\n";
    return s.str();
}

}  // namespace randomplayer
