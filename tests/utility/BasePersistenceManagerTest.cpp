/*
 * Checks typed settings kept in engine::Prefs, the text form of dates, and the limit on how often
 * an action may run. The three build on each other: an action's last time is stored as a date, and
 * a date is stored as a string under its key. The settings object is a single shared instance and
 * the store outlives a test, so the fixture empties the store before and after each test. Tests
 * that just convert dates use no fixture of the engine.
 */
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Prefs.h"
#include "utility/BasePersistenceManager.h"

using BrisvaldDigital::Tessarin::Plimsy::Helpers::BasePersistenceManager;
using namespace std::chrono_literals;

namespace {

// The class passes itself as the template argument, so that Instance() hands back a TestSettings
// and not the base.
class TestSettings : public BasePersistenceManager<TestSettings> {};
using DateTime = TestSettings::DateTime;

// A local time, to the second.
DateTime Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2019 becomes 119 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out for itself whether summer time applies on that date.
    // A fixed 0 could shift summer dates by an hour.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

DateTime NowToTheSecond() {
    // The stored text has no fractions of a second, so a time that kept them would not compare
    // equal after being read back.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

class BasePersistenceManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the engine fixture is set up, and removes keys that an earlier test may have
        // left.
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        // Empties the store while the engine fixture is still up, hence before the base TearDown.
        engine::Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    TestSettings& settings = TestSettings::Instance();
};

TEST_F(BasePersistenceManagerTest, InstanceIsMadeOnceAndKept) {
    EXPECT_EQ(&TestSettings::Instance(), &settings);
}

TEST_F(BasePersistenceManagerTest, SettersWriteToTheStore) {
    settings.SetStoredInt("count", 7);
    settings.SetStoredFloat("volume", 0.25f);
    settings.SetStoredString("name", "Nyxor");
    settings.SetStoredBool("on", true);
    settings.SetStoredBool("off", false);
    EXPECT_EQ(engine::Prefs::GetInt("count"), 7);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::Prefs::GetString("name"), "Nyxor");
    // Booleans are kept as the integers 1 and 0, which is why they are read back here with GetInt.
    EXPECT_EQ(engine::Prefs::GetInt("on"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("off"), 0);
}

struct BoolCase {
    const char* name;
    // Without a value the key is not written at all, so the default decides.
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
};

// Adds the parameter interface to the existing fixture. TestWithParam would bring in a second
// testing::Test base.
class GetStoredBoolTest : public BasePersistenceManagerTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(GetStoredBoolTest, TrueOnlyForAStoredOne) {
    const BoolCase& c = GetParam();
    if (c.stored) engine::Prefs::SetInt("flag", *c.stored);
    EXPECT_EQ(settings.GetStoredBool("flag", c.defaultValue), c.expected);
}

// A stored number beats the default, and just 1 reads as true: a stored 2 with default true gives
// false, not the default.
INSTANTIATE_TEST_SUITE_P(Cases, GetStoredBoolTest,
                         ::testing::Values(BoolCase{"MissingDefaultTrue", std::nullopt, true, true},
                                           BoolCase{"MissingDefaultFalse", std::nullopt, false, false},
                                           BoolCase{"OneBeatsDefaultFalse", 1, false, true},
                                           BoolCase{"ZeroBeatsDefaultTrue", 0, true, false},
                                           BoolCase{"TwoIsNotTrue", 2, true, false},
                                           BoolCase{"MinusOneIsNotTrue", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- dates ----

TEST_F(BasePersistenceManagerTest, DatesAreWrittenMonthFirstWithA24HourClock) {
    EXPECT_EQ(TestSettings::DateTimeToString(Local(2019, 3, 7, 14, 5, 9)), "03/07/2019 14:05:09");
    EXPECT_EQ(TestSettings::DateTimeToString(Local(2024, 12, 31, 0, 0, 0)), "12/31/2024 00:00:00");
}

struct DateCase {
    const char* text;
    // No value means that the text must be refused.
    std::optional<DateTime> expected;
};

class DateTimeFromStringTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeFromStringTest, ReadsDatesAndRefusesTheRest) {
    EXPECT_EQ(TestSettings::DateTimeFromString(GetParam().text), GetParam().expected) << GetParam().text;
}

// The accepted texts cover month-first and year-first dates, a missing time or seconds, and a
// 12-hour clock, where 2:05:09 PM is 14:05:09 and 12:00:00 am is hour 0. The refused ones include
// dates that do not exist, such as 29 February 2023, an hour of 13 with PM, a two-digit year,
// trailing words and mixed separators.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeFromStringTest,
    ::testing::Values(DateCase{"03/07/2019 14:05:09", Local(2019, 3, 7, 14, 5, 9)},
                      DateCase{"3/7/2019 14:05", Local(2019, 3, 7, 14, 5, 0)},
                      DateCase{"3/7/2019 2:05:09 PM", Local(2019, 3, 7, 14, 5, 9)},
                      DateCase{"3/7/2019 12:00:00 am", Local(2019, 3, 7, 0, 0, 0)},
                      DateCase{"  03/07/2019  ", Local(2019, 3, 7, 0, 0, 0)},
                      DateCase{"2019-03-07T14:05:09", Local(2019, 3, 7, 14, 5, 9)},
                      DateCase{"2019/03/07 14:05:09", Local(2019, 3, 7, 14, 5, 9)},
                      DateCase{"02/29/2024 10:00:00", Local(2024, 2, 29, 10, 0, 0)},
                      DateCase{"", std::nullopt},
                      DateCase{"yesterday", std::nullopt},
                      DateCase{"13/01/2019 10:00:00", std::nullopt},
                      DateCase{"02/29/2023 10:00:00", std::nullopt},
                      DateCase{"03/07/2019 24:00:00", std::nullopt},
                      DateCase{"03/07/2019 10:60", std::nullopt},
                      DateCase{"03/07/2019 13:00 PM", std::nullopt},
                      DateCase{"03/07/19 10:00:00", std::nullopt},
                      DateCase{"03/07/2019 10:00:00 later", std::nullopt},
                      DateCase{"2019-03/07", std::nullopt},
                      // The clock holds about the years 1678 to 2261; a store may hold any year.
                      DateCase{"03/07/2419", std::nullopt},
                      DateCase{"12/31/9999 23:59:59", std::nullopt},
                      DateCase{"0001-01-01", std::nullopt},
                      DateCase{"01/01/1000 10:00", std::nullopt}));

// Years the clock holds beyond a 32-bit time_t's 1901 to 2038 (the browser build's): each reads as
// a date, writes back as the same text, and the dates keep their order.
TEST(DateTimeReachTest, EveryYearTheClockHoldsReadsBackAsWrittenAndInOrder) {
    // Taken as UTC, the second and fourth texts lie one second outside the range of a signed
    // 32-bit time_t, which runs from 20:45:52 on 13 December 1901 to 03:14:07 on 19 January 2038.
    // The 2104 entry is a leap day beyond 2100, which is not a leap year.
    const char* texts[] = {"01/01/1678 00:00:00", "12/13/1901 20:45:51", "06/15/1950 12:00:00", "01/19/2038 03:14:08",
                           "03/07/2039 10:00:00", "07/01/2100 12:30:00", "02/29/2104 00:00:01", "12/31/2261 23:59:59"};
    std::optional<DateTime> before;
    for (const char* text : texts) {
        std::optional<DateTime> date = TestSettings::DateTimeFromString(text);
        ASSERT_TRUE(date.has_value()) << text;
        EXPECT_EQ(TestSettings::DateTimeToString(*date), text);
        if (before) {
            // The texts are listed in rising order, so a date that wrapped round to another year
            // would break this comparison.
            EXPECT_LT(*before, *date) << text;
        }
        before = date;
    }
    // A whole day apart, whatever the year (no summer-time change falls on 1 and 2 January).
    for (const char* year : {"1700", "2019", "2200"}) {
        auto first = TestSettings::DateTimeFromString(std::string("01/01/") + year + " 12:00:00");
        auto second = TestSettings::DateTimeFromString(std::string("01/02/") + year + " 12:00:00");
        ASSERT_TRUE(first && second) << year;
        EXPECT_EQ(*second - *first, std::chrono::hours(24)) << year;
    }
}

TEST_F(BasePersistenceManagerTest, StoredDatesReadBackToTheSecond) {
    DateTime now = NowToTheSecond();
    settings.SetDateTimeToStore("when", now);
    EXPECT_EQ(engine::Prefs::GetString("when"), TestSettings::DateTimeToString(now));
    EXPECT_EQ(settings.GetDateTimeFromStore("when"), now);

    // Storing no date removes the key instead of writing some text for it, so the later read finds
    // nothing.
    settings.SetDateTimeToStore("when", std::nullopt);
    EXPECT_FALSE(engine::Prefs::HasKey("when"));
    EXPECT_EQ(settings.GetDateTimeFromStore("when"), std::nullopt);
}

// ---- actions ----

enum class Stored { Nothing, NotADate, AnHourAhead, HundredSecondsAgo };

struct ActionCase {
    const char* name;
    Stored stored;
    // The gap is in seconds: 100 seconds after the last time, a gap of 50 has passed and one of
    // 200 has not.
    double gap;
    bool expected;
};

class ShouldDoActionTest : public BasePersistenceManagerTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ShouldDoActionTest, AllowsTheActionOncePerGap) {
    const ActionCase& c = GetParam();
    switch (c.stored) {
        case Stored::Nothing: break;
        // The string is present but does not parse as a date. The action is then expected to be
        // allowed, as if it had never been done.
        case Stored::NotADate: settings.SetStoredString("rate", "soon"); break;
        // With this time the elapsed span is about -3600 seconds, far below the case's gap of
        // 86400, so a bare comparison would refuse the action. The case expects it to be allowed,
        // so that a clock set back does not block it.
        case Stored::AnHourAhead: settings.SetDateTimeToStore("rate", NowToTheSecond() + 1h); break;
        // 100 seconds lies well away from both gaps tried, so the rounding to seconds and a slow
        // run do not change the outcome.
        case Stored::HundredSecondsAgo: settings.SetDateTimeToStore("rate", NowToTheSecond() - 100s); break;
    }
    EXPECT_EQ(settings.ShouldDoAction("rate", c.gap), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShouldDoActionTest,
                         ::testing::Values(ActionCase{"NeverDone", Stored::Nothing, 3600, true},
                                           ActionCase{"NotADate", Stored::NotADate, 3600, true},
                                           ActionCase{"StoredTimeInTheFuture", Stored::AnHourAhead, 3600 * 24, true},
                                           ActionCase{"GapHasPassed", Stored::HundredSecondsAgo, 50, true},
                                           ActionCase{"GapNotYetPassed", Stored::HundredSecondsAgo, 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BasePersistenceManagerTest, DidActionHoldsTheActionBackForTheGap) {
    settings.DidAction("rate");
    // The time is stored under the action's own name, as a date text that can be parsed again.
    EXPECT_TRUE(TestSettings::DateTimeFromString(engine::Prefs::GetString("rate")));
    EXPECT_FALSE(settings.ShouldDoAction("rate", 60));
    // Each name has its own time, so an action done under one name does not hold back another.
    EXPECT_TRUE(settings.ShouldDoAction("other", 60));
}

}  // namespace
