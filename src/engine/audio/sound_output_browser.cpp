// SDL_mixer opens the device and decodes; its chunks come in the device's own layout.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_output.h"
#include "engine/io/file_stream.h"

namespace engine::SoundOutput {

namespace {
struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicFree {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
}  // namespace

std::optional<Opened> Open(int frequency, std::string& why) {
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        return std::nullopt;
    }
    // The asked-for values stand only until Mix_QuerySpec overwrites them with what the device
    // really runs at. Decode must be given this channel count, since its chunks come in that
    // layout.
    Opened opened{frequency, 2};
    Uint16 format = 0;
    Mix_QuerySpec(&opened.frequency, &format, &opened.channels);
    // Decode divides by this count, so it is kept at 1 or more.
    opened.channels = std::max(1, opened.channels);
    return opened;
}

void Start(Feed feed, void* self) {
    // The hook takes the place of SDL_mixer's own music player, so `feed` alone writes the music
    // part of the stream.
    Mix_HookMusic(feed, self);
}

void Close() {
    // Unhooked first, so the callback no longer reaches `self` once the device goes.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
}

std::shared_ptr<const PcmFrames> Decode(RegularFile file, int, int channels, std::string& why) {
    // The stream is ours to close: the mixer leaks it when it refuses the first bytes.
    SDL_RWops* in = StreamOf(std::move(file));
    if (!in) {
        why = SDL_GetError();
        return nullptr;
    }
    const std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV_RW(in, 0));
    SDL_RWclose(in);
    if (!chunk) {
        why = Mix_GetError();
        return nullptr;
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // `alen` counts bytes, two to a sample: 4096 bytes in stereo are 2048 samples, or 1024 frames.
    const std::size_t frames = chunk->alen / 2 / static_cast<std::size_t>(channels);
    auto pcm = std::make_shared<PcmFrames>(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // Channels past the second are skipped, and a mono sample goes to both sides. Dividing by
        // 32768 maps -32768 to exactly -1.
        const std::int16_t* f = samples + i * static_cast<std::size_t>(channels);
        (*pcm)[2 * i] = static_cast<float>(f[0]) / 32768.0f;
        (*pcm)[2 * i + 1] = static_cast<float>(f[channels > 1 ? 1 : 0]) / 32768.0f;
    }
    return pcm;
}

MusicLoop MarkedLoop(RegularFile file, int frequency, std::size_t frames) {
    SDL_RWops* in = StreamOf(std::move(file));
    if (!in) return {};
    const std::unique_ptr<Mix_Music, MusicFree> music(Mix_LoadMUS_RW(in, 1));
    if (!music) return {};
    const double start = Mix_GetMusicLoopStartTime(music.get());
    const double length = Mix_GetMusicLoopLengthTime(music.get());
    // A negative time means the music has no such mark; a length of 0 would leave nothing to loop.
    if (start < 0 || length <= 0) return {};
    // Seconds become frames: a start of 1.5 at 48000 is frame 72000.
    const MusicLoop loop{static_cast<std::size_t>(std::llround(start * frequency)),
                         static_cast<std::size_t>(std::llround(length * frequency))};
    return loop.from + loop.length <= frames ? loop : MusicLoop{};
}

}  // namespace engine::SoundOutput
