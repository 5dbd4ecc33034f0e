// The boxes of one alert on screen, on the root object that Alert::Show builds: a dimmer that
// fills the screen and takes every tap, a card centred on the layout with the title, the message
// and the buttons. It closes as cancelled when the back key goes down.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace toolkit {
class Label;
class Sprite;
}

namespace dialog {

class AlertView : public engine::Component {
    ENGINE_COMPONENT(AlertView)
public:
    // Layout on the 1280 x 720 screen, in virtual pixels.
    static constexpr float kCardWidth = 680;
    static constexpr float kSidePadding = 40;
    static constexpr float kVerticalPadding = 32;
    static constexpr int kTextWidth = 600;
    static constexpr float kButtonMinWidth = 160;
    static constexpr float kButtonHeight = 64;
    static constexpr float kButtonGap = 16;
    static constexpr int kTitleSize = 32;
    static constexpr int kMessageSize = 24;
    static constexpr int kButtonTextSize = 24;

    // Builds the boxes below this object for these texts; an empty text leaves its part out.
    void Build(const std::string& title, const std::string& message, const std::string& button1,
               const std::string& button2);
    // The texts shown.
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::string& button1() const { return button1_; }
    const std::string& button2() const { return button2_; }

    // Sends clicked with the text of button 1 or 2 (the buttons call this by name).
    void ChooseButton(int index);

    void LateUpdate() override;
    const engine::MethodTable* Methods() const override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::SceneObject* MakeButton(const std::string& name, const std::string& text, bool primary, int index);
    void Layout();
    void FitDimmer();

    std::string title_, message_, button1_, button2_;
    engine::Ref<toolkit::Sprite> dimmer_;
    engine::Ref<toolkit::Sprite> card_;
    engine::Ref<toolkit::Label> titleLabel_;
    engine::Ref<toolkit::Label> messageLabel_;
    engine::Ref<engine::SceneObject> buttonObjects_[2];
};

}  // namespace dialog
