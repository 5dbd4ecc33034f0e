/*
 * Drives a panel manager through the PanelTableTest fixture and checks which panel is current,
 * which overlays it tracks, what the back stack holds and how far the fades have got. The usual
 * path is StartAndSettle, a call on the manager, then the fixture's readers. Names, stack and
 * overlays change inside the call, while alphas and poses follow the clips and need Frames or
 * Settle first. Table tests that need a fresh manager call Rebuild for each case; the sub-panel
 * steps share one manager on purpose. The last test loads its panel table from scene JSON instead.
 */
#include <functional>
#include <string>
#include <vector>

#include "PanelTable.h"
#include "platform/engine/SceneLoader.h"

using Strings = std::vector<std::string>;

// ---- start-up and navigation ----

TEST_F(PanelTableTest, FirstFrameHidesEverythingAtOnceAndShowsTheStartPanelWhole) {
    // One frame only, not StartAndSettle: once the fades were over, the end values could not tell
    // an instant change from a fade.
    Frames(1);
    // No frame draws the other panels on their way out, nor the start panel on its way in (what
    // lies behind it would show through).
    for (const char* other : {"Game", "Options", "Sticky", "Quiet"}) EXPECT_FLOAT_EQ(Alpha(other), 0) << other;
    EXPECT_FLOAT_EQ(Alpha("Main"), 1);
    Settle();
    EXPECT_EQ(Current(), "Main");
    EXPECT_TRUE(Shown("Main"));
    EXPECT_FLOAT_EQ(Alpha("Main"), 1);
    for (const char* other : {"Game", "Options", "Sticky", "Quiet"}) {
        EXPECT_FALSE(Shown(other)) << other;
        EXPECT_FLOAT_EQ(Alpha(other), 0) << other;
    }
    // With one start panel there is no current panel yet when it is shown: nothing is pushed.
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Overlays().empty());
}

// With save true the stack ends as {Main}, with save false it stays empty. Options, the overlay
// taken down by the same call, reaches the stack in neither case.
TEST_F(PanelTableTest, ShowingACurrentPanelHidesCurrentAndOverlayAndPushesOnlyTheCurrentOne) {
    struct Case {
        bool save;
        Strings stack;
    } cases[] = {{true, {"Main"}}, {false, {}}};
    for (const Case& c : cases) {
        Rebuild();
        StartAndSettle();
        // This call also passes true for save, yet it must push nothing, because an overlay leaves
        // Main current. If it pushed Main, the expected stacks would be {Main, Main} and {Main}.
        manager->ShowPanel("Options", true, true);
        engine::SceneObject* shown = manager->ShowPanel("Game", false, c.save);
        Settle();
        // The object handed back for Game is that of its BackGround sub-panel.
        EXPECT_EQ(shown, Sub("Game", "BackGround").gameObject());
        EXPECT_EQ(Current(), "Game");
        EXPECT_EQ(Stack(), c.stack) << "save " << c.save;
        EXPECT_TRUE(Overlays().empty());
        EXPECT_FALSE(Shown("Main"));
        EXPECT_FALSE(Shown("Options"));
        EXPECT_FLOAT_EQ(Alpha("Main"), 0);
        EXPECT_FLOAT_EQ(Alpha("Options"), 0);
        EXPECT_FLOAT_EQ(Alpha("Game", "BackGround"), 1);
    }
}

// Overlays tells what the manager still tracks and Alpha what is on screen, and for Sticky the two
// part company: after the second Options call the list is {Options} while Sticky remains at alpha
// 1.
TEST_F(PanelTableTest, AnOverlayReplacesTheOverlayUnlessThatOneStays) {
    StartAndSettle();
    manager->ShowPanel("Options", true, false);
    manager->ShowPanel("Sticky", true, false);
    Settle();
    EXPECT_EQ(Overlays(), Strings{"Sticky"});
    EXPECT_FLOAT_EQ(Alpha("Options"), 0);
    EXPECT_EQ(Current(), "Main");

    // The sticky overlay is forgotten when the next overlay comes, and stays on screen ...
    manager->ShowPanel("Options", true, false);
    Settle();
    EXPECT_EQ(Overlays(), Strings{"Options"});
    EXPECT_FLOAT_EQ(Alpha("Sticky"), 1);
    // ... even when the current panel changes, until it is hidden by name.
    manager->ShowPanel("Game", false, false);
    Settle();
    EXPECT_FLOAT_EQ(Alpha("Sticky"), 1);
    EXPECT_FLOAT_EQ(Alpha("Options"), 0);
    // Sticky is by now neither the current panel nor a tracked overlay, so only a lookup by name
    // can still reach it.
    manager->HidePanel("Sticky", false);
    Settle();
    EXPECT_FLOAT_EQ(Alpha("Sticky"), 0);
}

// Here the overlay to be replaced and the one to be shown are the same panel, so taking down the
// old one must not leave the new one marked hidden.
TEST_F(PanelTableTest, ReShowingTheOverlayKeepsItMarkedShown) {
    StartAndSettle();
    manager->ShowPanel("Options", true, false);
    // No frame runs between the two calls, so the second arrives before the first fade-in has
    // advanced.
    manager->ShowPanel("Options", true, false);
    Settle();
    EXPECT_TRUE(Shown("Options"));
    EXPECT_FLOAT_EQ(Alpha("Options"), 1);
    // The toggle picks its direction from the shown flag. Had the second show left that flag
    // false, this call would show Options again instead of hiding it.
    manager->TogglePanel("Options", true);
    Settle();
    EXPECT_FALSE(Shown("Options"));
    EXPECT_FLOAT_EQ(Alpha("Options"), 0);
}

TEST_F(PanelTableTest, ToggleHidesAndPushesAShownPanelAndShowsAHiddenOneWithoutPushing) {
    StartAndSettle();
    manager->TogglePanel("Options", true);
    // Checked without running a frame, since the flag, the stack and the overlay list are updated
    // by the call itself.
    EXPECT_TRUE(Shown("Options"));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Overlays(), Strings{"Options"});

    // The arguments are the same as before, but Options is now shown, so it is hidden and goes
    // onto the stack itself, although it was an overlay and Main never stopped being current.
    manager->TogglePanel("Options", true);
    EXPECT_FALSE(Shown("Options"));
    EXPECT_EQ(Stack(), Strings{"Options"});
    EXPECT_TRUE(Overlays().empty());
    EXPECT_EQ(Current(), "Main");
}

// Being current and being shown are separate facts: after the hide, Main is faded out and on the
// stack, yet Current still names it. Code that needs a visible panel has to ask for both.
TEST_F(PanelTableTest, HidingThePanelDoesNotChangeTheCurrentPanel) {
    StartAndSettle();
    manager->HidePanel("Main", true);
    Settle();
    EXPECT_EQ(Current(), "Main");
    EXPECT_FALSE(Shown("Main"));
    EXPECT_FLOAT_EQ(Alpha("Main"), 0);
    EXPECT_EQ(Stack(), Strings{"Main"});
}

TEST_F(PanelTableTest, ShowLastPanelPopsTheStack) {
    StartAndSettle();
    manager->ShowPanel("Game", false, true);
    manager->ShowPanel("Quiet", false, true);
    ASSERT_EQ(Stack(), (Strings{"Main", "Game"}));

    // Takes the newest entry, at the end of the list: {Main, Game} becomes {Main} and Game is
    // current. Quiet, the panel being left, is not pushed, so repeated calls walk further back
    // instead of swapping between two panels.
    engine::SceneObject* shown = manager->ShowLastPanel();
    Settle();
    EXPECT_EQ(shown, Sub("Game", "BackGround").gameObject());
    EXPECT_EQ(Current(), "Game");
    EXPECT_EQ(Stack(), Strings{"Main"});
    EXPECT_FLOAT_EQ(Alpha("Quiet"), 0);
    EXPECT_FLOAT_EQ(Alpha("Game"), 1);
}

TEST_F(PanelTableTest, ShowLastPanelWithAnEmptyStackShowsTheStartPanels) {
    // Has to be set before the first frame, because that is when the manager shows its start
    // panels. Sticky then comes up as an overlay beside Main.
    manager->GetPanelByName("Sticky")->m_AdditionalStartPanel = true;
    StartAndSettle();
    ASSERT_EQ(Overlays(), Strings{"Sticky"});
    manager->ShowPanel("Game", false, false);
    ASSERT_TRUE(Stack().empty());

    // Null comes back because no panel was popped; the start panels, here Main and Sticky, are
    // shown as a group.
    EXPECT_EQ(manager->ShowLastPanel(), nullptr);
    Settle();
    EXPECT_EQ(Current(), "Main");
    EXPECT_EQ(Overlays(), Strings{"Sticky"});
    EXPECT_FLOAT_EQ(Alpha("Main"), 1);
    EXPECT_FLOAT_EQ(Alpha("Sticky"), 1);
    EXPECT_FLOAT_EQ(Alpha("Game"), 0);
    // Showing the start panels again puts the panel that was current onto the stack.
    EXPECT_EQ(Stack(), Strings{"Game"});
}

TEST_F(PanelTableTest, ReShowingTheCurrentPanelFadesItOutThenInAndCanPushIt) {
    StartAndSettle();
    manager->ShowPanel("Game", false, false);
    Settle();
    // Outgoing and incoming panel are both Game, so saving puts Game on the stack while it also
    // remains current.
    manager->ShowPanel("Game", false, true);
    // Read before any frame has run: the fade-in must be the clip left playing, not the fade-out
    // that the same call starts for the outgoing panel.
    EXPECT_EQ(Playing("Game", "BackGround"), manager->m_DefaultFadeIn.name);
    EXPECT_EQ(Stack(), Strings{"Game"});
    EXPECT_TRUE(Shown("Game"));
    Frames(1);
    // The fade-in starts over from transparent.
    EXPECT_LT(Alpha("Game", "BackGround"), 0.2f);
    Settle();
    EXPECT_FLOAT_EQ(Alpha("Game", "BackGround"), 1);
}

// ---- sub-panels ----

TEST_F(PanelTableTest, SubPanelStateChangesPlayTheirClipAndCallOnlyWhenTheStateChanges) {
    // The steps build on each other, each starting from the state the one before left, so their
    // order matters. PanelRight starts in, which is why the first step changes nothing.
    struct Step {
        const char* what;
        std::function<void(GUI_PanelManager&)> act;
        bool stateAfter;
        std::string clip;  // "" plays nothing
        // A running total since the start, not a count per step: "set out again" still expects the
        // 1 that "set out" brought about.
        int calls;
    } steps[] = {
        {"set in while in", [](auto& m) { m.SetSubpanelState("Game", "PanelRight", true); }, true, "", 0},
        {"set out", [](auto& m) { m.SetSubpanelState("Game", "PanelRight", false); }, false, "SlideOut", 1},
        {"set out again", [](auto& m) { m.SetSubpanelState("Game", "PanelRight", false); }, false, "", 1},
        {"toggle in", [](auto& m) { m.ToggleSubPanel("Game", "PanelRight"); }, true, "SlideIn", 2},
        {"toggle out", [](auto& m) { m.ToggleSubPanel("Game", "PanelRight"); }, false, "SlideOut", 3},
        {"set in", [](auto& m) { m.SetSubpanelState("Game", "PanelRight", true); }, true, "SlideIn", 4},
    };
    StartAndSettle();
    for (const Step& s : steps) {
        // Stops the clip left over from the previous step; otherwise a step that should play
        // nothing would still find that clip playing.
        Sub("Game", "PanelRight").m_Panel->Stop();
        s.act(*manager);
        EXPECT_EQ(manager->GetSubpanelToggleState("Game", "PanelRight"), s.stateAfter) << s.what;
        EXPECT_EQ(Playing("Game", "PanelRight"), s.clip) << s.what;
        EXPECT_EQ(static_cast<int>(managerCalls->received.size()), s.calls) << s.what;
    }
    // Toggling reports to the manager's receiver alone. The panel's own target is called on show,
    // and no step here shows a panel.
    EXPECT_TRUE(targetCalls->received.empty());
}

TEST_F(PanelTableTest, ASlidingSubPanelMovesBetweenItsPoses) {
    StartAndSettle();
    manager->ShowPanel("Game", false, false);
    Settle();
    GUI_Panel& right = Sub("Game", "PanelRight");
    manager->ToggleSubPanel("Game", "PanelRight");
    // Nine frames for 0.15 s make a frame 1/60 s, and the whole slide 0.3 s or 18 frames.
    Frames(9);  // 0.15 s: half way
    EXPECT_NEAR(right.gameObject()->transform().localPosition().x, 150, 6);
    Settle();
    EXPECT_EQ(right.gameObject()->transform().localPosition(), kOutPose);
}

TEST_F(PanelTableTest, ASubPanelKeepsItsToggleStateAcrossHideAndShowWithoutSliding) {
    StartAndSettle();
    manager->ShowPanel("Game", false, false);
    manager->ToggleSubPanel("Game", "PanelRight");
    Settle();
    // Takes Game off the screen while PanelRight is toggled out, so that the next show has to
    // restore that state.
    manager->ShowPanel("Main", false, false);
    Settle();
    GUI_Panel& right = Sub("Game", "PanelRight");
    right.gameObject()->transform().localPosition({});  // anywhere but the out pose

    manager->ShowPanel("Game", false, false);
    // One frame is far too short for the 0.3 s slide, so finding the out pose now means it was set
    // outright.
    Frames(1);
    EXPECT_EQ(right.gameObject()->transform().localPosition(), kOutPose);
    EXPECT_FALSE(manager->GetSubpanelToggleState("Game", "PanelRight"));
    // The sub-panel without toggle clips fades in as usual.
    EXPECT_EQ(Playing("Game", "BackGround"), manager->m_DefaultFadeIn.name);
}

// ---- calls on show ----

TEST_F(PanelTableTest, ThePanelsCallOnShowGoesToItsTargetEachTimeItIsShown) {
    StartAndSettle();
    manager->ShowPanel("Game", false, false);
    manager->ShowPanel("Game", false, false);
    manager->ShowPanel("Main", false, false);
    // Two entries for two calls on Game: showing a panel that is already current counts as well.
    // Showing Main adds nothing.
    EXPECT_EQ(targetCalls->received, (Strings{"OnGameShown", "OnGameShown"}));
    EXPECT_TRUE(managerCalls->received.empty());
}

// A call that finds no receiver costs an error line and no more: Quiet still becomes current and
// fades in fully.
TEST_F(PanelTableTest, ACallOnShowWithoutReceiverIsReportedAndThePanelShownAllTheSame) {
    StartAndSettle();
    log.Clear();
    manager->ShowPanel("Quiet", false, false);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchMethod"));
    EXPECT_EQ(Current(), "Quiet");
    EXPECT_FLOAT_EQ(Alpha("Quiet"), 1);
}

// ---- bad names ----

TEST_F(PanelTableTest, UnknownNamesLogTheErrorAndChangeNothing) {
    // For an overlay the name has to be resolved before the old overlay is taken down, or Options
    // would be gone after the first case. Showing an unknown panel as the current one is not among
    // the cases, because it does change the state; the next test covers it.
    struct Case {
        const char* what;
        std::function<void(GUI_PanelManager&)> act;
        const char* error;
    } cases[] = {
        {"show overlay", [](auto& m) { m.ShowPanel("Nope", true, true); }, "Could not find Panel: Nope"},
        {"hide", [](auto& m) { m.HidePanel("Nope", true); }, "Could not find Panel: Nope"},
        {"toggle", [](auto& m) { m.TogglePanel("Nope", false); }, "Could not find Panel: Nope"},
        {"toggle sub of unknown panel", [](auto& m) { m.ToggleSubPanel("Nope", "Box"); }, "Could not find Panel: Nope"},
        {"toggle unknown sub", [](auto& m) { m.ToggleSubPanel("Game", "Nope"); },
         "Could not find SubPanel Nope in Panel Game"},
        {"set unknown sub", [](auto& m) { m.SetSubpanelState("Game", "Nope", false); },
         "Could not find SubPanel Nope in Panel Game"},
        {"read unknown sub", [](auto& m) { EXPECT_FALSE(m.GetSubpanelToggleState("Game", "Nope")); },
         "Could not find SubPanel Nope in Panel Game"},
        {"case differs", [](auto& m) { m.ShowPanel("main", true, false); }, "Could not find Panel: main"},
    };
    for (const Case& c : cases) {
        Rebuild();
        StartAndSettle();
        // Gives the state something to lose: with Main current and Options as overlay, a change to
        // either shows up in the comparison below.
        manager->ShowPanel("Options", true, false);
        nlohmann::json before = manager->StateForScripts();
        // Kept apart because the state for scripts holds only the current panel and the overlays,
        // not the stack.
        Strings stackBefore = Stack();
        log.Clear();
        c.act(*manager);
        // Lets any fade started by mistake run to its end, so that the alpha checks would catch
        // it.
        Settle();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.what;
        EXPECT_EQ(manager->StateForScripts(), before) << c.what;
        EXPECT_EQ(Stack(), stackBefore) << c.what;
        EXPECT_FLOAT_EQ(Alpha("Main"), 1) << c.what;
        EXPECT_FLOAT_EQ(Alpha("Options"), 1) << c.what;
        EXPECT_TRUE(manager->GetSubpanelToggleState("Game", "PanelRight")) << c.what;
        EXPECT_TRUE(managerCalls->received.empty()) << c.what;
    }
}

// The outgoing panel is dealt with although the lookup fails: Main is faded out and pushed, and
// null is returned. The screen is then empty until another panel is shown.
TEST_F(PanelTableTest, ShowingAnUnknownCurrentPanelLeavesNoPanelCurrentAndShown) {
    StartAndSettle();
    log.Clear();
    EXPECT_EQ(manager->ShowPanel("Nope", false, true), nullptr);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find Panel: Nope"));
    // Leaves open which name Current gives and asks only that no shown panel answers to it.
    EXPECT_FALSE(Shown(Current()));
    EXPECT_FLOAT_EQ(Alpha("Main"), 0);
    EXPECT_EQ(Stack(), Strings{"Main"});
}

// Unlike an unknown name, the empty one passes without an error line. The hide pushes nothing even
// though it is asked to, and Main stays shown.
TEST_F(PanelTableTest, TheEmptyNameIsNoPanelAndNothingToHide) {
    StartAndSettle();
    log.Clear();
    EXPECT_EQ(manager->GetPanelByName(""), nullptr);
    manager->HidePanel("", true);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Shown("Main"));
}

// ---- scripts and scene files ----

TEST_F(PanelTableTest, ScriptsReadTheCurrentPanelAndTheOverlay) {
    // Read before the first frame, when no start panel has been shown: current is null rather than
    // an empty string, and the overlay is an empty optional.
    EXPECT_EQ(manager->StateForScripts(), (nlohmann::json{{"current", nullptr}, {"additional", nlohmann::json::array()}}));
    EXPECT_EQ(manager->OverlayForScripts(), std::nullopt);
    StartAndSettle();
    manager->ShowPanel("Options", true, false);
    EXPECT_EQ(manager->StateForScripts(), (nlohmann::json{{"current", "Main"}, {"additional", {"Options"}}}));
    EXPECT_EQ(manager->OverlayForScripts(), "Options");

    // State dumps read the navigation by panel name.
    manager->ShowPanel("Game", false, true);
    engine::Json dump;
    engine::Reflector saving(engine::Reflector::Mode::Save, dump);
    manager->Reflect(saving);
    // Showing Game with save pushed Main and dropped the Options overlay, hence one name in the
    // stack and an empty overlay list.
    EXPECT_EQ(dump["m_CurrentPanel"], "Game");
    EXPECT_EQ(dump["m_LastPanel"], nlohmann::json::array({"Main"}));
    EXPECT_EQ(dump["m_AdditionalPanel"], nlohmann::json::array());
    // The table is saved whole, hidden panels included: Main, Game, Options, Sticky and Quiet.
    EXPECT_EQ(dump["m_Panels"].size(), 5u);
}

// Builds on the bare engine fixture, without the ready-made table, so the manager has to come from
// the scene and be fetched through instance().
class PanelSceneTest : public EngineFixture {};

TEST_F(PanelSceneTest, APanelTableFromASceneFileStartsOnItsStartPanel) {
    // m_Panel refers to a scene object by its name, which need not match the panel's: panel Main
    // uses object Start. Drawer begins toggled out and brings its own fade-in, Pop.
    const char* scene = R"({ "objects": [
        { "name": "Start", "components": [ { "type": "Panel" }, { "type": "Animation" } ] },
        { "name": "Drawer", "components": [ { "type": "Panel" }, { "type": "Animation" } ] },
        { "name": "Panels", "components": [ { "type": "GUI_PanelManager", "m_Panels": [
            { "m_Name": "Main", "m_MainPanel": true,
              "m_SubPanels": [ { "m_Name": "BackGround", "m_Panel": "Start" } ] },
            { "m_Name": "Side",
              "m_SubPanels": [ { "m_Name": "Drawer", "m_Panel": "Drawer", "m_bToggleState": false,
                                 "m_FadeIn": { "name": "Pop", "length": 0.1,
                                               "alpha": [ { "time": 0, "value": 0 }, { "time": 0.1, "value": 1 } ] } } ] }
        ] } ] } ] })";
    ASSERT_TRUE(engine::SceneLoader::Build(scene, "panels.json"));
    Frames(30);
    GUI_PanelManager* manager = GUI_PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->StateForScripts()["current"], "Main");
    EXPECT_FALSE(manager->GetSubpanelToggleState("Side", "Drawer"));
    manager->ShowPanel("Side", true, false);
    // Checked right after the show, because Pop lasts only 0.1 s, about six frames, and would soon
    // be over.
    EXPECT_TRUE(manager->GetPanelByName("Side")->m_SubPanels[0].m_Panel->IsPlaying("Pop"));
}
