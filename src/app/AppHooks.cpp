#include "app/AppHooks.h"

namespace app {

frontend::ScriptHooks MakeScriptHooks() {
    frontend::ScriptHooks h;
    h.singletonTypes = {"Map",      "GameData", "GUIfunc",       "GUI_PanelManager", "SoundPlaya",
                        "DialogSystem", "Analyse", "Ortung", "OldHarrowmere", "Sightseeing"};
    return h;
}

}  // namespace app
