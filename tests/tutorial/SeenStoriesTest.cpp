// The seen list: its stored text, reading it back, its empty start in every run, and the
// tutorial switch.
#include <utility>
#include <vector>

#include "TutorialFixture.h"

namespace {

using Entries = std::vector<std::pair<int, int>>;

// Turns the list into plain (player, story) pairs that can be compared with ==. Order and
// duplicates are kept, so a test also notices a wrong order.
Entries EntriesOf(const DialogSystem& d) {
    Entries out;
    for (const ShownStories& s : d.m_ShownStories) out.emplace_back(s.m_PlayerID, s.m_StoryID);
    return out;
}

}  // namespace

using SeenStories = TutorialFixture;

// Each story has a single take, so one NextTake finishes it and stores the list. The second text
// holds both entries: saving rewrites the whole list, not just the newest story.
TEST_F(SeenStories, FinishingStoriesStoresTheWholeListEachTime) {
    dialogs->m_Storys = {MakeStory(3, "Code", {WaitFor("Ok")}), MakeStory(5, "Nyxor", {WaitFor("Ok")})};
    Show("Code");
    dialogs->NextTake();
    EXPECT_EQ(Stored(), "0,3,");
    Show("Nyxor");
    dialogs->NextTake();
    EXPECT_EQ(Stored(), "0,3,0,5,");
}

// The format is player, story, player, story, with a comma after every number, the last one
// included: {0, 12} and {1, -1} become "0,12,1,-1,".
TEST_F(SeenStories, SavingWritesEveryEntryInOrderWithItsSign) {
    dialogs->m_ShownStories = {{0, 12}, {1, -1}, {0, 0}};
    dialogs->SaveSeenStories();
    EXPECT_EQ(Stored(), "0,12,1,-1,0,0,");
    dialogs->m_ShownStories.clear();
    // An empty list must replace the older text. If saving skipped it, the three entries stored
    // above would come back at the next load.
    dialogs->SaveSeenStories();
    EXPECT_EQ(Stored(), "");
}

TEST_F(SeenStories, LoadingReadsPairsOfNumbers) {
    struct Row {
        const char* stored;
        Entries expected;
        bool warns;
    };
    // Empty pieces go first, then the rest is read in pairs: ",,0,,3,," leaves 0 and 3, which is
    // one entry. A piece must be a number as a whole and fit its type, so "x", "5 " with its space
    // and 99999999999 are damage. Reading stops there with one warning, and in the "x" row the
    // good pair 0,7 behind it is lost too. An odd count of pieces is no damage and stays silent.
    const Row rows[] = {
        {"0,3,0,5,", {{0, 3}, {0, 5}}, false},
        {"0,3,0", {{0, 3}}, false},            // a lone last piece is ignored
        {"", {}, false},
        {",,0,,3,,", {{0, 3}}, false},         // empty pieces are dropped
        {"0,-1,", {{0, -1}}, false},
        {"1,4,0,7", {{1, 4}, {0, 7}}, false},  // no final comma
        {"0,3,x,5,0,7,", {{0, 3}}, true},      // damaged: what came before is kept
        {"0,3,0,5 ,", {{0, 3}}, true},
        {"0,99999999999,", {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // Loading appends and the log keeps its lines, so both must be emptied or one row would
        // spill into the next.
        dialogs->m_ShownStories.clear();
        log.Clear();
        engine::Prefs::SetString(DialogSystem::kSeenStoriesKey, row.stored);
        dialogs->LoadSeenStories();
        EXPECT_EQ(EntriesOf(*dialogs), row.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), row.warns ? 1 : 0);
    }
}

// The first load finds no stored text and must leave the list alone. The second adds its entry
// behind the one already there, so a caller that wants only the stored entries has to clear the
// list first.
TEST_F(SeenStories, LoadingAppendsAndNothingStoredChangesNothing) {
    dialogs->m_ShownStories = {{0, 1}};
    dialogs->LoadSeenStories();
    EXPECT_EQ(EntriesOf(*dialogs), (Entries{{0, 1}}));
    engine::Prefs::SetString(DialogSystem::kSeenStoriesKey, "0,2,");
    dialogs->LoadSeenStories();
    EXPECT_EQ(EntriesOf(*dialogs), (Entries{{0, 1}, {0, 2}}));
}

TEST_F(SeenStories, EveryRunStartsWithNoStorySeen) {
    engine::Prefs::SetString(DialogSystem::kSeenStoriesKey, "0,3,");
    engine::SceneObject* o = engine::SceneObject::Create("Again");
    // The object stays inactive while its fields are filled, so the start-up that empties them
    // runs afterwards, at SetActive(true) and the frame that follows.
    o->SetActive(false);
    auto* again = o->AddComponent<DialogSystem>();
    again->m_ShownStories = {{0, 3}};  // as a scene file could hold it
    again->m_bTUTFIRSTPASSW_shown = true;
    // The fixture's own dialog system goes before the new one wakes, so that the two never run
    // side by side. The dialogs pointer must not be used after this line.
    engine::DestroyImmediate(dialogs->gameObject());
    o->SetActive(true);
    Frames(1);
    EXPECT_TRUE(again->m_ShownStories.empty());
    EXPECT_FALSE(again->m_bTUTFIRSTPASSW_shown);
    again->m_Storys = {MakeStory(3, "Code", {WaitFor("Ok")})};
    // Story 3 starts although both the stored text and the preset list named it as seen.
    Show("Code");
    EXPECT_EQ(again->m_CurrentStory.m_StoryID, 3);
    EXPECT_EQ(Stored(), "0,3,");  // the stored text stays until a story is finished
}

// Story 3 is listed for player 1 only, and the check takes no player number, so it must answer no.
TEST_F(SeenStories, OnlyPlayerZeroCountsAsSeen) {
    dialogs->m_ShownStories = {{1, 3}, {0, 4}};
    EXPECT_FALSE(dialogs->CheckIfStoryWasShown(3));
    EXPECT_TRUE(dialogs->CheckIfStoryWasShown(4));
}

// Clearing works in memory only: a later LoadSeenStories would bring 0,3 back from the stored
// text.
TEST_F(SeenStories, ClearingForgetsTheListAndTheFirstCodeHintButNotTheStoredText) {
    engine::Prefs::SetString(DialogSystem::kSeenStoriesKey, "0,3,");
    dialogs->m_ShownStories = {{0, 3}};
    dialogs->m_bTUTFIRSTPASSW_shown = true;
    dialogs->ClearShownStorys();
    EXPECT_TRUE(dialogs->m_ShownStories.empty());
    EXPECT_FALSE(dialogs->m_bTUTFIRSTPASSW_shown);
    EXPECT_EQ(Stored(), "0,3,");
}

// Only the first of the two has a texture, so a size of 1 shows which one was returned. An unknown
// name gives a null pointer, which callers have to expect.
TEST_F(SeenStories, GetCharacterFindsTheFirstOfThatName) {
    Character a, b;
    a.m_CharcterName = "Guide";
    a.m_Textures = {"pictures/guide_talking"};
    b.m_CharcterName = "Guide";
    dialogs->m_Characters = {a, b};
    ASSERT_NE(dialogs->GetCharacter("Guide"), nullptr);
    EXPECT_EQ(dialogs->GetCharacter("Guide")->m_Textures.size(), 1u);
    EXPECT_EQ(dialogs->GetCharacter("Nobody"), nullptr);
}

// ---------------------------------------------------------------- SkipTutorial

TEST_F(SeenStories, SkipTutorialUndoesTheRunningTakeAndStopsStories) {
    engine::SceneObject* top = Sub("Nyxor", "Top");
    toolkit::TapArea* taxi = Control(top, "Taxi");
    toolkit::TapArea* other = Control(top, "Other");
    engine::SceneObject* okay = engine::SceneObject::Create("Okay");
    okay->AddComponent<toolkit::TapArea>();
    dialogs->m_DialogButtonOkay = {okay};
    // One bare template is enough here: the test only needs a highlight instance whose removal it
    // can watch.
    dialogs->m_HightlightsPrefabs = {engine::Template{"Glow", std::make_shared<const engine::Json>(
                                                                  engine::Json{{"name", "Glow"}})}};
    Take take = WaitFor("Taxi");
    take.m_bDeaktivateAllButtons = true;
    take.m_ActivateButton = {"Taxi"};
    take.m_HighLightButton = {HighLight{"Taxi"}};
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Taxi")}), MakeStory(2, "Code", {WaitFor("Ok")})};
    dialogs->m_bTUTFIRSTPASSW_shown = true;
    Show("Nyxor");
    // Makes sure the take has really switched something off and lit something up. Without this,
    // the checks after SkipTutorial could pass with nothing undone.
    ASSERT_FALSE(other->enabled());
    ASSERT_EQ(dialogs->m_HighlightInstances.size(), 1u);
    // A Ref and not a raw pointer: it turns false once its object is destroyed, so it can still be
    // asked after the skip.
    engine::Ref<engine::SceneObject> glow = dialogs->m_HighlightInstances[0];

    dialogs->SkipTutorial();
    Frames(1);
    EXPECT_TRUE(dialogs->m_SkipTutorial);
    EXPECT_FALSE(dialogs->m_bTUTFIRSTPASSW_shown);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);
    EXPECT_EQ(dialogs->m_CurrentTake, -1);
    EXPECT_FALSE(glow);
    // With the handler gone, a later tap on the taxi can't push on a story that has ended.
    EXPECT_FALSE(HasHandler(*taxi));
    EXPECT_TRUE(other->enabled());
    EXPECT_TRUE(tower->enabled());
    EXPECT_FALSE(okay->activeSelf());
    EXPECT_TRUE(dialogs->m_DeaktivatedCollider.empty());

    Show("Code");
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, -1);  // tutorial off: nothing starts
    // Show isn't called again. The switch is looked at while the game runs, so the panel that is
    // still open gets its story within a frame.
    dialogs->m_SkipTutorial = false;
    Frames(1);
    EXPECT_EQ(dialogs->m_CurrentStory.m_StoryID, 2);  // back on: the panel's story starts
}
