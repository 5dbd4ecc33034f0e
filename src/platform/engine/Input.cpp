#include "platform/engine/Input.h"

#include <array>
#include <cctype>
#include <set>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::F12) + 1;
constexpr int kButtonCount = 3;

// One key or button. A release fed in the frame of its press is held back to the next frame, so
// that the press is seen at all.
struct Control {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releasePending = false;

    void Press() {
        releasePending = false;
        if (held) return;
        held = true;
        down = true;
    }
    void Release() {
        if (!held) return;
        if (down) {
            releasePending = true;
            return;
        }
        held = false;
        up = true;
    }
    void EndFrame() {
        down = false;
        up = false;
        if (releasePending) {
            releasePending = false;
            held = false;
            up = true;
        }
    }
};

struct InputState {
    std::array<Control, kKeyCount> keys;
    std::array<Control, kButtonCount> buttons;
    Vector2 pointer;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::set<std::string, std::less<>> reportedButtons;
};

InputState& State() {
    static InputState s;
    return s;
}

Control* KeyControl(KeyCode key) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCount) return nullptr;
    return &State().keys[i];
}

Control* ButtonControl(int button) {
    if (button < 0 || button >= kButtonCount) return nullptr;
    return &State().buttons[button];
}

// The control behind a virtual button name, or null (reported once per name).
const Control* VirtualButton(std::string_view name) {
    if (name == "Fire1") return ButtonControl(0);
    if (name == "Fire2") return ButtonControl(1);
    if (name == "Fire3") return ButtonControl(2);
    if (name == "Submit") return KeyControl(KeyCode::Return);
    if (name == "Cancel") return KeyControl(KeyCode::Escape);
    auto& reported = State().reportedButtons;
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        Log::Error("Input button \"" + std::string(name) +
                   "\" is not set up; use Fire1, Fire2, Fire3, Submit or Cancel.");
    }
    return nullptr;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool Input::GetButtonDown(std::string_view name) {
    const Control* c = VirtualButton(name);
    return c && c->down;
}
bool Input::GetButton(std::string_view name) {
    const Control* c = VirtualButton(name);
    return c && c->held;
}
bool Input::GetButtonUp(std::string_view name) {
    const Control* c = VirtualButton(name);
    return c && c->up;
}

bool Input::GetMouseButtonDown(int button) {
    const Control* c = ButtonControl(button);
    return c && c->down;
}
bool Input::GetMouseButton(int button) {
    const Control* c = ButtonControl(button);
    return c && c->held;
}
bool Input::GetMouseButtonUp(int button) {
    const Control* c = ButtonControl(button);
    return c && c->up;
}

Vector3 Input::mousePosition() { return {State().pointer.x, State().pointer.y, 0}; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " + std::to_string(touches.size()) +
                   " touches; check touchCount first.");
        return {};
    }
    return touches[index];
}

bool Input::GetKeyDown(KeyCode key) {
    const Control* c = KeyControl(key);
    return c && c->down;
}
bool Input::GetKey(KeyCode key) {
    const Control* c = KeyControl(key);
    return c && c->held;
}
bool Input::GetKeyUp(KeyCode key) {
    const Control* c = KeyControl(key);
    return c && c->up;
}

bool Input::anyKeyDown() {
    for (auto& k : State().keys)
        if (k.down) return true;
    for (auto& b : State().buttons)
        if (b.down) return true;
    return false;
}

void Input::SetPointerPosition(Vector2 p) { State().pointer = p; }
void Input::PointerDown(int button) {
    if (Control* c = ButtonControl(button)) c->Press();
}
void Input::PointerUp(int button) {
    if (Control* c = ButtonControl(button)) c->Release();
}
void Input::KeyDown(KeyCode key) {
    if (Control* c = KeyControl(key)) c->Press();
}
void Input::KeyUp(KeyCode key) {
    if (Control* c = KeyControl(key)) c->Release();
}
void Input::AddScroll(Vector2 delta) { State().scroll = State().scroll + delta; }
void Input::SetTouches(std::vector<Touch> touches) { State().touches = std::move(touches); }

void Input::EndFrame() {
    InputState& s = State();
    for (auto& k : s.keys) k.EndFrame();
    for (auto& b : s.buttons) b.EndFrame();
    s.scroll = {};
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (auto& t : s.touches) t.phase = Touch::Phase::Stationary;
}

void Input::Reset() {
    InputState& s = State();
    s.keys = {};
    s.buttons = {};
    s.pointer = {};
    s.scroll = {};
    s.touches.clear();
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> aliases[] = {
        {"esc", KeyCode::Escape},     {"back", KeyCode::Escape},       {"enter", KeyCode::Return},
        {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"del", KeyCode::Delete},
    };
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    for (const auto& [alias, key] : aliases)
        if (EqualsNoCase(name, alias)) return key;
    for (const auto& [key, keyName] : EnumNames<KeyCode>::entries)
        if (key != KeyCode::None && EqualsNoCase(name, keyName)) return key;
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    std::string_view n = EnumName(key);
    return n.empty() ? "None" : n;
}

}  // namespace engine
