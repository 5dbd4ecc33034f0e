/*
 * Picks the language on the first start and keeps the five language buttons in step with it. A
 * button press enters through SwitchLanguage, which turns a name into a language, while Start
 * enters with the device's language. Both go on to Switch, which marks the buttons and then hands
 * the language to the board's Map. When a language is already stored, or m_bOpensMainScene is off,
 * Start returns before it reaches Switch.
 */
#include "localisation/LanguageSelect.h"

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/TweenColor.h"
#include "platform/toolkit/Widget.h"

ENGINE_REGISTER_COMPONENT(LanguageSelect);

namespace {

const engine::Color kActive{1, 1, 1, 1};
const engine::Color kInactive{1, 1, 1, 0.5f};

}  // namespace

void LanguageSelect::SetLanguageState(toolkit::Button* button, toolkit::Widget* widget, bool enable) {
    if (button) button->normalColor(enable ? kActive : kInactive);
    if (!widget) return;
    widget->alpha(enable ? 1.0f : 0.5f);
    // An inactive widget's tween keeps its old target; only the active one is pointed at white.
    if (!enable) return;
    if (auto* tween = widget->GetComponent<toolkit::TweenColor>()) tween->to = kActive;
}

void LanguageSelect::SwitchLanguage(const std::string& languageText) {
    if (!IsLanguageName(languageText))
        engine::Log::Warning("LanguageSelect: \"" + languageText +
                                 "\" names no language (German, English, French, Dutch, Italian); English is chosen.",
                             this);
    Switch(ParseLanguage(languageText));
}

// The device's language may be any language; those the app lacks give English without a warning.
void LanguageSelect::Mark(Loka::Language l) {
    // All five are set on each call, so choosing Dutch after German also dims German.
    SetLanguageState(germanButton.get(), german.get(), l == Loka::Language::German);
    SetLanguageState(dutchButton.get(), dutch.get(), l == Loka::Language::Dutch);
    SetLanguageState(frenchButton.get(), french.get(), l == Loka::Language::French);
    SetLanguageState(italianButton.get(), italian.get(), l == Loka::Language::Italian);
    SetLanguageState(englishButton.get(), english.get(), l == Loka::Language::English);
}

void LanguageSelect::Switch(Loka::Language l) {
    // Marked before the Map check, so the buttons show the choice even when the switch then fails.
    Mark(l);
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("LanguageSelect: no Map in this scene, so the language " +
                               std::string(engine::EnumName(l)) +
                               " cannot be set; put the board object Map into the scene of the language buttons.",
                           this);
        return;
    }
    // Set before relabelling, because labels translate their keys into the board's active
    // language.
    map->activeLanguage = l;
    map->LokalizeAllLabels();
}

void LanguageSelect::Load() {
    gameObject()->SetActive(false);
    engine::SceneManager::LoadScene(kMainScene);
}

void LanguageSelect::Start() {
    if (!m_bOpensMainScene) {
        Map* map = Map::instance();
        // Without a board the mark falls back to the stored or device language; nothing is
        // switched here.
        Mark(map ? map->activeLanguage : GetActiveLanguage());
        return;
    }
    // Only the key's presence counts: a stored name that is no language still opens the main
    // scene.
    if (engine::Prefs::HasKey(kActiveLanguageKey)) {
        Load();
        return;
    }
    Switch(ParseLanguage(engine::Application::systemLanguage()));
}

void LanguageSelect::Reflect(engine::Reflector& r) {
    r("germanButton", germanButton);
    r("german", german);
    r("dutchButton", dutchButton);
    r("dutch", dutch);
    r("frenchButton", frenchButton);
    r("french", french);
    r("italianButton", italianButton);
    r("italian", italian);
    r("englishButton", englishButton);
    r("english", english);
    r("m_bOpensMainScene", m_bOpensMainScene);
}

const engine::MethodTable* LanguageSelect::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<LanguageSelect>()
        .Add("SwitchLanguage", &LanguageSelect::SwitchLanguage)
        .Add("Load", &LanguageSelect::Load);
    return &table;
}
