// A console-style label: it types its text at a random speed between two bounds, with one
// flickering random character after the typed part, and when the text is complete shows the
// accept button (if asked for) and runs the pending callback once. A tap finishes the typing.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"

class UILabelTyper : public engine::Component {
    ENGINE_COMPONENT(UILabelTyper)
public:
    // Taps finish texts shorter than this many characters at once.
    static constexpr float kTapPosition = 1000;

    const std::string& m_Text() const { return _Text; }
    // Types `text` from the start, keeping the callback and the accept-button flag.
    void m_Text(const std::string& text);
    // Hides the accept button and types `_sText` from the start; when it is complete the button
    // is shown if `_bShowAcceptButton` and `_Action` runs once.
    void TypeAndDo(const std::string& _sText, bool _bShowAcceptButton, std::function<void()> _Action);

    void Update() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<toolkit::Label> m_UILabel;           // where the text is typed
    engine::Ref<engine::SceneObject> m_AcceptButton;  // shown when the typing ends, if asked for
    std::string _Text;                               // the text to type
    float m_fMinWriteSpeed = 1;                      // characters per second
    float m_fMaxWriteSpeed = 20;                     // characters per second

private:
    void ShowWhole();
    void ShowTyped(size_t characters);

    float m_fCurrCharPos = 0;  // typed position in characters
    std::function<void()> m_Action;
    bool m_bShowAcceptButton = false;
};
