// A tracking marker on the board, used only by the tracking configuration export.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"

class Marker {
public:
    Marker() = default;
    // A marker with that ID, board position and image size in millimetres.
    Marker(int32_t _ID, engine::Vector2 _Position, engine::Vector2 _Size);

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_iMarkerID = 0;              // its image is "Marker" + ID + ".png"
    engine::Vector2 m_v2MarkerPosition;   // board coordinates
    engine::Vector2 m_v2MarkerSize;       // width and height of its image in millimetres
};
