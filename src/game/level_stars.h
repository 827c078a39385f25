#pragma once
// Stars: each won level keeps its best, 1 to 3. One for the win; one for a winning board on
// which no hint was shown; one when no board of the level was lost, restarted or left after a
// drop since the level was first started (a take-back or the same board again both follow a
// loss; a replay counts from its own start). A replay that betters the best pays
// kCoinsPerNewStar for each star it adds. Rules and the stored form only: no store, no scene.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace game {

inline constexpr int kMaxStars = 3;
inline constexpr int kCoinsPerNewStar = 10;

using LevelStars = std::map<int, int>;  // level -> its best stars

int StarsFor(bool hintShown, bool lostBefore);
// Keeps the better of the best held and `earned`; answers the stars that adds.
int KeepBest(LevelStars& stars, int level, int earned);
int TotalStars(const LevelStars& stars);

// Stored as an object of level number -> stars: {"1": 3, "2": 1}.
nlohmann::json EncodeLevelStars(const LevelStars& stars);

struct ReadStars {
    LevelStars stars;
    std::optional<std::string> fault;  // why some of it was dropped
};
// Keeps the stars of levels won (of the table, below `levelId`), each 1 to 3.
ReadStars ReadLevelStars(const nlohmann::json& stored, const std::set<int>& tableLevels, int levelId);

// The level whose third star is already lost: one reached (1 .. levelId), or 0 for none; one
// below `levelId` was won since and means nothing more.
std::optional<std::string> LostLevelFault(int lostLevel, int levelId);

}  // namespace game
