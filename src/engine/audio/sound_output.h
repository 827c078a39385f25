#pragma once
// What the sound service needs of the platform: a device that pulls 16-bit frames from a
// callback, and sound files (Ogg Vorbis, WAV) decoded to the mix's stereo frames. On the desktop
// SDL's own audio device and libvorbisfile: a mixing library would bring a dozen decoders'
// libraries into every start, for two formats. In the browser SDL_mixer, built with only those.
// Internal to engine/audio; the callback runs on the device's thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/io/regular_file.h"

namespace engine::SoundOutput {

using Feed = void (*)(void* self, std::uint8_t* stream, int bytes);

struct Opened {
    int frequency = 0;  // the device's, which may differ from the one asked for
    int channels = 2;   // of a frame
};

// Opens the device for 16-bit frames near `frequency`, silent until Start; absent with `why`
// set. At most one is open.
std::optional<Opened> Open(int frequency, std::string& why);
// From now on `feed` fills the device's frames.
void Start(Feed feed, void* self);
void Close();

// The file's sound as stereo frames at the open device's `frequency`; null with `why` set when
// it cannot be read.
std::shared_ptr<const PcmFrames> Decode(RegularFile file, int frequency, int channels, std::string& why);

// The loop a tune's file marks with its tags (LOOPSTART, LOOPLENGTH), in frames at `frequency`;
// none (the whole file loops) when it marks none or marks more than its `frames` hold.
MusicLoop MarkedLoop(RegularFile file, int frequency, std::size_t frames);

}  // namespace engine::SoundOutput
