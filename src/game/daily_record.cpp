/*
 * Keeps a rising list of won day numbers, derives streaks from it and turns it to and from JSON. A
 * win is appended only when it is later than the last day held, so the list stays sorted and free
 * of repeats, which the binary search and the streak count both rely on. Reading restores that
 * order from whatever was stored and reports the first problem found, while still returning a
 * record.
 */
#include "game/daily_record.h"

#include <algorithm>

#include "engine/core/calendar.h"

namespace game {

bool WonOn(const DailyRecord& record, int day) {
    return std::binary_search(record.won.begin(), record.won.end(), day);
}

bool Counts(const DailyRecord& record, int today) {
    return record.won.empty() || today > record.won.back();
}

void RecordWin(DailyRecord& record, int today) {
    if (!Counts(record, today)) return;
    record.won.push_back(today);
    // The latest day can already be ahead of the last win: with seen 12 and a win on day 10, seen
    // stays 12.
    record.seen = std::max(record.seen, today);
}

Streak StreakOn(const DailyRecord& record, int today) {
    Streak s;
    int run = 0;
    for (std::size_t i = 0; i < record.won.size(); ++i) {
        // Won days 3, 4, 5, 9 give runs 1, 2, 3, 1, so longest is 3 and the run left over belongs
        // to the last day. On day 10 that run is current; on day 11 current stays 0.
        run = i > 0 && record.won[i] == record.won[i - 1] + 1 ? run + 1 : 1;
        s.longest = std::max(s.longest, run);
    }
    if (!record.won.empty() && record.won.back() >= today - 1) s.current = run;
    return s;
}

nlohmann::json EncodeDailyRecord(const DailyRecord& record) {
    // An explicit array, since a default json value is null and an empty record would then read
    // back as not a list.
    nlohmann::json won = nlohmann::json::array();
    for (int day : record.won) won.push_back(engine::FormatDate(engine::DateOfDay(day)));
    return {{"won", won}, {"seen", engine::FormatDate(engine::DateOfDay(record.seen))}};
}

ReadDaily ReadDailyRecord(const nlohmann::json& stored, int today) {
    ReadDaily read;
    read.record.seen = today;
    const auto fault = [&](std::string why) {
        if (!read.fault) read.fault = std::move(why);
    };
    if (!stored.is_object()) {
        read.fault = "the daily record is not an object";
        return read;
    }
    for (auto& [key, value] : stored.items())
        if (key != "won" && key != "seen") fault("the daily record has an unknown part \"" + key + "\"");
    const auto seen = stored.find("seen");
    const std::optional<engine::Date> seenDate = seen != stored.end() && seen->is_string()
                                                     ? engine::ParseDate(seen->get<std::string>())
                                                     : std::nullopt;
    if (!seenDate) fault("the daily record's latest day is missing or no date");
    if (seenDate) read.record.seen = engine::DayNumber(*seenDate);
    // With today 100 and seen 103, day 102 is kept and day 104 dropped.
    const int latest = std::max(today, read.record.seen);

    const auto won = stored.find("won");
    if (won == stored.end() || !won->is_array()) {
        fault("the daily record's days are not a list");
        return read;
    }
    std::vector<int>& days = read.record.won;
    for (auto& entry : *won) {
        const std::optional<engine::Date> date =
            entry.is_string() ? engine::ParseDate(entry.get<std::string>()) : std::nullopt;
        if (!date) {
            fault("the daily record holds " + entry.dump() + ", which is no date");
            continue;
        }
        const int day = engine::DayNumber(*date);
        if (day > latest) {
            fault("the daily record holds " + engine::FormatDate(*date) + ", which is in the future");
            continue;
        }
        if (!days.empty() && day <= days.back()) fault("the daily record's days do not rise");
        days.push_back(day);
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.size() > kDailyDaysBound) {
        fault("the daily record holds more days than any play could");
        // The days are sorted by now, so the front holds the oldest.
        days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(kDailyDaysBound));
    }
    if (!days.empty()) read.record.seen = std::max(read.record.seen, days.back());
    return read;
}

}  // namespace game
