/*
 * Handle is the entry point: it picks out an SDL event by type, converts positions into screen
 * pixels and passes the result to engine::Input or the toolkit's text field. Mouse positions
 * depend on both sizes last given to SetSizes, while finger positions arrive normalised and need
 * only the pixel size. Fingers also carry state from one event to the next: Finger keeps the
 * touches still down, and FrameDone changes their phase between frames.
 */
#include "frontend/WindowInput.h"

#include "platform/toolkit/TextInput.h"

namespace frontend {

using engine::KeyCode;

void WindowInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A size of zero or less becomes 1, because ToScreen divides by the window size.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    // Without a usable drawable size the window's own is taken, which makes the scale 1.
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : windowWidth_;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : windowHeight_;
}

engine::Vector2 WindowInput::ToScreen(float x, float y) const {
    float sx = static_cast<float>(pixelWidth_) / windowWidth_;
    float sy = static_cast<float>(pixelHeight_) / windowHeight_;
    // The half unit is added before y is flipped: with a 1280x720 window over 2560x1440 pixels,
    // (0, 0) becomes (0.5 * 2, 719.5 * 2) = (1, 1439).
    return {(x + 0.5f) * sx, (windowHeight_ - (y + 0.5f)) * sy};
}

engine::Vector2 WindowInput::FingerToScreen(float x, float y) const {
    return {x * pixelWidth_, (1 - y) * pixelHeight_};
}

int WindowInput::ButtonOf(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

std::optional<KeyCode> WindowInput::KeyOf(SDL_Keycode k) {
    // The range mappings add an offset to the first key, so KeyCode must number its letters,
    // digits and function keys consecutively, as SDL does.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        // SDL numbers keypad 0 after keypad 9, so the keypad range above does not cover it.
        case SDLK_KP_0: return KeyCode::Alpha0;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return std::nullopt;
    }
}

bool WindowInput::IsMenuKey(SDL_Keycode key, bool typing) { return key == SDLK_F1 || (key == SDLK_m && !typing); }

void WindowInput::Key(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;
    SDL_Keycode k = e.keysym.sym;
    auto feed = [down](KeyCode code) { down ? engine::Input::KeyDown(code) : engine::Input::KeyUp(code); };
    if (auto code = KeyOf(k)) feed(*code);
    // This comes on top of the key's own code: F1 feeds both F1 and Menu.
    if (IsMenuKey(k, toolkit::TextInput::focused() != nullptr)) feed(KeyCode::Menu);
}

void WindowInput::Finger(const SDL_TouchFingerEvent& e, engine::Touch::Phase phase) {
    auto id = fingerIds_.find(e.fingerId);
    // Ids count up while any finger is down: if fingers 0 and 1 are down and 0 lifts, the next one
    // gets 2. Counting restarts at 0 once all have lifted.
    if (id == fingerIds_.end()) id = fingerIds_.emplace(e.fingerId, nextFingerId_++).first;
    engine::Touch& t = touches_[e.fingerId];
    t.fingerId = id->second;
    t.position = FingerToScreen(e.x, e.y);
    t.phase = phase;
    std::vector<engine::Touch> all;
    for (auto& [sdlId, touch] : touches_) all.push_back(touch);
    // The whole set is sent on each event, resting fingers included, and before the erase below so
    // that a lifted finger is still in it.
    engine::Input::SetTouches(std::move(all));
    // Lifted fingers are reported once as ended; the engine drops them at the end of the frame.
    if (phase == engine::Touch::Phase::Ended || phase == engine::Touch::Phase::Canceled) {
        // This leaves the reference t dangling, so t must not be used from here on.
        touches_.erase(e.fingerId);
        fingerIds_.erase(e.fingerId);
        if (touches_.empty()) nextFingerId_ = 0;
    }
}

void WindowInput::FrameDone() {
    // Only the stored touches change here; the engine receives the new phase with the next finger
    // event.
    for (auto& [sdlId, touch] : touches_) touch.phase = engine::Touch::Phase::Stationary;
}

bool WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            engine::Input::SetPointerPosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position is set before the button, so a press counts at its own place even when
            // no motion event came first.
            engine::Input::SetPointerPosition(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            int b = ButtonOf(e.button.button);
            // Other buttons still count as handled input, but only move the pointer.
            if (b < 0) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) engine::Input::PointerDown(b);
            else engine::Input::PointerUp(b);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            engine::Input::AddScroll({sign * e.wheel.preciseX, sign * e.wheel.preciseY});
            return true;
        }
        case SDL_FINGERDOWN: Finger(e.tfinger, engine::Touch::Phase::Began); return true;
        case SDL_FINGERMOTION: Finger(e.tfinger, engine::Touch::Phase::Moved); return true;
        case SDL_FINGERUP: Finger(e.tfinger, engine::Touch::Phase::Ended); return true;
        case SDL_KEYDOWN: Key(e.key, true); return true;
        case SDL_KEYUP: Key(e.key, false); return true;
        case SDL_TEXTINPUT: toolkit::TextInput::FeedText(e.text.text); return true;
        default: return false;
    }
}

}  // namespace frontend
