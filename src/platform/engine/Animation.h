// An animation player: named clips, one state per clip, and the clip that plays by default.
// While a clip plays, each LateUpdate advances its state by Time::deltaTime times its speed and
// sets the object's local position, local scale and the alpha of every component on the object
// that is an AlphaTarget, from the clip's keys at that time.
//
//     auto* anim = panel->GetComponent<engine::Animation>();
//     anim->Stop();
//     anim->Play("FadeIn");
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"

namespace engine {

// Where one clip of a player stands.
struct AnimationState {
    std::string name;
    // Seconds into the clip.
    float time = 0;
    // The clip's length in seconds.
    float length = 0;
    // Multiplies the frame time; negative plays backwards.
    float speed = 1;
    // True while it plays.
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;

    // Time as a fraction of the length (0 for an empty clip).
    float normalizedTime() const { return length > 0 ? time / length : 0; }
    void normalizedTime(float fraction) { time = fraction * length; }
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation)
public:
    // The clips this player can play, each under its own name.
    std::vector<AnimationClip> clips;
    // The name of the clip that Play() without a name plays.
    std::string clip;
    // Plays the default clip whenever the player is enabled.
    bool playAutomatically = true;

    // Plays the clip of that name (the default clip for an empty name) from its state's current
    // time, stopping the others that animate any of the same properties (position, scale, alpha). False, with an error in the log, when there is no such clip.
    bool Play(std::string_view name = {});
    // Stops every clip and rewinds its time to 0; the object keeps its current pose.
    void Stop();
    void Stop(std::string_view name);
    // True while some clip plays, or that clip.
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The state of the clip of that name, or null. It lives as long as its clip does.
    AnimationState* operator[](std::string_view name);
    // The states of all clips, in clip order.
    std::vector<AnimationState*> states();
    // Applies the playing clips at their current times, without advancing them.
    void Sample();

    // Adds a copy of `clip` under `name`, replacing a clip of that name.
    void AddClip(const AnimationClip& clip, std::string name);
    // Makes `clip` the default clip, adding it under its own name when it is not there yet.
    void SetClip(const AnimationClip& clip);
    // The clip of that name, or null.
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips.size()); }
    // Sets the wrap mode of every clip's state, now and for clips added later.
    void SetWrapMode(WrapMode mode);

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Makes the states match the clip list: one per clip, in clip order.
    void SyncStates();
    AnimationState* FindState(std::string_view name) const;
    // True when both clips set one of the same properties (or either is unknown).
    static bool SharesProperties(const AnimationClip* a, const AnimationClip* b);
    // The time in the clip that the state's pose is taken from.
    static float PoseTime(const AnimationState& s);
    void Apply(const AnimationClip& clip, float time);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::optional<WrapMode> wrapOverride_;
};

}  // namespace engine
