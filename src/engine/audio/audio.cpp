#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace engine {

namespace {
const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};
constexpr int kFrequency = 44100;
constexpr int kChannels = 16;
// Two channels carry the music, so one tune can fade out while the next fades in.
constexpr int kMusicChannels = 2;

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
int Millis(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * 1000)));
}
// The file is ours to close: the mixer leaks it when it refuses the first bytes.
ChunkPtr Load(const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return nullptr;
    ChunkPtr chunk(Mix_LoadWAV_RW(in, 0));
    SDL_RWclose(in);
    return chunk;
}

// The silent service reads no samples, but turns away what the mixer would refuse at a glance,
// so both keep the same record.
bool LooksLikeSound(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    if (!in.read(head, sizeof head)) return false;
    const std::string_view h(head, sizeof head);
    return h.starts_with("OggS") || (h.starts_with("RIFF") && h.substr(8, 4) == "WAVE");
}

double Now() {
    return Engine::Current() ? Engine::Current()->Time() : 0.0;
}

enum class Device { Unopened, Open, Silent };
}  // namespace

struct AudioService::State {
    Device device = Device::Unopened;
    // A path maps to its chunk (null while silent); a path that names no sound is absent.
    std::unordered_map<std::string, ChunkPtr> sounds;
    std::set<std::string, std::less<>> missing;
    std::deque<SoundEvent> events;
    float effectsVolume = 1, musicVolume = 1;
    bool effectsMuted = false, musicMuted = false;
    bool musicDucked = false;
    std::string music;           // the tune asked for, kept while muted
    bool musicSounding = false;  // the tune is playing (or would be, while silent)
    int musicChannel = 0;

    void Record(std::string kind, std::string path = {}) {
        // Nothing may read the record (a window has no driver): keep only the recent past.
        constexpr std::size_t kKept = 1000;
        if (events.size() == kKept) events.pop_front();
        events.push_back({std::move(kind), std::move(path), Now()});
    }

    // The chunk of a path (null while silent); false when the path names no sound we can use.
    bool Find(std::string_view path, Mix_Chunk*& chunk) {
        chunk = nullptr;
        if (auto it = sounds.find(std::string(path)); it != sounds.end()) {
            chunk = it->second.get();
            return true;
        }
        if (missing.contains(path)) return false;
        auto file = Resources::Locate(path, kSoundExtensions);
        if (!file) return Miss(path, "no such sound");
        ChunkPtr loaded;
        if (device == Device::Open) {
            loaded = Load(*file);
            if (!loaded) return Miss(path, Mix_GetError());
        } else if (!LooksLikeSound(*file)) {
            return Miss(path, "not an Ogg or WAV file");
        }
        chunk = loaded.get();
        sounds.emplace(std::string(path), std::move(loaded));
        return true;
    }
    bool Miss(std::string_view path, std::string_view why) {
        Log::Warning("sound \"" + std::string(path) + "\" cannot be played: " + std::string(why));
        missing.emplace(path);
        return false;
    }

    float PlayedMusicVolume() const {
        constexpr float kDuckedShare = 0.15f;  // the tune stays faintly there, so its return is no jolt
        return musicVolume * (musicDucked ? kDuckedShare : 1.0f);
    }
    // A chunk's volume is read as it mixes, so the tune playing follows at once.
    void ApplyMusicVolume() {
        if (auto it = sounds.find(music); it != sounds.end() && it->second)
            Mix_VolumeChunk(it->second.get(), MixVolume(PlayedMusicVolume()));
    }

    void StartMusic(float fadeSeconds) {
        Mix_Chunk* chunk = nullptr;
        if (!Find(music, chunk)) return;
        if (chunk) {
            if (musicSounding) Mix_FadeOutChannel(musicChannel, Millis(fadeSeconds));
            musicChannel = (musicChannel + 1) % kMusicChannels;
            Mix_VolumeChunk(chunk, MixVolume(PlayedMusicVolume()));
            Mix_FadeInChannel(musicChannel, chunk, -1, Millis(fadeSeconds));
        }
        musicSounding = true;
        Record("music", music);
    }
    void FadeOutMusic(float fadeSeconds) {
        if (!musicSounding) return;
        if (device == Device::Open) Mix_FadeOutChannel(musicChannel, Millis(fadeSeconds));
        musicSounding = false;
        Record("music-stop");
    }

    void Close() {
        if (device == Device::Open) {
            Mix_HaltChannel(-1);
            sounds.clear();
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        sounds.clear();
    }
};

AudioService::AudioService() : m_state(std::make_unique<State>()) {}
AudioService::~AudioService() {
    m_state->Close();
}

void AudioService::OpenDevice() {
    State& s = *m_state;
    if (s.device != Device::Unopened) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        RunSilent(std::string("no audio device (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        RunSilent("the audio device cannot be opened (" + why + ")");
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    s.device = Device::Open;
    s.sounds.clear();  // any looked up before the device opened are loaded for real on next use
}

void AudioService::RunSilent(std::string_view why) {
    if (m_state->device != Device::Unopened) return;
    m_state->device = Device::Silent;
    Log::Info("sound: " + std::string(why) + "; running silent");
}

bool AudioService::Audible() const {
    return m_state->device == Device::Open;
}

void AudioService::PlayEffect(std::string_view path) {
    State& s = *m_state;
    if (s.effectsMuted) return;
    Mix_Chunk* chunk = nullptr;
    if (!s.Find(path, chunk)) return;
    if (chunk) {
        Mix_VolumeChunk(chunk, MixVolume(s.effectsVolume));
        Mix_PlayChannel(-1, chunk, 0);
    }
    s.Record("effect", std::string(path));
}

void AudioService::PlayMusic(std::string_view path, float fadeSeconds) {
    State& s = *m_state;
    if (path == s.music && (s.musicSounding || s.musicMuted)) return;
    s.music = path;
    if (!s.musicMuted) s.StartMusic(fadeSeconds);
}

void AudioService::StopMusic(float fadeSeconds) {
    m_state->FadeOutMusic(fadeSeconds);
    m_state->music.clear();
}

const std::string& AudioService::CurrentMusic() const {
    return m_state->music;
}

void AudioService::SetEffectsVolume(float volume) {
    m_state->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioService::SetMusicVolume(float volume) {
    m_state->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_state->ApplyMusicVolume();
}

void AudioService::SetMusicDucked(bool ducked) {
    State& s = *m_state;
    if (ducked == s.musicDucked) return;
    s.musicDucked = ducked;
    s.ApplyMusicVolume();
    s.Record(ducked ? "music-duck" : "music-unduck");
}

bool AudioService::MusicDucked() const {
    return m_state->musicDucked;
}

float AudioService::EffectsVolume() const {
    return m_state->effectsVolume;
}
float AudioService::MusicVolume() const {
    return m_state->musicVolume;
}

void AudioService::SetEffectsMuted(bool muted) {
    State& s = *m_state;
    if (muted && !s.effectsMuted && s.device == Device::Open) {
        for (int c = kMusicChannels; c < kChannels; ++c) Mix_HaltChannel(c);
    }
    s.effectsMuted = muted;
}

void AudioService::SetMusicMuted(bool muted) {
    State& s = *m_state;
    if (muted == s.musicMuted) return;
    s.musicMuted = muted;
    constexpr float kSwitchFade = 0.3f;
    if (muted)
        s.FadeOutMusic(kSwitchFade);
    else if (!s.music.empty())
        s.StartMusic(kSwitchFade);
}

bool AudioService::EffectsMuted() const {
    return m_state->effectsMuted;
}
bool AudioService::MusicMuted() const {
    return m_state->musicMuted;
}

void AudioService::Pause(bool paused) {
    if (m_state->device == Device::Open) {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
    m_state->Record(paused ? "pause" : "resume");
}

std::vector<SoundEvent> AudioService::TakeEvents() {
    std::vector<SoundEvent> taken(std::make_move_iterator(m_state->events.begin()),
                                  std::make_move_iterator(m_state->events.end()));
    m_state->events.clear();
    return taken;
}

void AudioService::Reset() {
    m_state->Close();
    m_state = std::make_unique<State>();
}

AudioService& Audio() {
    static AudioService service;
    return service;
}

}  // namespace engine
