/*
 * Checks how scene files become objects, how references by path are resolved, and what is left
 * when a load fails. SceneManager finds a file by its name in the scenes folder of the resource
 * root and replaces the current scene, while SceneLoader::Build takes the JSON text directly, with
 * a file name for its messages. The probe components hold Refs that the tests compare with the
 * objects found by path. Problems inside one object go to the log and the load goes on; a broken
 * file or include comes back as a failed Result.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

using namespace engine;

namespace {

// Points at an object and at another link, by path in scene files.
class LinkProbe : public Component {
    ENGINE_COMPONENT(LinkProbe)
public:
    Ref<SceneObject> target;
    Ref<LinkProbe> other;
    int value = 0;
    std::string label;
    // The names given here are the keys a scene file uses for the fields, both in a component's
    // entry and under "set". A key that matches none of them is logged as a warning.
    void Reflect(Reflector& r) override {
        r("target", target);
        r("other", other);
        r("value", value);
        r("label", label);
    }
};
// Scene files name this type as text in "type", so it has to be registered. A name without a
// registered type is logged as an error.
ENGINE_REGISTER_COMPONENT(LinkProbe);

// The one of its kind in a scene, found through Singleton.
class BossProbe : public Component {
    ENGINE_COMPONENT(BossProbe)
public:
    Ref<SceneObject> board;
    int mood = 0;
    static BossProbe* instance() { return Singleton<BossProbe>::instance(); }
    void Reflect(Reflector& r) override {
        r("board", board);
        r("mood", mood);
    }
};
ENGINE_REGISTER_COMPONENT(BossProbe);

// The references run in every direction on purpose. Boss points into the included file, Holder
// points at Later, which is built after it, and the template points into itself with "~/". Ring A
// changes the template's name and its value, from 1 to 7, so the tests can tell an instance from
// its template.
constexpr const char* kLevel = R"({
  "include": ["level_board"],
  "templates": {
    "Ring": { "name": "Ring", "components": [ { "type": "LinkProbe", "target": "~/Gem", "value": 1 } ],
              "children": [ { "name": "Gem" } ] }
  },
  "objects": [
    { "name": "Boss", "components": [ { "type": "BossProbe", "board": "Board/Tile 2" } ] },
    { "name": "Holder", "components": [ { "type": "LinkProbe", "target": "Boss", "other": "Later", "value": 5, "label": "hi" } ] },
    { "template": "Ring", "name": "Ring A", "set": { "LinkProbe": { "value": 7 } } },
    { "name": "Later", "components": [ { "type": "LinkProbe", "target": "Board" } ] }
  ]
})";

// Tile 2 points at Holder, which only the including file has, so this file's references cannot be
// resolved from its own objects alone.
constexpr const char* kLevelBoard = R"({ "objects": [ { "name": "Board", "children": [
    { "name": "Tile 1" },
    { "name": "Tile 2", "components": [ { "type": "LinkProbe", "target": "Holder" } ] } ] } ] })";

class SceneLoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root.Write("scenes/Level.json", kLevel);
        root.Write("scenes/level_board.json", kLevelBoard);
        Resources::SetRoot(root.path());
    }
    // Gives null both when there is no object at the path and when the object has no LinkProbe.
    static LinkProbe* Link(std::string_view path) {
        SceneObject* o = Scene::Active().FindByPath(path);
        return o ? o->GetComponent<LinkProbe>() : nullptr;
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> out;
        for (auto& r : Scene::Active().roots()) out.push_back(r->name());
        return out;
    }
    TempFolder root;
};

TEST_F(SceneLoadingTest, ReferencesByPathResolveAcrossTheFileAndItsIncludes) {
    Result<> loaded = SceneManager::LoadSceneNow("Level");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Objects of an included file come before those of the file that includes it, and within each
    // file the written order is kept.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Board", "Boss", "Holder", "Ring A", "Later"}));

    LinkProbe* holder = Link("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target.get(), Scene::Active().FindByPath("Boss"));
    EXPECT_EQ(holder->other.get(), Link("Later")) << "a reference to an object further down the file";
    EXPECT_EQ(holder->value, 5);
    EXPECT_EQ(holder->label, "hi");
    EXPECT_EQ(Link("Board/Tile 2")->target.get(), holder->gameObject()) << "from the included file into the including one";
    EXPECT_EQ(BossProbe::instance()->board.get(), Scene::Active().FindByPath("Board/Tile 2")) << "and back";

    LinkProbe* ring = Link("Ring A");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target.get(), Scene::Active().FindByPath("Ring A/Gem")) << "\"~/\" points into the instance";
    EXPECT_EQ(ring->value, 7) << "\"set\" overrides the template's field";
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SceneLoadingTest, EachInstanceOfATemplatePointsIntoItself) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level").ok());
    // The templates of a loaded scene file can still be found by name after the load, so instances
    // can be made while the game runs.
    Template ring = SceneLoader::FindTemplate("Ring");
    ASSERT_TRUE(ring);
    auto* parent = SceneObject::Create("Rings");
    SceneObject* a = Instantiate(ring, parent);
    SceneObject* b = Instantiate(ring, parent);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetComponent<LinkProbe>()->target.get(), a->FindChild("Gem"));
    EXPECT_EQ(b->GetComponent<LinkProbe>()->target.get(), b->FindChild("Gem"));
    // The value is the template's own 1. The 7 that "set" gave to Ring A changed that instance and
    // not the template.
    EXPECT_EQ(a->GetComponent<LinkProbe>()->value, 1);
}

TEST_F(SceneLoadingTest, ACopyPointsIntoItselfAndOutsideAsBefore) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level").ok());
    SceneObject* original = Scene::Active().FindByPath("Ring A");
    // This link leaves the copied tree while target stays inside it. The copy must keep the first
    // as it is and turn the second to its own Gem.
    original->GetComponent<LinkProbe>()->other = Link("Holder");
    SceneObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<LinkProbe>()->target.get(), copy->FindChild("Gem"));
    EXPECT_EQ(copy->GetComponent<LinkProbe>()->other.get(), Link("Holder"));
    // The copy takes the present state of the original, so it has 7 and not the 1 of the template.
    EXPECT_EQ(copy->GetComponent<LinkProbe>()->value, 7);
}

TEST_F(SceneLoadingTest, TemplatesInsideTemplatesEachKeepTheirOwnRoot) {
    Result<> built = SceneLoader::Build(R"({
      "templates": {
        "Gem": { "name": "Gem", "components": [ { "type": "LinkProbe", "target": "~" } ] },
        "Ring": { "name": "Ring", "components": [ { "type": "LinkProbe", "target": "~/Gem" } ],
                  "children": [ { "template": "Gem" } ] },
        "Pair": { "name": "Pair", "components": [ { "type": "LinkProbe", "target": "~/Left/Gem" } ],
                  "children": [ { "template": "Ring", "name": "Left" }, { "template": "Ring", "name": "Right" },
                                { "name": "Back", "components": [ { "type": "LinkProbe", "target": "~/Right" } ] } ] } },
      "objects": [ { "template": "Pair", "name": "P1" }, { "template": "Pair", "name": "P2",
                     "children": [ { "name": "Extra", "components": [ { "type": "LinkProbe", "target": "~/Left" } ] } ] } ] })",
                                        "nested.json");
    ASSERT_TRUE(built.ok()) << built.error();
    auto at = [](const char* path) { return Scene::Active().FindByPath(path); };
    struct Case {
        const char* holder;
        const char* target;
    };
    // "~" stands for the root of the template instance whose text holds it, not for the outermost
    // one. The "~/Gem" of Ring inside P1/Left is therefore P1/Left/Gem, and the "~" of Gem is the
    // Gem itself. Back is a plain child in Pair, so its "~/Right" starts at P1 or P2. Extra is
    // written at the instance P2 and counts from there too, and it is added to the template's
    // children without replacing them.
    const Case cases[] = {
        {"P1", "P1/Left/Gem"},          {"P1/Left", "P1/Left/Gem"},  {"P1/Right", "P1/Right/Gem"},
        {"P1/Left/Gem", "P1/Left/Gem"}, {"P1/Back", "P1/Right"},     {"P2", "P2/Left/Gem"},
        {"P2/Right/Gem", "P2/Right/Gem"}, {"P2/Back", "P2/Right"},   {"P2/Extra", "P2/Left"},
    };
    for (const Case& c : cases) {
        LinkProbe* link = Link(c.holder);
        ASSERT_NE(link, nullptr) << c.holder;
        ASSERT_NE(at(c.target), nullptr) << c.target;
        EXPECT_EQ(link->target.get(), at(c.target)) << c.holder;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneLoadingTest, ProblemsInOneObjectNameTheFileAndTheObject) {
    // One object carries four different mistakes and the next names an unknown template, so the
    // test shows that one problem does not hide the others.
    Result<> built = SceneLoader::Build(R"({ "objects": [ { "name": "Parent", "children": [ { "name": "Child", "components": [
        { "type": "Nonexistent" },
        { "type": "LinkProbe", "valeu": 3, "label": 12, "target": "Nowhere/X" } ] } ] },
        { "template": "NoSuchTemplate" } ] })",
                                        "bad.json");
    ASSERT_TRUE(built.ok()) << "problems in one object do not spoil the file";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: object \"Parent/Child\": there is no component type named \"Nonexistent\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad.json: object \"Parent/Child\", component LinkProbe: there is no field named \"valeu\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: object \"Parent/Child\", component LinkProbe, field label: wrong kind of value"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: no object at the path \"Nowhere/X\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template named \"NoSuchTemplate\""));
    LinkProbe* link = Link("Parent/Child");
    ASSERT_NE(link, nullptr) << "the rest of the object is built";
    // A misspelt key and a value of the wrong kind both leave their fields at the defaults of the
    // class.
    EXPECT_EQ(link->value, 0);
    EXPECT_EQ(link->label, "");
}

TEST_F(SceneLoadingTest, MalformedJsonIsReportedWithLineAndColumn) {
    // The mistake is the comma after "A". In the third line the brace stands in column 5, the name
    // starts in 7, "A" in 15 and the comma is in 18, so the reader stumbles over the closing brace
    // in column 20.
    const char* text = "{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}";
    Result<> built = SceneLoader::Build(text, "broken.json");
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error().find("broken.json, line 3, column 20"), std::string::npos) << built.error();
    EXPECT_TRUE(Scene::Active().roots().empty());

    root.Write("scenes/Broken.json", text);
    SceneObject::Create("Kept");
    // The name is asked for in small letters, yet the message must show the path of the file as it
    // is spelt on disk.
    Result<> loaded = SceneManager::LoadSceneNow("broken");
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find((root / "scenes/Broken.json").string() + ", line 3, column 20"), std::string::npos)
        << loaded.error();
    EXPECT_NE(Scene::Active().FindByPath("Kept"), nullptr) << "a broken file leaves the current scene as it was";
}

TEST_F(SceneLoadingTest, BrokenIncludesFailTheLoad) {
    root.Write("scenes/Missing.json", R"({ "include": ["nope"], "objects": [] })");
    // Ping and pong include each other. Nothing looks for the circle itself; the limit on depth
    // ends it, so the error speaks of more than 8 levels.
    root.Write("scenes/Ping.json", R"({ "include": ["pong"] })");
    root.Write("scenes/pong.json", R"({ "include": ["Ping"] })");
    // An include is a scene name and not a path, so one with folders in it gets the same answer as
    // a name that does not exist.
    root.Write("scenes/Climb.json", R"({ "include": ["../../etc/passwd"] })");
    struct Case {
        const char* scene;
        const char* error;
    };
    const Case cases[] = {
        {"Missing", "the included scene file \"nope\" does not exist"},
        {"Ping", "more than 8 deep"},
        {"Climb", "the included scene file \"../../etc/passwd\" does not exist"},
    };
    for (const Case& c : cases) {
        Result<> r = SceneManager::LoadSceneNow(c.scene);
        EXPECT_FALSE(r.ok()) << c.scene;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.scene << ": " << r.error();
    }
}

TEST_F(SceneLoadingTest, SceneNamesIgnoreLetterCase) {
    for (const char* name : {"Level", "level", "LEVEL", "lEvEl"}) {
        Result<> r = SceneManager::LoadSceneNow(name);
        ASSERT_TRUE(r.ok()) << name << ": " << r.error();
        // The active name is the one that was asked for, letter case included, and not the
        // spelling of the file.
        EXPECT_EQ(SceneManager::ActiveSceneName(), name);
        EXPECT_NE(BossProbe::instance(), nullptr) << name;
    }
}

TEST_F(SceneLoadingTest, AnUnknownSceneLeavesTheCurrentOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level").ok());
    struct Case {
        const char* name;
    };
    // A misspelt name, an empty one and names with folders all fail alike, even "scenes/Level",
    // although a file Level.json does lie in that folder.
    for (const Case c : {Case{"Levle"}, Case{""}, Case{"../Level"}, Case{"scenes/Level"}}) {
        Result<> r = SceneManager::LoadSceneNow(c.name);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Level") << c.name;
        EXPECT_NE(Scene::Active().FindByPath("Boss"), nullptr) << c.name;
    }
}

TEST_F(SceneLoadingTest, AReloadForgetsSingletons) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level").ok());
    Ref<BossProbe> before(BossProbe::instance());
    ASSERT_TRUE(before);
    // The mark tells the old object from the new one: if it lived on through the reload, the mood
    // read below would be 99 and not 0.
    before->mood = 99;
    ASSERT_TRUE(SceneManager::LoadSceneNow("level").ok());
    EXPECT_FALSE(before) << "the old boss is gone";
    BossProbe* after = BossProbe::instance();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->alive());
    EXPECT_EQ(after->mood, 0) << "a fresh object from the file";
    EXPECT_EQ(after->gameObject(), Scene::Active().FindByPath("Boss"));
}

TEST_F(SceneLoadingTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level").ok());
    auto* keeper = SceneObject::Create("Keeper");
    keeper->DontDestroyOnLoad();
    Ref<SceneObject> keep(keeper);
    // A Ref follows the object and not its path. It turns empty after the load even though the new
    // scene has a Boss at the same place.
    Ref<SceneObject> oldBoss(Scene::Active().FindByPath("Boss"));
    // Unlike LoadSceneNow, this only notes the wish, so code running in the middle of a frame
    // keeps its objects until that frame is over.
    SceneManager::LoadScene("LEVEL");
    EXPECT_TRUE(oldBoss) << "nothing changes before the frame ends";
    Frames(1);
    EXPECT_FALSE(oldBoss);
    EXPECT_TRUE(keep) << "objects marked to survive loads stay";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LEVEL");
    EXPECT_NE(Scene::Active().FindByPath("Boss"), nullptr);
}

}  // namespace
