// A one-line text field. A press selects it for typing; while selected it shows a blinking caret,
// takes the text that the front end feeds through FeedText (UTF-8, from the keyboard or an
// on-screen keyboard), deletes the last character on Backspace and submits on Return. A press
// anywhere else ends the typing.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/MessageTarget.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class Label;

class TextInput : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(TextInput)
public:
    static constexpr float kCaretBlinkSeconds = 0.5f;

    engine::Ref<Label> label;  // where the text is shown; null: the label on this object
    int maxLength = 0;         // the most characters (code points); 0 for no limit
    MessageTarget onSubmit;    // called on Return, the text as its argument when none is set
    MessageTarget onChange;    // called after every change of the text

    // Feeds typed text to the input being typed into; control characters are dropped.
    static void FeedText(const std::string& utf8);
    // The input being typed into, or null; the front end shows a keyboard while there is one.
    static TextInput* focused();

    const std::string& value() const { return value_; }
    // Replaces the text (cut to maxLength).
    void value(const std::string& text);
    bool isFocused() const;
    // Submits the text as Return does.
    void Submit();

    void OnSelect(bool selected) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Called after the text changed.
    virtual void OnValueChanged() {}
    // Called when the text is submitted.
    virtual void OnSubmitted() {}

private:
    Label* shownLabel() const;
    void Insert(const std::string& utf8);
    void ShowText();
    void Changed();

    std::string value_;
    float blink_ = 0;
};

}  // namespace toolkit
