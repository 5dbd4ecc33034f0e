// A sight printed on the board, with its 3D model in the board scene.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

class Landmark {
public:
    Landmark() = default;
    // A landmark with that ID and name, at (0, 0), without model or scene object.
    Landmark(int32_t _ID, std::string _Name);

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_iLandmarkID = 0;                    // referred to by Waypoint::m_iNearbyLandmarkID
    std::string m_sLandmarkName;                  // shown to the players
    engine::Vector2 m_v2Pos;                      // board coordinates
    engine::Template m_Prefab;                    // its 3D model
    engine::Ref<engine::SceneObject> m_Instance;  // its object on the 3D board, if built
};
