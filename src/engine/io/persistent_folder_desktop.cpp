/*
 * Both hooks do nothing here; stores journal in WAL mode.
 */
#include "engine/io/persistent_folder.h"

namespace engine::PersistentFolder {

void Changed() {}

void AskToKeep() {}

const char* JournalMode() {
    return "WAL";
}

}  // namespace engine::PersistentFolder
