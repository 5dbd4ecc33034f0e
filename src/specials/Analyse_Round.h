// One step of the movement analysis: where the fugitive can be after that many moves.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Reflect.h"

class Analyse_Round {
public:
    // Lists the fields under their names, for scripts and state dumps.
    void Reflect(engine::Reflector& r);

    std::vector<int32_t> m_PossibleLocations;  // waypoint IDs in order of discovery
};
