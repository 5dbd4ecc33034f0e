/*
 * Answers questions about the device from what the engine reports on application, screen and
 * input. The size queries build on one another: the smaller screen side over the dots per inch
 * gives inches, and IsPhone keeps its verdict on them until it is set or reset. System
 * descriptions are cut into pieces, from which a name with a version, or just the major number, is
 * read.
 */
#include "utility/HardwareHelper.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Reads like a 32-bit integer: white space around, an optional sign, decimal digits.
std::optional<int> ReadInteger(std::string_view text) {
    text = Trim(text);
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // from_chars takes a minus but no plus, so the plus is removed by hand; "+-5" must be refused
    // here or it would read as -5.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects overflow and trailing characters alike: "16b" is no integer, although from_chars
    // would stop happily after 16.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Cuts at every one of `separators`, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (;;) {
        std::size_t at = text.find_first_of(separators);
        // Without a further separator `at` is npos and the whole rest becomes the last piece, so
        // even an empty text gives one piece.
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself replaced. `from`
    // must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

bool HardwareHelper::IsAndroidDevice() { return engine::Application::platform() == "Android"; }

bool HardwareHelper::IsDeviceModel(std::string_view name) {
    // Only the reported model is trimmed; `name` must match it exactly, including case.
    return name == Trim(engine::Application::deviceModel());
}

bool HardwareHelper::IsBackButtonPressed() { return engine::Input::GetKeyUp(engine::KeyCode::Escape); }

bool HardwareHelper::IsKeyPressed(std::initializer_list<engine::KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](engine::KeyCode k) { return engine::Input::GetKeyUp(k); });
}

bool HardwareHelper::IsKeyDown(std::initializer_list<engine::KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](engine::KeyCode k) { return engine::Input::GetKey(k); });
}

int HardwareHelper::SmallestScreenDimension() { return std::min(engine::Screen::width(), engine::Screen::height()); }

int HardwareHelper::BiggestScreenDimension() { return std::max(engine::Screen::width(), engine::Screen::height()); }

float HardwareHelper::AspectRatioInLandscape() {
    int smallest = SmallestScreenDimension();
    if (smallest <= 0) return 1;
    return static_cast<float>(BiggestScreenDimension()) / static_cast<float>(smallest);
}

float HardwareHelper::DotsPerInch(std::string_view deviceModel, float screenDpi) {
    if (IsAndroid() && Trim(deviceModel) == "HTC HTC One X") return 312;
    // The floor of 1 keeps DisplayHeightInInch from dividing by zero when the screen reports a
    // density of 0.
    return std::max(1.0f, screenDpi);
}

float HardwareHelper::DisplayHeightInInch() {
    float dpi = DotsPerInch(engine::Application::deviceModel(), engine::Screen::dpi());
    return static_cast<float>(SmallestScreenDimension()) / dpi;
}

bool HardwareHelper::IsPhone() {
    // Measured once, so a later change of screen size has no effect until ResetIsPhone. A smaller
    // side of 720 at 312 dots per inch is about 2.3 inches, hence a phone.
    if (!isPhone_) isPhone_ = DisplayHeightInInch() < 3;
    return *isPhone_;
}

void HardwareHelper::IsPhone(bool value) { isPhone_ = value; }

void HardwareHelper::ResetIsPhone() { isPhone_.reset(); }

OperatingSystemDescription HardwareHelper::OperatingSystem() {
    return ParseOperatingSystem(engine::Application::operatingSystem());
}

OperatingSystemDescription HardwareHelper::ParseOperatingSystem(std::string_view os) {
    std::string text(os);
    if (!text.empty()) {
        ReplaceAll(text, "iPhone OS", "iOS");
        ReplaceAll(text, "Android OS", "Android");
        ReplaceAll(text, "Mac OS X", "OS X");
        ReplaceAll(text, "macOS", "OS X");
    }
    OperatingSystemDescription description;
    std::string name;
    for (std::string_view piece : Split(text, " /()")) {
        // The first piece with a dot or a plain integer is the version and ends the scan: "Android
        // OS 4.1.2 / API-16" gives "Android" and "4.1.2". If there is none, all pieces go into the
        // name.
        if (piece.find('.') != std::string_view::npos || ReadInteger(piece)) {
            description.Version = std::string(piece);
            break;
        }
        name.append(piece).append(" ");
    }
    description.Name = std::string(Trim(name));
    return description;
}

int HardwareHelper::MajorOperatingSystemVersion() {
    return MajorOperatingSystemVersion(engine::Application::operatingSystem());
}

int HardwareHelper::MajorOperatingSystemVersion(std::string_view os) {
    // Cutting at dots too leaves the major number as a piece of its own: "iPhone OS 9.1" gives 9.
    for (std::string_view piece : Split(os, " ."))
        if (std::optional<int> value = ReadInteger(piece)) return *value;
    return 0;
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
