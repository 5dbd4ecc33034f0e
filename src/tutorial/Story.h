// A tutorial story: takes played in order.
// Filled in by the tutorial work; for now it holds only what the landmark inspection reads.
#pragma once

#include <vector>

#include "platform/engine/Reflect.h"
#include "tutorial/Take.h"

class Story {
public:
    // -1 marks the empty story that stands for no story running.
    int m_StoryID = -1;
    std::vector<Take> m_Takes;

    void Reflect(engine::Reflector& r);
};
