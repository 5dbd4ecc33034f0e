/*
 * Shows the warning and waits for one of two ways out: the accept button leads to the main scene,
 * the back key closes the app. Start prepares the screen by hiding the product logo, wiring the
 * button, writing the text and scaling the triangle logo. The button reaches LoadMainMenu by name,
 * through a ButtonMessage and the table that Methods returns, so the two spellings must agree.
 * References that are not set are skipped, with an error logged for the button and the label.
 */
#include "shell/WarningAboutAugmentedReality.h"

#include "localisation/LanguageSelect.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/SceneManager.h"
#include "platform/toolkit/ButtonMessage.h"
#include "shell/SplashScene.h"
#include "utility/HardwareHelper.h"

ENGINE_REGISTER_COMPONENT(WarningAboutAugmentedReality);

// The switch has no default, so a compiler that checks enum switches can report a language added
// without a text. English and values outside the enum share the return after it.
const char* WarningAboutAugmentedReality::WarningText(Loka::Language language) {
    switch (language) {
        case Loka::Language::German:
            return "Diese App nutzt erweiterte Realität als Spielelement. Bitte achten Sie auf Ihre Umgebung. "
                   "Lassen Sie Kinder nicht ohne Aufsicht der Eltern spielen.";
        case Loka::Language::French:
            return "Cette application utilise la réalité augmentée comme élément de jeu. S'il vous plaît être "
                   "conscient de votre environnement. Ne laissez pas les enfants jouer sans surveillance parentale.";
        case Loka::Language::Dutch:
            return "Deze app gebruikt aangevulde realiteit als element voor het spelen van games. Houd rekening met "
                   "uw omgeving. Laat kinderen niet spelen zonder ouderlijk toezicht.";
        case Loka::Language::Italian:
            return "Questa app utilizza la realtà aumentata come elemento di gioco. Si prega di essere consapevoli "
                   "di ciò che lo circonda. Non lasciare che i bambini giochino senza la supervisione dei genitori.";
        case Loka::Language::English:
            break;
    }
    return "This app uses augmented reality as game play element. Please be aware of your surroundings. Don't let "
           "children play without parental supervision.";
}

void WarningAboutAugmentedReality::Start() {
    if (_productLogo) _productLogo->SetActive(false);
    WireAcceptButton();
    LocalizeWarning();
    if (_brisvaldTriangleLogo)
        _brisvaldTriangleLogo->transform().localScale(SplashScene::GetBrisvaldTriangleLogoScale());
}

void WarningAboutAugmentedReality::WireAcceptButton() {
    if (!_buttonAccept) {
        engine::Log::Error("WarningAboutAugmentedReality: set _buttonAccept; the warning cannot be accepted", this);
        return;
    }
    engine::SceneObject* button = _buttonAccept->gameObject();
    auto* action = button->GetComponent<toolkit::ButtonMessage>();
    // A ButtonMessage already on the button is reused and its settings overwritten, so no second
    // component is added that would send a message of its own on each click.
    if (!action) action = button->AddComponent<toolkit::ButtonMessage>();
    action->target = gameObject();
    action->functionName = "LoadMainMenu";
    // LoadMainMenu takes no parameter, so an argument left over from an earlier setup is removed.
    action->argument.clear();
    action->trigger = toolkit::PointerTrigger::OnClick;
}

void WarningAboutAugmentedReality::LocalizeWarning() {
    if (!_warningText) {
        engine::Log::Error("WarningAboutAugmentedReality: set _warningText to the warning's label", this);
        return;
    }
    _warningText->text(WarningText(LanguageSelect::GetActiveLanguage()));
}

void WarningAboutAugmentedReality::Update() {
    if (BrisvaldDigital::Tessarin::Plimsy::Helpers::HardwareHelper::IsBackButtonPressed())
        engine::Application::Quit();
}

void WarningAboutAugmentedReality::LoadMainMenu() {
    // The view and the logo are both optional here: with either reference unset the main scene is
    // still opened.
    if (_warningView) _warningView->SetActive(false);
    if (_productLogo) _productLogo->SetActive(true);
    engine::SceneManager::LoadScene(kMainScene);
}

void WarningAboutAugmentedReality::Reflect(engine::Reflector& r) {
    r("_warningText", _warningText);
    r("_buttonAccept", _buttonAccept);
    r("_warningView", _warningView);
    r("_productLogo", _productLogo);
    r("_brisvaldTriangleLogo", _brisvaldTriangleLogo);
}

const engine::MethodTable* WarningAboutAugmentedReality::Methods() const {
    // The table is built on the first call and shared by all instances; its strings are the names
    // that callers such as the ButtonMessage use.
    static const engine::MethodTable table = engine::MethodTable::For<WarningAboutAugmentedReality>()
                                                 .Add("LocalizeWarning", &WarningAboutAugmentedReality::LocalizeWarning)
                                                 .Add("LoadMainMenu", &WarningAboutAugmentedReality::LoadMainMenu);
    return &table;
}
