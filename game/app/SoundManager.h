#pragma once
// Plays clips on pooled sound objects and keeps the looping ones. One-shot sounds follow the sound
// switch, every looping sound (music, and the flame, laser and heart-beat loops) follows the music
// switch: a loop started while music is off is registered stopped and starts when music comes back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SoundManager : public engine::Component {
public:
    static inline bool isSoundOn = true;
    static inline bool isMusicOn = true;
    static constexpr const char* objectName = "SoundObject";

    std::vector<engine::Handle<AudioSource>> loopAudioSources;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> listSounds;

    // The stored one, else one among the live objects, else an instance of "Prefabs/Manager/SoundManager".
    static SoundManager* getInstance();

    AudioSource* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop = false,
                           float volume = 1.0f);
    AudioSource* PlaySoundByName(const std::string& name, bool isLoop = false, float volume = 1.0f);
    void StopSoundLoop(const std::shared_ptr<engine::AudioClip>& clip);
    void MuteLoopSound();

    static void UpdateSoundMusicSetup();
    static bool GetSoundOn();
    static bool GetMusicOn();
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadListSounds();
    void PruneLoops();
    static inline engine::Handle<SoundManager> instance;
};
