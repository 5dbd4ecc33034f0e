// Where the landmark models of the shipped board stand: each on a ground of its own, beside its
// own locations, on no location disc and within the board's edges. A model's footprint is the
// circle of its envelope (the meshes keep inside it: MeshBuilderTest).
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "board/BoardSight.h"
#include "board/Map.h"
#include "frontend/gl/LandmarkMeshes.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneManager.h"

using engine::Vector3;
using frontend::gl::LandmarkMeshes;

namespace {

struct Placed {
    std::string name;
    int32_t id;
    Vector3 foot;
    float radius;
};

class LandmarkPlacesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main_board").ok());
        map = Map::instance();
        ASSERT_NE(map, nullptr);
        for (auto& l : map->m_Landmarks) {
            ASSERT_TRUE(l->m_Instance) << l->m_sLandmarkName;
            auto* model = l->m_Instance->GetComponentInChildren<engine::Renderer>();
            ASSERT_NE(model, nullptr) << l->m_sLandmarkName;
            auto envelope = LandmarkMeshes::EnvelopeOf(model->mesh);
            ASSERT_TRUE(envelope) << l->m_sLandmarkName << " shows " << model->mesh;
            const float scale = std::fabs(model->transform().lossyScale().x);
            placed.push_back({l->m_sLandmarkName, l->m_iLandmarkID, model->transform().position(),
                              envelope->radius * scale});
        }
        ASSERT_EQ(placed.size(), 16u);
    }

    static float Apart(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    Map* map = nullptr;
    std::vector<Placed> placed;
};

TEST_F(LandmarkPlacesTest, NoTwoModelsFootprintsOverlap) {
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_GE(Apart(placed[i].foot, placed[j].foot), placed[i].radius + placed[j].radius)
                << placed[i].name << " and " << placed[j].name << " stand on each other";
}

TEST_F(LandmarkPlacesTest, EachModelStandsBesideItsOwnLocationsOnNoDiscAndOnTheBoard) {
    const BoardSight::Board board = BoardSight::Of(*map);
    // Board units to world units, along the board's X.
    const float unit = Apart(map->m_goScene->transform().TransformPoint(map->BoardToScene({0, 0})),
                             map->m_goScene->transform().TransformPoint(map->BoardToScene({1, 0})));
    for (const Placed& m : placed) {
        EXPECT_TRUE(board.Holds(m.foot, m.radius)) << m.name << " stands past the board's edge";
        int own = 0;
        float nearestOwn = 1e9f;
        for (size_t i = 0; i < map->m_Waypoints.size(); ++i) {
            const float d = Apart(m.foot, board.points[i]);
            EXPECT_GE(d, board.discRadius + m.radius)
                << m.name << " stands on location " << map->m_Waypoints[i]->m_iWaypointID << "'s disc";
            if (map->m_Waypoints[i]->m_iNearbyLandmarkID != m.id) continue;
            ++own;
            nearestOwn = std::min(nearestOwn, d);
            // Its dotted ties on the print stay short: no location of its own far off.
            EXPECT_LT(d, 450 * unit) << m.name << " is far from its location " << map->m_Waypoints[i]->m_iWaypointID;
        }
        EXPECT_GE(own, 2) << m.name;
        // Right beside one of them: a disc and a little more away.
        EXPECT_LT(nearestOwn, 250 * unit) << m.name << " stands apart from all of its locations";
    }
}

}  // namespace
