// The sprite atlas index (atlas/atlas.json): the input is the index's text. An index that is
// read gives sprites that lie inside the picture, have a size to draw and tap, and borders that
// fit inside them, so that no widget drawn or laid out from one reaches outside the picture.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/toolkit/SpriteAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    auto parsed = toolkit::SpriteAtlas::Parse(text, "atlas/atlas.json");
    if (!parsed) {
        fuzz::Check(parsed.error().find("atlas/atlas.json") != std::string::npos, "a refusal names the file");
        return 0;
    }
    const toolkit::SpriteAtlas& atlas = *parsed;
    fuzz::Check(atlas.width() > 0 && atlas.height() > 0 && atlas.scale() > 0, "an atlas read has a size and a scale");
    // The names come from the index: look each one up as a widget would.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    fuzz::Check(!j.is_discarded() && j.contains("sprites"), "an atlas read is a JSON object with sprites");
    size_t found = 0;
    for (const auto& item : j["sprites"].items()) {
        const toolkit::SpriteInfo* s = atlas.Find(item.key());
        fuzz::Check(s != nullptr, "every sprite of the index is found by its name");
        ++found;
        const toolkit::UvRect uv = atlas.Uv(*s);
        fuzz::Check(uv.u0 >= 0 && uv.v0 >= 0 && uv.u1 <= 1 && uv.v1 <= 1 && uv.u0 <= uv.u1 && uv.v0 <= uv.v1,
                    "a sprite lies inside the picture");
        const engine::Vector2 drawn = atlas.DrawnSize(*s);
        fuzz::Check(drawn.x >= 0 && drawn.y >= 0, "a sprite is drawn with a size, not a negative or NaN one");
        const toolkit::Borders b = atlas.DrawnBorders(*s);
        fuzz::Check(b.left >= 0 && b.right >= 0 && b.bottom >= 0 && b.top >= 0 && b.left + b.right <= drawn.x * 1.0001f &&
                        b.bottom + b.top <= drawn.y * 1.0001f,
                    "a sprite's borders fit inside it");
    }
    fuzz::Check(found == atlas.size(), "the atlas holds the sprites of its index");
    return 0;
}
