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
    // "Unlit" (colour as it is), "Lit" (lit by the scene's one light) or "Transparent"
    // (unlit, blended by alpha, drawn after opaque surfaces).
    std::string shader = "Unlit";

    bool operator==(const Material&) const = default;
    void Reflect(Reflector& r) {
        r("color", color);
        r("texture", texture);
        r("shader", shader);
    }
};

}  // namespace engine
