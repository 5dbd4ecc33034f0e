// Scene and template files that JSON cannot hold: the load fails or the template is missing, with
// the file, line and column, and the program goes on. Files that nest too deep or instance too
// much are refused or cut short with a message, rather than running out of stack or time.
#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TempFolder.h"

using namespace engine;

namespace {

// Feeds broken, over-nested and self-multiplying JSON to the scene loader and checks what comes
// back: the Result, the log, and the objects left in Scene::Active(). Text the parser refuses
// fails the whole build and leaves no new objects, while a bad field, a template that holds itself
// or too many objects is logged and the rest is still built. Cases either hand text straight to
// Build or write it below root, where scenes, includes and templates are looked up. The cases of a
// table share one active scene and one log, so several loops clear them first.
class SceneFileTest : public EngineFixture {
protected:
    // Scene, include and template names resolve against the Resources root, so with the temporary
    // folder set here "Bad" means scenes/Bad.json in that folder.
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
// The place is where the parser gives up, not where the mistake was made. In the first text
// 999e999 fills columns 34 to 40, so 40 is reported. The stray quote stands in column 29 but opens
// a string that runs to the end of the 35 characters, so the report says 36.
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
        // Stands for the scene already showing: a load may replace it only once the new file has
        // parsed.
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
    // One broken include fails the whole build, so the outer file's own objects are not made
    // either, though its text is valid.
    EXPECT_EQ(Scene::Active().FindByPath("Mine"), nullptr);
}

TEST_F(SceneFileTest, ATemplateFileThatIsNoJsonIsReportedAndNotFound) {
    // c must stay a reference: &c - kBadTexts turns its address into the index 0 to 3, giving
    // Broken0 to Broken3, and a copy would not lie in the array.
    for (const BadText& c : kBadTexts) {
        log.Clear();
        // Each case is a fresh name: a template read once is kept for the run.
        std::string name = std::string("Broken") + std::to_string(&c - kBadTexts);
        root.Write("templates/" + name + ".json", c.text);
        Template t = SceneLoader::FindTemplate(name);
        // FindTemplate returns no Result, so null data tells the caller that there is no template
        // and the log tells why.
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
    // An unusable name falls back to "GameObject", and the message already uses that fallback.
    // null counts as a wrong value, not as a missing key. In the last case the name is sound, so
    // the message can say "Tagged".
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

// The most objects one file may make.
constexpr size_t kObjectLimit = 100000;

// Text nested `levels` deep: `open` repeated, `middle`, then `close` repeated.
std::string Nested(const std::string& open, const char* middle, const std::string& close, int levels) {
    // Nested("[", "1", "]", 3) gives [[[1]]], and 0 levels give the middle alone. It counts
    // repeats, not JSON depth: an open text of { "children": [ adds two levels each time.
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += middle;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

// How deep the objects under `o` go, `o` counted as 1.
int Depth(const SceneObject& o) {
    int deepest = 0;
    for (auto& child : o.children()) deepest = std::max(deepest, Depth(*child));
    return deepest + 1;
}

size_t Count(const SceneObject& o) {
    size_t n = 1;
    for (auto& child : o.children()) n += Count(*child);
    return n;
}

TEST_F(SceneFileTest, ASetThatGivesNoFieldsIsReportedAndTheRestApplied) {
    // A list here once threw out of the loader and ended the program.
    for (const char* value : {"[1, 1, 1]", "5", "\"#FFFFFFFF\"", "null", "true"}) {
        Scene::Active().Clear(false);
        log.Clear();
        // The bad value for Renderer sits beside a sound entry for Camera. The 30 checked below
        // differs from the camera's default of 60, so it shows that one bad entry does not stop
        // the other.
        Result<> built = SceneLoader::Build(std::string(R"({ "objects": [ { "name": "O", "components": [ { "type": "Renderer" }, { "type": "Camera" } ],
                                                           "set": { "Renderer": )") + value + R"(, "Camera": { "fieldOfView": 30 } } } ] })",
                                            "set.json");
        ASSERT_TRUE(built.ok()) << value << ": " << built.error();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "set.json: object \"O\": \"set\" must give the component Renderer its fields by name."))
            << value;
        SceneObject* o = Scene::Active().FindByPath("O");
        ASSERT_NE(o, nullptr) << value;
        EXPECT_EQ(o->GetComponent<Camera>()->fieldOfView, 30) << value;
        EXPECT_EQ(o->GetComponent<Renderer>()->material().color, Color::white()) << value;
    }
}

TEST_F(SceneFileTest, ANumberTheFieldCannotHoldIsReportedAndTheFieldKept) {
    struct Case {
        const char* what;
        const char* object;  // one object "O" with a Renderer and a Camera
        const char* error;   // empty: read without a complaint
    };
    // The values sit on both sides of the limits. 2147483648 is one above the largest int, and
    // 18446744073709551615 would turn into -1 if merely cast. The value counts, not its spelling:
    // 2147483647.0 is whole and fits, while 3e9 is whole but too large. A float ends near
    // 3.4028e38, so 3.4e38 passes and 1e39 does not.
    const Case cases[] = {
        {"a whole number past an int", R"("components": [ { "type": "Renderer", "sortingOrder": 2147483648 } ])",
         "component Renderer, field sortingOrder: wrong kind of value 2147483648"},
        {"a whole number below an int", R"("components": [ { "type": "Renderer", "sortingOrder": -2147483649 } ])",
         "component Renderer, field sortingOrder: wrong kind of value -2147483649"},
        {"the largest unsigned number", R"("components": [ { "type": "Renderer", "sortingOrder": 18446744073709551615 } ])",
         "component Renderer, field sortingOrder: wrong kind of value"},
        {"a huge number for an int", R"("components": [ { "type": "Renderer", "sortingOrder": 1e300 } ])",
         "component Renderer, field sortingOrder: wrong kind of value"},
        {"3e9 for an int", R"("components": [ { "type": "Renderer", "sortingOrder": 3e9 } ])",
         "component Renderer, field sortingOrder: wrong kind of value"},
        {"a fraction for an int", R"("components": [ { "type": "Renderer", "sortingOrder": 2.5 } ])",
         "component Renderer, field sortingOrder: wrong kind of value"},
        {"a number past a float", R"("components": [ { "type": "Camera", "fieldOfView": 1e39 } ])",
         "component Camera, field fieldOfView: wrong kind of value"},
        {"a colour past a float", R"("components": [ { "type": "Renderer", "color": [1, 1e300, 1] } ])",
         "component Renderer, field color: wrong kind of value"},
        {"a position past a float", R"("position": [0, -1e300, 0])", "\"position\" must be three numbers."},
        {"the ends of an int", R"("components": [ { "type": "Renderer", "sortingOrder": -2147483648 } ])", ""},
        {"a whole number written as a float", R"("components": [ { "type": "Renderer", "sortingOrder": 2147483647.0 } ])", ""},
        {"the largest float", R"("components": [ { "type": "Camera", "fieldOfView": 3.4e38 } ])", ""},
    };
    for (const Case& c : cases) {
        Scene::Active().Clear(false);
        log.Clear();
        Result<> built = SceneLoader::Build(std::string(R"({ "objects": [ { "name": "O", )") + c.object + " } ] }", "num.json");
        ASSERT_TRUE(built.ok()) << c.what << ": " << built.error();
        SceneObject* o = Scene::Active().FindByPath("O");
        ASSERT_NE(o, nullptr) << c.what;
        if (*c.error) {
            // The separator depends on what is at fault: the object's own field gives object "O":
            // "position" ..., a component's field gives object "O", component Renderer, ....
            EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("num.json: object \"O\"") + (c.error[0] == '"' ? ": " : ", ") + c.error))
                << c.what << (log.lines().empty() ? std::string(": nothing logged") : ": " + log.lines().back().text);
            // A case brings one component or none, so a missing one is skipped. The values
            // compared are the defaults: a refused number must leave the field alone, neither
            // clamped nor partly written.
            if (auto* r = o->GetComponent<Renderer>()) {
                EXPECT_EQ(r->sortingOrder, 0) << c.what;
                EXPECT_EQ(r->material().color, Color::white()) << c.what;
            }
            if (auto* cam = o->GetComponent<Camera>()) EXPECT_EQ(cam->fieldOfView, 60) << c.what;
            EXPECT_EQ(o->transform().localPosition(), Vector3(0, 0, 0)) << c.what;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.what << ": " << log.lines().front().text;
        }
    }
    // Reads the scene left by the last case, so the largest float has to stay last in the table.
    // The f suffix matters, since the field holds 3.4e38 rounded to a float, which is not equal to
    // the double.
    EXPECT_EQ(Scene::Active().FindByPath("O")->GetComponent<Camera>()->fieldOfView, 3.4e38f);
}

TEST_F(SceneFileTest, AFileNestedDeeperThanAHundredFailsTheBuildWithItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* where;
    };
    // The place is the bracket that opens level 101. In the first text 14 characters open two
    // levels and each repeat adds 15 characters and two levels: 49 repeats make 749 characters and
    // 100 levels, so the { in column 750 is one too many. In the second, five levels are open
    // before the lists, so the 96th [ is refused, in column 8 + 96 = 104.
    const Case cases[] = {
        {"children nested 20000 deep", "{ \"objects\": [" + Nested("{ \"children\": [", "", "] }", 20000) + "] }",
         "line 1, column 750"},
        {"a field of lists nested 100000 deep",
         "{ \"objects\": [ { \"components\": [ { \"type\": \"Label\",\n\"text\": " + Nested("[", "", "]", 100000) + " } ] } ] }",
         "line 2, column 104"},
    };
    for (const Case& c : cases) {
        Result<> built = SceneLoader::Build(c.text, "deep.json");
        ASSERT_FALSE(built.ok()) << c.what;
        EXPECT_EQ(built.error(), std::string("deep.json, ") + c.where + ": the scene file nests lists and objects more than 100 deep.")
            << c.what;
        EXPECT_TRUE(Scene::Active().roots().empty()) << c.what;
    }
    // The shipped scenes nest about 20 deep; a hundred still builds.
    Result<> built = SceneLoader::Build("{ \"objects\": [ { \"components\": [ { \"type\": \"Label\", \"x\": " +
                                            Nested("[", "", "]", 95) + " } ] } ] }",
                                        "fine.json");
    // Five levels around the lists and 95 lists make exactly 100, the deepest nesting that is
    // still accepted.
    EXPECT_TRUE(built.ok()) << built.error();
}

TEST_F(SceneFileTest, ATemplateFileNestedTooDeepIsReportedAndNotFound) {
    // The outer object is level 1, so the 100th [ opens level 101. Seven characters stand before
    // the first [, which puts that one in column 107.
    root.Write("templates/Deep.json", "{ \"name\": \"Deep\",\n  \"x\": " + Nested("[", "1", "]", 5000) + " }");
    EXPECT_EQ(SceneLoader::FindTemplate("Deep").data, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "templates/Deep.json, line 2, column 107: the template nests lists and objects more than 100 deep."));
}

TEST_F(SceneFileTest, ATemplateThatHoldsItselfBuildsOnceAndSaysSo) {
    struct Case {
        const char* what;
        const char* templates;
    };
    // The repeated T is left out where it is first met, so the trees are T and Kept, or T, Kept
    // and U in the last case; hence the bound of 3 below. Where Kept follows an instance, it shows
    // that leaving one out does not end the list.
    const Case cases[] = {
        {"one instance of itself", R"({ "T": { "name": "T", "children": [ { "name": "Kept" }, { "template": "T" } ] } })"},
        // Two instances a level would double 33 times over before the nesting guard.
        {"two instances of itself", R"({ "T": { "name": "T", "children": [ { "template": "T" }, { "name": "Kept" }, { "template": "T" } ] } })"},
        {"itself through another", R"({ "T": { "name": "T", "children": [ { "name": "Kept" }, { "template": "U" } ] },
                                         "U": { "name": "U", "children": [ { "template": "T" } ] } })"},
    };
    for (const Case& c : cases) {
        Scene::Active().Clear(false);
        log.Clear();
        Result<> built = SceneLoader::Build(std::string(R"({ "templates": )") + c.templates + R"(, "objects": [ { "template": "T" } ] })",
                                            "self.json");
        ASSERT_TRUE(built.ok()) << c.what << ": " << built.error();
        ASSERT_EQ(Scene::Active().roots().size(), 1u) << c.what;
        const SceneObject& t = *Scene::Active().roots().front();
        EXPECT_EQ(t.name(), "T") << c.what;
        EXPECT_NE(t.FindChild("Kept"), nullptr) << c.what;
        EXPECT_LE(Count(t), 3u) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "self.json: the template \"T\" holds an instance of itself; that instance is left out."))
            << c.what;
        // Instanced by code the same.
        SceneObject* made = SceneLoader::Instantiate(SceneLoader::FindTemplate("T"));
        // Templates defined in a scene text can still be found after its Build, and the guard has
        // to hold for Instantiate too.
        ASSERT_NE(made, nullptr) << c.what;
        EXPECT_NE(made->FindChild("Kept"), nullptr) << c.what;
        EXPECT_LE(Count(*made), 3u) << c.what;
    }
}

TEST_F(SceneFileTest, ObjectsNestedDeeperThanSixtyFourThroughTemplatesAreLeftOut) {
    // Forty templates, each 40 children deep with the next template at the bottom: 1600 levels,
    // each file within the nesting its text may have.
    std::string templates;
    // A child level costs two levels of text, so 40 of them and the four around them reach 84, or
    // 85 with the instance at the bottom. That is below the parser's 100, so the limit on object
    // depth has to stop this chain.
    for (int i = 0; i < 40; ++i) {
        // The last template, T39, ends the chain with an empty list, so no instance names a
        // template that is not defined.
        std::string bottom = i + 1 < 40 ? "{ \"template\": \"T" + std::to_string(i + 1) + "\" }" : "";
        templates += (i ? ", " : "") + std::string("\"T") + std::to_string(i) + "\": { \"name\": \"T" + std::to_string(i) + "\", \"children\": [" +
                     Nested("{ \"children\": [", bottom.c_str(), "] }", 40) + "] }";
    }
    Result<> built = SceneLoader::Build("{ \"templates\": { " + templates + " }, \"objects\": [ { \"template\": \"T0\" } ] }", "chain.json");
    ASSERT_TRUE(built.ok()) << built.error();
    ASSERT_EQ(Scene::Active().roots().size(), 1u);
    EXPECT_LE(Depth(*Scene::Active().roots().front()), 65);
    // T0 alone reaches 41, its root and 40 children. At least 60 shows that the build went on into
    // T1 and was cut near the limit, not at the first instance.
    EXPECT_GE(Depth(*Scene::Active().roots().front()), 60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "chain.json: objects nest more than 64 deep through children and templates; the deeper ones are left out."));
}

TEST_F(SceneFileTest, TemplatesThatDoubleEachLevelStopAtTheObjectLimit) {
    // T0 holds two T1, each T1 two T2, ... down to T19: a million objects and more.
    std::string templates;
    // Doubling over 20 levels sums to 2^20 - 1 = 1048575 objects. Twenty levels stay below the
    // depth limit and no template holds itself, so the object count alone has to stop the build.
    for (int i = 0; i < 20; ++i) {
        std::string next = "{ \"template\": \"T" + std::to_string(i + 1) + "\" }";
        templates += (i ? ", " : "") + std::string("\"T") + std::to_string(i) + "\": { \"name\": \"T" + std::to_string(i) + "\"" +
                     (i + 1 < 20 ? ", \"children\": [" + next + ", " + next + "]" : std::string()) + " }";
    }
    Result<> built = SceneLoader::Build("{ \"templates\": { " + templates + " }, \"objects\": [ { \"template\": \"T0\" } ] }", "wide.json");
    // Reaching the limit is not a failure: the Result is ok, and the log tells that the scene is
    // incomplete.
    ASSERT_TRUE(built.ok()) << built.error();
    ASSERT_EQ(Scene::Active().roots().size(), 1u);
    EXPECT_EQ(Count(*Scene::Active().roots().front()), kObjectLimit);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wide.json: the file makes more than " + std::to_string(kObjectLimit) +
                                                  " objects; the rest are left out."));
}

}  // namespace
