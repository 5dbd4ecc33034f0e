// Fades a widget's alpha; a panel's alpha fades everything below it.
#pragma once

#include "platform/engine/Math.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

class Widget;

class TweenAlpha : public Tween {
    ENGINE_COMPONENT(TweenAlpha)
public:
    float from = 1;
    float to = 1;
    engine::Ref<Widget> target;  // null: the first widget on this object

    void Reflect(engine::Reflector& r) override;

protected:
    void OnSample(float eased) override;
};

}  // namespace toolkit
