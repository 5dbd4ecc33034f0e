// Input as the app reads it: the primary pointer button ("Fire1"), the pointer position, scroll,
// touches and keys, each with "went down this frame", "held" and "went up this frame".
//
// Front ends feed events (PointerDown, KeyDown, SetTouches, ...) before FrameLoop::Step; the
// frame loop calls EndFrame at the end of every step, which forgets this frame's downs and ups.
// Events are taken in the order they were fed, and each control changes at most once a frame:
// what comes after a change that the frame cannot also show (a second change of the same control,
// the pointer moving away from where a button changed, a finger that came or went in the frame
// moving or lifting) waits, with all that was fed after it, for the next frames. So a press and
// a release fed in the same frame show as down (and held) in that frame and as up in the next,
// and two taps fed within one slow frame are two taps, each at its own point. Main thread only.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"

namespace engine {

enum class KeyCode {
    None, Escape, Menu, Return, Space, Backspace, Tab, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// One finger on the screen; positions in screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};

class Input {
public:
    // Virtual buttons by name: "Fire1" (primary pointer button), "Fire2", "Fire3" (the other
    // pointer buttons), "Submit" (Return) and "Cancel" (Escape). An unknown name logs an error
    // once and reads false.
    static bool GetButtonDown(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Pointer buttons: 0 primary, 1 secondary, 2 middle; other numbers read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The pointer in screen pixels, origin bottom-left, y up; z is 0.
    static Vector3 mousePosition();
    // Scroll fed during this frame (x: sideways, y: up positive), in wheel steps.
    static Vector2 mouseScrollDelta();
    // Fingers on the screen this frame.
    static int touchCount();
    // The touch at `index` (0 .. touchCount()-1); a default touch (and an error) for any other.
    static Touch GetTouch(int index);
    // Keys: went down this frame, held, went up this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // True when some key or pointer button went down this frame.
    static bool anyKeyDown();

    // ---- feeding, for front ends ----
    // The pointer's position in screen pixels, origin bottom-left.
    static void SetPointerPosition(Vector2 screenPixels);
    // A pointer button or key pressed or released (0 primary, 1 secondary, 2 middle).
    static void PointerDown(int button = 0);
    static void PointerUp(int button = 0);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Adds wheel steps to this frame's scroll.
    static void AddScroll(Vector2 delta);
    // Replaces the current touches. At the end of the frame ended and cancelled touches go away
    // and the others read as Stationary until they are fed again.
    static void SetTouches(std::vector<Touch> touches);

    // Ends the frame: forgets downs, ups and scroll, then takes what waited for this frame (and
    // asks for the next frame at once when anything waited). Called by FrameLoop::Step.
    static void EndFrame();
    // Nothing held, pointer at (0, 0), no touches, nothing waiting.
    static void Reset();

    // The key of a name, without regard to letter case: the enumerator names ("Escape", "Alpha1",
    // "F5"), single letters and digits ("a", "1") and the aliases "esc", "enter", "back",
    // "up", "down", "left", "right". Null for anything else.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    // The enumerator name of a key ("Escape", "Alpha1"); "None" for values outside the enum.
    static std::string_view KeyName(KeyCode key);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::KeyCode,
    {engine::KeyCode::None, "None"}, {engine::KeyCode::Escape, "Escape"}, {engine::KeyCode::Menu, "Menu"},
    {engine::KeyCode::Return, "Return"}, {engine::KeyCode::Space, "Space"}, {engine::KeyCode::Backspace, "Backspace"},
    {engine::KeyCode::Tab, "Tab"}, {engine::KeyCode::Delete, "Delete"}, {engine::KeyCode::UpArrow, "UpArrow"},
    {engine::KeyCode::DownArrow, "DownArrow"}, {engine::KeyCode::LeftArrow, "LeftArrow"},
    {engine::KeyCode::RightArrow, "RightArrow"},
    {engine::KeyCode::Alpha0, "Alpha0"}, {engine::KeyCode::Alpha1, "Alpha1"}, {engine::KeyCode::Alpha2, "Alpha2"},
    {engine::KeyCode::Alpha3, "Alpha3"}, {engine::KeyCode::Alpha4, "Alpha4"}, {engine::KeyCode::Alpha5, "Alpha5"},
    {engine::KeyCode::Alpha6, "Alpha6"}, {engine::KeyCode::Alpha7, "Alpha7"}, {engine::KeyCode::Alpha8, "Alpha8"},
    {engine::KeyCode::Alpha9, "Alpha9"},
    {engine::KeyCode::A, "A"}, {engine::KeyCode::B, "B"}, {engine::KeyCode::C, "C"}, {engine::KeyCode::D, "D"},
    {engine::KeyCode::E, "E"}, {engine::KeyCode::F, "F"}, {engine::KeyCode::G, "G"}, {engine::KeyCode::H, "H"},
    {engine::KeyCode::I, "I"}, {engine::KeyCode::J, "J"}, {engine::KeyCode::K, "K"}, {engine::KeyCode::L, "L"},
    {engine::KeyCode::M, "M"}, {engine::KeyCode::N, "N"}, {engine::KeyCode::O, "O"}, {engine::KeyCode::P, "P"},
    {engine::KeyCode::Q, "Q"}, {engine::KeyCode::R, "R"}, {engine::KeyCode::S, "S"}, {engine::KeyCode::T, "T"},
    {engine::KeyCode::U, "U"}, {engine::KeyCode::V, "V"}, {engine::KeyCode::W, "W"}, {engine::KeyCode::X, "X"},
    {engine::KeyCode::Y, "Y"}, {engine::KeyCode::Z, "Z"},
    {engine::KeyCode::F1, "F1"}, {engine::KeyCode::F2, "F2"}, {engine::KeyCode::F3, "F3"}, {engine::KeyCode::F4, "F4"},
    {engine::KeyCode::F5, "F5"}, {engine::KeyCode::F6, "F6"}, {engine::KeyCode::F7, "F7"}, {engine::KeyCode::F8, "F8"},
    {engine::KeyCode::F9, "F9"}, {engine::KeyCode::F10, "F10"}, {engine::KeyCode::F11, "F11"},
    {engine::KeyCode::F12, "F12"});
