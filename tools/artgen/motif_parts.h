#pragma once
// Drawing functions of the single motifs, shared between the motif files and their dispatcher.
// Internal to the motif art.

#include "canvas.h"

namespace artgen::motifs {

void Yarn(Canvas& c);
void DriedFish(Canvas& c);
void Bell(Canvas& c);
void TeaserWand(Canvas& c);
void Mouse(Canvas& c);
void Feather(Canvas& c);
void Catnip(Canvas& c);
void Box(Canvas& c);
void FishCan(Canvas& c);
void PingPong(Canvas& c);
void Caterpillar(Canvas& c);
void Goldfish(Canvas& c);

void PawPrint(Canvas& c);
void Star(Canvas& c);
void Heart(Canvas& c);
void Flower(Canvas& c);
void Fishbone(Canvas& c);
void Moon(Canvas& c);
void Cloud(Canvas& c);
void Crown(Canvas& c);
void CatFace(Canvas& c);

}  // namespace artgen::motifs
