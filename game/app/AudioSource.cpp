#include "app/AudioSource.h"

void AudioSource::Play() {
    Stop();
    m_Playing = clip != nullptr;
    if (m_Playing) m_Channel = engine::AudioDevice::Instance().PlayEffect(clip, volume, loop);
}

void AudioSource::Stop() {
    if (m_Channel != engine::kNoChannel) engine::AudioDevice::Instance().StopChannel(m_Channel);
    m_Channel = engine::kNoChannel;
    m_Playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!m_Playing) return false;
    // A one-shot that the device finished is over; a silent device keeps the logical state.
    if (!loop && m_Channel != engine::kNoChannel) return engine::AudioDevice::Instance().IsPlaying(m_Channel);
    return true;
}
