/*
 * Plays sound effects and one music track through SDL_mixer, and runs silent when no device can be
 * opened. AudioClip::Load caches clips by resource path with their file info only; the samples are
 * decoded on the first PlayEffect and again after the mixer is reopened. PlayEffect returns a
 * handle that joins a channel with a generation number, and the other channel methods check it
 * through MixerChannel before they touch SDL_mixer. Volumes are stored whether or not the device
 * is open, so they hold once it opens.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {

constexpr const char* kClipExtensions[] = {".wav", ".ogg"};
// Generations run from 1 to this value and then start again at 1, which keeps handles bounded.
constexpr int kMaxGeneration = 1 << 20;

// Bumped on every successful open: decoded chunks belong to the mixer that decoded them.
int g_MixerEpoch = 0;
// SDL_mixer has a single global state, so only one AudioDevice may hold it at a time. A device
// that failed to open returns early from Close and leaves the holder's mixer running.
bool g_MixerInUse = false;

struct ClipCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;  // nullptr remembers a miss
};

ClipCache& Clips() {
    static ClipCache cache;
    return cache;
}

// SDL_mixer volumes are whole numbers from 0 to MIX_MAX_VOLUME (128): 0.5 gives 64, and 0.3 gives
// 38.4, rounded to 38.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

// The extensions are tried in order, so a .wav hides an .ogg of the same name. A .wav that exists
// but cannot be read ends the search; the .ogg is not tried.
std::shared_ptr<AudioClip> ReadClip(const std::string& resourcePath) {
    for (const char* extension : kClipExtensions) {
        std::string file = JoinPath(AssetsPath(), resourcePath + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto info = ReadAudioInfo(file);
        if (!info) {
            LogError("Audio: {} is not a readable wav or ogg file", file);
            return nullptr;
        }
        return std::make_shared<AudioClip>(resourcePath, file, *info);
    }
    LogError("Audio: no clip \"{}\" (looked for .wav and .ogg under {})", resourcePath, AssetsPath());
    return nullptr;
}

}  // namespace

// ---- AudioClip ----

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    ClipCache& cache = Clips();
    // Held while the file is read as well, so two threads asking for the same path read it once
    // and share one clip. A miss is stored too, so its error is logged once until ClearCache.
    std::lock_guard lock(cache.mutex);
    auto found = cache.clips.find(resourcePath);
    if (found != cache.clips.end()) return found->second;
    auto clip = ReadClip(resourcePath);
    cache.clips[resourcePath] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache& cache = Clips();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

AudioClip::AudioClip(std::string resourcePath, std::string filePath, AudioInfo info)
    : m_ResourcePath(std::move(resourcePath)), m_FilePath(std::move(filePath)), m_Info(info) {}

AudioClip::~AudioClip() {
    // SDL_mixer stops any channel still playing a chunk that is freed. PlayEffect keeps no
    // reference to the clip, so dropping the last one cuts the sound off.
    if (m_Chunk) Mix_FreeChunk(m_Chunk);
}

// Samples are converted to the output format of the mixer that loads them, so a chunk from an
// earlier epoch is freed and decoded again.
Mix_Chunk* AudioClip::Chunk(int deviceEpoch) {
    if (m_Chunk && m_ChunkEpoch == deviceEpoch) return m_Chunk;
    if (m_Chunk) Mix_FreeChunk(m_Chunk);
    m_Chunk = nullptr;
    // A failed decode is remembered for this epoch only: repeated plays neither read the file nor
    // log again, but a reopened mixer gets a new try.
    if (m_DecodeFailed && m_ChunkEpoch == deviceEpoch) return nullptr;
    m_ChunkEpoch = deviceEpoch;
    m_Chunk = Mix_LoadWAV(m_FilePath.c_str());
    m_DecodeFailed = m_Chunk == nullptr;
    if (m_DecodeFailed) LogError("Audio: cannot decode {}: {}", m_FilePath, Mix_GetError());
    return m_Chunk;
}

// ---- AudioDevice ----

AudioDevice::AudioDevice() {
    m_ChannelVolume.fill(1.0f);
}

AudioDevice::~AudioDevice() {
    Close();
}

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::Open() {
    if (m_Open) return true;
    const char* failure = nullptr;
    if (g_MixerInUse) {
        failure = "another audio device is open";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = "no audio subsystem";
    } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Balances the SDL_InitSubSystem call above, since SDL counts the uses of each subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failure = "no audio device";
    }
    if (failure) {
        // Logged once per device, so callers may keep trying to open it without flooding the log.
        if (!m_FailureLogged) LogWarning("Audio: {} ({}); running silent", failure, SDL_GetError());
        m_FailureLogged = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannelCount);
    g_MixerInUse = true;
    m_Open = true;
    m_Epoch = ++g_MixerEpoch;
    // Brings in the music volumes set while the device was closed; effect volumes are applied at
    // each play.
    ApplyMusicVolume();
    LogInfo("Audio: opened on driver {}", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

// Channels are halted and the music is freed while the mixer is still open, as both belong to it.
// Decoded chunks stay with their clips until the next Chunk call or the clip's end.
void AudioDevice::Close() {
    if (!m_Open) return;
    Mix_HaltChannel(-1);
    FreeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Open = false;
    g_MixerInUse = false;
}

// Splits a handle into generation and channel, and rejects it once the channel has been given to a
// newer effect. Handles below kChannelCount would mean generation 0, which PlayEffect never hands
// out.
std::optional<int> AudioDevice::MixerChannel(int handle) const {
    if (!m_Open || handle < kChannelCount) return std::nullopt;
    int channel = handle % kChannelCount;
    if (m_Generation[channel] != handle / kChannelCount) return std::nullopt;
    return channel;
}

void AudioDevice::ApplyChannelVolume(int channel) {
    Mix_Volume(channel, ToMixVolume(m_ChannelVolume[channel] * m_EffectsVolume));
}

int AudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!m_Open || !clip) return kNoChannel;
    Mix_Chunk* chunk = clip->Chunk(m_Epoch);
    if (!chunk) return kNoChannel;
    // Here -1 picks the first free channel, and the last argument counts repeats after the first
    // play, so 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannelCount) {
        // A channel beyond the tracked ones has no slot in the arrays and cannot be put in a
        // handle, so it is stopped at once.
        if (channel >= kChannelCount) Mix_HaltChannel(channel);
        return kNoChannel;  // every channel is busy: the effect is dropped
    }
    // The new generation makes every earlier handle to this channel stale, so an old owner cannot
    // stop or pause the new effect. The first effect on channel 3 after generation 4 gets handle 5
    // * kChannelCount + 3.
    int generation = m_Generation[channel] % kMaxGeneration + 1;
    m_Generation[channel] = generation;
    m_ChannelVolume[channel] = Clamp01(volume);
    ApplyChannelVolume(channel);
    return generation * kChannelCount + channel;
}

void AudioDevice::StopChannel(int handle) {
    if (auto channel = MixerChannel(handle)) Mix_HaltChannel(*channel);
}

void AudioDevice::StopAllEffects() {
    // Channel -1 means all channels; music plays outside them and goes on.
    if (m_Open) Mix_HaltChannel(-1);
}

void AudioDevice::PauseChannel(int handle) {
    if (auto channel = MixerChannel(handle)) Mix_Pause(*channel);
}

void AudioDevice::ResumeChannel(int handle) {
    if (auto channel = MixerChannel(handle)) Mix_Resume(*channel);
}

bool AudioDevice::IsPlaying(int handle) const {
    auto channel = MixerChannel(handle);
    // A paused effect still counts as playing.
    return channel && Mix_Playing(*channel) != 0;
}

void AudioDevice::FreeMusic() {
    if (!m_Music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_Music);
    m_Music = nullptr;
}

void AudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    // Stored before the early return, so it also changes the volume used for a track that is
    // already playing once volumes are next applied. A null clip does not stop that track.
    m_TrackVolume = Clamp01(volume);
    if (!m_Open || !clip) return;
    FreeMusic();
    m_Music = Mix_LoadMUS(clip->FilePath().c_str());
    if (!m_Music) {
        LogError("Audio: cannot play music {}: {}", clip->FilePath(), Mix_GetError());
        return;
    }
    ApplyMusicVolume();
    // Unlike the repeat count of Mix_PlayChannel, this number counts whole plays: 1 plays once, -1
    // loops without end.
    if (Mix_PlayMusic(m_Music, loop ? -1 : 1) != 0) LogError("Audio: cannot start music: {}", Mix_GetError());
}

void AudioDevice::StopMusic() {
    if (m_Open) FreeMusic();
}

bool AudioDevice::IsMusicPlaying() const {
    return m_Open && m_Music && Mix_PlayingMusic() != 0;
}

void AudioDevice::ApplyMusicVolume() {
    // The track's own volume and the music setting multiply: 0.5 and 0.5 give 0.25, or 32 in the
    // mixer.
    if (m_Open) Mix_VolumeMusic(ToMixVolume(m_TrackVolume * m_MusicVolume));
}

void AudioDevice::SetMusicVolume(float volume) {
    m_MusicVolume = Clamp01(volume);
    ApplyMusicVolume();
}

void AudioDevice::SetEffectsVolume(float volume) {
    m_EffectsVolume = Clamp01(volume);
    if (!m_Open) return;
    // Each channel's own volume is kept apart from the overall setting, so effects already playing
    // are rescaled without losing their balance.
    for (int channel = 0; channel < kChannelCount; ++channel) ApplyChannelVolume(channel);
}

float AudioDevice::ClipLength(const std::shared_ptr<AudioClip>& clip) {
    return clip ? clip->Length() : 0.0f;
}

}  // namespace engine
