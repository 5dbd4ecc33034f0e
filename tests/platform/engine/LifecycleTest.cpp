/*
 * Checks when the engine calls a component's lifecycle methods and when destroyed objects really
 * go. Recorder components write each call into one shared list, and the tests run frames or change
 * the scene and compare that list with the expected order. Awake and OnEnable come at once on an
 * active object, while Start waits for the next frame and runs just before the first Update. The
 * last test looks at finding objects by name instead.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

using namespace engine;

namespace {

// Shared by all recorders and tests in this file, so SetUp empties it before each test.
std::vector<std::string> calls;

class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
    std::string tagName = "r";
    void Awake() override { calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
    void Start() override { calls.push_back(tagName + ".Start"); }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tagName + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
    // On an active object AddComponent already runs Awake and OnEnable, so these two are recorded
    // under the default "r". Under an inactive parent they come later and carry the given name.
    Recorder* Make(const std::string& name, SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent);
        auto* r = o->AddComponent<Recorder>();
        r->tagName = name;
        return r;
    }
};

TEST_F(LifecycleTest, CallsRunInEngineOrderAndDestroyWaitsForFrameEnd) {
    Recorder* a = Make("a");
    // Awake and OnEnable run when the component is added, before its name is set.
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));

    calls.clear();
    // Watches the object's end; the plain pointer must not be followed once the frame below has
    // run.
    Ref<Recorder> ref(a);
    struct Killer : Component {
        ENGINE_COMPONENT(Killer)
        Ref<Recorder> victim;
        // Destroy only marks the object. It stays usable until the end of the frame, which is why
        // its LateUpdate is still expected.
        void Update() override { Destroy(victim->gameObject()); }
    };
    auto* k = SceneObject::Create("k")->AddComponent<Killer>();
    // Set before the first frame, because Update follows it without a check.
    k->victim = a;
    Frames(1);
    // "a" still gets its LateUpdate this frame; it is destroyed at the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
    auto* parent = SceneObject::Create("p");
    parent->SetActive(false);
    Make("c", parent);
    // Below an inactive parent a new component stays silent; its Awake is put off until the parent
    // is switched on.
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    // Switching off again calls OnDisable but not OnDestroy. No frame ran while the object was
    // active, so Start never came, and the frame below must not bring it either.
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    calls.clear();
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DestroyImmediateActsAtOnceEvenOnItself) {
    struct SelfDestroyer : Component {
        ENGINE_COMPONENT(SelfDestroyer)
        void Update() override {
            // Unlike Destroy, this takes effect before the next statement, yet the rest of Update
            // still runs on the destroyed component.
            DestroyImmediate(gameObject());
            calls.push_back("after");  // still safe: memory is given back at the end of the frame
        }
    };
    auto* o = SceneObject::Create("s");
    o->AddComponent<SelfDestroyer>();
    Ref<SceneObject> ref(o);
    Frames(1);
    // The Ref is empty and the scene no longer finds the object.
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_EQ(Scene::Active().Find("s"), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateAreCalledFromTheNextFrame) {
    struct Spawner : Component {
        ENGINE_COMPONENT(Spawner)
        int spawned = 0;
        void Update() override {
            // Spawns once only; a second recorder in the next frame would add its own calls to the
            // expected list.
            if (spawned++ == 0) {
                auto* r = SceneObject::Create("n")->AddComponent<Recorder>();
                r->tagName = "n";
            }
        }
    };
    SceneObject::Create("sp")->AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable run inside AddComponent, still under the name "r". Start, Update and
    // LateUpdate are missing, since the new object joins the calls only in the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"n.Start", "n.Update", "n.LateUpdate"}));
}

}  // namespace

TEST_F(LifecycleTest, FindAllByNameGivesTreeOrderAndLeavesOutTheInactiveWhenAsked) {
    SceneObject* a = SceneObject::Create("Pin");
    SceneObject* box = SceneObject::Create("Box");
    SceneObject* inBox = SceneObject::Create("Pin", box);
    SceneObject* last = SceneObject::Create("Pin");
    SceneObject* gone = SceneObject::Create("Pin", box);
    // Destroyed at once and not at the end of a frame, so the search right below must already
    // leave it out.
    DestroyImmediate(gone);
    // Tree order goes down into each object before its next sibling, so the one inside the box
    // comes before the last one at the root.
    EXPECT_EQ(Scene::Active().FindAllByName("Pin"), (std::vector<SceneObject*>{a, inBox, last}));
    box->SetActive(false);  // hides what lies below it too
    EXPECT_EQ(Scene::Active().FindAllByName("Pin", Inactive::Exclude), (std::vector<SceneObject*>{a, last}));
    EXPECT_EQ(Scene::Active().FindByName("Pin", Inactive::Exclude), a);
    EXPECT_TRUE(Scene::Active().FindAllByName("Nail").empty());
}
