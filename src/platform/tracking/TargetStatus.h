// How well the tracker sees an image target, from nothing to a full pose.
#pragma once

#include "platform/engine/Reflect.h"

namespace tracking {

enum class TargetStatus {
    NoPose = 0,           // not seen
    Limited = 1,          // seen, but the pose is unreliable
    Detected = 2,         // found in this camera image
    Tracked = 3,          // followed from image to image
    ExtendedTracked = 4,  // out of sight, its pose kept from the surroundings
};

}  // namespace tracking

ENGINE_ENUM_NAMES(tracking::TargetStatus, {tracking::TargetStatus::NoPose, "NoPose"},
                  {tracking::TargetStatus::Limited, "Limited"}, {tracking::TargetStatus::Detected, "Detected"},
                  {tracking::TargetStatus::Tracked, "Tracked"},
                  {tracking::TargetStatus::ExtendedTracked, "ExtendedTracked"});
