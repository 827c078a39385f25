/*
 * Pairs each resource path with a function that renders its samples on demand, so walking the
 * table to look up a path synthesises nothing.
 */
#include "catalogue.h"

#include "effects.h"
#include "tune.h"

namespace sfxgen {

const std::vector<SoundEntry>& Catalogue() {
    // Built on the first call and then handed out by reference. An entry that names no playback is
    // played once; the tune names Loop.
    static const std::vector<SoundEntry> entries = {
        {"sfx/tap", ButtonTap},
        {"sfx/pick", PickerChoice},
        {"sfx/drop_1", [] { return BallDrop(1); }},
        {"sfx/drop_2", [] { return BallDrop(2); }},
        {"sfx/drop_3", [] { return BallDrop(3); }},
        {"sfx/drop_20", [] { return BallDrop(20); }},
        {"sfx/cat_satisfied", CatSatisfied},
        {"sfx/cat_overfilled", CatOverfilled},
        {"sfx/win", WinFanfare},
        {"sfx/lose", LoseSting},
        {"sfx/coins", CoinsCounted},
        {"sfx/purchase", Purchase},
        {"sfx/refusal", Refusal},
        {"sfx/reveal", Reveal},
        {"music/calm", [] { return RenderLoop(CalmScore()); }, Playback::Loop},
    };
    return entries;
}

}  // namespace sfxgen
