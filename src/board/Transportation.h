// The transport kinds of links and tickets, and the transport flag that encodes a set of them:
// bit n stands for the kind of value n (the shift count is the value modulo 32), so Taxi is 2,
// Bus 4, Subway 8, Boat 16, Heli 32, Double 128 and BlackTicket 0x40000000; bit 0 is never set.
#pragma once

#include <cstdint>

#include "platform/engine/Reflect.h"

enum class Transportation : int32_t {
    Taxi = 1,
    Bus = 2,
    Subway = 3,
    Boat = 4,
    Heli = 5,
    BlackTicket = 30,
    Double = 7,
};

ENGINE_ENUM_NAMES(Transportation, {Transportation::Taxi, "Taxi"}, {Transportation::Bus, "Bus"},
                  {Transportation::Subway, "Subway"}, {Transportation::Boat, "Boat"}, {Transportation::Heli, "Heli"},
                  {Transportation::BlackTicket, "BlackTicket"}, {Transportation::Double, "Double"});

// The four link kinds together (taxi, bus, underground, boat): 0x1E.
inline constexpr int32_t kLinkMask = 0x1E;

// The flag bit of one kind: 1 shifted left by (value modulo 32).
constexpr int32_t TransportBit(Transportation kind) {
    // Shift unsigned: bit 31 would overflow a signed shift.
    return static_cast<int32_t>(1u << (static_cast<uint32_t>(kind) % 32u));
}

// True when `flag` holds the bit of `kind`.
constexpr bool HasTransport(int32_t flag, Transportation kind) { return (flag & TransportBit(kind)) != 0; }
