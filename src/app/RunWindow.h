// The program in a window.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Opens the window, loads the first scene and runs the main loop until the window is closed or
// the program quits; with --script it runs the script in the window at the fixed frame rate
// instead, as the headless program does. Returns the exit code: the script's, 0 after a normal
// close, 1 when the first scene cannot be loaded and 3 when no window can be opened (the message
// is on standard error).
int RunWindow(const Options& options);

}  // namespace app
