#include "tutorial/Take.h"

void Take::Reflect(engine::Reflector& r) { r("m_NextTakeOnLandMark", m_NextTakeOnLandMark); }
