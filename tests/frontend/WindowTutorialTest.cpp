// The practice game in the window, played through every story as tests/scenarios/tutorial-game.nyx
// plays it: in every take that points at controls, the guide's box, as the UI's draw list draws
// it, covers none of the controls it points at or leaves usable, and the highlights are drawn above
// the drawers.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "app/AppHooks.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Prefs.h"
#include "platform/toolkit/UiRoot.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

namespace {

struct Box {
    bool any = false;
    engine::Rect rect;
    void Add(const engine::Rect& r) {
        if (r.width <= 0 || r.height <= 0) return;
        if (!any) {
            rect = r;
            any = true;
            return;
        }
        const float x1 = std::max(rect.x + rect.width, r.x + r.width), y1 = std::max(rect.y + rect.height, r.y + r.height);
        rect.x = std::min(rect.x, r.x);
        rect.y = std::min(rect.y, r.y);
        rect.width = x1 - rect.x;
        rect.height = y1 - rect.y;
    }
};

bool Below(const std::string& path, const std::string& root) {
    return path == root || path.rfind(root + "/", 0) == 0;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

}  // namespace

class WindowTutorialTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString("activeLanguage", "English");  // the scenario's texts
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        WindowFixture::TearDown();
    }

    // The draw list's items of every UI root, back to front.
    static std::vector<toolkit::DrawItem> Items() {
        std::vector<toolkit::DrawItem> out;
        for (toolkit::UiRoot* root : toolkit::UiRoot::All())
            for (toolkit::DrawItem& item : root->BuildDrawList().items) out.push_back(std::move(item));
        return out;
    }

    // Checks the running take, once it has settled; remembers which takes were checked.
    void CheckTake() {
        DialogSystem* dialogs = DialogSystem::instance();
        ASSERT_NE(dialogs, nullptr);
        if (dialogs->m_CurrentTake < 0 || dialogs->m_CurrentTake >= static_cast<int>(dialogs->m_CurrentStory.m_Takes.size()))
            return;
        const Take& take = dialogs->m_CurrentStory.m_Takes[static_cast<size_t>(dialogs->m_CurrentTake)];
        engine::SceneObject* shown = dialogs->m_Dialog ? dialogs->m_Dialog->shownBox() : nullptr;
        if (take.m_HighLightButton.empty() || !shown) return;
        const std::string where = "story " + std::to_string(dialogs->m_CurrentStory.m_StoryID) + ", take " +
                                  std::to_string(dialogs->m_CurrentTake);
        const std::vector<toolkit::DrawItem> items = Items();
        const std::string boxPath = shown->Path();
        Box box;
        for (const auto& item : items)
            if (Below(item.objectPath, boxPath) && item.kind == toolkit::DrawItem::Kind::Quad) box.Add(item.rect);
        ASSERT_TRUE(box.any) << where << ": the guide's box draws nothing";
        GUI_MainPanel* panel = GUI_PanelManager::instance()->GetPanelByName(dialogs->m_ActivePanel);
        ASSERT_NE(panel, nullptr);
        // What it points at, and what it leaves usable (the capture take's keypad).
        std::vector<std::string> names;
        for (const HighLight& h : take.m_HighLightButton) names.push_back(h.m_GUIElementName);
        for (const std::string& name : take.m_ActivateButton)
            if (name != "Dialog") names.push_back(name);
        for (const std::string& name : names)
            for (toolkit::TapArea* t : DialogSystem::ControlsOf(*panel)) {
                if (t->name() != name || !t->gameObject()->activeInHierarchy()) continue;
                Box control;
                for (const auto& item : items)
                    if (Below(item.objectPath, t->gameObject()->Path())) control.Add(item.rect);
                if (!control.any) continue;  // not drawn (a drawer's hidden part)
                EXPECT_FALSE(Overlap(box.rect, control.rect))
                    << where << ": the guide's box " << Describe(box.rect) << " covers \"" << name << "\" "
                    << Describe(control.rect);
            }
        // The highlights are drawn after (above) every drawer's card and the box.
        size_t lastHighlight = 0, lastCard = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].objectPath.find("TutorialHighlight") != std::string::npos) lastHighlight = i;
            if (Below(items[i].objectPath, boxPath) || items[i].objectPath.find("/PanelRight/Frame") != std::string::npos ||
                items[i].objectPath.find("/InfoPanel/Frame") != std::string::npos)
                lastCard = i;
        }
        EXPECT_GT(lastHighlight, lastCard) << where << ": a highlight lies under a card";
        checked.insert({dialogs->m_CurrentStory.m_StoryID, dialogs->m_CurrentTake});
    }

    std::set<std::pair<int, int>> checked;
};

TEST_F(WindowTutorialTest, TheGuidesBoxNeverCoversTheControlsItPointsAt) {
    Reopen(640, 360);  // the layout is the same at any size; a small window draws fast
    LoadScene("main");
    std::ifstream in(std::string(NYXOR_SOURCE_DIR) + "/tests/scenarios/tutorial-game.nyx");
    ASSERT_TRUE(in) << "the practice game's scenario is missing";
    frontend::ScriptHooks hooks = app::MakeScriptHooks();
    // The frames between the checks run without drawing; each check draws the frame it looks at.
    frontend::ScriptRunner runner(std::move(hooks), [this] {
        window.ProcessEvents();
        window.NewFrame(1.0f / 60);
    }, 1.0f / 60);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        const std::string answer = runner.RunLine(line, ++number);
        ASSERT_TRUE(answer.empty() || answer.rfind("ok", 0) == 0) << line << " -> " << answer;
        if (line.rfind("frames", 0) == 0 || line.rfind("seconds", 0) == 0) {
            WindowFrames(1);
            CheckTake();
        }
        if (HasFatalFailure()) return;
    }
    // Every take that speaks and points at a control was looked at.
    DialogSystem* dialogs = DialogSystem::instance();
    for (const Story& story : dialogs->m_Storys)
        for (size_t i = 0; i < story.m_Takes.size(); ++i)
            if (!story.m_Takes[i].m_HighLightButton.empty() && !story.m_Takes[i].m_DialogText.empty())
                EXPECT_TRUE(checked.count({story.m_StoryID, static_cast<int>(i)}))
                    << "story " << story.m_StoryID << ", take " << i << " was not reached";
}
