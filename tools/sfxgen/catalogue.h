#pragma once
// Every sound the game plays, by its resource path (without extension).

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace sfxgen {

struct SoundEntry {
    std::string path;
    std::function<Samples()> make;
};

const std::vector<SoundEntry>& Catalogue();

}  // namespace sfxgen
