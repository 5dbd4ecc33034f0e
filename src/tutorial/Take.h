// One step of a tutorial story.
// Filled in by the tutorial work; for now it holds only what the landmark inspection reads.
#pragma once

#include <string>

#include "platform/engine/Reflect.h"

class Take {
public:
    // Name of the landmark whose tap moves on to the next take; empty for none.
    std::string m_NextTakeOnLandMark;

    void Reflect(engine::Reflector& r);
};
