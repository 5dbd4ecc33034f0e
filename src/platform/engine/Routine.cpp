/*
 * Steps coroutines that wait for a frame, a time, a condition or another routine. An await_suspend
 * records the wait in the promise; StepHandle later tests it, and resumes the body once it is met.
 * A routine awaiting another owns its handle and steps it from its own step, so stepping the
 * outermost one drives the whole chain.
 */
#include "platform/engine/Routine.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

static void ReportError(std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown error.");
    }
    error = nullptr;
}

bool Routine::StepHandle(Handle h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    switch (p.wait) {
        case Wait::None: break;
        case Wait::Frame:
            // A wait begun in frame 10 stays pending for further steps in frame 10 and ends at
            // frame 11.
            if (Time::frameCount() <= p.frame) return true;
            break;
        case Wait::Seconds:
            if (Time::time() < p.until) return true;
            break;
        case Wait::RealSeconds:
            if (Time::realtimeSinceStartup() < p.until) return true;
            break;
        case Wait::Until:
            if (!p.predicate()) return true;
            p.predicate = nullptr;
            break;
        case Wait::Child:
            if (StepHandle(p.child)) return true;
            // The child has ended, its error already logged by its own step, so the parent resumes
            // in this same step. Clearing the handle keeps the promise's destructor from
            // destroying it twice.
            p.child.destroy();
            p.child = {};
            break;
    }
    // Must precede resume, because the body records its next wait while it runs.
    p.wait = Wait::None;
    h.resume();
    ReportError(p.error);
    return !h.done();
}

bool Routine::Step() { return StepHandle(handle_); }

std::pair<Routine::Wait, double> Routine::Waiting() const {
    // Follows the chain to the innermost routine, whose wait holds up the others.
    Handle h = handle_;
    while (h && !h.done() && h.promise().wait == Wait::Child) h = h.promise().child;
    if (!h || h.done()) return {Wait::None, 0};
    return {h.promise().wait, h.promise().until};
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    // Takes ownership, so the awaited Routine's destructor no longer destroys the frame.
    Handle child = std::exchange(routine.handle_, {});
    if (!StepHandle(child)) {
        child.destroy();
        return false;  // the child ended at once: go on without waiting
    }
    parent.promise().wait = Wait::Child;
    parent.promise().child = child;
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::Wait::Frame;
    h.promise().frame = Time::frameCount();
}

void Seconds::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::Wait::Seconds;
    h.promise().until = Time::time() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::Wait::RealSeconds;
    h.promise().until = Time::realtimeSinceStartup() + seconds;
}

void Until::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::Wait::Until;
    h.promise().predicate = std::move(predicate);
}

}  // namespace engine
