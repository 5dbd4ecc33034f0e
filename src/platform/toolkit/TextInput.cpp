/*
 * Holds the text of an input and the one focus that all inputs share. Typed text and Backspace go
 * through value(), which cuts to maxLength and calls Changed only for a real difference; Changed
 * redraws the label before it tells the subclass and then the onChange target. Update handles keys
 * and the caret for the focused input alone.
 */
#include "platform/toolkit/TextInput.h"

#include <cmath>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/TextLayout.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TextInput);

namespace {

engine::Ref<TextInput>& Focus() {
    static engine::Ref<TextInput> focus;
    return focus;
}

}  // namespace

void TextInput::FeedText(const std::string& utf8) {
    if (TextInput* t = focused()) t->Insert(utf8);
}

// A disabled input does not count as focused even while the slot still refers to it.
TextInput* TextInput::focused() {
    TextInput* t = Focus().get();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

bool TextInput::isFocused() const { return focused() == this; }

Label* TextInput::shownLabel() const { return label ? label.get() : GetComponent<Label>(); }

void TextInput::value(const std::string& text) {
    std::string cut;
    size_t n = 0;
    for (uint32_t c : TextLayout::Decode(text)) {
        // Counts code points, not bytes: with maxLength 3, "añbc" keeps "añb", which is 4 bytes.
        if (maxLength > 0 && n >= static_cast<size_t>(maxLength)) break;
        cut += TextLayout::Encode(c);
        ++n;
    }
    // Typing at the limit ends here, without a change message.
    if (cut == value_) return;
    value_ = cut;
    Changed();
}

void TextInput::Insert(const std::string& utf8) {
    std::string added;
    for (uint32_t c : TextLayout::Decode(utf8))
        if (c >= 0x20 && c != 0x7F) added += TextLayout::Encode(c);
    if (!added.empty()) value(value_ + added);
}

// Restarting the blink shows the caret right after a keystroke. The Ref is tested because
// OnValueChanged may destroy this input.
void TextInput::Changed() {
    blink_ = 0;
    ShowText();
    engine::Ref<TextInput> self(this);
    OnValueChanged();
    if (self) onChange.Send(*this);
}

void TextInput::Submit() {
    engine::Ref<TextInput> self(this);
    OnSubmitted();
    if (!self) return;
    if (onSubmit.argument.empty()) {
        // Filled in on a copy, so onSubmit keeps its empty argument and the next submit sends the
        // text of that time.
        MessageTarget withText = onSubmit;
        withText.argument = value_;
        withText.Send(*this);
    } else {
        onSubmit.Send(*this);
    }
}

void TextInput::OnSelect(bool selected) {
    // Deselecting clears the slot only if it is still ours, so it cannot take the focus from an
    // input selected before it.
    if (selected) Focus() = this;
    else if (Focus().get() == this) Focus() = nullptr;
    blink_ = 0;
    ShowText();
}

void TextInput::Start() { ShowText(); }

void TextInput::Update() {
    if (!isFocused()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !value_.empty()) value(TextLayout::DropLast(value_));
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) Submit();
    float before = blink_;
    blink_ += engine::Time::unscaledDeltaTime();
    // Redraws only when a half second is crossed: from 0.4 to 0.6 the count goes from 0 to 1 and
    // the caret hides. The wake request below then asks for 0.4 seconds, the rest of that phase.
    if (static_cast<int>(before / kCaretBlinkSeconds) != static_cast<int>(blink_ / kCaretBlinkSeconds)) ShowText();
    engine::FrameLoop::WakeWithin(kCaretBlinkSeconds - std::fmod(blink_, kCaretBlinkSeconds));
}

void TextInput::OnDisable() {
    // Focus goes first, so that ShowText leaves no caret behind in the label.
    if (Focus().get() == this) Focus() = nullptr;
    ShowText();
}

void TextInput::ShowText() {
    Label* l = shownLabel();
    if (!l) return;
    bool caret = isFocused() && static_cast<int>(blink_ / kCaretBlinkSeconds) % 2 == 0;
    l->text(caret ? value_ + "|" : value_);
}

void TextInput::Reflect(engine::Reflector& r) {
    r("value", value_);
    r("label", label);
    r("maxLength", maxLength);
    r("onSubmit", onSubmit);
    r("onChange", onChange);
}

}  // namespace toolkit
