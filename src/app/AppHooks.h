// Connects the script runner to the toolkit and the app's classes.
#pragma once

#include "frontend/ScriptHooks.h"

namespace app {

// The hooks for this build: every part that exists answers its commands.
frontend::ScriptHooks MakeScriptHooks();

}  // namespace app
