/*
 * Ties a player's id and a story's id to their stored keys.
 */
#include "tutorial/ShownStories.h"

void ShownStories::Reflect(engine::Reflector& r) {
    r("m_PlayerID", m_PlayerID);
    r("m_StoryID", m_StoryID);
}
