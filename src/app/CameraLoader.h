// Loads the camera backend (nyxor-camera.so) when a player asks for a camera.
#pragma once

#include <memory>
#include <string>

#include "platform/tracking/CameraFeed.h"
#include "platform/tracking/camera/CameraBackend.h"

namespace app {

// The camera backend's feed, from the module beside the program (or where the build put it);
// null, with `error` saying why, when the module is missing or cannot be loaded.
std::unique_ptr<tracking::CameraFeed> LoadCameraFeed(const tracking::camera::CameraBackendOptions& options,
                                                     std::string& error);

}  // namespace app
