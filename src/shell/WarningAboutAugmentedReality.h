// The warning scene's behaviour: the safety warning about augmented reality in the active
// language, an accept button that opens the main scene, and the back key that quits at once.
// The five texts live here, not in the localisation table, since this scene has no board.
#pragma once

#include <string>

#include "localisation/Loka.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Widget.h"

class WarningAboutAugmentedReality : public engine::Component {
    ENGINE_COMPONENT(WarningAboutAugmentedReality)
public:
    // The scene that accepting the warning opens.
    static constexpr const char* kMainScene = "main";

    // The warning in a language; English for a value outside the five languages.
    static const char* WarningText(Loka::Language language);

    // Writes the warning in the active language into _warningText.
    void LocalizeWarning();
    // Hides the warning, shows the product logo while loading, and opens the main scene.
    void LoadMainMenu();

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    engine::Ref<toolkit::Label> _warningText;            // the warning's text
    engine::Ref<toolkit::Button> _buttonAccept;          // the button that accepts the warning
    engine::Ref<engine::SceneObject> _warningView;       // the view that holds the warning
    engine::Ref<engine::SceneObject> _productLogo;       // shown while the next scene loads
    engine::Ref<toolkit::Widget> _brisvaldTriangleLogo;  // the maker's triangle logo

private:
    void WireAcceptButton();
};
