// The frame's pixel work split into bands over threads: the frame is the one a single thread drawing the
// draws one after another makes, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/BandedPixels.h"
#include "engine/render/PixelBlend.h"

using namespace engine;

namespace {

constexpr int kW = 157, kH = 131;  // rows that end inside a band, a row longer than the wide steps

// Owns its pixels, so the same draw can be replayed directly and through every queue for as long
// as the scene exists.
struct ImageDraw {
    std::vector<std::uint32_t> pixels;
    int w, h, x, y;
    PixelRect clip;
    PixelTint tint;
    BlendMode mode;
};
struct TriangleDraw {
    Vertex a, b, c;
    PixelRect clip;
    BlendMode mode;
};
// The flag chooses which of the two parts is used. The other stays at its defaults and is not
// read.
struct Draw {
    bool image;
    ImageDraw i;
    TriangleDraw t;
};

// A linear congruential generator that relies on unsigned overflow wrapping at 32 bits. It stores
// and returns the new state, so a fixed seed gives the same scene on each run.
std::uint32_t Next(std::uint32_t& seed) {
    return seed = seed * 1664525u + 1013904223u;
}

// Overlapping draws of every kind: images across band edges and off the frame, tinted, added, copied;
// long thin trail triangles, gradients, a degenerate one; clipped and not.
std::vector<Draw> Scene() {
    std::uint32_t seed = 99;
    // The lowest bits of such a generator repeat after short cycles, so they are shifted out. The
    // 24 bits left always fit a positive int, which keeps the result between 0 and n - 1.
    auto below = [&](int n) { return static_cast<int>(Next(seed) >> 8) % n; };
    const PixelRect whole{0, 0, kW, kH};
    const BlendMode modes[] = {BlendMode::Alpha, BlendMode::Additive, BlendMode::None};
    std::vector<Draw> draws;
    for (int k = 0; k < 60; ++k) {
        Draw d{};
        // Two of every three draws are images, which makes 40 images and 20 triangles.
        d.image = k % 3 != 2;
        const PixelRect clip = k % 7 == 0 ? PixelRect{10, 20, 90, 70} : whole;
        // Every eleventh draw copies without blending; the others alternate between alpha for even
        // k and additive for odd k.
        const BlendMode mode = modes[k % 11 == 0 ? 2 : k % 2];
        if (d.image) {
            ImageDraw& i = d.i;
            i.w = 5 + below(60);
            i.h = 3 + below(70);
            // The left edge falls between -20 and 156, so images can stick out on the left or the
            // right. The top edge, between -30 and 130, does the same vertically.
            i.x = below(kW + 20) - 20;
            i.y = below(kH + 30) - 30;
            i.pixels.resize(static_cast<size_t>(i.w) * i.h);
            for (auto& p : i.pixels) {
                const std::uint32_t v = Next(seed);
                // About a third of the pixels are fully transparent, a third fully opaque and the
                // rest of any alpha, so special handling of the two extremes is compared along
                // with real blending.
                const std::uint32_t alpha = (v >> 4) % 3 == 0 ? 0 : (v >> 4) % 3 == 1 ? 255 : v >> 24;
                p = (alpha << 24) | (Next(seed) & 0xffffff);
            }
            i.clip = clip;
            i.tint = k % 4 == 0 ? PixelTint{} : PixelTint{200, 90, 255, static_cast<std::uint8_t>(40 + below(200))};
            i.mode = mode;
        } else {
            // Braced lists are evaluated from left to right, so x takes its random number before y
            // on every compiler. As function arguments the order would be open. Points range from
            // -5 to 151.9 across and to 125.9 down.
            auto point = [&] { return Vec2{below(kW * 10) / 10.0f - 5, below(kH * 10) / 10.0f - 5}; };
            auto colour = [&] { return Color{below(256) / 255.0f, below(256) / 255.0f, 0.5f, below(256) / 255.0f}; };
            TriangleDraw& t = d.t;
            t.a = {point(), colour(), {}};
            t.b = {point(), k % 5 == 0 ? t.a.color : colour(), {}};
            // Of the multiples of 13 only k = 26 is a triangle. Its third corner lies on the
            // first, which leaves it without area.
            t.c = {k % 13 == 0 ? t.a.position : point(), colour(), {}};
            t.clip = clip;
            // Triangles are not drawn in copy mode here: k = 11 and k = 44 would get it and use
            // alpha instead.
            t.mode = mode == BlendMode::None ? BlendMode::Alpha : mode;
        }
        draws.push_back(std::move(d));
    }
    // A trail segment from top to bottom: it crosses every band.
    draws.push_back({false, {}, {{{3.2f, -4}, {1, 0.5f, 0, 0.8f}, {}}, {{150.7f, 140}, {0, 1, 1, 0.3f}, {}},
                                 {{149.1f, 141.5f}, {1, 1, 1, 0.6f}, {}}, whole, BlendMode::Additive}});
    return draws;
}

// The fixed seed makes every call return the same opaque noise, so a fresh call can serve as the
// untouched frame in comparisons.
std::vector<std::uint32_t> Background() {
    std::vector<std::uint32_t> frame(static_cast<size_t>(kW) * kH);
    std::uint32_t seed = 7;
    for (auto& p : frame) p = 0xff000000u | (Next(seed) & 0xffffff);
    return frame;
}

TEST(BandedPixelQueueTest, AnyNumberOfThreadsDrawsTheFrameOneThreadDraws) {
    const std::vector<Draw> draws = Scene();
    std::vector<std::uint32_t> expected = Background();
    for (const Draw& d : draws) {
        if (d.image)
            BlendPixels(d.i.pixels.data(), d.i.w, d.i.h, expected.data(), kW, d.i.x, d.i.y, d.i.clip, d.i.tint, d.i.mode);
        else
            FillTrianglePixels(d.t.a, d.t.b, d.t.c, expected.data(), kW, d.t.clip, d.t.mode);
    }
    // If the scene left no trace, a queue that draws nothing would pass every comparison below.
    ASSERT_NE(expected, Background()) << "the draws show";
    // The number counts threads besides the caller, so 0 means the calling thread does all the
    // work.
    for (int helpers : {0, 1, 3, 6}) {
        SCOPED_TRACE(helpers);
        BandedPixelQueue queue(helpers);
        EXPECT_EQ(queue.Helpers(), helpers);
        // Over the same queue: a second frame starts from an empty one; the third is started on the
        // helpers and collected later, with a draw that comes meanwhile waiting for them.
        for (int frame = 0; frame < 3; ++frame) {
            std::vector<std::uint32_t> seen = Background();
            // The queue draws straight into this vector, which lives for one round only. Run must
            // therefore finish before the round ends.
            queue.SetFrame(seen.data(), kW, kH);
            for (const Draw& d : draws) {
                if (d.image)
                    queue.Blend(d.i.pixels.data(), d.i.w, d.i.h, d.i.x, d.i.y, d.i.clip, d.i.tint, d.i.mode);
                else
                    queue.FillTriangle(d.t.a, d.t.b, d.t.c, d.t.clip, d.t.mode);
            }
            EXPECT_EQ(seen, Background()) << "nothing is drawn before Run";
            if (frame == 2) {
                queue.Start();
                EXPECT_EQ(queue.Started(), helpers > 0) << "without helpers the caller does it at once";
                const std::uint32_t dot = 0xff123456u;
                queue.Blend(&dot, 1, 1, 0, 0, {0, 0, kW, kH}, {}, BlendMode::Alpha);
                // Queuing a draw while the helpers are busy first waits for them, so the started
                // work is complete and only the dot is left for Run.
                EXPECT_FALSE(queue.Started());
                queue.Run();
                EXPECT_EQ(seen[0], dot) << "the later draw lands over the started ones";
                // The dot is not part of the expected frame. Putting the pixel back lets the full
                // comparison below cover this round as well.
                seen[0] = expected[0];
            } else {
                queue.Run();
            }
            EXPECT_TRUE(queue.Empty());
            // Stops at the first difference and names its column and row: index 160 is pixel 3,1
            // in a row of 157.
            for (size_t p = 0; p < seen.size(); ++p)
                ASSERT_EQ(seen[p], expected[p]) << "pixel " << p % kW << "," << p / kW;
        }
    }
}

TEST(BandedPixelQueueTest, ANewFrameFirstGetsWhatWasQueuedForTheLastOne) {
    BandedPixelQueue queue(2);
    std::vector<std::uint32_t> first(16 * 16, 0xff000000u), second(16 * 16, 0xff000000u);
    const std::vector<std::uint32_t> red(4 * 4, 0xffff0000u);
    queue.SetFrame(first.data(), 16, 16);
    queue.Blend(red.data(), 4, 4, 2, 2, {0, 0, 16, 16}, {}, BlendMode::Alpha);
    // Switching frames has to draw the waiting square into the first buffer. Were it kept, it
    // would land in the second one.
    queue.SetFrame(second.data(), 16, 16);
    // The first square covers columns and rows 2 to 5, so 3,3 lies inside it. The second covers 8
    // to 11, which holds 9,9.
    EXPECT_EQ(first[3 * 16 + 3], 0xffff0000u);
    queue.Blend(red.data(), 4, 4, 8, 8, {0, 0, 16, 16}, {}, BlendMode::Alpha);
    queue.Run();
    EXPECT_EQ(second[9 * 16 + 9], 0xffff0000u);
    // Each buffer must show its own square and stay black where the other one has its square.
    EXPECT_EQ(second[3 * 16 + 3], 0xff000000u);
    EXPECT_EQ(first[9 * 16 + 9], 0xff000000u);
}

}  // namespace
