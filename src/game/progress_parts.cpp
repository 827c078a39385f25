/*
 * Moves the optional parts of the progress between the store and memory, each apart from the rest,
 * so a fault in one leaves the others readable. Loading turns a failure into an entry in the
 * faults and a usable fallback; saving writes just the parts that are held, so a fallback replaces
 * the bad value at the next commit.
 */
#include "game/progress_parts.h"

#include <optional>

#include "engine/io/save_store.h"

namespace game {

// An absent part is skipped, not erased: a key already in the store stays as it is.
void SaveProgressParts(engine::SaveStore& store, const Progress& progress) {
    if (progress.stars) store.SaveText(kLevelStarsKey, EncodeLevelStars(*progress.stars).dump());
    if (progress.lostLevel) store.Save(kLevelLostKey, *progress.lostLevel);
    if (progress.daily) store.SaveText(kDailyRecordKey, EncodeDailyRecord(*progress.daily).dump());
    if (progress.earned) store.SaveText(kCoinsEarnedKey, EncodeCoinsEarned(*progress.earned).dump());
}

namespace {
// The stored text as JSON; absent, with the fault, when it is not JSON at all.
std::optional<nlohmann::json> Stored(engine::SaveStore& store, const char* key, Faults& faults) {
    try {
        // With exceptions off, bad text comes back as a discarded value, so the catch below is
        // left with the store's own errors.
        nlohmann::json value = nlohmann::json::parse(store.LoadText(key), nullptr, false);
        if (value.is_discarded()) {
            faults.emplace_back(key, "not JSON");
            return std::nullopt;
        }
        return value;
    } catch (const engine::SaveStoreError& e) {
        faults.emplace_back(key, e.what());
        return std::nullopt;
    }
}
}  // namespace

// A part that cannot be read at all is held anew (empty, or the earned floor), so the repair
// writes its key over the bad value.
void LoadProgressParts(engine::SaveStore& store, Progress& progress, const PartsCheck& check,
                       Faults& faults) {
    const int level = progress.level;
    if (store.KeyExists(kLevelStarsKey)) {
        ReadStars read;
        if (auto stored = Stored(store, kLevelStarsKey, faults))
            read = ReadLevelStars(*stored, check.tableLevels, level);
        if (read.fault) faults.emplace_back(kLevelStarsKey, *read.fault);
        progress.stars = std::move(read.stars);
    }
    if (store.KeyExists(kLevelLostKey)) {
        try {
            const int lost = store.Load<int>(kLevelLostKey);
            if (std::optional<std::string> why = LostLevelFault(lost, level))
                faults.emplace_back(kLevelLostKey, *why);
            else
                progress.lostLevel = lost;
        } catch (const engine::SaveStoreError& e) {
            faults.emplace_back(kLevelLostKey, e.what());
        }
        // Zero is held instead of absent because SaveProgressParts skips an absent part, which
        // would leave the unusable number in the store.
        if (!progress.lostLevel) progress.lostLevel = 0;  // none
    }
    if (store.KeyExists(kDailyRecordKey)) {
        // The fallback carries no fault of its own: when Stored fails it has already reported the
        // key, so nothing is added twice.
        ReadDaily read{DailyRecord{{}, check.today}, std::nullopt};
        if (auto stored = Stored(store, kDailyRecordKey, faults))
            read = ReadDailyRecord(*stored, check.today);
        if (read.fault) faults.emplace_back(kDailyRecordKey, *read.fault);
        progress.daily = std::move(read.record);
    }
    if (store.KeyExists(kCoinsEarnedKey)) {
        // The floor serves twice: as the amount held when the text cannot be read, and as an input
        // to ReadCoinsEarned when it can.
        const int floor = WinsPaidBelow(level, check.lastLevel, check.recordOf);
        ReadEarned read{CoinsEarned{floor, false}, std::nullopt};
        if (auto stored = Stored(store, kCoinsEarnedKey, faults)) read = ReadCoinsEarned(*stored, floor);
        if (read.fault) faults.emplace_back(kCoinsEarnedKey, *read.fault);
        progress.earned = read.earned;
    }
}

}  // namespace game
