// The shipped board scene: its main camera starts with the board in view, so the simulated
// tracking finds the board as soon as the AR camera runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/tracking/ImageTarget.h"

namespace {

class ShippedBoardViewTest : public EngineFixture {};

TEST_F(ShippedBoardViewTest, TheMainCameraStartsWithTheBoardInView) {
    std::ifstream in(std::string(NYXOR_RESOURCE_DIR) + "/scenes/main_board.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    // Component types of other layers (the map) are logged and skipped.
    (void)engine::SceneLoader::Build(text.str(), "main_board.json");
    engine::SceneObject* board = engine::Scene::Active().FindByName("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->AddComponent<tracking::ImageTarget>()->IsInView());
}

}  // namespace
