// A directed link from one waypoint to another, usable with one or more transport kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Transportation.h"
#include "platform/engine/Reflect.h"

class Connection {
public:
    Connection() = default;
    // A connection from `_From` to `_To` that carries `_Transport`.
    Connection(int32_t _From, int32_t _To, Transportation _Transport);

    // Appends the kind (also when it is already listed) and recomputes m_iTransportFlag.
    void AddTransportation(Transportation _Transport);
    // True when the flag holds the kind's bit.
    bool CheckTransport(Transportation _Transport) const;

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_iFrom = 0;                            // waypoint ID where it starts
    int32_t m_iTo = 0;                              // waypoint ID where it ends
    std::vector<Transportation> m_Transportations;  // in the order added; repeats stand twice
    int32_t m_iTransportFlag = 0;                   // always the OR of the bits of m_Transportations
};
