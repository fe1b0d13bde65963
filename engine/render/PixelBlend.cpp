#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ENGINE_BLEND_AVX2 1
#endif

namespace engine {

namespace {

// One pixel as the renderer's generic blit combines it: the tint multiplies colour and alpha, blending
// weighs the source by its alpha, adding saturates and keeps the frame's alpha.
inline std::uint32_t Combine(std::uint32_t src, std::uint32_t dst, PixelTint tint, BlendMode mode) {
    std::uint32_t sa = src >> 24, sr = (src >> 16) & 0xff, sg = (src >> 8) & 0xff, sb = src & 0xff;
    sr = sr * tint.r / 255;
    sg = sg * tint.g / 255;
    sb = sb * tint.b / 255;
    sa = sa * tint.a / 255;
    if (mode == BlendMode::None) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    std::uint32_t da = dst >> 24, dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
    if (mode == BlendMode::Additive) {
        dr = std::min<std::uint32_t>(255, dr + sr);
        dg = std::min<std::uint32_t>(255, dg + sg);
        db = std::min<std::uint32_t>(255, db + sb);
    } else {
        const std::uint32_t rest = 255 - sa;
        dr = sr + rest * dr / 255;
        dg = sg + rest * dg / 255;
        db = sb + rest * db / 255;
        da = sa + rest * da / 255;
    }
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// x / 255 rounded down, for every x up to 255 * 255, as the scalar code divides.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16 bits a channel (b g r a, b g r a) combined as Combine does.
inline __m128i CombineTwo(__m128i src, __m128i dst, __m128i tint, bool additive) {
    src = Div255(_mm_mullo_epi16(src, tint));
    // Alpha of each pixel in all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
    // Colour weighed by alpha; the alpha lane weighed by 255 keeps it as it is.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
    src = Div255(_mm_mullo_epi16(src, weight));
    if (additive) {
        // The frame's alpha stays; colours add and saturate (done on bytes by the caller).
        return _mm_andnot_si128(alphaLane, src);
    }
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(src, Div255(_mm_mullo_epi16(rest, dst)));
}
#endif

#if defined(ENGINE_BLEND_AVX2)
// Eight pixels a step where the processor has the wide registers: the same sums as CombineTwo, four
// pixels to each half. Returns how many pixels of the row it did (a multiple of eight).
__attribute__((target("avx2"))) inline __m256i Div255Wide(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i CombineFour(__m256i src, __m256i dst, __m256i tint, bool additive) {
    src = Div255Wide(_mm256_mullo_epi16(src, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff);
    const __m256i alphaLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i weight =
        _mm256_or_si256(_mm256_andnot_si256(alphaLane, alpha), _mm256_and_si256(alphaLane, _mm256_set1_epi16(255)));
    src = Div255Wide(_mm256_mullo_epi16(src, weight));
    if (additive) return _mm256_andnot_si256(alphaLane, src);
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(src, Div255Wide(_mm256_mullo_epi16(rest, dst)));
}

__attribute__((target("avx2"))) int BlendRowWide(const std::uint32_t* src, std::uint32_t* dst, int count,
                                                 PixelTint tint, bool white, bool additive) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i tintLanes = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b,
                                               tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int done = 0;
    for (; done + 8 <= count; done += 8, src += 8, dst += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        const __m256i alphas = _mm256_and_si256(s, alphaBytes);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
        if (white && !additive && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBytes)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
        const __m256i lo = CombineFour(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(s)),
                                       _mm256_cvtepu8_epi16(_mm256_castsi256_si128(d)), tintLanes, additive);
        const __m256i hi = CombineFour(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(s, 1)),
                                       _mm256_cvtepu8_epi16(_mm256_extracti128_si256(d, 1)), tintLanes, additive);
        // Packing works within each half: put the four 64-bit pieces back in pixel order.
        const __m256i out = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xd8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), additive ? _mm256_adds_epu8(d, out) : out);
    }
    return done;
}

bool HasWideRegisters() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void BlendPixels(const std::uint32_t* image, int w, int h, std::uint32_t* frame, int framePitch, int x, int y,
                 PixelRect clip, PixelTint tint, BlendMode mode) {
    const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    const int x1 = std::min(x + w, clip.x + clip.w), y1 = std::min(y + h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool white = tint.IsWhite();
#if defined(ENGINE_BLEND_AVX2)
    const bool wide = HasWideRegisters();
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tintLanes = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
    for (int row = y0; row < y1; ++row) {
        const std::uint32_t* src = image + static_cast<size_t>(row - y) * w + (x0 - x);
        std::uint32_t* dst = frame + static_cast<size_t>(row) * framePitch + x0;
        int col = x0;
#if defined(ENGINE_BLEND_AVX2)
        if (mode != BlendMode::None && wide) {
            const int done = BlendRowWide(src, dst, x1 - col, tint, white, mode == BlendMode::Additive);
            col += done;
            src += done;
            dst += done;
        }
#endif
#if defined(__SSE2__)
        if (mode != BlendMode::None) {
            const bool additive = mode == BlendMode::Additive;
            for (; col + 4 <= x1; col += 4, src += 4, dst += 4) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
                const __m128i alphas = _mm_and_si128(s, alphaBytes);
                // Most of a rotated part's box is clear, and much of the rest opaque.
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) continue;
                if (white && !additive && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xffff) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
                    continue;
                }
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
                const __m128i lo = CombineTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tintLanes, additive);
                const __m128i hi = CombineTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tintLanes, additive);
                const __m128i out = _mm_packus_epi16(lo, hi);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), additive ? _mm_adds_epu8(d, out) : out);
            }
        }
#endif
        for (; col < x1; ++col, ++src, ++dst) {
            const std::uint32_t s = *src;
            if (mode != BlendMode::None) {
                if (s < 0x01000000u) continue;
                if (white && mode == BlendMode::Alpha && s >= 0xff000000u) {
                    *dst = s;
                    continue;
                }
            }
            *dst = Combine(s, *dst, tint, mode);
        }
    }
}

void FillTrianglePixels(const Vertex& a, const Vertex& b, const Vertex& c, std::uint32_t* frame, int framePitch,
                        PixelRect clip, BlendMode mode) {
    Vec2 p0 = a.position, p1 = b.position, p2 = c.position;
    Color c0 = a.color, c1 = b.color, c2 = c.color;
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (!(std::fabs(area) > 1e-6f)) return;  // no area (or not a number)
    if (area < 0) {
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x0 >= x1 || y0 >= y1) return;
    // Edge functions, each positive inside; a pixel centre on an edge belongs to the triangle when the edge
    // is a top or a left one, so two triangles sharing an edge never both draw its pixels.
    struct Edge {
        float dx, dy, c;
        bool owns;
        float At(float x, float y) const { return dx * y - dy * x + c; }
    };
    auto edge = [](Vec2 from, Vec2 to) {
        const float dx = to.x - from.x, dy = to.y - from.y;
        // With y down and corners clockwise on screen, a top edge runs right, a left edge runs up.
        const bool owns = (dy == 0 && dx > 0) || dy < 0;
        return Edge{dx, dy, dy * from.x - dx * from.y, owns};
    };
    // Weights of p0, p1, p2 are the edge functions of the opposite edges, over the area.
    const Edge e0 = edge(p1, p2), e1 = edge(p2, p0), e2 = edge(p0, p1);
    const float inv = 1.0f / area;
    const bool flat = c0 == c1 && c1 == c2;
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    auto pack = [&](Color k) { return (byte(k.a) << 24) | (byte(k.r) << 16) | (byte(k.g) << 8) | byte(k.b); };
    const std::uint32_t flatPixel = pack(c0);
    const PixelTint white;
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        std::uint32_t* row = frame + static_cast<size_t>(y) * framePitch;
        // Along a row each edge function is linear in x: only the span where all three may be positive
        // is walked (a long thin trail crosses its box diagonally). A pixel of margin each side, the
        // exact test below decides.
        int from = x0, to = x1;
        for (const Edge* e : {&e0, &e1, &e2}) {
            const float slope = -e->dy, start = e->dx * py + e->c;  // value = start + slope * px
            if (slope > 0) {
                from = std::max(from, static_cast<int>(std::floor(-start / slope - 0.5f)) - 1);
            } else if (slope < 0) {
                to = std::min(to, static_cast<int>(std::ceil(-start / slope - 0.5f)) + 2);
            } else if (start < 0) {
                to = from;
            }
        }
        for (int x = from; x < to; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = e0.At(px, py), w1 = e1.At(px, py), w2 = e2.At(px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !e0.owns) || (w1 == 0 && !e1.owns) || (w2 == 0 && !e2.owns)) continue;
            std::uint32_t pixel = flatPixel;
            if (!flat) {
                const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
                pixel = pack({c0.r * l0 + c1.r * l1 + c2.r * l2, c0.g * l0 + c1.g * l1 + c2.g * l2,
                              c0.b * l0 + c1.b * l1 + c2.b * l2, c0.a * l0 + c1.a * l1 + c2.a * l2});
            }
            if (mode != BlendMode::None && pixel < 0x01000000u) continue;
            row[x] = Combine(pixel, row[x], white, mode);
        }
    }
}

}  // namespace engine
