// A named, timed change of an object's local position, local scale and alpha, given as keys and
// interpolated linearly between them. Clips are plain records, written in scene files:
//
//     { "name": "FadeIn", "length": 0.25, "wrapMode": "Once",
//       "alpha": [ { "time": 0, "value": 0 }, { "time": 0.25, "value": 1 } ],
//       "position": [ { "time": 0, "value": [0, -20, 0] }, { "time": 0.25, "value": [0, 0, 0] } ] }
//
// A track without keys leaves its property alone.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"

namespace engine {

// What happens when a clip's time passes its end.
enum class WrapMode {
    Once,          // stops at the end, in the end pose, and rewinds its time to 0
    Loop,          // starts over
    PingPong,      // runs backwards to the start, then forwards again
    ClampForever,  // holds the end pose and keeps playing
};

class AnimationClip {
public:
    struct VectorKey {
        float time = 0;  // seconds from the clip's start
        Vector3 value;
        void Reflect(Reflector& r) {
            r("time", time);
            r("value", value);
        }
    };
    struct FloatKey {
        float time = 0;
        float value = 0;
        void Reflect(Reflector& r) {
            r("time", time);
            r("value", value);
        }
    };

    // The name a player plays it by.
    std::string name;
    // Seconds; 0 or less means "until the last key".
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    // Keys of the local position, the local scale and the alpha, each sorted by time.
    std::vector<VectorKey> position;
    std::vector<VectorKey> scale;
    std::vector<FloatKey> alpha;

    // The clip's length in seconds: `length`, or the time of its last key when that is unset.
    float duration() const;
    // The tracks at `time` seconds (clamped to the keys at either end). Keys must be sorted.
    static Vector3 Sample(const std::vector<VectorKey>& keys, float time);
    static float Sample(const std::vector<FloatKey>& keys, float time);
    // Sorts every track's keys by time (stable, so equal times keep their order).
    void SortKeys();

    void Reflect(Reflector& r);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::WrapMode, {engine::WrapMode::Once, "Once"}, {engine::WrapMode::Loop, "Loop"},
                  {engine::WrapMode::PingPong, "PingPong"}, {engine::WrapMode::ClampForever, "ClampForever"});
