// The shipped board and its scene: what the rules, the tutorial and the 3D view rely on.
#include <deque>
#include <set>
#include <unordered_map>

#include "EngineFixture.h"
#include "board/Map.h"
#include "ShippedMap.h"
#include "board/Waypont_Mono.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace {

// Checks the data of the shipped board, then the main scene built from it. The fixture loads the
// board files into a map of its own and indexes the locations by id; the data tests walk those
// locations and links, partly through a breadth-first search over taxi links. The last two tests
// load the main scene instead and take the Map from Map::instance(), comparing built objects, the
// board plane and the camera view with the same mapping.
class ShippedBoardTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        map = LoadShippedMap();
        ASSERT_NE(map, nullptr) << "the shipped board loads";
        // The index holds plain pointers into the map's locations, so it is valid while that map
        // and its list stay as loaded.
        for (auto& w : map->m_Waypoints) byId[w->m_iWaypointID] = w.get();
    }

    // The locations that taxi routes reach from `start`, with their distances.
    std::unordered_map<int32_t, int> TaxiDistances(int32_t start) {
        // The result doubles as the visited set. The start is in it with distance 0, so its size
        // counts the start as well.
        std::unordered_map<int32_t, int> d{{start, 0}};
        std::deque<int32_t> queue{start};
        while (!queue.empty()) {
            int32_t at = queue.front();
            queue.pop_front();
            // A location reached here must exist in byId, since its entry is used unchecked; the
            // link test verifies that every link's target does.
            for (auto& c : byId[at]->m_Connections)
                if (c->CheckTransport(Transportation::Taxi) && !d.count(c->m_iTo)) {
                    // Locations leave the queue in order of distance, so the first time one is
                    // reached is also the shortest way to it and the entry is not revised later.
                    d[c->m_iTo] = d[at] + 1;
                    queue.push_back(c->m_iTo);
                }
        }
        return d;
    }

    Map* map = nullptr;
    std::unordered_map<int32_t, Waypoint*> byId;
};

TEST_F(ShippedBoardTest, LocationsAreNumberedOneTo199OnTheBoard) {
    // Exactly 199 locations together with every id from 1 to 199 being present leaves no room for
    // a duplicate or an id outside the range.
    ASSERT_EQ(map->m_Waypoints.size(), 199u);
    for (int32_t id = 1; id <= 199; ++id) {
        ASSERT_TRUE(byId.count(id)) << id;
        engine::Vector2 p = byId[id]->m_v2Pos;
        EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < map->m_v2MeasureMapSize.x && p.y < map->m_v2MeasureMapSize.y) << id;
    }
    EXPECT_EQ(map->m_v2MeasureMapSize, engine::Vector2(4000, 3000));
    // 100 / 4000 and 75 / 3000 are both 0.025, so the shipped board is scaled equally along both
    // axes and keeps its proportions.
    EXPECT_EQ(map->m_v2FinalMapSize, engine::Vector2(100, 75));
}

TEST_F(ShippedBoardTest, EveryLinkLeadsToALocationAndIsListedAtBothEnds) {
    std::set<std::tuple<int32_t, int32_t, int32_t>> links;
    // The transport flag is part of the key: a link from 1 to 2 needs one from 2 to 1 with an
    // identical flag value, not just one that shares a kind.
    for (auto& c : map->m_Connections) links.insert({c->m_iFrom, c->m_iTo, c->m_iTransportFlag});
    for (auto& c : map->m_Connections) {
        EXPECT_TRUE(byId.count(c->m_iTo)) << c->m_iFrom << " -> " << c->m_iTo;
        EXPECT_NE(c->m_iFrom, c->m_iTo);
        EXPECT_TRUE(links.count({c->m_iTo, c->m_iFrom, c->m_iTransportFlag}))
            << c->m_iFrom << " -> " << c->m_iTo << " has no way back with the same kinds";
    }
    for (Transportation k : {Transportation::Taxi, Transportation::Bus, Transportation::Subway, Transportation::Boat}) {
        bool any = false;
        for (auto& c : map->m_Connections) any = any || c->CheckTransport(k);
        EXPECT_TRUE(any) << "no link of kind " << static_cast<int>(k);
    }
}

TEST_F(ShippedBoardTest, EveryLocationReachesEveryOtherByTaxi) {
    // One search from location 1 is enough. Links exist in both directions with the same kinds, so
    // if 1 reaches all 199, any location reaches any other by way of 1.
    EXPECT_EQ(TaxiDistances(1).size(), 199u);
}

TEST_F(ShippedBoardTest, StartsCheckpointsAndTheTutorialsLocations) {
    int starts = 0, detectives = 0, candidates = 0, checkpoints = 0;
    for (auto& w : map->m_Waypoints) {
        // Each flag adds 0 or 1, so the sums are counts; one location may count in several of
        // them.
        starts += w->m_bStartPoint;
        detectives += w->m_bDetectiveStart;
        candidates += w->m_bMeetingpoint;
        checkpoints += w->m_bCheckpoint;
    }
    EXPECT_GE(starts, 10);
    EXPECT_GE(detectives, 5);
    EXPECT_GT(candidates, 0);
    EXPECT_GT(checkpoints, 0);
    EXPECT_TRUE(byId[106]->m_bStartPoint);
    EXPECT_TRUE(byId[131]->m_bMeetingpoint);
    for (int32_t d : {91, 103, 50, 138}) EXPECT_TRUE(byId[d]->m_bDetectiveStart) << d;
    // at() throws when 131 cannot be reached at all, so a broken route fails the test instead of
    // reading as distance 0.
    EXPECT_EQ(TaxiDistances(106).at(131), 4) << "the tutorial's hour-2 checkpoint lies at its preferred distance";
}

TEST_F(ShippedBoardTest, LandmarksHaveLocationsAndTheHelicopterAlwaysFindsTwo) {
    ASSERT_GE(map->m_Landmarks.size(), 12u);
    ASSERT_LE(map->m_Landmarks.size(), 20u);
    std::unordered_map<int32_t, int> locations;
    for (auto& w : map->m_Waypoints)
        if (w->m_iNearbyLandmarkID != -1) {
            EXPECT_TRUE(map->GetLandMarkByID(w->m_iNearbyLandmarkID)) << w->m_iWaypointID;
            ++locations[w->m_iNearbyLandmarkID];
        }
    for (auto& l : map->m_Landmarks) {
        // A landmark without locations has no entry yet and reads as 0 here, which fails the check
        // as intended.
        EXPECT_GE(locations[l->m_iLandmarkID], 2) << l->m_sLandmarkName;
        EXPECT_FALSE(l->m_sLandmarkName.empty());
    }
    // From every location, taxi routes must lead to locations of at least two landmarks other than
    // its own. The set counts a landmark once however many of its locations are reached, and the
    // search is run anew for each of the 199 starts.
    for (auto& w : map->m_Waypoints) {
        std::set<int32_t> reached;
        for (auto [id, d] : TaxiDistances(w->m_iWaypointID))
            if (int32_t lm = byId[id]->m_iNearbyLandmarkID; lm != -1 && lm != w->m_iNearbyLandmarkID) reached.insert(lm);
        EXPECT_GE(reached.size(), 2u) << "helicopter from " << w->m_iWaypointID;
    }
}

TEST_F(ShippedBoardTest, BoardSceneBuildsEveryObjectWithoutComplaint) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main_board").ok());
    // The message shows the first line of the log, which need not be the error that was counted.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    // From here the checks use the Map of the loaded scene, not the fixture's `map`.
    Map* scene = Map::instance();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->m_Waypoints.size(), 199u);
    EXPECT_EQ(scene->m_DifficultySettings.size(), 3u);
    for (Difficulty d : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) EXPECT_TRUE(scene->GetDifficulty(d));
    for (auto& l : scene->m_Landmarks) EXPECT_TRUE(l->m_Instance) << "landmark " << l->m_iLandmarkID << " has a model";
    // Points start deactivated, so this lookup by name has to find inactive objects as well.
    engine::SceneObject* wp106 = engine::Scene::Active().FindByName("WP106");
    ASSERT_TRUE(wp106);
    EXPECT_FALSE(wp106->activeSelf());
    EXPECT_EQ(wp106->GetComponent<Waypont_Mono>()->m_Waypoint->m_iWaypointID, 106);
    EXPECT_TRUE(scene->m_goOrtungBeaconPrefab && scene->m_goNyxorPrefab && scene->m_goLocationMarkerPrefab);
}

TEST_F(ShippedBoardTest, BoardPlaneCoversTheMappedBoardAndTheCameraSeesAllOfIt) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main_board").ok());
    Map* scene = Map::instance();
    engine::SceneObject* plane = engine::Scene::Active().Find("Board");
    ASSERT_TRUE(plane);
    auto* renderer = plane->GetComponent<engine::Renderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->mesh, "Plane");
    EXPECT_EQ(renderer->material().texture, "pictures/Board");
    EXPECT_TRUE(engine::Resources::Locate("pictures/Board.png"));
    // The texture's top-left corner (u 0, v 0) lies at the plane's local (-0.5, 0, 0.5) and its
    // bottom-right at (0.5, 0, -0.5); they must meet the board's corners as the mapping places them.
    const engine::Vector2 size = scene->m_v2MeasureMapSize;
    // Two opposite corners alone would also fit a plane mirrored across that diagonal; the third
    // corner fixes the orientation. Heights are not compared, so the plane may lie a little above
    // or below the mapped points.
    const std::pair<engine::Vector3, engine::Vector2> corners[] = {
        {{-0.5f, 0, 0.5f}, {0, 0}}, {{0.5f, 0, -0.5f}, {size.x, size.y}}, {{0.5f, 0, 0.5f}, {size.x, 0}}};
    for (auto [local, board] : corners) {
        engine::Vector3 world = plane->transform().TransformPoint(local);
        engine::Vector3 mapped = scene->m_goScene->transform().TransformPoint(scene->BoardToScene(board));
        EXPECT_NEAR(world.x, mapped.x, 1e-3f);
        EXPECT_NEAR(world.z, mapped.z, 1e-3f);
    }
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    // Set before projecting, because screen points depend on the screen's size and the limits
    // below assume 1280 by 720.
    engine::Screen::SetSize(1280, 720);
    // The four corners suffice: with all of them in front of the camera (z above 0) and inside the
    // screen rectangle, everything between them projects inside it too.
    for (engine::Vector2 b : {engine::Vector2{0, 0}, engine::Vector2{size.x, 0}, engine::Vector2{0, size.y}, size}) {
        engine::Vector3 s = cam->WorldToScreenPoint(scene->BoardToScene(b));
        EXPECT_GT(s.z, 0);
        EXPECT_TRUE(s.x >= 0 && s.x <= 1280 && s.y >= 0 && s.y <= 720) << b.x << "," << b.y << " at " << s.x << "," << s.y;
    }
    // The board reads the right way up: its right edge on the screen's right, its top edge up.
    engine::Vector3 topLeft = cam->WorldToScreenPoint(scene->BoardToScene({0, 0}));
    engine::Vector3 bottomRight = cam->WorldToScreenPoint(scene->BoardToScene(size));
    EXPECT_LT(topLeft.x, bottomRight.x);
    // Screen y grows upwards, so the board's top edge must have the larger value.
    EXPECT_GT(topLeft.y, bottomRight.y);
}

}  // namespace
