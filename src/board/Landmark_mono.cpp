/*
 * Registers the component and reflects the landmark record it carries.
 */
#include "board/Landmark_mono.h"

ENGINE_REGISTER_COMPONENT(Landmark_mono);

void Landmark_mono::Reflect(engine::Reflector& r) { r("m_Landmark", m_Landmark); }
