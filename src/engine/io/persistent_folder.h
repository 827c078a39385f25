#pragma once
// How the persistent data folder outlives the program. On the desktop a flushed file is kept by
// the disk; nothing more is needed. In the browser the folder is the page's copy in memory of
// its IndexedDB: after each change the page writes the copy back once the frame's code has run.

namespace engine::PersistentFolder {

// After a committed transaction or a written, renamed or removed file in the folder. Any thread.
void Changed();

// Asks the platform to keep the save folder from eviction; nothing on the desktop.
void AskToKeep();

// The SQLite journal mode of stores in the folder.
const char* JournalMode();

}  // namespace engine::PersistentFolder
