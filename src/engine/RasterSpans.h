#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/RasterPixels.h"
#include "engine/SoftwareRaster.h"

namespace engine::raster {

// The inner loops of the software rasteriser: one span of a polygon's row sampled, shaded by the
// vertex colour and blended into the target, with SSE2 forms that give exactly what the scalar ones
// give. Templates and inline functions for the polygon fill (RasterFill.cpp), which alone includes
// this.

// How the colour of the vertices changes a premultiplied texel. Each is called once per pixel, in
// order along the span.
struct Plain {
    [[nodiscard]] std::uint32_t operator()(std::uint32_t texel) const { return texel; }
#if defined(__SSE2__)
    [[nodiscard]] __m128i sse(__m128i texel) const { return texel; }
#endif
};
struct Faded {
    std::uint32_t alpha = 255;
    [[nodiscard]] std::uint32_t operator()(std::uint32_t texel) const { return scale(texel, alpha); }
#if defined(__SSE2__)
    [[nodiscard]] __m128i sse(__m128i texel) const;
#endif
};
struct Tinted {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;  // colour times alpha, and alpha, 0..255
    [[nodiscard]] std::uint32_t operator()(std::uint32_t t) const {
        return pack(mul255(t >> 24, a), mul255((t >> 16) & 255u, r), mul255((t >> 8) & 255u, g),
                    mul255(t & 255u, b));
    }
#if defined(__SSE2__)
    [[nodiscard]] __m128i sse(__m128i texel) const;
#endif
};
// Colour interpolated across a triangle, 16.16 fixed point per channel.
struct Varying {
    std::int64_t r = 0, g = 0, b = 0, a = 0;
    std::int64_t dr = 0, dg = 0, db = 0, da = 0;
    static std::uint32_t channel(std::int64_t v) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>((v + 32768) >> kFractionBits, 0, 255));
    }
    [[nodiscard]] std::uint32_t operator()(std::uint32_t t) {
        const std::uint32_t ca = channel(a);
        const std::uint32_t out =
            pack(mul255(t >> 24, ca), mul255((t >> 16) & 255u, mul255(channel(r), ca)),
                 mul255((t >> 8) & 255u, mul255(channel(g), ca)), mul255(t & 255u, mul255(channel(b), ca)));
        r += dr;
        g += dg;
        b += db;
        a += da;
        return out;
    }
};

template <bool kOpaque>
inline void put(std::uint32_t& dst, std::uint32_t src) {
    if constexpr (kOpaque) {
        dst = src;
    } else {
        const std::uint32_t a = src >> 24;
        if (a == 255u) {
            dst = src;
        } else if (a != 0u) {
            dst = over(src, dst);
        }
    }
}

// One span of a row: where it starts in the texture and how the position steps per pixel.
struct Span {
    std::uint32_t* dst = nullptr;
    int count = 0;
    std::int64_t s = 0, ds = 0, t = 0, dt = 0;
    // Texels from a sample to the one a few output rows further down reads, to fetch early.
    std::ptrdiff_t ahead = 0;
};

// Asks for the cache line holding the texel at an offset from p; the address is only formed,
// never read, so it may lie outside the picture.
inline void prefetch(const std::uint32_t* p, std::ptrdiff_t offset) {
#if defined(__SSE2__)
    const auto at = reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(offset) * sizeof(*p);
    _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0);
#else
    (void)p;
    (void)offset;
#endif
}

struct Limits {
    std::int64_t sMax = 0, tMax = 0;  // the last texel centres, fixed point
};

// The two texture rows blended, then across; f in 0..255.
inline std::uint32_t bilinear(const std::uint32_t* p, std::ptrdiff_t stride, std::uint32_t fx,
                              std::uint32_t fy) {
    return lerp(lerp(p[0], p[stride], fy), lerp(p[1], p[stride + 1], fy), fx);
}

// The pixels [first, end) of a span whose sampling points all lie between the outermost texel
// centres, so that clamping to the edge can be left out there. They form one run, the position
// being linear along the span.
inline void unclampedRun(const Span& span, const Limits& lim, int& first, int& end) {
    auto inside = [&](int i) {
        const std::int64_t s = span.s + i * span.ds, t = span.t + i * span.dt;
        return s >= 0 && s <= lim.sMax && t >= 0 && t <= lim.tMax;
    };
    first = 0;
    while (first < span.count && !inside(first)) ++first;
    end = span.count;
    while (end > first && !inside(end - 1)) --end;
}

#if defined(__SSE2__)
// The SSE2 forms of the arithmetic above and in RasterPixels.h, on one pixel held as 16-bit lanes
// B, G, R, A. Each gives exactly what its scalar form gives.

inline __m128i widen(std::uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

inline std::uint32_t narrow(__m128i v) {
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}

// x * f / 255 per lane, rounded, as scale() and mul255() do.
inline __m128i scaleSse(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The two texture rows blended, then across, as bilinear() does.
inline __m128i bilinearSse(const std::uint32_t* p, std::ptrdiff_t stride, std::uint32_t fx,
                           std::uint32_t fy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)), zero);
    const auto gy = static_cast<short>(256u - fy), wy = static_cast<short>(fy);
    const __m128i pair = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(gy)), _mm_mullo_epi16(bottom, _mm_set1_epi16(wy))),
        8);
    const auto gx = static_cast<short>(256u - fx), wx = static_cast<short>(fx);
    const __m128i h = _mm_mullo_epi16(pair, _mm_set_epi16(wx, wx, wx, wx, gx, gx, gx, gx));
    return _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
}

template <bool kOpaque>
inline void putSse(std::uint32_t& dst, __m128i src) {
    if constexpr (kOpaque) {
        dst = narrow(src);
    } else {
        const auto a = static_cast<std::uint32_t>(_mm_extract_epi16(src, 3));
        if (a == 255u) {
            dst = narrow(src);
        } else if (a != 0u) {
            const __m128i rest = scaleSse(widen(dst), _mm_set1_epi16(static_cast<short>(255u - a)));
            dst = narrow(_mm_add_epi16(src, rest));
        }
    }
}

inline __m128i Faded::sse(__m128i texel) const {
    return scaleSse(texel, _mm_set1_epi16(static_cast<short>(alpha)));
}

inline __m128i Tinted::sse(__m128i texel) const {
    // Both halves: the pair loop shades two pixels at once.
    const auto sa = static_cast<short>(a), sr = static_cast<short>(r), sg = static_cast<short>(g),
               sb = static_cast<short>(b);
    return scaleSse(texel, _mm_set_epi16(sa, sr, sg, sb, sa, sr, sg, sb));
}

// Two pixels' samples at once, pixel a in the low half: the texture rows blended, then across.
inline __m128i bilinearPairSse(const std::uint32_t* pa, const std::uint32_t* pb, std::ptrdiff_t stride,
                               __m128i fx, __m128i fy) {
    const __m128i zero = _mm_setzero_si128();
    // a00 b00 a01 b01, and the same a row down.
    const __m128i top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb)));
    const __m128i bottom = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa + stride)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb + stride)));
    const __m128i gy = _mm_sub_epi16(_mm_set1_epi16(256), fy), gx = _mm_sub_epi16(_mm_set1_epi16(256), fx);
    auto vertical = [&](__m128i t, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, gy), _mm_mullo_epi16(b, fy)), 8);
    };
    const __m128i left = vertical(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i right = vertical(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, gx), _mm_mullo_epi16(right, fx)), 8);
}

// Source over two destination pixels with no branches: an alpha of 255 scales the destination to
// nothing and an alpha of 0 keeps it whole, so the result is put()'s.
template <bool kOpaque>
inline void putPairSse(std::uint32_t* dst, __m128i src) {
    if constexpr (!kOpaque) {
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), _mm_setzero_si128());
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        src = _mm_add_epi16(src, scaleSse(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(src, src));
}

template <class Shade>
concept HasSse = requires(const Shade& shade, __m128i v) {
    shade.sse(v);
};
#endif

// Bilinear sampling anywhere in the texture.
template <bool kOpaque, class Shade>
void spanBilinear(const SoftwareRaster::Texels& tex, const Limits& lim, const Span& span, Shade& shade) {
    const std::uint32_t* base = tex.pixels.data();
    const auto stride = static_cast<std::ptrdiff_t>(tex.stride);
    auto emit = [&](std::uint32_t& dst, std::int64_t s, std::int64_t t) {
        const std::uint32_t* p = base + (t >> kFractionBits) * stride + (s >> kFractionBits);
        const auto fx = static_cast<std::uint32_t>(s >> 8) & 255u,
                   fy = static_cast<std::uint32_t>(t >> 8) & 255u;
#if defined(__SSE2__)
        if constexpr (HasSse<Shade>) {
            putSse<kOpaque>(dst, shade.sse(bilinearSse(p, stride, fx, fy)));
            return;
        }
#endif
        put<kOpaque>(dst, shade(bilinear(p, stride, fx, fy)));
    };
    auto emitClamped = [&](int i) {
        emit(span.dst[i], std::clamp<std::int64_t>(span.s + i * span.ds, 0, lim.sMax),
             std::clamp<std::int64_t>(span.t + i * span.dt, 0, lim.tMax));
    };
    int first = 0, end = 0;
    unclampedRun(span, lim, first, end);
    for (int i = 0; i < first; ++i) emitClamped(i);
    std::int64_t s = span.s + first * span.ds, t = span.t + first * span.dt;
    int i = first;
#if defined(__SSE2__)
    if constexpr (HasSse<Shade>) {
        for (; i + 1 < end; i += 2, s += 2 * span.ds, t += 2 * span.dt) {
            const std::int64_t s1 = s + span.ds, t1 = t + span.dt;
            // A turned picture walks across texture rows that are seldom in the cache yet: the
            // rows a few output rows on are asked for while these are blended.
            if (((i - first) & 7) == 0) {
                const std::uint32_t* p = base + (t >> kFractionBits) * stride + (s >> kFractionBits);
                prefetch(p, span.ahead);
                prefetch(p, span.ahead + stride);
            }
            const auto fa = static_cast<short>((s >> 8) & 255), fb = static_cast<short>((s1 >> 8) & 255);
            const auto ga = static_cast<short>((t >> 8) & 255), gb = static_cast<short>((t1 >> 8) & 255);
            const __m128i src = bilinearPairSse(base + (t >> kFractionBits) * stride + (s >> kFractionBits),
                                                base + (t1 >> kFractionBits) * stride + (s1 >> kFractionBits),
                                                stride, _mm_set_epi16(fb, fb, fb, fb, fa, fa, fa, fa),
                                                _mm_set_epi16(gb, gb, gb, gb, ga, ga, ga, ga));
            putPairSse<kOpaque>(span.dst + i, shade.sse(src));
        }
    }
#endif
    for (; i < end; ++i, s += span.ds, t += span.dt) emit(span.dst[i], s, t);
    for (i = end; i < span.count; ++i) emitClamped(i);
}

// Texels already sampled for each pixel of the span.
template <bool kOpaque, class Shade>
void spanFrom(const std::uint32_t* src, const Span& span, Shade& shade) {
    if constexpr (kOpaque && std::is_same_v<Shade, Plain>) {
        std::memcpy(span.dst, src, static_cast<std::size_t>(span.count) * sizeof(std::uint32_t));
    } else {
        int i = 0;
#if defined(__SSE2__)
        if constexpr (HasSse<Shade>) {
            for (; i + 1 < span.count; i += 2) {
                const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
                // Clear texels leave the pixels as they are; pictures like the lobby's twinkle
                // are mostly clear.
                if constexpr (!kOpaque)
                    if (_mm_cvtsi128_si64(packed) == 0) continue;
                putPairSse<kOpaque>(span.dst + i, shade.sse(_mm_unpacklo_epi8(packed, _mm_setzero_si128())));
            }
        }
#endif
        for (; i < span.count; ++i) put<kOpaque>(span.dst[i], shade(src[i]));
    }
}

// A row whose texture row stays the same along it (an upright picture, scaled or not): the two
// texture rows were blended once into `row`, so each pixel blends two neighbours of it.
template <bool kOpaque, class Shade>
void spanAlongRow(const std::uint32_t* row, int firstTexel, const Limits& lim, const Span& span,
                  Shade& shade) {
    if (span.ds == (std::int64_t{1} << kFractionBits) && (span.s & 0xFFFF) == 0 && span.s >= 0 &&
        span.s + (span.count - 1) * span.ds <= lim.sMax) {
        // Texels land on pixels one to one: a copy.
        spanFrom<kOpaque>(row + (span.s >> kFractionBits) - firstTexel, span, shade);
        return;
    }
    auto sample = [&](std::int64_t s) {
        const std::uint32_t* p = row + (s >> kFractionBits) - firstTexel;
        return lerp(p[0], p[1], static_cast<std::uint32_t>(s >> 8) & 255u);
    };
    Span along = span;  // the texture row is clamped already
    along.t = along.dt = 0;
    int first = 0, end = 0;
    unclampedRun(along, lim, first, end);
    for (int i = 0; i < first; ++i)
        put<kOpaque>(span.dst[i], shade(sample(std::clamp<std::int64_t>(span.s + i * span.ds, 0, lim.sMax))));
    std::int64_t s = span.s + first * span.ds;
    int i = first;
#if defined(__SSE2__)
    if constexpr (HasSse<Shade>) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 1 < end; i += 2, s += 2 * span.ds) {
            const std::int64_t s1 = s + span.ds;
            // a0 b0 a1 b1: each pixel's two neighbours, then blended across as lerp() does.
            const __m128i both = _mm_unpacklo_epi32(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (s >> kFractionBits) - firstTexel)),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (s1 >> kFractionBits) - firstTexel)));
            const auto fa = static_cast<short>((s >> 8) & 255), fb = static_cast<short>((s1 >> 8) & 255);
            const __m128i fx = _mm_set_epi16(fb, fb, fb, fb, fa, fa, fa, fa);
            const __m128i gx = _mm_sub_epi16(_mm_set1_epi16(256), fx);
            const __m128i texels =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(both, zero), gx),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(both, zero), fx)),
                               8);
            putPairSse<kOpaque>(span.dst + i, shade.sse(texels));
        }
    }
#endif
    for (; i < end; ++i, s += span.ds) put<kOpaque>(span.dst[i], shade(sample(s)));
    for (i = end; i < span.count; ++i)
        put<kOpaque>(span.dst[i], shade(sample(std::clamp<std::int64_t>(span.s + i * span.ds, 0, lim.sMax))));
}

// Two texture rows blended byte by byte, as lerp() blends them; written so the compiler can do
// many bytes at once.
inline void blendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t f,
                      std::uint32_t* out) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(top);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bottom);
    auto* o = reinterpret_cast<std::uint8_t*>(out);
    const auto g16 = static_cast<std::uint16_t>(256u - f), f16 = static_cast<std::uint16_t>(f);
    const int bytes = count * 4;
    for (int i = 0; i < bytes; ++i)
        o[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * g16 + b[i] * f16) >> 8);
}

}  // namespace engine::raster
