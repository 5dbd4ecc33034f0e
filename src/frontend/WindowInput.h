// Turns SDL's input events into engine::Input: the mouse (and the first finger, which SDL also
// reports as the mouse) as the pointer and "Fire1", every finger as a touch, the wheel as scroll,
// keys as key codes (Escape and the Android back key as Escape, F1 and M as the menu key), and
// typed text into the toolkit's focused text field.
//
// Window coordinates (SDL's, top-left origin, in window units) become screen pixels with the
// origin at the bottom-left: on a high-density display the drawable has more pixels than the
// window has units.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <SDL2/SDL_events.h>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace frontend {

class WindowInput {
public:
    // The window's size in window units and its drawable's size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Feeds one event to engine::Input; true when it was an input event.
    bool Handle(const SDL_Event& event);
    // Call after each frame: fingers that did not move since read as stationary.
    void FrameDone();
    // The screen pixel (origin bottom-left) of the centre of a window point (origin top-left).
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    // The screen pixel of a finger's normalised position (0..1 from the top-left).
    engine::Vector2 FingerToScreen(float x, float y) const;
    // The engine's key for an SDL key, or none for keys the app does not read.
    static std::optional<engine::KeyCode> KeyOf(SDL_Keycode key);
    // True when the key also stands for the menu key (F1, and M while nobody is typing).
    static bool IsMenuKey(SDL_Keycode key, bool typing);

private:
    void Key(const SDL_KeyboardEvent& e, bool down);
    void Finger(const SDL_TouchFingerEvent& e, engine::Touch::Phase phase);
    static int ButtonOf(uint8_t sdlButton);

    int windowWidth_ = 1280, windowHeight_ = 720;
    int pixelWidth_ = 1280, pixelHeight_ = 720;
    std::map<SDL_FingerID, engine::Touch> touches_;
    int nextFingerId_ = 0;
    std::map<SDL_FingerID, int> fingerIds_;
};

}  // namespace frontend
