#include "platform/toolkit/Font.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace toolkit {

struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unordered_map<uint32_t, int> advances;  // in font units
};

namespace {

std::map<std::string, std::unique_ptr<Font>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

}  // namespace

Font::Font(std::string name, std::filesystem::path file, std::unique_ptr<Data> data)
    : name_(std::move(name)), file_(std::move(file)), data_(std::move(data)) {}

Font::~Font() = default;

std::filesystem::path Font::FileOf(std::string_view name) {
    return engine::Resources::Root() / "fonts" / (std::string(name) + ".ttf");
}

std::unique_ptr<Font> Font::Load(std::string_view name) {
    if (name.empty() || !engine::Resources::IsSafeRelativePath(name)) return nullptr;
    std::filesystem::path file = FileOf(name);
    auto bytes = engine::Resources::ReadFile(file);
    if (!bytes) return nullptr;
    auto data = std::make_unique<Data>();
    data->bytes.assign(bytes->begin(), bytes->end());
    int offset = stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
    if (data->ascent - data->descent <= 0) return nullptr;
    return std::unique_ptr<Font>(new Font(std::string(name), file, std::move(data)));
}

const Font* Font::Get(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    bool isDefault = name == kDefaultName;
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it == cache.end()) {
        // A name that failed stays in the cache as null, so its error is logged only once.
        std::unique_ptr<Font> font = Load(name);
        if (!font)
            engine::Log::Error("The font \"" + std::string(name) + "\" cannot be read from " + FileOf(name).string() +
                               (isDefault ? "; text is measured with a rough estimate and may not be drawn."
                                          : std::string("; labels that name it use ") + kDefaultName + "."));
        it = cache.emplace(std::string(name), std::move(font)).first;
    }
    if (it->second) return it->second.get();
    return isDefault ? nullptr : Get(kDefaultName);
}

float Font::Advance(uint32_t codepoint, float pixelSize) const {
    auto it = data_->advances.find(codepoint);
    if (it == data_->advances.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(codepoint), &advance, &bearing);
        it = data_->advances.emplace(codepoint, advance).first;
    }
    return it->second * stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    int k = stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left), static_cast<int>(right));
    return k * stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
}

float Font::Ascent(float pixelSize) const { return data_->ascent * stbtt_ScaleForPixelHeight(&data_->info, pixelSize); }
float Font::Descent(float pixelSize) const { return data_->descent * stbtt_ScaleForPixelHeight(&data_->info, pixelSize); }
float Font::LineGap(float pixelSize) const { return data_->lineGap * stbtt_ScaleForPixelHeight(&data_->info, pixelSize); }

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint)) != 0;
}

}  // namespace toolkit
