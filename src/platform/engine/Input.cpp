#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <set>
#include <string>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::F12) + 1;
constexpr int kButtonCount = 3;

// One key or button. It changes at most once a frame: a press or release that comes after the
// frame's change waits in the queue for the next frame, so that every one is seen.
struct Control {
    bool held = false;
    bool down = false;
    bool up = false;
    bool changed = false;  // pressed or released in this frame

    void Press() {
        if (held) return;
        held = down = changed = true;
    }
    void Release() {
        if (!held) return;
        held = false;
        up = changed = true;
    }
    void EndFrame() { down = up = changed = false; }
};

// What a front end fed, in the order it came.
struct Event {
    enum class Kind { Pointer, Press, Release, Scroll, Touches } kind;
    int control = 0;  // Press, Release: a key's number, or kKeyCount + a pointer button
    Vector2 at;       // Pointer: the position; Scroll: the steps
    std::vector<Touch> touches;
};

// Far more than a frame's worth of fingers and keys: past it the oldest event is taken at once
// (as one frame), so a program whose frames have stopped cannot grow the queue without end.
constexpr size_t kMostQueued = 512;

bool IsEdge(Touch::Phase phase) { return phase != Touch::Phase::Moved && phase != Touch::Phase::Stationary; }

bool HasEdge(const std::vector<Touch>& touches) {
    for (const Touch& t : touches)
        if (IsEdge(t.phase)) return true;
    return false;
}

// Whether `next` keeps every finger that came or went in `now` as it is (another finger coming
// in the same frame does; the same finger moving or lifting does not).
bool KeepsEdges(const std::vector<Touch>& now, const std::vector<Touch>& next) {
    for (const Touch& t : now) {
        if (!IsEdge(t.phase)) continue;
        const auto same = std::find_if(next.begin(), next.end(), [&](const Touch& n) { return n.fingerId == t.fingerId; });
        if (same == next.end() || same->phase != t.phase) return false;
    }
    return true;
}

struct InputState {
    std::array<Control, kKeyCount> keys;
    std::array<Control, kButtonCount> buttons;
    Vector2 pointer;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::deque<Event> queue;
    std::set<std::string, std::less<>> reportedButtons;

    Control& ControlOf(int index) { return index < kKeyCount ? keys[index] : buttons[index - kKeyCount]; }

    bool PointerButtonChanged() const {
        for (const Control& b : buttons)
            if (b.changed) return true;
        return false;
    }

    // Whether `e` can still be taken in this frame without hiding something taken before it: a
    // second change of one control, the pointer leaving the point where a button changed, or a
    // finger that came or went in this frame moving or lifting.
    bool Fits(const Event& e) {
        switch (e.kind) {
            case Event::Kind::Press:
            case Event::Kind::Release: return !ControlOf(e.control).changed;
            case Event::Kind::Pointer: return !(PointerButtonChanged() && !(e.at == pointer));
            case Event::Kind::Touches: return KeepsEdges(touches, e.touches);
            case Event::Kind::Scroll: return true;
        }
        return true;
    }

    void Apply(Event& e) {
        switch (e.kind) {
            case Event::Kind::Press: ControlOf(e.control).Press(); break;
            case Event::Kind::Release: ControlOf(e.control).Release(); break;
            case Event::Kind::Pointer: pointer = e.at; break;
            case Event::Kind::Scroll: scroll = scroll + e.at; break;
            case Event::Kind::Touches: touches = std::move(e.touches); break;
        }
    }

    // Takes the queued events, in order, as far as this frame holds them.
    void Pump() {
        while (!queue.empty() && (Fits(queue.front()) || queue.size() > kMostQueued)) {
            Apply(queue.front());
            queue.pop_front();
        }
    }

    void Feed(Event e) {
        if (!queue.empty()) {
            // Positions and moving fingers on their way count only where they end.
            Event& last = queue.back();
            if (e.kind == Event::Kind::Pointer && last.kind == Event::Kind::Pointer) {
                last.at = e.at;
                return;
            }
            if (e.kind == Event::Kind::Touches && last.kind == Event::Kind::Touches && !HasEdge(last.touches)) {
                last.touches = std::move(e.touches);
                return;
            }
        }
        queue.push_back(std::move(e));
        Pump();
    }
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

void Input::SetPointerPosition(Vector2 p) { State().Feed({Event::Kind::Pointer, 0, p, {}}); }
void Input::PointerDown(int button) {
    if (ButtonControl(button)) State().Feed({Event::Kind::Press, kKeyCount + button, {}, {}});
}
void Input::PointerUp(int button) {
    if (ButtonControl(button)) State().Feed({Event::Kind::Release, kKeyCount + button, {}, {}});
}
void Input::KeyDown(KeyCode key) {
    if (KeyControl(key)) State().Feed({Event::Kind::Press, static_cast<int>(key), {}, {}});
}
void Input::KeyUp(KeyCode key) {
    if (KeyControl(key)) State().Feed({Event::Kind::Release, static_cast<int>(key), {}, {}});
}
void Input::AddScroll(Vector2 delta) { State().Feed({Event::Kind::Scroll, 0, delta, {}}); }
void Input::SetTouches(std::vector<Touch> touches) { State().Feed({Event::Kind::Touches, 0, {}, std::move(touches)}); }

void Input::EndFrame() {
    InputState& s = State();
    for (auto& k : s.keys) k.EndFrame();
    for (auto& b : s.buttons) b.EndFrame();
    s.scroll = {};
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (auto& t : s.touches) t.phase = Touch::Phase::Stationary;
    // What waited for this frame is taken now, and the next frame is wanted at once for it (and
    // for what still waits), even on a screen that stands still.
    const bool waited = !s.queue.empty();
    s.Pump();
    if (waited) FrameLoop::WakeWithin(0);
}

void Input::Reset() {
    InputState& s = State();
    s.keys = {};
    s.buttons = {};
    s.pointer = {};
    s.scroll = {};
    s.touches.clear();
    s.queue.clear();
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
