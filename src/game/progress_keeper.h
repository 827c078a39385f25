#pragma once
// The player's progress and the one policy of when and how it reaches the store: every write of
// the game's own keys goes through a commit here, and each commit stores the whole progress as
// held, so nothing owed is ever left behind a later commit and no key is stored ahead of the
// progress it belongs to. Plain: it knows the store, not the scene; telling the player is the
// caller's.

#include <functional>
#include <string>
#include <vector>

#include "game/progress.h"

namespace engine {
class SaveStore;
}

namespace game {

class ProgressKeeper {
public:
    // Saves kept in the same commit as the progress (the first-start marker, a switch).
    using SavesBeside = std::function<void(engine::SaveStore&)>;
    using StoreSource = std::function<engine::SaveStore&()>;

    // The store is asked for at each commit, so a test or a reset can swap it.
    explicit ProgressKeeper(StoreSource store);

    // What the game plays with and shows.
    Progress held;

    // One commit of the held progress, with `beside` and anything owed before it; throws
    // SaveStoreError when the store refuses, and what is owed stays owed.
    void Commit(const SavesBeside& beside = {});
    // Commit; a refusal is logged and answers false, and the caller undoes its change.
    bool TryCommit(const SavesBeside& beside = {});
    // The progress must not be taken back (a win): a store that refuses leaves it owed, to go
    // with the next commit of any kind. False when it is owed now.
    bool CommitOrOwe();
    bool Owed() const { return m_owed; }
    // A step that must run in the next commit before its saves (a copy of the store as found,
    // kept before a repair overwrites it); it stays owed until a commit stores.
    void BeforeNextCommit(SavesBeside step);

private:
    StoreSource m_store;
    bool m_owed = false;
    std::vector<SavesBeside> m_before;
};

}  // namespace game
