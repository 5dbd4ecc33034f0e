// One entry of the sound player's clip list: a sound name and its variants.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Reflect.h"

class Sounds {
public:
    // Lists the fields under their names, for scene files (clips by resource path, "sounds/Win").
    void Reflect(engine::Reflector& r);

    std::string m_sName;                                   // the name that callers pass
    std::vector<std::shared_ptr<engine::AudioClip>> m_Clip;  // one is picked at random per play
};
