/*
 * Finds the camera module on disk, loads it at run time and asks its entry function for a feed.
 * The candidate places are tried in order, and only a file that is not there moves the search on.
 * A module that is present but does not load, or lacks the entry point, ends the search with its
 * own message, so a later candidate cannot hide the fault.
 */
#include "app/CameraLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/tracking/camera/CameraModule.h"

namespace app {

namespace {

constexpr const char* kModuleName = "nyxor-camera.so";

// Beside the program first (an installed or copied program carries its module along), then the
// build's own folder.
std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link to the running program cannot be read, this place is simply left out.
    if (!ec) out.push_back(self.parent_path() / kModuleName);
#ifdef NYXOR_CAMERA_MODULE_DIR
    out.push_back(std::filesystem::path(NYXOR_CAMERA_MODULE_DIR) / kModuleName);
#endif
    return out;
}

}  // namespace

std::unique_ptr<tracking::CameraFeed> LoadCameraFeed(const tracking::camera::CameraBackendOptions& options,
                                                     std::string& error) {
    std::string tried;
    for (const std::filesystem::path& file : Candidates()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            continue;
        }
        // Kept loaded to the end: the feed's code lives in it.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the module's functions at load time, so an unresolved one is reported
        // here and not in the middle of a game.
        if (!module) {
            const char* why = dlerror();
            error = "the camera module " + file.string() + " cannot be loaded (" + (why ? why : "no reason given") + ")";
            return nullptr;
        }
        using Entry = tracking::CameraFeed* (*)(const tracking::camera::CameraBackendOptions*);
        // The cast is unchecked: the module's function must match Entry exactly.
        auto entry = reinterpret_cast<Entry>(dlsym(module, NYXOR_CAMERA_ENTRY));
        if (!entry) {
            error = "the camera module " + file.string() + " has no entry point " NYXOR_CAMERA_ENTRY;
            return nullptr;
        }
        return std::unique_ptr<tracking::CameraFeed>(entry(&options));
    }
    error = "the camera module is missing (looked for " + tried + ")";
    return nullptr;
}

}  // namespace app
