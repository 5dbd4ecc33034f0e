/*
 * Hands a story's settings to the reflector; its takes go through as one nested list.
 */
#include "tutorial/Story.h"

void Story::Reflect(engine::Reflector& r) {
    r("m_StoryID", m_StoryID);
    r("m_StartOnLevelMastered", m_StartOnLevelMastered);
    r("m_StartOnShowPanel", m_StartOnShowPanel);
    r("m_StartOnPressButton", m_StartOnPressButton);
    r("m_bShowAgain", m_bShowAgain);
    r("m_Takes", m_Takes);
}
