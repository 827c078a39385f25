#pragma once
// How the persistent data folder outlives the program. On the desktop a flushed file is kept by
// the disk; nothing more is needed. In the browser the folder is the page's copy in memory of
// its IndexedDB: after each change the page writes the copy back, once the frame has ended.

namespace engine::PersistentFolder {

// After a committed transaction or a written, renamed or removed file in the folder. Any thread.
void Changed();

// The SQLite journal mode of stores in the folder.
const char* JournalMode();

}  // namespace engine::PersistentFolder
