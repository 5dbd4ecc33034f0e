// The board's objects in the scene: the mapping, building, showing, hiding, marking, the figure
// and reading moved objects back.
#include "BoardFixture.h"
#include "board/Landmark_mono.h"
#include "board/Waypont_Mono.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"

namespace {

// Checks how a map of five location points and its landmarks turns into scene objects and back
// into board positions. The fixture builds the map, then each test calls the map's methods and
// inspects the objects behind m_Instance: names, parents, active flags, materials and places.
// Expected places come from BoardToScene, whose own results are first checked against fixed
// numbers. A second fixture swaps in a pulsing point template. Frames are run where an animation
// or the destruction of a hidden figure needs time to pass.
engine::Renderer* LookOf(engine::SceneObject* o) {
    // Inactive renderers must be included, because a point starts with itself and its children
    // deactivated and the tests read its look in that state too.
    return o->GetComponentInChildren<engine::Renderer>(engine::Inactive::Include);
}

// The tolerance of 0.001 absorbs float rounding in the mapping; `what` names the object in a
// failure inside a loop.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class MapSceneTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        map = MakeMap(SceneData);
        // The tests address points by the ids 1 to 5 and use GetWaypoint's result unchecked, so a
        // board that loaded differently has to stop here.
        ASSERT_EQ(map->m_Waypoints.size(), 5u);
    }
    engine::SceneObject* Point(int id) { return map->GetWaypoint(id)->m_Instance.get(); }
    // A mark on a point is recognised by its material alone; the ring is a separate object and is
    // checked on its own.
    bool Marked(int id) { return LookOf(Point(id))->material() == map->m_Ortspunkt_MarkedMaterial; }

    Map* map = nullptr;
};

TEST_F(MapSceneTest, BoardPositionsMapToTheSceneAxesSwapped) {
    struct Case {
        engine::Vector2 measure, final, scale, board;
        engine::Vector3 scene;
    };
    // In the second case scene x is 40 * 0.1 * 3 = 12 and scene z is 100 * 0.2 * 1 = 20. The scale
    // goes with the board coordinate it multiplies, while the ratio goes with the scene axis: the
    // X ratio of 0.1 is applied to board y. Equal ratios, as in the first case, cannot show this
    // difference.
    const Case cases[] = {
        {{1000, 500}, {500, 250}, {2, 2}, {100, 40}, {40, 0, 100}},
        {{1000, 500}, {100, 100}, {1, 3}, {100, 40}, {12, 0, 20}},  // ratios 0.1 and 0.2
        {{0, 0}, {500, 250}, {1, 1}, {100, 40}, {0, 0, 0}},         // no map size: no NaN
    };
    // The sizes change on a map that is already built, so BoardToScene has to work from the
    // current field values at every call.
    for (const Case& c : cases) {
        map->m_v2MeasureMapSize = c.measure;
        map->m_v2FinalMapSize = c.final;
        map->m_v2TrackerScale = c.scale;
        ExpectNear(map->BoardToScene(c.board), c.scene);
    }
}

TEST_F(MapSceneTest, ReadingBackIsTheInverseEvenWithUnequalRatios) {
    map->m_v2MeasureMapSize = {1000, 500};
    map->m_v2FinalMapSize = {100, 100};
    map->m_v2TrackerScale = {1, 3};
    // With these sizes (333, 7) becomes x = 7 * 0.1 * 3 = 2.1 and z = 333 * 0.2 = 66.6. An inverse
    // that paired the ratios with the wrong axes would not return to 333 and 7. The points with a
    // zero coordinate check that no offset creeps in.
    for (engine::Vector2 p : {engine::Vector2{100, 40}, engine::Vector2{333, 7}, engine::Vector2{0, 480}}) {
        engine::Vector2 back = map->SceneToBoard(map->BoardToScene(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST_F(MapSceneTest, CreateSceneBuildsNamedPointsAndLandmarkModelsUnderOneRoot) {
    engine::SceneObject* root = map->m_goScene.get();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "SceneGen");
    EXPECT_EQ(root->parent(), nullptr);
    for (auto& w : map->m_Waypoints) {
        engine::SceneObject* p = w->m_Instance.get();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name(), "WP" + std::to_string(w->m_iWaypointID));
        EXPECT_EQ(p->parent(), root);
        ExpectNear(p->transform().localPosition(), map->BoardToScene(w->m_v2Pos), p->name());
        auto* mono = p->GetComponent<Waypont_Mono>();
        ASSERT_TRUE(mono);
        EXPECT_EQ(mono->m_Waypoint, w);
    }
    // The loop above compares against BoardToScene itself, so this fixed value for the board
    // position (300.5, 60) guards against both sides being wrong in the same way.
    ExpectNear(Point(2)->transform().localPosition(), {60, 0, 300.5f});
    for (auto& l : map->m_Landmarks) {
        engine::SceneObject* m = l->m_Instance.get();
        ASSERT_TRUE(m) << l->m_iLandmarkID;
        EXPECT_EQ(m->parent(), root);
        EXPECT_EQ(m->GetComponents<Landmark_mono>().size(), 1u) << "the template's own component is reused";
        EXPECT_EQ(m->GetComponent<Landmark_mono>()->m_Landmark, l);
        ExpectNear(m->transform().localPosition(), map->BoardToScene(l->m_v2Pos));
    }
    // Building again replaces the root and everything under it.
    map->CreateSceneObject();
    EXPECT_FALSE(root->alive());
    // No frame runs after the rebuild, so the old points must drop out of the search at once; if
    // they lingered, the count would be 10. Inactive objects are included because the new points
    // start hidden.
    EXPECT_EQ(engine::Scene::Active().FindObjectsOfType<Waypont_Mono>(engine::Inactive::Include).size(), 5u);
}

TEST_F(MapSceneTest, PointsStartHiddenAndShowOneByOne) {
    for (auto& w : map->m_Waypoints) {
        engine::SceneObject* p = w->m_Instance.get();
        EXPECT_FALSE(p->activeSelf());
        EXPECT_FALSE(p->children()[0]->activeSelf()) << "descendants are deactivated too";
        EXPECT_FALSE(LookOf(p)->enabled());
        EXPECT_EQ(LookOf(p)->material(), map->m_Ortspunkt_Material);
    }
    map->ShowLocationPoint(3);
    EXPECT_TRUE(Point(3)->activeInHierarchy());
    // Hiding cleared the child's own flag as well, so activating the point alone would leave its
    // look dark; showing has to reach the descendants and the renderer too.
    EXPECT_TRUE(Point(3)->children()[0]->activeSelf());
    EXPECT_TRUE(LookOf(Point(3))->enabled());
    EXPECT_FALSE(Point(4)->activeSelf());
    map->ShowLocationPoint(42);  // no such location: an error in the log, nothing else
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find Wp42"));
}

TEST_F(MapSceneTest, MarkingMovesTheOneRingAndTheMarkedLook) {
    map->ShowLocationPoint(2);
    map->ShowLocationPoint(4);
    map->MarkLocationPoint(2);
    // No call clears point 2 in between: marking another point must itself give the earlier one
    // its plain material back.
    map->MarkLocationPoint(4);
    engine::SceneObject* ring = map->m_goLocationMarkerInstance.get();
    ASSERT_TRUE(ring);
    EXPECT_FALSE(Marked(2));
    EXPECT_TRUE(Marked(4));
    EXPECT_EQ(ring->parent(), Point(4));
    // The ring is a child of the marked point, so a zero local position and unit local scale put
    // it exactly on that point. An offset kept from the earlier parent would show here.
    ExpectNear(ring->transform().localPosition(), engine::Vector3::zero());
    ExpectNear(ring->transform().localScale(), engine::Vector3::one());
    EXPECT_TRUE(ring->activeInHierarchy());

    // The id -1 belongs to no point and means that nothing is marked: the ring is switched off but
    // kept for the next mark.
    map->MarkLocationPoint(-1);
    EXPECT_FALSE(ring->activeSelf());
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(Marked(id)) << id;
    EXPECT_EQ(map->m_goLocationMarkerInstance.get(), ring) << "there is only ever one ring";
}

TEST_F(MapSceneTest, HidingThePointsResetsTheMarkAndHidesTheRingWithIt) {
    map->ShowLocationPoint(5);
    map->MarkLocationPoint(5);
    map->HideLocationPoints();
    EXPECT_FALSE(Marked(5));
    // The ring hangs under point 5, so its activeInHierarchy is false as soon as that point is
    // inactive, whatever its own flag says.
    EXPECT_FALSE(map->m_goLocationMarkerInstance->activeInHierarchy());
    EXPECT_EQ(map->m_goLocationMarkerInstance->parent(), Point(5)) << "the ring stays until the next mark";
}

// A board whose location points pulse: the look's alpha runs from 0 to 1 in a second, over and over.
class MapPulseTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        map = MakeMap([](Map& m) {
            // SceneData runs first, so the template assigned after it is the one the points are
            // built from.
            SceneData(m);
            m.m_goWaypointPrefab = fixture::MakeTemplate("Point", R"({"name": "Point", "children": [{"name": "Look",
              "components": [{"type": "Renderer", "mesh": "Ring"}, {"type": "Animation", "clip": "Pulse", "clips": [
                {"name": "Pulse", "length": 1, "wrapMode": "Loop",
                 "alpha": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}]}]})");
        });
        ASSERT_EQ(map->m_Waypoints.size(), 5u);
    }
    float Alpha(int id) { return LookOf(map->GetWaypoint(id)->m_Instance.get())->material().color.a; }

    Map* map = nullptr;
};

TEST_F(MapPulseTest, PointsLitTogetherPulseTogetherWhateverTheyShowedBefore) {
    map->ShowLocationPoint(2);
    // Thirty frames bring a one-second pulse to 0.5, so a frame counts as 1/60 second. The
    // tolerance of 0.02 leaves room for about one frame more or less.
    Frames(30);
    EXPECT_NEAR(Alpha(2), 0.5f, 0.02f) << "the look pulses while the point shows";

    map->HideLocationPoints();
    Frames(3);
    map->ShowLocationPoint(2);
    map->ShowLocationPoint(4);
    // Six frames after being lit, a fresh pulse stands at 6/60 = 0.1. Had point 2 carried on from
    // its earlier 0.5, it would be near 0.6 and out of step with point 4.
    Frames(6);
    EXPECT_NEAR(Alpha(4), 0.1f, 0.02f);
    EXPECT_NEAR(Alpha(2), Alpha(4), 1e-4f) << "the point lit before starts its pulse over with the others";
}

TEST_F(MapSceneTest, FigureIsPlacedMovedAndMadeAnewAfterHiding) {
    map->PlaceNyxorOnScene(1);
    // A Ref turns false once its object is destroyed, which lets the test follow the old figure
    // after the map has dropped it.
    engine::Ref<engine::SceneObject> figure = map->m_goNyxorInstance;
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->parent(), map->m_goScene.get());
    ExpectNear(figure->transform().localPosition(), map->BoardToScene({100, 40}));
    map->PlaceNyxorOnScene(5);
    EXPECT_EQ(map->m_goNyxorInstance.get(), figure);
    ExpectNear(figure->transform().localPosition(), map->BoardToScene({900, 450}));

    // Hidden and placed again within one frame: a new figure, and the old one is gone after it.
    map->HideNyxor();
    // The map's reference is cleared at once although the object lives until the frame ends. The
    // next placing therefore makes a new figure instead of moving one that is about to be
    // destroyed.
    EXPECT_FALSE(map->m_goNyxorInstance);
    map->PlaceNyxorOnScene(3);
    engine::Ref<engine::SceneObject> second = map->m_goNyxorInstance;
    ASSERT_TRUE(second);
    EXPECT_NE(second, figure);
    Frames(1);
    EXPECT_FALSE(figure) << "the hidden figure is destroyed at the frame's end";
    EXPECT_TRUE(second);
    map->HideNyxor();
    Frames(1);
    EXPECT_FALSE(second);
}

// Stands in for the rules' game state: only the field that the board reads.
class GameData : public engine::Component {
    ENGINE_COMPONENT(GameData)
public:
    void Reflect(engine::Reflector& r) override {
        // This type sits in an unnamed namespace that the board's code cannot refer to, so the
        // property string is the link between them and has to match what the board asks for; the
        // member `pos` can have any name.
        r.Property("m_iCurrentNyxorPos", [&] { return pos; }, [&](int32_t v) { pos = v; });
    }
    int32_t pos = 0;
};

TEST_F(MapSceneTest, FigureGoesToTheFugitivesCurrentLocation) {
    map->PlaceNyxorOnScene();
    EXPECT_FALSE(map->m_goNyxorInstance) << "without a game there is nothing to place";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no GameData"));
    // Location 4 lies at (700, 400) on the fixture's board, the position expected below.
    engine::SceneObject::Create("Game")->AddComponent<GameData>()->pos = 4;
    map->PlaceNyxorOnScene();
    ASSERT_TRUE(map->m_goNyxorInstance);
    ExpectNear(map->m_goNyxorInstance->transform().localPosition(), map->BoardToScene({700, 400}));
}

TEST_F(MapSceneTest, LandmarksHideAndShowWithTheirDecorations) {
    engine::SceneObject* decoration = engine::SceneObject::Create("Info", map->m_Landmarks[0]->m_Instance.get());
    map->ShowHideLandmarks(false);
    for (auto& l : map->m_Landmarks) EXPECT_FALSE(l->m_Instance->activeSelf());
    // Checking the decoration's own flag shows that hiding goes down through the children; with
    // just the landmark switched off, this flag would still be true.
    EXPECT_FALSE(decoration->activeSelf());
    map->ShowHideLandmarks(true);
    for (auto& l : map->m_Landmarks) EXPECT_TRUE(l->m_Instance->activeInHierarchy());
    EXPECT_TRUE(decoration->activeSelf());
}

TEST_F(MapSceneTest, TapsHitPointsAndLandmarksThroughTheirColliders) {
    map->ShowLocationPoint(4);
    engine::Vector3 above = Point(4)->transform().position() + engine::Vector3{0, 50, 0};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({above, {0, -1, 0}}, hit));
    // The collider that was hit may sit on a child of the point, so the component is looked up
    // from there through the parents.
    auto* wp = hit.transform()->gameObject()->GetComponentInParent<Waypont_Mono>();
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->m_Waypoint->m_iWaypointID, 4);

    engine::Vector3 overLandmark = map->m_Landmarks[1]->m_Instance->transform().position() + engine::Vector3{0, 50, 0};
    ASSERT_TRUE(engine::Physics::Raycast({overLandmark, {0, -1, 0}}, hit));
    auto* lm = hit.transform()->gameObject()->GetComponentInParent<Landmark_mono>();
    ASSERT_TRUE(lm);
    EXPECT_EQ(lm->m_Landmark->m_iLandmarkID, 2);
}

TEST_F(MapSceneTest, ReadPositionsBackFromMovedActiveObjects) {
    map->m_v2FinalMapSize = {100, 100};  // unequal ratios: 0.1 along X, 0.2 along Y
    map->m_v2TrackerScale = {1, 3};
    // The points must be rebuilt after the sizes change. Otherwise they would stand where the old
    // ratios put them, and point 2 would read back as moved although nobody touched it.
    map->CreateSceneObject();
    map->HideLocationPoints();
    map->ShowLocationPoint(2);
    map->ShowLocationPoint(3);
    // With the ratios above, (520, 260) is placed at x = 260 * 0.1 * 3 = 78 and z = 520 * 0.2 =
    // 104, and has to come back from there.
    Point(3)->transform().position(map->BoardToScene({520, 260}));
    map->GetWaypoint(3)->m_Instance->GetComponent<Waypont_Mono>()->m_Waypoint->m_bCheckpoint = true;
    map->m_Landmarks[2]->m_Instance->transform().position(map->BoardToScene({480, 190}));
    engine::Vector2 hidden = map->GetWaypoint(4)->m_v2Pos;
    // Point 4 is hidden, so moving it must leave its stored position alone.
    Point(4)->transform().position(map->BoardToScene({1, 1}));

    map->ReadPositionFromScene();

    engine::Vector2 p3 = map->GetWaypoint(3)->m_v2Pos;
    EXPECT_NEAR(p3.x, 520, 1e-3f);
    EXPECT_NEAR(p3.y, 260, 1e-3f);
    EXPECT_TRUE(map->GetWaypoint(3)->m_bCheckpoint);
    // Compared without tolerance: converting to the scene and back could change the last digits,
    // so an unmoved point has to keep its stored value.
    EXPECT_EQ(map->GetWaypoint(2)->m_v2Pos, engine::Vector2(300.5f, 60)) << "an unmoved point keeps its position exactly";
    EXPECT_EQ(map->GetWaypoint(4)->m_v2Pos, hidden) << "inactive objects are not read";
    EXPECT_NEAR(map->GetLandMarkByID(3)->m_v2Pos.x, 480, 1e-3f);
    EXPECT_NEAR(map->GetLandMarkByID(3)->m_v2Pos.y, 190, 1e-3f);
}

}  // namespace
