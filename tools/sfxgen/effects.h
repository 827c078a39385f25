#pragma once
// The game's short effects, each drawn from tones and noise. Every function gives the same
// samples on every run.

#include "synth.h"

namespace sfxgen {

Samples ButtonTap();
Samples PickerChoice();
Samples BallDrop(int kind);  // 1, 2, 3, or 20 for the special ball
Samples CatSatisfied();
Samples CatOverfilled();
Samples WinFanfare();
Samples LoseSting();
Samples CoinsCounted();
Samples Purchase();
Samples Refusal();
Samples Reveal();

}  // namespace sfxgen
