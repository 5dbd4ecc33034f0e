// One entry of the seen-story list: a story that a player has finished or declined.
#pragma once

#include <cstdint>

#include "platform/engine/Reflect.h"

class ShownStories {
public:
    // An entry with player 0 and no story, for lists read from scene files.
    ShownStories() = default;
    // The entry for `PlayerID` having seen `StoryID`.
    ShownStories(int32_t PlayerID, int32_t StoryID) : m_PlayerID(PlayerID), m_StoryID(StoryID) {}

    // Lists the fields under their names, for scene files and state dumps.
    void Reflect(engine::Reflector& r);

    int32_t m_PlayerID = 0;
    int32_t m_StoryID = -1;
};
