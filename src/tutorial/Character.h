// A guide character that takes name: its name and its pictures (resource paths, one per pose).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reflect.h"

class Character {
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    std::string m_CharcterName;           // the name that takes refer to
    std::vector<std::string> m_Textures;  // pictures by resource path ("pictures/guide_talking")
};
