/*
 * Looks up text by key in the chosen catalogue, then in the fallback, and fills in the arguments.
 * Use swaps both catalogues under the lock that Get searches them under, so a lookup sees a
 * matching pair.
 */
#include "engine/core/texts.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/services.h"

namespace engine::Texts {

namespace {

struct State {
    std::string language;
    Catalogue chosen, fallback;
    std::uint64_t generation = 0;
    std::set<std::string, std::less<>> warned;  // each missing key is logged once
};

std::mutex s_lock;  // texts are read by the log window's thread as well
State s_state;

const Services::Registration s_reset([] {
    const std::lock_guard hold(s_lock);
    // The count outlives the reset and moves on: 5 becomes 6, not 0, so a reader that remembered 5
    // sees a change.
    const std::uint64_t generation = s_state.generation;
    s_state = State{};
    s_state.generation = generation + 1;
});

}  // namespace

void Use(std::string language, Catalogue chosen, Catalogue fallback) {
    const std::lock_guard hold(s_lock);
    s_state.language = std::move(language);
    s_state.chosen = std::move(chosen);
    s_state.fallback = std::move(fallback);
    s_state.warned.clear();
    ++s_state.generation;
}

const std::string& Language() {
    return s_state.language;
}

std::uint64_t Generation() {
    const std::lock_guard hold(s_lock);
    return s_state.generation;
}

std::string Get(std::string_view key, const TextArgs& args) {
    std::unique_lock hold(s_lock);
    if (const CatalogueEntry* entry = s_state.chosen.Find(key))
        return Fill(s_state.chosen.FormFor(*entry, args), args);
    // True only on the key's first miss since the last Use or reset, which keeps repeated lookups
    // from flooding the log.
    const bool first = s_state.warned.emplace(key).second;
    if (const CatalogueEntry* entry = s_state.fallback.Find(key)) {
        std::string text = Fill(s_state.fallback.FormFor(*entry, args), args);
        // Copied under the lock, as Use may replace it after the unlock. Logging while holding
        // this non-recursive mutex could deadlock if a sink called Get.
        const std::string language = s_state.language;
        hold.unlock();
        if (first)
            Log::Warning("text \"" + std::string(key) + "\" is missing in " + language +
                         "; shown from the fallback");
        return text;
    }
    hold.unlock();
    if (first) Log::Error("text \"" + std::string(key) + "\" is in no catalogue");
    return std::string(key);
}

bool Has(std::string_view key) {
    const std::lock_guard hold(s_lock);
    return s_state.chosen.Find(key) || s_state.fallback.Find(key);
}

}  // namespace engine::Texts
