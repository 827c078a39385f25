/*
 * Reads both catalogues before Texts switches to them, and only then relabels the running engine's
 * scene, if there is one; equal languages share a single read.
 */
#include "engine/ui/language.h"

#include "engine/core/engine.h"
#include "engine/core/texts.h"
#include "engine/io/catalogue_file.h"
#include "engine/ui/widgets.h"

namespace engine {

void UseLanguage(const std::string& language, const std::string& fallback) {
    Catalogue chosen = ReadCatalogue(language);
    Catalogue first = language == fallback ? chosen : ReadCatalogue(fallback);
    Texts::Use(language, std::move(chosen), std::move(first));
    if (Engine* engine = Engine::Current()) Relabel(engine->Root());
}

}  // namespace engine
