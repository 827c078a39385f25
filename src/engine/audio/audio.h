#pragma once
// The sound service: effects and looping music by resource path (".ogg" or ".wav"), a master
// volume for each, mute switches, a music duck, pause. The device opens at most once; without
// one (headless, CI, a machine with no sound) it runs silent yet keeps the same record of what
// played, so tests hear the program through that record. A headless run may instead render the
// mix to a WAV file in game time. The mix is its own (mixer.h), limited below full scale; the
// platform only decodes and feeds the device (sound_output.h). Main thread only; knows nothing
// of the game.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One entry of the record: "effect" and "music" carry the path; "music-stop", "music-duck",
// "music-unduck", "pause" and "resume" none. `time` is game time when an engine runs, else 0.
struct SoundEvent {
    std::string kind;
    std::string path;
    double time = 0;
};

class AudioService {
public:
    AudioService();
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Opens the device; on failure logs one info line and stays silent. Later calls do nothing.
    // A tune and a pause asked for before it opened are heard from then on.
    void OpenDevice();
    // Stays silent for good, logging why in one info line (the headless program).
    void RunSilent(std::string_view why);
    // Instead of a device: mixes in game time, to be written to `file` by FinishSoundFile, which
    // logs the length and the peak before and after the limiter.
    void RenderToFile(const std::filesystem::path& file);
    void FinishSoundFile();
    bool Audible() const;

    // Nothing plays (and nothing is recorded) while effects are muted or the path names no sound.
    void PlayEffect(std::string_view path);
    // Loops the tune, cross-fading from the one playing; the same tune again changes nothing.
    // A tune's file may mark its loop (the LOOPSTART and LOOPLENGTH tags, in samples); it then
    // plays from the loop's start and loops between the marks.
    // While music is muted the tune is only remembered, and starts when music is unmuted.
    void PlayMusic(std::string_view path, float fadeSeconds);
    void StopMusic(float fadeSeconds);
    // The late files are in (engine/io/resources.h): a tune asked for while they were awaited,
    // and not there then, starts. An effect missing then is looked for again at its next play.
    void LateFilesArrived();
    const std::string& CurrentMusic() const;

    void SetEffectsVolume(float volume);  // 0..1
    void SetMusicVolume(float volume);
    float EffectsVolume() const;
    float MusicVolume() const;
    void SetEffectsMuted(bool muted);
    void SetMusicMuted(bool muted);
    bool EffectsMuted() const;
    bool MusicMuted() const;

    // Lowers the music under something that speaks for itself (a video) and brings it back.
    // Recorded as "music-duck" and "music-unduck".
    void SetMusicDucked(bool ducked);
    bool MusicDucked() const;

    void Pause(bool paused);

    // What played since the last call, oldest first (at most the last 1000).
    std::vector<SoundEvent> TakeEvents();

    // Closes the device and forgets every setting, sound and event: a fresh service, for tests.
    void Reset();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

AudioService& Audio();

}  // namespace engine
