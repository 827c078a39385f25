/*
 * Passes text to the platform's clipboard and remembers it, storing it first so that it can be
 * read back even when no clipboard takes it.
 */
#include "engine/io/clipboard.h"

#include "engine/core/log.h"
#include "engine/core/services.h"

namespace engine {

namespace {
// Built on first call, so it does not depend on the order of static initialisation.
std::optional<std::string>& Last() {
    static std::optional<std::string> text;
    return text;
}

const Services::Registration s_reset([] { Last().reset(); });
}  // namespace

bool CopyText(const std::string& text) {
    Last() = text;
    const bool taken = Clipboard::Hand(text);
    Log::Info(std::string(taken ? "copied to the clipboard: " : "no clipboard took: ") + text);
    return taken;
}

const std::optional<std::string>& LastCopied() {
    return Last();
}

}  // namespace engine
