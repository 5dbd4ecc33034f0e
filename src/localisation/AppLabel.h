// The app's label: the toolkit's label that translates text keys by itself.
//
// Assigning a text that begins with "$" stores its translation (Map::LocaThis: the key in the
// active language, with its parameters filled in); any other text is stored as it is. A label
// translates the key it holds when it starts, so keys typed into labels in scene files show
// translated, and again when the language changes (Map::LokalizeAllLabels). A translated text
// keeps its language until the label gets a new text or the scene is reloaded.
#pragma once

#include <string>

#include "localisation/Localisable.h"
#include "platform/toolkit/Label.h"

class AppLabel : public toolkit::Label, public Localisable {
    ENGINE_COMPONENT(AppLabel)
public:
    // Replaces the held text, when it begins with "$", by its translation.
    void Recheck() override;

    // Translates the key written in the scene file before the first layout.
    void Start() override;
    const engine::MethodTable* Methods() const override;

protected:
    // The translation of a text key; other texts unchanged.
    std::string OnTextAssigned(const std::string& value) override;

private:
    static std::string Translate(const std::string& value);
};
