#pragma once
// The catalogues of the game's texts, one .po file per language, checked against each other:
// each reads (engine/core/catalogue.h), and every key is in all of them, as a plain text in all
// or with plural forms in all, naming the same {values}.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "engine/core/catalogue.h"

namespace tablec {

struct CheckedCatalogue {
    std::filesystem::path file;
    std::string language;  // the file's stem: zh.po is "zh"
    engine::Catalogue catalogue;
    std::vector<std::uint8_t> bytes;  // as read, shipped unchanged
};

// The catalogues of `files`, the first the language every other is checked against; absent
// with each fault reported when any is wrong.
std::optional<std::vector<CheckedCatalogue>> CheckCatalogues(const std::vector<std::filesystem::path>& files,
                                                             Diagnostics& diagnostics);

}  // namespace tablec
