// One numbered location of the board, with its flags, landmark, position and outgoing links.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/Connection.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class Waypoint {
public:
    Waypoint() = default;
    // A waypoint with that ID and checkpoint flag; everything else at its initial value.
    Waypoint(int32_t _ID, bool _Checkpoint);

    // The OR of m_iTransportFlag over this waypoint's own connections; 0 without connections.
    int32_t GetTransportationFlag() const;

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_iWaypointID = 0;         // the number printed on the board, from 1
    bool m_bCheckpoint = false;        // a checkpoint printed on the board
    bool m_bMeetingpoint = false;      // may be given to the fugitive as a checkpoint to reach
    bool m_bStartPoint = false;        // may be the fugitive's start
    int32_t m_iNearbyLandmarkID = -1;  // the landmark it belongs to, -1 for none
    int32_t m_iDistance = 0;           // taxi links from the last distance search's start; 100000 unreached
    engine::Vector2 m_v2Pos;           // board coordinates
    // Connections that start here, shared with Map::m_Connections, in that list's order.
    std::vector<std::shared_ptr<Connection>> m_Connections;
    engine::Ref<engine::SceneObject> m_Instance;  // its location point on the 3D board, if built
    bool m_bDetectiveStart = false;               // may be given to a detective as start
};
