#pragma once
// What a sound file's header says: format, rate, channels and length, read without an audio device so
// lengths are known even when the game runs silent.
#include <optional>
#include <string>

namespace engine {

struct AudioInfo {
    enum class Format { Wav, Ogg };
    Format format = Format::Wav;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

// Reads a RIFF/WAVE (PCM or float) or an Ogg Vorbis file's header. nullopt when the file is missing,
// is neither, or its header is broken.
std::optional<AudioInfo> ReadAudioInfo(const std::string& filePath);

}  // namespace engine
