/*
 * Turns the browser's mouse, touch, wheel and key events into calls on engine::Input and, when one
 * is set, on the WindowOrbit that moves the camera. Install hands `this` to the browser as user
 * data; the small callbacks in the anonymous namespace cast it back, call the matching method and
 * answer whether the browser's own handling is to be suppressed. Positions arrive in CSS pixels
 * and pass through ToScreen, so SetSizes has to run first and again after every resize. Touch
 * state lives in touches_ between events, and FrameDone ages it once the program's step has seen
 * it.
 */
#include "frontend/web/WebInput.h"

#include <emscripten/html5.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/WindowOrbit.h"
#include "platform/toolkit/TextInput.h"

namespace frontend {

using engine::KeyCode;

namespace {

// Pinches: the distance between the first two fingers when the last frame was handed on.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    static_cast<WebInput*>(user)->Mouse(type, e->targetX, e->targetY, e->button);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    // The number picks an entry of the phases table in Finger: 0 began, 1 moved, 2 ended, 3
    // cancelled.
    int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1 : type == EMSCRIPTEN_EVENT_TOUCHEND ? 2 : 3;
    // The event lists resting fingers too, hence the isChanged test. When two fingers move in one
    // event, Finger runs twice, the first time with the other finger still at its old place.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) input->Finger(t.identifier, t.targetX, t.targetY, phase);
    }
    return EM_TRUE;  // no mouse events made up from the touches, no scrolling of the page
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Lines or pages: one step each; pixels: about 100 per step, as desktop browsers send them.
    double scale = e->deltaMode == DOM_DELTA_PIXEL ? 1.0 / 100 : 1.0;
    // The browser counts scrolling down and right as positive, the opposite of what is passed on:
    // 120 pixels down become -1.2 steps, 3 lines down become -3.
    static_cast<WebInput*>(user)->Wheel(-e->deltaX * scale, -e->deltaY * scale, e->mouse.targetX, e->mouse.targetY);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    std::string_view code = e->code;
    // Feeds the key before deciding who keeps it, so a key left to the browser still reaches the
    // app. `code` names the physical key, `key` the character it yields; a release carries no
    // text.
    input->Key(code, type == EMSCRIPTEN_EVENT_KEYDOWN ? e->key : "", type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    // The app keeps the keys whose browser meaning would disturb it (Escape, the menu key, keys
    // while a field takes text); the browser's shortcuts (Ctrl+R, F5, F11, ...) stay the browser's.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    bool typing = toolkit::TextInput::focused() != nullptr;
    static constexpr std::string_view kKept[] = {"Escape", "ContextMenu", "Backspace", "Tab", "Space", "Enter",
                                                 "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"};
    for (std::string_view k : kKept)
        if (code == k) return EM_TRUE;
    return WebInput::IsMenuKey(code, typing) || (typing && WebInput::KeyOf(code).has_value());
}

}  // namespace

// Sizes of zero or less become 1, because ToScreen divides by the CSS size and a collapsed canvas
// can report 0.
void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    cssWidth_ = cssWidth > 0 ? cssWidth : 1;
    cssHeight_ = cssHeight > 0 ? cssHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

// The browser keeps `this` and `orbit`, so both must outlive the callbacks; `orbit` may be null.
// Releases and keys are heard on the window: a button let go outside the canvas still ends its
// drag, and keys need no focus on the canvas.
void WebInput::Install(const char* target, WindowOrbit* orbit) {
    orbit_ = orbit;
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_wheel_callback(target, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

// Scales to canvas pixels and flips y, since the engine counts from the bottom. With 400 x 300 CSS
// pixels on an 800 x 600 canvas, (100, 50) becomes (200, 500).
engine::Vector2 WebInput::ToScreen(double x, double y) const {
    double sx = pixelWidth_ / cssWidth_, sy = pixelHeight_ / cssHeight_;
    return {static_cast<float>(x * sx), static_cast<float>((cssHeight_ - y) * sy)};
}

// Letters, digits and F keys are found by offset, which needs their KeyCode values to be
// consecutive: "F5" gives F1 + 4. The numpad's digits share the codes of the top row, and "F13"
// falls through to nullopt.
std::optional<KeyCode> WebInput::KeyOf(std::string_view c) {
    auto starts = [&](std::string_view p) { return c.size() > p.size() && c.substr(0, p.size()) == p; };
    if (starts("Key") && c.size() == 4 && c[3] >= 'A' && c[3] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c[3] - 'A'));
    if (starts("Digit") && c.size() == 6 && c[5] >= '0' && c[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c[5] - '0'));
    if (starts("Numpad") && c.size() == 7 && c[6] >= '0' && c[6] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c[6] - '0'));
    if (starts("F") && (c.size() == 2 || c.size() == 3)) {
        int n = std::atoi(std::string(c.substr(1)).c_str());
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (n - 1));
    }
    if (c == "Escape" || c == "BrowserBack") return KeyCode::Escape;
    if (c == "ContextMenu") return KeyCode::Menu;
    if (c == "Enter" || c == "NumpadEnter") return KeyCode::Return;
    if (c == "Space") return KeyCode::Space;
    if (c == "Backspace") return KeyCode::Backspace;
    if (c == "Tab") return KeyCode::Tab;
    if (c == "Delete") return KeyCode::Delete;
    if (c == "ArrowUp") return KeyCode::UpArrow;
    if (c == "ArrowDown") return KeyCode::DownArrow;
    if (c == "ArrowLeft") return KeyCode::LeftArrow;
    if (c == "ArrowRight") return KeyCode::RightArrow;
    return std::nullopt;
}

// M has to stay a letter while a field takes text; F1 types nothing and so always counts.
bool WebInput::IsMenuKey(std::string_view code, bool typing) { return code == "F1" || (code == "KeyM" && !typing); }

// The page reports back as a single event with no release, so both halves are fed here; otherwise
// Escape would stay held.
void WebInput::Back() {
    engine::Input::KeyDown(KeyCode::Escape);
    engine::Input::KeyUp(KeyCode::Escape);
}

void WebInput::Mouse(int type, double x, double y, int button) {
    engine::Vector2 p = ToScreen(x, y);
    engine::Input::SetPointerPosition(p);
    // The browser numbers left, middle, right as 0, 1, 2 and the engine as 0, 2, 1. Further
    // buttons become -1 and only update the position.
    int b = button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && b >= 0) {
        engine::Input::PointerDown(b);
        if (orbit_ && b == 0) orbit_->Press(p);
        if (orbit_ && b == 1) orbit_->PanPress(p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && b >= 0) {
        engine::Input::PointerUp(b);
        if (orbit_ && b == 0) orbit_->Release();
        if (orbit_ && b == 1) orbit_->PanRelease();
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && orbit_) {
        orbit_->Move(p);
        orbit_->PanMove(p);
    }
}

void WebInput::Finger(long id, double x, double y, int phase) {
    using Phase = engine::Touch::Phase;
    const Phase phases[] = {Phase::Began, Phase::Moved, Phase::Ended, Phase::Canceled};
    engine::Vector2 p = ToScreen(x, y);
    // Taken before touches_[id] can add an entry, so the end of the method can tell when the count
    // crosses two.
    const size_t before = touches_.size();
    auto known = fingerIds_.find(id);
    if (known == fingerIds_.end()) {
        if (phase != 0) return;  // a finger that began outside the canvas
        // Browser identifiers can be arbitrary, so fingers get small numbers counting up. A number
        // is not reused while another finger is still down.
        known = fingerIds_.emplace(id, nextFingerId_++).first;
    }
    engine::Touch& t = touches_[id];
    t.fingerId = known->second;
    t.position = p;
    t.phase = phases[phase];
    std::vector<engine::Touch> all;
    for (auto& [key, touch] : touches_) all.push_back(touch);
    engine::Input::SetTouches(std::move(all));

    // The first finger on the glass is also the pointer, as the window's system makes it.
    if (phase == 0 && pointerFinger_ < 0 && touches_.size() == 1) {
        // Only a finger that lands alone becomes the pointer. If it lifts while a second one
        // rests, neither that one nor a newcomer takes over until the glass is empty.
        pointerFinger_ = id;
        engine::Input::SetPointerPosition(p);
        engine::Input::PointerDown(0);
        if (orbit_) orbit_->Press(p);
    } else if (id == pointerFinger_) {
        // A touch the browser cancelled (a system gesture, a call) presses nothing: the pointer
        // is lifted away from the screen, so no button under the finger takes it as a tap.
        engine::Input::SetPointerPosition(phase == 3 ? engine::Vector2{-1e6f, -1e6f} : p);
        if (phase >= 2) {
            engine::Input::PointerUp(0);
            if (orbit_) orbit_->Release();
            pointerFinger_ = -1;
        } else if (orbit_ && touches_.size() == 1) {
            // With two fingers down the drag belongs to the TwoFingers calls below, so the
            // single-finger orbit stops following.
            orbit_->Move(p);
        }
    }
    // Erased only after SetTouches has passed on the Ended or Canceled phase; earlier, the lift
    // would go unreported.
    if (phase >= 2) {
        touches_.erase(id);
        fingerIds_.erase(id);
        if (touches_.empty()) nextFingerId_ = 0;
    }
    // As in the window: the first two fingers down pan and pinch; a third changes nothing.
    if (!orbit_) return;
    engine::Vector2 centre;
    float spread = 0;
    // Fingers at (100, 200) and (300, 200) give the centre (200, 200) and a spread of 200. Going
    // from three fingers to two calls nothing, as the gesture goes on.
    if (touches_.size() >= 2) {
        const engine::Vector2 a = touches_.begin()->second.position, b = std::next(touches_.begin())->second.position;
        centre = (a + b) * 0.5f;
        spread = engine::Vector2::Distance(a, b);
    }
    if (before < 2 && touches_.size() == 2) orbit_->TwoFingersDown(centre, spread);
    else if (before >= 2 && touches_.size() < 2) orbit_->TwoFingersUp();
    else if (touches_.size() >= 2 && phase == 1) orbit_->TwoFingersMove(centre, spread);
}

void WebInput::Wheel(double dx, double dy, double x, double y) {
    engine::Input::AddScroll({static_cast<float>(dx), static_cast<float>(dy)});
    if (orbit_) orbit_->Wheel(static_cast<float>(dy), ToScreen(x, y));
}

// Repeats are dropped whole, text included. F1 feeds both F1 and Menu, as M does outside a field.
// Text is told from key names by its bytes: "Enter" is longer than one byte and starts with ASCII,
// while "é" starts with 0xC3 in UTF-8 and passes.
void WebInput::Key(std::string_view code, std::string_view text, bool down, bool repeat) {
    if (repeat) return;
    bool typing = toolkit::TextInput::focused() != nullptr;
    auto feed = [down](KeyCode k) { down ? engine::Input::KeyDown(k) : engine::Input::KeyUp(k); };
    if (auto k = KeyOf(code)) feed(*k);
    if (IsMenuKey(code, typing)) feed(KeyCode::Menu);
    // Printable characters (the browser names them by themselves: "a", "3", "é") are typed.
    if (down && typing && !text.empty() && text != "Unidentified" && (text.size() == 1 || static_cast<unsigned char>(text[0]) >= 0x80))
        toolkit::TextInput::FeedText(std::string(text));
}

// Must follow the step, or Began and Moved would be lost before the program reads them. It changes
// only the list kept here; engine::Input gets the new phases with the next Finger call.
void WebInput::FrameDone() {
    for (auto& [id, touch] : touches_) touch.phase = engine::Touch::Phase::Stationary;
}

}  // namespace frontend
