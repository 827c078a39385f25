#include "engine/audio/audio.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/atomic_file.h"
#include "engine/io/resources.h"
#include "engine/io/wav_encoder.h"

namespace engine {

namespace {
const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};
constexpr int kFrequency = 44100;
constexpr float kDuckedShare = 0.15f;  // the tune stays faintly there, so its return is no jolt

std::int16_t Pcm16(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// The silent service reads no samples, but turns away what the mixer would refuse at a glance,
// so both keep the same record.
bool LooksLikeSound(const RegularFile& file) {
    char head[12] = {};
    std::size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = ::read(file.fd.Get(), head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    const std::string_view h(head, sizeof head);
    return h.starts_with("OggS") || (h.starts_with("RIFF") && h.substr(8, 4) == "WAVE");
}

double Now() {
    return Engine::Current() ? Engine::Current()->Time() : 0.0;
}

std::string Dbfs(float peak) {
    if (peak <= 0) return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", 20 * std::log10(peak));
    return text;
}

enum class Device { Unopened, Open, Silent };
}  // namespace

struct AudioService::State {
    Device device = Device::Unopened;
    int deviceChannels = 2;
    // Held by the device's callback while it mixes, and by every call that changes the mix.
    std::mutex mixing;
    std::unique_ptr<Mixer> mixer;  // while the device is open
    // A path maps to its frames (null while silent); a path that names no sound is absent.
    std::unordered_map<std::string, std::shared_ptr<const PcmFrames>> sounds;
    std::set<std::string, std::less<>> missing;
    std::unordered_map<std::string, MusicLoop> loops;  // of the tunes among `sounds`
    std::deque<SoundEvent> events;
    float effectsVolume = 1, musicVolume = 1;
    bool effectsMuted = false, musicMuted = false;
    bool musicDucked = false;
    std::string music;           // the tune asked for, kept while muted
    bool musicSounding = false;  // the tune is playing (or would be, while silent)
    float musicFade = 0;         // the fade it was asked with, for a device that opens later
    bool paused = false;

    // Rendering to a file: the mix follows game time, not the device's clock.
    std::optional<std::filesystem::path> soundFile;
    std::vector<std::int16_t> rendered;
    std::int64_t renderedFrames = 0;

    void Record(std::string kind, std::string path = {}) {
        // Nothing may read the record (a window has no driver): keep only the recent past.
        constexpr std::size_t kKept = 1000;
        if (events.size() == kKept) events.pop_front();
        events.push_back({std::move(kind), std::move(path), Now()});
    }

    // The frames of a path (null while silent); false when the path names no sound we can use.
    bool Find(std::string_view path, std::shared_ptr<const PcmFrames>& pcm) {
        pcm = nullptr;
        if (auto it = sounds.find(std::string(path)); it != sounds.end()) {
            pcm = it->second;
            return true;
        }
        if (missing.contains(path)) return false;
        auto located = Resources::Locate(path, kSoundExtensions);
        std::optional<RegularFile> file;
        try {
            if (located) file = OpenRegularFile(InDataFolder(), *located);
        } catch (const FileReadError& e) {
            return Miss(path, e.what(), LogLevel::Error);  // a FIFO or a device, never waited on
        }
        if (!file && Resources::LateFilesAwaited()) return false;  // may be among them: not a miss yet
        if (!file) return Miss(path, "no such sound");
        if (device == Device::Open) {
            std::string why;
            pcm = SoundOutput::Decode(std::move(*file), mixer->Rate(), deviceChannels, why);
            if (!pcm) return Miss(path, why);
        } else if (!LooksLikeSound(*file)) {
            return Miss(path, "not an Ogg or WAV file");
        }
        sounds.emplace(std::string(path), pcm);
        return true;
    }
    // Where the loop of a tune's frames lies, read from its file once.
    MusicLoop LoopOf(const std::string& path, const PcmFrames& pcm) {
        if (auto it = loops.find(path); it != loops.end()) return it->second;
        const auto located = Resources::Locate(path, kSoundExtensions);
        std::optional<RegularFile> file;
        try {
            if (located) file = OpenRegularFile(InDataFolder(), *located);
        } catch (const FileReadError&) {
            // Loaded a moment ago; a file swapped since plays as a plain loop.
        }
        const MusicLoop loop =
            file ? SoundOutput::MarkedLoop(std::move(*file), mixer->Rate(), pcm.size() / 2) : MusicLoop{};
        loops.emplace(path, loop);
        return loop;
    }
    bool Miss(std::string_view path, std::string_view why, LogLevel level = LogLevel::Warning) {
        Log::Write(level, "sound \"" + std::string(path) + "\" cannot be played: " + std::string(why));
        missing.emplace(path);
        return false;
    }

    // Brings a rendered file up to the present game time, so each change lands where it is heard.
    void CatchUp() {
        if (!soundFile || !mixer) return;
        const auto due = static_cast<std::int64_t>(std::llround(Now() * mixer->Rate()));
        constexpr std::int64_t kBlock = 1024;
        std::vector<float> block(2 * kBlock);
        while (renderedFrames < due) {
            const std::int64_t n = std::min(kBlock, due - renderedFrames);
            mixer->Render(block.data(), static_cast<std::size_t>(n));
            for (std::int64_t i = 0; i < 2 * n; ++i)
                rendered.push_back(Pcm16(block[static_cast<std::size_t>(i)]));
            renderedFrames += n;
        }
    }
    // Runs a change of the mix under the device's lock, after a rendered file caught up.
    template <class F>
    void Change(F&& change) {
        if (!mixer) return;
        std::lock_guard hold(mixing);
        CatchUp();
        change(*mixer);
    }

    float PlayedMusicVolume() const { return musicVolume * (musicDucked ? kDuckedShare : 1.0f); }
    void ApplyMusicVolume() {
        const float gain = PlayedMusicVolume();
        Change([gain](Mixer& m) { m.SetMusicGain(gain); });
    }

    bool SoundMusic(float fadeSeconds) {
        std::shared_ptr<const PcmFrames> pcm;
        if (!Find(music, pcm)) return false;
        const float gain = PlayedMusicVolume();
        const MusicLoop loop = pcm ? LoopOf(music, *pcm) : MusicLoop{};
        Change([&](Mixer& m) { m.PlayMusic(pcm, gain, fadeSeconds, loop); });
        musicFade = fadeSeconds;
        return true;
    }
    void StartMusic(float fadeSeconds) {
        musicFade = fadeSeconds;  // for a tune that comes with the late files
        if (!SoundMusic(fadeSeconds)) return;
        musicSounding = true;
        Record("music", music);
    }
    void FadeOutMusic(float fadeSeconds) {
        if (!musicSounding) return;
        Change([fadeSeconds](Mixer& m) { m.StopMusic(fadeSeconds); });
        musicSounding = false;
        Record("music-stop");
    }

    // `feed` (null: the device plays silence, as when the mix goes to a file) fills the device.
    bool OpenMixer(SoundOutput::Feed feed) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SilentBecause(std::string("no audio device (") + SDL_GetError() + ")");
            return false;
        }
        std::string why;
        const std::optional<SoundOutput::Opened> opened = SoundOutput::Open(kFrequency, why);
        if (!opened) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SilentBecause("the audio device cannot be opened (" + why + ")");
            return false;
        }
        deviceChannels = opened->channels;
        mixer = std::make_unique<Mixer>(opened->frequency);
        if (feed) SoundOutput::Start(feed, this);
        device = Device::Open;
        sounds.clear();  // any looked up before the device opened are loaded for real on next use
        loops.clear();
        // What was asked for before is heard now: the tune (as it was asked, unrecorded again)
        // and a pause.
        if (musicSounding) SoundMusic(musicFade);
        if (paused) Change([](Mixer& m) { m.SetPaused(true); });
        return true;
    }
    void SilentBecause(std::string_view why) {
        device = Device::Silent;
        Log::Info("sound: " + std::string(why) + "; running silent");
    }

    // The device's callback: the whole output is ours, mixed and limited.
    static void Feed(void* self, Uint8* stream, int bytes) {
        State& s = *static_cast<State*>(self);
        const auto channels = static_cast<std::size_t>(s.deviceChannels);
        const std::size_t frames = static_cast<std::size_t>(bytes) / 2 / channels;
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        std::vector<float> mix(2 * frames);
        {
            std::lock_guard hold(s.mixing);
            s.mixer->Render(mix.data(), frames);
        }
        for (std::size_t i = 0; i < frames; ++i)
            for (std::size_t c = 0; c < channels; ++c)
                out[i * channels + c] = c < 2 ? Pcm16(mix[2 * i + c]) : 0;
    }

    void Close() {
        if (device == Device::Open) {
            SoundOutput::Close();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        mixer.reset();
        sounds.clear();
        loops.clear();
    }
};

AudioService::AudioService() : m_state(std::make_unique<State>()) {}
AudioService::~AudioService() {
    m_state->Close();
}

void AudioService::OpenDevice() {
    State& s = *m_state;
    if (s.device != Device::Unopened) return;
    s.OpenMixer(&State::Feed);
}

void AudioService::RenderToFile(const std::filesystem::path& file) {
    State& s = *m_state;
    if (s.device != Device::Unopened) return;
    // SDL's dummy driver decodes like a real one; the mix itself is taken in game time.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!s.OpenMixer(nullptr)) return;
    s.soundFile = file;
    Log::Info("sound: rendering the mix to " + file.string());
}

void AudioService::FinishSoundFile() {
    State& s = *m_state;
    if (!s.soundFile || !s.mixer) return;
    {
        std::lock_guard hold(s.mixing);
        s.CatchUp();
    }
    AtomicFile::Write(*s.soundFile, WavBytes(s.rendered, 2, s.mixer->Rate()));
    Log::Info("sound: " + s.soundFile->string() + " holds " +
              std::to_string(static_cast<double>(s.renderedFrames) / s.mixer->Rate()) + " s; peak " +
              Dbfs(s.mixer->PeakAfterLimiter()) + " (" + Dbfs(s.mixer->PeakBeforeLimiter()) +
              " before the limiter)");
    s.soundFile.reset();
}

void AudioService::RunSilent(std::string_view why) {
    if (m_state->device != Device::Unopened) return;
    m_state->SilentBecause(why);
}

bool AudioService::Audible() const {
    return m_state->device == Device::Open;
}

void AudioService::PlayEffect(std::string_view path) {
    State& s = *m_state;
    if (s.effectsMuted) return;
    std::shared_ptr<const PcmFrames> pcm;
    if (!s.Find(path, pcm)) return;
    const float gain = s.effectsVolume;
    s.Change([&](Mixer& m) { m.PlayEffect(std::string(path), pcm, gain); });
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

void AudioService::LateFilesArrived() {
    State& s = *m_state;
    if (!s.music.empty() && !s.musicSounding && !s.musicMuted) s.StartMusic(s.musicFade);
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
    if (muted && !s.effectsMuted) s.Change([](Mixer& m) { m.HaltEffects(); });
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
    m_state->paused = paused;
    m_state->Change([paused](Mixer& m) { m.SetPaused(paused); });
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

namespace {
const Services::Registration s_reset([] { Audio().Reset(); });
}  // namespace

}  // namespace engine
