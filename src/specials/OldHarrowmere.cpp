/*
 * Reads the fugitive's position from GameData, has WayCalc compute the distances from there, and
 * takes the smallest one among the checkpoint waypoints.
 */
#include "specials/OldHarrowmere.h"

#include <string>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "rules/GameData.h"
#include "rules/WayCalc.h"

ENGINE_REGISTER_COMPONENT(OldHarrowmere);

OldHarrowmere* OldHarrowmere::instance() { return engine::Singleton<OldHarrowmere>::instance(); }

int32_t OldHarrowmere::Calculate() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("OldHarrowmere: no GameData in the scene; no checkpoint distance", this);
        return kNoCheckpoint;
    }
    return Calculate(game->m_iCurrentNyxorPos());
}

int32_t OldHarrowmere::Calculate(int32_t _NyxorPos) {
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("OldHarrowmere: no board (Map) in the scene; no checkpoint distance", this);
        return kNoCheckpoint;
    }
    WayCalc::CalcAdjazent(_NyxorPos, 0);
    // The start value doubles as the answer for no match: checkpoints at 4 and 2 give 2, while
    // distances of 1000 or more leave kNoCheckpoint.
    int32_t nearest = kNoCheckpoint;
    for (auto& wp : map->m_Waypoints)
        if (wp && wp->m_bCheckpoint && wp->m_iDistance < nearest) nearest = wp->m_iDistance;
    return nearest;
}
