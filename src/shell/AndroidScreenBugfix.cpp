/*
 * Start launches a routine that reads the screen size only after the delay, so the surface gets
 * the size valid then.
 */
#include "shell/AndroidScreenBugfix.h"

#include "platform/engine/Screen.h"
#include "platform/tracking/Tracker.h"

ENGINE_REGISTER_COMPONENT(AndroidScreenBugfix);

void AndroidScreenBugfix::Start() { StartRoutine(DelayedAndroidScreenFix()); }

engine::Routine AndroidScreenBugfix::DelayedAndroidScreenFix() {
    co_await engine::Seconds{kDelaySeconds};
    tracking::Tracker::OnSurfaceChanged(engine::Screen::width(), engine::Screen::height());
}
