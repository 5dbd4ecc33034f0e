/*
 * Builds each log line, echoes it to standard error and passes it to the registered hooks. Info,
 * Warning, Error and Debug all end in Write, which works on one shared LogState; its mutex guards
 * the hook table and keeps echoed lines whole. LogCapture is a hook with a lifetime: it registers
 * itself when built and unregisters when destroyed.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;  // background tasks may log too
    std::map<int, Log::Hook> hooks;
    int nextId = 1;
    bool debug = false;
    bool echo = true;
};
LogState& State() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }
void Log::Debug(std::string_view m, const Object* c) {
    // Tested before Write, so a suppressed debug line reaches neither standard error nor the
    // hooks.
    if (DebugEnabled()) Write(LogLevel::Debug, m, c);
}

bool Log::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool Log::DebugEnabled() { return IsDebugBuild() || State().debug; }
void Log::SetDebug(bool on) { State().debug = on; }
void Log::SetEcho(bool on) { State().echo = on; }

int Log::AddHook(Hook hook) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, so removing an old id cannot hit a later hook.
    int id = s.nextId++;
    s.hooks[id] = std::move(hook);
    return id;
}

void Log::RemoveHook(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.hooks.erase(id);
}

std::string Log::Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // A plain char may be negative for bytes from 0x80 up and would then pass the `< 0x20`
        // test; as unsigned they are kept, which leaves UTF-8 text readable. Byte 0x1b becomes
        // \x1b.
        auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7f) out += std::string("\\x") + hex[u >> 4] + hex[u & 15];
        else out += c;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    std::string line(message);
    if (context) {
        std::string where;
        if (auto* so = dynamic_cast<const SceneObject*>(context)) where = so->name();
        else if (auto* c = dynamic_cast<const Component*>(context); c && c->gameObject())
            where = c->gameObject()->name() + " (" + c->TypeName() + ")";
        if (!where.empty()) line += " [" + where + "]";
    }
    auto& s = State();
    std::map<int, Hook> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
        // The hooks are copied under the lock and called after it is released, in the order they
        // were added. A hook may therefore log or add and remove hooks itself; with the lock held
        // that would deadlock, as std::mutex is not recursive.
        hooks = s.hooks;
    }
    for (auto& [id, hook] : hooks) hook(level, line);
}

LogCapture::LogCapture() {
    // The hook holds `this`, which is why a capture cannot be copied.
    hook_ = Log::AddHook([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveHook(hook_); }

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
