// A base for settings managers over the engine's persistent store, made once on first use:
//
//     class GameSettings : public BasePersistenceManager<GameSettings> { ... };
//     if (GameSettings::Instance().ShouldDoAction("AskForRating", 7 * 24 * 3600)) { ... }
//
// Dates are stored as text in local time, month first: "MM/dd/yyyy HH:mm:ss". Every set is
// written to disk before it returns. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Prefs.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

namespace persistence_detail {
using DateTime = std::chrono::system_clock::time_point;
std::string FormatLocal(DateTime date);
std::optional<DateTime> ParseLocal(std::string_view text);
}  // namespace persistence_detail

template <class T>
class BasePersistenceManager {
public:
    // A point in time; stored to the second.
    using DateTime = persistence_detail::DateTime;

    // The one manager of type T, made with its parameterless constructor on first use.
    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }

    // Stores an integer.
    void SetStoredInt(std::string_view key, int theValue) { engine::Prefs::SetInt(key, theValue); }
    // Stores a float.
    void SetStoredFloat(std::string_view key, float theValue) { engine::Prefs::SetFloat(key, theValue); }
    // Stores a text.
    void SetStoredString(std::string_view key, const std::string& text) { engine::Prefs::SetString(key, text); }
    // Stores 1 for true, 0 for false.
    void SetStoredBool(std::string_view key, bool theValue) { engine::Prefs::SetInt(key, theValue ? 1 : 0); }
    // True when the stored integer is 1; a missing key reads as `defaultValue`.
    bool GetStoredBool(std::string_view key, bool defaultValue) const {
        return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
    }

    // The date in local time as "MM/dd/yyyy HH:mm:ss".
    static std::string DateTimeToString(DateTime date) { return persistence_detail::FormatLocal(date); }
    // A local date read from "M/d/yyyy", "yyyy-M-d" or "yyyy/M/d", optionally followed by a time
    // "H:mm" or "H:mm:ss" with an optional "AM" or "PM"; null when the text is not a date or
    // names a year the clock cannot hold (before about 1678 or after about 2261).
    static std::optional<DateTime> DateTimeFromString(std::string_view text) { return persistence_detail::ParseLocal(text); }
    // The date stored under `key`; null when the key is missing or does not hold a date.
    std::optional<DateTime> GetDateTimeFromStore(std::string_view key) const {
        return DateTimeFromString(engine::Prefs::GetString(key));
    }
    // Stores the date as text; null deletes the key.
    void SetDateTimeToStore(std::string_view key, std::optional<DateTime> date) {
        if (!date) {
            engine::Prefs::DeleteKey(key);
            return;
        }
        engine::Prefs::SetString(key, DateTimeToString(*date));
    }
    // Remembers now as the time `action` was last done.
    void DidAction(std::string_view action) { SetDateTimeToStore(action, std::chrono::system_clock::now()); }
    // True when `action` was never done, its stored time is not a date or lies in the future, or
    // more than `minimumGapInSeconds` have passed since it.
    bool ShouldDoAction(std::string_view action, double minimumGapInSeconds) const {
        std::optional<DateTime> last = GetDateTimeFromStore(action);
        DateTime now = std::chrono::system_clock::now();
        if (!last || *last > now) return true;
        return std::chrono::duration<double>(now - *last).count() > minimumGapInSeconds;
    }

protected:
    BasePersistenceManager() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
