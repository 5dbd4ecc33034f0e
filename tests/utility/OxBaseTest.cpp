/*
 * Covers the OxBase component: filtered logging, object names, find-or-create lookups, tree
 * searches, destruction and cutting up text. The fixtures all build on OxBaseTest, which puts one
 * OxBase on a root object named "A", so member forms, which start at that object, and static forms
 * can be tried on the same tree. Failures that the helpers report instead of throwing are read
 * from the fixture's log. The one setting that outlives a test is the static globalDebugLevel,
 * which TearDown restores.
 */
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "utility/OxBase.h"

using engine::LogLevel;
using engine::SceneObject;

namespace {

// Has no behaviour of its own; it is a type to look for, create and count.
class UtilityProbe : public engine::Component {
    ENGINE_COMPONENT(UtilityProbe)
};
// Makes the type known by its name as text. The lookups that take the string "UtilityProbe" depend
// on this line and would otherwise treat the name as unknown.
ENGINE_REGISTER_COMPONENT(UtilityProbe);

// Neither a scene object nor a component.
struct LooseObject : engine::Object {};

class OxBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = SceneObject::Create("A");
        ox = root->AddComponent<OxBase>();
    }
    void TearDown() override {
        // A row of the log table leaves this at Error; with that value the warnings a later test
        // expects would be dropped.
        OxBase::globalDebugLevel = DebugLevel::All;
        EngineFixture::TearDown();
    }

    SceneObject* root = nullptr;
    OxBase* ox = nullptr;
};

// ---- logging ----

struct LogCase {
    const char* name;
    // The main switch: when it is false, even an Error line is dropped with both levels at All.
    bool debug;
    DebugLevel objectLevel;
    DebugLevel globalLevel;
    DebugLevel lineLevel;
    // Empty when the line must be dropped, otherwise the engine level at which it must appear.
    std::optional<LogLevel> written;
};

class OxBaseLogTest : public OxBaseTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(OxBaseLogTest, WritesOnlyLinesThatReachBothLevels) {
    const LogCase& c = GetParam();
    ox->debugBase.debug = c.debug;
    ox->debugBase.debugLevel = c.objectLevel;
    OxBase::globalDebugLevel = c.globalLevel;
    // Drops whatever was logged before, so that the size checks below count this one line only.
    log.Clear();
    ox->log(c.lineLevel, "hello");
    if (!c.written) {
        EXPECT_TRUE(log.lines().empty());
        return;
    }
    // ASSERT ends the test when the count is wrong, which keeps the index 0 below within range.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, *c.written);
    EXPECT_NE(log.lines()[0].text.find("hello"), std::string::npos);
}

// A line must reach the object's level and the global one: Important passes an object level of
// Important but is stopped by a global Error. An object level of None stops even Error. Lines that
// pass are mapped to the engine's levels: Detail to Info, Important to Warning, Error to Error.
INSTANTIATE_TEST_SUITE_P(
    Levels, OxBaseLogTest,
    ::testing::Values(
        LogCase{"DebugOff", false, DebugLevel::All, DebugLevel::All, DebugLevel::Error, std::nullopt},
        LogCase{"RoughBelowObjectLevel", true, DebugLevel::Important, DebugLevel::All, DebugLevel::Rough, std::nullopt},
        LogCase{"ImportantIsWarning", true, DebugLevel::Important, DebugLevel::All, DebugLevel::Important, LogLevel::Warning},
        LogCase{"ErrorIsError", true, DebugLevel::Important, DebugLevel::All, DebugLevel::Error, LogLevel::Error},
        LogCase{"DetailIsInfo", true, DebugLevel::All, DebugLevel::All, DebugLevel::Detail, LogLevel::Info},
        LogCase{"BelowGlobalLevel", true, DebugLevel::All, DebugLevel::Error, DebugLevel::Important, std::nullopt},
        LogCase{"ObjectLevelNoneSilences", true, DebugLevel::None, DebugLevel::All, DebugLevel::Error, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OxBaseTest, ShortFormsLogAtRoughImportantAndError) {
    ox->debugBase.debug = true;
    ox->debugBase.debugLevel = DebugLevel::Important;
    // Without a level the line counts as Rough, which lies below the Important set here. The
    // warning is logged at Important and just reaches the limit, so the limit itself is included.
    ox->log("rough");
    ox->logWarning("warned");
    ox->logError("failed");
    EXPECT_FALSE(log.Contains("rough"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "warned"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed"));
}

TEST_F(OxBaseTest, PrefixCarriesTimeAndObjectNameWhenAskedFor) {
    ox->debugBase.debug = true;
    // Two quarters add up to exactly 0.5 in floating point, so the time prints as a clean "0.5" in
    // the prefix.
    Frames(2, 0.25f);
    EXPECT_EQ(ox->getLogPrefix(), "");
    ox->debugBase.logObjectName = true;
    EXPECT_EQ(ox->getLogPrefix(), "A: ");
    ox->debugBase.logTime = true;
    // Time comes before the name whatever the order in which the two were switched on, and both
    // parts end in ": ".
    EXPECT_EQ(ox->getLogPrefix(), "0.5: A: ");

    log.Clear();
    ox->logWarning("hello");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("0.5: A: hello"), std::string::npos);
}

TEST_F(OxBaseTest, SettingsLoadFromSceneData) {
    // The level is written by name, and the keys match the nested settings. logObjectName is left
    // out on purpose of the check at the end: a missing key keeps the default, false, and adds no
    // error to the reader.
    engine::Json data = {{"namingBase", {{"prefix", "pt_"}}},
                         {"debugBase", {{"debug", true}, {"debugLevel", "Important"}, {"logTime", true}}}};
    engine::Reflector reader(engine::Reflector::Mode::Load, data);
    ox->Reflect(reader);
    EXPECT_TRUE(reader.errors().empty());
    EXPECT_EQ(ox->namingBase.prefix, "pt_");
    EXPECT_TRUE(ox->debugBase.debug);
    EXPECT_EQ(ox->debugBase.debugLevel, DebugLevel::Important);
    EXPECT_TRUE(ox->debugBase.logTime);
    EXPECT_FALSE(ox->debugBase.logObjectName);
}

// ---- naming ----

TEST_F(OxBaseTest, NamesOfObjectsComponentsAndTheRest) {
    SceneObject* b = SceneObject::Create("B", root);
    auto* probe = b->AddComponent<UtilityProbe>();
    LooseObject loose;
    SceneObject* gone = SceneObject::Create("Gone");
    engine::DestroyImmediate(gone);

    EXPECT_EQ(OxBase::getName(nullptr), "<Null>");
    // A destroyed object has to be named like null, not by the name it had.
    EXPECT_EQ(OxBase::getName(gone), "<Null>");
    EXPECT_EQ(OxBase::getName(b), "B");
    EXPECT_EQ(OxBase::getName(probe), "B");
    // An object that is neither in the scene nor attached to something there gets a placeholder of
    // its own, distinct from the one for null.
    EXPECT_EQ(OxBase::getName(&loose), "<Unknown>");

    EXPECT_EQ(OxBase::getFullName(nullptr), "<Null>");
    EXPECT_EQ(OxBase::getFullName(b), "A/B");
    EXPECT_EQ(OxBase::getFullName(probe), "A/B");
    EXPECT_EQ(OxBase::getFullName(&loose), "<Unknown>");
    // A root has no ancestors to list, so its full name is the bare name without a slash.
    EXPECT_EQ(ox->FullName(), "A");

    EXPECT_EQ(OxBase::getSceneObject(probe), b);
    EXPECT_EQ(OxBase::getSceneObject(b), b);
    EXPECT_EQ(OxBase::getSceneObject(&loose), nullptr);
    EXPECT_EQ(OxBase::getSceneObject(nullptr), nullptr);
}

// ---- find or create ----

TEST_F(OxBaseTest, NeedSceneObjectByNameFindsInactiveObjectsOrMakesARoot) {
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    hidden->SetActive(false);
    // Starts as true, so the check below proves that the helper writes the flag also when it finds
    // something.
    bool created = true;
    EXPECT_EQ(OxBase::needSceneObjectByName("Hidden", created), hidden);
    EXPECT_FALSE(created);

    SceneObject* made = OxBase::needSceneObjectByName("Fresh", created);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(made->name(), "Fresh");
    EXPECT_EQ(made->parent(), nullptr);
    // The second request finds the object just made, so repeated calls do not pile up duplicates.
    EXPECT_EQ(OxBase::needSceneObjectByName("Fresh"), made);
}

TEST_F(OxBaseTest, NeedChildByNameLooksAtDirectChildrenOnly) {
    SceneObject* middle = SceneObject::Create("Middle", root);
    SceneObject* deep = SceneObject::Create("Leaf", middle);
    bool created = false;
    // A "Leaf" already exists, but one level too deep. The search does not descend to it, so a
    // second object of that name is made directly under the root.
    SceneObject* leaf = OxBase::needChildByName(root, "Leaf", created);
    EXPECT_TRUE(created);
    EXPECT_NE(leaf, deep);
    EXPECT_EQ(leaf->parent(), root);

    EXPECT_EQ(OxBase::needChildByName(root, "Middle", created), middle);
    EXPECT_FALSE(created);
    // The member form takes the component's own object as the parent and finds the child made
    // above.
    EXPECT_EQ(ox->needChildByName("Leaf"), leaf);
}

TEST_F(OxBaseTest, NeedChildByNameWithoutParentWorksOnTheRoots) {
    // With a null parent the scene's roots take the place of the children: "A" is found, and
    // "Other" below is made without a parent.
    EXPECT_EQ(OxBase::needChildByName(nullptr, "A"), root);
    SceneObject* made = OxBase::needChildByName(nullptr, "Other");
    EXPECT_EQ(made->parent(), nullptr);
}

TEST_F(OxBaseTest, NeedComponentKeepsOneComponentPerObject) {
    auto* first = ox->NeedComponent<UtilityProbe>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ox->NeedComponent<UtilityProbe>(), first);
    EXPECT_EQ(OxBase::NeedComponent<UtilityProbe>(root), first);
    EXPECT_EQ(ox->NeedComponent("UtilityProbe"), first);
    // Four requests, typed and by name, member and static, have left a single component.
    EXPECT_EQ(root->GetComponents<UtilityProbe>().size(), 1u);

    SceneObject* other = SceneObject::Create("Other");
    // This object has no probe yet, so the form by name has to create one. The cast then shows
    // that the real type stands behind the base pointer.
    engine::Component* byName = OxBase::NeedComponent("UtilityProbe", other);
    EXPECT_NE(dynamic_cast<UtilityProbe*>(byName), nullptr);
    EXPECT_EQ(OxBase::NeedComponent<UtilityProbe>(nullptr), nullptr);
}

TEST_F(OxBaseTest, NeedComponentOfAnUnknownTypeGivesNullAndSaysSo) {
    EXPECT_EQ(ox->NeedComponent("NoSuchType"), nullptr);
    EXPECT_EQ(ox->NeedChildComponent("NoSuchType", "Child"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The unknown type must be noticed before a child is made; otherwise an empty "Child" would be
    // left under the root.
    EXPECT_EQ(root->children().size(), 0u);
}

TEST_F(OxBaseTest, NeedChildComponentFindsBelowOrMakesANamedChild) {
    SceneObject* made = nullptr;
    // With a name the request concerns the objects below: a child "Holder" is made to carry the
    // probe, and the root itself gets none.
    auto* probe = ox->NeedComponent<UtilityProbe>("Holder");
    ASSERT_NE(probe, nullptr);
    made = probe->gameObject();
    EXPECT_EQ(made->name(), "Holder");
    EXPECT_EQ(made->parent(), root);

    // An inactive holder still counts as found. The name matters only when a child has to be made,
    // so asking for "Another" returns the probe on "Holder" and adds nothing.
    made->SetActive(false);
    EXPECT_EQ(ox->NeedComponent<UtilityProbe>("Another"), probe);
    EXPECT_EQ(ox->NeedChildComponent("UtilityProbe", "Another"), probe);
    EXPECT_EQ(root->children().size(), 1u);
}

class OxBaseTreeTest : public OxBaseTest {
protected:
    void SetUp() override {
        OxBaseTest::SetUp();
        // A -> first(probe), plain, second(probe) ; first -> grandchild(probe)
        first = SceneObject::Create("first", root);
        // Carries no probe, so that a search has to pass over it between the two children that do.
        SceneObject::Create("plain", root);
        second = SceneObject::Create("second", root);
        grandchild = SceneObject::Create("grandchild", first);
        firstProbe = first->AddComponent<UtilityProbe>();
        secondProbe = second->AddComponent<UtilityProbe>();
        deepProbe = grandchild->AddComponent<UtilityProbe>();
    }
    SceneObject *first = nullptr, *second = nullptr, *grandchild = nullptr;
    UtilityProbe *firstProbe = nullptr, *secondProbe = nullptr, *deepProbe = nullptr;
};

TEST_F(OxBaseTreeTest, FindChildAndFindChildrenSearchDirectChildrenInOrder) {
    EXPECT_EQ(ox->FindChild<UtilityProbe>(), firstProbe);
    EXPECT_EQ(ox->FindChild<UtilityProbe>("second"), secondProbe);
    EXPECT_EQ(ox->FindChild<UtilityProbe>("plain"), nullptr);
    // This object does carry a probe, but it is a child of "first" and not of the root.
    EXPECT_EQ(ox->FindChild<UtilityProbe>("grandchild"), nullptr);
    EXPECT_EQ(ox->FindChildren<UtilityProbe>(), (std::vector<UtilityProbe*>{firstProbe, secondProbe}));
}

TEST_F(OxBaseTreeTest, AncestorSearchesStartBelowOrAtTheObject) {
    auto* deepOx = grandchild->AddComponent<OxBase>();
    // FindParent begins one level up and skips the probe on the object itself.
    // GetComponentInAncestor begins at the object, so from the same place it returns deepProbe.
    EXPECT_EQ(deepOx->FindParent<UtilityProbe>(), firstProbe);
    EXPECT_EQ(deepOx->GetComponentInAncestor<UtilityProbe>(), deepProbe);
    EXPECT_EQ(OxBase::GetComponentInAncestor<UtilityProbe>(grandchild), deepProbe);
    EXPECT_EQ(OxBase::GetComponentInAncestor<OxBase>(static_cast<const engine::Component*>(deepProbe)), deepOx);
    EXPECT_EQ(OxBase::GetComponentInAncestor<UtilityProbe>(static_cast<const SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(ox->FindParent<UtilityProbe>(), nullptr);

    EXPECT_TRUE(deepOx->HasAncestor(root));
    // An object counts as its own ancestor here, in keeping with a search that begins at the
    // object.
    EXPECT_TRUE(deepOx->HasAncestor(grandchild));
    EXPECT_FALSE(deepOx->HasAncestor(second));
    EXPECT_FALSE(OxBase::HasAncestor(nullptr, grandchild));
    EXPECT_FALSE(OxBase::HasAncestor(root, nullptr));
}

TEST_F(OxBaseTreeTest, GetComponentInChildrenIncludesInactiveObjects) {
    first->SetActive(false);
    second->SetActive(false);
    // Three probes lie below the root; the one on the first child wins, although that child is
    // inactive.
    EXPECT_EQ(OxBase::GetComponentInChildren<UtilityProbe>(root), firstProbe);
    EXPECT_EQ(OxBase::GetComponentInChildren<UtilityProbe>(static_cast<const engine::Component*>(ox)), firstProbe);
    EXPECT_EQ(OxBase::GetComponentInChildren<UtilityProbe>(grandchild), deepProbe);
    // The only OxBase is on the root, above the starting point, and a search downwards must not
    // find it.
    EXPECT_EQ(OxBase::GetComponentInChildren<OxBase>(second), nullptr);
    EXPECT_EQ(OxBase::GetComponentInChildren<UtilityProbe>(static_cast<const SceneObject*>(nullptr)), nullptr);
}

TEST_F(OxBaseTest, TransformLookups) {
    EXPECT_EQ(OxBase::GetTransformSafe(root), &root->transform());
    // Null passes through, so a caller may hand over an object that might be missing.
    EXPECT_EQ(OxBase::GetTransformSafe(nullptr), nullptr);
    EXPECT_EQ(ox->myTransform(), &root->transform());
}

// ---- other helpers ----

TEST_F(OxBaseTest, KillDestroysAtFrameEndAndClearsTheReference) {
    SceneObject* victim = SceneObject::Create("Victim");
    // A Ref turns false once its object is destroyed. It tells the end of the object apart from
    // the clearing of the caller's pointer.
    engine::Ref<SceneObject> watch(victim);
    OxBase::Kill(victim);
    EXPECT_EQ(victim, nullptr);
    // The pointer is already null, yet the object lives on until the frame has run.
    EXPECT_TRUE(watch);
    Frames(1);
    EXPECT_FALSE(watch);

    OxBase::Kill(victim);  // none: nothing happens
    EXPECT_EQ(victim, nullptr);
}

TEST_F(OxBaseTest, KillImmediateDestroysAtOnceAndClearsTheReference) {
    auto* probe = root->AddComponent<UtilityProbe>();
    engine::Ref<UtilityProbe> watch(probe);
    OxBase::KillImmediate(probe);
    EXPECT_EQ(probe, nullptr);
    EXPECT_FALSE(watch);

    engine::Ref<SceneObject> ref(SceneObject::Create("Victim"));
    // Only ref is handed to KillImmediate; the copy turns false because the object itself is gone.
    engine::Ref<SceneObject> other = ref;
    OxBase::KillImmediate(ref);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(other);
    // Both calls now get an empty reference and must leave it empty.
    OxBase::KillImmediate(ref);
    OxBase::Kill(ref);
    EXPECT_FALSE(ref);
}

struct ParseCase {
    const char* text;
    const char* delimiter;
    const char* head;
    const char* rest;
};

class OxBaseParseTest : public OxBaseTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(OxBaseParseTest, CutsTheTextBeforeTheDelimiter) {
    const ParseCase& c = GetParam();
    std::string text = c.text;
    EXPECT_EQ(OxBase::parse(text, c.delimiter), c.head);
    EXPECT_EQ(text, c.rest);
}

// The text is changed in place and the delimiter ends up in neither part. "key::value::x" is cut
// at the first "::" only, which returns "key" and leaves "value::x". A delimiter at the start
// gives an empty head, one at the end an empty rest.
INSTANTIATE_TEST_SUITE_P(Cases, OxBaseParseTest,
                         ::testing::Values(ParseCase{"a,b,c", ",", "a", "b,c"},
                                           ParseCase{",b", ",", "", "b"},
                                           ParseCase{"key::value::x", "::", "key", "value::x"},
                                           ParseCase{"a,", ",", "a", ""}));

TEST_F(OxBaseTest, ParseWithoutTheDelimiterHandsBackTheRestAndSaysSo) {
    std::string text = "no delimiter";
    EXPECT_EQ(OxBase::parse(text, ";"), "no delimiter");
    // The whole text was handed over as the last piece, so the rest is empty; a loop that parses
    // until nothing is left comes to an end this way.
    EXPECT_EQ(text, "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    text = "abc";
    EXPECT_EQ(OxBase::parse(text, ""), "abc");
    EXPECT_EQ(text, "");
}

TEST_F(OxBaseTest, ParseAtTheFirstOfSeveralDelimiters) {
    std::string text = "12;34,56";
    // Starts as a character that is no delimiter, so the checks show that the call sets it.
    char found = 'x';
    // The second argument is a set of characters, not a sequence: the cut comes at whichever
    // appears first, here the ';' even though ',' is listed before it.
    EXPECT_EQ(OxBase::parse(text, ",;", found), "12");
    EXPECT_EQ(found, ';');
    EXPECT_EQ(text, "34,56");
    EXPECT_EQ(OxBase::parse(text, ",;", found), "34");
    EXPECT_EQ(found, ',');
    EXPECT_EQ(OxBase::parse(text, ",;", found), "56");
    // The null character reports that no delimiter was left and that this was the last piece.
    EXPECT_EQ(found, '\0');
    EXPECT_EQ(text, "");
}

TEST_F(OxBaseTest, EnsureListSizeOnlyGrows) {
    std::vector<std::string> list{"a"};
    // Two default items, empty strings, are appended behind "a". Asking for 1 afterwards must not
    // shorten the list.
    OxBase::EnsureListSize(list, 3);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", ""}));
    OxBase::EnsureListSize(list, 1);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(OxBaseTest, FindTypeKnowsRegisteredComponentTypes) {
    EXPECT_EQ(OxBase::FindType("OxBase"), "OxBase");
    EXPECT_EQ(OxBase::FindType("UtilityProbe"), "UtilityProbe");
    // An unknown name gives an empty optional, so the result doubles as a test for whether the
    // type is registered.
    EXPECT_EQ(OxBase::FindType("NoSuchType"), std::nullopt);
    EXPECT_EQ(OxBase::FindType(""), std::nullopt);
}

}  // namespace
