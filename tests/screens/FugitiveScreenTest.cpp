// The fugitive's main screen: the clock labels and the ticket buttons' states.
#include <string>

#include "ScreensFixture.h"
#include "ui/NyxorLocationButton.h"

namespace {

// ClockText is static, so no screen is built. Two digits are a minimum and not a limit: 100 stays
// "100:00", and 24 does not wrap round to 0.
TEST(ClockText, WholeHoursWithTwoDigits) {
    const struct {
        double hours;
        const char* shown;
    } cases[] = {{1, "01:00"}, {9, "09:00"}, {14, "14:00"}, {24, "24:00"}, {100, "100:00"}, {0, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(GUIfunc::ClockText(c.hours), c.shown) << c.hours;
}

// Builds the labels and ticket buttons that UpdateNyxorDisplay and SetMovementButtonStates write
// to. The tests set the game's fields directly, call one of these methods and read the widgets.
class FugitiveScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        gui->m_Label_Clock = NewLabel("Clock");
        gui->m_Label_ClockNextShow = NewLabel("NextShow");
        gui->m_Label_BlackTicket = NewLabel("Black");
        gui->m_Label_HeliCount = NewLabel("Heli");
        gui->m_Label_DoubleMove = NewLabel("Double");
        gui->m_Label_NyxorInfoScreen = NewLabel("Info");
        gui->m_ImageButtonEndTurn = NewButton("EndTurn");
        gui->m_IB_Taxi_Button = NewButton("Taxi");
        gui->m_IB_Bus_Button = NewButton("Bus");
        gui->m_IB_Subway_Button = NewButton("Subway");
        gui->m_IB_BlackTicket_Button = NewButton("Black");
        gui->m_IB_Heli_Button = NewButton("Heli");
        gui->m_IB_Double_Button = NewButton("Double");
    }
};

TEST_F(FugitiveScreenTest, ClockLabelsAddTheDisplayOffset) {
    const struct {
        float clock;
        int lastShow;
        const char* clockShown;
        // Both labels run one hour ahead of the game's clock. Clock 13 shows as 14:00, and after a
        // reveal at 13 the next is at 18, shown as 19:00.
        const char* nextShown;
    } cases[] = {{0, 0, "01:00", "04:00"}, {13, 13, "14:00", "19:00"}, {4, 3, "05:00", "09:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        game->m_fCurrClock = c.clock;
        game->m_iNyxorLastShowClock = c.lastShow;
        gui->UpdateNyxorDisplay();
        EXPECT_EQ(gui->m_Label_Clock->text(), c.clockShown);
        EXPECT_EQ(gui->m_Label_ClockNextShow->text(), c.nextShown);
    }
}

TEST_F(FugitiveScreenTest, TicketCountsAndEndTurnOnANewTurn) {
    game->m_iNyxorBlackTicketCount = 4;
    game->m_iNyxorHeliCount = 2;
    game->m_iMrDoubleMove = 1;
    // Enabled beforehand, so the last check proves that the update itself disables it until a
    // destination has been chosen.
    gui->m_ImageButtonEndTurn->SetDisabledState(false);
    gui->UpdateNyxorDisplay();
    EXPECT_EQ(gui->m_Label_BlackTicket->text(), "4");
    EXPECT_EQ(gui->m_Label_HeliCount->text(), "2");
    EXPECT_EQ(gui->m_Label_DoubleMove->text(), "1");
    EXPECT_TRUE(gui->m_ImageButtonEndTurn->disabled());
}

TEST_F(FugitiveScreenTest, TicketButtonsFollowTheLocationAndTheTickets) {
    // Which buttons are enabled: taxi, bus, subway, black ticket, helicopter, double move.
    const struct {
        const char* name;
        int location, black, heli, doubles;
        // Either flag can overrule the counts: inside a double move two helicopter tickets and two
        // double moves are left, yet both buttons are disabled.
        bool heliAllowed, doubleUnderWay;
        const char* enabled;  // one letter per button: T B S K H D, '.' when disabled
    } cases[] = {
        {"taxi and bus with every ticket", 1, 1, 1, 1, true, false, "TB.KHD"},
        {"taxi and underground, no black ticket", 2, 0, 1, 1, true, false, "T.S.HD"},
        {"taxi, bus and boat, no helicopter", 3, 2, 0, 1, true, false, "TB.K.D"},
        {"no double move left", 2, 1, 1, 0, true, false, "T.SKH."},
        {"inside a double move", 1, 1, 2, 2, false, true, "TB.K.."},
        // From 4 taxis reach no other landmark than 5's: the helicopter has nowhere to fly.
        {"a helicopter without a destination", 4, 1, 1, 1, true, false, "T.SK.D"},
    };
    // Landmarks at 1, 2 and 3 (taxis join them) and at 5: the helicopter flies from 1, 2 and 3.
    for (int id : {1, 2, 3, 5}) map->GetWaypoint(id)->m_iNearbyLandmarkID = 10 + id;
    // The rows share one screen, so each sets every field the button states depend on and takes
    // nothing over from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->m_iCurrentNyxorPos(c.location);
        game->m_iNyxorBlackTicketCount = c.black;
        game->m_iNyxorHeliCount = c.heli;
        game->m_iMrDoubleMove = c.doubles;
        game->m_bHeliMoveAllowed = c.heliAllowed;
        game->m_bDoubleTicket = c.doubleUnderWay;
        gui->m_IB_Taxi_Button->isactive(true);  // a ticket pressed before is no longer marked
        gui->SetMovementButtonStates();
        std::string enabled;
        const std::pair<UIImageButton_SS*, char> buttons[] = {
            {gui->m_IB_Taxi_Button.get(), 'T'},       {gui->m_IB_Bus_Button.get(), 'B'},
            {gui->m_IB_Subway_Button.get(), 'S'},     {gui->m_IB_BlackTicket_Button.get(), 'K'},
            {gui->m_IB_Heli_Button.get(), 'H'},       {gui->m_IB_Double_Button.get(), 'D'}};
        // Letters and dots keep the order of the list, so "T.S.HD" reads as no bus and no black
        // ticket.
        for (auto [button, letter] : buttons) enabled += button->disabled() ? '.' : letter;
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_FALSE(gui->m_IB_Taxi_Button->isactive());
        // While a double move is under way its button is disabled but still marked, so the player
        // can see that it was used.
        EXPECT_EQ(gui->m_IB_Double_Button->isactive(), c.doubleUnderWay);
    }
}

TEST_F(FugitiveScreenTest, ChoosingTheSameOptionTwiceWithdrawsIt) {
    // The destination has to be among the options on display, so they are brought up before one is
    // chosen.
    gui->DisplayWayoptions("Taxi");  // from the start location 1 the taxi reaches 2
    gui->NyxorChooseNextLocation("2");
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 2);
    EXPECT_FALSE(gui->m_ImageButtonEndTurn->disabled());
    gui->NyxorChooseNextLocation("2");
    // Withdrawing sets the choice to -1 and disables the end of the turn again, so the turn cannot
    // be ended without a destination.
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, -1);
    EXPECT_TRUE(gui->m_ImageButtonEndTurn->disabled());
}

TEST_F(FugitiveScreenTest, ALocationThatIsNoNumberChangesNothing) {
    gui->DisplayWayoptions("Bus");  // from the start location 1 the bus reaches 3
    gui->NyxorChooseNextLocation("3");
    // The whole text must be a number. Reading just the 3 of "3.5" would count as choosing 3 a
    // second time and withdraw it, and "12 b" would pass as 12.
    for (const char* text : {"", "x3", "3.5", "12 b"}) {
        gui->NyxorChooseNextLocation(text);
        EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3) << text;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not parse location int-string to int!"));
}

// Without a destination the hand-over must stop before it changes anything: the reminder appears,
// and clock and player stay as they were.
TEST_F(FugitiveScreenTest, HandOverWithoutAChoiceOnlyReminds) {
    game->m_iCurrentPlayer = 0;
    // 0 counts as no choice here, just as the -1 left by a withdrawn one means that none is set.
    game->m_iNyxorNextChoosenLocation = 0;
    const float clock = game->m_fCurrClock;
    gui->NextPlayer();
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "$_Nyxor_FirstChooseYourNextLoction");
    EXPECT_EQ(game->m_fCurrClock, clock);
    EXPECT_EQ(game->m_iCurrentPlayer, 0);
}

TEST_F(FugitiveScreenTest, TheRevealScreenShowsTheLastRevealedLocationAndHour) {
    gui->m_NyxorShowLabel = NewLabel("Reveal");
    gui->m_NyxorShow_LocationButton =
        engine::SceneObject::Create("Where")->AddComponent<NyxorLocationButton>();
    game->m_iLastKnownNyxorPos = 3;
    game->m_iNyxorLastShowClock = 8;
    // With this offset hour 8 would read 13:00 if the reveal screen used it, while the expected
    // text says 9:00, which is 8 + 1. The hour has no leading zero here, unlike the 09:00 that
    // ClockText gives.
    game->m_DisplayModClock = 5;  // the reveal screen adds 1 whatever the display offset
    gui->InitNyxorShow();
    EXPECT_EQ(gui->m_NyxorShowLabel->text(), "$_Nyxor_ShowYourSelf//9:00;");
    EXPECT_EQ(gui->m_NyxorShow_LocationButton->m_iWayPoint, 3);
}

}  // namespace
