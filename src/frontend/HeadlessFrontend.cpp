/*
 * Drives the engine's frame loop without a window, passing the same frame time at every step, so
 * game time follows the number of steps and not the clock.
 */
#include "frontend/HeadlessFrontend.h"

#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mixer.h"
#include "platform/engine/Screen.h"

namespace frontend {

void HeadlessFrontend::Init() {
    engine::Screen::SetSize(1280, 720);
    engine::Mixer::SetDeviceDriven(false);
    // The address is logged and a default result returned.
    engine::Application::SetUrlOpener([](const std::string& url) -> engine::Result<> {
        engine::Log::Info("Would open " + url + " (no window in this run).");
        return {};
    });
}

void HeadlessFrontend::Step() { engine::FrameLoop::Step(frameSeconds_); }

void HeadlessFrontend::Shutdown() { engine::FrameLoop::Shutdown(); }

}  // namespace frontend
