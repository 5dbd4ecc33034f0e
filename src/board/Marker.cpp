/*
 * Builds a marker from its three values and exchanges them with scene files through one reflector
 * pass.
 */
#include "board/Marker.h"

Marker::Marker(int32_t _ID, engine::Vector2 _Position, engine::Vector2 _Size)
    : m_iMarkerID(_ID), m_v2MarkerPosition(_Position), m_v2MarkerSize(_Size) {}

void Marker::Reflect(engine::Reflector& r) {
    r("m_iMarkerID", m_iMarkerID);
    r("m_v2MarkerPosition", m_v2MarkerPosition);
    r("m_v2MarkerSize", m_v2MarkerSize);
}
