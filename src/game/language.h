#pragma once
// Which language the player reads: the one kept in the progress store when the player chose
// one on the settings card, else the system's (Chinese for any Chinese locale, English for
// every other).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SaveStore;
}

namespace game {

inline constexpr const char* kLanguageKey = "language";
// The game's own texts; every other catalogue is checked against it and falls back to it.
inline constexpr const char* kFirstLanguage = "zh";
const std::vector<std::string>& Languages();

// "zh" for a locale or language tag of Chinese ("zh_CN.UTF-8", "zh-Hant-TW", "zh"), else "en".
std::string LanguageOfLocale(std::string_view tag);
// The desktop's: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string SystemLanguage();

// The language the store keeps, when it keeps one of Languages().
std::optional<std::string> StoredLanguage();
// Why the language `store` keeps cannot be used (unreadable, or none of Languages()); absent
// when it keeps none or one the game has. Such a value is dropped and the system's is used.
std::optional<std::string> StoredLanguageFault(engine::SaveStore& store);
// The store's language, else `system`'s, put to use.
void UseStartLanguage(std::string_view system);

}  // namespace game
