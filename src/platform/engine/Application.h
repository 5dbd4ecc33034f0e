// The program and the device it runs on: quitting, opening web and mail addresses, the version,
// the system language, the device model and the operating system.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {

class Application {
public:
    // Opens an address that has already passed the check in OpenURL.
    using UrlOpener = std::function<Result<>(const std::string& url)>;

    // Asks the frame loop to end the program after this frame.
    static void Quit();
    // Opens an http, https or mailto address with the desktop's opener. Any other scheme, and
    // addresses with spaces or control characters, are refused with a failure.
    static Result<> OpenURL(std::string_view url);
    // Replaces the opener (the headless front end logs instead); an empty one restores the
    // default, which runs `xdg-open URL` detached, without a shell.
    static void SetUrlOpener(UrlOpener opener);
    // True for the addresses that OpenURL accepts.
    static bool IsOpenableUrl(std::string_view url);

    // The app's version, "MAJOR.MINOR.PATCH".
    static std::string version();
    // The device language's English name ("German", "English", "French", "Dutch", "Italian",
    // another language's name, or "Unknown"), from LC_ALL, LC_MESSAGES or LANG unless set.
    static std::string systemLanguage();
    // Stands for the device's language from now on (the --lang option); "" reads the
    // environment again.
    static void SetSystemLanguage(std::string language);
    // The language name for a locale such as "de_DE.UTF-8" or "fr"; "Unknown" when not known.
    static std::string LanguageFromLocale(std::string_view locale);
    // The machine's model name from its firmware, or "PC".
    static std::string deviceModel();
    // Kernel and distribution, e.g. "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)".
    static std::string operatingSystem();
    static bool isMobilePlatform() { return false; }
    static std::string platform() { return "Linux"; }
};

}  // namespace engine
