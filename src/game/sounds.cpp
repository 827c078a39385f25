/*
 * Builds a ball kind's sound path (2 gives "sfx/drop_2") and passes plays to the engine.
 */
#include "game/sounds.h"

#include "engine/audio/audio.h"

namespace game::Sounds {

std::string Drop(int kind) {
    return "sfx/drop_" + std::to_string(kind);
}

void Play(std::string_view path) {
    engine::Audio().PlayEffect(path);
}

}  // namespace game::Sounds
