// A display for window tests, found once per test program: SDL_VIDEODRIVER when it is set, else
// the X server in DISPLAY, else an Xvfb server started for the program (and stopped at its end),
// else SDL's offscreen driver. Tests skip with the reason when none of them can open a window.
#pragma once

#include <string>

class TestDisplay {
public:
    // Prepares the environment for SDL; false with the reason when no display can be had.
    static bool Ensure(std::string& why);
    // What the tests draw on: "x11 :N (Xvfb)", "x11 :0", "offscreen", ...
    static const std::string& description();
    // Stops the Xvfb server this program started, if any.
    static void Stop();
};
