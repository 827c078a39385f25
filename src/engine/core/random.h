#pragma once
// The engine's one random generator. Range(a, b) draws a <= r < b uniformly; Seed makes every
// draw sequence reproducible. Main thread only.

#include <cstdint>

namespace engine::Random {
void Seed(std::uint64_t seed);
// a <= r < b; returns a when b <= a.
int Range(int a, int b);
// a <= r <= b for floats.
float Range(float a, float b);
}  // namespace engine::Random
