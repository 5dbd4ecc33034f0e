// The program in a browser page.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Makes the page's graphics context, loads the first scene and hands the main loop to the
// browser; returns at once (0), the program going on in the page. Returns 3 when the browser
// offers no WebGL 2 and 1 when the first scene cannot be loaded (the page shows the message).
int RunWeb(const Options& options);

}  // namespace app
