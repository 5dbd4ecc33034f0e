// How a renderer's surface looks: a colour, an optional picture and the shading.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"

namespace engine {

struct Material {
    // Multiplies the picture (or is the surface's colour without one); alpha below 1 needs the
    // "Transparent" shader to show.
    Color color = Color::white();
    // Resource path of a picture ("pictures/board"), or "" for none.
    std::string texture;
    // "Unlit" (colour as it is), "Lit" (lit by the scene's one light), "Transparent" (unlit,
    // blended by alpha, drawn after opaque surfaces), "Light" (a glow drawn with the
    // transparent surfaces, as strong as the shape says at each point, leaving the location
    // number under its origin clear) or "Table" (the surface under the board: the front end's
    // wood, repeating in world space, tinted by the colour and fading into the dark far out;
    // not drawn over a camera's picture).
    std::string shader = "Unlit";

    bool operator==(const Material&) const = default;
    void Reflect(Reflector& r) {
        r("color", color);
        r("texture", texture);
        r("shader", shader);
    }
};

}  // namespace engine
