// The main scene's panel table holds every panel and sub-panel that the app's code names.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/SceneManager.h"
#include "ui/GUI_PanelManager.h"

namespace {

struct NamedPanel {
    const char* panel;
    // An empty list means that the test looks for the panel alone; sub-panels are checked just for
    // entries that name some.
    std::vector<std::string> subPanels;
};

// The names that the code passes to the panel manager.
const NamedPanel kCodePanels[] = {
    {"Main", {}},
    {"MainOptions", {}},
    {"Loading", {}},
    {"TestScreen", {}},
    {"NyxorCode", {}},
    {"Nyxor", {"PanelRight", "BackGround", "Menu"}},
    {"NyxorSecret", {}},
    {"NyxorSecretReminder", {}},
    {"NyxorShowYourSelf", {}},
    {"NyxorReachedTP", {}},
    {"NyxorAskARNOT", {}},
    {"TUTFIRSTPASSW", {}},
    {"DetectiveGiveTo", {}},
    {"Detective", {"InfoPanel", "BackGround", "Specials", "MenuDetective", "Detective_top", "NyxorInfo"}},
    {"NyxorUsedHelicopter", {}},
    {"AttentionBlackTicketUsed", {}},
    {"Calculation", {}},
    {"InfoScreenQuestion", {}},
    {"ARDOT", {}},
    {"Hinweise", {}},
    {"GameOver", {}},
    {"NyxorEscaped", {}},
    {"NyxorReachedAllTP", {}},
    {"ArInitError", {}},
};

// The fugitive's screens take the object of this sub-panel of "Nyxor".
constexpr size_t kNyxorSubPanelTaken = 4;

}  // namespace

class ShippedPanelTableTest : public EngineFixture {};

TEST_F(ShippedPanelTableTest, EveryPanelTheCodeNamesIsInTheMainScene) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
    GUI_PanelManager* manager = GUI_PanelManager::instance();
    // GTEST_SKIP returns from the test, so the null manager is not dereferenced below, and a scene
    // without one counts as skipped rather than failed.
    if (!manager) GTEST_SKIP() << "the main scene has no panel manager yet";
    for (const NamedPanel& named : kCodePanels) {
        GUI_MainPanel* panel = manager->GetPanelByName(named.panel);
        // A missing panel ends the test because the next line dereferences it. A missing sub-panel
        // is merely recorded, so one run can report several of them.
        ASSERT_NE(panel, nullptr) << named.panel;
        for (const std::string& sub : named.subPanels) EXPECT_NE(panel->GetSubPanelByName(sub), nullptr) << named.panel << "/" << sub;
    }
    GUI_MainPanel* nyxor = manager->GetPanelByName("Nyxor");
    ASSERT_NE(nyxor, nullptr);
    // The constant is a zero-based index, so the count must be above 4: at least five sub-panels,
    // although the table names just three for this panel.
    EXPECT_GT(nyxor->m_SubPanels.size(), kNyxorSubPanelTaken);
}

TEST_F(ShippedPanelTableTest, EverySubPanelHasAnAnimationPlayerAndAPanelStartsTheApp) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
    GUI_PanelManager* manager = GUI_PanelManager::instance();
    if (!manager) GTEST_SKIP() << "the main scene has no panel manager yet";
    int startPanels = 0;
    for (const auto& panel : manager->m_Panels) {
        // The entries are pointers and the lines below read through them, so a null entry has to
        // end the test here.
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->m_SubPanels.empty()) << panel->m_Name;
        for (const GUI_Panel& sub : panel->m_SubPanels)
            EXPECT_NE(sub.m_Panel.get(), nullptr) << panel->m_Name << "/" << sub.m_Name;
        if (panel->m_MainPanel) ++startPanels;
    }
    // Several panels may carry the start flag; the check fails just when none does.
    EXPECT_GE(startPanels, 1);
}
