#pragma once
// Choosing the language the player reads.

#include <string>

namespace engine {

// Texts come from `language`'s catalogue from now on, `fallback`'s where it lacks one, and every
// keyed label of the running engine's scene, shown or not, is written again at once.
void UseLanguage(const std::string& language, const std::string& fallback);

}  // namespace engine
