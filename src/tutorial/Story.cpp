#include "tutorial/Story.h"

void Story::Reflect(engine::Reflector& r) {
    r("m_StoryID", m_StoryID);
    r("m_Takes", m_Takes);
}
