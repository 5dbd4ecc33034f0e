/*
 * Finds a picture file under the resource root and draws it as one quad, or a placeholder if it is
 * not there. PictureFile does the path lookup for both the existence test and the size query, so
 * the two agree on which file a name means. Nothing is cached: AddDrawItems looks at the disk on
 * each call, so a file added later shows up the next time items are collected.
 */
#include "platform/toolkit/TextureWidget.h"

#include <filesystem>
#include <set>

#include <stb/stb_image.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/DrawContext.h"
#include "platform/toolkit/Sprite.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TextureWidget);

namespace {

std::optional<std::filesystem::path> PictureFile(std::string_view path) {
    if (path.empty() || !engine::Resources::IsSafeRelativePath(path)) return std::nullopt;
    std::filesystem::path file = engine::Resources::Root() / std::string(path);
    // A name that has an extension is used as it stands. Any dot in the last part counts, so
    // "map.v2" is not given .png.
    if (!file.has_extension()) file += ".png";
    std::error_code ec;
    // With the error code, a file system error reads as "no such file" instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

void ReportMissingPicture(const std::string& path) {
    static std::set<std::string> reported;
    if (!reported.insert(path).second) return;
    engine::Log::Error("The picture \"" + path +
                       "\" is not in the resource folder (looked for it with .png); it is drawn as a "
                       "magenta placeholder.");
}

}  // namespace

bool TextureWidget::PictureExists(std::string_view path) { return PictureFile(path).has_value(); }

std::optional<engine::Vector2> TextureWidget::PictureSize(std::string_view path) {
    auto file = PictureFile(path);
    if (!file) return std::nullopt;
    auto bytes = engine::Resources::Read(*file, engine::Resources::Kind::Picture);
    if (!bytes) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // Reads just the picture's header, so the pixels are not decoded to learn the size.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w, &h, &channels))
        return std::nullopt;
    return engine::Vector2{static_cast<float>(w), static_cast<float>(h)};
}

void TextureWidget::MakePixelPerfect() {
    // A missing or unreadable picture leaves the size as it was.
    if (auto s = PictureSize(picture_)) size(*s);
}

void TextureWidget::AddDrawItems(DrawContext& context) const {
    if (picture_.empty()) return;
    DrawItem item;
    item.rect = virtualRect();
    item.picture = picture_;
    if (!PictureExists(picture_)) {
        ReportMissingPicture(picture_);
        item.source = QuadSource::Placeholder;
        item.color = context.Tint(Sprite::kPlaceholderColor);
    } else {
        item.source = QuadSource::Picture;
        item.color = context.widgetColor();
        // The placeholder branch leaves uv at its default, since it shows no part of a picture.
        item.uv = uv_;
    }
    context.Add(std::move(item));
}

void TextureWidget::Reflect(engine::Reflector& r) {
    Widget::Reflect(r);
    r("picture", picture_);
    r("uvRect", uv_);
}

}  // namespace toolkit
