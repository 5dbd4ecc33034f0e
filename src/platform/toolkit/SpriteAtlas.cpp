/*
 * Reads the atlas index from JSON, checks it, and then answers lookups by name and converts sprite
 * pixels to texture units or layout sizes. Default() loads the index on first use through
 * LoadFromResources and Parse; a failed load is stored as an empty atlas, so it is not tried again
 * until ReloadDefault. Parse rejects bad numbers up front, which lets the conversions divide
 * without checks. Pointers from Find belong to the atlas they came from and end with it.
 */
#include "platform/toolkit/SpriteAtlas.h"

#include <cmath>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace toolkit {

namespace {

// A pointer rather than a plain atlas, so that null can mean "not loaded yet", which differs from
// an atlas that loaded empty.
std::unique_ptr<SpriteAtlas>& DefaultSlot() {
    static std::unique_ptr<SpriteAtlas> atlas;
    return atlas;
}

// The names already logged. Reloading or replacing the atlas does not clear them, so a name that
// goes missing again stays quiet.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> names;
    return names;
}

SpriteAtlas LoadFromResources() {
    constexpr const char* kIndex = "atlas/atlas.json";
    auto file = engine::Resources::Locate(kIndex);
    if (!file) {
        engine::Log::Error(std::string("The sprite atlas index ") + kIndex +
                           " is missing from the resource folder; every sprite is drawn as a placeholder. "
                           "Run tools/media/gen_atlas.py to make it.");
        return {};
    }
    auto text = engine::Resources::Read(*file, engine::Resources::Kind::Scene);
    if (!text) {
        engine::Log::Error(text.error() + "; every sprite is drawn as a placeholder.");
        return {};
    }
    auto parsed = SpriteAtlas::Parse(*text, kIndex);
    if (!parsed) {
        engine::Log::Error(parsed.error() + "; every sprite is drawn as a placeholder.");
        return {};
    }
    return std::move(parsed).value();
}

// Returns false for a missing key, a value that is not a number, or one too large for a float. In
// the first two cases `out` keeps its old value; in the last it has already been overwritten, so
// the caller has to drop the result.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    // A number past a float's range (1e39) becomes infinity.
    return std::isfinite(out);
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<SpriteAtlas>(LoadFromResources());
    return *slot;
}

// The old atlas is destroyed here, and with it every SpriteInfo pointer and Default() reference
// taken earlier. A failed reload also replaces a working atlas, with an empty one.
void SpriteAtlas::ReloadDefault() { DefaultSlot() = std::make_unique<SpriteAtlas>(LoadFromResources()); }

void SpriteAtlas::SetDefault(SpriteAtlas atlas) { DefaultSlot() = std::make_unique<SpriteAtlas>(std::move(atlas)); }

engine::Result<SpriteAtlas> SpriteAtlas::Parse(std::string_view json, std::string_view fileName) {
    std::string where(fileName);
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested below.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return engine::Failure{"The sprite atlas index " + where + " is not a JSON object"};
    SpriteAtlas atlas;
    // Uv and UvBorders divide by these two, so zero must not get through.
    if (!ReadNumber(j, "width", atlas.width_) || !ReadNumber(j, "height", atlas.height_) || atlas.width_ <= 0 ||
        atlas.height_ <= 0)
        return engine::Failure{"The sprite atlas index " + where + " needs a positive \"width\" and \"height\""};
    // Optional: without the key the scale stays 1. It must be above 0 because DrawnSize and
    // DrawnBorders divide by it.
    if (j.contains("scale") && (!ReadNumber(j, "scale", atlas.scale_) || atlas.scale_ <= 0))
        return engine::Failure{"The sprite atlas index " + where + " has a \"scale\" that is not a positive number"};
    auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_object())
        return engine::Failure{"The sprite atlas index " + where + " has no \"sprites\" object"};
    // One bad sprite fails the whole index; the sprites read before it are dropped with the local
    // atlas.
    for (auto& [name, s] : sprites->items()) {
        SpriteInfo info;
        if (!s.is_object() || !ReadNumber(s, "x", info.pixels.x) || !ReadNumber(s, "y", info.pixels.y) ||
            !ReadNumber(s, "w", info.pixels.width) || !ReadNumber(s, "h", info.pixels.height))
            return engine::Failure{"The sprite \"" + name + "\" in " + where + " needs numbers x, y, w and h"};
        // A sprite of no size, or one reaching out of the atlas, draws nothing or another
        // sprite's pixels, and a widget laid out from it has no size to tap.
        const engine::Rect& p = info.pixels;
        // Touching the far edge is allowed: in an atlas 1024 wide, x 1000 with w 24 passes and w
        // 25 fails.
        if (!(p.width > 0 && p.height > 0 && p.x >= 0 && p.y >= 0 && p.x + p.width <= atlas.width_ &&
              p.y + p.height <= atlas.height_))
            return engine::Failure{"The sprite \"" + name + "\" in " + where +
                                   " needs a size above 0 (w and h) and must lie inside the atlas (x, y from 0, x + w "
                                   "and y + h up to its width and height)"};
        if (auto b = s.find("border"); b != s.end()) {
            if (!b->is_array() || b->size() != 4)
                return engine::Failure{"The sprite \"" + name + "\" in " + where +
                                       " has a border that is not four numbers [left, bottom, right, top]"};
            // All four are tested before they are read below, since get<float>() throws on a value
            // that is not a number.
            for (auto& e : *b)
                if (!e.is_number() || !std::isfinite(e.get<float>()))
                    return engine::Failure{"The sprite \"" + name + "\" in " + where + " has a border that is not numbers"};
            info.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
            const Borders& e = info.border;
            // Opposite borders may meet but not overlap: on a sprite 20 wide, left 10 and right 10
            // pass, 11 and 10 do not.
            if (!(e.left >= 0 && e.bottom >= 0 && e.right >= 0 && e.top >= 0 && e.left + e.right <= p.width &&
                  e.bottom + e.top <= p.height))
                return engine::Failure{"The sprite \"" + name + "\" in " + where +
                                       " has a border below 0 or wider than the sprite"};
        }
        if (auto solid = s.find("solid"); solid != s.end()) {
            if (!solid->is_boolean())
                return engine::Failure{"The sprite \"" + name + "\" in " + where + " has a \"solid\" that is not true or false"};
            info.solid = solid->get<bool>();
        }
        atlas.sprites_[name] = info;
    }
    return atlas;
}

// The map's std::less<> lets a string_view be looked up without building a string. The result
// points into the map, so it lasts no longer than this atlas.
const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteAtlas::ReportMissing(std::string_view name) {
    // insert() reports false in `second` when the name was there already. This keeps a sprite
    // drawn again and again from filling the log.
    if (!Reported().insert(std::string(name)).second) return;
    engine::Log::Error("The sprite \"" + std::string(name) +
                       "\" is not in the sprite atlas; it is drawn as a magenta placeholder. "
                       "Check the name or add the sprite to the atlas.");
}

// The last two values are the far corner, not a width and height. A 64 x 32 sprite at (128, 0) in
// a 256 x 256 picture gives 0.5, 0, 0.75, 0.125.
UvRect SpriteAtlas::Uv(const SpriteInfo& s) const {
    return {s.pixels.x / width_, s.pixels.y / height_, (s.pixels.x + s.pixels.width) / width_,
            (s.pixels.y + s.pixels.height) / height_};
}

// Thicknesses, not positions: a left border of 8 in a picture 256 wide gives 0.03125 wherever the
// sprite lies.
Borders SpriteAtlas::UvBorders(const SpriteInfo& s) const {
    return {s.border.left / width_, s.border.bottom / height_, s.border.right / width_, s.border.top / height_};
}

// With a scale of 2, a sprite of 64 x 32 atlas pixels is drawn 32 x 16.
engine::Vector2 SpriteAtlas::DrawnSize(const SpriteInfo& s) const {
    return {s.pixels.width / scale_, s.pixels.height / scale_};
}

Borders SpriteAtlas::DrawnBorders(const SpriteInfo& s) const {
    return {s.border.left / scale_, s.border.bottom / scale_, s.border.right / scale_, s.border.top / scale_};
}

}  // namespace toolkit
