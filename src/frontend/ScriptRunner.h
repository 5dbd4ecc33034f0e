// Runs a script of commands against the running program, one command per line, `#` starting a
// comment. Every command prints exactly one line: "ok", "ok VALUE" or "fail line N: WHAT".
//
//   frames N | seconds S                     run frames at the fixed frame time (at most 100000
//                                            frames a command)
//   click NAME | press NAME | release NAME   a finger on the centre of a control's tap area
//   tap-waypoint ID | tap-landmark NAME       "Fire1" down and up on a board object
//   tap-at X Y                               a finger down and up at a point of the 1280 x 720
//                                            layout (origin top-left), on whatever lies there
//   double-tap-at X Y                        two such taps, the second 0.1 s after the first
//
// After a screen change the app ignores taps for a moment; click, press, tap-at and the first
// tap of double-tap-at wait that moment out first, as a person reading the new screen does. The
// second tap of double-tap-at does not wait: it is the hurried finger.
//   key NAME                                 press and release a key (escape, menu, a, 1, ...)
//   tracking found|lost                      the simulated board tracking
//   call TYPE METHOD [ARG]                   a message by name, as a button sends it
//   get TYPE FIELD | get-panel | get-scene   read state (JSON on one line)
//   expect-field TYPE FIELD VALUE            expect-panel NAME | expect-overlay NAME
//   expect-visible NAME | expect-hidden NAME expect-text NAME TEXT
//   expect-pref KEY VALUE|missing            expect-log TEXT (since the last expect-log)
//   expect-at NAME ID                        the object stands on the board's location ID
//   expect-layout                            no two boxes of the UI overlap without one holding
//                                            the other, no text is half covered (LayoutCheck)
//   set-pref KEY int|float|string VALUE      dump-state | screenshot FILE
//   say TEXT                                 answers "ok TEXT" (narration in demos)
//
// NAME, TYPE and KEY may be written in double quotes when they hold blanks; the last argument of
// a command (TEXT, VALUE, ARG) is the rest of the line. In the expected TEXT of expect-text and
// the expected VALUE of expect-field, \n stands for a line break and \\ for one backslash (a
// backslash before any other character stays as it is), so that texts of several lines can be
// compared: `expect-text Console $:> one\n$:> two`. Where several objects share a name, the
// control and expect commands also take a path from the root ("UI/Panel/Label"), in which NAME#K
// picks the K-th (from 0) of several objects of that name beside each other
// ("SceneGen/OrtungBeacon#2"); NAME#K alone counts the whole scene, depth first. A control named
// alone is the first active object of that name that carries a tap area. get and expect-field
// read the first component of TYPE in the scene, or, written TYPE@PATH, the one on that object
// ("Renderer@SceneGen/OrtungBeacon#2/Column").
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "frontend/ScriptHooks.h"
#include "platform/engine/Log.h"

namespace engine {
class Component;
}

namespace frontend {

class ScriptRunner {
public:
    enum class Mode {
        File,         // stop at the first failure
        Interactive,  // answer each line at once and go on after failures
    };

    // `step` runs one frame of the program (the front end's frame, drawing included).
    ScriptRunner(ScriptHooks hooks, std::function<void()> step, float frameSeconds);

    // Runs every line of `in`, writing the answers to `out`. Returns the exit code: 0 when every
    // command passed, 1 otherwise.
    int Run(std::istream& in, std::ostream& out, Mode mode);
    // Runs one line (1-based `lineNumber` for messages); returns the answer, or "" for a blank
    // or comment line.
    std::string RunLine(const std::string& line, int lineNumber);
    // True when the program asked to quit meanwhile.
    bool quitRequested() const;

private:
    struct Context;
    using Handler = std::function<std::string(Context&)>;

    std::string Frames(int n);
    std::string Fail(Context& c, const std::string& what) const;
    engine::SceneObject* Control(const std::string& name) const;
    static engine::SceneObject* Named(const std::string& nameOrPath);
    static engine::SceneObject* ByIndexedPath(const std::string& path);
    engine::Component* FindComponent(Context& c, const std::string& type, std::string& error) const;
    std::string Pointer(Context& c, engine::SceneObject* control, bool down, bool up);
    std::string TapWorld(Context& c, engine::SceneObject* object);
    // Reads "X Y" of the layout and gives the screen point; "" or a failure answer.
    std::string LayoutPoint(Context& c, engine::Vector2& screen);
    // "Fire1" down, a frame, up, a frame, at a screen point.
    void TapScreen(engine::Vector2 screen);
    // Runs frames until the app takes taps again.
    void WaitForTaps();
    std::string ReadField(Context& c, const std::string& type, const std::string& field, nlohmann::json& value);
    static bool Matches(const nlohmann::json& actual, const std::string& expected);
    // The expected text with its escapes read: \n a line break, \\ one backslash.
    static std::string Unescape(const std::string& expected);
    // A shown text on one answer line: line breaks and backslashes written as those escapes.
    static std::string Escape(const std::string& shown);
    void AddCommands();

    ScriptHooks hooks_;
    std::function<void()> step_;
    float frameSeconds_;
    std::vector<std::pair<std::string, Handler>> commands_;
    engine::LogCapture log_;
    size_t logMark_ = 0;
};

}  // namespace frontend
