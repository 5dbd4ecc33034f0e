/*
 * Gives texture widgets their pictures, one list entry per frame, in a routine begun by Start.
 * m_iIndex is the routine's place in the list, and m_LoadedImages keeps the picture found for each
 * name, so a repeated name skips the lookup.
 */
#include "ui/ImgScaleLoad.h"

#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Screen.h"

ENGINE_REGISTER_COMPONENT(ImgScaleLoad);

std::string ImgScaleLoad::PictureForScreen(const std::string& plainName) {
    // One dimension at or below its limit is enough to select the small picture.
    bool small = engine::Screen::width() <= kSmallWidth || engine::Screen::height() <= kSmallHeight;
    return small ? plainName + kSmallSuffix : plainName;
}

// Only the widgets are emptied; m_LoadedImages keeps its entries.
void ImgScaleLoad::DereferenceImages() {
    for (ToScale& entry : m_ImagesToScale)
        if (toolkit::TextureWidget* w = entry.m_UITexture.get()) w->picture("");
}

void ImgScaleLoad::Start() {
    m_iIndex = 0;
    StartRoutine(LoadOnePerFrame());
}

engine::Routine ImgScaleLoad::LoadOnePerFrame() {
    // The size is read anew on each pass, so entries appended during loading are handled too.
    while (m_iIndex < static_cast<int32_t>(m_ImagesToScale.size())) {
        Load(m_ImagesToScale[m_iIndex]);
        ++m_iIndex;
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

void ImgScaleLoad::Load(ToScale& entry) {
    toolkit::TextureWidget* widget = entry.m_UITexture.get();
    bool cached = false;
    for (const LoadedImages& image : m_LoadedImages) {
        if (image.m_sName != entry.m_sName) continue;
        cached = true;
        if (widget) widget->picture(image.m_Texture);
    }
    if (cached) return;
    std::string picture = PictureForScreen(entry.m_sName);
    if (!toolkit::TextureWidget::PictureExists(picture)) {
        engine::Log::Error("ImgScaleLoad: there is no picture \"" + picture + "\" in the resources.", this);
        picture.clear();
    }
    // Kept under the plain name even when the picture was missing, so a second entry with that
    // name logs no second error.
    m_LoadedImages.emplace_back(entry.m_sName, picture);
    if (widget) widget->picture(picture);
}

void ImgScaleLoad::Reflect(engine::Reflector& r) {
    r("m_ImagesToScale", m_ImagesToScale);
    r("m_LoadedImages", m_LoadedImages);
    r("m_iIndex", m_iIndex);
}

const engine::MethodTable* ImgScaleLoad::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::For<ImgScaleLoad>().Add("DereferenceImgages", &ImgScaleLoad::DereferenceImages);
    return &table;
}
