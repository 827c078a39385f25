#pragma once
// The engine's random generator: one stream per thread (the game draws on its main thread; a
// tool may draw on workers, each seeding its own). Range(a, b) draws a <= r < b uniformly; Seed
// makes the calling thread's draw sequence reproducible. SetSource is for the main thread only.

#include <cstdint>
#include <functional>
#include <random>

namespace engine::Random {
void Seed(std::uint64_t seed);
// a <= r < b; returns a when b <= a.
int Range(int a, int b);
// a <= r <= b for floats.
float Range(float a, float b);

// The generator's whole state: restoring it repeats every draw made after it was saved.
struct State {
    std::mt19937_64 generator;
};
State SaveState();
void RestoreState(const State& state);

// Replaces the generator for integer draws (tests script or record draws); empty restores it.
using Source = std::function<int(int a, int b)>;
void SetSource(Source source);
}  // namespace engine::Random
