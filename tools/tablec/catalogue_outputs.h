#pragma once
// What the build makes of the checked catalogues besides shipping them: the page's own texts,
// which it shows before the program runs, and every character the texts hold, which the fonts
// the game ships must draw.

#include <optional>
#include <string>
#include <vector>

#include "catalogue_check.h"
#include "diagnostics.h"

namespace tablec {

// The keys the page shows itself: the app's name and every "page." key.
bool IsPageKey(const std::string& key);

// {"zh": {"app.name": "...", "page.loading": "...", ...}, "en": {...}}: each language's page
// texts, as JSON. A page key with plural forms is reported (the page fills none) and the result
// is then absent.
std::optional<std::string> PageTexts(const std::vector<CheckedCatalogue>& catalogues,
                                     Diagnostics& diagnostics);

// Every character of every text of every catalogue, once each in code point order, as UTF-8.
std::string TextCharacters(const std::vector<CheckedCatalogue>& catalogues);

}  // namespace tablec
