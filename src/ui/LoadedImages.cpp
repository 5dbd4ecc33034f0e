/*
 * Hands the cached name and picture path to a reflector by name.
 */
#include "ui/LoadedImages.h"

void LoadedImages::Reflect(engine::Reflector& r) {
    r("m_sName", m_sName);
    r("m_Texture", m_Texture);
}
