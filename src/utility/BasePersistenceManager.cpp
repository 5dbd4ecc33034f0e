#include "utility/BasePersistenceManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser build's time_t has 32 bits (the years 1901 to 2038 only); the page's Date reaches
// every year the clock holds, in the same zone and with the same summer-time rules.
// clang-format off
EM_JS(double, nyxor_local_to_seconds, (int year, int month, int day, int hour, int minute, int second), {
    const t = new Date(2000, 0, 1, hour, minute, second);
    t.setFullYear(year, month - 1, day);
    return Math.floor(t.getTime() / 1000);
});
EM_JS(void, nyxor_seconds_to_local, (double seconds, int* fields), {
    const t = new Date(seconds * 1000);
    const values = [t.getFullYear(), t.getMonth() + 1, t.getDate(), t.getHours(), t.getMinutes(), t.getSeconds()];
    for (let i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = values[i];
});
// clang-format on
#endif

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers::persistence_detail {

namespace {

// Reads a text from left to right; every read either consumes what it wants or leaves the text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return text_.empty(); }
    void SkipBlanks() {
        while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.front()))) text_.remove_prefix(1);
    }
    bool Take(char c) {
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    bool TakeWord(std::string_view word) {
        if (text_.size() < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[i])) != word[i]) return false;
        text_.remove_prefix(word.size());
        return true;
    }
    // Between `minDigits` and `maxDigits` decimal digits.
    std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t n = 0;
        int value = 0;
        while (n < text_.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text_[n])))
            value = value * 10 + (text_[n++] - '0');
        if (n < minDigits || (n < text_.size() && std::isdigit(static_cast<unsigned char>(text_[n]))))
            return std::nullopt;
        text_.remove_prefix(n);
        return value;
    }

private:
    std::string_view text_;
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool ReadDate(Cursor& in, Fields& f) {
    Cursor monthFirst = in;
    auto m = monthFirst.Number(1, 2);
    if (m && monthFirst.Take('/')) {
        auto d = monthFirst.Number(1, 2);
        if (!d || !monthFirst.Take('/')) return false;
        auto y = monthFirst.Number(4, 4);
        if (!y) return false;
        f = {*y, *m, *d};
        in = monthFirst;
        return true;
    }
    auto y = in.Number(4, 4);
    if (!y) return false;
    char separator = in.Take('-') ? '-' : (in.Take('/') ? '/' : '\0');
    if (!separator) return false;
    auto month = in.Number(1, 2);
    if (!month || !in.Take(separator)) return false;
    auto day = in.Number(1, 2);
    if (!day) return false;
    f = {*y, *month, *day};
    return true;
}

bool ReadTime(Cursor& in, Fields& f) {
    auto h = in.Number(1, 2);
    if (!h || !in.Take(':')) return false;
    auto m = in.Number(2, 2);
    if (!m) return false;
    std::optional<int> s = 0;
    if (in.Take(':') && !(s = in.Number(2, 2))) return false;
    f.hour = *h;
    f.minute = *m;
    f.second = *s;
    in.SkipBlanks();
    bool pm = in.TakeWord("PM");
    if (pm || in.TakeWord("AM")) {
        if (f.hour < 1 || f.hour > 12) return false;
        f.hour = f.hour % 12 + (pm ? 12 : 0);
    }
    return f.hour < 24 && f.minute < 60 && f.second < 60;
}

}  // namespace

std::string FormatLocal(DateTime date) {
#ifdef __EMSCRIPTEN__
    int f[6];
    nyxor_seconds_to_local(static_cast<double>(std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count()), f);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", f[1], f[2], f[0], f[3], f[4], f[5]);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
#else
    std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char buffer[32];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(buffer, n);
#endif
}

std::optional<DateTime> ParseLocal(std::string_view text) {
    Cursor in(text);
    in.SkipBlanks();
    Fields f;
    if (!ReadDate(in, f)) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(f.year), std::chrono::month(static_cast<unsigned>(f.month)),
                                    std::chrono::day(static_cast<unsigned>(f.day))};
    if (!ymd.ok()) return std::nullopt;
    bool timeFollows = in.Take('T');
    in.SkipBlanks();
    if ((timeFollows || !in.AtEnd()) && !ReadTime(in, f)) return std::nullopt;
    in.SkipBlanks();
    if (!in.AtEnd()) return std::nullopt;

#ifdef __EMSCRIPTEN__
    double when = nyxor_local_to_seconds(f.year, f.month, f.day, f.hour, f.minute, f.second);
    if (!(when == when)) return std::nullopt;  // NaN: a date the page's calendar cannot hold
    int64_t seconds = static_cast<int64_t>(when);
#else
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;  // let the zone's rules decide whether summer time applies
    std::time_t made = std::mktime(&local);
    if (made == static_cast<std::time_t>(-1)) return std::nullopt;
    int64_t seconds = made;
#endif
    // The desktop's clock counts nanoseconds in 64 bits: about the years 1678 to 2261. A stored
    // year outside them is no date it can hold, and the browser build (whose clock counts
    // microseconds) keeps to the same years, so that a store reads the same on both.
    constexpr int64_t kNanosecondReach = std::numeric_limits<int64_t>::max() / 1'000'000'000;
    constexpr auto kReach = std::min<int64_t>(
        kNanosecondReach, std::chrono::duration_cast<std::chrono::seconds>(DateTime::duration::max()).count());
    if (seconds > kReach || seconds < -kReach) return std::nullopt;
    return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::seconds(seconds)));
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers::persistence_detail
