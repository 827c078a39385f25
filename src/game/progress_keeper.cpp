/*
 * Writes the held progress to the store in one batch and remembers what a refusing store left
 * undone. Commit does the writing and lets the store's error through; TryCommit and CommitOrOwe
 * wrap it and differ in what a refusal means: a change for the caller to undo, or one that stays
 * held and owed.
 */
#include "game/progress_keeper.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/io/save_store.h"
#include "game/progress_parts.h"
#include "game/progress_rules.h"

namespace game {

ProgressKeeper::ProgressKeeper(StoreSource store) : m_store(std::move(store)) {}

// Only an outermost batch reaches the disk; one inside another's commits nothing yet.
void ProgressKeeper::Commit(const SavesBeside& beside) {
    engine::SaveStore& store = m_store();
    engine::SaveStore::Batch batch(store);
    // Queued steps run ahead of the saves, so they see the stored values before this commit
    // replaces them. If one throws, the list is untouched and runs again next time.
    for (auto& step : m_before) step(store);
    if (beside) beside(store);
    store.Save(kProgressKeys[0], held.level);
    store.Save(kProgressKeys[1], held.gold);
    store.Save(kProgressKeys[2], held.cats);
    store.Save(kProgressKeys[3], held.toys);
    store.Save(kProgressKeys[4], held.backgrounds);
    SaveProgressParts(store, held);
    batch.Commit();
    // Inside another's batch the debt stays, since the outer one may still fail.
    if (!batch.Outer()) return;
    m_owed = false;
    m_before.clear();
}

bool ProgressKeeper::TryCommit(const SavesBeside& beside) {
    try {
        Commit(beside);
        return true;
    } catch (const engine::SaveStoreError& e) {
        engine::Log::Error(std::string("a change cannot be saved (") + e.what() + "); it is not made");
        return false;
    }
}

bool ProgressKeeper::CommitOrOwe() {
    try {
        Commit();
        return true;
    } catch (const engine::SaveStoreError& e) {
        engine::Log::Error(std::string("the progress cannot be saved now (") + e.what() +
                           "); it is kept and saved with the next save, a pause or the quit");
        m_owed = true;
        return false;
    }
}

void ProgressKeeper::BeforeNextCommit(SavesBeside step) {
    m_before.push_back(std::move(step));
    m_owed = true;
}

}  // namespace game
