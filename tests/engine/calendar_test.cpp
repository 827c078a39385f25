/*
 * Checks the date reader, the day count from 1970-01-01, the weekday and the current date. Fixed
 * dates pin each function at its edges, and one long walk over consecutive days ties DateOfDay,
 * DayNumber, FormatDate and ParseDate together as inverses. The current date is shared state, so
 * the test that sets it also resets it.
 */
#include "engine/core/calendar.h"

#include <gtest/gtest.h>

#include "engine/core/services.h"

namespace {

using engine::Date;

TEST(Calendar, ReadsOnlyRealDatesWrittenInFull) {
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one. The two
    // texts with a plus sign are ten characters long like a real date, so a length check alone
    // would let them in.
    for (const Case& c :
         {Case{"2027-01-05", Date{2027, 1, 5}}, Case{"2028-02-29", Date{2028, 2, 29}},
          Case{"2000-02-29", Date{2000, 2, 29}}, Case{"1970-01-01", Date{1970, 1, 1}},
          Case{"9999-12-31", Date{9999, 12, 31}}, Case{"2027-02-29", std::nullopt},
          Case{"1900-02-29", std::nullopt}, Case{"2027-13-01", std::nullopt},
          Case{"2027-00-10", std::nullopt}, Case{"2027-04-31", std::nullopt},
          Case{"1969-12-31", std::nullopt}, Case{"2027-1-5", std::nullopt}, Case{"2027-01-05 ", std::nullopt},
          Case{"+027-01-05", std::nullopt}, Case{"2027-01-+5", std::nullopt},
          Case{"2027/01/05", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(engine::ParseDate(c.text), c.date) << '"' << c.text << '"';
}

TEST(Calendar, DayNumbersCountEveryDayOnceAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(engine::DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(engine::DayNumber({2000, 3, 1}) - engine::DayNumber({2000, 2, 28}), 2);
    EXPECT_EQ(engine::DayNumber({2100, 3, 1}) - engine::DayNumber({2100, 2, 28}), 1);
    EXPECT_EQ(engine::DayNumber({2027, 1, 1}) - engine::DayNumber({2026, 12, 31}), 1);
    Date previous{1970, 1, 1};
    // Runs through 2400-12-31, more than one whole 400-year leap cycle. The strict less-than also
    // proves that no date comes twice.
    for (int day = 1; day < engine::DayNumber({2401, 1, 1}); ++day) {
        const Date date = engine::DateOfDay(day);
        ASSERT_EQ(engine::DayNumber(date), day) << engine::FormatDate(date);
        ASSERT_EQ(engine::ParseDate(engine::FormatDate(date)), date);
        ASSERT_LT(previous, date);
        previous = date;
    }
    EXPECT_EQ(engine::DateOfDay(-5), (Date{1970, 1, 1})) << "held at the first day read";
}

TEST(Calendar, WeekdaysStartOnMonday) {
    EXPECT_EQ(engine::Weekday({2027, 1, 4}), 0);  // a Monday
    EXPECT_EQ(engine::Weekday({2027, 1, 5}), 1);
    EXPECT_EQ(engine::Weekday({2027, 1, 10}), 6);
    EXPECT_EQ(engine::Weekday({1970, 1, 1}), 3);
    EXPECT_EQ(engine::Weekday({2000, 2, 29}), 1);
}

TEST(Calendar, TodayIsTheDateSetUntilAReset) {
    engine::SetToday(Date{2031, 7, 9});
    EXPECT_EQ(engine::Today(), (Date{2031, 7, 9}));
    engine::Services::ResetAll();
    EXPECT_NE(engine::Today(), (Date{2031, 7, 9})) << "the clock's own date again";
}

}  // namespace
