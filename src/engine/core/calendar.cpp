/*
 * Converts between calendar dates, their text and a running day count, and tells today's date.
 * DayNumber and DateOfDay are inverses within the supported years, and Weekday and the clamping in
 * Today build on them. A date given to SetToday is shared state that overrides the clock until it
 * is cleared or the registered reset runs.
 */
#include "engine/core/calendar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/services.h"
#include "engine/core/text.h"

namespace engine {

namespace {
// Built on first use, so start-up code in other files can call it without depending on
// initialization order.
std::optional<Date>& SetDate() {
    static std::optional<Date> date;
    return date;
}

const Services::Registration s_reset([] { SetDate().reset(); });

bool Leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the first of March of the year before each 400-year era, as in the
// proleptic Gregorian calendar.
constexpr int kEpochShift = 719468;
}  // namespace

// An impossible month has 0 days, so ParseDate refuses every day in it without testing the month
// itself.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

std::optional<Date> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Testing each character keeps out signs and blanks, such as "+197", whatever ParseInt would
    // accept.
    const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        const std::string_view part = text.substr(from, count);
        if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return ParseInt(part);
    };
    const auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    if (!year || !month || !day || *year < kFirstYear || *year > kLastYear) return std::nullopt;
    if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    return Date{*year, *month, *day};
}

std::string FormatDate(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Counts years from March, so a leap day falls at the end of its year and January and February
// belong to the year before. For 1970-01-01: y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
// 135080; 584388 + 135080 - 719468 gives 0.
int DayNumber(const Date& date) {
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - kEpochShift;
}

Date DateOfDay(int dayNumber) {
    const int first = DayNumber(Date{kFirstYear, 1, 1});
    const int last = DayNumber(Date{kLastYear, 12, 31});
    const int z = std::clamp(dayNumber, first, last) + kEpochShift;
    const int era = z / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days so that 365 divides evenly: for day 0, (135080 - 92 + 3 - 0) / 365
    // gives 369.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return Date{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int Weekday(const Date& date) {
    // 1970-01-01 was a Thursday (3, counting Monday as 0).
    return ((DayNumber(date) % 7) + 7 + 3) % 7;
}

Date Today() {
    if (SetDate()) return *SetDate();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time the answer is the default date, 1970-01-01.
    if (!localtime_r(&now, &local)) return Date{};
    const Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return DateOfDay(DayNumber(today));  // a clock outside the years read is held at their ends
}

void SetToday(std::optional<Date> date) {
    SetDate() = date;
}

}  // namespace engine
