// What the board's camera sees of the location numbers: the sight-line test, the figure's spot
// beside its disc on small boards, and on the shipped board from the views players get.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "board/BoardSight.h"
#include "board/Map.h"
#include "ShippedMap.h"

using engine::Vector3;

namespace {

struct SightCase {
    const char* what;
    BoardSight::Standing shape;
    Vector3 point;
    bool hidden;
};

// The eye high over +x, the point on the board at the origin.
const Vector3 kEye{10, 10, 0};

TEST(BoardSightTest, AStandingShapeHidesWhatItsCylinderCutsTheSightLineOff) {
    const SightCase cases[] = {
        {"standing on the line, tall enough", {{2, 0, 0}, 0.5f, 3}, {0, 0, 0}, true},
        {"on the line but too low to reach it", {{5, 0, 0}, 0.5f, 1}, {0, 0, 0}, false},
        {"beside the line", {{2, 0, 2}, 0.5f, 3}, {0, 0, 0}, false},
        {"touching the line with its side", {{2, 0, 0.45f}, 0.5f, 3}, {0, 0, 0}, true},
        {"behind the point, away from the eye", {{-2, 0, 0}, 0.5f, 5}, {0, 0, 0}, false},
        {"standing on the point", {{0, 0, 0}, 0.5f, 0.2f}, {0, 0, 0}, true},
        {"floating above the line", {{2, 4, 0}, 0.5f, 1}, {0, 0, 0}, false},
    };
    for (const SightCase& c : cases) EXPECT_EQ(BoardSight::HidesPoint(c.shape, kEye, c.point), c.hidden) << c.what;
}

TEST(BoardSightTest, ANumberIsHiddenWhenAnyPartOfItsCircleIs) {
    // Beside the centre's line of sight, but over the circle's edge.
    const BoardSight::Standing s{{2, 0, 0.9f}, 0.3f, 3};
    EXPECT_FALSE(BoardSight::HidesPoint(s, kEye, {0, 0, 0}));
    EXPECT_TRUE(BoardSight::HidesNumber(s, kEye, {0, 0, 0}, 0.8f));
    EXPECT_FALSE(BoardSight::HidesNumber(s, kEye, {0, 0, 0}, 0.3f));
}

// A figure of radius 0.6 and height 2.4 beside discs of radius 1.3 with numbers of 1.1.
BoardSight::Board SmallBoard(std::vector<Vector3> points) { return {std::move(points), 1.3f, 1.1f}; }

TEST(BoardSightTest, AFigureOnAnOpenBoardStandsBehindItsDiscAsTheCameraLooks) {
    const BoardSight::Board board = SmallBoard({{0, 0, 0}});
    const Vector3 step = BoardSight::FigureSpot(board, {0, 0, 0}, {40, 30, 0}, 0.6f, 2.4f, 0.3f);
    EXPECT_NEAR(step.x, -(1.3f + 0.6f + 0.3f), 1e-4f);
    EXPECT_NEAR(step.z, 0, 1e-4f);
    // The camera off to one side: still straight behind, away from it.
    const Vector3 side = BoardSight::FigureSpot(board, {0, 0, 0}, {0, 30, -40}, 0.6f, 2.4f, 0.3f);
    EXPECT_NEAR(side.x, 0, 1e-4f);
    EXPECT_GT(side.z, 2.1f);
}

TEST(BoardSightTest, AFigureTurnsAsideFromANumberBehindItAndFromOtherDiscs) {
    const Vector3 eye{40, 30, 0};
    // A location straight behind, near enough that the figure's head would hide its number,
    // and one to its left, where the figure would stand on the disc.
    const BoardSight::Board board = SmallBoard({{0, 0, 0}, {-4.5f, 0, 0}, {-2.2f, 0, -2.4f}});
    const Vector3 step = BoardSight::FigureSpot(board, {0, 0, 0}, eye, 0.6f, 2.4f, 0.3f);
    const BoardSight::Standing s{step, 0.6f, 2.4f};
    EXPECT_TRUE(BoardSight::HidesNumber({{-2.2f, 0, 0}, 0.6f, 2.4f}, eye, {-4.5f, 0, 0}, 1.1f)) << "the case shows nothing";
    for (const Vector3& p : board.points) {
        EXPECT_FALSE(BoardSight::HidesNumber(s, eye, p, 1.1f)) << p.x << "," << p.z;
        if (p.x != 0 || p.z != 0) {
            EXPECT_GE(std::hypot(step.x - p.x, step.z - p.z), 1.3f + 0.6f) << "on the disc at " << p.x << "," << p.z;
        }
    }
    EXPECT_GT(step.z, 0) << "it turned to the free side";
}

TEST(BoardSightTest, AFigureAtTheBoardsEdgeTurnsBackOntoTheBoard) {
    // The camera looks along -x over a disc near the board's far edge (x = 0) and near its
    // side (z = 0): straight behind and to that side lies the table.
    const Vector3 eye{40, 30, 1.8f};
    BoardSight::Board board = SmallBoard({{1.8f, 0, 1.8f}});
    board.minX = 0, board.maxX = 60, board.minZ = 0, board.maxZ = 60;
    const BoardSight::Board open = SmallBoard({{1.8f, 0, 1.8f}});
    const Vector3 behind = BoardSight::FigureSpot(open, {1.8f, 0, 1.8f}, eye, 0.6f, 2.4f, 0.3f);
    EXPECT_FALSE(board.Holds(Vector3{1.8f, 0, 1.8f} + behind, 0.6f)) << "the case shows nothing";
    const Vector3 step = BoardSight::FigureSpot(board, {1.8f, 0, 1.8f}, eye, 0.6f, 2.4f, 0.3f);
    EXPECT_TRUE(board.Holds(Vector3{1.8f, 0, 1.8f} + step, 0.6f)) << step.x << "," << step.z;
    EXPECT_NEAR(std::hypot(step.x, step.z), 1.3f + 0.6f + 0.3f, 0.61f) << "beside its disc";
}

// The shipped board from the board's camera: the default view and views zoomed in on each
// location. The figure is the shipped one (its collider: 1.7 wide, 2.4 high).
class ShippedBoardSightTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        map = LoadShippedMap();
        ASSERT_NE(map, nullptr) << "the shipped board loads";
        map->m_v2TrackerScale = {1, 1};  // as the main scene sets it
    }
    Map* map = nullptr;
};

TEST_F(ShippedBoardSightTest, EveryLocationHasASpotForTheFigureOnTheBoardThatHidesNoNumber) {
    const BoardSight::Board board = BoardSight::Of(*map);
    ASSERT_EQ(board.points.size(), 199u);
    EXPECT_NEAR(board.discRadius, 1.3f, 1e-4f);
    // The main camera of the shipped scene: at (89.5, 82.3, 50), tilted 60 degrees down, looking along -x.
    const Vector3 home{89.5f, 82.3f, 50}, forward{-0.5f, -0.8660254f, 0};
    const Vector3 pivot = home + forward * (-home.y / forward.y);
    const float distance = (home - pivot).magnitude();
    EXPECT_NEAR(board.maxX - board.minX, 75, 1e-3f);
    EXPECT_NEAR(board.maxZ - board.minZ, 100, 1e-3f);
    int hidden = 0, off = 0;
    std::string where, offWhere;
    for (size_t i = 0; i < board.points.size(); ++i) {
        const Vector3 at = board.points[i];
        std::vector<Vector3> eyes = {home};
        for (float zoom : {0.6f, 0.35f})
            for (Vector3 shift : {Vector3{0, 0, 0}, Vector3{8, 0, 0}, Vector3{-8, 0, 0}, Vector3{0, 0, 12}, Vector3{0, 0, -12}})
                eyes.push_back(at + shift * zoom - forward * (distance * zoom));
        for (const Vector3& eye : eyes) {
            const Vector3 step = BoardSight::FigureSpot(board, at, eye, 0.85f, 2.4f, 0.3f);
            const BoardSight::Standing s{at + step, 0.85f, 2.4f};
            if (!board.Holds(s.foot, s.radius)) {
                ++off;
                offWhere += " " + std::to_string(map->m_Waypoints[i]->m_iWaypointID) + ";";
            }
            for (size_t j = 0; j < board.points.size(); ++j)
                if (BoardSight::HidesNumber(s, eye, board.points[j], board.numberRadius)) {
                    ++hidden;
                    where += " " + std::to_string(map->m_Waypoints[i]->m_iWaypointID) + " hides " +
                             std::to_string(map->m_Waypoints[j]->m_iWaypointID) + ";";
                }
        }
    }
    EXPECT_EQ(hidden, 0) << where;
    EXPECT_EQ(off, 0) << "figures off the board beside" << offWhere;
}

}  // namespace
