/*
 * Ranks landmarks rather than single locations: one taxi search marks distances on the board's
 * waypoints, two passes over those marks pick the nearest and then the second landmark, and a last
 * pass collects its locations. The marks live on the shared Map, so no other search may run before
 * both passes are done.
 */
#include "rules/Helicopter.h"

#include <string>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "rules/WayCalc.h"

std::vector<int32_t> Helicopter::CalculateHeliWaypoints(int32_t _iStart) {
    std::vector<int32_t> targets;
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("Helicopter: no board (Map) in the scene; no helicopter targets");
        return targets;
    }
    Waypoint* start = map->GetWaypoint(_iStart);
    m_iLandMarkToIgnore = start ? start->m_iNearbyLandmarkID : -1;
    if (!start) return targets;

    WayCalc::CalcAdjazent(_iStart, 0);
    const int32_t first = NearestLandmark(m_iLandMarkToIgnore, -1);
    // With landmarks at distances 2, 4 and 7, the first call finds the one at 2; excluding it here
    // yields the one at 4.
    const int32_t second = first == -1 ? -1 : NearestLandmark(m_iLandMarkToIgnore, first);
    if (second == -1) {
        // Without a second landmark the rule would list every location that belongs to no landmark.
        engine::Log::Error("Helicopter: taxi routes from " + std::to_string(_iStart) +
                           " reach fewer than two landmarks besides its own; no helicopter targets. "
                           "Give the board more landmarks with locations that taxis reach.");
        return targets;
    }
    // Distance is not tested here, so the landmark's farther locations count too.
    for (auto& wp : map->m_Waypoints)
        if (wp && wp->m_iNearbyLandmarkID == second) targets.push_back(wp->m_iWaypointID);
    return targets;
}

int32_t Helicopter::NearestLandmark(int32_t _iIgnore, int32_t _iAlso) {
    int32_t bestDistance = 1000;
    int32_t found = -1;
    for (auto& wp : Map::instance()->m_Waypoints) {
        if (!wp || wp->m_iNearbyLandmarkID == -1) continue;
        if (wp->m_iNearbyLandmarkID == _iIgnore || wp->m_iNearbyLandmarkID == _iAlso) continue;
        // A landmark thus ranks by its closest waypoint; marks of 1000 or more never qualify.
        if (wp->m_iDistance < bestDistance) {
            bestDistance = wp->m_iDistance;
            found = wp->m_iNearbyLandmarkID;
        }
    }
    return found;
}
