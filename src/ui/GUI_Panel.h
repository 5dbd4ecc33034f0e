// One sub-panel of a screen: a scene object of the UI with its own animation player, which the
// panel manager fades with its panel and can slide in and out on its own.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

class GUI_Panel {
public:
    // The scene object the sub-panel is (its animation player's object), or null.
    engine::SceneObject* gameObject() const;

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    std::string m_Name;                                  // unique within its panel
    engine::Ref<engine::Animation> m_Panel;              // the player on the sub-panel's object
    std::shared_ptr<engine::AnimationClip> m_FadeIn;     // played when the panel is shown; optional
    std::shared_ptr<engine::AnimationClip> m_FadeOut;    // played when the panel is hidden; optional
    std::shared_ptr<engine::AnimationClip> m_ToggleIn;   // played when toggled in; optional
    std::shared_ptr<engine::AnimationClip> m_ToggleOut;  // played when toggled out; optional
    bool m_bToggleState = true;                          // whether it is toggled in
    std::string m_FunctionCallOnShow;                    // method called on each toggle change; "" none
    engine::Ref<engine::SceneObject> m_FunctionTarget;   // its receiver; null: the manager's object
};
