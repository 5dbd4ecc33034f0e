/*
 * Hands one step's settings to the reflector, with the highlights as a nested list. The stored key
 * is the string given here, so renaming a member alone does not change it.
 */
#include "tutorial/Take.h"

void Take::Reflect(engine::Reflector& r) {
    r("m_TakeNr", m_TakeNr);
    r("m_HighLightButton", m_HighLightButton);
    r("m_bDeaktivateAllButtons", m_bDeaktivateAllButtons);
    r("m_ActivateButton", m_ActivateButton);
    r("m_DialogText", m_DialogText);
    r("m_bShowDialogEndButton", m_bShowDialogEndButton);
    r("m_bShowDialogNoButton", m_bShowDialogNoButton);
    r("m_NextTakeOnButton", m_NextTakeOnButton);
    r("m_NextTakeOnLandMark", m_NextTakeOnLandMark);
    r("m_NextTakeOnARFocus", m_NextTakeOnARFocus);
    r("m_Charakter", m_Charakter);
    r("m_ActivateLandMark", m_ActivateLandMark);
}
