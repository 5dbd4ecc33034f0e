// The shipped tutorial fragment of the main scene: it loads cleanly, every take can be left,
// every text has a row in the localisation table and every landmark it names is on the board.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/toolkit/TapArea.h"
#include "tutorial/DialogSystem.h"

namespace {

// A file that can't be opened gives an empty string and no error. The tests then notice it through
// names missing from the sets built from it.
std::string ReadResource(const std::string& path) {
    std::ifstream in(std::string(NYXOR_RESOURCE_DIR) + "/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first field of every line but the header, split at `separator`.
std::set<std::string> FirstColumn(const std::string& path, char separator, size_t column = 0) {
    std::set<std::string> out;
    std::istringstream lines(ReadResource(path));
    std::string line;
    // Reads the header into line and drops it, so that column titles don't count as keys.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string field;
        // Each round overwrites field, so the last one read stays: for "a,b,c" and column 1 it
        // reads "a", then "b", and stops.
        for (size_t i = 0; i <= column && std::getline(fields, field, separator); ++i) {}
        out.insert(field);
    }
    return out;
}

}  // namespace

class ShippedStories : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The whole main scene: the stories' dialog boxes sit in the screens' drawers.
        engine::Result<> loaded = engine::SceneManager::LoadSceneNow("main");
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // dialogs without checking it.
        ASSERT_TRUE(loaded) << loaded.error();
        dialogs = DialogSystem::instance();
        ASSERT_NE(dialogs, nullptr);
    }
    DialogSystem* dialogs = nullptr;
};

// The scene was loaded in SetUp, so its messages are already in the log. Errors are reported one
// by one, so that a failure shows their texts and not just a count.
TEST_F(ShippedStories, LoadWithoutComplaint) {
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(dialogs->m_SkipTutorial);  // a game from the menu is not the tutorial game
    EXPECT_TRUE(dialogs->m_Dialog);
    EXPECT_FALSE(dialogs->m_Storys.empty());
}

TEST_F(ShippedStories, EveryTakeCanBeLeftAndNamesWhatExists) {
    // Text keys are the first column of their table, landmark names the second of theirs.
    const std::set<std::string> keys = FirstColumn("data/Loka.txt", ';');
    const std::set<std::string> landmarks = FirstColumn("data/Landmarks.txt", ',', 1);
    std::set<int> ids;
    for (const Story& story : dialogs->m_Storys) {
        SCOPED_TRACE(story.m_StoryID);
        // insert gives false for an ID already in the set. With two stories under one ID,
        // finishing the first would mark the other as seen as well.
        EXPECT_TRUE(ids.insert(story.m_StoryID).second) << "IDs are the seen list's keys";
        // The dialog system holds -1 while no story runs, so a story with that ID would look like
        // none.
        EXPECT_NE(story.m_StoryID, -1);
        EXPECT_FALSE(story.m_StartOnShowPanel.empty());
        EXPECT_EQ(story.m_StartOnLevelMastered, -1);
        ASSERT_FALSE(story.m_Takes.empty());
        for (const Take& take : story.m_Takes) {
            SCOPED_TRACE(take.m_TakeNr);
            // Fails only when all three ways out are empty. A take that doesn't mention
            // m_NextTakeOnButton still passes, since the field then reads "Dialog".
            EXPECT_FALSE(take.m_NextTakeOnButton.empty() && take.m_NextTakeOnLandMark.empty() &&
                         take.m_NextTakeOnARFocus.empty());
            // A take that waits for the okay button must show it.
            if (take.m_NextTakeOnButton == "Dialog") EXPECT_TRUE(take.m_bShowDialogEndButton);
            // A take may have no text at all; only a key that is given must have its row.
            if (!take.m_DialogText.empty()) EXPECT_TRUE(keys.count(take.m_DialogText)) << take.m_DialogText;
            if (!take.m_NextTakeOnLandMark.empty()) EXPECT_TRUE(landmarks.count(take.m_NextTakeOnLandMark));
            // The type is an index into the highlight templates: with two of them, 0 and 1 pass
            // and 2 fails. The cast keeps the comparison between signed numbers.
            for (const HighLight& h : take.m_HighLightButton)
                EXPECT_LT(h.m_HighlightType, static_cast<int>(dialogs->m_HightlightsPrefabs.size()));
            // "none" is what a take without a character reads as, so it isn't looked up.
            if (take.m_Charakter != "none") EXPECT_NE(dialogs->GetCharacter(take.m_Charakter), nullptr);
        }
    }
}

TEST_F(ShippedStories, TheDialogBoxesHoldTheBubbleAndTheButtons) {
    for (const char* name : {"TutorialDialogNyxor", "TutorialDialogDetective"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* box = engine::Instantiate(engine::SceneLoader::FindTemplate(name));
        ASSERT_NE(box, nullptr);
        // The text object is named differently in each box, while the buttons share their names.
        // The std::string around name makes == compare the text and not the pointers.
        EXPECT_NE(box->FindChild(std::string("Bubble/") + (std::string(name) == "TutorialDialogNyxor" ? "TutorialTextNyxor" : "TutorialTextDetective")), nullptr);
        // "Dialog" is also the default of m_NextTakeOnButton, so a box without this button would
        // leave such takes waiting for a control that isn't there.
        ASSERT_NE(box->FindChild("Dialog"), nullptr);
        EXPECT_NE(box->FindChild("Dialog")->GetComponent<toolkit::TapArea>(), nullptr);
        ASSERT_NE(box->FindChild("DialogSkip"), nullptr);
        EXPECT_NE(box->FindChild("DialogSkip")->GetComponent<toolkit::TapArea>(), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

namespace {

// Names of the objects with a tap area in a scene file's objects and templates.
void CollectControls(const engine::Json& o, std::set<std::string>& out) {
    // Works on the scene's JSON and calls itself for children, so controls count at any depth,
    // whether or not they are active. Anything that isn't an object ends that branch.
    if (!o.is_object()) return;
    if (auto c = o.find("components"); c != o.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.value("type", "") == "TapArea") out.insert(o.value("name", ""));
    // Children are searched even when the object has no tap area itself, as panels and other
    // holders may have none.
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (auto& child : *ch) CollectControls(child, out);
}

std::set<std::string> ControlsInScene(const std::string& file) {
    std::set<std::string> out;
    engine::Json doc = engine::Json::parse(ReadResource("scenes/" + file), nullptr, false);
    // The defaults let a scene file leave out either part. Objects are a list, but templates are
    // keyed by name, hence the items() loop below.
    const engine::Json objects = doc.value("objects", engine::Json::array());
    const engine::Json templates = doc.value("templates", engine::Json::object());
    for (auto& o : objects) CollectControls(o, out);
    // The dialog boxes are templates, so their buttons would be missed if only the placed objects
    // were searched.
    for (auto& [name, t] : templates.items()) CollectControls(t, out);
    return out;
}

}  // namespace

TEST_F(ShippedStories, EveryControlTheStoriesNameIsInTheScene) {
    // The stories may name controls from either file, so both sets are joined before the check.
    std::set<std::string> controls = ControlsInScene("main_ui.json");
    for (const std::string& c : ControlsInScene("main_tutorial.json")) controls.insert(c);
    // An empty name passes because a take may wait for a landmark or a focused object instead.
    // rfind with position 0 matches only at the start: "WP12" passes, "MyWP" doesn't.
    auto known = [&](const std::string& name) {
        // Move options are made at run time and named "WP" + the location.
        return name.empty() || controls.count(name) || name.rfind("WP", 0) == 0;
    };
    for (const Story& story : dialogs->m_Storys)
        for (const Take& take : story.m_Takes) {
            // A failure under "4/2" belongs to take 2 of story 4.
            SCOPED_TRACE(std::to_string(story.m_StoryID) + "/" + std::to_string(take.m_TakeNr));
            EXPECT_TRUE(known(take.m_NextTakeOnButton)) << take.m_NextTakeOnButton;
            for (const std::string& name : take.m_ActivateButton) EXPECT_TRUE(known(name)) << name;
            for (const HighLight& h : take.m_HighLightButton) EXPECT_TRUE(known(h.m_GUIElementName)) << h.m_GUIElementName;
        }
}
