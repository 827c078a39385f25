/*
 * Settles the language at start: UseStartLanguage takes the stored choice if it can be read and is
 * listed in Languages(), else the one the given locale tag maps to. StoredLanguage treats an
 * unreadable store as no choice, while StoredLanguageFault examines the same key and says why its
 * value is unusable. Both test against the same list, so they agree on which values count as
 * known.
 */
#include "game/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/io/save_store.h"
#include "engine/ui/language.h"

namespace game {

const std::vector<std::string>& Languages() {
    static const std::vector<std::string> languages = {kFirstLanguage, "en"};
    return languages;
}

namespace {
bool Known(const std::string& language) {
    const auto& known = Languages();
    return std::find(known.begin(), known.end(), language) != known.end();
}
}  // namespace

std::string LanguageOfLocale(std::string_view tag) {
    // The third character must end the language code: "zh-Hant-TW" gives zh, while "zha" and an
    // empty tag give en. The casts matter because tolower is undefined for negative char values.
    const bool chinese =
        tag.size() >= 2 && std::tolower(static_cast<unsigned char>(tag[0])) == 'z' &&
        std::tolower(static_cast<unsigned char>(tag[1])) == 'h' &&
        (tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' || tag[2] == '@');
    return chinese ? "zh" : "en";
}

std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return LanguageOfLocale(value);
    return LanguageOfLocale("");
}

std::optional<std::string> StoredLanguage() {
    // With an error code the check returns false on failure and does not throw, so that too ends
    // as no stored language.
    std::error_code ec;
    if (!std::filesystem::exists(engine::PlayerStoreFile(), ec))
        return std::nullopt;  // made by the first save
    try {
        engine::SaveStore& store = engine::PlayerStore();
        if (!store.KeyExists(kLanguageKey)) return std::nullopt;
        std::string kept = store.LoadText(kLanguageKey);
        if (Known(kept)) return kept;
    } catch (const engine::SaveStoreError&) {
        // An unreadable store is repaired when the game reads its progress; the system's meanwhile.
    }
    return std::nullopt;
}

std::optional<std::string> StoredLanguageFault(engine::SaveStore& store) {
    if (!store.KeyExists(kLanguageKey)) return std::nullopt;
    try {
        if (Known(store.LoadText(kLanguageKey))) return std::nullopt;
        return std::string("not a language the game has");
    } catch (const engine::SaveStoreError& e) {
        return std::string(e.what());
    }
}

void UseStartLanguage(std::string_view system) {
    engine::UseLanguage(StoredLanguage().value_or(LanguageOfLocale(system)), kFirstLanguage);
}

}  // namespace game
