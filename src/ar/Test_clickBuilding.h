// A debugging overlay that names what a tap hits: every "Fire1" press casts a ray from the main
// camera, and the name of the object hit shows in large red letters at the top of the screen
// for 10 seconds. The engine has no immediate-mode drawing, so OnGUI writes the text into a
// Label on this object (below a UiRoot), which it keeps centred at the top of the visible screen.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class Test_clickBuilding : public engine::Component {
    ENGINE_COMPONENT(Test_clickBuilding)
public:
    // Seconds that a hit's name stays on screen.
    static constexpr float kShowSeconds = 10;
    // The overlay's letter size in virtual pixels.
    static constexpr int kFontSize = 100;

    // Seconds left to show m_Message.
    float timeLeft() const { return m_Time; }

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void Reflect(engine::Reflector& r) override;

    std::string m_Message;  // name of the last object hit

private:
    float m_Time = kShowSeconds;
};
