// One picture for ImgScaleLoad to load: its resource path and the widget that shows it.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/toolkit/TextureWidget.h"

class ToScale {
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    std::string m_sName;                             // the picture's plain resource path
    engine::Ref<toolkit::TextureWidget> m_UITexture;  // where it is shown
};
