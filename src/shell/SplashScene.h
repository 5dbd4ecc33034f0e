// The start-up scene's behaviour: the maker's triangle logo and then the product logo fade in,
// one after the other over about a second each, and a second later the AR warning scene opens.
// The triangle logo is scaled by the screen's aspect ratio, from 0.75 (4:3) to 1 (16:9 or wider).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/toolkit/Widget.h"

class SplashScene : public engine::Component {
    ENGINE_COMPONENT(SplashScene)
public:
    // The scene opened once the logos have shown.
    static constexpr const char* kNextScene = "WarningAboutAugmentedReality";

    // The triangle logo's uniform scale for the current screen, used by both start-up scenes.
    static engine::Vector3 GetBrisvaldTriangleLogoScale();
    // Sets the logo's alpha (kept to 0..1) and keeps its red, green and blue; a missing logo is skipped.
    static void SetAlpha(toolkit::Widget* logo, float alpha);

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<toolkit::Widget> _brisvaldTriangleLogo;  // the maker's triangle logo
    engine::Ref<toolkit::Widget> _productLogo;           // the product logo
    std::vector<engine::Ref<toolkit::Widget>> _logos;    // the logos in fade order, filled at creation

private:
    // The screen's larger side over its smaller one.
    static float HardwareHelper_AspectRatioInLandscape();
    engine::Routine FadeInLogos();
};
