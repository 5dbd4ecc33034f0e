/*
 * Turns each script line into a command word and its arguments, finds the handler in a table
 * filled at construction, and hands back the handler's one-line answer. Handlers act on the
 * program by feeding pointer and key events to the engine's input and then stepping frames so that
 * the program can see them, or through hooks and calls by name. The checking commands read scene
 * objects, reflected fields, settings and captured log lines and compare them with the expected
 * text. Helpers that return a string use an empty one for success in LayoutPoint, ReadField and
 * needWords, so a handler passes a non-empty one straight back as its answer. Input state and the
 * log mark carry over from line to line, so the order of commands matters.
 */
#include "frontend/ScriptRunner.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace frontend {

using engine::Json;

namespace {
// One command runs at most this many frames (half an hour of game time at 60 frames a second):
// a single line must not keep the program busy for hours.
constexpr int kMaxFramesPerCommand = 100000;

// Writes object references as their paths when reading state.
struct PathsOnly : engine::RefContext {
    // Deferred work is dropped and lookups find nothing, because this context is used only with a
    // Reflector in Save mode, where references are written out and not resolved.
    void Defer(std::function<void()>) override {}
    engine::SceneObject* Lookup(std::string_view) override { return nullptr; }
    std::string PathOf(const engine::SceneObject* o) override { return o->Path(); }
    engine::Template FindTemplate(std::string_view) override { return {}; }
};
}  // namespace

// One command line being run: its number and the text after the command word.
struct ScriptRunner::Context {
    int line = 0;
    // The part of the line not read yet. Word cuts from its front, so handlers must take their
    // words in order and call Remainder last.
    std::string rest;
    // Set only for an unclosed quote, which lets needWords tell that case from a line that simply
    // has too few words.
    std::string error;

    // Takes the next word (or "quoted words"); false when there is none.
    bool Word(std::string& out) {
        // A quote counts only as the first character of a word. From `"Main Panel" 3` this gives
        // `Main Panel` and leaves ` 3`; a pair of quotes with nothing between them gives an empty
        // word and still returns true. On failure rest is left as it was.
        size_t i = rest.find_first_not_of(" \t");
        if (i == std::string::npos) return false;
        if (rest[i] == '"') {
            size_t end = rest.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            out = rest.substr(i + 1, end - i - 1);
            rest = rest.substr(end + 1);
        } else {
            size_t end = rest.find_first_of(" \t", i);
            out = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
            rest = end == std::string::npos ? std::string() : rest.substr(end);
        }
        return true;
    }
    // The rest of the line without surrounding blanks, and without quotes around all of it.
    std::string Remainder() const {
        // Reads without consuming, so a second call gives the same text.
        size_t b = rest.find_first_not_of(" \t");
        if (b == std::string::npos) return {};
        size_t e = rest.find_last_not_of(" \t\r");
        std::string s = rest.substr(b, e - b + 1);
        // Quotes go only when the first and last characters are the sole quotes: `"a b"` becomes
        // `a b`, while `"a" "b"` stays whole, since its second quote is not the last character.
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1)
            s = s.substr(1, s.size() - 2);
        return s;
    }
    // Lets a command with a fixed number of words refuse extra ones.
    bool AtEnd() const { return rest.find_first_not_of(" \t\r") == std::string::npos; }
};

ScriptRunner::ScriptRunner(ScriptHooks hooks, std::function<void()> step, float frameSeconds)
    : hooks_(std::move(hooks)), step_(std::move(step)), frameSeconds_(frameSeconds) {
    // The handlers capture this, so the runner must stay at the same address for as long as they
    // may be called.
    AddCommands();
}

bool ScriptRunner::quitRequested() const { return engine::FrameLoop::QuitRequested(); }

int ScriptRunner::Run(std::istream& in, std::ostream& out, Mode mode) {
    std::string line;
    int number = 0;
    bool failed = false;
    while (std::getline(in, line)) {
        ++number;
        std::string answer = RunLine(line, number);
        // Blank and comment lines print nothing, so answers pair up with commands and not with
        // lines.
        if (answer.empty()) continue;
        out << answer << '\n';
        // Whoever feeds the lines interactively must see the answer before sending the next one.
        out.flush();
        // Good answers begin with "ok", so `say failed` answers "ok failed" and does not count as
        // a failure.
        if (answer.rfind("fail", 0) == 0) {
            failed = true;
            if (mode == Mode::File) return 1;
        }
        // Checked after the answer is written, so the command that led to the quit is still
        // answered. The lines after it are not run and do not change the exit code.
        if (quitRequested()) break;
    }
    return failed ? 1 : 0;
}

std::string ScriptRunner::Fail(Context& c, const std::string& what) const {
    return "fail line " + std::to_string(c.line) + ": " + what;
}

std::string ScriptRunner::RunLine(const std::string& raw, int lineNumber) {
    std::string line = raw;
    // Lines from files with CRLF endings keep the carriage return after getline; left in, it would
    // become part of the last word and break comparisons.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // Only a # that opens the line makes a comment; further on it belongs to arguments such as
    // NAME#K.
    if (first == std::string::npos || line[first] == '#') return {};
    Context c;
    c.line = lineNumber;
    c.rest = line.substr(first);
    std::string command;
    // The result needs no check: a line opening with an unclosed quote leaves command empty, which
    // matches no entry and ends in the unknown-command answer.
    c.Word(command);
    for (auto& [name, handler] : commands_)
        if (name == command) {
            // An exception from a handler, or from a frame it steps, becomes a failure answer, so
            // an interactive session can go on with the next line.
            try {
                return handler(c);
            } catch (const std::exception& e) {
                return Fail(c, std::string("error: ") + e.what());
            }
        }
    return Fail(c, "unknown command \"" + command + "\"");
}

std::string ScriptRunner::Frames(int n) {
    // A quit request ends the run early and the answer is still "ok"; Run then sees the request
    // and stops. With n at 0 no frame runs.
    for (int i = 0; i < n && !quitRequested(); ++i) step_();
    return "ok";
}

engine::SceneObject* ScriptRunner::Control(const std::string& name) const {
    // A path or an index already picks out one object, so the search for a tap area below is
    // skipped; the object must still be active.
    if (name.find('/') != std::string::npos || name.find('#') != std::string::npos) {
        engine::SceneObject* o = Named(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    // Of several active objects of that name, the first that carries a tap area: a button in a
    // list may share its name with a location point on the board.
    const auto named = engine::Scene::Active().FindAllByName(name, engine::Inactive::Exclude);
    // Without the controlPoint hook tap areas cannot be told apart, and the first active object is
    // taken.
    for (engine::SceneObject* o : named)
        if (!hooks_.controlPoint || hooks_.controlPoint(*o)) return o;
    // If none of them has a tap area the first is still returned, so that Pointer can say so
    // instead of the caller reporting that no such control exists.
    return named.empty() ? nullptr : named.front();
}

// The object of that name, or at that path from the root when the name holds a "/". A part of
// the path written NAME#K is the K-th (from 0) of the objects of that name beside each other.
engine::SceneObject* ScriptRunner::Named(const std::string& nameOrPath) {
    engine::Scene& scene = engine::Scene::Active();
    // The # test must come first: a path such as UI/Row#2 holds both signs, and FindByPath would
    // be given the index as part of a name.
    if (nameOrPath.find('#') != std::string::npos) return ByIndexedPath(nameOrPath);
    if (nameOrPath.find('/') != std::string::npos) return scene.FindByPath(nameOrPath);
    // Inactive objects are included so that checks such as expect-hidden can tell a hidden object
    // from a missing one.
    return scene.FindByName(nameOrPath, engine::Inactive::Include);
}

engine::SceneObject* ScriptRunner::ByIndexedPath(const std::string& path) {
    if (path.find('/') == std::string::npos) {
        // NAME#K alone: the K-th object of that name in the whole scene, depth first.
        const size_t hash = path.rfind('#');
        int index = 0;
        // An index that is negative or not a whole number finds nothing, just like an unknown
        // name.
        if (!engine::ParseArgument(path.substr(hash + 1), index) || index < 0) return nullptr;
        const auto named = engine::Scene::Active().FindAllByName(path.substr(0, hash), engine::Inactive::Include);
        // The index counts from 0, so NAME#2 needs at least three objects of that name.
        return index < static_cast<int>(named.size()) ? named[index] : nullptr;
    }
    std::vector<std::string> parts;
    // Splits at each slash and skips one leading slash: `/UI/Panel#1` gives `UI` and `Panel#1`. A
    // trailing slash adds an empty last part, which is then looked up as an empty name.
    for (size_t at = path.front() == '/' ? 1 : 0;;) {
        size_t slash = path.find('/', at);
        parts.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    // The K-th living object named as the part says, among `objects`.
    auto pick = [](const std::vector<std::unique_ptr<engine::SceneObject>>& objects,
                   const std::string& part) -> engine::SceneObject* {
        std::string name = part;
        // A part without # keeps index 0 and so means the first match.
        int index = 0;
        if (size_t hash = part.rfind('#'); hash != std::string::npos) {
            if (!engine::ParseArgument(part.substr(hash + 1), index) || index < 0) return nullptr;
            name = part.substr(0, hash);
        }
        // The countdown sits last in the condition, so it moves only on living objects of the
        // right name. For Row#2 among Row, Gap, Row, Row the index goes 2, 1, 0 and the fourth
        // object is returned.
        for (auto& o : objects)
            if (o && o->alive() && o->name() == name && index-- == 0) return o.get();
        return nullptr;
    };
    engine::SceneObject* cur = pick(engine::Scene::Active().roots(), parts.front());
    // The first part is searched among the scene roots, each later one among the children of the
    // object found before. The loop ends at the first part that finds nothing, leaving cur null.
    for (size_t i = 1; cur && i < parts.size(); ++i) cur = pick(cur->children(), parts[i]);
    return cur;
}

// Puts a finger on a control: down, up, or both with a frame after each.
std::string ScriptRunner::Pointer(Context& c, engine::SceneObject* control, bool down, bool up) {
    if (!hooks_.controlPoint || !hooks_.hitTest) return Fail(c, "not available yet");
    auto point = hooks_.controlPoint(*control);
    if (!point) return Fail(c, "\"" + control->name() + "\" has no tap area that is switched on");
    // Only a finger coming down waits; a plain release goes ahead at once. The hit test comes
    // after the wait because the frames run there can change what lies on the screen.
    if (down) WaitForTaps();
    engine::SceneObject* hit = hooks_.hitTest(*point);
    // The topmost thing at the point has to belong to the control, so a hit on a child such as a
    // button's label counts. On failure no pointer event is sent, for a release as well as for a
    // press.
    if (!hit || !hit->transform().IsChildOf(control->transform())) {
        return Fail(c, "\"" + control->name() + "\" is covered there by " +
                           (hit ? "\"" + hit->name() + "\"" : std::string("nothing that takes taps")));
    }
    engine::Input::SetPointerPosition(*point);
    if (down) {
        engine::Input::PointerDown(0);
        // Down and up each get a frame of their own; sent together, the program would see both
        // changes in a single frame.
        Frames(1);
    }
    if (up) {
        engine::Input::PointerUp(0);
        Frames(1);
    }
    return "ok";
}

// "Fire1" down and up at the screen point of a 3D object seen through the main camera.
std::string ScriptRunner::TapWorld(Context& c, engine::SceneObject* object) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return Fail(c, "there is no main camera");
    engine::Vector3 p = cam->WorldToScreenPoint(object->transform().position());
    // A point with z at or below 0 is not in front of the camera, yet its x and y may still fall
    // inside the screen, so z has to be tested too. The screen edges themselves count as inside.
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > engine::Screen::width() || p.y > engine::Screen::height())
        return Fail(c, "\"" + object->name() + "\" is not on the screen");
    WaitForTaps();
    engine::Input::SetPointerPosition({p.x, p.y});
    engine::Input::PointerDown(0);
    Frames(1);
    engine::Input::PointerUp(0);
    Frames(1);
    return "ok";
}

std::string ScriptRunner::LayoutPoint(Context& c, engine::Vector2& screen) {
    std::string xs, ys;
    float x = 0, y = 0;
    // AtEnd turns down a third word. "nan" and "inf" parse as floats, and a NaN would slip through
    // the range test below because every comparison with it is false.
    if (!c.Word(xs) || !c.Word(ys) || !c.AtEnd() || !engine::ParseArgument(xs, x) || !engine::ParseArgument(ys, y) ||
        !std::isfinite(x) || !std::isfinite(y))
        return Fail(c, "a tap needs a point X Y of the 1280 x 720 screen, such as 640 360");
    // The hook may be absent or may give no point; both lead to the centred fit below.
    std::optional<engine::Vector2> mapped = hooks_.layoutToScreen ? hooks_.layoutToScreen({x, y}) : std::nullopt;
    if (mapped) {
        screen = *mapped;
    } else {
        // The layout fitted whole into the screen, centred.
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        // The smaller ratio keeps the whole layout visible. On a 1600 x 720 screen the ratios are
        // 1.25 and 1, so scale is 1 and the layout point 0 0 lands at x 800 - 640 = 160, y 360 +
        // 360 = 720. Y is turned over because the layout counts down from the top and the screen
        // up from the bottom.
        const float scale = std::min(w / 1280.0f, h / 720.0f);
        screen = {w / 2 + (x - 640.0f) * scale, h / 2 + (360.0f - y) * scale};
    }
    // The limit is the screen and not the layout: on that 1600 x 720 screen X = -100 maps to 60
    // and is accepted, as it lies in the margin beside the layout.
    if (screen.x < 0 || screen.y < 0 || screen.x > engine::Screen::width() || screen.y > engine::Screen::height()) {
        std::ostringstream s;
        s << "the point " << x << " " << y << " is not on the screen";
        return Fail(c, s.str());
    }
    return {};
}

void ScriptRunner::WaitForTaps() {
    // Without the hook nothing is known about ignored taps, so no frame is run.
    if (!hooks_.tapsIgnoredFor) return;
    // Bounded: a hook that never lets go cannot hang the script.
    for (int i = 0; i < 600 && hooks_.tapsIgnoredFor() > 0 && !quitRequested(); ++i) step_();
}

// Takes two frames in all, barring a quit request; double-tap-at relies on that count for its
// timing.
void ScriptRunner::TapScreen(engine::Vector2 screen) {
    engine::Input::SetPointerPosition(screen);
    engine::Input::PointerDown(0);
    Frames(1);
    engine::Input::PointerUp(0);
    Frames(1);
}

// The component that TYPE names: the first of that type in the scene, or the one on an object
// when written TYPE@PATH.
engine::Component* ScriptRunner::FindComponent(Context& c, const std::string& type, std::string& error) const {
    // Splits at the first @, so the path after it may hold further ones. Whenever null is
    // returned, error holds the finished failure answer.
    if (size_t at = type.find('@'); at != std::string::npos) {
        const std::string typeName = type.substr(0, at), path = type.substr(at + 1);
        engine::SceneObject* o = Named(path);
        if (!o) {
            error = Fail(c, "there is no object \"" + path + "\"");
            return nullptr;
        }
        engine::Component* comp = o->GetComponent(typeName);
        if (!comp) error = Fail(c, "\"" + path + "\" has no " + typeName);
        return comp;
    }
    // Components on inactive objects are found too, so state can be read while its object is
    // switched off.
    engine::Component* comp = engine::Scene::Active().FindObjectOfType(type, engine::Inactive::Include);
    if (!comp) error = Fail(c, "there is no " + type + " in the scene");
    return comp;
}

std::string ScriptRunner::ReadField(Context& c, const std::string& type, const std::string& field, Json& value) {
    std::string error;
    engine::Component* comp = FindComponent(c, type, error);
    if (!comp) return error;
    // The value is read by letting the component save itself into a JSON object, so a field can be
    // read only if the component's Reflect names it.
    Json data = Json::object();
    PathsOnly paths;
    engine::Reflector r(engine::Reflector::Mode::Save, data, &paths);
    // Must be set before Reflect runs, as it limits the save to the one field asked for.
    r.SaveOnly(field);
    comp->Reflect(r);
    // A field that Reflect did not name leaves no key behind, which is how an unknown field is
    // noticed.
    if (!data.contains(field)) return Fail(c, type + " has no field " + field);
    value = data[field];
    return {};
}

bool ScriptRunner::Matches(const Json& actual, const std::string& expected) {
    // Strings are compared as text first, because a bare word such as hello is not valid JSON and
    // would fail in the parse below.
    if (actual.is_string() && actual.get<std::string>() == Unescape(expected)) return true;
    Json want;
    try {
        want = Json::parse(expected);
    } catch (...) {
        return false;
    }
    // The tolerance is relative, but at least 0.0001: an expected 2000 accepts a difference of up
    // to 0.2, an expected 0.5 one of up to 0.0001. This absorbs the rounding of floats written as
    // decimals.
    if (actual.is_number() && want.is_number())
        return std::fabs(actual.get<double>() - want.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(want.get<double>()));
    // Booleans, null, arrays and objects must match exactly, including the numbers inside them.
    return actual == want;
}

std::string ScriptRunner::Unescape(const std::string& expected) {
    std::string out;
    out.reserve(expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Pairs are consumed from left to right, so two backslashes followed by n give one
        // backslash and the letter n, not a line break. A single backslash at the very end has no
        // partner and is kept.
        if (expected[i] == '\\' && i + 1 < expected.size()) {
            if (expected[i + 1] == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (expected[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += expected[i];
    }
    return out;
}

std::string ScriptRunner::Escape(const std::string& shown) {
    std::string out;
    out.reserve(shown.size());
    // Unescape turns the result back into the same text. Backslashes must be doubled too, or a
    // shown backslash followed by n could not be told from a line break.
    for (char ch : shown) {
        if (ch == '\n') out += "\\n";
        else if (ch == '\\') out += "\\\\";
        else out += ch;
    }
    return out;
}

void ScriptRunner::AddCommands() {
    // RunLine takes the first entry whose name matches, so a name added a second time would not be
    // reached.
    auto add = [this](std::string name, Handler h) { commands_.emplace_back(std::move(name), std::move(h)); };
    // The handlers capture this helper by value, since they run long after AddCommands has
    // returned; a captured reference would dangle.
    auto needWords = [this](Context& c, int n, std::vector<std::string>& w) -> std::string {
        // Fills w with exactly n words when it succeeds; whatever follows stays in the context for
        // Remainder.
        w.resize(static_cast<size_t>(n));
        for (auto& s : w)
            if (!c.Word(s)) return Fail(c, c.error.empty() ? "too few arguments" : c.error);
        return {};
    };

    add("frames", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        int n = 0;
        if (!engine::ParseArgument(w[0], n) || n < 0) return Fail(c, "frames needs a whole number, not \"" + w[0] + "\"");
        if (n > kMaxFramesPerCommand)
            return Fail(c, "frames " + w[0] + " is more frames than one command runs; split it into several");
        return Frames(n);
    });
    add("seconds", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        float s = 0;
        // "nan" and "inf" read as floats; neither is a time to run.
        if (!engine::ParseArgument(w[0], s) || !std::isfinite(s) || s < 0)
            return Fail(c, "seconds needs a number, not \"" + w[0] + "\"");
        // Rounds up to whole frames, less a small margin for float error. At 1/60 s a frame, 0.1 s
        // is 6 frames; if the division gave 6.0000002, ceil alone would run 7. For 0 seconds the
        // result is 0 frames.
        const double frames = std::ceil(s / frameSeconds_ - 1e-4);
        // Compared as a double before the cast, because converting a double too large for int is
        // undefined behaviour.
        if (frames > kMaxFramesPerCommand)
            return Fail(c, "seconds " + w[0] + " is more frames than one command runs; split it into several");
        return Frames(static_cast<int>(frames));
    });
    for (const char* verb : {"click", "press", "release"}) {
        std::string v = verb;
        add(v, [=, this](Context& c) {
            std::vector<std::string> w;
            if (auto e = needWords(c, 1, w); !e.empty()) return e;
            engine::SceneObject* control = Control(w[0]);
            if (!control) return Fail(c, "there is no active control named \"" + w[0] + "\"");
            // The two flags come from the verb: click gives down and up, press only down, release
            // only up. After a press the finger stays down over the following commands until a
            // release.
            return Pointer(c, control, v != "release", v != "press");
        });
    }
    add("tap-waypoint", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        int id = 0;
        if (!engine::ParseArgument(w[0], id)) return Fail(c, "tap-waypoint needs a location number");
        // The board's point, not a button of the same name in a list of move options.
        engine::SceneObject* wp = hooks_.waypointObject
                                      ? hooks_.waypointObject(id)
                                      : engine::Scene::Active().FindByName("WP" + std::to_string(id), engine::Inactive::Exclude);
        // An id without an object and an object that is switched off get the same answer.
        if (!wp || !wp->activeInHierarchy()) return Fail(c, "the location point WP" + std::to_string(id) + " is not shown");
        return TapWorld(c, wp);
    });
    add("tap-landmark", [=, this](Context& c) {
        // Takes the whole rest of the line, so a landmark name with blanks needs no quotes.
        std::string name = c.Remainder();
        if (name.empty()) return Fail(c, "tap-landmark needs a landmark name");
        if (!hooks_.landmarkObject) return Fail(c, "not available yet");
        engine::SceneObject* o = hooks_.landmarkObject(name);
        if (!o || !o->activeInHierarchy()) return Fail(c, "the landmark \"" + name + "\" is not shown");
        return TapWorld(c, o);
    });
    add("tap-at", [=, this](Context& c) {
        engine::Vector2 screen;
        // The point is checked before any frame runs, so a bad one fails without moving the
        // program on.
        if (auto e = LayoutPoint(c, screen); !e.empty()) return e;
        WaitForTaps();
        TapScreen(screen);
        // Spelled out as std::string because all returns of a lambda without a declared return
        // type must agree, and the failure branch returns one.
        return std::string("ok");
    });
    add("double-tap-at", [=, this](Context& c) {
        engine::Vector2 screen;
        if (auto e = LayoutPoint(c, screen); !e.empty()) return e;
        // The second finger comes down 0.1 s after the first; the first tap takes two frames.
        constexpr float kApart = 0.1f;
        // At 1/60 s a frame, 0.1 s is 6 frames; less the 2 of the first tap, 4 are left between,
        // and the second finger comes down 6 frames after the first. With frames of 0.1 s the sum
        // is -1, which max lifts to 0.
        const int between = std::max(0, static_cast<int>(std::ceil(kApart / frameSeconds_ - 1e-4)) - 2);
        WaitForTaps();
        TapScreen(screen);
        Frames(between);
        TapScreen(screen);
        return std::string("ok");
    });
    add("expect-at", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 2, w); !e.empty()) return e;
        int id = 0;
        if (!engine::ParseArgument(w[1], id)) return Fail(c, "expect-at needs a location number, not \"" + w[1] + "\"");
        if (!hooks_.waypointObject) return Fail(c, "not available yet");
        engine::SceneObject* o = Named(w[0]);
        if (!o) return Fail(c, "there is no object named \"" + w[0] + "\"");
        engine::SceneObject* wp = hooks_.waypointObject(id);
        if (!wp) return Fail(c, "the board has no location " + w[1]);
        const engine::Vector3 at = o->transform().position(), want = wp->transform().position();
        const float d = engine::Vector3::Distance(at, want);
        // The tolerance grows with the location's distance from the origin, as float precision
        // gets coarser there: 0.001 up to a distance of 1, 0.05 at a distance of 50.
        if (d > 1e-3f * std::max(1.0f, want.magnitude())) {
            std::ostringstream s;
            s << "expected \"" << w[0] << "\" on the location " << id << ", saw it " << d << " away from it";
            return Fail(c, s.str());
        }
        return std::string("ok");
    });
    add("key", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        auto key = engine::Input::KeyFromName(w[0]);
        if (!key) return Fail(c, "there is no key named \"" + w[0] + "\"");
        engine::Input::KeyDown(*key);
        // The key is held for one frame, and the frame after KeyUp lets the program see the
        // release before the next command.
        Frames(1);
        engine::Input::KeyUp(*key);
        return Frames(1);
    });
    add("tracking", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        if (w[0] != "found" && w[0] != "lost") return Fail(c, "tracking takes found or lost");
        if (!hooks_.setTracking) return Fail(c, "not available yet");
        hooks_.setTracking(w[0] == "found");
        return Frames(1);
    });
    add("call", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 2, w); !e.empty()) return e;
        std::string arg = c.Remainder();
        engine::Component* comp = engine::Scene::Active().FindObjectOfType(w[0], engine::Inactive::Include);
        if (!comp) return Fail(c, "there is no " + w[0] + " in the scene");
        const engine::MethodTable* table = comp->Methods();
        // Looked up beforehand so that an unknown method name gets its own message, apart from a
        // call that is refused.
        if (!table || !table->Find(w[1])) return Fail(c, w[0] + " has no method " + w[1] + " to call by name");
        if (!engine::Scene::Call(*comp, w[1], arg)) return Fail(c, "the call was refused; see the log");
        // No frame is run here, so effects that need one show only after a command that steps
        // frames.
        return std::string("ok");
    });
    add("get", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 2, w); !e.empty()) return e;
        Json value;
        if (auto e = ReadField(c, w[0], w[1], value); !e.empty()) return e;
        // dump without an indent stays on one line and escapes line breaks inside strings, which
        // keeps the answer to a single line.
        return "ok " + value.dump();
    });
    add("get-panel", [=, this](Context& c) {
        if (!hooks_.panelState) return Fail(c, "not available yet");
        return "ok " + hooks_.panelState().dump();
    });
    add("get-scene", [=](Context&) { return "ok " + engine::SceneManager::ActiveSceneName(); });
    add("expect-field", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 2, w); !e.empty()) return e;
        std::string want = c.Remainder();
        Json value;
        if (auto e = ReadField(c, w[0], w[1], value); !e.empty()) return e;
        if (!Matches(value, want)) return Fail(c, "expected " + w[0] + "." + w[1] + " " + want + ", saw " + value.dump());
        return std::string("ok");
    });
    add("expect-panel", [=, this](Context& c) {
        std::string want = c.Remainder();
        if (!hooks_.panelState) return Fail(c, "not available yet");
        Json state = hooks_.panelState();
        // A "current" that is missing or not a string reads as "null", so `expect-panel null`
        // checks that no panel is named.
        std::string cur = state.value("current", Json()).is_string() ? state["current"].get<std::string>() : "null";
        if (cur != want) return Fail(c, "expected the panel " + want + ", saw " + cur);
        return std::string("ok");
    });
    add("expect-overlay", [=, this](Context& c) {
        std::string want = c.Remainder();
        if (!hooks_.overlayName) return Fail(c, "not available yet");
        auto cur = hooks_.overlayName();
        // Likewise `expect-overlay null` passes when the hook gives no name; the failure message
        // calls that case none.
        if (cur.value_or("null") != want) return Fail(c, "expected the overlay " + want + ", saw " + cur.value_or("none"));
        return std::string("ok");
    });
    for (bool wantVisible : {true, false}) {
        add(wantVisible ? "expect-visible" : "expect-hidden", [=, this](Context& c) {
            std::string name = c.Remainder();
            engine::SceneObject* o = Named(name);
            // Without the visible hook, being active in the hierarchy is enough to count as
            // visible.
            bool visible = o && o->activeInHierarchy() && (!hooks_.visible || hooks_.visible(*o));
            // A missing object counts as not visible, so expect-hidden also passes for a name that
            // matches nothing, a misspelt one included.
            if (visible != wantVisible)
                return Fail(c, "expected \"" + name + "\" " + (wantVisible ? "visible" : "hidden") + ", saw it " +
                                   (o ? (visible ? "visible" : "hidden") : "missing"));
            return std::string("ok");
        });
    }
    add("expect-layout", [=, this](Context& c) {
        if (!hooks_.layoutFaults) return Fail(c, "not available yet");
        const std::vector<std::string> faults = hooks_.layoutFaults();
        if (faults.empty()) return std::string("ok");
        std::string what = std::to_string(faults.size()) + " layout fault" + (faults.size() == 1 ? "" : "s") + ": ";
        for (size_t i = 0; i < faults.size(); ++i) what += (i ? "; " : "") + faults[i];
        return Fail(c, what);
    });
    add("expect-text", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        std::string want = c.Remainder();
        if (!hooks_.shownText) return Fail(c, "not available yet");
        engine::SceneObject* o = Named(w[0]);
        if (!o) return Fail(c, "there is no object named \"" + w[0] + "\"");
        auto text = hooks_.shownText(*o);
        if (!text) return Fail(c, "\"" + w[0] + "\" has no label");
        // Only the expected text is unescaped; the label is compared raw. Escape is used for the
        // message alone, so that a label of several lines does not break the one-line answer.
        if (*text != Unescape(want)) return Fail(c, "expected the text \"" + want + "\", saw \"" + Escape(*text) + "\"");
        return std::string("ok");
    });
    add("expect-pref", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 1, w); !e.empty()) return e;
        std::string want = c.Remainder();
        using K = engine::Prefs::Kind;
        K kind = engine::Prefs::KindOf(w[0]);
        std::string seen;
        switch (kind) {
            // Makes `expect-pref KEY missing` pass for a setting that is not there.
            case K::None: seen = "missing"; break;
            case K::Int: seen = std::to_string(engine::Prefs::GetInt(w[0])); break;
            case K::Float: {
                std::ostringstream s;
                // A stream prints six significant digits by default, so 1234.567 is shown as
                // 1234.57.
                s << engine::Prefs::GetFloat(w[0]);
                seen = s.str();
                break;
            }
            case K::String: seen = engine::Prefs::GetString(w[0]); break;
        }
        bool same = seen == want;
        // Second chance by value for floats whose text differs: an expected 1234.567 does not
        // equal the printed 1234.57 but lies within 0.0001 of the stored number. NaN can pass only
        // through the text comparison, as it equals no number.
        if (!same && kind == K::Float) {
            float f = 0;
            same = engine::ParseArgument(want, f) && std::fabs(f - engine::Prefs::GetFloat(w[0])) < 1e-4f;
        }
        if (!same) return Fail(c, "expected the setting " + w[0] + " " + want + ", saw " + seen);
        return std::string("ok");
    });
    add("expect-log", [=, this](Context& c) {
        std::string want = c.Remainder();
        auto& lines = log_.lines();
        // Starts after the line matched last, so one log line satisfies one expect-log, and
        // several of them must be written in the order in which the lines are logged.
        for (size_t i = logMark_; i < lines.size(); ++i)
            if (lines[i].text.find(want) != std::string::npos) {
                // Moved only on a match. After a failure the mark stays, and the same lines can
                // still be searched for another text.
                logMark_ = i + 1;
                return std::string("ok");
            }
        return Fail(c, "expected a log line with \"" + want + "\", saw none since the last expect-log");
    });
    add("set-pref", [=, this](Context& c) {
        std::vector<std::string> w;
        if (auto e = needWords(c, 2, w); !e.empty()) return e;
        std::string value = c.Remainder();
        // Each branch stores whether the write was kept, so all three kinds share the one failure
        // answer below.
        bool kept = true;
        if (w[1] == "int") {
            int v = 0;
            if (!engine::ParseArgument(value, v)) return Fail(c, "\"" + value + "\" is not a whole number");
            kept = engine::Prefs::SetInt(w[0], v);
        } else if (w[1] == "float") {
            // Any float the store can hold, "nan" and "inf" included: scripts write damaged
            // values on purpose to see how the app reads them back.
            char* end = nullptr;
            const float v = std::strtof(value.c_str(), &end);
            // strtof stops at the first character it cannot use, so end must reach the end of the
            // text: `1.5x` is refused. An empty text needs its own test, because there end already
            // equals the end.
            if (value.empty() || end != value.c_str() + value.size())
                return Fail(c, "\"" + value + "\" is not a number");
            kept = engine::Prefs::SetFloat(w[0], v);
        } else if (w[1] == "string") {
            kept = engine::Prefs::SetString(w[0], value);
        } else {
            return Fail(c, "set-pref takes int, float or string, not \"" + w[1] + "\"");
        }
        if (!kept) return Fail(c, "the settings file did not keep it: " + engine::Prefs::Trouble());
        return std::string("ok");
    });
    add("dump-state", [=, this](Context&) {
        Json state;
        state["scene"] = engine::SceneManager::ActiveSceneName();
        // Null stands in when there is no panel hook, so the key is present either way.
        state["panel"] = hooks_.panelState ? hooks_.panelState() : Json();
        Json singletons = Json::object();
        for (auto& type : hooks_.singletonTypes) {
            engine::Component* comp = engine::Scene::Active().FindObjectOfType(type, engine::Inactive::Include);
            // Types that have no component in the scene are left out of the dump and do not fail
            // the command.
            if (!comp) continue;
            Json data = Json::object();
            PathsOnly paths;
            engine::Reflector r(engine::Reflector::Mode::Save, data, &paths);
            // Without SaveOnly the component writes every field that its Reflect names, unlike in
            // ReadField.
            comp->Reflect(r);
            singletons[type] = std::move(data);
        }
        state["singletons"] = std::move(singletons);
        return "ok " + state.dump();
    });
    add("say", [=](Context& c) {
        std::string text = c.Remainder();
        // With no text the answer is a bare "ok", without a trailing blank.
        return text.empty() ? std::string("ok") : "ok " + text;
    });
    add("screenshot", [=, this](Context& c) {
        std::string file = c.Remainder();
        if (file.empty()) return Fail(c, "screenshot needs a file name");
        if (!hooks_.screenshot) return Fail(c, "screenshots need the window; this run has none");
        std::string error;
        // The hook gives the reason for a failure through error, which becomes the text of the
        // answer.
        if (!hooks_.screenshot(file, error)) return Fail(c, error);
        return std::string("ok");
    });
}

}  // namespace frontend
