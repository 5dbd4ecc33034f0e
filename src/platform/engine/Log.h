// The log: error, warning and info lines, debug lines when debugging is on, and hooks that see
// every line (tests capture lines through them). Lines go to standard error unless muted.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Hook = std::function<void(LogLevel level, const std::string& line)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // Written only when debug lines are on (see DebugEnabled).
    static void Debug(std::string_view message, const Object* context = nullptr);
    // Outside text made safe for one log line: control characters and bytes 0x7f become \n, \r,
    // \t or \xNN, so that no text read from a file can start a line of its own.
    static std::string Printable(std::string_view text);

    // True in a debug build; the app's "debug build" flag.
    static bool IsDebugBuild();
    // Debug lines are on in debug builds and when switched on (the --debug option).
    static bool DebugEnabled();
    static void SetDebug(bool on);
    // Whether lines are echoed to standard error (on by default).
    static void SetEcho(bool on);
    // Adds a hook; returns its id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

private:
    static void Write(LogLevel level, std::string_view message, const Object* context);
};

// Captures log lines while it lives, for tests and the script runner.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // True when some captured line contains `text` (at this level, when given).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int hook_ = 0;
};

}  // namespace engine
