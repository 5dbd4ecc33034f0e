// The landmark models of the board: small low-poly buildings, flat-shaded, built in code from
// boxes, wedges, pyramids, extrusions and lathes. Each landmark is one mesh that engine::Renderer
// names "Landmark.KIND" (Landmark.Quay, Landmark.ClockTower, ...), coloured through its texture
// coordinates: every face points at one swatch of the palette picture (pictures/Palette, kept by
// tools/media/gen_palette.py), so all landmarks share one material and cost one draw each.
//
// A model stands on y = 0 around its origin, its front towards +x (the side the board's camera
// looks from), and fits the standing cylinder of its Envelope: the radius and height its spot on
// the board was chosen for (tools/board/gen_board.py, LANDMARK_ENVELOPES), so that it hides no
// location number from the board's camera.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frontend/gl/MeshData.h"
#include "platform/engine/Math.h"

namespace frontend::gl {

class LandmarkMeshes {
public:
    // The swatches of the palette picture, left to right (look.md's colours).
    enum class Paint { Wall, Roof, Lamp, Ink, Red, Glass, Green, Water };
    static constexpr int kPaintCount = 8;

    // A standing cylinder around the origin, in scene units.
    struct Envelope {
        float radius;
        float height;
    };

    // The mesh of "Landmark.KIND", or none for another name.
    static std::optional<MeshData> ByName(std::string_view name);
    // Every mesh name ByName knows, in the board's landmark order.
    static const std::vector<std::string_view>& Names();
    // The cylinder the named model keeps inside; none for an unknown name.
    static std::optional<Envelope> EnvelopeOf(std::string_view name);
    // The texture coordinate of a swatch's middle.
    static engine::Vector2 UvOf(Paint paint);
    // The swatch colour, as the palette picture holds it.
    static engine::Color ColourOf(Paint paint);
};

}  // namespace frontend::gl
