// Questions about the board graph: how far every location is by taxi from one location, and where
// the fugitive can go in one move with a ticket. The answers come from tables of the board (every
// taxi distance, every location's links) made on the first question after the board changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/Transportation.h"

class BoardTables;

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
    // The board's moves, checked against the board once for many questions (the analysis asks
    // for every location of a step). Valid while the board does not change.
    class MoveTable {
    public:
        // Calls `visit(id)` for every location GetPossibleLocations would list, in the same
        // order, without making a list; not for Heli (false then, nothing visited).
        template <class Visit>
        bool ForEach(int32_t _StartLocation, Transportation _Transport, Visit&& visit) const;
        // The largest location ID a move can reach (-1 with no links, or when some link leads
        // to a negative ID): bounds a table of seen locations.
        int32_t MaxTarget() const;

    private:
        friend class WayCalc;
        void Of(int32_t from, const int32_t*& to, const int32_t*& flags, size_t& count) const;
        std::shared_ptr<const BoardTables> tables_;
    };
    // The moves of the current board; none without a board.
    static std::optional<MoveTable> Moves();

private:
    static void ResetDistances(int32_t _iStart);
};

template <class Visit>
bool WayCalc::MoveTable::ForEach(int32_t _StartLocation, Transportation _Transport, Visit&& visit) const {
    if (_Transport == Transportation::Heli) return false;
    const int32_t* to = nullptr;
    const int32_t* flags = nullptr;
    size_t count = 0;
    Of(_StartLocation, to, flags, count);
    const int32_t wanted = _Transport == Transportation::BlackTicket ? kLinkMask : TransportBit(_Transport);
    for (size_t i = 0; i < count; ++i)
        if ((flags[i] & wanted) != 0) visit(to[i]);
    return true;
}
