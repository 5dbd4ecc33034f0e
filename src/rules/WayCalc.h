// Questions about the board graph: how far every location is by taxi from one location, and where
// the fugitive can go in one move with a ticket.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Transportation.h"

class WayCalc {
public:
    // Mark written for a location that no taxi route reaches.
    static constexpr int32_t kUnreached = 100000;

    // The distance search from waypoint `_WP`: afterwards every waypoint's m_iDistance holds the
    // fewest taxi links from `_WP` (0 there, kUnreached where no taxi route leads). Callers pass
    // `_CurDistance` 0; another value relaxes from `_WP` at that distance without resetting.
    static void CalcAdjazent(int32_t _WP, int32_t _CurDistance = 0);
    // The waypoint IDs that one move with `_Transport` reaches from `_StartLocation`, in the order
    // of the board's connections (for Heli: the helicopter targets).
    static std::vector<int32_t> GetPossibleLocations(int32_t _StartLocation, Transportation _Transport);

private:
    static void ResetDistances(int32_t _iStart);
};
