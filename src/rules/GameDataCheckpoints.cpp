// Checkpoint assignment: a location at the record's preferred taxi distance from the fugitive,
// marked as a possible checkpoint, at least three taxi links from his other open checkpoints.
#include <string>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "rules/GameData.h"
#include "rules/WayCalc.h"

void GameData::AssignCheckpointsOfCurrentHour() {
    if (Clock() == 0) return;
    for (auto& checkpoint : m_NyxorCheckpoints)
        if (checkpoint.m_i_Pref_Round == Clock()) AssignMrMeetingPoint(checkpoint);
}

void GameData::AssignMrMeetingPoint(NyxorCheckPoints& _ChP) {
    engine::Log::Debug("assign clock" + std::to_string(_ChP.m_i_Pref_Round), this);
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("GameData: no board (Map) in the scene; the checkpoint stays unassigned", this);
        return;
    }
    WayCalc::CalcAdjazent(_iCurrentNyxorPos, 0);
    std::vector<int32_t> candidates;
    for (auto& wp : map->m_Waypoints)
        if (wp && wp->m_iDistance == _ChP.m_i_Pref_Distance && wp->m_bMeetingpoint)
            candidates.push_back(wp->m_iWaypointID);
    engine::Log::Debug("possible Waypoints" + std::to_string(candidates.size()), this);

    int32_t choice = -1;
    const int count = static_cast<int>(candidates.size());
    for (int draw = 0; draw < 10 * count; ++draw) {
        const int32_t id = candidates[static_cast<size_t>(engine::Random::Range(0, count))];
        if (CheckDistanceToOtherCheckPoints(id, kMinCheckpointDistance)) {
            choice = id;
            break;
        }
    }

    if (TutorialRunning() && m_fCurrClock == static_cast<float>(kTutorialCheckpointHour)) {
        choice = kTutorialCheckpoint;
    } else if (choice == -1) {
        engine::Log::Debug("Could not find a fitting Checkpoint + Assign first free one", this);
        // The first candidate that no record holds. When every one is held, none is given: a
        // location never stands for two checkpoints.
        for (int32_t id : candidates) {
            bool held = false;
            for (auto& other : m_NyxorCheckpoints) held = held || other.m_iWaypointId() == id;
            if (!held) {
                choice = id;
                break;
            }
        }
    }

    // The location itself is the fugitive's secret: it goes into no log line.
    engine::Log::Debug("Checkpoint pref dist:" + std::to_string(_ChP.m_i_Pref_Distance) +
                           (choice != -1 ? " assigned" : " none free"),
                       this);
    // Storing -1 would clear a record that already has its location.
    if (choice != -1) _ChP.m_iWaypointId(choice);
}

bool GameData::CheckDistanceToOtherCheckPoints(int32_t _iWayPointID, int32_t _minDistance) {
    Map* map = Map::instance();
    bool searched = false;
    for (auto& other : m_NyxorCheckpoints) {
        const int32_t location = other.m_iWaypointId();
        if (location == _iWayPointID) return false;
        if (location == -1 || location == 0 || other.m_bReached) continue;
        if (!searched) {
            WayCalc::CalcAdjazent(_iWayPointID, 0);
            searched = true;
        }
        Waypoint* wp = map ? map->GetWaypoint(location) : nullptr;
        if (wp && wp->m_iDistance < _minDistance) return false;
    }
    return true;
}

void GameData::Ass() {
    for (auto& checkpoint : m_NyxorCheckpoints) {
        if (checkpoint.m_iWaypointId() != -1) continue;
        AssignMrMeetingPoint(checkpoint);
        return;
    }
}
