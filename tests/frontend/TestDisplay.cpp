#include "TestDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

// The graphics drivers and the desktop bus keep some memory for the whole run, and SDL unloads
// the drivers before the leak check could name them. The drivers stay loaded (KeepDriversLoaded)
// and their allocations, not ours, are left out of the leak report of sanitizer builds.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}

namespace {

pid_t xvfb = 0;

void KeepDriversLoaded() {
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "libEGL.so.1", "libEGL_mesa.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}
std::string described;
bool decided = false;
bool usable = false;
std::string reason;

// True when SDL's video opens with the environment as it is now.
bool VideoOpens(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Starts Xvfb on a free display number (it tells us which through a pipe); "" when it cannot.
std::string StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        // The server ends with the test program, even when that is killed, and never holds the
        // program's output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(0);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return {};
    }
    xvfb = pid;
    return ":" + number;
}

void Decide() {
    decided = true;
    std::string why;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        described = driver;
        usable = VideoOpens(why);
        if (!usable) reason = "SDL_VIDEODRIVER=" + std::string(driver) + " does not open: " + why;
        return;
    }
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        described = std::string("x11 ") + display;
        if ((usable = VideoOpens(why))) return;
    }
    std::string display = StartXvfb();
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
        described = "x11 " + display + " (Xvfb)";
        if ((usable = VideoOpens(why))) return;
        TestDisplay::Stop();
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    described = "offscreen";
    usable = VideoOpens(why);
    if (!usable) reason = "no X server, no Xvfb and no offscreen driver could open a window: " + why;
}

}  // namespace

bool TestDisplay::Ensure(std::string& why) {
    if (!decided) {
        KeepDriversLoaded();
        Decide();
        std::atexit(&TestDisplay::Stop);
    }
    why = reason;
    return usable;
}

const std::string& TestDisplay::description() { return described; }

void TestDisplay::Stop() {
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
        xvfb = 0;
    }
}
