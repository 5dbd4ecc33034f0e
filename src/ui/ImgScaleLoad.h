// Loads pictures into texture widgets one per frame after start, taking the half-size "_SD"
// variant on small screens (at most 1024 pixels wide or 768 high). Each name is loaded once and
// kept for the life of the loader.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "ui/LoadedImages.h"
#include "ui/ToScale.h"

class ImgScaleLoad : public engine::Component {
    ENGINE_COMPONENT(ImgScaleLoad)
public:
    static constexpr const char* kSmallSuffix = "_SD";
    static constexpr int kSmallWidth = 1024;
    static constexpr int kSmallHeight = 768;

    // The picture that a plain name stands for on the current screen.
    static std::string PictureForScreen(const std::string& plainName);
    // Clears the picture of every widget in m_ImagesToScale (the authoring command "DereferenceImgages").
    void DereferenceImages();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    std::vector<ToScale> m_ImagesToScale;
    std::vector<LoadedImages> m_LoadedImages;  // the cache

private:
    engine::Routine LoadOnePerFrame();
    void Load(ToScale& entry);

    int32_t m_iIndex = 0;
};
