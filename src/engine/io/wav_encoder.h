#pragma once
// 16-bit PCM WAV bytes from interleaved samples: the sound files the build writes and the mix a
// headless run renders.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

std::string WavBytes(std::span<const std::int16_t> samples, int channels, int rate);

}  // namespace engine
