#pragma once
// One enciphered save file on disk: the inner document under a fresh DES key and vector, the
// key and vector under the device's RSA key pair, all three in the outer bundle. Writing
// replaces the file atomically, so a failed or interrupted save leaves the previous file whole.
// A save file lies in the persistent data folder and is never reached through a link out of it.
// Knows nothing of boxes or threads.

#include <filesystem>

#include "savedata/save_documents.h"

namespace Utils::SaveFile {

// Throws SaveDataError naming the file; the file is either the new one or untouched.
void Write(const std::filesystem::path& path, const SaveDataText& text);

// Throws SaveDataError naming the file when it is missing, unreadable or cannot be deciphered.
SaveDataText Read(const std::filesystem::path& path);

}  // namespace Utils::SaveFile
