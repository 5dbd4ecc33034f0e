// One cached picture of ImgScaleLoad: the plain name asked for and the picture loaded for it.
#pragma once

#include <string>

#include "platform/engine/Reflect.h"

class LoadedImages {
public:
    LoadedImages() = default;
    // A cache entry for the plain name `_sName` holding the picture `_Tex` ("" when none exists).
    LoadedImages(std::string _sName, std::string _Tex) : m_sName(std::move(_sName)), m_Texture(std::move(_Tex)) {}

    // Lists the fields under their names.
    void Reflect(engine::Reflector& r);

    std::string m_sName;
    std::string m_Texture;  // the picture's resource path as loaded, "" for none
};
