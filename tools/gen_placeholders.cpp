// Writes the placeholder art (assets/Sprites/...) and the short generated sounds (assets/Sounds/...).
// The outputs are committed; run this again only to change them:
//   build/tools/gen_placeholders [assets folder]
// Shapes are drawn from signed distances so their edges are smooth at any size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlImage.h"

namespace {

using engine::Color;
using engine::Vec2;

// Signed distance from a point to a shape: negative inside.
using Shape = std::function<float(Vec2)>;

// `half` holds half the width and height. The box is shrunk by the radius, measured, and grown
// again by subtracting it. With half {94, 30} and radius 14, the middle of the top edge has qy =
// 30 - 16 = 14, so the result is 14 - 14 = 0; the centre gives -16 - 14 = -30. Keep the radius
// within the smaller half size, or the shrunken box has a negative extent.
Shape RoundedBox(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        float qx = std::fabs(p.x - centre.x) - (half.x - radius);
        float qy = std::fabs(p.y - centre.y) - (half.y - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Vec2::Distance(p, centre) - radius; };
}

// The nearest part wins. Where one part's edge lies deep inside another, the result stays well
// below zero, so Outline follows the joint silhouette and not the hidden edges.
Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Vec2 p) {
        // With no parts this large distance remains, and nothing is painted.
        float d = 1e9f;
        for (const Shape& s : parts) d = std::min(d, s(p));
        return d;
    };
}

// Pixels are stored row by row with y pointing down, as floats with colour not multiplied by
// alpha. Paint calls layer in order, so later shapes cover earlier ones; values become bytes only
// in Save.
class Canvas {
public:
    // Starts fully transparent: only painted shapes are visible.
    Canvas(int w, int h) : m_W(w), m_H(h), m_Pixels(static_cast<size_t>(w) * h, Color::Clear()) {}

    // Paints a shape; `shade` gives the colour at a pixel (for gradients).
    void Paint(const Shape& shape, const std::function<Color(Vec2)>& shade) {
        for (int y = 0; y < m_H; ++y) {
            for (int x = 0; x < m_W; ++x) {
                // Distances are taken at the pixel's centre, so a box that ends on a whole
                // coordinate fills its last pixel completely.
                Vec2 p{x + 0.5f, y + 0.5f};
                // Turns distance into a one-pixel soft edge: -0.5 or less gives 1, 0 gives 0.5,
                // 0.25 gives 0.25, and 0.5 or more gives 0. This is why shapes must return
                // distances in pixels.
                float coverage = engine::Clamp01(0.5f - shape(p));
                if (coverage > 0) Blend(m_Pixels[y * m_W + x], shade(p), coverage);
            }
        }
    }
    void Paint(const Shape& shape, Color color) {
        Paint(shape, [color](Vec2) { return color; });
    }
    // A ring of `width` pixels along the shape's edge, inside it.
    void Outline(const Shape& shape, float width, Color color) {
        // The larger of d and -d - width is negative only inside the band. For width 3, d = -1
        // gives -1 (painted), while d = -4 gives 1 and d = 1 gives 1 (both left alone). Capturing
        // by reference is enough because Paint finishes before this returns.
        Paint(
            [&](Vec2 p) {
                float d = shape(p);
                return std::max(d, -d - width);
            },
            color);
    }

    // Returns WritePng's result, which lets the drawing functions chain their saves with &&.
    bool Save(const std::string& path) const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(m_Pixels.size() * 4);
        for (const Color& c : m_Pixels) {
            // The order is the byte order of the file's pixels. Clamping first keeps the rounded
            // value within 0 to 255; 0.5 becomes 128.
            for (float channel : {c.r, c.g, c.b, c.a})
                rgba.push_back(static_cast<std::uint8_t>(std::lround(engine::Clamp01(channel) * 255)));
        }
        return engine::WritePng(path, {m_W, m_H}, rgba);
    }

    int Height() const { return m_H; }

private:
    // Lays `src` over `dst`. White at alpha 0.25 over an opaque 0.5 gives 1 * 0.25 + 0.5 * 0.75 =
    // 0.625. Over a clear pixel the division by outA restores the full source colour, so soft
    // edges do not darken.
    static void Blend(Color& dst, Color src, float coverage) {
        float a = src.a * coverage;
        float outA = a + dst.a * (1 - a);
        // Both sides are transparent, and the division below would be by zero.
        if (outA <= 0) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
        // The right side is complete before the assignment, so each mix still reads the old dst.
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    int m_W, m_H;
    std::vector<Color> m_Pixels;
};

std::function<Color(Vec2)> VerticalGradient(Color top, Color bottom, float height) {
    // Runs over the canvas's y, not the shape's own extent: with height 64, y = 32 gives the
    // halfway colour wherever the shape lies. Beyond the height the bottom colour continues.
    return [=](Vec2 p) { return Color::Lerp(top, bottom, engine::Clamp01(p.y / height)); };
}

bool Button(const std::string& path, Color top, Color bottom, Color edge) {
    Canvas c(192, 64);
    // Leaves two clear pixels at each side for the soft edge.
    Shape body = RoundedBox({96, 32}, {94, 30}, 14);
    c.Paint(body, VerticalGradient(top, bottom, 64));
    c.Paint(RoundedBox({96, 16}, {84, 8}, 8), Color{1, 1, 1, 0.25f});  // the shine
    // Drawn last, so the rim stays whole over the gradient and the shine.
    c.Outline(body, 3, edge);
    return c.Save(path);
}

bool Panel(const std::string& path) {
    Canvas c(128, 128);
    Shape body = RoundedBox({64, 64}, {62, 62}, 16);
    c.Paint(body, VerticalGradient({0.22f, 0.25f, 0.33f, 0.96f}, {0.13f, 0.15f, 0.21f, 0.96f}, 128));
    // The rim is opaque although the body lets a little of the background through.
    c.Outline(body, 4, {0.55f, 0.6f, 0.75f, 1});
    return c.Save(path);
}

bool Hero(const std::string& path) {
    Canvas c(96, 128);
    // One union, so that the outline runs round the whole figure and not round each limb.
    Shape figure = Union({
        Circle({48, 20}, 14),                                                 // head
        RoundedBox({48, 58}, {17, 24}, 7),                                    // torso
        RoundedBox({39, 100}, {7, 22}, 5),                                    // legs
        RoundedBox({57, 100}, {7, 22}, 5), RoundedBox({66, 50}, {16, 5}, 3),  // arm
        RoundedBox({84, 46}, {10, 4}, 2),                                     // gun
    });
    c.Paint(figure, {0.12f, 0.14f, 0.2f, 1});
    c.Outline(figure, 2, {0.95f, 0.75f, 0.2f, 1});
    c.Paint(RoundedBox({54, 18}, {7, 3}, 2), {0.95f, 0.3f, 0.25f, 1});  // visor, shows which way it faces
    return c.Save(path);
}

bool Ground(const std::string& path) {
    Canvas c(128, 128);
    // Radius 0 and half sizes equal to the canvas's cover the border pixels fully, so tiles placed
    // side by side show no seam.
    c.Paint(RoundedBox({64, 64}, {64, 64}, 0),
            VerticalGradient({0.55f, 0.38f, 0.22f, 1}, {0.35f, 0.23f, 0.13f, 1}, 128));
    for (int i = 0; i < 6; ++i) {  // a few stones, placed by a fixed pattern
        // Stone 0 lands at (14, 48) and stone 1 at (35, 85); for stone 2, 74 % 60 = 14 gives (56,
        // 62). The last reaches from x 112 to 126, so no stone is cut by the tile's side.
        Vec2 centre{14.0f + i * 21.0f, 48.0f + static_cast<float>((i * 37) % 60)};
        c.Paint(Circle(centre, 5.0f + i % 3), {0.45f, 0.3f, 0.18f, 1});
    }
    // The box spans y -2 to 22. Starting above the canvas keeps the top row solid, and the
    // gradient's height of 22 ends where the grass does.
    c.Paint(RoundedBox({64, 10}, {64, 12}, 0),
            VerticalGradient({0.45f, 0.8f, 0.3f, 1}, {0.25f, 0.55f, 0.2f, 1}, 22));
    return c.Save(path);
}

// A strip of snow lying on the ground: white fading to a pale blue, a gently rolling top and no rim, so
// strips laid end to end read as one cover.
bool SnowCover(const std::string& path) {
    Canvas c(128, 32);
    // Everything below the wave is inside. The sine makes exactly one turn over the 128 pixels, so
    // both ends meet at height 8, and the top stays between 5 and 11. This is the vertical offset,
    // not the true distance, which is close enough for such a gentle slope.
    Shape snow = [](Vec2 p) { return 8.0f + 3.0f * std::sin(p.x / 128.0f * 2.0f * 3.14159265f) - p.y; };
    c.Paint(snow, VerticalGradient({1, 1, 1, 1}, {0.78f, 0.87f, 0.97f, 1}, 32));
    return c.Save(path);
}

bool Coin(const std::string& path) {
    Canvas c(64, 64);
    Shape coin = Circle({32, 32}, 29);
    c.Paint(coin, VerticalGradient({1, 0.88f, 0.35f, 1}, {0.85f, 0.6f, 0.1f, 1}, 64));
    c.Outline(coin, 3, {0.6f, 0.4f, 0.05f, 1});
    // An inner ring from radius 19 to 21, apart from the rim, which covers 26 to 29.
    c.Outline(Circle({32, 32}, 21), 2, {0.7f, 0.5f, 0.08f, 1});
    c.Paint(RoundedBox({32, 32}, {4, 12}, 3), {0.7f, 0.5f, 0.08f, 1});
    return c.Save(path);
}

// A ring with a fading tail: turned by a rotator, it reads as a loading spinner.
bool Spinner(const std::string& path) {
    Canvas c(64, 64);
    const Vec2 centre{32, 32};
    // The distance from a circle of radius 24, less 5, leaves a band from radius 19 to 29.
    Shape ring = [=](Vec2 p) { return std::fabs(Vec2::Distance(p, centre) - 24.0f) - 5.0f; };
    c.Paint(ring, [=](Vec2 p) {
        // Maps the angle from -pi..pi to 0..1. The jump lies at the left: just above it the ring
        // is faintest (alpha 0.15), then it brightens clockwise, through 0.575 at the right, to 1
        // just below the start.
        float turn = std::atan2(p.y - centre.y, p.x - centre.x) / (2.0f * 3.14159265f) + 0.5f;
        return Color{1, 1, 1, 0.15f + 0.85f * turn};
    });
    return c.Save(path);
}

bool WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps "\n" as one byte on every platform. If the file cannot be opened, the
    // stream is in a failed state, the write does nothing and the result is false.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// 16-bit mono PCM at 22050 Hz.
bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    // Two bytes for each sample.
    const std::uint32_t rate = 22050, dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so the bytes are written out lowest first, whatever the
    // machine's own order.
    auto u32 = [&](std::uint32_t v) {
        out.put(v & 0xFF).put((v >> 8) & 0xFF).put((v >> 16) & 0xFF).put(v >> 24);
    };
    auto u16 = [&](std::uint16_t v) { out.put(v & 0xFF).put(v >> 8); };
    out.write("RIFF", 4);
    // The size of what follows this field: 4 for "WAVE", 8 + 16 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format chunk, which is the six fields up to the bits per sample.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // bytes per frame
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Clamping first and scaling by 32000 keeps the value inside the 16-bit range of 32767. A
    // sample of 0.5 becomes 16000, or 0x3E80, written as 0x80 0x3E. The unsigned cast keeps a
    // negative value's bit pattern for the shifts.
    for (float s : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(engine::Clamp(s, -1, 1) * 32000))));
    return static_cast<bool>(out);
}

// A tone whose pitch slides from `from` to `to` Hz over `seconds`, with a short attack and a decay.
std::vector<float> Tone(float from, float to, float seconds, float volume) {
    const float rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    // The phase is summed step by step because the pitch changes: the sine of 2 * pi * f * t with
    // a moving f would sweep too far. A change of pitch then alters only the step, without a jump
    // in the wave.
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = i / rate;
        float f = engine::Lerp(from, to, t / seconds);
        phase += 2 * engine::kPi * f / rate;
        // Rises linearly over the first 5 ms and falls with the square of the time left, so
        // halfway through a longer tone it is 0.25. Starting at zero and ending near it avoids
        // clicks, also where Concat joins two tones.
        float envelope = std::min(1.0f, t / 0.005f) * std::pow(1 - t / seconds, 2.0f);
        samples[i] = volume * envelope * static_cast<float>(std::sin(phase));
    }
    return samples;
}

// Takes `a` by value and appends to that copy, so the caller's samples are untouched.
std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A limb or body part of the demo skeleton: a rounded bar in `fill` with a darker outline.
bool BodyPart(const std::string& path, int w, int h, Color fill) {
    Canvas c(w, h);
    // Just under half the short side, for nearly round ends. The box is half the side less 1, so
    // the radius fits from a short side of 20 up: 22 gives 9.9 against 10.
    float radius = std::min(w, h) * 0.45f;
    Shape part = RoundedBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, radius);
    c.Paint(part, fill);
    c.Outline(part, 2, {fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1});
    return c.Save(path);
}

// `at` turns a path relative to the assets folder into a full one. The && chain stops at the first
// picture that cannot be saved.
bool SkeletonParts(const std::function<std::string(const std::string&)>& at) {
    const Color skin{0.96f, 0.8f, 0.62f, 1}, shirt{0.25f, 0.55f, 0.85f, 1}, trousers{0.3f, 0.3f, 0.38f, 1};
    return BodyPart(at("Sprites/Hero/thigh.png"), 100, 32, trousers) &&
           BodyPart(at("Sprites/Hero/shin.png"), 100, 28, trousers) &&
           BodyPart(at("Sprites/Hero/torso.png"), 124, 72, shirt) &&
           BodyPart(at("Sprites/Hero/head.png"), 60, 56, skin) &&
           BodyPart(at("Sprites/Hero/upper_arm.png"), 80, 24, shirt) &&
           BodyPart(at("Sprites/Hero/fore_arm.png"), 80, 22, skin) &&
           BodyPart(at("Sprites/Weapons/Gun.png"), 90, 26, {0.2f, 0.2f, 0.22f, 1}) &&
           BodyPart(at("Sprites/Effects/MuzzleFlash.png"), 48, 30, {1.0f, 0.85f, 0.25f, 1});
}

// --- the hero Hank, his shots and the in-run controls ---------------------------------------------------
// Hank reads at a glance: an orange helmet and a teal vest with a yellow outline (enemies wear greens,
// purples and greys); his rocket and grenade are set apart from every gun shot.

Shape Polygon(std::vector<Vec2> points) {
    // The points may run either way round and the outline may be hollowed, as in the arrows and
    // the spark. Neighbouring points must differ, since the projection divides by the edge's
    // squared length.
    return [points = std::move(points)](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // `j` trails `i` and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vec2 a = points[j], b = points[i];
            Vec2 e = b - a, w = p - a;
            // How far along the edge the nearest point lies; clamping makes the corners count
            // beyond its ends.
            float t = engine::Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
            d = std::min(d, Vec2::Distance(p, a + e * t));
            // Counts the edges crossed by a ray going right; an odd number means inside. Comparing
            // both ends with the same ">" counts a shared corner once and skips horizontal edges,
            // which also keeps b.y - a.y from being zero in the division.
            if (((a.y > p.y) != (b.y > p.y)) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
    };
}

bool Outlined(const std::string& path, int w, int h, const Shape& shape, Color fill, Color edge, float width = 2) {
    Canvas c(w, h);
    c.Paint(shape, fill);
    c.Outline(shape, width, edge);
    return c.Save(path);
}

bool HankParts(const std::function<std::string(const std::string&)>& at) {
    const Color vest{0.1f, 0.62f, 0.6f, 1}, trim{1.0f, 0.82f, 0.2f, 1}, skin{0.95f, 0.76f, 0.58f, 1},
        trousers{0.22f, 0.26f, 0.42f, 1}, helmet{1.0f, 0.5f, 0.1f, 1}, dark{0.12f, 0.12f, 0.14f, 1};
    // Drawn before the chain below because it has several layers; the other parts are one shape
    // each and go through Outlined.
    Canvas head(64, 64);
    head.Paint(RoundedBox({32, 34}, {22, 24}, 12), skin);
    head.Paint(RoundedBox({32, 16}, {27, 14}, 10), helmet);                 // helmet
    head.Paint(RoundedBox({44, 34}, {8, 4}, 2), {0.1f, 0.1f, 0.15f, 1});   // eye, shows the facing
    // The outline takes face and helmet together, so no dark line runs between them.
    head.Outline(Union({RoundedBox({32, 34}, {22, 24}, 12), RoundedBox({32, 16}, {27, 14}, 10)}), 2, dark);
    return head.Save(at("Sprites/Hero/Hank/head.png")) &&
           Outlined(at("Sprites/Hero/Hank/torso.png"), 128, 76, RoundedBox({64, 38}, {62, 36}, 20), vest, trim, 4) &&
           Outlined(at("Sprites/Hero/Hank/upper_arm.png"), 80, 26, RoundedBox({40, 13}, {39, 12}, 11), vest, trim) &&
           Outlined(at("Sprites/Hero/Hank/fore_arm.png"), 80, 22, RoundedBox({40, 11}, {39, 10}, 9), skin, dark) &&
           Outlined(at("Sprites/Hero/Hank/thigh.png"), 100, 34, RoundedBox({50, 17}, {49, 16}, 14), trousers, dark) &&
           Outlined(at("Sprites/Hero/Hank/shin.png"), 100, 30, RoundedBox({50, 15}, {49, 14}, 12), trousers, dark) &&
           Outlined(at("Sprites/Hero/Hank/boot.png"), 56, 30, RoundedBox({28, 15}, {27, 14}, 8), dark, trim) &&
           Outlined(at("Sprites/Hero/Hank/rifle.png"), 120, 34,
                    Union({RoundedBox({64, 14}, {54, 9}, 3), RoundedBox({30, 24}, {10, 9}, 3),
                           RoundedBox({112, 12}, {8, 4}, 2)}),
                    {0.25f, 0.27f, 0.3f, 1}, trim) &&
           Outlined(at("Sprites/Hero/Hank/launcher.png"), 140, 44,
                    Union({RoundedBox({70, 18}, {66, 15}, 6), RoundedBox({46, 34}, {8, 9}, 3)}),
                    {0.3f, 0.42f, 0.2f, 1}, trim, 3);
}

bool HankShots(const std::function<std::string(const std::string&)>& at) {
    Canvas rocket(96, 32);
    // Painted before the body, which covers their inner ends from x 16 on.
    rocket.Paint(Polygon({{8, 4}, {22, 10}, {22, 22}, {8, 28}}), {0.85f, 0.2f, 0.15f, 1});  // fins
    rocket.Paint(RoundedBox({46, 16}, {30, 9}, 4), {0.75f, 0.77f, 0.8f, 1});
    // Starts at x 76, exactly where the body ends.
    rocket.Paint(Polygon({{76, 7}, {94, 16}, {76, 25}}), {0.95f, 0.25f, 0.15f, 1});      // warhead
    rocket.Outline(RoundedBox({46, 16}, {30, 9}, 4), 2, {0.25f, 0.25f, 0.3f, 1});
    Canvas grenade(40, 44);
    grenade.Paint(Circle({20, 26}, 16), {0.3f, 0.55f, 0.2f, 1});
    grenade.Outline(Circle({20, 26}, 16), 2, {0.12f, 0.25f, 0.08f, 1});
    grenade.Paint(RoundedBox({20, 8}, {7, 5}, 2), {0.6f, 0.6f, 0.62f, 1});
    grenade.Outline(Circle({31, 6}, 4), 2, {0.9f, 0.8f, 0.2f, 1});  // the pin ring
    Canvas blast(128, 128);
    // The layers add up: the middle disc at 0.85 over the outer one at 0.55 gives 0.85 + 0.55 *
    // 0.15 = 0.93, and the core is opaque.
    blast.Paint(Circle({64, 64}, 62), {1.0f, 0.45f, 0.1f, 0.55f});
    blast.Paint(Circle({64, 64}, 44), {1.0f, 0.7f, 0.2f, 0.85f});
    blast.Paint(Circle({64, 64}, 24), {1.0f, 0.95f, 0.7f, 1});
    Canvas spark(48, 48);
    spark.Paint(Polygon({{24, 0}, {29, 19}, {48, 24}, {29, 29}, {24, 48}, {19, 29}, {0, 24}, {19, 19}}),
                {0.6f, 1.0f, 1.0f, 1});
    Canvas puff(96, 96);
    // One union, so the translucent colour is applied once; three separate circles at 0.8 would
    // show overlaps at 0.96.
    puff.Paint(Union({Circle({48, 52}, 30), Circle({28, 40}, 20), Circle({70, 38}, 22)}), {0.92f, 0.92f, 0.95f, 0.8f});
    Canvas smoke(32, 32);
    smoke.Paint(Circle({16, 16}, 14), {0.75f, 0.75f, 0.78f, 0.6f});
    return rocket.Save(at("Sprites/Weapons/Rocket.png")) &&
           grenade.Save(at("Sprites/Weapons/Grenade.png")) && blast.Save(at("Sprites/Effects/Blast.png")) &&
           spark.Save(at("Sprites/Effects/HitSpark.png")) && puff.Save(at("Sprites/Effects/DeathPuff.png")) &&
           smoke.Save(at("Sprites/Effects/Smoke.png"));
}

// The background comes first, then the caller's drawing, then the frame, which covers whatever
// reaches the edge. The drawing is not clipped, so it has to keep within the rounded square
// itself.
bool SkillIcon(const std::string& path, Color back, const std::function<void(Canvas&)>& draw) {
    Canvas c(96, 96);
    Shape frame = RoundedBox({48, 48}, {46, 46}, 16);
    c.Paint(frame, back);
    draw(c);
    c.Outline(frame, 4, {1, 1, 1, 0.9f});
    return c.Save(path);
}

bool ControlArt(const std::function<std::string(const std::string&)>& at) {
    const Color white{1, 1, 1, 1};
    Canvas ring(128, 128), knob(64, 64), disc(128, 128), up(64, 64), go(96, 96), vignette(128, 128);
    // The band runs inwards from the circle, covering radius 54 to 62.
    ring.Outline(Circle({64, 64}, 62), 8, white);
    knob.Paint(Circle({32, 32}, 30), white);
    disc.Paint(Circle({64, 64}, 62), white);
    // y points down, so the tip at y 4 points up.
    up.Paint(Polygon({{32, 4}, {60, 34}, {42, 34}, {42, 60}, {22, 60}, {22, 34}, {4, 34}}), white);
    go.Paint(Polygon({{12, 12}, {52, 48}, {12, 84}, {30, 48}}), {1, 0.85f, 0.2f, 1});
    // The same chevron as above, moved 32 pixels to the right.
    go.Paint(Polygon({{44, 12}, {84, 48}, {44, 84}, {62, 48}}), {1, 0.85f, 0.2f, 1});
    // A shape that is -1 everywhere gives full coverage to each pixel, which leaves the picture to
    // the shade's alpha.
    vignette.Paint([](Vec2) { return -1.0f; },
                   [](Vec2 p) {
                       // A corner lies about 90.5 pixels from the centre, so d is about 1 there.
                       // The alpha is 0 up to d = 0.45, some 40 pixels out, about 0.47 at the
                       // middle of a side and about 1 in the corners.
                       float d = Vec2::Distance(p, {64, 64}) / 90.0f;
                       return Color{1, 1, 1, engine::Clamp01((d - 0.45f) * 1.8f)};
                   });
    // Must match the folder that main creates, or the icons cannot be saved.
    const std::string heroFolder = "Prefabs/GamePlay/Characters/Heroes/Assault/Hank/";
    return ring.Save(at("Sprites/UI/Controls/ring.png")) && knob.Save(at("Sprites/UI/Controls/knob.png")) &&
           disc.Save(at("Sprites/UI/Controls/disc.png")) && up.Save(at("Sprites/UI/Controls/arrow_up.png")) &&
           go.Save(at("Sprites/UI/Controls/go_arrow.png")) && vignette.Save(at("Sprites/UI/Controls/vignette.png")) &&
           SkillIcon(at(heroFolder + "RocketLauncher.png"), {0.7f, 0.2f, 0.15f, 1},
                     [](Canvas& c) {
                         c.Paint(Polygon({{18, 70}, {64, 24}, {74, 34}, {28, 80}}), {0.8f, 0.82f, 0.85f, 1});
                         // Shares the edge from (64, 24) to (74, 34) with the body above, so the
                         // tip sits flush on it.
                         c.Paint(Polygon({{64, 24}, {82, 14}, {74, 34}}), {1, 0.35f, 0.2f, 1});
                         c.Paint(Circle({22, 76}, 8), {1, 0.75f, 0.2f, 1});
                     }) &&
           SkillIcon(at(heroFolder + "Grenade.png"), {0.2f, 0.45f, 0.2f, 1},
                     [](Canvas& c) {
                         c.Paint(Circle({48, 54}, 24), {0.35f, 0.65f, 0.25f, 1});
                         c.Paint(RoundedBox({48, 26}, {9, 7}, 2), {0.7f, 0.7f, 0.72f, 1});
                         c.Outline(Circle({62, 22}, 7), 3, {1, 0.85f, 0.2f, 1});
                     }) &&
           SkillIcon(at(heroFolder + "ic_hero_hank.png"), {0.1f, 0.55f, 0.55f, 1}, [](Canvas& c) {
               // Face and helmet use the same colours as the head in HankParts; change them
               // together.
               c.Paint(RoundedBox({48, 56}, {24, 26}, 12), {0.95f, 0.76f, 0.58f, 1});
               c.Paint(RoundedBox({48, 34}, {30, 16}, 10), {1, 0.5f, 0.1f, 1});
           });
}

// White parts that skeleton attachments tint with their colour (the generated rigs): the outline is a
// darker grey, so every tinted part keeps a visible edge.
bool RigPart(const std::string& path, int w, int h, float radius) {
    Canvas c(w, h);
    // The radius alone decides the look: 6 gives a box, while 31 on a 64 by 64 canvas equals the
    // half size of 31 and gives a circle.
    Shape part = RoundedBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, radius);
    c.Paint(part, VerticalGradient({1, 1, 1, 1}, {0.82f, 0.82f, 0.82f, 1}, static_cast<float>(h)));
    c.Outline(part, 3, {0.35f, 0.35f, 0.35f, 1});
    return c.Save(path);
}

// The sum of the scaled offsets is 1 on the edge. Subtracting 1 and multiplying by 0.7 of the
// smaller half size brings it near to pixels, which coverage and outline width rely on. For half
// {12, 12} the centre gives -8.4, where the true distance is 8.49.
Shape Diamond(Vec2 centre, Vec2 half) {
    return [=](Vec2 p) {
        return (std::fabs(p.x - centre.x) / half.x + std::fabs(p.y - centre.y) / half.y - 1) *
               std::min(half.x, half.y) * 0.7f;
    };
}

// Hero shots are long warm-white tracers; enemy shots are round violet orbs with a dark core, so the two
// never read alike even at a glance.
bool Bullets(const std::function<std::string(const std::string&)>& at) {
    Canvas hero(64, 16);
    Shape tracer = RoundedBox({34, 8}, {28, 5}, 5);
    // Fades along x: a faint orange tail at the left, full warm white from x 60 on, so the picture
    // points right.
    hero.Paint(tracer, [](Vec2 p) { return Color::Lerp({1, 0.55f, 0.1f, 0.3f}, {1, 1, 0.8f, 1}, engine::Clamp01(p.x / 60)); });
    hero.Paint(RoundedBox({52, 8}, {8, 3}, 3), {1, 1, 1, 1});
    Canvas enemy(32, 32);
    Shape orb = Circle({16, 16}, 14);
    enemy.Paint(orb, {0.75f, 0.2f, 0.95f, 1});
    enemy.Outline(orb, 3, {0.35f, 0.05f, 0.45f, 1});
    enemy.Paint(Circle({16, 16}, 5), {0.2f, 0.0f, 0.25f, 1});
    return hero.Save(at("Sprites/Bullets/hero_bullet.png")) && enemy.Save(at("Sprites/Bullets/enemy_bullet.png"));
}

// Pickups: a red cross-marked heart box for health and a cyan diamond gem, both with white rims.
bool Pickups(const std::function<std::string(const std::string&)>& at) {
    Canvas heart(48, 48);
    Shape box = RoundedBox({24, 24}, {22, 22}, 8);
    heart.Paint(box, {0.9f, 0.15f, 0.2f, 1});
    heart.Outline(box, 3, {1, 1, 1, 1});
    // Two crossed bars, each 24 pixels long and 8 thick.
    heart.Paint(Union({RoundedBox({24, 24}, {12, 4}, 1), RoundedBox({24, 24}, {4, 12}, 1)}), {1, 1, 1, 1});
    Canvas gem(48, 48);
    Shape stone = Diamond({24, 24}, {18, 22});
    gem.Paint(stone, VerticalGradient({0.6f, 1, 1, 1}, {0.1f, 0.6f, 0.85f, 1}, 48));
    gem.Outline(stone, 3, {1, 1, 1, 1});
    return heart.Save(at("Sprites/Items/heart.png")) && gem.Save(at("Sprites/Items/gem.png"));
}

// Arena pieces: a thin wooden plank for drop-through platforms and a grey block for walls.
bool ArenaPieces(const std::function<std::string(const std::string&)>& at) {
    Canvas plank(128, 24);
    Shape board = RoundedBox({64, 12}, {63, 11}, 4);
    plank.Paint(board, VerticalGradient({0.8f, 0.58f, 0.32f, 1}, {0.55f, 0.36f, 0.18f, 1}, 24));
    plank.Outline(board, 2, {0.3f, 0.18f, 0.08f, 1});
    // Three dark joints at x 32, 64 and 96 split the plank into four boards. They span y 3 to 21,
    // just between the two rims.
    for (int i = 1; i < 4; ++i) plank.Paint(RoundedBox({32.0f * i, 12}, {1, 9}, 0), {0.35f, 0.22f, 0.1f, 1});
    Canvas wall(64, 64);
    // Fills the canvas to its edges, so blocks placed next to each other leave no gap; the rim
    // lies inside.
    Shape block = RoundedBox({32, 32}, {32, 32}, 0);
    wall.Paint(block, VerticalGradient({0.55f, 0.56f, 0.6f, 1}, {0.38f, 0.39f, 0.43f, 1}, 64));
    wall.Outline(block, 3, {0.22f, 0.23f, 0.26f, 1});
    wall.Paint(RoundedBox({32, 32}, {30, 1}, 0), {0.25f, 0.26f, 0.3f, 1});
    return plank.Save(at("Sprites/Level/platform.png")) && wall.Save(at("Sprites/Level/wall.png"));
}

// The hero's aim marker: a red ring with four ticks pointing in; the hit mark is a small amber diamond.
bool AimMarks(const std::function<std::string(const std::string&)>& at) {
    Canvas aim(64, 64);
    const Color red{1, 0.2f, 0.15f, 0.95f};
    aim.Outline(Circle({32, 32}, 24), 4, red);
    // The upper tick ends at y 13 while the ring covers y 8 to 12 there, so each tick crosses the
    // ring and stops one pixel within it.
    for (const Shape& tick : {RoundedBox({32, 6}, {2, 7}, 1), RoundedBox({32, 58}, {2, 7}, 1),
                              RoundedBox({6, 32}, {7, 2}, 1), RoundedBox({58, 32}, {7, 2}, 1)})
        aim.Paint(tick, red);
    aim.Paint(Circle({32, 32}, 3), red);
    Canvas mark(32, 32);
    Shape diamond = Diamond({16, 16}, {12, 12});
    mark.Paint(diamond, {1, 0.75f, 0.1f, 0.9f});
    mark.Outline(diamond, 2, {0.45f, 0.25f, 0, 1});
    return aim.Save(at("Sprites/Effects/AimTarget.png")) && mark.Save(at("Sprites/Effects/HitMark.png"));
}

// The tutorial's pointing hand (the fingertip at x 44 of 128, at the top) and the hold-the-device picture: a phone
// held sideways in both hands, thumbs on the screen where the controls lie.
bool TutorialArt(const std::function<std::string(const std::string&)>& at) {
    const Color skin{1, 0.86f, 0.72f, 1}, edge{0.35f, 0.22f, 0.15f, 1};
    Canvas hand(128, 128);
    Shape finger = RoundedBox({44, 34}, {12, 32}, 12);
    Shape palm = RoundedBox({70, 92}, {38, 30}, 16);
    Shape thumb = RoundedBox({26, 88}, {11, 18}, 10);
    // Joined before painting, so that no outline separates the pointing finger and the thumb from
    // the palm.
    Shape whole = Union({finger, palm, thumb});
    hand.Paint(whole, skin);
    hand.Outline(whole, 4, edge);
    hand.Paint(RoundedBox({44, 10}, {7, 5}, 4), Color{1, 1, 1, 0.6f});  // the nail
    // These come after the hand's outline and get their own, so the lines between them show. Each
    // is 18 wide and the centres are 18 apart, so they touch.
    for (float x : {66.0f, 84.0f, 102.0f}) {  // the curled fingers
        Shape knuckle = RoundedBox({x, 68}, {9, 10}, 7);
        hand.Paint(knuckle, skin);
        hand.Outline(knuckle, 3, edge);
    }
    Canvas phone(256, 160);
    Shape body = RoundedBox({128, 80}, {100, 56}, 18);
    phone.Paint(body, Color{0.12f, 0.13f, 0.17f, 1});
    phone.Outline(body, 4, Color{0.6f, 0.64f, 0.75f, 1});
    phone.Paint(RoundedBox({128, 80}, {84, 44}, 6), VerticalGradient({0.35f, 0.62f, 0.95f, 1}, {0.2f, 0.4f, 0.7f, 1}, 160));
    // The two grips mirror each other about x 128. The thumb is moved 22 pixels inwards, to x 56
    // on the left and 200 on the right, so both thumbs reach over the screen, which spans x 44 to
    // 212.
    for (float x : {34.0f, 222.0f}) {
        Shape grip = Union({RoundedBox({x, 104}, {26, 40}, 18), RoundedBox({x + (x < 128 ? 22 : -22), 92}, {16, 9}, 9)});
        phone.Paint(grip, skin);
        phone.Outline(grip, 3, edge);
    }
    return hand.Save(at("Sprites/UI/Tutorial/hand.png")) && phone.Save(at("Sprites/UI/Tutorial/hold_device.png"));
}

// --- enemy gun pictures ----------------------------------------------------------------------------------
// Drawn over an enemy's gun slot by its equipment manager: a rifle side-on, muzzle to the right. The
// type's own picture is the fallback of every gun of that type without a picture of its own.

bool EnemyRifle(const std::string& path, Color body, Color trim) {
    const Shape stock = Polygon({{4, 8}, {30, 8}, {30, 20}, {10, 22}, {4, 18}});
    const Shape receiver = RoundedBox({46, 13}, {18, 6}, 2);
    const Shape barrel = RoundedBox({80, 11}, {16, 2.5f}, 1);
    const Shape magazine = Polygon({{40, 18}, {50, 18}, {48, 26}, {40, 26}});
    const Shape gun = Union({stock, receiver, barrel, magazine});
    Canvas c(100, 28);
    // The fill comes first, then the light strip along the receiver's top, and the outline last,
    // so that the strip does not cover the dark edge.
    c.Paint(gun, body);
    c.Paint(RoundedBox({46, 9}, {12, 1.5f}, 1), trim);
    c.Outline(gun, 1.5f, {0.05f, 0.05f, 0.06f, 1});
    return c.Save(path);
}

bool EnemyGuns(const std::function<std::string(const std::string&)>& at) {
    // Both pictures share one shape and differ only in their colours; the second has the red
    // strip.
    return EnemyRifle(at("Images/EnemyGun/Rifle/Rifle.png"), {0.28f, 0.3f, 0.33f, 1}, {0.6f, 0.62f, 0.66f, 1}) &&
           EnemyRifle(at("Images/EnemyGun/Rifle/e_gun_chase.png"), {0.22f, 0.22f, 0.25f, 1}, {0.9f, 0.2f, 0.18f, 1});
}

int main(int argc, char** argv) {
    // The first argument replaces the assets folder fixed at build time.
    std::string assets = argc > 1 ? argv[1] : GAME_ASSETS_DIR;
    namespace fs = std::filesystem;
    // Made up front because opening an output file does not create its folder. A picture in a new
    // folder needs an entry here; folders that already exist are no error.
    for (const char* folder :
         {"Sprites/UI", "Sprites/Characters", "Sprites/Level", "Sprites/Items", "Sprites/Hero",
          "Sprites/Weapons", "Sprites/Effects", "Sprites/Rig", "Sprites/Bullets", "Sounds", "Sprites/Hero/Hank",
          "Sprites/UI/Controls", "Sprites/UI/Tutorial", "Prefabs/GamePlay/Characters/Heroes/Assault/Hank",
          "Images/EnemyGun/Rifle"})
        fs::create_directories(fs::path(assets) / folder);
    auto at = [&](const std::string& relative) { return (fs::path(assets) / relative).string(); };
    // The 24-pixel border takes in the button's rounded corner, which ends 2 + 14 = 16 pixels from
    // the side. The panel's corner ends at 2 + 16 = 18, within its border of 20. Check these when
    // a radius changes.
    const std::string sliced = "{\"border\": [24, 24, 24, 24]}\n";
    // Runs from left to right and stops at the first failure, so the files after it are not
    // written in that run and those before it stay.
    bool ok =
        Button(at("Sprites/UI/btn_green.png"), {0.45f, 0.85f, 0.35f, 1}, {0.2f, 0.6f, 0.15f, 1},
               {0.1f, 0.35f, 0.08f, 1}) &&
        Button(at("Sprites/UI/btn_blue.png"), {0.4f, 0.65f, 0.95f, 1}, {0.15f, 0.35f, 0.75f, 1},
               {0.08f, 0.18f, 0.45f, 1}) &&
        Button(at("Sprites/UI/btn_red.png"), {0.95f, 0.45f, 0.4f, 1}, {0.75f, 0.18f, 0.15f, 1},
               {0.45f, 0.08f, 0.06f, 1}) &&
        Panel(at("Sprites/UI/panel.png")) && Hero(at("Sprites/Characters/hero_silhouette.png")) &&
        Ground(at("Sprites/Level/ground_tile.png")) && SnowCover(at("Sprites/Level/snow_cover.png")) && Coin(at("Sprites/Items/coin.png")) &&
        Spinner(at("Sprites/UI/spinner.png")) &&
        SkeletonParts(at) && RigPart(at("Sprites/Rig/box.png"), 64, 64, 6) &&
        RigPart(at("Sprites/Rig/round.png"), 96, 40, 18) && RigPart(at("Sprites/Rig/circle.png"), 64, 64, 31) &&
        Bullets(at) && Pickups(at) && ArenaPieces(at) && HankParts(at) && HankShots(at) && ControlArt(at) && AimMarks(at) && TutorialArt(at) && EnemyGuns(at) &&
        WriteText(at("Sprites/UI/btn_green.sprite.json"), sliced) &&
        WriteText(at("Sprites/UI/btn_blue.sprite.json"), sliced) &&
        WriteText(at("Sprites/UI/btn_red.sprite.json"), sliced) &&
        WriteText(at("Sprites/UI/panel.sprite.json"), "{\"border\": [20, 20, 20, 20]}\n") &&
        WriteText(at("Sprites/Characters/hero_silhouette.sprite.json"), "{\"pivot\": [0.5, 0.0]}\n") &&
        WriteWav(at("Sounds/click.wav"), Tone(1200, 900, 0.06f, 0.5f)) &&
        WriteWav(at("Sounds/coin.wav"), Concat(Tone(988, 988, 0.08f, 0.4f), Tone(1319, 1319, 0.25f, 0.4f))) &&
        WriteWav(at("Sounds/jump.wav"), Tone(300, 700, 0.18f, 0.45f));
    std::printf("%s placeholders in %s\n", ok ? "wrote" : "FAILED to write", assets.c_str());
    // Nonzero on failure, so a calling script can notice it.
    return ok ? 0 : 1;
}
