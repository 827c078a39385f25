#pragma once
// The game's sounds by resource path (written by sfxgen at build time) and the one call that
// plays them. The engine's sound service decides whether they are heard; it keeps a record of
// each play either way.

#include <string>
#include <string_view>

namespace game::Sounds {

inline constexpr const char* kTap = "sfx/tap";
inline constexpr const char* kPick = "sfx/pick";
inline constexpr const char* kCatSatisfied = "sfx/cat_satisfied";
inline constexpr const char* kCatOverfilled = "sfx/cat_overfilled";
inline constexpr const char* kWin = "sfx/win";
inline constexpr const char* kLose = "sfx/lose";
inline constexpr const char* kCoins = "sfx/coins";
inline constexpr const char* kPurchase = "sfx/purchase";
inline constexpr const char* kRefusal = "sfx/refusal";
inline constexpr const char* kReveal = "sfx/reveal";
inline constexpr const char* kMusic = "music/calm";

// Each ball kind lands with a sound of its own.
std::string Drop(int kind);

void Play(std::string_view path);

}  // namespace game::Sounds
