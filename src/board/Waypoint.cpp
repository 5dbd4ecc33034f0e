/*
 * Holds a location's record, combines its links' transport kinds and lists its fields for scene
 * files.
 */
#include "board/Waypoint.h"

Waypoint::Waypoint(int32_t _ID, bool _Checkpoint) : m_iWaypointID(_ID), m_bCheckpoint(_Checkpoint) {}

int32_t Waypoint::GetTransportationFlag() const {
    int32_t flag = 0;
    // Empty entries are skipped; links with flags 2 and 4 give 6, and a kind shared by several
    // links counts once.
    for (const auto& c : m_Connections)
        if (c) flag |= c->m_iTransportFlag;
    return flag;
}

void Waypoint::Reflect(engine::Reflector& r) {
    r("m_iWaypointID", m_iWaypointID);
    r("m_bCheckpoint", m_bCheckpoint);
    r("m_bMeetingpoint", m_bMeetingpoint);
    r("m_bStartPoint", m_bStartPoint);
    r("m_iNearbyLandmarkID", m_iNearbyLandmarkID);
    r("m_iDistance", m_iDistance);
    r("m_v2Pos", m_v2Pos);
    r("m_Connections", m_Connections);
    r("m_Instance", m_Instance);
    r("m_bDetectiveStart", m_bDetectiveStart);
}
