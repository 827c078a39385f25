#pragma once
// The texts the player reads, in the language chosen: the one home of the catalogues in use. A
// key the chosen catalogue lacks is shown from the fallback catalogue (the game's first
// language) and logged once; a key neither has is shown as itself, logged as an error.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/catalogue.h"

namespace engine::Texts {

// From now on texts come from `chosen`, in `language` (a tag such as "en"), and from `fallback`
// where it lacks one. Every keyed label shown is written again at once (Relabel, engine/ui).
void Use(std::string language, Catalogue chosen, Catalogue fallback);
// The tag given to Use; empty before.
const std::string& Language();
// Counts the calls to Use, so a label knows whether it is written in the language in use.
std::uint64_t Generation();

// The text of `key`, filled with `args` (its plural form chosen by the value of {n}).
std::string Get(std::string_view key, const TextArgs& args = {});
// Whether either catalogue in use has `key`.
bool Has(std::string_view key);

}  // namespace engine::Texts

namespace engine {
// Short for Texts::Get, where texts are written.
inline std::string Tr(std::string_view key, const TextArgs& args = {}) {
    return Texts::Get(key, args);
}
}  // namespace engine
