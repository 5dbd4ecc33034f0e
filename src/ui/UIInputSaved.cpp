/*
 * Carries the text of an input field over from one run to the next through engine::Prefs.
 */
#include "ui/UIInputSaved.h"

#include "platform/engine/Prefs.h"

ENGINE_REGISTER_COMPONENT(UIInputSaved);

void UIInputSaved::Start() {
    // The base class starts first, so the stored text is applied on top of its setup.
    toolkit::TextInput::Start();
    if (!storedKeyField.empty() && engine::Prefs::HasKey(storedKeyField))
        value(engine::Prefs::GetString(storedKeyField));
}

void UIInputSaved::OnApplicationQuit() {
    if (!storedKeyField.empty()) engine::Prefs::SetString(storedKeyField, value());
}

void UIInputSaved::Reflect(engine::Reflector& r) {
    toolkit::TextInput::Reflect(r);
    r("storedKeyField", storedKeyField);
}
