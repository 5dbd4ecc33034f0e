// The transport flag bits, connections and waypoints.
#include <gtest/gtest.h>

#include "board/Connection.h"
#include "board/Transportation.h"
#include "board/Waypoint.h"

namespace {

// Each expected number is 1 shifted left by the kind's enum value, so Taxi, value 1, gives 2 and
// BlackTicket, value 30, gives 0x40000000. Renumbering the enum changes these bits.
TEST(TransportFlag, BitNStandsForTheKindOfValueN) {
    const std::pair<Transportation, int32_t> bits[] = {
        {Transportation::Taxi, 2},  {Transportation::Bus, 4},    {Transportation::Subway, 8},
        {Transportation::Boat, 16}, {Transportation::Heli, 32},  {Transportation::Double, 128},
        {Transportation::BlackTicket, 0x40000000}};
    for (auto [kind, bit] : bits) EXPECT_EQ(TransportBit(kind), bit) << static_cast<int>(kind);
    // The mask is 2 + 4 + 8 + 16 = 30. Heli, Double and BlackTicket have bits of their own but
    // stay outside it.
    EXPECT_EQ(kLinkMask, TransportBit(Transportation::Taxi) | TransportBit(Transportation::Bus) |
                             TransportBit(Transportation::Subway) | TransportBit(Transportation::Boat));
}

TEST(ConnectionTest, KindsAddUpInOrderAndRepeatsStand) {
    Connection c(12, 34, Transportation::Taxi);
    c.AddTransportation(Transportation::Bus);
    EXPECT_EQ(c.m_Transportations, (std::vector<Transportation>{Transportation::Taxi, Transportation::Bus}));
    EXPECT_EQ(c.m_iTransportFlag, 6);

    // The list keeps the repeated kind, while the flag is a union of bits: a second taxi leaves it
    // at 2, where adding the numbers would give 4, the bus.
    Connection twice(1, 2, Transportation::Taxi);
    twice.AddTransportation(Transportation::Taxi);
    EXPECT_EQ(twice.m_Transportations.size(), 2u);
    EXPECT_EQ(twice.m_iTransportFlag, 2);
}

// The connection carries all four kinds of the link mask, flag 30, so a kind outside the mask must
// still answer false.
TEST(ConnectionTest, CheckTransportTestsOneBitOnly) {
    Connection all(1, 2, Transportation::Taxi);
    for (auto k : {Transportation::Bus, Transportation::Subway, Transportation::Boat}) all.AddTransportation(k);
    const std::pair<Transportation, bool> cases[] = {
        {Transportation::Taxi, true},  {Transportation::Bus, true},          {Transportation::Subway, true},
        {Transportation::Boat, true},  {Transportation::BlackTicket, false}, {Transportation::Heli, false},
        {Transportation::Double, false}};
    for (auto [kind, carried] : cases) EXPECT_EQ(all.CheckTransport(kind), carried) << static_cast<int>(kind);
}

TEST(WaypointTest, NewWaypointAndItsTransportFlag) {
    Waypoint w(7, true);
    EXPECT_EQ(w.m_iWaypointID, 7);
    EXPECT_TRUE(w.m_bCheckpoint);
    EXPECT_FALSE(w.m_bStartPoint || w.m_bMeetingpoint || w.m_bDetectiveStart);
    EXPECT_EQ(w.m_iNearbyLandmarkID, -1);
    EXPECT_EQ(w.m_iDistance, 0);
    EXPECT_EQ(w.m_v2Pos, engine::Vector2(0, 0));
    EXPECT_FALSE(w.m_Instance);
    EXPECT_EQ(w.GetTransportationFlag(), 0);

    // The waypoint's flag is the union of its connections' flags: taxi 2 and subway 8 give 10.
    // With no connections it is 0, as checked above.
    w.m_Connections.push_back(std::make_shared<Connection>(7, 8, Transportation::Taxi));
    w.m_Connections.push_back(std::make_shared<Connection>(7, 9, Transportation::Subway));
    EXPECT_EQ(w.GetTransportationFlag(), 10);
}

}  // namespace
