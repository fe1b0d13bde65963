/*
 * Plays clips on objects borrowed from a pool and tracks the looping ones so they can be stopped,
 * silenced or resumed. A one-shot goes back to the pool after its clip's length, while a loop
 * stays in loopAudioSources until StopSoundLoop or until its source is destroyed. The two switches
 * are static and are read from GameSetting in Start; clips found in the Sound folder are cached by
 * key in Awake.
 */
#include "app/SoundManager.h"

#include <algorithm>

#include "app/GameSetting.h"
#include "app/Pooling.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"

SoundManager* SoundManager::getInstance() {
    if (SoundManager* existing = singleton_detail::Adopt<SoundManager>(instance, true)) return existing;
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Manager/SoundManager");
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        engine::LogError("SoundManager: template Prefabs/Manager/SoundManager missing; using a bare manager");
        object = engine::GameObject::Create("SoundManager");
        object->AddComponent<SoundManager>();
    }
    // Awake may already have registered the new object, so the handle is filled here just when it
    // is still empty.
    if (!instance) instance = object->GetComponent<SoundManager>();
    return instance.Get();
}

void SoundManager::Awake() {
    if (!singleton_detail::Register<SoundManager>(instance, this)) return;
    LoadListSounds();
}

void SoundManager::Start() {
    UpdateSoundMusicSetup();
}

void SoundManager::OnDestroy() {
    // A second copy that was refused registration must not clear the handle of the registered
    // manager.
    if (instance.Get() == this) instance.Reset();
}

void SoundManager::LoadListSounds() {
    const std::string folder = engine::JoinPath(engine::AssetsPath(), "Sound");
    for (const std::string& file : engine::ListFiles(folder)) {
        const size_t dot = file.rfind('.');
        if (dot == std::string::npos) continue;
        // The key is the name without its last extension: "click.wav" gives "Sound/click" and
        // "a.b.ogg" gives "Sound/a.b". PlaySoundByName needs the same "Sound/" prefix to find
        // these entries.
        const std::string key = "Sound/" + file.substr(0, dot);
        if (listSounds.count(key)) continue;
        if (auto clip = engine::AudioClip::Load(key)) {
            listSounds[key] = clip;
            SimpleLog::Log("Sound load: " + key);
        }
    }
}

void SoundManager::PruneLoops() {
    std::erase_if(loopAudioSources, [](const engine::Handle<AudioSource>& s) { return !s; });
}

// Null means that nothing new was started, which includes a loop that is already registered, so it
// is not by itself a failure. PruneLoops must come before the scan because the scan reads through
// the handles.
AudioSource* SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop,
                                     float volume) {
    if (!isLoop && !isSoundOn) return nullptr;
    if (!clip) return nullptr;
    PruneLoops();
    if (isLoop) {
        for (const auto& source : loopAudioSources)
            if (source->clip == clip) return nullptr;  // the same loop never runs twice
    }
    engine::GameObject* object =
        Pooling::Instance()->SpawnObject(objectName, true, GetTransform()->GetPosition());
    if (!object) return nullptr;
    AudioSource* source = object->GetComponent<AudioSource>();
    if (!source) source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->loop = isLoop;
    source->Play();
    if (isLoop) {
        loopAudioSources.emplace_back(source);
        object->GetTransform()->SetParent(GetTransform());
        if (!isMusicOn) source->Stop();
    } else {
        Pooling::Instance()->ReturnObject(objectName, object, clip->Length());
    }
    return source;
}

AudioSource* SoundManager::PlaySoundByName(const std::string& name, bool isLoop, float volume) {
    auto it = listSounds.find(name);
    if (it == listSounds.end()) {
        auto clip = engine::AudioClip::Load(name);
        // A failed load is not remembered, so a missing name is tried again on the next call.
        if (!clip) return nullptr;
        it = listSounds.emplace(name, clip).first;
    }
    return PlaySound(it->second, isLoop, volume);
}

void SoundManager::StopSoundLoop(const std::shared_ptr<engine::AudioClip>& clip) {
    PruneLoops();
    for (auto it = loopAudioSources.begin(); it != loopAudioSources.end(); ++it) {
        if ((*it)->clip != clip) continue;
        // The raw pointer is taken before erase, which invalidates the iterator; the return then
        // leaves the loop before it could be advanced.
        AudioSource* source = it->Get();
        source->Stop();
        loopAudioSources.erase(it);
        Pooling::Instance()->ReturnObject(objectName, source->GetGameObject(), 0);
        return;
    }
}

// Stops the sources but keeps them registered, so UpdateSoundMusicSetup can start them again when
// music is on.
void SoundManager::MuteLoopSound() {
    PruneLoops();
    for (const auto& source : loopAudioSources) source->Stop();
}

void SoundManager::UpdateSoundMusicSetup() {
    isSoundOn = GetSoundOn();
    isMusicOn = GetMusicOn();
    if (!instance) return;
    instance->PruneLoops();
    for (const auto& source : instance->loopAudioSources) {
        if (isMusicOn) {
            if (!source->IsPlaying()) source->Play();
        } else {
            source->Stop();
        }
    }
}

bool SoundManager::GetSoundOn() {
    return GameSetting::getInstance()->SOUND;
}

bool SoundManager::GetMusicOn() {
    return GameSetting::getInstance()->MUSIC;
}

void SoundManager::SetSoundOn(bool on) {
    isSoundOn = on;
    GameSetting::getInstance()->SaveSetting_Sound(on);
}

// Running loops are not changed in this method itself; UpdateSoundMusicSetup applies the switch to
// them.
void SoundManager::SetMusicOn(bool on) {
    isMusicOn = on;
    GameSetting::getInstance()->SaveSetting_Music(on);
}
