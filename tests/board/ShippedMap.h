// The shipped board's three files loaded into a Map, as the main scene loads them, on an inactive
// holder object of the fixture's scene. Null when the files do not load.
#pragma once

#include "board/Map.h"
#include "platform/engine/SceneObject.h"

inline Map* LoadShippedMap() {
    engine::SceneObject* o = engine::SceneObject::Create("Holder");
    o->SetActive(false);
    Map* map = o->AddComponent<Map>();
    map->m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
    return map->LoadPrefs().ok() ? map : nullptr;
}
