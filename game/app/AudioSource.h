#pragma once
// One playing sound on an object: a clip, a volume and a loop flag played through the audio device.
// The playing state is kept here, so it is the same whether the device is open or the game runs silent.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

class AudioSource : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;

    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDestroy() override { Stop(); }

private:
    int m_Channel = engine::kNoChannel;
    bool m_Playing = false;
};
