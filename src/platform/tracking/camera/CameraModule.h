// The camera backend as a module of its own (nyxor-camera.so beside the program): OpenCV and the
// many libraries it brings are loaded only when a player asks for a camera, so a game without
// one neither waits for them at start nor keeps their memory. The program finds the entry point
// below by name (dlsym) and owns the feed it returns.
#pragma once

#include "platform/tracking/CameraFeed.h"
#include "platform/tracking/camera/CameraBackend.h"

// The name of the entry point, for dlsym.
#define NYXOR_CAMERA_ENTRY "nyxor_camera_feed"

extern "C" {
// A camera backend with `options`; an empty cache folder becomes the user's default one
// (BoardTarget::DefaultCacheFolder). The caller deletes the feed.
tracking::CameraFeed* nyxor_camera_feed(const tracking::camera::CameraBackendOptions* options);
}
