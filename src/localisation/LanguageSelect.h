// The five language buttons of the first start, and the rules that pick the start language.
//
// On the very first start the device's language is taken (English for any language the app does
// not have) and stored under "activeLanguage"; once a language is stored the component hides
// itself and opens the main scene as soon as it starts. The buttons call SwitchLanguage with
// their language's name. Every button and widget reference may be left unset; it is then skipped.
//
// With m_bOpensMainScene off (the language row of the main scene's options), it only marks the
// board's language among the buttons when it starts: the buttons there switch through the
// screen controller, which reloads the scene, so the mark follows every switch.
#pragma once

#include <string>

#include "localisation/Loka.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace toolkit {
class Button;
class Widget;
}  // namespace toolkit

class LanguageSelect : public engine::Component {
    ENGINE_COMPONENT(LanguageSelect)
public:
    // The settings key that holds the chosen language's name.
    static constexpr const char* kActiveLanguageKey = "activeLanguage";
    // The scene that Load opens.
    static constexpr const char* kMainScene = "main";

    // The language of a name: "German", "English", "French", "Dutch", "Italian" or "Italy",
    // compared exactly; English for every other name.
    static Loka::Language ParseLanguage(const std::string& language);
    // True for the names that ParseLanguage knows.
    static bool IsLanguageName(const std::string& language);
    // The stored choice when there is one, else the device's language, through ParseLanguage.
    static Loka::Language GetActiveLanguage();
    // Shows one button as active (white, widget alpha 1, a colour tween's target white) or as
    // inactive (normal colour half transparent, widget alpha 0.5). Unset arguments are skipped.
    static void SetLanguageState(toolkit::Button* button, toolkit::Widget* widget, bool enable);

    // Switches to the named language: marks its button, sets the board's language and relabels,
    // which reloads the scene when another language was stored. A name that ParseLanguage does
    // not know switches to English with a warning (a button wired with a wrong name).
    void SwitchLanguage(const std::string& languageText);
    // Hides its own scene object and opens the main scene at the end of the frame.
    void Load();

    // Opens the main scene when a language is stored; otherwise takes the device's language.
    void Start() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    engine::Ref<toolkit::Button> germanButton;
    engine::Ref<toolkit::Widget> german;
    engine::Ref<toolkit::Button> dutchButton;
    engine::Ref<toolkit::Widget> dutch;
    engine::Ref<toolkit::Button> frenchButton;
    engine::Ref<toolkit::Widget> french;
    engine::Ref<toolkit::Button> italianButton;
    engine::Ref<toolkit::Widget> italian;
    engine::Ref<toolkit::Button> englishButton;
    engine::Ref<toolkit::Widget> english;
    bool m_bOpensMainScene = true;  // the first start's scene; off: only marks the language

private:
    void Switch(Loka::Language l);
    void Mark(Loka::Language l);
};

// The two start-language rules are defined here, not in LanguageSelect.cpp, because Map (in the
// board library, which the localisation library builds on) needs them when it is created.

inline bool LanguageSelect::IsLanguageName(const std::string& language) {
    for (const char* name : {"German", "English", "French", "Dutch", "Italian", "Italy"})
        if (language == name) return true;
    return false;
}

inline Loka::Language LanguageSelect::ParseLanguage(const std::string& language) {
    if (language == "German") return Loka::Language::German;
    if (language == "French") return Loka::Language::French;
    if (language == "Dutch") return Loka::Language::Dutch;
    if (language == "Italian" || language == "Italy") return Loka::Language::Italian;
    return Loka::Language::English;
}

inline Loka::Language LanguageSelect::GetActiveLanguage() {
    if (!engine::Prefs::HasKey(kActiveLanguageKey)) return ParseLanguage(engine::Application::systemLanguage());
    const std::string stored = engine::Prefs::GetString(kActiveLanguageKey);
    if (!IsLanguageName(stored))
        engine::Log::Warning(std::string("The stored setting ") + kActiveLanguageKey + " holds \"" + stored +
                             "\", which names no language; English is used and stored instead.");
    return ParseLanguage(stored);
}
