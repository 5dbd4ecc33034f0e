// A tutorial story: takes played in list order, started when its panel is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Reflect.h"
#include "tutorial/Take.h"

class Story {
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_StoryID = -1;              // identity in the seen list; -1: the empty story
    int32_t m_StartOnLevelMastered = -1; // the story starts only while this is -1
    std::string m_StartOnShowPanel;      // the panel whose showing starts it
    std::string m_StartOnPressButton;    // not read
    bool m_bShowAgain = false;           // start it each time its panel is shown
    std::vector<Take> m_Takes;           // the steps, at least one
};
