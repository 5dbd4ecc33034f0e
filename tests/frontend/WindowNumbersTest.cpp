// Every location number of the shipped board stays readable in the window: no landmark model and
// no figure standing beside a disc covers a number, at the default view and at two closer zooms
// panned over the whole board; no beacon's light lies over a number; the numbers read upright
// from whichever side the board is looked at; and the route replayed at a game's end leaves the
// numbers of its locations clear. What could cover a number is painted one colour the board never
// shows (magenta, unlit), so that a number's place showing it is a number covered, and a shadow
// (which only darkens) is not.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "app/AppHooks.h"
#include "board/BoardFraming.h"
#include "board/BoardSight.h"
#include "board/BoardView.h"
#include "board/CameraOrbit.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Camera.h"
#include "platform/engine/KeptRecords.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/UiRoot.h"
#include "rules/GameData.h"
#include "screens/RouteReplay.h"
#include "specials/Ortung.h"

using engine::Vector2;
using engine::Vector3;
using frontend::gl::Image;

namespace {

const engine::Color kMarked{1, 0, 1, 1};

bool IsMarked(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return p[0] > 150 && p[1] < 110 && p[2] > 150;
}

// The main scene in a 1280 x 720 window, and the check of every number in view.
class NumbersFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        engine::Prefs::DeleteAll();
        if (window.width() != 1280 || window.height() != 720) Reopen(1280, 720);
        if (IsSkipped()) return;
        // The game an earlier test began is kept: this one starts afresh.
        for (const std::string& name : engine::KeptRecords::Names()) (void)engine::KeptRecords::Remove(name);
        engine::Random::ResetState();  // as the program starts without --seed
        LoadScene("main");
    }

    void TearDown() override {
        engine::Prefs::DeleteAll();  // the game he began is kept; the next test starts a new one
        WindowFixture::TearDown();
    }

    static void Mark(engine::SceneObject& o) {
        for (engine::Renderer* r : o.GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
            engine::Material m = r->material();
            m.color = kMarked;
            m.texture = "";
            m.shader = "Unlit";
            r->material(m);
        }
    }

    // The points of a number's place that are looked at: its middle and two rings round it, the
    // outer one where three digits end (past it the ring of the disc, where a light's fade over
    // the ground's marks begins).
    static std::vector<Vector3> NumberPoints(const BoardSight::Board& board, Vector3 centre) {
        std::vector<Vector3> points{centre};
        for (float reach : {0.6f, 0.85f})
            for (int k = 0; k < 8; ++k) {
                const float a = engine::kPi * 2 * static_cast<float>(k) / 8, r = board.numberRadius * reach;
                points.push_back(centre + Vector3{std::cos(a) * r, 0, std::sin(a) * r});
            }
        return points;
    }

    // Checks every number on the screen now (all of it, or below the top bar's strip when
    // `belowTopBar`); records the ones checked. Fails for each one covered.
    void CheckNumbers(const std::string& view, bool belowTopBar, std::set<int32_t>& checked) {
        Image img = Capture();
        const BoardSight::Board board = BoardSight::Of(*map);
        for (size_t i = 0; i < map->m_Waypoints.size(); ++i) {
            const Vector3 centre = board.points[i];
            const int32_t id = map->m_Waypoints[i]->m_iWaypointID;
            std::vector<Vector2> samples;
            bool onScreen = true;
            for (const Vector3& at : NumberPoints(board, centre)) {
                const Vector3 s = camera->WorldToScreenPoint(at);
                const Vector2 px{s.x, static_cast<float>(img.height) - s.y};
                const float top = belowTopBar ? 0.2f * static_cast<float>(img.height) : 2.0f;
                if (s.z <= 0 || px.x < 2 || px.y < top || px.x > img.width - 3 || px.y > img.height - 3) onScreen = false;
                samples.push_back(px);
            }
            if (!onScreen) continue;
            checked.insert(id);
            for (const Vector2& p : samples)
                if (IsMarked(img, static_cast<int>(p.x), static_cast<int>(p.y))) {
                    ADD_FAILURE() << "location " << id << "'s number is covered at (" << p.x << ", " << p.y << ") in "
                                  << view;
                    // NYXOR_NUMBERS_PICTURES=DIR keeps a picture of each view with a covered number.
                    if (const char* dir = std::getenv("NYXOR_NUMBERS_PICTURES"))
                        (void)img.WritePng(std::string(dir) + "/covered-" + std::to_string(id) + ".png");
                    break;
                }
        }
    }

    Map* map = nullptr;
    engine::Camera* camera = nullptr;
};

class WindowNumbersTest : public NumbersFixture {
protected:
    void SetUp() override {
        NumbersFixture::SetUp();
        if (IsSkipped()) return;
        // The fugitive's first turn, his taxi options asked for: the board in view, as in play.
        RunScript({"frames 30", "click Main_Players_4to5", "frames 30", "click Code_1", "click Code_2", "click Code_3",
                   "click Code_Ok", "frames 10", "click Code_1", "click Code_2", "click Code_3", "click Code_Ok",
                   "frames 30", "click NyxorSecret_Continue", "frames 30", "click AskAR_Ok", "frames 30",
                   "click Ticket_Taxi", "frames 30", "expect-panel Nyxor"},
                  app::MakeScriptHooks());
        map = Map::instance();
        ASSERT_NE(map, nullptr);
        // The board alone: no UI over it, every landmark shown, no location point lit.
        for (toolkit::UiRoot* root : toolkit::UiRoot::All()) root->gameObject()->SetActive(false);
        map->HideLocationPoints();
        map->HideNyxor();
        map->ShowHideLandmarks(true);
        for (auto& l : map->m_Landmarks) {
            ASSERT_TRUE(l->m_Instance) << l->m_sLandmarkName << " has no model";
            Mark(*l->m_Instance);
        }
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The test moves the camera itself; the framing of his options would take it back.
        if (auto* framing = camera->GetComponent<BoardFraming>()) framing->enabled(false);
        BoardView::instance()->ResetView();
        home = camera->transform().position();
        forward = camera->transform().forward();
        pivot = home + forward * (-home.y / forward.y);
    }

    // Figures standing on `locations`, each beside its disc as the scene's figure stands.
    void PlaceFigures(const std::vector<int32_t>& locations) {
        for (engine::SceneObject* f : figures) engine::DestroyImmediate(f);
        figures.clear();
        for (int32_t id : locations) {
            engine::SceneObject* f = engine::Instantiate(map->m_goNyxorPrefab, map->m_goScene.get());
            ASSERT_NE(f, nullptr);
            f->transform().localPosition(map->BoardToScene(map->GetWaypoint(id)->m_v2Pos));
            Mark(*f);
            figures.push_back(f);
        }
    }

    // The camera at the default tilt and turn, looking at `at` from `zoom` times the default distance.
    void View(Vector3 at, float zoom) {
        const float distance = (home - pivot).magnitude() * zoom;
        camera->transform().position(at - forward * distance);
        // One frame's update, so that the figures step aside for this camera; the picture
        // draws it.
        window.ProcessEvents();
        window.NewFrame(1.0f / 60);
    }

    // The locations in groups whose members lie far apart, so that a figure on each of a group
    // stands clear of the others'.
    std::vector<std::vector<int32_t>> FigureGroups(float apart) const {
        std::vector<std::vector<int32_t>> groups;
        std::vector<std::vector<Vector3>> at;
        for (auto& w : map->m_Waypoints) {
            const Vector3 p = map->BoardToScene(w->m_v2Pos);
            size_t g = 0;
            for (; g < groups.size(); ++g)
                if (std::all_of(at[g].begin(), at[g].end(), [&](Vector3 q) { return (q - p).magnitude() >= apart; }))
                    break;
            if (g == groups.size()) groups.emplace_back(), at.emplace_back();
            groups[g].push_back(w->m_iWaypointID);
            at[g].push_back(p);
        }
        return groups;
    }

    Vector3 home, forward, pivot;
    std::vector<engine::SceneObject*> figures;
};

TEST_F(WindowNumbersTest, NoModelOrFigureCoversANumberAtTheDefaultViewOrTwoCloserZooms) {
    if (IsSkipped()) return;
    const std::vector<std::vector<int32_t>> groups = FigureGroups(5);
    ASSERT_GE(groups.size(), 2u);
    size_t placed = 0;
    for (const auto& g : groups) placed += g.size();
    ASSERT_EQ(placed, map->m_Waypoints.size());

    struct Zoom {
        const char* name;
        float factor;
        std::vector<float> xs, zs;  // the pivots, in scene units over the 75 x 100 board
    };
    const std::vector<Zoom> zooms = {{"the default view", 1, {}, {}},
                                     {"the view at 0.6 of its distance", 0.6f, {18, 40, 62}, {15, 50, 85}},
                                     {"the view at 0.35 of its distance", 0.35f, {8, 24, 40, 56, 70}, {10, 30, 50, 70, 90}}};
    for (const Zoom& zoom : zooms) {
        std::set<int32_t> checked;
        for (size_t g = 0; g < groups.size(); ++g) {
            PlaceFigures(groups[g]);
            if (zoom.xs.empty()) {
                View(pivot, 1);
                CheckNumbers(std::string(zoom.name) + ", figures of group " + std::to_string(g), false, checked);
                continue;
            }
            for (float x : zoom.xs)
                for (float z : zoom.zs) {
                    View({x, 0, z}, zoom.factor);
                    CheckNumbers(std::string(zoom.name) + " over (" + std::to_string(static_cast<int>(x)) + ", " +
                                     std::to_string(static_cast<int>(z)) + "), figures of group " + std::to_string(g),
                                 true, checked);
                }
        }
        // Every location was looked at in this zoom.
        EXPECT_EQ(checked.size(), map->m_Waypoints.size()) << zoom.name;
    }
}

// The location fix's beacons (columns of light eight units tall) stand on groups of locations
// far apart; at the default view and at the closer one panned over the board, the places of every
// number on the screen look the same with them and without them.
TEST_F(WindowNumbersTest, NoBeaconsLightLiesOverANumberAtTheDefaultViewOrCloser) {
    if (IsSkipped()) return;
    map->ShowHideLandmarks(false);
    const std::vector<std::vector<int32_t>> groups = FigureGroups(9);
    const BoardSight::Board board = BoardSight::Of(*map);
    engine::SceneObject* root = map->m_goScene.get();
    ASSERT_NE(root, nullptr);
    struct Look {
        Vector3 at;
        float zoom;
    };
    std::vector<Look> looks{{pivot, 1}};
    for (float x : {18.0f, 40.0f, 62.0f})
        for (float z : {15.0f, 50.0f, 85.0f}) looks.push_back({{x, 0, z}, 0.6f});
    std::vector<engine::SceneObject*> beacons;
    auto clearBeacons = [&] {
        for (engine::SceneObject* b : beacons) engine::DestroyImmediate(b);
        beacons.clear();
    };
    int checked = 0, columns = 0, lit = 0;
    for (const Look& look : looks) {
        View(look.at, look.zoom);
        const Image without = Capture();
        for (size_t g = 0; g < groups.size(); ++g) {
            clearBeacons();
            const engine::Color colours[3] = {Ortung::kGreen, Ortung::kYellow, Ortung::kRed};
            for (size_t k = 0; k < groups[g].size(); ++k) {
                engine::SceneObject* b = engine::Instantiate(map->m_goOrtungBeaconPrefab, root);
                ASSERT_NE(b, nullptr);
                b->transform().localPosition(map->BoardToScene(map->GetWaypoint(groups[g][k])->m_v2Pos));
                const Vector3 s = root->transform().lossyScale();
                b->transform().localScale({1 / s.x, 1 / s.y, 1 / s.z});
                for (engine::Renderer* r : b->GetComponentsInChildren<engine::Renderer>())
                    r->material().color = colours[k % 3];
                beacons.push_back(b);
            }
            const Image with = Capture();
            for (size_t i = 0; i < map->m_Waypoints.size(); ++i) {
                const int32_t id = map->m_Waypoints[i]->m_iWaypointID;
                for (const Vector3& at : NumberPoints(board, board.points[i])) {
                    const Vector3 sp = camera->WorldToScreenPoint(at);
                    const int x = static_cast<int>(sp.x), y = static_cast<int>(static_cast<float>(with.height) - sp.y);
                    if (sp.z <= 0 || x < 2 || y < 2 || x > with.width - 3 || y > with.height - 3) continue;
                    ++checked;
                    const uint8_t *p = with.At(x, y), *q = without.At(x, y);
                    // Light only adds: a number under it would show brighter.
                    int most = 0;
                    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(p[c] - q[c]));
                    if (most > 3) {
                        ADD_FAILURE() << "a beacon's light lies over location " << id << "'s number at (" << x << ", "
                                      << y << "): " << most << " brighter, view over (" << look.at.x << ", "
                                      << look.at.z << ") at " << look.zoom << ", beacons of group " << g;
                        if (const char* dir = std::getenv("NYXOR_NUMBERS_PICTURES"))
                            (void)with.WritePng(std::string(dir) + "/beacon-over-" + std::to_string(id) + ".png");
                        break;
                    }
                }
            }
            // The beacons show: two units up their columns tint the board behind.
            for (engine::SceneObject* b : beacons) {
                const Vector3 sp = camera->WorldToScreenPoint(b->transform().position() + Vector3{0, 2, 0});
                const int x = static_cast<int>(sp.x), y = static_cast<int>(static_cast<float>(with.height) - sp.y);
                if (sp.z <= 0 || x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
                ++columns;
                const uint8_t *p = with.At(x, y), *q = without.At(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12) ++lit;
            }
        }
        clearBeacons();
    }
    EXPECT_GT(checked, 1000) << "hardly any number was on the screen";
    // A column over a number fades there; most of them still show.
    EXPECT_GE(lit * 2, columns) << "only " << lit << " of " << columns << " columns on the screen show";
}

// The numbers turn with the view: a location disc seen from above, from one side and then from
// the opposite side, shows the same picture on the screen both times (its number upright), not
// the picture turned half round as a number printed fixed on the board would show.
TEST_F(WindowNumbersTest, TheNumbersReadUprightFromOppositeSidesOfTheBoard) {
    if (IsSkipped()) return;
    map->ShowHideLandmarks(false);
    const BoardSight::Board board = BoardSight::Of(*map);
    auto boardCentre = CameraOrbit::FindBoard();
    ASSERT_TRUE(boardCentre);
    const float fit = CameraOrbit::FitDistance(boardCentre->radius, camera->fieldOfView);
    // Locations of two digits or more: none of their numbers looks the same half turned.
    std::vector<size_t> picked;
    for (size_t i = 0; i < map->m_Waypoints.size() && picked.size() < 4; ++i) {
        const int32_t id = map->m_Waypoints[i]->m_iWaypointID;
        if (id >= 12 && id % 17 == 3) picked.push_back(i);
    }
    ASSERT_GE(picked.size(), 3u);
    for (size_t i : picked) {
        const int32_t id = map->m_Waypoints[i]->m_iWaypointID;
        const Vector3 at = board.points[i];
        auto look = [&](float azimuth) {
            CameraOrbit::Pose pose;
            pose.azimuth = azimuth;
            pose.elevation = 80;
            pose.distance = fit * 0.12f;
            camera->transform().position(CameraOrbit::PositionOf(pose, at));
            camera->transform().LookAt(at);
            window.ProcessEvents();
            window.NewFrame(1.0f / 60);
            return Capture();
        };
        const Image a = look(30), b = look(210);
        const Vector3 c = camera->WorldToScreenPoint(at);
        const Vector3 e = camera->WorldToScreenPoint(at + Vector3{board.numberRadius * 0.8f, 0, 0});
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(static_cast<float>(b.height) - c.y);
        const int r = static_cast<int>(std::hypot(e.x - c.x, e.y - c.y));
        ASSERT_GE(r, 12) << "location " << id << "'s disc is too small on the screen to compare";
        double same = 0, turned = 0;
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const uint8_t *p = a.At(cx + dx, cy + dy), *q = b.At(cx + dx, cy + dy), *t = b.At(cx - dx, cy - dy);
                for (int k = 0; k < 3; ++k) same += std::abs(p[k] - q[k]), turned += std::abs(p[k] - t[k]);
                ++n;
            }
        same /= n, turned /= n;
        if (const char* dir = std::getenv("NYXOR_NUMBERS_PICTURES")) {
            (void)a.WritePng(std::string(dir) + "/upright-" + std::to_string(id) + "-a.png");
            (void)b.WritePng(std::string(dir) + "/upright-" + std::to_string(id) + "-b.png");
        }
        EXPECT_LT(same * 2, turned) << "location " << id << " from the opposite side differs from the first view by "
                                    << same << " a channel, and from it half turned by " << turned;
    }
}

// The route replayed at a game's end: four taxi moves (the last at the reveal hour), then he
// gives up and the newspaper's "Replay the route" shows it, up to its last hour. The legs, the
// reveal's ring, the checkpoints' marks and the figure leave every number in view readable, the
// route's own locations and the checkpoints' among them.
class ReplayNumbersTest : public NumbersFixture {
protected:
    void Play(const std::vector<std::string>& lines) { RunScript(lines, app::MakeScriptHooks()); }

    // A lit option of his taxi move that he has not stood on yet (the first such by number).
    int32_t LitOption(const std::vector<int32_t>& been) const {
        for (auto& w : map->m_Waypoints) {
            const int32_t id = w->m_iWaypointID;
            engine::SceneObject* point = map->m_goScene->FindChild("WP" + std::to_string(id));
            if (point && point->activeSelf() && std::find(been.begin(), been.end(), id) == been.end()) return id;
        }
        return -1;
    }
};

TEST_F(ReplayNumbersTest, TheReplayedRoutesLegsAndMarksLeaveItsLocationsNumbersClear) {
    if (IsSkipped()) return;
    // The fugitive's first turn, as a game starts (tests/scenarios/replay-route.nyx plays the same).
    std::vector<std::string> start = ScenarioUpTo("replay-route.nyx", "click Ticket_Taxi");
    ASSERT_GT(start.size(), 10u) << "tests/scenarios/replay-route.nyx was not read";
    Play(start);
    map = Map::instance();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(GameData::instance(), nullptr);
    std::vector<int32_t> been{GameData::instance()->m_iCurrentNyxorPos()};
    for (int move = 1; move <= 4; ++move) {
        Play({"click Ticket_Taxi", "frames 30"});
        const int32_t to = LitOption(been);
        ASSERT_NE(to, -1) << "no taxi option at move " << move;
        been.push_back(to);
        Play({"tap-waypoint " + std::to_string(to), "frames 5", "click Nyxor_EndTurn", "frames 30"});
        // His fourth move is at the reveal hour: he shows himself before the hand-over.
        if (move == 4) Play({"expect-panel NyxorShowYourSelf", "click Show_Continue", "frames 30"});
        Play({"click GiveTo_Start", "frames 40", "click Det_Done", "frames 30", "click Code_1", "click Code_2",
              "click Code_3", "frames 30"});
        // His location is shown to him again after his login for the first hours only.
        if (move < 3) Play({"click NyxorSecret_Continue", "frames 30"});
        Play({"expect-panel Nyxor"});
    }
    Play({"click Nyxor_Surrender", "frames 30", "click Nyxor_Yes", "frames 60", "expect-panel GameOver",
          "click GameOver_Replay", "frames 1", "expect-panel Replay",
          // The slider's right end: the whole route, every leg drawn, paused.
          "tap-at 798 656", "frames 2", "expect-text Replay_Hour 04:00"});

    RouteReplay* replay = RouteReplay::instance();
    camera = engine::Camera::main();
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(replay->m_Route, been);
    ASSERT_EQ(replay->m_Legs.size(), 4u);
    std::set<int32_t> marked(been.begin(), been.end());
    bool reveal = false, checkpoint = false;
    for (auto& m : replay->m_Marks) {
        ASSERT_TRUE(m);
        const Vector3 at = m->transform().localPosition();
        for (auto& w : map->m_Waypoints)
            if ((map->BoardToScene(w->m_v2Pos) - at).magnitude() < 1e-3f) marked.insert(w->m_iWaypointID);
        reveal = reveal || m->name() == "ReplayReveal";
        checkpoint = checkpoint || m->name() == "ReplayCheckpoint";
        Mark(*m);
    }
    ASSERT_TRUE(reveal && checkpoint) << "the replay marks no reveal or no checkpoint";
    for (auto& leg : replay->m_Legs) {
        ASSERT_TRUE(leg && leg->activeSelf()) << "a leg of the whole route is not shown";
        Mark(*leg);
    }
    ASSERT_NE(map->m_goNyxorInstance, nullptr);
    Mark(*map->m_goNyxorInstance);
    // The board alone, as the replay's view shows it.
    for (toolkit::UiRoot* root : toolkit::UiRoot::All()) root->gameObject()->SetActive(false);
    WindowFrames(2);

    std::set<int32_t> checked;
    CheckNumbers("the replay's last hour", false, checked);
    for (int32_t id : marked) EXPECT_TRUE(checked.count(id)) << "location " << id << " is out of view";
}

}  // namespace
