// Turns the browser's input events (emscripten/html5.h) into engine::Input, as the window does
// with SDL's: the mouse and the first finger as the pointer and "Fire1", every finger as a touch,
// the wheel as scroll, keys as key codes (Escape and the browser's back button as Escape, F1 and M
// as the menu key), typed characters into the toolkit's focused text field.
//
// The browser gives positions in CSS pixels from the canvas's top-left; they become screen pixels
// (the canvas's own pixels, devicePixelRatio times more) with the origin at the bottom-left.
#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace frontend {

class WindowOrbit;

class WebInput {
public:
    // The canvas's size in CSS pixels and in its own pixels.
    void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
    // Listens on the canvas (`target`, a CSS selector) and the window. `orbit` hears the drags,
    // wheel and pinches that turn the board (may be null).
    void Install(const char* target, WindowOrbit* orbit);
    // Call after each frame: fingers that did not move since read as stationary.
    void FrameDone();
    // The screen pixel (origin bottom-left) of a point in CSS pixels from the canvas's top-left.
    engine::Vector2 ToScreen(double cssX, double cssY) const;
    // The engine's key for a browser key code ("Escape", "KeyM", "Digit3", "F1", ...).
    static std::optional<engine::KeyCode> KeyOf(std::string_view code);
    // True when the key also stands for the menu key (F1, and M while nobody is typing).
    static bool IsMenuKey(std::string_view code, bool typing);
    // The browser's back button: Escape pressed and released, as the back key.
    static void Back();

    // For the event callbacks.
    void Mouse(int type, double x, double y, int button);
    void Finger(long id, double x, double y, int phase);
    void Wheel(double dx, double dy, double x, double y);
    void Key(std::string_view code, std::string_view text, bool down, bool repeat);

private:
    double cssWidth_ = 1280, cssHeight_ = 720;
    int pixelWidth_ = 1280, pixelHeight_ = 720;
    std::map<long, engine::Touch> touches_;
    std::map<long, int> fingerIds_;
    int nextFingerId_ = 0;
    long pointerFinger_ = -1;  // the finger that stands for the pointer, -1 when none
    WindowOrbit* orbit_ = nullptr;
};

}  // namespace frontend
