#include "game/sound_switches.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/io/save_store.h"
#include "game/main.h"
#include "game/sounds.h"

namespace game {

namespace {
// Optional keys, beside the progress: absent means on.
constexpr const char* kSoundOn = "soundOn";
constexpr const char* kMusicOn = "musicOn";

bool LoadSwitch(const char* key) {
    engine::SaveStore& store = engine::PlayerStore();
    if (!store.KeyExists(key)) return true;
    try {
        return store.Load<int>(key) != 0;
    } catch (const engine::SaveStoreError& e) {
        // An unreadable switch is not worth silencing the game for.
        engine::Log::Warning(std::string("sound switch \"") + key + "\" cannot be loaded (" + e.what() +
                             "); it is on");
        return true;
    }
}

// `keys` name the switch's text when on, then when off.
void Draw(engine::Image& back, engine::Text& label, const char* const (&keys)[2], bool on,
          engine::Color onColor, engine::Color offColor) {
    back.SetColor(on ? onColor : offColor);
    label.SetKey(keys[on ? 0 : 1]);
}

constexpr const char* kSoundKeys[2] = {"sound.effectsOn", "sound.effectsOff"};
constexpr const char* kMusicKeys[2] = {"sound.musicOn", "sound.musicOff"};

}  // namespace

// A switch flips only once its new state is stored, with anything owed of the progress; a
// store that refuses leaves it as it was, and the tip says so.
bool SoundSwitches::storeSwitch(const char* key, bool on) {
    return game && game->tryCommit([key, on](engine::SaveStore& store) { store.Save(key, on ? 1 : 0); });
}

void SoundSwitches::ApplySaved() {
    engine::Audio().SetEffectsMuted(!LoadSwitch(kSoundOn));
    engine::Audio().SetMusicMuted(!LoadSwitch(kMusicOn));
}

void SoundSwitches::btn_sound() {
    const bool on = engine::Audio().EffectsMuted();
    if (!storeSwitch(kSoundOn, on)) return;
    engine::Audio().SetEffectsMuted(!on);
    Sounds::Play(Sounds::kTap);  // heard only when the switch has just turned sound on
    redraw();
}

void SoundSwitches::btn_music() {
    const bool on = engine::Audio().MusicMuted();
    if (!storeSwitch(kMusicOn, on)) return;
    engine::Audio().SetMusicMuted(!on);
    Sounds::Play(Sounds::kTap);
    redraw();
}

void SoundSwitches::redraw() {
    Draw(*soundBack, *soundLabel, kSoundKeys, !engine::Audio().EffectsMuted(), onColor, offColor);
    Draw(*musicBack, *musicLabel, kMusicKeys, !engine::Audio().MusicMuted(), onColor, offColor);
}

void SoundSwitches::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("soundBack", soundBack);
    v.Field("soundLabel", soundLabel);
    v.Field("musicBack", musicBack);
    v.Field("musicLabel", musicLabel);
    v.Field("onColor", onColor);
    v.Field("offColor", offColor);
}

void SoundSwitches::Handlers(engine::HandlerTable& t) {
    t.Bind("btn_sound", this, &SoundSwitches::btn_sound);
    t.Bind("btn_music", this, &SoundSwitches::btn_music);
}

}  // namespace game
