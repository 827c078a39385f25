#pragma once
// Every sound the game plays, by its resource path (without extension).

#include <functional>
#include <string>
#include <vector>

#include "loop_file.h"
#include "synth.h"

namespace sfxgen {

struct SoundEntry {
    std::string path;
    std::function<Samples()> make;
    Playback playback = Playback::Once;
};

const std::vector<SoundEntry>& Catalogue();

}  // namespace sfxgen
