// A text input whose text is kept in the stored settings under `storedKeyField`: restored on the
// first frame, saved when the app quits.
#pragma once

#include <string>

#include "platform/toolkit/TextInput.h"

class UIInputSaved : public toolkit::TextInput {
    ENGINE_COMPONENT(UIInputSaved)
public:
    void Start() override;
    void OnApplicationQuit() override;
    void Reflect(engine::Reflector& r) override;

    std::string storedKeyField;  // the settings key; "" keeps nothing
};
