// One checkpoint that a game may give the fugitive: the hour at which it is assigned, the taxi
// distance wanted from where he stands then, the location given and whether he has reached it.
#pragma once

#include <cstdint>

#include "platform/engine/Reflect.h"

class NyxorCheckPoints {
public:
    // The assigned location, -1 for none.
    int32_t m_iWaypointId() const { return _iWaypointId; }
    // Assigns a location once: the value is stored only when it is -1 or none is stored yet.
    void m_iWaypointId(int32_t v);

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_i_Pref_Round = 0;     // the hour at which the checkpoint is assigned
    int32_t m_i_Pref_Distance = 0;  // the wanted taxi distance from the fugitive at that hour
    bool m_bReached = false;        // the fugitive has stood on it

private:
    int32_t _iWaypointId = -1;
};
