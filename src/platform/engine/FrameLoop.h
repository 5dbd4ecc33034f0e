// The frame loop: one call per frame runs the scene's phases in the engine's order.
//
//   Time advances; Start for new components; Update; routines and delayed calls; LateUpdate;
//   OnGUI; then the end of the frame: deferred destruction, a requested scene load, and the
//   after-frame hooks (input forgets this frame's presses, the mixer advances, ...).
//
// Front ends feed input before calling Step and draw the scene after it.
#pragma once

#include <functional>
#include <string>

namespace engine {

class FrameLoop {
public:
    // Runs one frame that lasts `seconds` of real time.
    static void Step(float seconds);
    // Adds a hook run at the end of every frame, after the scene's phases; returns its id.
    static int AddEndOfFrameHook(std::function<void()> hook);
    static void RemoveHook(int id);
    // Asks the program to quit after this frame (Application::Quit does this).
    static void RequestQuit();
    static bool QuitRequested();
    // Withdraws a quit that was asked for (a front end that cannot end the program, such as a
    // browser page, goes back to its menu instead).
    static void CancelQuit();
    // Asks for a frame within `seconds` of real time even when nothing else is due and the screen
    // stands still (a component's own timer, a tween's delay); 0 asks for the next frame. The
    // requests count until the next Step begins.
    static void WakeWithin(float seconds);
    // Seconds of real time until the program needs its next frame when no input comes: the
    // earliest request, routine or delayed call; infinity when nothing waits for anything.
    // Front ends that let an unchanged screen sleep wake by then.
    static double SecondsToNextFrame();
    // True when the frame before this one asked for the next at once (WakeWithin(0): something
    // moves on screen by itself, an animation, a tween, a glide).
    static bool MovingByItself();
    // Calls OnApplicationQuit everywhere (the front end does this once, before it closes).
    static void Shutdown();
    // For tests: an empty scene, time back to 0, no pending load or quit.
    static void Reset();
};

}  // namespace engine
