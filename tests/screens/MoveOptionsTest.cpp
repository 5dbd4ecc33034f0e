// The fugitive's move options: the buttons listed for a ticket, choosing and withdrawing by button
// and by tap, the double-move and surrender questions, and the checkpoints that fly into their
// slots at the hour they are assigned.
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "platform/engine/Scene.h"
#include "platform/toolkit/Checkbox.h"
#include "platform/toolkit/Grid.h"
#include "ui/NewTP.h"
#include "ui/NyxorLocationButton.h"
#include "ui/UIButtonMessage_tolvy.h"

namespace {

// Builds a template by pasting text into JSON. `components` is a comma-separated list of objects
// without the surrounding brackets, and `name` is inserted without escaping, so it must not
// contain quotes or backslashes.
engine::Template Fragment(const std::string& name, const std::string& components) {
    return engine::Template{name, std::make_shared<const engine::Json>(engine::Json::parse(
                                      R"({"name": ")" + name + R"(", "components": [)" + components + "]}"))};
}

// Places the fugitive at location 2 with the AR move switched off. The tests share that starting
// point: the taxi reaches 1 and 3, the underground 4, the black ticket all three, and the bus
// nothing.
class MoveOptionsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        gui->m_goPositionButtonPrefab = Fragment(
            "PositionButton",
            R"({"type": "NyxorLocationButton"}, {"type": "UIButtonMessage_tolvy"}, {"type": "Checkbox"})");
        // The flying copy carries a NewTP component, which is what the checkpoint tests search the
        // scene for.
        gui->m_NewTPFLYPrefab = Fragment("Flyer", R"({"type": "NyxorLocationButton"}, {"type": "NewTP"})");
        gui->m_Grid_NyxorInfoScreen = engine::SceneObject::Create("Options")->AddComponent<toolkit::Grid>();
        gui->m_Grid_NyxorInfoNewCheckPoints = engine::SceneObject::Create("NewTPs")->AddComponent<toolkit::Grid>();
        gui->m_Label_NyxorInfoScreen = NewLabel("Info");
        gui->m_ImageButtonEndTurn = NewButton("EndTurn");
        // The order matters: index 0 is the Yes button, and the tests look at it to see whether a
        // question is open.
        gui->m_InfoButtonYesNoNyxor = {engine::SceneObject::Create("Yes"), engine::SceneObject::Create("No")};
        game->m_bNyxorArMove = false;
        game->m_iCurrentNyxorPos(2);
    }
    // The locations of the option buttons, in order, with "*" after a ticked one.
    std::string Options() const {
        std::string out;
        for (auto& button : gui->m_PositionButtonInst) {
            // The list may hold empty references, and these are passed over before any component
            // is read.
            if (!button) continue;
            auto* shown = button->GetComponent<NyxorLocationButton>();
            out += (out.empty() ? "" : " ") + std::to_string(shown->m_iWayPoint);
            if (button->GetComponent<toolkit::Checkbox>()->value()) out += "*";
        }
        return out;
    }
};

// Pressing a ticket fills the list, stores the means of transport and gives each button its own
// message. The second button must carry "3", and sending it is what makes the choice and enables
// the end of the turn.
TEST_F(MoveOptionsTest, ATicketListsItsLocationsAsButtonsThatChooseThem) {
    gui->DisplayWayoptions("Taxi");
    EXPECT_EQ(Options(), "1 3");
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "$_Nyxor_ChooseNextWayPoint");
    EXPECT_EQ(game->m_NyxorNextChoosenTransportation, Transportation::Taxi);
    EXPECT_TRUE(gui->m_bCheckClickedToWaypoints);
    auto* message = gui->m_PositionButtonInst[1]->GetComponent<UIButtonMessage_tolvy>();
    EXPECT_EQ(message->functionName, "NyxorChooseNextLocation");
    EXPECT_EQ(message->Message, "3");
    EXPECT_EQ(gui->m_PositionButtonInst[1]->name(), "WP3");
    message->Send();
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3);
    EXPECT_FALSE(gui->m_ImageButtonEndTurn->disabled());
}

// Pressing the same ticket again rebuilds the buttons, so the tick has to come from the stored
// choice and not from the old button. The size check makes sure that the list was replaced and not
// extended.
TEST_F(MoveOptionsTest, TheChosenLocationIsTickedWhenTheOptionsAreDrawnAgain) {
    gui->DisplayWayoptions("Subway");
    EXPECT_EQ(Options(), "4");
    gui->NyxorChooseNextLocation("4");
    gui->DisplayWayoptions("Subway");
    EXPECT_EQ(Options(), "4*");
    EXPECT_EQ(gui->m_PositionButtonInst.size(), 1u);  // the old buttons went
}

// The bus is a valid ticket without a destination from 2, so it gets its own message rather than
// the greeting that an unknown ticket name leaves.
TEST_F(MoveOptionsTest, ATicketWithNoReachableLocationSaysSo) {
    gui->DisplayWayoptions("Bus");
    EXPECT_EQ(Options(), "");
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "Location not possible.");
}

// Ticket names are case-sensitive: "taxi" is not "Taxi" and must not list the taxi's locations.
TEST_F(MoveOptionsTest, AnUnknownTicketNameListsNothing) {
    gui->DisplayWayoptions("taxi");
    EXPECT_EQ(Options(), "");
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "$_Nyxor_Greeting_InfoBox");
}

// Tapping works as a switch. A tap on another point moves the choice and its tick from 1 to 3, and
// a second tap on 3 takes the choice back and disables the end of the turn again.
TEST_F(MoveOptionsTest, TappingAPointChoosesItAndTappingItAgainWithdrawsIt) {
    gui->DisplayWayoptions("Taxi");
    gui->ClickedWaypoint(1);
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 1);
    EXPECT_EQ(Options(), "1* 3");
    EXPECT_FALSE(gui->m_ImageButtonEndTurn->disabled());
    gui->ClickedWaypoint(3);
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3);
    EXPECT_EQ(Options(), "1 3*");
    gui->ClickedWaypoint(3);
    // A withdrawn choice is stored as -1, which differs from the 0 that other tests use for
    // "nothing chosen yet".
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, -1);
    EXPECT_EQ(Options(), "1 3");
    EXPECT_TRUE(gui->m_ImageButtonEndTurn->disabled());
}

// A location is accepted if the ticket pressed last lists it, not merely because it exists or
// another ticket reaches it. The "Double" row refuses 3 although the taxi rows above it listed 3,
// so options from an earlier ticket must not linger.
TEST_F(MoveOptionsTest, OnlyALocationAmongTheListedOptionsCanBeChosen) {
    // From 2 the taxi reaches 1 and 3, the underground 4; 5 is reached by neither.
    const struct {
        const char* ticket;
        const char* location;
        int32_t chosen;  // the choice afterwards; 0 is the choice before
    } cases[] = {
        {"Taxi", "3", 3},    {"Taxi", "1", 1},   {"Taxi", "4", 0}, {"Taxi", "5", 0},
        {"Taxi", "2", 0},    {"Taxi", "0", 0},   {"Taxi", "200", 0}, {"Subway", "4", 4},
        {"Subway", "3", 0},  {"Double", "3", 0}, {"Bus", "1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ticket) + " " + c.location);
        // The rows share one game without a rebuild, so the choice and the button are reset by
        // hand. This has to happen before the ticket is pressed, or the previous row's choice
        // would still be there when the options are drawn.
        game->m_iNyxorNextChoosenLocation = 0;
        gui->m_ImageButtonEndTurn->SetDisabledState(true);
        gui->DisplayWayoptions(c.ticket);
        // Cleared after the options are listed, so that the error checked below can come from the
        // choice alone.
        log.Clear();
        gui->NyxorChooseNextLocation(c.location);
        EXPECT_EQ(game->m_iNyxorNextChoosenLocation, c.chosen);
        EXPECT_EQ(gui->m_ImageButtonEndTurn->disabled(), c.chosen == 0);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not among the move options"), c.chosen == 0);
    }
}

// Follows one choice through several tickets. It survives a change of ticket if the new ticket
// reaches the same location and is withdrawn otherwise, so the stored location and transport
// always form a possible move.
TEST_F(MoveOptionsTest, AChoiceFollowsThePressedTicketAndANewTurnOffersNothingBeforeATicket) {
    gui->DisplayWayoptions("Taxi");
    gui->NyxorChooseNextLocation("3");
    gui->NyxorChooseNextLocation("4");  // an underground stop, while the taxi's options are listed
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3);
    EXPECT_FALSE(gui->m_ImageButtonEndTurn->disabled());
    // The black ticket reaches 3 too: the choice stays, ticked.
    gui->DisplayWayoptions("BlackTicket");
    EXPECT_EQ(Options(), "1 3* 4");
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3);
    EXPECT_FALSE(gui->m_ImageButtonEndTurn->disabled());
    // The underground does not: the choice is withdrawn, so no move to 3 is made by underground.
    gui->DisplayWayoptions("Subway");
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, -1);
    EXPECT_TRUE(gui->m_ImageButtonEndTurn->disabled());
    // The choice of 3 was valid under the taxi and the black ticket, but it is refused now that
    // the underground's options are listed.
    gui->NyxorChooseNextLocation("3");
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, -1);
    gui->NyxorChooseNextLocation("4");
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 4);
    EXPECT_EQ(game->m_NyxorNextChoosenTransportation, Transportation::Subway);

    // Imitates the start of a new turn. UpdateNyxorDisplay must drop the options of the last
    // ticket, so that a location from the previous list cannot be chosen before a ticket is
    // pressed.
    game->m_iNyxorNextChoosenLocation = 0;
    gui->UpdateNyxorDisplay();
    gui->NyxorChooseNextLocation("1");  // last move's ticket listed 1, but nothing is pressed now
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 0);
    EXPECT_TRUE(gui->m_ImageButtonEndTurn->disabled());
}

// Pressing "Double" asks a question first and spends nothing. Answering yes lowers the stock from
// 2 to 1, records the double ticket, rules out the helicopter move and asks for the first of the
// two moves.
TEST_F(MoveOptionsTest, TakingADoubleMove) {
    game->m_iMrDoubleMove = 2;
    // Emptied so that the later comparison can demand a history of exactly one entry.
    game->m_LastNyxorTransportations.clear();
    gui->DisplayWayoptions("Double");
    EXPECT_EQ(gui->m_YN_Question, GUIfunc::Nyxor_YN_Question::Double);
    EXPECT_TRUE(gui->m_InfoButtonYesNoNyxor[0]->activeSelf());
    gui->ChooseOptionNyxor("True");
    EXPECT_FALSE(gui->m_InfoButtonYesNoNyxor[0]->activeSelf());
    EXPECT_EQ(game->m_iMrDoubleMove, 1);
    EXPECT_TRUE(game->m_bDoubleTicket);
    EXPECT_FALSE(game->m_bHeliMoveAllowed);
    EXPECT_EQ(game->m_LastNyxorTransportations, std::vector<Transportation>{Transportation::Double});
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "$_Nyxor_DoubleTicketChooseFirstMoce");
}

// Answers are read in any case, as "false" and "TRUE" show. Anything else, such as "maybe", leaves
// the question open with its buttons visible.
TEST_F(MoveOptionsTest, SurrenderingOrDeclining) {
    gui->NyxorSurrender();
    gui->ChooseOptionNyxor("maybe");
    EXPECT_TRUE(gui->m_InfoButtonYesNoNyxor[0]->activeSelf());
    gui->ChooseOptionNyxor("false");
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "");
    EXPECT_NE(CurrentPanel(), "GameOver");
    // Declining closed the first question, so it has to be asked again before it can be answered
    // with yes.
    gui->NyxorSurrender();
    gui->ChooseOptionNyxor("TRUE");
    EXPECT_EQ(gui->m_GameOverState, GUIfunc::GameOverState::Forfit);
    EXPECT_EQ(CurrentPanel(), "GameOver");
}

// All slots receive their location and reached flag, but just the checkpoints whose round equals
// the current hour, here 6, also pulse and get a flying copy.
TEST_F(MoveOptionsTest, TheCheckpointsOfThisHourFlyIntoTheirSlots) {
    // Four checkpoints with locations, two of them assigned at this hour: slots 3 and 2 fly in.
    for (int i = 0; i < 5; ++i)
        gui->m_Label_CheckPoints.push_back(
            engine::SceneObject::Create("Slot" + std::to_string(i))->AddComponent<NyxorLocationButton>());
    game->m_fCurrClock = 6;
    game->m_NyxorCheckpoints.assign(5, NyxorCheckPoints());
    // The two arrays belong together by index: entry 2 is assigned in round 6 at location 3. The
    // last entry has no location yet, marked by -1, and its round 9 is still to come.
    const int rounds[] = {2, 2, 6, 6, 9};
    const int places[] = {1, 2, 3, 4, -1};
    for (int i = 0; i < 5; ++i) {
        game->m_NyxorCheckpoints[i].m_i_Pref_Round = rounds[i];
        game->m_NyxorCheckpoints[i].m_iWaypointId(places[i]);
    }
    game->m_NyxorCheckpoints[0].m_bReached = true;
    gui->ShowNewTpInPanelRightOnStartScreen();

    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "$_Nyxor_GreetingNewTP_InfoBox");
    const struct {
        int waypoint;
        bool reached, pulse;
    } slots[] = {{1, true, false}, {2, false, false}, {3, false, true}, {4, false, true}, {-1, false, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gui->m_Label_CheckPoints[i]->m_iWayPoint, slots[i].waypoint);
        EXPECT_EQ(gui->m_Label_CheckPoints[i]->m_bReached, slots[i].reached);
        EXPECT_EQ(gui->m_Label_CheckPoints[i]->m_bAnimate, slots[i].pulse);
    }
    std::vector<std::pair<int, std::string>> flights;  // start button's location, end slot's name
    for (NewTP* flyer : engine::Scene::Active().FindObjectsOfType<NewTP>()) {
        // Both ends must be set before the next line reads through them, so a missing one has to
        // stop the test here.
        ASSERT_TRUE(flyer->m_v3Start && flyer->m_v3End);
        flights.emplace_back(flyer->m_v3Start->GetComponent<NyxorLocationButton>()->m_iWayPoint,
                             flyer->m_v3End->name());
    }
    // The vectors are compared in order, so the copies have to be found with the higher slot
    // first: location 4 flying to Slot3, then location 3 to Slot2.
    EXPECT_EQ(flights, (std::vector<std::pair<int, std::string>>{{4, "Slot3"}, {3, "Slot2"}}));
}

// At hour 0 the checkpoint is put straight into its slot: the location 3 is shown, but there is no
// pulse and no flying copy in the scene.
TEST_F(MoveOptionsTest, NoFlyInAtHourZero) {
    gui->m_Label_CheckPoints.push_back(engine::SceneObject::Create("Slot")->AddComponent<NyxorLocationButton>());
    game->m_fCurrClock = 0;
    game->m_NyxorCheckpoints.assign(1, NyxorCheckPoints());
    game->m_NyxorCheckpoints[0].m_iWaypointId(3);
    gui->ShowNewTpInPanelRightOnStartScreen();
    EXPECT_TRUE(engine::Scene::Active().FindObjectsOfType<NewTP>().empty());
    EXPECT_EQ(gui->m_Label_CheckPoints[0]->m_iWayPoint, 3);
    EXPECT_FALSE(gui->m_Label_CheckPoints[0]->m_bAnimate);
}

}  // namespace
