/*
 * Hands the step's location list to the reflector under its name.
 */
#include "specials/Analyse_Round.h"

void Analyse_Round::Reflect(engine::Reflector& r) { r("m_PossibleLocations", m_PossibleLocations); }
