#include "engine/render/PngSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// Larger images are left to the decoder, which knows its own limits.
constexpr std::uint32_t kMaxSide = 16384;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBe32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// The checksum a chunk carries: over its type and data.
std::uint32_t ChunkCrc(const unsigned char* typeAndData, std::size_t size) {
    const auto& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ typeAndData[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The bit depths the format allows for each colour type.
bool ValidDepth(unsigned colorType, unsigned depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

bool ValidHeader(const unsigned char* data, Size2i& size) {
    const std::uint32_t width = ReadBe32(data);
    const std::uint32_t height = ReadBe32(data + 4);
    const unsigned depth = data[8], colorType = data[9], compression = data[10], filter = data[11],
                   interlace = data[12];
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    if (!ValidDepth(colorType, depth) || compression != 0 || filter != 0 || interlace > 1) return false;
    size = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Walks the chunks: IHDR first, a palette before the image data when the colour type needs one, the
// image data in one run, IEND last, and every checksum right. Unknown critical chunks are the
// decoder's to judge.
std::optional<Size2i> SizeOfWellFormedPng(std::string_view file) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const std::size_t count = file.size();
    if (count < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return std::nullopt;
    std::size_t at = sizeof kSignature;
    Size2i size{};
    unsigned colorType = 0, depth = 0;
    bool header = false, palette = false, data = false, dataEnded = false;
    while (count - at >= 12) {
        const std::uint32_t length = ReadBe32(bytes + at);
        if (length > count - at - 12) return std::nullopt;
        const unsigned char* type = bytes + at + 4;
        const unsigned char* body = type + 4;
        if (ReadBe32(body + length) != ChunkCrc(type, length + 4)) return std::nullopt;
        at += 12 + length;
        if (!header) {
            if (!IsType(type, "IHDR") || length != 13 || !ValidHeader(body, size)) return std::nullopt;
            depth = body[8];
            colorType = body[9];
            header = true;
            continue;
        }
        if (data && !IsType(type, "IDAT")) dataEnded = true;
        if (IsType(type, "IEND")) {
            if (!data || (colorType == 3 && !palette)) return std::nullopt;
            return size;
        }
        if (IsType(type, "IDAT")) {
            if (dataEnded || (colorType == 3 && !palette)) return std::nullopt;
            data = true;
        } else if (IsType(type, "PLTE")) {
            // Grey images take no palette, and an indexed one holds no more colours than its depth
            // can name; the decoder judges those files itself.
            if (data || palette || length == 0 || length % 3 != 0 || !(colorType & 2)) return std::nullopt;
            if (length / 3 > 256 || (colorType == 3 && length / 3 > (1u << depth))) return std::nullopt;
            palette = true;
        } else if (!(type[0] & 0x20)) {
            return std::nullopt;  // a critical chunk this reader does not know
        }
    }
    return std::nullopt;  // cut short before IEND
}

}  // namespace

std::optional<Size2i> ReadPngSize(const std::string& path) {
    std::string file;
    if (!Resources::ReadFile(path, file)) return std::nullopt;
    return SizeOfWellFormedPng(file);
}

}  // namespace engine
