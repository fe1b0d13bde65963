// The header reader must give exactly the decoder's sizes, and every file it cannot vouch for must end
// where the decoder puts it: a broken file still shows the placeholder with the decoder's logged error.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Placeholder.h"
#include "engine/render/PngSize.h"
#include "engine/render/SdlImage.h"

using namespace engine;

namespace {

const std::string kAssets = GAME_ASSETS_DIR;
using Bytes = std::vector<unsigned char>;

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// What the decoder makes of a file: its size, or nothing when it refuses it.
std::optional<Size2i> DecodedSize(const std::string& path) {
    std::string error;
    SDL_Surface* surface = LoadImageSurface(path, error);
    if (!surface) return std::nullopt;
    Size2i size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// Signature (8) + IHDR (25): where the chunk after the header starts.
constexpr std::size_t kAfterHeader = 33;

}  // namespace

TEST(PngSizeTest, EveryAssetImageGetsTheDecodersSize) {
    rendertest::UseDummyDrivers();
    int images = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        std::optional<Size2i> decoded = DecodedSize(path);
        ASSERT_TRUE(decoded) << path;
        std::optional<Size2i> read = ReadPngSize(path);
        ASSERT_TRUE(read) << path;
        EXPECT_EQ(*read, *decoded) << path;
        ++images;
    }
    EXPECT_GT(images, 10);
}

TEST(PngSizeTest, DamagedFilesAreLeftToTheDecoder) {
    rendertest::UseDummyDrivers();
    auto folder = rendertest::TempFolder("pngsize");
    const std::vector<std::uint8_t> pixels(5 * 3 * 4, 200);
    const std::string good = (folder / "good.png").string();
    ASSERT_TRUE(WritePng(good, {5, 3}, pixels));
    const Bytes bytes = ReadBytes(good);
    ASSERT_GT(bytes.size(), kAfterHeader + 12);

    // An ancillary chunk with a wrong checksum: the decoder drops it and shows the image.
    Bytes badAncillary(bytes.begin(), bytes.begin() + kAfterHeader);
    const unsigned char text[] = {0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 0, 0, 0, 0};
    badAncillary.insert(badAncillary.end(), std::begin(text), std::end(text));
    badAncillary.insert(badAncillary.end(), bytes.begin() + kAfterHeader, bytes.end());

    struct Case {
        const char* what;
        Bytes content;
        bool decodes;
    };
    Bytes flippedData = bytes;
    flippedData[kAfterHeader + 9] ^= 0x40;  // inside the image data, so its checksum no longer matches
    Bytes badSignature = bytes;
    badSignature[1] = 'Q';
    Bytes zeroWidth = bytes;
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
    const Case cases[] = {
        // Without its end chunk the decoder still has every row, so it shows the image.
        {"end chunk missing", Bytes(bytes.begin(), bytes.end() - 12), true},
        {"cut inside the image data", Bytes(bytes.begin(), bytes.begin() + kAfterHeader + 10), false},
        {"image data altered", flippedData, false},
        {"wrong signature", badSignature, false},
        {"zero width", zeroWidth, false},
        {"header only", Bytes(bytes.begin(), bytes.begin() + kAfterHeader), false},
        {"empty", {}, false},
        {"ancillary chunk damaged", badAncillary, true},
    };
    for (const Case& c : cases) {
        const std::string path = (folder / "case.png").string();
        WriteBytes(path, c.content);
        EXPECT_FALSE(ReadPngSize(path)) << c.what;
        std::optional<Size2i> decoded = DecodedSize(path);
        EXPECT_EQ(decoded.has_value(), c.decodes) << c.what;

        rendertest::LogCapture log("pngsize_log");
        NullRenderDevice device;
        TextureId texture = device.LoadTexture(path);
        EXPECT_EQ(device.IsPlaceholder(texture), !c.decodes) << c.what;
        EXPECT_EQ(device.TextureSize(texture), decoded ? *decoded : PlaceholderSize()) << c.what;
        EXPECT_EQ(log.CountContaining(path), c.decodes ? 0 : 1) << c.what;
    }
    EXPECT_FALSE(ReadPngSize((folder / "missing.png").string()));
}
