// SDL's audio device, converting our 16-bit stereo to the hardware's; Ogg Vorbis through
// libvorbisfile and WAV through SDL, both converted by an SDL audio stream to the mix's rate.

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/sound_output.h"
#include "engine/io/regular_file.h"

namespace engine::SoundOutput {

namespace {

// 0 means no device is open, so a second Close does nothing.
SDL_AudioDeviceID s_device = 0;

// A read position over bytes it only borrows, which must outlive the OggVorbis_File reading them.
// `at` never passes the end, because ReadMemory caps each read and SeekMemory refuses targets
// outside; the subtraction in ReadMemory relies on that.
struct Memory {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

// Follows fread: only whole items are copied and counted. With 10 bytes left, a size of 4 and a
// count of 5, it copies 8 bytes and returns 2. A size of 0 returns 0 instead of dividing by it.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t n = size ? std::min(count, (m->bytes.size() - m->at) / size) : 0;
    std::memcpy(into, m->bytes.data() + m->at, n * size);
    m->at += n * size;
    return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(m->at)
                             : whence == SEEK_END ? static_cast<ogg_int64_t>(m->bytes.size())
                                                  : 0;
    // The end itself is a valid target, since vorbisfile seeks there to learn the length. A
    // refused seek leaves the position as it was.
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->bytes.size())) return -1;
    m->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

ov_callbacks Callbacks() {
    // The null is the close callback: the bytes belong to the caller, so ov_clear frees only the
    // decoder's own state.
    return {ReadMemory, SeekMemory, nullptr, TellMemory};
}

bool IsOgg(const std::vector<std::uint8_t>& bytes) {
    // The size is tested first, so a file shorter than the mark is not read past its end.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// A tag's whole value as a count; absent for anything else.
std::optional<std::uint64_t> Count(std::string_view text) {
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that is no digit, so "12ab" parses as 12 but fails
    // the end test. Empty text, a sign or an overflow fails through `error`.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

struct Decoded {
    std::vector<float> stereo;  // interleaved
    int rate = 0;
};

// Every frame of an Ogg Vorbis stream, its first two channels (a mono one twice).
bool DecodeVorbis(const std::vector<std::uint8_t>& bytes, Decoded& out, std::string& why) {
    Memory memory{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, Callbacks()) != 0) {
        why = "not an Ogg Vorbis stream";
        return false;
    }
    // The info belongs to `file`, so the rate and channel count are copied out before ov_clear.
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = info ? static_cast<int>(info->rate) : 0;
    const int channels = info ? info->channels : 0;
    float** pcm = nullptr;
    int section = 0;
    long frames = 0;
    // A read returns the frames decoded, 0 at the end and a negative number on an error. The error
    // ends the loop and stays in `frames`, so the test after ov_clear rejects the whole sound
    // rather than keeping the part before it.
    while (channels > 0 && (frames = ov_read_float(&file, &pcm, 4096, &section)) > 0)
        for (long i = 0; i < frames; ++i) {
            // The decoder hands out one array per channel; with one channel the index min(1, 0)
            // picks the same array for the right side.
            out.stereo.push_back(pcm[0][i]);
            out.stereo.push_back(pcm[std::min(1, channels - 1)][i]);
        }
    ov_clear(&file);
    if (frames < 0 || channels <= 0 || out.rate <= 0) {
        why = "a damaged Ogg Vorbis stream";
        return false;
    }
    return true;
}

// A WAV file's frames as SDL reads them, in its own format, made stereo float.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, Decoded& out, std::string& why) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close the stream itself, on failure too. `buffer` is SDL's memory and needs
    // SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer,
                        &length)) {
        why = SDL_GetError();
        return false;
    }
    // The rate is the same on both sides: only the sample format and channel count change here,
    // and Decode resamples later.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, wav.freq);
    const bool converted = stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
                           SDL_AudioStreamFlush(stream) == 0;
    if (converted) {
        // The stream reports bytes, so the count is divided by 4 to size the vector in floats. The
        // flush before it makes the last held-back samples available.
        out.stereo.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        SDL_AudioStreamGet(stream, out.stereo.data(), static_cast<int>(out.stereo.size() * sizeof(float)));
        out.rate = wav.freq;
    } else {
        why = SDL_GetError();
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(buffer);
    return converted;
}

// The callback is set when the device opens: it reaches Start's through these.
Feed s_feed = nullptr;
void* s_self = nullptr;

// SDL opens a device paused, so this first runs after Start has set both pointers.
void Pull(void*, Uint8* stream, int bytes) {
    s_feed(s_self, stream, bytes);
}

}  // namespace

std::optional<Opened> Open(int frequency, std::string& why) {
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    SDL_AudioSpec have{};
    s_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the hardware's
    if (!s_device) {
        why = SDL_GetError();
        return std::nullopt;
    }
    // The last argument of the open call allows no changes, so the callback gets the rate and
    // layout asked for and `have` need not be read.
    return Opened{frequency, 2};
}

void Start(Feed feed, void* self) {
    // The lock keeps Pull from running between the two assignments, where it could pair a new feed
    // with an old `self`.
    SDL_LockAudioDevice(s_device);
    s_feed = feed;
    s_self = self;
    SDL_UnlockAudioDevice(s_device);
    SDL_PauseAudioDevice(s_device, 0);
}

void Close() {
    // No callback runs once this returns, so the owner of `self` may then let it go.
    if (s_device) SDL_CloseAudioDevice(s_device);
    s_device = 0;
}

// The channel count goes unused because both decoders already produce stereo.
std::shared_ptr<const PcmFrames> Decode(RegularFile file, int frequency, int, std::string& why) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadOpenedFile(std::move(file), "the sound");
    } catch (const FileReadError& e) {
        why = e.what();
        return nullptr;
    }
    Decoded decoded;
    if (!(IsOgg(bytes) ? DecodeVorbis(bytes, decoded, why) : DecodeWav(bytes, decoded, why))) return nullptr;
    // At an equal rate the samples are moved, not copied or resampled. Otherwise one second at
    // 44100 becomes about 48000 frames for a 48000 mix.
    if (decoded.rate == frequency) return std::make_shared<PcmFrames>(std::move(decoded.stereo));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, decoded.rate, AUDIO_F32SYS, 2, frequency);
    if (!stream) {
        why = SDL_GetError();
        return nullptr;
    }
    auto pcm = std::make_shared<PcmFrames>();
    if (SDL_AudioStreamPut(stream, decoded.stereo.data(),
                           static_cast<int>(decoded.stereo.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        pcm->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        SDL_AudioStreamGet(stream, pcm->data(), static_cast<int>(pcm->size() * sizeof(float)));
    } else {
        why = SDL_GetError();
        // A failed conversion yields null instead of an empty sound, and the stream is still freed
        // below.
        pcm = nullptr;
    }
    SDL_FreeAudioStream(stream);
    return pcm;
}

MusicLoop MarkedLoop(RegularFile file, int frequency, std::size_t frames) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadOpenedFile(std::move(file), "the tune");
    } catch (const FileReadError&) {
        return {};
    }
    if (!IsOgg(bytes)) return {};  // a WAV file carries no marks
    Memory memory{bytes};
    OggVorbis_File ogg;
    if (ov_open_callbacks(&memory, &ogg, nullptr, 0, Callbacks()) != 0) return {};
    const vorbis_info* info = ov_info(&ogg, -1);
    const long rate = info ? info->rate : 0;
    std::optional<std::uint64_t> from, length;
    if (const vorbis_comment* tags = ov_comment(&ogg, -1))
        for (int i = 0; i < tags->comments; ++i) {
            // Each tag comes with its own length, which bounds the view. The names match in
            // capitals only, and if one is repeated the last wins, even when its value is no
            // count.
            const std::string_view tag(tags->user_comments[i],
                                       static_cast<std::size_t>(tags->comment_lengths[i]));
            if (tag.starts_with("LOOPSTART=")) from = Count(tag.substr(10));
            if (tag.starts_with("LOOPLENGTH=")) length = Count(tag.substr(11));
        }
    ov_clear(&ogg);
    // Both marks are needed, though a start of 0 is valid; without them the whole tune loops.
    if (!from || !length || *length == 0 || rate <= 0) return {};
    // The marks count the file's own frames; the mix may run at another rate.
    const auto at = [&](std::uint64_t n) {
        // A mark at 441000 in a 44100 file lands on frame 480000 in a 48000 mix.
        return static_cast<std::size_t>(
            std::llround(static_cast<double>(n) * frequency / static_cast<double>(rate)));
    };
    const MusicLoop loop{at(*from), at(*length)};
    // A loop reaching past the decoded frames is dropped whole, not shortened; one ending exactly
    // on the last frame is kept.
    return loop.from + loop.length <= frames ? loop : MusicLoop{};
}

}  // namespace engine::SoundOutput
