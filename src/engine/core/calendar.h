#pragma once
// Calendar dates of the player's own time zone: written and read as YYYY-MM-DD, counted as day
// numbers (consecutive days differ by one), with their weekday; and today's date, from the
// clock unless a date was set (a test, or the --date option). Knows nothing of what a day means.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend auto operator<=>(const Date&, const Date&) = default;
};

// Years the game reads and writes: four digits, from the clock's own epoch on.
inline constexpr int kFirstYear = 1970;
inline constexpr int kLastYear = 9999;

int DaysInMonth(int year, int month);
// Exactly "YYYY-MM-DD" naming a real date of kFirstYear..kLastYear; absent otherwise.
std::optional<Date> ParseDate(std::string_view text);
std::string FormatDate(const Date& date);

// Days since 1970-01-01 (day 0), and back; the date of a day number is clamped into the years
// above.
int DayNumber(const Date& date);
Date DateOfDay(int dayNumber);
// 0 for Monday .. 6 for Sunday.
int Weekday(const Date& date);

// Today in the local time zone, or the date set; a reset forgets the date set.
Date Today();
void SetToday(std::optional<Date> date);

}  // namespace engine
