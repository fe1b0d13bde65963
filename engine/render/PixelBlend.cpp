#include "engine/render/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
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

}  // namespace

void BlendPixels(const std::uint32_t* image, int w, int h, std::uint32_t* frame, int framePitch, int x, int y,
                 PixelRect clip, PixelTint tint, BlendMode mode) {
    const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    const int x1 = std::min(x + w, clip.x + clip.w), y1 = std::min(y + h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool white = tint.IsWhite();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tintLanes = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
    for (int row = y0; row < y1; ++row) {
        const std::uint32_t* src = image + static_cast<size_t>(row - y) * w + (x0 - x);
        std::uint32_t* dst = frame + static_cast<size_t>(row) * framePitch + x0;
        int col = x0;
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

}  // namespace engine
