// Scene and template files that JSON cannot hold: the load fails or the template is missing, with
// the file, line and column, and the program goes on.
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TempFolder.h"

using namespace engine;

namespace {

class SceneFileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetRoot(root.path());
    }
    TempFolder root;
};

// Texts that are not JSON, and where the parser stops in them.
struct BadText {
    const char* what;
    const char* text;
    const char* where;
    const char* why;
};
const BadText kBadTexts[] = {
    {"a number too large for a double", "{ \"objects\": [ { \"position\": [1, 999e999, 0] } ] }", "line 1, column 40", "number overflow"},
    {"a huge number on a later line", "{\n  \"objects\": [],\n  \"x\": -1e400\n}", "line 3, column 13", "number overflow"},
    {"a cut-off file", "{\n  \"objects\": [ { \"name\": \"A\"", "line 2, column 29", "syntax error"},
    {"a stray quote", "{ \"objects\": [ { \"name\": \"A\"\" } ] }", "line 1, column 36", "syntax error"},
};

TEST_F(SceneFileTest, TextThatIsNoJsonFailsTheBuildWithItsPlace) {
    for (const BadText& c : kBadTexts) {
        Result<> built = SceneLoader::Build(c.text, "bad.json");
        ASSERT_FALSE(built.ok()) << c.what;
        EXPECT_NE(built.error().find(std::string("bad.json, ") + c.where + ": the scene file is not valid JSON"), std::string::npos)
            << c.what << ": " << built.error();
        EXPECT_NE(built.error().find(c.why), std::string::npos) << c.what << ": " << built.error();
        EXPECT_TRUE(Scene::Active().roots().empty()) << c.what;
    }
}

TEST_F(SceneFileTest, ASceneFileThatIsNoJsonLeavesTheCurrentScene) {
    for (const BadText& c : kBadTexts) {
        root.Write("scenes/Bad.json", c.text);
        SceneObject::Create("Kept");
        Result<> loaded = SceneManager::LoadSceneNow("Bad");
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error().find((root / "scenes/Bad.json").string() + ", " + c.where), std::string::npos)
            << c.what << ": " << loaded.error();
        EXPECT_NE(Scene::Active().FindByPath("Kept"), nullptr) << c.what;
        Scene::Active().Clear(false);
    }
}

TEST_F(SceneFileTest, AnIncludedFileThatIsNoJsonNamesThatFile) {
    root.Write("scenes/part.json", kBadTexts[0].text);
    Result<> built = SceneLoader::Build(R"({ "include": ["part"], "objects": [ { "name": "Mine" } ] })", "whole.json");
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().find((root / "scenes/part.json").string() + ", line 1, column 40"), std::string::npos) << built.error();
    EXPECT_EQ(Scene::Active().FindByPath("Mine"), nullptr);
}

TEST_F(SceneFileTest, ATemplateFileThatIsNoJsonIsReportedAndNotFound) {
    for (const BadText& c : kBadTexts) {
        log.Clear();
        // Each case is a fresh name: a template read once is kept for the run.
        std::string name = std::string("Broken") + std::to_string(&c - kBadTexts);
        root.Write("templates/" + name + ".json", c.text);
        Template t = SceneLoader::FindTemplate(name);
        EXPECT_EQ(t.data, nullptr) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "templates/" + name + ".json, " + c.where + ": the template is not valid JSON"))
            << c.what << (log.lines().empty() ? std::string(": nothing logged") : ": " + log.lines().back().text);
    }
}

TEST_F(SceneFileTest, ANameOrTagThatIsNoTextIsReportedAndTheObjectBuilt) {
    struct Case {
        const char* what;
        const char* object;
        const char* error;
    };
    const Case cases[] = {
        {"a list as name", R"({ "name": [ { "type": "Nope" } ], "tag": "Player" })", "object \"GameObject\": \"name\" must be a text"},
        {"a number as name", R"({ "name": 5 })", "object \"GameObject\": \"name\" must be a text"},
        {"null as name", R"({ "name": null })", "object \"GameObject\": \"name\" must be a text"},
        {"an object as tag", R"({ "name": "Tagged", "tag": { "a": 1 } })", "object \"Tagged\": \"tag\" must be a text"},
    };
    for (const Case& c : cases) {
        Scene::Active().Clear(false);
        log.Clear();
        Result<> built = SceneLoader::Build(std::string(R"({ "objects": [ )") + c.object + " ] }", "odd.json");
        EXPECT_TRUE(built.ok()) << c.what << ": a bad field spoils only itself";
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("odd.json: ") + c.error)) << c.what;
        EXPECT_EQ(Scene::Active().roots().size(), 1u) << c.what;
    }
}

}  // namespace
