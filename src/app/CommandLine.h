// The program's options.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/tracking/PrintedSize.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::string> script;       // a file, or "-" for standard input
    std::string scene = "Startup";           // the scene opened first
    std::optional<std::string> prefs;        // the settings store file
    std::optional<std::string> resources;    // the resource folder
    std::optional<unsigned> seed;            // the random generator's seed
    std::optional<std::string> language;     // stands for the device's language
    bool debug = false;
    int fps = 60;                            // fixed frame rate of headless runs
    std::optional<int> arInitError;          // makes AR initialisation fail with this code
    std::optional<std::string> camera;       // "auto", a camera device, a video file or a folder of frames
    double cameraFov = 60;                   // the camera's horizontal field of view, degrees
    std::optional<std::string> cameraCalibration;  // a file of nyxor-author calibrate-camera
    tracking::PrintedSize boardSize;         // how large the board is printed
    int width = 1280, height = 720;          // the window's size
    bool help = false;
    bool version = false;
};

// Reads the options (without the program name). A wrong option gives a message that says which.
engine::Result<Options> ParseCommandLine(const std::vector<std::string>& args);
// The --help text.
std::string Usage();

// Opens the script file named by --script into `in`; "" when it can be read, else the message
// (a folder, a missing or unreadable file).
std::string OpenScript(const std::string& path, std::ifstream& in);

}  // namespace app
