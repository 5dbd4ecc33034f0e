// A board object at the root that holds a localisation table and wakes at once. Its board is one
// location, so that waking imports no board files; `configure` runs before it wakes.
#pragma once

#include <memory>
#include <string>

#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/SceneObject.h"

template <class Configure>
Map* MakeBoardWithTexts(const std::string& table, Configure configure) {
    engine::SceneObject* board = engine::SceneObject::Create("Board");
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    map->m_Waypoints.push_back(std::make_shared<Waypoint>());
    map->m_Waypoints.back()->m_iWaypointID = 1;
    map->m_goScene = board;
    (void)map->ImportLoka(table);
    configure(*map);
    holder->SetActive(true);
    return map;
}
