/*
 * Reports facts about the program and its Linux host, and hands addresses to the desktop. OpenURL
 * passes an address on only after IsOpenableUrl accepts it, either to the installed opener or to a
 * detached xdg-open. Device and system facts are read afresh at each call. The opener and the
 * language override share one static state without a lock, so setting them while another thread
 * reads them needs ordering by the caller.
 */
#include "platform/engine/Application.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/engine/FrameLoop.h"

#ifndef NYXOR_VERSION
#define NYXOR_VERSION "0.0.0"
#endif

namespace engine {

namespace {

struct AppState {
    Application::UrlOpener opener;
    std::string language;
};

// Built on first use, so the setters also work when called during another file's static
// initialisation.
AppState& State() {
    static AppState s;
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char above 0x7f can be, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Printable text without control characters, trimmed, at most `limit` bytes.
std::string Cleaned(std::string_view s, size_t limit = 200) {
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    size_t start = out.find_first_not_of(' ');
    out = start == std::string::npos ? std::string() : out.substr(start);
    return out.size() > limit ? out.substr(0, limit) : out;
}

std::string FirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return Cleaned(line);
}

// Runs xdg-open with the address as its one argument, detached from this process: a first child
// starts a grandchild and exits at once, so no zombie remains. A pipe that closes on exec tells
// whether xdg-open could be started at all.
Result<> OpenWithDesktop(const std::string& url) {
    int pipeFds[2];
    // With O_CLOEXEC a successful exec closes the grandchild's write end, which the parent sees as
    // end of file.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return Failure{std::string("Cannot open the address: ") + std::strerror(errno)};
    // Everything the children need is prepared before fork: only async-signal-safe calls follow.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        // Saved first, because close may overwrite errno.
        int err = errno;
        close(pipeFds[0]);
        close(pipeFds[1]);
        return Failure{std::string("Cannot open the address: ") + std::strerror(err)};
    }
    if (child == 0) {
        close(pipeFds[0]);
        // A session of its own keeps terminal signals meant for this program away from the opener.
        setsid();
        pid_t grandchild = fork();
        // The status tells the parent whether the second fork worked. _exit skips the exit
        // handlers and stdio flushing inherited from the parent.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            // If the standard descriptors were closed, devNull may itself be 0, 1 or 2 and must
            // then stay open.
            if (devNull > STDERR_FILENO) close(devNull);
        }
        execvp(argv[0], const_cast<char* const*>(argv));
        // Reached only when exec failed; the error number travels to the parent through the pipe.
        int err = errno;
        ssize_t written = write(pipeFds[1], &err, sizeof err);
        (void)written;
        _exit(127);
    }
    // The parent's own write end must go before the read below, or end of file would never arrive.
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int execError = 0;
    ssize_t n;
    // Blocks until the grandchild has either started xdg-open (0 bytes) or reported an error (a
    // whole int).
    do {
        n = read(pipeFds[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    close(pipeFds[0]);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return Failure{"Cannot open the address: the opener could not be started."};
    if (n == static_cast<ssize_t>(sizeof execError))
        return Failure{std::string("Cannot open the address: xdg-open could not run (") + std::strerror(execError) + ")."};
    return {};
}

}  // namespace

void Application::Quit() { FrameLoop::RequestQuit(); }

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string lower = Lower(url.substr(0, 8));
    auto hasPrefix = [&](std::string_view p) { return lower.compare(0, p.size(), p) == 0; };
    if (hasPrefix("https://")) return url.size() > 8;
    if (hasPrefix("http://")) return url.size() > 7;
    if (hasPrefix("mailto:")) return url.size() > 7;
    return false;
}

Result<> Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // The refused text goes into a message, so control characters are dropped and it is cut to
        // 80 bytes.
        std::string shown = Cleaned(url, 80);
        return Failure{"The address \"" + shown + "\" was not opened: only http, https and mailto addresses without spaces can be opened."};
    }
    const UrlOpener& opener = State().opener;
    return opener ? opener(std::string(url)) : OpenWithDesktop(std::string(url));
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

std::string Application::version() { return NYXOR_VERSION; }

std::string Application::LanguageFromLocale(std::string_view locale) {
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"de", "German"},  {"en", "English"},    {"fr", "French"},   {"nl", "Dutch"},     {"it", "Italian"},
        {"es", "Spanish"}, {"pt", "Portuguese"}, {"da", "Danish"},   {"sv", "Swedish"},   {"nb", "Norwegian"},
        {"no", "Norwegian"}, {"fi", "Finnish"},  {"pl", "Polish"},   {"cs", "Czech"},     {"sk", "Slovak"},
        {"hu", "Hungarian"}, {"ro", "Romanian"}, {"el", "Greek"},    {"tr", "Turkish"},   {"ru", "Russian"},
        {"uk", "Ukrainian"}, {"bg", "Bulgarian"}, {"ja", "Japanese"}, {"ko", "Korean"},   {"zh", "Chinese"},
        {"ar", "Arabic"},  {"he", "Hebrew"},     {"is", "Icelandic"}, {"ca", "Catalan"},  {"eu", "Basque"},
    };
    // "de_DE.UTF-8" is cut at index 2 to "de". Without a separator, end is npos and the whole text
    // is the code; "C" matches no entry and gives "Unknown".
    size_t end = locale.find_first_of("_.@-");
    std::string code = Lower(locale.substr(0, end));
    for (const auto& [c, name] : names)
        if (code == c) return std::string(name);
    return "Unknown";
}

std::string Application::systemLanguage() {
    if (!State().language.empty()) return State().language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that isn't empty decides, even if its language is unknown: LC_ALL=C
        // yields "Unknown" although LANG may name German.
        if (v && *v) return LanguageFromLocale(v);
    }
    return "Unknown";
}

void Application::SetSystemLanguage(std::string language) { State().language = std::move(language); }

std::string Application::deviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string Application::operatingSystem() {
    std::string text;
    struct utsname u {};
    if (uname(&u) == 0) text = Cleaned(u.sysname) + " " + Cleaned(u.release);
    else text = "Linux";
    std::ifstream in("/etc/os-release");
    std::string line;
    while (in && std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line. The prefix is 12 characters
        // long, which is where the value begins.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        // Quotes are removed only as a matching pair; the size check keeps a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        value = Cleaned(value);
        if (!value.empty()) text += " " + value;
        break;
    }
    return text;
}

}  // namespace engine
