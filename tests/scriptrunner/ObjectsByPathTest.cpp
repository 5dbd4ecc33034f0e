// Objects that share a name: NAME#K in a path picks the K-th of them, TYPE@PATH reads a field of
// the component on that object, and expect-at tells whether an object stands on a location.
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace {

class Tint : public engine::Component {
    ENGINE_COMPONENT(Tint)
public:
    std::string m_sColor;
    void Reflect(engine::Reflector& r) override { r("m_sColor", m_sColor); }
};

class ObjectsByPathTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Board/Beacon three times (red, green, yellow), each with a child Column that has the tint;
        // and two location points.
        board = engine::SceneObject::Create("Board");
        const char* colors[] = {"red", "green", "yellow"};
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* beacon = engine::SceneObject::Create("Beacon", board);
            beacon->transform().localPosition({10.0f * i, 0, 0});
            engine::SceneObject::Create("Column", beacon)->AddComponent<Tint>()->m_sColor = colors[i];
        }
        for (int id : {1, 2}) {
            engine::SceneObject* wp = engine::SceneObject::Create("WP" + std::to_string(id), board);
            wp->transform().localPosition({10.0f * id, 0, 0});
        }
    }
    frontend::ScriptRunner Runner() {
        frontend::ScriptHooks hooks;
        hooks.waypointObject = [this](int id) -> engine::SceneObject* {
            return board->FindChild("WP" + std::to_string(id));
        };
        return frontend::ScriptRunner(hooks, [] { engine::FrameLoop::Step(1.0f / 60); }, 1.0f / 60);
    }
    engine::SceneObject* board = nullptr;
};

TEST_F(ObjectsByPathTest, TheKthOfSeveralObjectsOfOneNameAndAFieldOfItsComponent) {
    frontend::ScriptRunner runner = Runner();
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"get Tint@Board/Beacon/Column m_sColor", "ok \"red\""},  // a plain path: the first
        {"get Tint@Board/Beacon#0/Column m_sColor", "ok \"red\""},
        {"get Tint@Board/Beacon#1/Column m_sColor", "ok \"green\""},
        {"get Tint@Board/Beacon#2/Column m_sColor", "ok \"yellow\""},
        {"get Tint m_sColor", "ok \"red\""},                      // without a path: the first in the scene
        {"expect-field Tint@Board/Beacon#2/Column m_sColor yellow", "ok"},
        {"expect-field Tint@Board/Beacon#2/Column m_sColor red",
         "fail line 1: expected Tint@Board/Beacon#2/Column.m_sColor red, saw \"yellow\""},
        {"get Tint@Board/Beacon#3/Column m_sColor", "fail line 1: there is no object \"Board/Beacon#3/Column\""},
        {"get Tint@Board/Beacon#x/Column m_sColor", "fail line 1: there is no object \"Board/Beacon#x/Column\""},
        {"get Tint@Board/Beacon#1 m_sColor", "fail line 1: \"Board/Beacon#1\" has no Tint"},
        {"expect-visible Board/Beacon#1/Column", "ok"},
        {"get Tint@Column#2 m_sColor", "ok \"yellow\""},  // alone: the third Column in the scene
        {"get Tint@Column#3 m_sColor", "fail line 1: there is no object \"Column#3\""},
        {"expect-hidden Board/Beacon#5", "ok"},  // no such object is not seen
    };
    for (const Case& c : cases) EXPECT_EQ(runner.RunLine(c.line, 1), c.answer) << c.line;
}

TEST_F(ObjectsByPathTest, ExpectAtComparesAnObjectsPlaceWithALocationPoint) {
    frontend::ScriptRunner runner = Runner();
    EXPECT_EQ(runner.RunLine("expect-at Board/Beacon#1 1", 1), "ok");
    EXPECT_EQ(runner.RunLine("expect-at Board/Beacon#2 2", 2), "ok");
    EXPECT_EQ(runner.RunLine("expect-at Board/Beacon#0 1", 3),
              "fail line 3: expected \"Board/Beacon#0\" on the location 1, saw it 10 away from it");
    EXPECT_EQ(runner.RunLine("expect-at Board/Beacon#1 7", 4), "fail line 4: the board has no location 7");
    EXPECT_EQ(runner.RunLine("expect-at Board/Beacon#1 one", 5),
              "fail line 5: expect-at needs a location number, not \"one\"");
    frontend::ScriptRunner noBoard({}, [] {}, 1.0f / 60);
    EXPECT_EQ(noBoard.RunLine("expect-at Board/Beacon#1 1", 6), "fail line 6: not available yet");
}

}  // namespace
