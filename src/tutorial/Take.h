// One step of a tutorial story: what the guide says, which controls are highlighted, switched
// off or on, and what moves the story on (a control's click, a landmark's tap, or holding a
// board object in the middle of the camera image).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Reflect.h"
#include "tutorial/HighLight.h"

class Take {
public:
    // A take with the defaults below.
    Take() = default;
    // A take that moves on when the landmark of that name is tapped.
    explicit Take(std::string nextTakeOnLandMark) : m_NextTakeOnLandMark(std::move(nextTakeOnLandMark)) {}

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    int32_t m_TakeNr = 0;                        // the authors' numbering; not read
    std::vector<HighLight> m_HighLightButton;    // highlights to place over controls
    bool m_bDeaktivateAllButtons = false;        // switch off every control of the panel
    std::vector<std::string> m_ActivateButton;   // controls switched on for this take
    std::string m_DialogText;                    // usually a text key; empty shows no dialog
    bool m_bShowDialogEndButton = true;          // show the dialog's okay buttons
    bool m_bShowDialogNoButton = false;          // show the dialog's no buttons
    std::string m_NextTakeOnButton = "Dialog";   // control whose click moves on; empty for none
    std::string m_NextTakeOnLandMark;            // landmark whose tap moves on
    std::string m_NextTakeOnARFocus;             // object to hold in the middle of the camera image
    std::string m_Charakter = "none";            // guide character; "none" for no change
    std::string m_ActivateLandMark;              // landmark whose tap areas are switched on
};
