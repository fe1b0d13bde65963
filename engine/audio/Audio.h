#pragma once
// Sound effects and music on SDL2_mixer. An audio device that cannot be opened is not an error the game
// has to handle: it runs silent, every call stays a harmless no-op, and clip lengths still come from the
// files' headers. Everything here runs on the main thread.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioInfo.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
public:
    // The cached clip of a resource path without extension ("Audio/UI/sfx_click" is
    // assets/Audio/UI/sfx_click.wav, or .ogg). A missing or unreadable file is logged once and yields
    // nullptr.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    static void ClearCache();

    AudioClip(std::string resourcePath, std::string filePath, AudioInfo info);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& ResourcePath() const { return m_ResourcePath; }
    const std::string& FilePath() const { return m_FilePath; }
    const AudioInfo& Info() const { return m_Info; }
    float Length() const { return static_cast<float>(m_Info.seconds); }

private:
    friend class AudioDevice;
    // Decoded samples for the open device; reloaded when the device was reopened since.
    Mix_Chunk* Chunk(int deviceEpoch);

    std::string m_ResourcePath;
    std::string m_FilePath;
    AudioInfo m_Info;
    Mix_Chunk* m_Chunk = nullptr;
    int m_ChunkEpoch = -1;
    bool m_DecodeFailed = false;
};

// Channel handles carry a generation, so a handle kept after its sound ended never stops or reports a
// later sound that reused the same mixer channel.
constexpr int kNoChannel = -1;

class AudioDevice {
public:
    static constexpr int kChannelCount = 32;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The game's one device.
    static AudioDevice& Instance();

    // True when sound will be heard. A failure is logged once and leaves the device silent.
    bool Open();
    void Close();
    bool IsOpen() const { return m_Open; }

    // Plays a one-shot (or looping) effect at volume 0..1 times the effects volume. Returns a channel
    // handle, or kNoChannel when silent, when the clip is none, or when every channel is busy.
    int PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f, bool loop = false);
    void StopChannel(int channel);
    void StopAllEffects();
    void PauseChannel(int channel);
    void ResumeChannel(int channel);
    bool IsPlaying(int channel) const;

    // One music track at a time; starting another replaces it.
    void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop = true, float volume = 1.0f);
    void StopMusic();
    bool IsMusicPlaying() const;

    // Master volumes 0..1, applied at once to what is playing.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    float MusicVolume() const { return m_MusicVolume; }
    float EffectsVolume() const { return m_EffectsVolume; }

    // Seconds; 0 for none.
    static float ClipLength(const std::shared_ptr<AudioClip>& clip);

private:
    std::optional<int> MixerChannel(int handle) const;
    void ApplyChannelVolume(int channel);
    void ApplyMusicVolume();
    void FreeMusic();

    bool m_Open = false;
    bool m_FailureLogged = false;
    int m_Epoch = 0;
    float m_MusicVolume = 1.0f;
    float m_EffectsVolume = 1.0f;
    float m_TrackVolume = 1.0f;
    Mix_Music* m_Music = nullptr;
    std::array<int, kChannelCount> m_Generation{};
    std::array<float, kChannelCount> m_ChannelVolume{};
};

}  // namespace engine
