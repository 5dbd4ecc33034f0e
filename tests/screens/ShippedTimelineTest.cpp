// The detectives' timeline of the shipped main scene as drawn: the double move's marks lie clear
// of every ticket on the timeline, so that the tickets of a double move stay readable.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/UiRoot.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "ui/GUI_PanelManager.h"

namespace {

using T = Transportation;

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to 10
// and one starting at x 10 fail the test 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Walks up the parents from o. The root itself counts as below, and a null o gives false.
bool Below(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

class ShippedTimeline : public EngineFixture {
protected:
    // Uses the real scene instead of a built board. A failed ASSERT here keeps the test body from
    // running, so the body may use game and gui without checking them.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        auto loaded = engine::SceneManager::LoadSceneNow("main");
        ASSERT_TRUE(loaded) << loaded.error();
        Frames(30);
        game = GameData::instance();
        gui = GUIfunc::instance();
        ASSERT_TRUE(game && gui);
    }

    // Every drawn quad of a double move's mark that covers a ticket, as "mark over ticket".
    std::vector<std::string> MarksOverTickets() {
        std::vector<std::string> out;
        std::vector<engine::Rect> tickets;
        std::vector<const void*> ticketWidgets;
        // Draw items are matched to tickets by widget address. A ticket that is not drawn yields
        // no item and so cannot be covered.
        for (const auto& icon : gui->m_SS_NyxorMovement) ticketWidgets.push_back(icon.get());
        for (toolkit::UiRoot* root : toolkit::UiRoot::All()) {
            const toolkit::DrawList list = root->BuildDrawList();
            for (const auto& item : list.items)
                if (std::find(ticketWidgets.begin(), ticketWidgets.end(), item.widget) != ticketWidgets.end())
                    tickets.push_back(item.rect);
            // A second pass over the same list, because a mark may be drawn before the ticket it
            // covers.
            for (const auto& item : list.items)
                for (const auto& mark : gui->m_DoppelzugOverLays) {
                    const auto* widget = static_cast<const toolkit::Widget*>(item.widget);
                    // The overlay list may hold null entries and an item may have no widget. A
                    // mark can consist of several widgets, so everything below its object is
                    // examined.
                    if (!mark || !widget || !Below(widget->gameObject(), mark.get())) continue;
                    // Adds one entry per covered ticket, so the same path can appear more than
                    // once.
                    for (const engine::Rect& ticket : tickets)
                        if (Overlap(item.rect, ticket)) out.push_back(item.objectPath);
                }
        }
        return out;
    }

    GameData* game = nullptr;
    GUIfunc* gui = nullptr;
};

TEST_F(ShippedTimeline, TheDoubleMovesMarksCoverNoTicket) {
    struct Case {
        const char* what;
        int lastShow;
        float clock;
        std::vector<Transportation> moves;
        size_t marks;
    };
    // Double itself takes no column. In the first row Bus and Taxi, the second and third tickets,
    // fall in columns 1 and 2. In the second row the halves are tickets 3 and 4, and after a
    // reveal at 3 only ticket 4 is visible, in column 0.
    const Case cases[] = {
        {"a double move between two columns", 0, 3, {T::Taxi, T::Double, T::Bus, T::Taxi, T::Subway}, 1},
        {"its second half on column 0 after a reveal", 3, 4, {T::Taxi, T::Taxi, T::Double, T::Taxi, T::Taxi, T::Bus}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->m_iCurrentPlayer = 1;
        game->m_iNyxorLastShowClock = c.lastShow;
        game->m_fCurrClock = c.clock;
        game->m_LastNyxorTransportations = c.moves;
        // the detectives' screen draws its timeline when it is shown
        GUI_PanelManager::instance()->ShowPanel("DetectiveGiveTo", false, false);
        Frames(40);
        // From the second row on, Detective is already showing; the detour through another panel
        // makes this a new showing that draws the changed moves.
        GUI_PanelManager::instance()->ShowPanel("Detective", false, false);
        Frames(40);
        // Checked first, since without any marks the next expectation would pass without testing
        // anything.
        ASSERT_EQ(gui->m_DoppelzugOverLays.size(), c.marks);
        EXPECT_EQ(MarksOverTickets(), std::vector<std::string>{});
    }
}

}  // namespace
