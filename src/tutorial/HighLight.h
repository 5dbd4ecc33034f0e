// One highlight of a tutorial take: a copy of a highlight template placed beside or over a
// control of the panel, to show the player what to press.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Reflect.h"

class HighLight {
public:
    // Where the highlight sits relative to its control.
    enum class Position : int32_t { left = 0, center = 1, right = 2 };

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    std::string m_GUIElementName;           // the control (the object holding its tap area)
    int32_t m_HighlightType = 0;            // index into the dialog system's highlight templates
    bool m_Parent = false;                  // attach one level above the control's parent
    bool m_Parent2 = false;                 // with m_Parent, one more level up
    Position m_Position = Position::left;   // beside the control's left or right edge, or on it
};

ENGINE_ENUM_NAMES(HighLight::Position, {HighLight::Position::left, "left"},
                  {HighLight::Position::center, "center"}, {HighLight::Position::right, "right"});
