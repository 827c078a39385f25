// Any text as a stored optional part of the progress (the stars, the daily record, the coins
// earned) or as a date: read or refused part by part, never a crash; whatever is kept encodes to
// a value that reads back the same with no fault, and a date read writes back as its text.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/calendar.h"
#include "game/coins_earned.h"
#include "game/daily_record.h"
#include "game/level_stars.h"

namespace {
constexpr int kToday = 20'833;  // 2027-01-15
const std::set<int> kTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kLevel = 6;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<engine::Date> date = engine::ParseDate(text))
        Check(engine::FormatDate(*date) == text);

    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    const game::ReadStars stars = game::ReadLevelStars(j, kTable, kLevel);
    const game::ReadStars starsAgain =
        game::ReadLevelStars(game::EncodeLevelStars(stars.stars), kTable, kLevel);
    Check(!starsAgain.fault && starsAgain.stars == stars.stars);

    const game::ReadDaily daily = game::ReadDailyRecord(j, kToday);
    const game::ReadDaily dailyAgain = game::ReadDailyRecord(game::EncodeDailyRecord(daily.record), kToday);
    Check(!dailyAgain.fault && dailyAgain.record == daily.record);

    const game::ReadEarned earned = game::ReadCoinsEarned(j, 0);
    const game::ReadEarned earnedAgain = game::ReadCoinsEarned(game::EncodeCoinsEarned(earned.earned), 0);
    Check(!earnedAgain.fault && earnedAgain.earned == earned.earned);
    return 0;
}
