// Moves a widget's colour, alpha included, between two colours.
#pragma once

#include "platform/engine/Math.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

class Widget;

class TweenColor : public Tween {
    ENGINE_COMPONENT(TweenColor)
public:
    engine::Color from = engine::Color::white();
    engine::Color to = engine::Color::white();
    engine::Ref<Widget> target;  // null: the first widget on this object

    void Reflect(engine::Reflector& r) override;

protected:
    void OnSample(float eased) override;
};

}  // namespace toolkit
