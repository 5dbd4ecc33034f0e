// What the program sets up for itself before a game can hold a secret: no core dump (the
// fugitive's code and moves are in memory), no attaching or reading its memory by other programs
// of the same user, and a file size limit that refuses a write instead of killing the program.
#pragma once

#include <string>

namespace app {

class ProcessGuard {
public:
    // Sets the core file size limit to 0, marks the process as not dumpable and ignores SIGXFSZ.
    // "" when all held; otherwise what could not be set (the program goes on).
    static std::string Apply();
};

}  // namespace app
