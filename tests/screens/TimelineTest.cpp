// The detectives' timeline: the icons per column from the last reveal on, the hour labels, the
// double-move overlays, the time indicator and the column buttons.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "ui/UIButtonMessage_tolvy.h"

namespace {

using T = Transportation;

// The template's data holds nothing but a name, so an instance can be recognised by it; Overlays()
// relies on this to tell the two kinds of overlay apart.
inline engine::Template MakeTemplate(const std::string& name) {
    return engine::Template{name, std::make_shared<const engine::Json>(engine::Json{{"name", name}})};
}

class TimelineTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        bar = engine::SceneObject::Create("Timeline");
        gui->m_SS_NyxorMovement.clear();
        gui->m_Label_NyxorMovement.clear();
        // The icons go into one flat list, two per column: column j owns entries 2j and 2j + 1.
        // The tests index the list by this rule.
        for (int j = 0; j < 7; ++j) {
            // Column j: a button at x = 100 j holding its hour label, and a holder of its two icons.
            engine::SceneObject* column = engine::SceneObject::Create("Column" + std::to_string(j), bar);
            column->transform().localPosition({100.0f * j, 0, 0});
            column->AddComponent<UIButtonMessage_tolvy>();
            // The label must be a direct child of the column, because the tests reach a column's
            // position and button through the label's parent.
            gui->m_Label_NyxorMovement.push_back(NewLabel("Hour", column));
            engine::SceneObject* icons = engine::SceneObject::Create("Icons" + std::to_string(j), column);
            for (int k = 0; k < 2; ++k) {
                engine::SceneObject* icon = engine::SceneObject::Create("Icon" + std::to_string(k), icons);
                icon->transform().localPosition({40.0f * k, 50, 0});
                gui->m_SS_NyxorMovement.push_back(icon->AddComponent<toolkit::SlicedSprite>());
            }
        }
        gui->m_goDoppelzugOverLayPrefab = MakeTemplate("PairOverlay");
        gui->m_goDoppelzugOverLayPrefabONE = MakeTemplate("OneOverlay");
        gui->m_TimeIndicator = engine::SceneObject::Create("Indicator");
    }

    // Takes the whole list of moves from the start of the game, not just those since the reveal.
    // Double entries use no column, and column 0 shows ticket number lastShow + 1.
    void Draw(int lastShow, float clock, std::vector<Transportation> moves) {
        game->m_iNyxorLastShowClock = lastShow;
        game->m_fCurrClock = clock;
        game->m_LastNyxorTransportations = std::move(moves);
        gui->SetUpNyxorMovement();
    }
    // The first icon's sprite of each column, shortened: the word between "Icon_" and "_Timeline".
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        for (int j = 0; j < 7; ++j) {
            std::string name = gui->m_SS_NyxorMovement[2 * j]->spriteName();
            // Both icons of a column must carry the same sprite, so returning the first one is
            // enough.
            EXPECT_EQ(name, gui->m_SS_NyxorMovement[2 * j + 1]->spriteName()) << "column " << j;
            // Cuts the 5 characters of "Icon_" and the 9 of "_Timeline": "Icon_Bus_Timeline" has
            // 17, which leaves 3, "Bus". Names without the prefix are returned unchanged.
            if (name.rfind("Icon_", 0) == 0) name = name.substr(5, name.size() - 5 - 9);
            out.push_back(name);
        }
        return out;
    }
    std::vector<std::string> Hours() const {
        std::vector<std::string> out;
        for (auto& label : gui->m_Label_NyxorMovement) out.push_back(label->text());
        return out;
    }
    std::vector<std::string> Overlays() const {
        std::vector<std::string> out;
        // A null entry is reported rather than skipped, so an overlay that was destroyed but left
        // in the list fails the comparison.
        for (auto& o : gui->m_DoppelzugOverLays) out.push_back(o ? o->name() : "destroyed");
        return out;
    }
    engine::Vector3 ColumnPosition(int j) const { return gui->m_Label_NyxorMovement[j]->gameObject()->parent()->transform().position(); }

    engine::SceneObject* bar = nullptr;
};

TEST(TimelineSprite, OneIconPerTicketKind) {
    const std::pair<Transportation, const char*> cases[] = {
        {T::Taxi, "Icon_Taxi_Timeline"},     {T::Bus, "Icon_Bus_Timeline"},
        {T::Subway, "Icon_Underground_Timeline"}, {T::Heli, "Icon_Heli_Timeline"},
        {T::BlackTicket, "Icon_Blackticket_Timeline"}, {T::Boat, ""}, {T::Double, ""}};
    for (auto [ticket, sprite] : cases) EXPECT_EQ(GUIfunc::TimelineSprite(ticket), sprite);
}

// With the last reveal at 3, column 0 is hour 4 and holds the fourth ticket, Subway. Column 5 is
// hour 9, the next reveal. The indicator stands in column clock - lastShow, here 4 - 3 = 1.
TEST_F(TimelineTest, ColumnsFromTheLastRevealOn) {
    Draw(3, 4, {T::Taxi, T::Bus, T::Taxi, T::Subway, T::Bus});
    EXPECT_EQ(Icons(), (std::vector<std::string>{"Underground", "Bus", "NotNow", "NotNow", "NotNow", "Show", "NotNow"}));
    EXPECT_EQ(Hours(), (std::vector<std::string>{"4:00", "5:00", "6:00", "7:00", "8:00", "9:00", "10:00"}));
    EXPECT_TRUE(Overlays().empty());
    gui->SetTimeIndicator();
    EXPECT_EQ(gui->m_TimeIndicator->transform().position(), ColumnPosition(1));
}

TEST_F(TimelineTest, ABlackTicketAndAHelicopterShowTheirIcons) {
    Draw(0, 2, {T::BlackTicket, T::Heli});
    EXPECT_EQ(Icons(), (std::vector<std::string>{"Blackticket", "Heli", "NotNow", "Show", "NotNow", "NotNow", "NotNow"}));
}

// In the first row the tickets after Double are the fifth and sixth; less the three before the
// reveal, they land in columns 1 and 2 and get a pair overlay. In the last row they are the third
// and fourth, so only the second half is visible, in column 0, with the single overlay. The row
// for columns 4 and 5 expects none.
TEST_F(TimelineTest, DoubleMoveOverlays) {
    const struct {
        const char* name;
        int lastShow;
        std::vector<Transportation> moves;
        std::vector<std::string> icons, overlays;
    } cases[] = {
        {"in columns 1 and 2", 3, {T::Taxi, T::Taxi, T::Taxi, T::Bus, T::Double, T::Taxi, T::Subway},
         {"Bus", "Taxi", "Underground", "NotNow", "NotNow", "Show", "NotNow"}, {"PairOverlay"}},
        {"in columns 4 and 5", 3,
         {T::Taxi, T::Taxi, T::Taxi, T::Bus, T::Taxi, T::Taxi, T::Taxi, T::Double, T::Bus, T::Subway},
         {"Bus", "Taxi", "Taxi", "Taxi", "Bus", "Underground", "NotNow"}, {}},
        {"begun before the reveal", 3, {T::Taxi, T::Taxi, T::Double, T::Bus, T::Subway},
         {"Underground", "NotNow", "NotNow", "NotNow", "NotNow", "Show", "NotNow"}, {"OneOverlay"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a new scene and a new timeline, so no overlay of the previous row
        // can be counted.
        Rebuild();
        Draw(c.lastShow, 5, c.moves);
        EXPECT_EQ(Icons(), c.icons);
        EXPECT_EQ(Overlays(), c.overlays);
    }
}

TEST_F(TimelineTest, APairOverlaySitsBetweenItsColumns) {
    Draw(3, 5, {T::Taxi, T::Taxi, T::Taxi, T::Bus, T::Double, T::Taxi, T::Subway});
    ASSERT_EQ(gui->m_DoppelzugOverLays.size(), 1u);
    // Entries 2 and 4 are the first icons of columns 1 and 2. With the columns at 100 and 200
    // along the bar, the overlay belongs at 150.
    const engine::Vector3 left = gui->m_SS_NyxorMovement[2]->transform().position();
    const engine::Vector3 right = gui->m_SS_NyxorMovement[4]->transform().position();
    EXPECT_EQ(gui->m_DoppelzugOverLays[0]->transform().position(), (left + right) * 0.5f);
}

// No hour and no tickets past the game's end: no reveal seems to come after it.
TEST_F(TimelineTest, HoursPastTheGameAreBlank) {
    // Column j is hour 19 + j, so column 5 is 24 and column 6 would be 25. Its label is blank and
    // its two icons, entries 12 and 13, are switched off.
    Draw(18, 19, std::vector<Transportation>(19, T::Taxi));
    EXPECT_EQ(Hours(), (std::vector<std::string>{"19:00", "20:00", "21:00", "22:00", "23:00", "24:00", ""}));
    for (int i = 0; i < 14; ++i) EXPECT_EQ(gui->m_SS_NyxorMovement[i]->enabled(), i < 12) << "icon " << i;
    // an earlier hour's timeline shows every column again
    Draw(13, 14, std::vector<Transportation>(14, T::Taxi));
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(gui->m_SS_NyxorMovement[i]->enabled()) << "icon " << i;
}

TEST_F(TimelineTest, ColumnButtonsOfPastAndCurrentHours) {
    auto buttonsOn = [&] {
        std::string out;
        for (auto& label : gui->m_Label_NyxorMovement)
            out += label->gameObject()->parent()->GetComponent<UIButtonMessage_tolvy>()->enabled() ? '1' : '0';
        return out;
    };
    game->m_iNyxorLastShowClock = 3;
    game->m_fCurrClock = 5;
    gui->SetStatusOfTimelineButtons(false);
    EXPECT_EQ(buttonsOn(), "0000000");
    // Column 5 is a later hour, switched on by hand to show that the call with true leaves later
    // columns as they are. It enables columns 0 to 2 (5 - 3 = 2), hence "1110010", whereas false
    // switches all of them off.
    gui->m_Label_NyxorMovement[5]->gameObject()->parent()->GetComponent<UIButtonMessage_tolvy>()->enabled(true);
    gui->SetStatusOfTimelineButtons(true);
    EXPECT_EQ(buttonsOn(), "1110010");
}

TEST_F(TimelineTest, TheIndicatorSlidesToAColumnInHalfASecond) {
    game->m_iNyxorLastShowClock = 3;
    // Clock and last reveal are equal, so the indicator starts in column 0.
    game->m_fCurrClock = 3;
    gui->SetTimeIndicator();
    gui->DisplayAnalyseTime("2");
    // Ten frames of 0.02 s make 0.2 s, still inside the slide. The twenty below bring it to 0.6 s,
    // past its end, where the position must match the column exactly.
    Frames(10, 0.02f);
    const float halfway = gui->m_TimeIndicator->transform().position().x;
    EXPECT_GT(halfway, ColumnPosition(0).x);
    EXPECT_LT(halfway, ColumnPosition(2).x);
    Frames(20, 0.02f);
    EXPECT_EQ(gui->m_TimeIndicator->transform().position(), ColumnPosition(2));
}

}  // namespace
