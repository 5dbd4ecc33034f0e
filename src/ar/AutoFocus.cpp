/*
 * Asks the tracker for continuous auto-focus at the two moments that matter, camera start and app
 * resume. Start only registers the two callbacks; both lead to RequestContinuousFocus, which holds
 * the one request and logs its outcome.
 */
#include "ar/AutoFocus.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/tracking/Tracker.h"

ENGINE_REGISTER_COMPONENT(AutoFocus);

void AutoFocus::Start() {
    tracking::Tracker::AddStartedCallback([this] { OnArStarted(); }, this);
    tracking::Tracker::AddPausedCallback([this](bool paused) { OnPaused(paused); }, this);
}

void AutoFocus::OnArStarted() { RequestContinuousFocus(); }

// Called for both directions of the change; going into pause (true) asks for nothing.
void AutoFocus::OnPaused(bool paused) {
    if (!paused) RequestContinuousFocus();
}

// The tracker's answer only selects the log text. A refused request is not repeated until the next
// start or resume.
void AutoFocus::RequestContinuousFocus() {
    const auto mode = tracking::FocusMode::ContinuousAuto;
    const bool accepted = tracking::Tracker::SetFocusMode(mode);
    const std::string name(engine::EnumName(mode));
    if (accepted) engine::Log::Info("Requested Focus mode " + name + " successfully.", this);
    else engine::Log::Info("Requested Focus mode " + name + ".  Not supported on this device.", this);
}

const engine::MethodTable* AutoFocus::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<AutoFocus>()
                                                 .Add("OnArStarted", &AutoFocus::OnArStarted)
                                                 .Add("OnPaused", &AutoFocus::OnPaused);
    return &table;
}
