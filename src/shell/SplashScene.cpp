/*
 * Awake collects the logos in fade order and makes them transparent, then Start runs one routine
 * that fades them in turn, pauses and loads the next scene. A logo reference that is not set is
 * logged, keeps its null place in the list and is passed over by the fade.
 */
#include "shell/SplashScene.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "utility/HardwareHelper.h"

ENGINE_REGISTER_COMPONENT(SplashScene);

namespace {

constexpr float kPauseAfterLogosSeconds = 1;

}  // namespace

float SplashScene::HardwareHelper_AspectRatioInLandscape() {
    return BrisvaldDigital::Tessarin::Plimsy::Helpers::HardwareHelper::AspectRatioInLandscape();
}

// For example, a 16:10 screen gives 1.6 * 0.1875 = 0.3 and so a scale of 0.9.
engine::Vector3 SplashScene::GetBrisvaldTriangleLogoScale() {
    // 0.1875 = 3/16, so a 16:9 screen reaches the upper bound 1/3 and a 4:3 one the lower 1/4.
    const float s = 3 * std::clamp(HardwareHelper_AspectRatioInLandscape() * 0.1875f, 0.25f, 0.33333334f);
    return {s, s, s};
}

void SplashScene::SetAlpha(toolkit::Widget* logo, float alpha) {
    if (!logo) return;
    engine::Color c = logo->color();
    c.a = engine::Clamp01(alpha);
    logo->color(c);
}

void SplashScene::Awake() {
    _logos.push_back(_brisvaldTriangleLogo);
    _logos.push_back(_productLogo);
    // Done before the routine starts, so that no logo shows at full strength ahead of its turn.
    for (auto& logo : _logos) SetAlpha(logo.get(), 0);
    if (_brisvaldTriangleLogo) _brisvaldTriangleLogo->transform().localScale(GetBrisvaldTriangleLogoScale());
    else engine::Log::Error("SplashScene: set _brisvaldTriangleLogo to the maker's logo", this);
    if (!_productLogo) engine::Log::Error("SplashScene: set _productLogo to the product logo", this);
}

void SplashScene::Start() { StartRoutine(FadeInLogos()); }

engine::Routine SplashScene::FadeInLogos() {
    co_await engine::NextFrame{};
    engine::Time::timeScale(1);
    for (auto& logo : _logos) {
        if (!logo) continue;  // logged at creation; nothing to wait for
        // Each logo starts in the frame in which the one before it became opaque.
        float alpha = 0;
        SetAlpha(logo.get(), alpha);
        while (true) {
            // With a deltaTime of 0.25, alpha runs 0.25, 0.5, 0.75, 1: three frame waits, then the
            // loop ends without a further one. An overshoot such as 1.02 is drawn as 1 by
            // SetAlpha.
            alpha += engine::Time::deltaTime();
            SetAlpha(logo.get(), alpha);
            if (alpha >= 1) break;
            co_await engine::NextFrame{};
        }
    }
    co_await engine::Seconds{kPauseAfterLogosSeconds};
    engine::SceneManager::LoadScene(kNextScene);
}

void SplashScene::Reflect(engine::Reflector& r) {
    r("_brisvaldTriangleLogo", _brisvaldTriangleLogo);
    r("_productLogo", _productLogo);
    r("_logos", _logos);
}
