#include "rules/WayCalc.h"

#include <unordered_map>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "rules/Helicopter.h"

namespace {

// Waypoints by ID for one search, first match winning as in Map::GetWaypoint. Dense IDs (the
// printed board numbers its locations from 1) go into a flat table, anything else into a hash.
class WaypointIndex {
public:
    explicit WaypointIndex(Map& map) : map_(map) {
        int32_t maxId = 0;
        bool dense = true;
        for (auto& wp : map.m_Waypoints) {
            if (!wp) continue;
            if (wp->m_iWaypointID < 0) dense = false;
            else if (wp->m_iWaypointID > maxId) maxId = wp->m_iWaypointID;
        }
        if (maxId > static_cast<int32_t>(map.m_Waypoints.size()) * 4 + 1024) dense = false;
        if (dense) flat_.assign(static_cast<size_t>(maxId) + 1, nullptr);
        for (auto& wp : map.m_Waypoints) {
            if (!wp) continue;
            if (dense) {
                Waypoint*& slot = flat_[static_cast<size_t>(wp->m_iWaypointID)];
                if (!slot) slot = wp.get();
            } else {
                hashed_.emplace(wp->m_iWaypointID, wp.get());
            }
        }
        dense_ = dense;
    }

    // The waypoint, or null after Map's not-found error in the log.
    Waypoint* Find(int32_t id) const {
        Waypoint* found = nullptr;
        if (dense_) {
            if (id >= 0 && static_cast<size_t>(id) < flat_.size()) found = flat_[static_cast<size_t>(id)];
        } else if (auto it = hashed_.find(id); it != hashed_.end()) {
            found = it->second;
        }
        return found ? found : map_.GetWaypoint(id);
    }

private:
    Map& map_;
    bool dense_ = true;
    std::vector<Waypoint*> flat_;
    std::unordered_map<int32_t, Waypoint*> hashed_;
};

}  // namespace

void WayCalc::ResetDistances(int32_t _iStart) {
    Map* map = Map::instance();
    if (!map) return;
    for (auto& wp : map->m_Waypoints)
        if (wp) wp->m_iDistance = wp->m_iWaypointID == _iStart ? 0 : kUnreached;
}

// A breadth-first search in place of a depth-first relaxation: with every link one step long, the
// first time a location is improved it gets its final mark, so each location is expanded once and
// the marks equal the relaxation's.
void WayCalc::CalcAdjazent(int32_t _WP, int32_t _CurDistance) {
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("WayCalc: no board (Map) in the scene; the distance search needs one");
        return;
    }
    if (_CurDistance == 0) ResetDistances(_WP);
    WaypointIndex index(*map);
    Waypoint* start = index.Find(_WP);
    if (!start) return;

    struct Step {
        Waypoint* waypoint;
        int32_t distance;
    };
    std::vector<Step> queue;
    queue.reserve(map->m_Waypoints.size());
    queue.push_back({start, _CurDistance});
    for (size_t head = 0; head < queue.size(); ++head) {
        auto [from, distance] = queue[head];
        for (auto& c : from->m_Connections) {
            if (!c || c->m_iFrom != from->m_iWaypointID || !c->CheckTransport(Transportation::Taxi)) continue;
            Waypoint* to = index.Find(c->m_iTo);
            if (!to || distance + 1 >= to->m_iDistance) continue;
            to->m_iDistance = distance + 1;
            queue.push_back({to, distance + 1});
        }
    }
}

std::vector<int32_t> WayCalc::GetPossibleLocations(int32_t _StartLocation, Transportation _Transport) {
    if (_Transport == Transportation::Heli) return Helicopter::CalculateHeliWaypoints(_StartLocation);
    std::vector<int32_t> out;
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("WayCalc: no board (Map) in the scene; no move can be listed");
        return out;
    }
    const int32_t wanted = _Transport == Transportation::BlackTicket ? kLinkMask : TransportBit(_Transport);
    for (auto& c : map->m_Connections)
        if (c && c->m_iFrom == _StartLocation && (c->m_iTransportFlag & wanted) != 0) out.push_back(c->m_iTo);
    return out;
}
