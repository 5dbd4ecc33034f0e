// What the script runner asks of the parts above the engine. The program fills these in at start
// (src/app); a hook left empty makes its commands answer "not available yet".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
}

namespace frontend {

struct ScriptHooks {
    // The screen point (pixels, origin bottom-left) at the centre of a control's tap area.
    std::function<std::optional<engine::Vector2>(engine::SceneObject& control)> controlPoint;
    // A point of the 1280 x 720 layout (virtual pixels, origin top-left, y down) in screen pixels
    // (origin bottom-left); none (or the hook left empty) takes the layout as fitted whole into
    // the screen, centred.
    std::function<std::optional<engine::Vector2>(engine::Vector2 layoutPoint)> layoutToScreen;
    // The object that a finger at this screen point would hit, or null.
    std::function<engine::SceneObject*(engine::Vector2 screenPoint)> hitTest;
    // Seconds left in which a finger coming down is ignored (after a screen change); 0 when taps
    // are taken.
    std::function<float()> tapsIgnoredFor;
    // Whether an object is seen on screen (active, and not faded out).
    std::function<bool(engine::SceneObject& object)> visible;
    // The text a label shows now, or none when the object has no label.
    std::function<std::optional<std::string>(engine::SceneObject& object)> shownText;
    // The panel manager's state: {"current": NAME or null, "additional": [NAMES]}.
    std::function<nlohmann::json()> panelState;
    // The name of the panel shown in the overlay slot, or none.
    std::function<std::optional<std::string>()> overlayName;
    // The board's location point of that location number, or null.
    std::function<engine::SceneObject*(int id)> waypointObject;
    // The scene object of the landmark model with that name, or null.
    std::function<engine::SceneObject*(const std::string& name)> landmarkObject;
    // Sets the simulated tracking of the board: found or lost.
    std::function<void(bool found)> setTracking;
    // The UI's layout faults as it is drawn now (toolkit::LayoutCheck), each a sentence.
    std::function<std::vector<std::string>()> layoutFaults;
    // Writes a picture of the window; false with a message when it cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The type names whose one object `dump-state` writes out.
    std::vector<std::string> singletonTypes;
};

}  // namespace frontend
