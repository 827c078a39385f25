#pragma once
// The days whose daily board the player won, and the streaks they make. A day counts once,
// and only forward: a win counts (it pays and is marked) on a day not won yet and later than
// every day won, so a clock set back never pays a day twice nor fills a missed day, and a
// clock set forward marks only the days actually won. The streak is the run of consecutive won
// days ending on the last one, still current while that day is today or yesterday (or after
// today: the clock was set back, which breaks nothing). Rules and the stored form only.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Far beyond a lifetime of daily play; a longer list keeps its latest days.
inline constexpr std::size_t kDailyDaysBound = 36600;

struct DailyRecord {
    std::vector<int> won;  // day numbers (engine::DayNumber), rising
    int seen = 0;          // the latest day a win was recorded on, by the clock then
    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

struct Streak {
    int current = 0;
    int longest = 0;
};

bool WonOn(const DailyRecord& record, int day);
bool Counts(const DailyRecord& record, int today);
// Marks `today` won; only when it Counts.
void RecordWin(DailyRecord& record, int today);
Streak StreakOn(const DailyRecord& record, int today);

// Stored as {"won": ["2027-01-05", ...], "seen": "2027-01-07"}.
nlohmann::json EncodeDailyRecord(const DailyRecord& record);
struct ReadDaily {
    DailyRecord record;
    std::optional<std::string> fault;
};
// Keeps every readable day up to the later of today and the record's own latest day; a day
// after both is in the future and dropped, as are unreadable, repeated and surplus days.
ReadDaily ReadDailyRecord(const nlohmann::json& stored, int today);

}  // namespace game
