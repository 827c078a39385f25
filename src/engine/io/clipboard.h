#pragma once
// A line of text handed to the player's clipboard: on the desktop SDL's clipboard (while a
// window is open), in the browser the page's share or clipboard call. The last text handed over
// is kept either way, for the headless driver to read. Main thread.

#include <optional>
#include <string>

namespace engine {

// False when no clipboard took it (headless, or a page without the call).
bool CopyText(const std::string& text);
const std::optional<std::string>& LastCopied();

namespace Clipboard {
// The platform's half of CopyText (clipboard_desktop.cpp, clipboard_browser.cpp).
bool Hand(const std::string& text);
}  // namespace Clipboard

}  // namespace engine
