#include <emscripten/emscripten.h>

#include "engine/io/persistent_folder.h"

namespace engine::PersistentFolder {

void Changed() {
    // The page's script (web/persist.js) coalesces the requests of one frame into one write-back.
    EM_ASM({
        if (Module.persistSaveFolder) Module.persistSaveFolder();
    });
}

// The page's script asks the browser once per page life and takes a refusal quietly.
void AskToKeep() {
    EM_ASM({
        if (Module.keepSaveFolder) Module.keepSaveFolder();
    });
}

// The page writes back whole files: under WAL a commit would copy the growing log (up to a
// thousand pages between checkpoints) and its shared-memory index, which the browser's file
// system only emulates. The rollback journal leaves one small file per commit, and a write-back
// never falls inside a transaction.
const char* JournalMode() {
    return "DELETE";
}

}  // namespace engine::PersistentFolder
