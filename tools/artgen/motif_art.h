#pragma once
// The little pictures drawn on a toy's ball, in ball units inside a badge of radius about 0.6.
// Each motif brings its own colours; the ball and badge around it are the caller's.

#include "canvas.h"

namespace artgen {

enum class Motif {
    Yarn,
    DriedFish,
    Bell,
    TeaserWand,
    Mouse,
    Feather,
    Catnip,
    Box,
    FishCan,
    PingPong,
    Caterpillar,
    Goldfish,
    PawPrint,
    Star,
    Heart,
    Flower,
    Fishbone,
    Moon,
    Cloud,
    Crown,
    CatFace,
};

// The motif of a toy: the shop's own toys have theirs; any other sid picks one of the spare
// motifs, so that the nine sids of a ball kind never repeat one.
Motif ToyMotif(int sid);

void DrawMotif(Canvas& canvas, Motif motif);

}  // namespace artgen
