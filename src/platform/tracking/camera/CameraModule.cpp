/*
 * Builds the feed from its own copy of the options, so the caller's stay unchanged; `options` must
 * not be null.
 */
#include "platform/tracking/camera/CameraModule.h"

#include "platform/tracking/camera/BoardTarget.h"

extern "C" tracking::CameraFeed* nyxor_camera_feed(const tracking::camera::CameraBackendOptions* options) {
    tracking::camera::CameraBackendOptions o = *options;
    if (o.cacheFolder.empty()) o.cacheFolder = tracking::camera::BoardTarget::DefaultCacheFolder();
    return new tracking::camera::CameraBackend(std::move(o));
}
