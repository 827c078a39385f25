/*
 * Draws from the calling thread's generator, except that integer draws go to the scripted source
 * when one is set. Such draws leave the generator where it was, and SaveState does not cover the
 * source.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/services.h"

namespace engine::Random {
namespace {
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
Source& Scripted() {
    static Source source;
    return source;
}

const Services::Registration s_reset([] {
    Scripted() = nullptr;
    Generator().seed(std::random_device{}());
});
}  // namespace

void SetSource(Source source) {
    Scripted() = std::move(source);
}

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

State SaveState() {
    return State{Generator()};
}

void RestoreState(const State& state) {
    Generator() = state.generator;
}

int Range(int a, int b) {
    if (b <= a) return a;
    if (Scripted()) return Scripted()(a, b);
    // Rejection sampling keeps the draw unbiased and the same on every standard library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // The largest usable multiple of span. Were the maximum 255 and span 100, limit would be 200
    // and 200 to 255 redrawn, giving each remainder two chances.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do {
        x = Generator()();
    } while (x >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(x % span));
}

float Range(float a, float b) {
    // The top 53 bits fill a double in [0, 1); rounding to float can still yield b.
    const double unit = static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
    return static_cast<float>(a + (b - a) * unit);
}
}  // namespace engine::Random
