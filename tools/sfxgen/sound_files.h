#pragma once
// Writes mono samples as 16-bit PCM WAV, or as Ogg Vorbis at a fixed quality with the comment
// tags given (a loop's marks). Both are
// byte-for-byte the same for the same samples: the Ogg stream's serial number comes from the
// caller, not from a clock or a random source.

#include <cstdint>
#include <filesystem>
#include <string>

#include "loop_file.h"
#include "synth.h"

namespace sfxgen {

class SoundFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string WavBytes(const Samples& samples);
std::string OggBytes(const Samples& samples, std::uint32_t serial, const Tags& tags = {});

// Writes beside and renames, so an interrupted build never leaves half a file.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace sfxgen
