// Taxi distances, the moves of each ticket and the helicopter's targets on the ten-location board,
// and the distance search against the depth-first relaxation on the shipped board.
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "RulesFixture.h"
#include "rules/Helicopter.h"
#include "rules/WayCalc.h"
#include "specials/Analyse.h"

namespace {

// The depth-first relaxation as the rules first described it, kept here as the reference; the
// locations are looked up in a table so that its many revisits stay quick.
using ById = std::unordered_map<int, Waypoint*>;

// Lowers the marks along taxi links, starting from a location whose own mark is already set. It
// goes on from a location only when the new way is strictly shorter, so going back along a link or
// round a circle ends there: from 1, location 2 gets 1, and the link back to 1 offers 2, which is
// not below 0. The marks must be reset first, as RelaxFrom does.
void Relax(const ById& byId, int id, int distance) {
    for (auto& c : byId.at(id)->m_Connections) {
        if (c->m_iFrom != id || !c->CheckTransport(Transportation::Taxi)) continue;
        // at() throws for an id that is not in the table, so this reference needs a board whose
        // taxi links all end at existing locations.
        Waypoint* to = byId.at(c->m_iTo);
        if (distance + 1 < to->m_iDistance) {
            to->m_iDistance = distance + 1;
            Relax(byId, c->m_iTo, distance + 1);
        }
    }
}

// One pass fills the lookup table and resets the marks, 0 for the start and kUnreached for the
// rest. Both must be complete before Relax runs, since it compares against the marks of locations
// anywhere on the board.
void RelaxFrom(Map& map, int id) {
    ById byId;
    for (auto& wp : map.m_Waypoints) {
        byId.emplace(wp->m_iWaypointID, wp.get());
        wp->m_iDistance = wp->m_iWaypointID == id ? 0 : WayCalc::kUnreached;
    }
    Relax(byId, id, 0);
}

// Copies the marks in board order. The copy matters because both searches write to the same
// m_iDistance fields, so the second one replaces what the first one left.
std::vector<int> Marks(const Map& map) {
    std::vector<int> out;
    for (auto& wp : map.m_Waypoints) out.push_back(wp->m_iDistance);
    return out;
}

class WayCalcTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        BuildBoard(TenLocationBoard());
    }
};

// The marks live on the waypoints, so each case searches again from its own start before it reads
// the mark of its target.
TEST_F(WayCalcTest, DistanceMarksCountTaxiLinksOnlyAndFollowLinkDirection) {
    struct Case {
        int from, to, distance;
    };
    const Case cases[] = {
        {1, 1, 0}, {1, 2, 1}, {1, 8, 7}, {5, 1, 4},
        {1, 9, WayCalc::kUnreached},   // bus only
        {1, 10, 1},                    // one-way taxi link listed in 1's row
        {10, 1, WayCalc::kUnreached},  // ...which does not lead back
        {2, 6, 4},                     // the underground 2-6 does not shorten it
    };
    for (const Case& c : cases) {
        WayCalc::CalcAdjazent(c.from, 0);
        EXPECT_EQ(Mark(c.to), c.distance) << c.from << " -> " << c.to;
    }
}

TEST_F(WayCalcTest, EachTicketListsItsDestinationsInConnectionOrder) {
    struct Case {
        int from;
        Transportation ticket;
        std::vector<int32_t> destinations;
    };
    // The lists are compared whole, so order counts: the black ticket from 3 gives 2 and 4 from
    // its taxi links, then 8 from its boat link. A ticket without a matching link, the Double and
    // an unknown location each give an empty list.
    const Case cases[] = {
        {1, Transportation::Taxi, {2, 10}},
        {1, Transportation::Bus, {9}},
        {2, Transportation::Subway, {6}},
        {3, Transportation::Boat, {8}},
        {4, Transportation::Bus, {5}},
        {4, Transportation::BlackTicket, {3, 5}},  // taxi and bus to 5: one connection, listed once
        {3, Transportation::BlackTicket, {2, 4, 8}},
        {1, Transportation::Double, {}},
        {7, Transportation::Boat, {}},
        {1, Transportation::Heli, {4, 5}},
        {42, Transportation::Taxi, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WayCalc::GetPossibleLocations(c.from, c.ticket), c.destinations)
            << c.from << " by " << engine::EnumName(c.ticket);
}

TEST_F(WayCalcTest, HelicopterFliesToTheSecondNearestLandmarkBesidesTheStartsOwn) {
    struct Case {
        int from;
        std::vector<int32_t> targets;
        const char* why;
    };
    // The targets are the locations that carry the second landmark, which is why 1 gives both 4
    // and 5 for landmark 9. Distances rank landmarks, not locations: from 6, location 4 is 2 links
    // away like 8, but its landmark 9 already counts as the nearest through 5, so only 8 remains.
    const Case cases[] = {
        {1, {4, 5}, "start on landmark 5: nearest other 7 at 2 links, second 9 at 3"},
        {6, {8}, "no landmark at the start: nearest 9 at 1 link, second 11 at 2"},
        {2, {3}, "5 at 1 and 7 at 3 both 1 link away: 1 comes first in board order, so 5 is the nearest"},
    };
    for (const Case& c : cases) EXPECT_EQ(Helicopter::CalculateHeliWaypoints(c.from), c.targets) << c.why;
}

TEST_F(WayCalcTest, HelicopterWithoutTwoReachableLandmarksLogsAndGivesNoTargets) {
    struct Case {
        int from;
        const char* error;
    };
    const Case cases[] = {
        {10, "reach fewer than two landmarks"},  // no taxi link leaves 10
        {9, "reach fewer than two landmarks"},   // bus only
        {42, "Could not find Wp42"},             // no such location
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error logged by the case before cannot satisfy the
        // check below.
        log.Clear();
        EXPECT_TRUE(Helicopter::CalculateHeliWaypoints(c.from).empty()) << c.from;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.from;
    }
}

TEST_F(WayCalcTest, ALinkToAMissingLocationIsLoggedAndTheSearchGoesOn) {
    auto broken = std::make_shared<Connection>(3, 42, Transportation::Taxi);
    map->m_Connections.insert(map->m_Connections.begin(), broken);
    Waypoint* three = map->GetWaypoint(3);
    // The broken link goes first in the location's own list as well as in the map's, so it comes
    // before the good link 3->4. The marks of 4 and 8 below then show that the search went past
    // it.
    three->m_Connections.insert(three->m_Connections.begin(), broken);

    WayCalc::CalcAdjazent(1, 0);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find Wp42"));
    EXPECT_EQ(Mark(4), 3);
    EXPECT_EQ(Mark(8), 7);
}

// Each change is made after searches on the board as it was, and builds on the one before.
TEST_F(WayCalcTest, AnswersFollowTheBoardWhenItChangesAfterASearch) {
    struct Case {
        const char* what;
        std::function<void(Map&)> change;
        int to1;                       // the taxi distance 1 -> 2 ... ->
        int distance;
        std::vector<int32_t> taxiFrom1;
    };
    // The added link runs only from 1 to 8 and is pushed to both lists without a call to
    // BoardChanged. The last case edits a connection in place, which leaves the lists themselves
    // as they were, and calls BoardChanged. With 1->2 now a bus link, the taxi way to 2 is
    // 1-8-7-6-5-4-3-2, which is 7 links.
    const Case cases[] = {
        {"unchanged", [](Map&) {}, 8, 7, {2, 10}},
        {"a taxi link added", [](Map& m) {
             auto c = std::make_shared<Connection>(1, 8, Transportation::Taxi);
             m.m_Connections.push_back(c);
             m.GetWaypoint(1)->m_Connections.push_back(c);
         }, 8, 1, {2, 10, 8}},
        {"a link's kind changed in place and announced", [](Map& m) {
             for (auto& c : m.m_Connections)
                 if (c->m_iFrom == 1 && c->m_iTo == 2) {
                     // The kinds are held twice, as a list and as a flag, so both are changed
                     // together.
                     c->m_Transportations = {Transportation::Bus};
                     c->m_iTransportFlag = TransportBit(Transportation::Bus);
                 }
             m.BoardChanged();
         }, 2, 7, {10, 8}},  // round by 8, 7, ..., 3
    };
    for (const Case& c : cases) {
        // Both questions are asked before the change as well, so that an answer kept from the old
        // board would show up as a wrong result after it.
        WayCalc::CalcAdjazent(1, 0);
        (void)WayCalc::GetPossibleLocations(1, Transportation::Taxi);
        c.change(*map);
        WayCalc::CalcAdjazent(1, 0);
        EXPECT_EQ(Mark(c.to1), c.distance) << c.what;
        EXPECT_EQ(WayCalc::GetPossibleLocations(1, Transportation::Taxi), c.taxiFrom1) << c.what;
    }
}

TEST_F(WayCalcTest, SearchFromAMissingLocationLeavesEveryLocationUnreached) {
    WayCalc::CalcAdjazent(42, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find Wp42"));
    // One mark for each of the ten locations: with no start on the board, none of them gets the
    // distance 0.
    EXPECT_EQ(Marks(*map), std::vector<int>(10, WayCalc::kUnreached));
}

TEST_F(WayCalcTest, BreadthFirstMarksEqualTheRelaxationFromEveryLocation) {
    for (auto& wp : map->m_Waypoints) {
        RelaxFrom(*map, wp->m_iWaypointID);
        const std::vector<int> expected = Marks(*map);
        WayCalc::CalcAdjazent(wp->m_iWaypointID, 0);
        EXPECT_EQ(Marks(*map), expected) << "from " << wp->m_iWaypointID;
    }
}

class ShippedBoardWaysTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        engine::SceneObject* o = engine::SceneObject::Create("Map");
        // Kept inactive until m_LoadFiles is set, because the import on waking needs the list of
        // files.
        o->SetActive(false);
        map = o->AddComponent<Map>();
        map->m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
        o->SetActive(true);  // imports resources/data as it wakes
        log.Clear();         // the board's missing models are not this test's concern
    }
};

TEST_F(ShippedBoardWaysTest, BreadthFirstMarksEqualTheRelaxationFromEveryLocation) {
    // Also guards the loop: on an empty board it would check nothing and still pass.
    ASSERT_EQ(map->m_Waypoints.size(), 199u);
    for (auto& wp : map->m_Waypoints) {
        RelaxFrom(*map, wp->m_iWaypointID);
        const std::vector<int> expected = Marks(*map);
        WayCalc::CalcAdjazent(wp->m_iWaypointID, 0);
        // Fatal, so that the test stops at the first start that differs instead of printing 199
        // marks for each one.
        ASSERT_EQ(Marks(*map), expected) << "from " << wp->m_iWaypointID;
    }
}

// The analysis' steps against the plain rule: every move of the ticket from every location of the
// step before, found by walking the board's connections, each new location once.
TEST_F(ShippedBoardWaysTest, AnalysisStepsEqualThePlainRuleFromEveryLocation) {
    using T = Transportation;
    // The first step is the start alone, and each ticket except the Double adds one. The second
    // sequence below has seven tickets, one of them a Double, and so gives seven steps.
    auto plain = [this](int32_t start, const std::vector<T>& tickets) {
        std::vector<std::vector<int32_t>> steps{{start}};
        for (T t : tickets) {
            if (t == T::Double) continue;
            // The black ticket accepts a connection with any bit of kLinkMask, the other tickets
            // only one with their own bit.
            const int32_t wanted = t == T::BlackTicket ? kLinkMask : TransportBit(t);
            // The first move takes each matching connection as it comes; the check for duplicates
            // starts with the second. A step without moves is still added empty, and the steps
            // after it are then empty too.
            std::vector<int32_t> next;
            for (int32_t p : steps.back())
                for (auto& c : map->m_Connections)
                    if (c->m_iFrom == p && (c->m_iTransportFlag & wanted) &&
                        (steps.size() == 1 || std::find(next.begin(), next.end(), c->m_iTo) == next.end()))
                        next.push_back(c->m_iTo);
            steps.push_back(next);
        }
        return steps;
    };
    const std::vector<std::vector<T>> sequences = {
        std::vector<T>(10, T::BlackTicket),
        {T::Taxi, T::Bus, T::Double, T::Subway, T::Taxi, T::Boat, T::BlackTicket},
        {T::Subway, T::Subway, T::Subway},
    };
    for (auto& wp : map->m_Waypoints)
        for (const auto& tickets : sequences) {
            std::vector<std::vector<int32_t>> steps;
            for (auto& round : Analyse::CalculateRounds(wp->m_iWaypointID, tickets)) steps.push_back(round.m_PossibleLocations);
            ASSERT_EQ(steps, plain(wp->m_iWaypointID, tickets)) << "from " << wp->m_iWaypointID;
        }
}

TEST_F(ShippedBoardWaysTest, EveryLocationHasHelicopterTargetsOfOneOtherLandmark) {
    for (auto& wp : map->m_Waypoints) {
        const std::vector<int32_t> targets = WayCalc::GetPossibleLocations(wp->m_iWaypointID, Transportation::Heli);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(targets.empty()) << "from " << wp->m_iWaypointID;
        // The first target sets the landmark that the others must share, and it must differ from
        // the start's own.
        const int landmark = map->GetWaypoint(targets.front())->m_iNearbyLandmarkID;
        EXPECT_NE(landmark, wp->m_iNearbyLandmarkID) << "from " << wp->m_iWaypointID;
        for (int32_t t : targets) EXPECT_EQ(map->GetWaypoint(t)->m_iNearbyLandmarkID, landmark);
    }
    // SetUp cleared the log after the import, so this counts errors from the searches above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
