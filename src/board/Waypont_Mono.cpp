/*
 * Registers the component and saves its link to the waypoint record.
 */
#include "board/Waypont_Mono.h"

ENGINE_REGISTER_COMPONENT(Waypont_Mono);

void Waypont_Mono::Reflect(engine::Reflector& r) { r("m_Waypoint", m_Waypoint); }
