// Routines: work that goes on over frames, written as C++20 coroutines.
//
//     engine::Routine Fade(Widget* w) {
//         for (float t = 0; t < 1; t += engine::Time::deltaTime()) {
//             w->alpha(t);
//             co_await engine::NextFrame{};
//         }
//         co_await engine::Seconds{0.5f};      // game time
//         co_await OtherRoutine();             // waits until that one has ended
//     }
//     component->StartRoutine(Fade(w));
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/Coroutine.h"

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    enum class Wait { None, Frame, Seconds, RealSeconds, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        int frame = 0;            // Wait::Frame: resume once the frame count has passed this
        double until = 0;         // Wait::Seconds / RealSeconds: resume at this time
        std::function<bool()> predicate;  // Wait::Until
        Handle child;             // Wait::Child: the routine awaited, owned here
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // True when the body has run to its end (or there is no body).
    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the body if what it waits for has come. Returns true while it still runs. An
    // exception thrown by the body ends it and is logged.
    bool Step();
    // What the body waits for now (that of the routine it awaits, when it awaits one) and, for
    // Seconds and RealSeconds, the time it resumes at (Time::time resp. Time::realtimeSinceStartup).
    std::pair<Wait, double> Waiting() const;

    // Awaiting a routine runs it at once up to its first wait, then waits until it ends.
    struct Awaiter {
        Routine& routine;
        bool await_ready() noexcept { return routine.done(); }
        bool await_suspend(Handle parent);
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{*this}; }
    Awaiter operator co_await() && { return Awaiter{*this}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    static bool StepHandle(Handle h);

    Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Waits this many seconds of game time (scaled by Time::timeScale).
struct Seconds {
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Waits this many seconds regardless of the time scale.
struct RealSeconds {
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Waits until the predicate is true; it is checked once per frame.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

}  // namespace engine
