#include "game/seen_marks.h"

#include "engine/core/log.h"
#include "engine/io/save_store.h"
#include "game/main.h"

namespace game {

bool SeenInSave(const std::string& key) {
    engine::SaveStore& store = engine::PlayerStore();
    if (!store.KeyExists(key)) return false;
    try {
        return store.Load<int>(key) != 0;
    } catch (const engine::SaveStoreError& e) {
        engine::Log::Warning("mark \"" + key + "\" cannot be loaded (" + e.what() +
                             "); what it marks is shown");
        return false;
    }
}

// The mark goes with the progress, never ahead of a win still owed.
void KeepSeen(main& game, const std::string& key) {
    game.tryCommitQuietly([key](engine::SaveStore& store) { store.Save(key, 1); });
}

}  // namespace game
