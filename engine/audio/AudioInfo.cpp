/*
 * Works out a sound file's length, rate and channel count from its raw bytes, without decoding any
 * samples. The whole file is read into memory, and its leading magic bytes, not its extension,
 * pick the WAV or the Ogg parser. Both parsers read little-endian fields through the same helpers
 * and give nullopt when they find no usable rate or channel count.
 */
#include "engine/audio/AudioInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened first, because shifting it by 24 as an int could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint64_t Le64(const unsigned char* p) {
    return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened looks like an empty one, which then fails the size checks in
    // ReadAudioInfo.
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<AudioInfo> ReadWav(const std::vector<unsigned char>& bytes) {
    std::uint32_t byteRate = 0;
    std::optional<std::uint32_t> dataSize;
    AudioInfo info;
    // Chunks start after the 12 bytes of RIFF tag, size and WAVE tag.
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= bytes.size()) {
            info.channels = Le16(chunk + 10);
            info.sampleRate = static_cast<int>(Le32(chunk + 12));
            byteRate = Le32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A truncated file plays what it has.
            dataSize = static_cast<std::uint32_t>(std::min<size_t>(size, bytes.size() - pos - 8));
        }
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (byteRate == 0 || info.channels <= 0 || info.sampleRate <= 0 || !dataSize) return std::nullopt;
    info.format = AudioInfo::Format::Wav;
    // 352800 data bytes at 176400 bytes per second give 2.0.
    info.seconds = static_cast<double>(*dataSize) / byteRate;
    return info;
}

// The identification header sits in the first page; the last page's granule position is the number of
// samples per channel in the stream.
std::optional<AudioInfo> ReadOgg(const std::vector<unsigned char>& bytes) {
    static const unsigned char kVorbisId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    AudioInfo info;
    size_t limit = std::min<size_t>(bytes.size(), 4096);
    // The bound covers the last field read: 7 id bytes, 4 skipped, 1 for the channels and 4 for
    // the rate.
    for (size_t i = 0; i + 7 + 4 + 1 + 4 <= limit; ++i) {
        if (std::memcmp(bytes.data() + i, kVorbisId, sizeof kVorbisId) == 0) {
            info.channels = bytes[i + 11];
            info.sampleRate = static_cast<int>(Le32(bytes.data() + i + 12));
            break;
        }
    }
    if (info.channels <= 0 || info.sampleRate <= 0) return std::nullopt;
    // Scanning backwards makes the first match the last page; starting 14 bytes before the end
    // keeps the 8-byte granule at offset 6 inside the buffer.
    for (size_t i = bytes.size() >= 14 ? bytes.size() - 14 : 0; i > 0; --i) {
        if (std::memcmp(bytes.data() + i, "OggS", 4) == 0) {
            std::uint64_t granule = Le64(bytes.data() + i + 6);
            if (granule == ~std::uint64_t{0}) continue;  // a page with no finished packet
            info.format = AudioInfo::Format::Ogg;
            info.seconds = static_cast<double>(granule) / info.sampleRate;
            return info;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<AudioInfo> ReadAudioInfo(const std::string& filePath) {
    std::vector<unsigned char> bytes = ReadAll(filePath);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return ReadWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes);
    return std::nullopt;
}

}  // namespace engine
