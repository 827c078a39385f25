#include <emscripten/emscripten.h>

#include "engine/io/persistent_folder.h"

namespace engine::PersistentFolder {

void Changed() {
    // The page's script (web/persist.js) coalesces the requests of one frame into one write-back.
    EM_ASM({
        if (Module.persistSaveFolder) Module.persistSaveFolder();
    });
}

// WAL keeps its index in shared memory, which the browser's file system cannot map; the rollback
// journal needs only plain files, and a write-back never falls inside a transaction.
const char* JournalMode() {
    return "DELETE";
}

}  // namespace engine::PersistentFolder
