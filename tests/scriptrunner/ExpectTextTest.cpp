// Expected texts in scripts: "\n" in the expected text stands for a line break and "\\" for a
// backslash, so that the consoles' texts of several lines can be compared; a mismatch still
// answers on one line.
#include <string>

#include "EngineFixture.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace {

// A component with one text field, for expect-field.
class Console : public engine::Component {
    ENGINE_COMPONENT(Console)
public:
    std::string m_sShown;
    void Reflect(engine::Reflector& r) override { r("m_sShown", m_sShown); }
};

class ExpectTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SceneObject* o = engine::SceneObject::Create("Console");
        console = o->AddComponent<Console>();
    }

    // The runner with a label hook that shows the console's field.
    frontend::ScriptRunner Runner() {
        frontend::ScriptHooks hooks;
        hooks.shownText = [this](engine::SceneObject& o) -> std::optional<std::string> {
            if (auto* c = o.GetComponent<Console>()) return c->m_sShown;
            return std::nullopt;
        };
        return frontend::ScriptRunner(hooks, [] { engine::FrameLoop::Step(1.0f / 60); }, 1.0f / 60);
    }

    Console* console = nullptr;
};

TEST_F(ExpectTextTest, EscapesInTheExpectedTextMatchLineBreaksAndBackslashes) {
    struct Case {
        const char* shown;
        const char* line;
        bool passes;
    };
    const Case cases[] = {
        {"$:> one\n$:> two", R"(expect-text Console $:> one\n$:> two)", true},
        {"$:> one\n$:> two", R"(expect-text Console "$:> one\n$:> two")", true},
        {"a\n\nb", R"(expect-text Console a\n\nb)", true},
        {"ends\n", R"(expect-text Console ends\n)", true},
        {"C:\\dir", R"(expect-text Console C:\\dir)", true},
        {"back\\n", R"(expect-text Console back\\n)", true},       // a backslash and an n
        {"keep \\x", R"(expect-text Console keep \x)", true},      // other escapes stay as written
        {"one line", R"(expect-text Console one line)", true},
        {"$:> one\n$:> two", R"(expect-text Console $:> one $:> two)", false},
        {"$:> one\n$:> two", R"(expect-text Console $:> one\\n$:> two)", false},
        {"$:> one $:> two", R"(expect-text Console $:> one\n$:> two)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        console->m_sShown = c.shown;
        frontend::ScriptRunner runner = Runner();
        std::string answer = runner.RunLine(c.line, 3);
        EXPECT_EQ(answer == "ok", c.passes) << answer;
        if (!c.passes) EXPECT_EQ(answer.find('\n'), std::string::npos) << "a failure answers on one line";
    }
}

TEST_F(ExpectTextTest, AMismatchShowsTheSeenTextWithItsLineBreaksEscaped) {
    console->m_sShown = "$:> 100 % Done \n$:>3";
    frontend::ScriptRunner runner = Runner();
    EXPECT_EQ(runner.RunLine(R"(expect-text Console $:> 100 % Done \n$:>4)", 7),
              R"(fail line 7: expected the text "$:> 100 % Done \n$:>4", saw "$:> 100 % Done \n$:>3")");
}

TEST_F(ExpectTextTest, ExpectFieldReadsTheSameEscapesInATextValue) {
    console->m_sShown = "first\nsecond";
    frontend::ScriptRunner runner = Runner();
    EXPECT_EQ(runner.RunLine(R"(expect-field Console m_sShown first\nsecond)", 1), "ok");
    EXPECT_EQ(runner.RunLine(R"(expect-field Console m_sShown "first\nsecond")", 2), "ok");
    EXPECT_EQ(runner.RunLine(R"(expect-field Console m_sShown first second)", 3).substr(0, 4), "fail");
    console->m_sShown = "7";
    EXPECT_EQ(runner.RunLine("expect-field Console m_sShown 7", 4), "ok");
}

}  // namespace
