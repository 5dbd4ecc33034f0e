/*
 * Plays keyed clips on an object by advancing the time of each enabled state and writing the
 * resulting pose to the transform and the alpha targets. The clip list is public and may change at
 * any moment, so the methods that pose, play or hand out states call SyncStates first to bring the
 * states back in step. Play and Stop only switch states and rewind them; LateUpdate and Sample do
 * the posing, through PoseTime, which maps a state's time to a time in the clip, and Apply.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AlphaTarget.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

bool Animation::Play(std::string_view name) {
    if (name.empty()) name = clip;
    SyncStates();
    AnimationState* state = FindState(name);
    if (!state) {
        Log::Error(name.empty() ? "The animation on " + gameObject()->Path() + " has no default clip to play."
                                : "The animation on " + gameObject()->Path() + " has no clip named \"" +
                                      std::string(name) + "\".",
                   this);
        return false;
    }
    // Clips that animate other properties go on: a slide and a fade can run together.
    const AnimationClip* playing = GetClip(name);
    // The clip itself is skipped, so playing it again goes on from where it stands; call Stop
    // first to restart it.
    for (auto& s : states_)
        if (s.get() != state && SharesProperties(GetClip(s->name), playing)) {
            s->enabled = false;
            s->time = 0;
        }
    state->enabled = true;
    return true;
}

bool Animation::SharesProperties(const AnimationClip* a, const AnimationClip* b) {
    // An unknown clip counts as sharing, so Play stops it rather than leave it running.
    if (!a || !b) return true;
    return (!a->position.empty() && !b->position.empty()) || (!a->scale.empty() && !b->scale.empty()) ||
           (!a->alpha.empty() && !b->alpha.empty());
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = FindState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = FindState(name);
    return s && s->enabled;
}

AnimationState* Animation::operator[](std::string_view name) {
    SyncStates();
    return FindState(name);
}

std::vector<AnimationState*> Animation::states() {
    SyncStates();
    std::vector<AnimationState*> out;
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

void Animation::Sample() {
    SyncStates();
    for (auto& s : states_)
        if (s->enabled)
            if (const AnimationClip* c = GetClip(s->name)) Apply(*c, PoseTime(*s));
}

void Animation::AddClip(const AnimationClip& added, std::string name) {
    // Copied before the list changes, so that the argument may itself be an element of clips.
    AnimationClip copy = added;
    copy.name = std::move(name);
    copy.SortKeys();
    auto it = std::find_if(clips.begin(), clips.end(), [&](auto& c) { return c.name == copy.name; });
    // A replaced clip keeps its state, because states are matched by name: time, speed and wrap
    // mode stay, and SyncStates renews the length.
    if (it != clips.end()) *it = std::move(copy);
    else clips.push_back(std::move(copy));
    SyncStates();
}

void Animation::SetClip(const AnimationClip& c) {
    // When the name is already taken, the listed clip stays and the argument's keys are not used.
    if (!GetClip(c.name)) AddClip(c, c.name);
    clip = c.name;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::SetWrapMode(WrapMode mode) {
    wrapOverride_ = mode;
    for (auto& s : states_) s->wrapMode = mode;
}

void Animation::Reflect(Reflector& r) {
    r("clips", clips);
    r("clip", clip);
    r("playAutomatically", playAutomatically);
}

void Animation::Awake() {
    for (auto& c : clips) c.SortKeys();
    SyncStates();
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::LateUpdate() {
    SyncStates();
    float dt = Time::deltaTime();
    for (auto& s : states_) {
        if (!s->enabled) continue;
        FrameLoop::WakeWithin(0);  // a playing clip poses the object every frame
        const AnimationClip* c = GetClip(s->name);
        s->time += dt * s->speed;
        // Taken before the time is wrapped or reset, so a finished Once clip still shows its end:
        // with length 1 and time 1.05 the pose is at 1, while the state goes back to 0.
        float pose = PoseTime(*s);
        // Playing forwards ends at the length, backwards below 0. ClampForever does not end here:
        // it stays enabled and holds the pose at the edge.
        bool ended = s->wrapMode == WrapMode::Once && (s->time >= s->length || s->time < 0);
        // Repeating clips keep their time within one cycle, so that it never loses precision.
        if (s->length > 0 && s->wrapMode == WrapMode::Loop) s->time = pose;
        if (s->length > 0 && s->wrapMode == WrapMode::PingPong) {
            // A full cycle is there and back, so with length 2 a time of 4.5 becomes 0.5. The pose
            // is not stored here, since that would lose the direction: time 3 means at 1 on the
            // way back.
            s->time = std::fmod(s->time, 2 * s->length);
            if (s->time < 0) s->time += 2 * s->length;
        }
        if (ended) {
            s->enabled = false;
            s->time = 0;
        }
        if (c) Apply(*c, pose);
    }
}

void Animation::SyncStates() {
    bool same = states_.size() == clips.size();
    for (size_t i = 0; same && i < clips.size(); ++i) same = states_[i]->name == clips[i].name;
    if (!same) {
        std::vector<std::unique_ptr<AnimationState>> next;
        for (auto& c : clips) {
            // States move over whole, so a pointer from operator[] stays valid while its clip is
            // listed under the same name. Entries already moved are null, hence the test; a second
            // clip of the same name gets a fresh state.
            auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s && s->name == c.name; });
            if (it != states_.end()) {
                next.push_back(std::move(*it));
                continue;
            }
            auto s = std::make_unique<AnimationState>();
            s->name = c.name;
            s->wrapMode = wrapOverride_.value_or(c.wrapMode);
            next.push_back(std::move(s));
        }
        states_ = std::move(next);
    }
    // Done even when the names match, since a clip's keys may have changed.
    for (size_t i = 0; i < clips.size(); ++i) states_[i]->length = clips[i].duration();
}

AnimationState* Animation::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

float Animation::PoseTime(const AnimationState& s) {
    float len = s.length;
    if (len <= 0) return 0;
    switch (s.wrapMode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time: with length 2, a time of 5 gives 1, but -0.5 stays
            // -0.5 and needs the length added to become 1.5.
            float t = std::fmod(s.time, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(s.time, 2 * len);
            if (t < 0) t += 2 * len;
            return t <= len ? t : 2 * len - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return Clamp(s.time, 0, len);
}

void Animation::Apply(const AnimationClip& c, float time) {
    Transform& t = transform();
    if (!c.position.empty()) t.localPosition(AnimationClip::Sample(c.position, time));
    if (!c.scale.empty()) t.localScale(AnimationClip::Sample(c.scale, time));
    if (c.alpha.empty()) return;
    float alpha = AnimationClip::Sample(c.alpha, time);
    // Collected first as references, because setting an alpha may run code that changes the
    // component list or destroys a component; a reference that has become null is skipped.
    std::vector<Ref<Component>> targets;
    for (auto& comp : gameObject()->components())
        if (dynamic_cast<AlphaTarget*>(comp.get())) targets.emplace_back(comp.get());
    for (auto& ref : targets)
        if (Component* comp = ref.get()) dynamic_cast<AlphaTarget*>(comp)->SetAnimatedAlpha(alpha);
}

}  // namespace engine
