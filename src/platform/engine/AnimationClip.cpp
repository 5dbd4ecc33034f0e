/*
 * Evaluates keyframe tracks at a given time: outside the keys the nearest end value holds, between
 * them the two neighbours are blended linearly. Sampling relies on a binary search, so SortKeys
 * must run first on tracks whose keys may be out of order.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key>
auto SampleTrack(const std::vector<Key>& keys, float time) {
    using Value = decltype(Key{}.value);
    if (keys.empty()) return Value{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two end checks above guarantee a later key and an earlier one, so next - 1 is valid.
    // Keys at 0 and 0.25 sampled at 0.1 give f = 0.4. Among equal times in mid-track, the last key
    // wins.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.0f;
    if constexpr (std::is_same_v<Value, float>) return Lerp(prev->value, next->value, f);
    else return Vector3::Lerp(prev->value, next->value, f);
}

template <class Key>
void SortTrack(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

float AnimationClip::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (auto& k : position) last = std::max(last, k.time);
    for (auto& k : scale) last = std::max(last, k.time);
    for (auto& k : alpha) last = std::max(last, k.time);
    return last;
}

Vector3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time) { return SampleTrack(keys, time); }
float AnimationClip::Sample(const std::vector<FloatKey>& keys, float time) { return SampleTrack(keys, time); }

void AnimationClip::SortKeys() {
    SortTrack(position);
    SortTrack(scale);
    SortTrack(alpha);
}

void AnimationClip::Reflect(Reflector& r) {
    r("name", name);
    r("length", length);
    r("wrapMode", wrapMode);
    r("position", position);
    r("scale", scale);
    r("alpha", alpha);
}

}  // namespace engine
