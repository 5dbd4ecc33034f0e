/*
 * Builds a landmark from its ID and name, and hands its fields to the reflector by name.
 */
#include "board/Landmark.h"

#include <utility>

Landmark::Landmark(int32_t _ID, std::string _Name) : m_iLandmarkID(_ID), m_sLandmarkName(std::move(_Name)) {}

void Landmark::Reflect(engine::Reflector& r) {
    r("m_iLandmarkID", m_iLandmarkID);
    r("m_sLandmarkName", m_sLandmarkName);
    r("m_v2Pos", m_v2Pos);
    r("m_Prefab", m_Prefab);
    r("m_Instance", m_Instance);
}
