#include "engine/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

SoftwareRaster::SoftwareRaster() { addTextureObserver(this); }

SoftwareRaster::~SoftwareRaster() { removeTextureObserver(this); }

void SoftwareRaster::textureDestroyed(std::uint64_t id) {
    m_textures.erase(id);
    std::erase_if(m_prescaled, [id](const Prescaled& p) { return p.textureId == id; });
}

namespace raster {

// value = a x + b y + c over output pixel coordinates.
struct Plane {
    double a = 0.0, b = 0.0, c = 0.0;
    [[nodiscard]] double at(double x, double y) const { return a * x + b * y + c; }
};

// An upright picture sampled at its size on screen, read in place of the texture.
struct Sampled {
    const std::uint32_t* texels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0;
};

}  // namespace raster

namespace {

constexpr std::uint32_t kRedBlue = 0x00FF00FFu;
constexpr std::uint32_t kAlphaGreen = 0xFF00FF00u;

// a * b / 255 for bytes, rounded to nearest.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128u;
    return (t + (t >> 8)) >> 8;
}

// Every channel of p times f / 255, rounded; two channels per multiply.
inline std::uint32_t scale(std::uint32_t p, std::uint32_t f) {
    std::uint32_t rb = (p & kRedBlue) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;
    std::uint32_t ag = ((p >> 8) & kRedBlue) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & kRedBlue)) & kAlphaGreen;
    return rb | ag;
}

// a + (b - a) * f / 256 on every channel, f in 0..255. lerp(a, a, f) and lerp(a, b, 0) are a.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256u - f;
    const std::uint32_t rb = (((a & kRedBlue) * g + (b & kRedBlue) * f) >> 8) & kRedBlue;
    const std::uint32_t ag = (((a >> 8) & kRedBlue) * g + ((b >> 8) & kRedBlue) * f) & kAlphaGreen;
    return rb | ag;
}

// Premultiplied source over the destination. The sum cannot carry from one channel into the next:
// each source channel is at most its alpha, and the destination is scaled by what the alpha leaves.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    return src + scale(dst, 255u - (src >> 24));
}

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Sampling positions are 16.16 fixed point in texels, texel centres on whole numbers.
constexpr int kFractionBits = 16;
constexpr double kOne = 65536.0;

using raster::Plane;
using raster::Sampled;

// The plane through three points' values; false when the points are (nearly) on one line.
bool fitPlane(const double x[3], const double y[3], const double v[3], Plane& out) {
    const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(det) < 1e-9) return false;
    const double dv1 = v[1] - v[0], dv2 = v[2] - v[0];
    out.a = (dv1 * (y[2] - y[0]) - dv2 * (y[1] - y[0])) / det;
    out.b = (dv2 * (x[1] - x[0]) - dv1 * (x[2] - x[0])) / det;
    out.c = v[0] - out.a * x[0] - out.b * y[0];
    return true;
}

std::int64_t fixedOf(double v) {
    // Far outside any texture the value only needs to stay clamped, not exact.
    constexpr double kLimit = 4.0e12;
    return static_cast<std::int64_t>(std::llround(std::clamp(v, -kLimit, kLimit)));
}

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
void unclampedRun(const Span& span, const Limits& lim, int& first, int& end) {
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
// The SSE2 forms of the arithmetic above, on one pixel held as 16-bit lanes B, G, R, A. Each gives
// exactly what its scalar form gives.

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
void blendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t f,
               std::uint32_t* out) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(top);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bottom);
    auto* o = reinterpret_cast<std::uint8_t*>(out);
    const auto g16 = static_cast<std::uint16_t>(256u - f), f16 = static_cast<std::uint16_t>(f);
    const int bytes = count * 4;
    for (int i = 0; i < bytes; ++i)
        o[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * g16 + b[i] * f16) >> 8);
}

// One polygon's shading: sampling positions as planes over the output, and the colour.
struct Shading {
    const SoftwareRaster::Texels* tex = nullptr;
    Plane s, t;
    bool varying = false;
    bool skipClear = true;  // pixels that sample only clear texels are left alone
    Color4B color;          // when not varying
    Plane colour[4];        // r, g, b, a in 0..255, when varying
};

struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
};

// Where a polygon's pixels go: the target, or a buffer holding the pixels from (x0, y0) on.
struct Output {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0;
};

// The left and right crossings of a convex polygon's edges with the horizontal line at yc.
// Every edge is taken from its upper end, so two polygons sharing an edge compute the same
// crossing and split its pixels between them exactly.
bool crossings(const float* xy, int n, double yc, double& left, double& right) {
    left = 1e300;
    right = -1e300;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
        if (ay == by) continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        // Half-open in y: a vertex between two edges is counted once, and a row through a
        // polygon's lowest point belongs to the polygon below it.
        if (yc < ay || yc >= by) continue;
        const double x = ax + (yc - ay) * (bx - ax) / (by - ay);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left < right;
}

// Cuts the pixels [x0, x1) of a span starting at pixel `first` down to the ones from the first to
// the last whose bilinear footprint holds a texel that is not fully transparent. The pixels cut
// off sample nothing but zeros, and blending zero changes nothing, so they are left as they are.
// False when no pixel is left.
bool darkEnds(const SoftwareRaster::Texels& tex, const Limits& lim, std::int64_t s, std::int64_t t,
              std::int64_t ds, std::int64_t dt, std::int64_t first, std::int64_t& x0, std::int64_t& x1) {
    if (tex.litFirst.empty()) return true;
    auto dark = [&](std::int64_t x) {
        const std::int64_t i = x - first;
        const std::int64_t sc = std::clamp<std::int64_t>(s + i * ds, 0, lim.sMax);
        const std::int64_t tc = std::clamp<std::int64_t>(t + i * dt, 0, lim.tMax);
        const auto row = static_cast<std::size_t>(tc >> kFractionBits);
        const auto column = static_cast<int>(sc >> kFractionBits);
        return column + 1 < tex.litFirst[row] || column > tex.litLast[row];
    };
    while (x0 < x1 && dark(x0)) ++x0;
    while (x1 > x0 && dark(x1 - 1)) --x1;
    return x0 < x1;
}

// How far the outline of a picture's non-clear texels stands off each of them, in texels: a sample
// reads texels up to one away, clamping at the picture's edge moves it by up to one more (see
// outlineRows), and the fixed-point steps along a span drift by less than a quarter.
constexpr double kOutlineMargin = 3.0;
// Spans at most this long (pixels) drift by at most half a step's rounding each pixel: a quarter
// of a texel.
constexpr double kOutlineLongestSpan = 32768.0;

// The convex hull, in order round it, of squares of kOutlineMargin about the texels that are not
// clear, given per texel row (the padding included) as the first and last of them.
std::vector<double> convexOutline(const std::vector<int>& first, const std::vector<int>& last) {
    std::vector<std::pair<double, double>> points;
    for (std::size_t y = 0; y < first.size(); ++y) {
        if (first[y] > last[y]) continue;
        const double yc = static_cast<double>(y);
        for (const double x : {first[y] - kOutlineMargin, last[y] + kOutlineMargin}) {
            points.emplace_back(x, yc - kOutlineMargin);
            points.emplace_back(x, yc + kOutlineMargin);
        }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return {};
    auto turn = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                   const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    // Monotone chains: the lower one left to right, then the upper one back.
    std::vector<std::pair<double, double>> hull(2 * points.size());
    std::size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < k; ++i) {
        out.push_back(hull[i].first);
        out.push_back(hull[i].second);
    }
    return out;
}

// Per row of [rowFirst, rowEnd), the left and right ends of the picture's outline mapped onto it
// (empty rows get left > right), so that the pixels of a row outside them sample nothing but clear
// texels. False where that cannot be promised: a mapping that folds the picture flat, spans too
// long for the drift allowed, or corners sampled more than a texel outside the picture, past what
// clamping is allowed to move.
bool outlineRows(const SoftwareRaster::Texels& tex, const Plane& s, const Plane& t, const float* xy, int n,
                 int rowFirst, int rowEnd, std::vector<double>& limits) {
    const double det = s.a * t.b - s.b * t.a;
    if (tex.outline.empty() || std::fabs(det) < 1e-12) return false;
    double x0 = xy[0], x1 = xy[0];
    for (int i = 0; i < n; ++i) {
        const double x = xy[2 * i], y = xy[2 * i + 1];
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        const double u = s.at(x, y), v = t.at(x, y);
        if (!(u >= -1.0 && u <= tex.width && v >= -1.0 && v <= tex.height)) return false;
    }
    if (x1 - x0 >= kOutlineLongestSpan) return false;
    const auto rows = static_cast<std::size_t>(rowEnd - rowFirst);
    limits.assign(2 * rows, 0.0);
    for (std::size_t r = 0; r < rows; ++r) {
        limits[2 * r] = 1e300;
        limits[2 * r + 1] = -1e300;
    }
    // The outline's corners on screen, then each edge into the rows whose centres it spans.
    const std::size_t corners = tex.outline.size() / 2;
    auto screen = [&](std::size_t i, double& x, double& y) {
        const double u = tex.outline[2 * i] - s.c, v = tex.outline[2 * i + 1] - t.c;
        x = (t.b * u - s.b * v) / det;
        y = (s.a * v - t.a * u) / det;
    };
    double ax = 0, ay = 0;
    screen(corners - 1, ax, ay);
    for (std::size_t i = 0; i < corners; ++i) {
        double bx = 0, by = 0;
        screen(i, bx, by);
        double px = ax, py = ay, qx = bx, qy = by;
        if (py > qy) {
            std::swap(px, qx);
            std::swap(py, qy);
        }
        const double first = std::max<double>(rowFirst, std::ceil(std::max(py - 0.5, -1e9)));
        const double last = std::min<double>(rowEnd - 1, std::floor(std::min(qy - 0.5, 1e9)));
        for (double y = first; y <= last; ++y) {
            const double yc = y + 0.5;
            const double x = qy > py ? px + (yc - py) * (qx - px) / (qy - py) : std::min(px, qx);
            const double xEnd = qy > py ? x : std::max(px, qx);
            const auto r = static_cast<std::size_t>(y - rowFirst);
            limits[2 * r] = std::min(limits[2 * r], x);
            limits[2 * r + 1] = std::max(limits[2 * r + 1], xEnd);
        }
        ax = bx;
        ay = by;
    }
    return true;
}

// Fills a convex polygon (output pixels, either winding): every pixel whose centre lies inside,
// taking the left and top edges and leaving the right and bottom ones to the neighbours.
// With storeTexels the sampled, premultiplied texels are stored as they are, colour left out: how
// a prescaled picture is made.
void fillPolygon(const float* xy, int n, const Clip& clip, const Shading& shading, const Output& out,
                 const Sampled* sampled, bool storeTexels, std::vector<std::uint32_t>& rowBuffer,
                 std::vector<double>& rowLimits) {
    double ymin = xy[1], ymax = xy[1];
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, static_cast<double>(xy[2 * i + 1]));
        ymax = std::max(ymax, static_cast<double>(xy[2 * i + 1]));
    }
    const int rowFirst = static_cast<int>(std::max<double>(clip.y0, std::ceil(ymin - 0.5)));
    const int rowEnd = static_cast<int>(std::min<double>(clip.y1, std::ceil(ymax - 0.5)));
    if (rowFirst >= rowEnd) return;

    const SoftwareRaster::Texels& tex = *shading.tex;
    const Limits lim{static_cast<std::int64_t>(tex.width - 1) << kFractionBits,
                     static_cast<std::int64_t>(tex.height - 1) << kFractionBits};
    const std::int64_t ds = fixedOf(shading.s.a * kOne);
    const std::int64_t dt = fixedOf(shading.t.a * kOne);
    const bool alongRows = dt == 0;
    // Far enough down for a row's worth of texel fetches to arrive in time, near enough to stay on
    // the picture's rows.
    constexpr double kRowsAhead = 3.0;
    const double aheadRows = std::clamp(std::round(kRowsAhead * shading.t.b), -1e6, 1e6);
    const double aheadColumns = std::clamp(std::round(kRowsAhead * shading.s.b), -1e6, 1e6);
    const auto ahead =
        static_cast<std::ptrdiff_t>(aheadRows) * tex.stride + static_cast<std::ptrdiff_t>(aheadColumns);

    Plain plain;
    Faded faded{shading.color.a};
    Tinted tinted{mul255(shading.color.r, shading.color.a), mul255(shading.color.g, shading.color.a),
                  mul255(shading.color.b, shading.color.a), shading.color.a};
    const bool white =
        storeTexels || (shading.color.r == 255 && shading.color.g == 255 && shading.color.b == 255);
    const bool opaque = storeTexels || (tex.opaque && !shading.varying && shading.color.a == 255);
    const bool skipClear = !opaque && shading.skipClear;
    // Where the picture's outline bounds each row, so that the pixel by pixel search for the first
    // and last pixel to draw starts close to them.
    const bool outlined =
        skipClear && outlineRows(tex, shading.s, shading.t, xy, n, rowFirst, rowEnd, rowLimits);

    // Positions far outside the window still get an integer pixel column; only its difference
    // to the clip edge matters.
    constexpr double kFar = 1 << 24;
    for (int y = rowFirst; y < rowEnd; ++y) {
        const double yc = y + 0.5;
        double left = 0.0, right = 0.0;
        if (!crossings(xy, n, yc, left, right)) continue;
        const auto spanFirst = static_cast<std::int64_t>(std::ceil(std::clamp(left, -kFar, kFar) - 0.5));
        const auto spanEnd = static_cast<std::int64_t>(std::ceil(std::clamp(right, -kFar, kFar) - 0.5));
        std::int64_t x0 = std::max<std::int64_t>(spanFirst, clip.x0);
        std::int64_t x1 = std::min<std::int64_t>(spanEnd, clip.x1);
        if (x0 >= x1) continue;
        // The sampling position at the span's own first pixel, then whole steps from there: the
        // same pixel gets the same value whatever clip it is drawn with.
        const double xc = static_cast<double>(spanFirst) + 0.5;
        const std::int64_t sFirst = fixedOf(shading.s.at(xc, yc) * kOne);
        const std::int64_t tFirst = fixedOf(shading.t.at(xc, yc) * kOne);
        if (outlined) {
            const double lo = rowLimits[2 * static_cast<std::size_t>(y - rowFirst)];
            const double hi = rowLimits[2 * static_cast<std::size_t>(y - rowFirst) + 1];
            if (lo > hi) continue;
            // A pixel of room either side, for the rounding of the mapping onto the screen.
            x0 = std::max(x0, static_cast<std::int64_t>(std::ceil(std::clamp(lo, -kFar, kFar) - 0.5)) - 1);
            x1 = std::min(x1, static_cast<std::int64_t>(std::floor(std::clamp(hi, -kFar, kFar) - 0.5)) + 2);
            if (x0 >= x1) continue;
        }
        if (skipClear && !darkEnds(tex, lim, sFirst, tFirst, ds, dt, spanFirst, x0, x1)) continue;
        const std::int64_t skip = x0 - spanFirst;
        Span span;
        span.dst = out.pixels + static_cast<std::ptrdiff_t>(y - out.y0) * out.pitch + (x0 - out.x0);
        span.count = static_cast<int>(x1 - x0);
        span.ds = ds;
        span.dt = dt;
        span.s = sFirst + skip * ds;
        span.t = tFirst + skip * dt;
        span.ahead = ahead;

        if (shading.varying) {
            Varying v;
            std::int64_t* value[4] = {&v.r, &v.g, &v.b, &v.a};
            std::int64_t* step[4] = {&v.dr, &v.dg, &v.db, &v.da};
            for (int c = 0; c < 4; ++c) {
                *step[c] = fixedOf(shading.colour[c].a * kOne);
                *value[c] = fixedOf(shading.colour[c].at(xc, yc) * kOne) + skip * *step[c];
            }
            spanBilinear<false>(tex, lim, span, v);
            continue;
        }
        if (!alongRows) {
            if (opaque && white) {
                spanBilinear<true>(tex, lim, span, plain);
            } else if (white && shading.color.a == 255) {
                spanBilinear<false>(tex, lim, span, plain);
            } else if (white) {
                spanBilinear<false>(tex, lim, span, faded);
            } else {
                spanBilinear<false>(tex, lim, span, tinted);
            }
            continue;
        }
        if (sampled) {
            const std::uint32_t* src = sampled->texels +
                                       static_cast<std::ptrdiff_t>(y - sampled->y0) * sampled->pitch +
                                       (x0 - sampled->x0);
            if (opaque && white) {
                spanFrom<true>(src, span, plain);
            } else if (opaque) {
                spanFrom<true>(src, span, tinted);
            } else if (white && shading.color.a == 255) {
                spanFrom<false>(src, span, plain);
            } else if (white) {
                spanFrom<false>(src, span, faded);
            } else {
                spanFrom<false>(src, span, tinted);
            }
            continue;
        }
        // The texture row pair this output row samples, blended over the texels the span reads.
        const std::int64_t tc = std::clamp<std::int64_t>(span.t, 0, lim.tMax);
        const auto fy = static_cast<std::uint32_t>(tc >> 8) & 255u;
        const std::uint32_t* row0 = tex.pixels.data() + (tc >> kFractionBits) * tex.stride;
        const std::int64_t sA = std::clamp<std::int64_t>(span.s, 0, lim.sMax);
        const std::int64_t sB = std::clamp<std::int64_t>(span.s + (span.count - 1) * ds, 0, lim.sMax);
        const int first = static_cast<int>(std::min(sA, sB) >> kFractionBits);
        const int last = static_cast<int>(std::max(sA, sB) >> kFractionBits) + 1;
        const std::uint32_t* row = row0 + first;
        if (fy != 0) {
            rowBuffer.resize(static_cast<std::size_t>(last - first + 1));
            blendRows(row0 + first, row0 + first + tex.stride, last - first + 1, fy, rowBuffer.data());
            row = rowBuffer.data();
        }
        if (opaque && white) {
            spanAlongRow<true>(row, first, lim, span, plain);
        } else if (opaque) {
            spanAlongRow<true>(row, first, lim, span, tinted);
        } else if (white && shading.color.a == 255) {
            spanAlongRow<false>(row, first, lim, span, plain);
        } else if (white) {
            spanAlongRow<false>(row, first, lim, span, faded);
        } else {
            spanAlongRow<false>(row, first, lim, span, tinted);
        }
    }
}

// An item's clip rectangle (design units, y up) in output pixels, as the SDL renderer cuts it.
Clip clipPixels(const Rect& r, float sx, float sy) {
    const int x = static_cast<int>(std::floor(r.minX() * sx));
    const int y = static_cast<int>(std::floor((kDesignSize.height - r.maxY()) * sy));
    return {x, y, x + static_cast<int>(std::ceil(r.size.width * sx)),
            y + static_cast<int>(std::ceil(r.size.height * sy))};
}

Clip intersect(const Clip& a, const Clip& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool empty(const Clip& c) { return c.x0 >= c.x1 || c.y0 >= c.y1; }

// Whether the outline turns one way only (collinear corners allowed).
bool convex(const float* xy, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n, k = (i + 2) % n;
        const double cross = (static_cast<double>(xy[2 * j]) - xy[2 * i]) * (xy[2 * k + 1] - xy[2 * j + 1]) -
                             (static_cast<double>(xy[2 * j + 1]) - xy[2 * i + 1]) * (xy[2 * k] - xy[2 * j]);
        if (std::fabs(cross) < 1e-6) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

}  // namespace

const SoftwareRaster::Texels* SoftwareRaster::texelsFor(const Texture& texture) {
    if (auto it = m_textures.find(texture.id());
        it != m_textures.end() && !it->second.pixels.empty() && it->second.generation == texture.generation())
        return &it->second;
    // Asked for only now: a picture whose pixels were let go is loaded from its file again.
    const Image& image = texture.image();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return nullptr;
    Texels& texels = m_textures[texture.id()];
    texels.generation = texture.generation();
    texels.width = image.width;
    texels.height = image.height;
    texels.stride = image.width + 1;
    texels.pixels.assign(static_cast<std::size_t>(texels.stride) * static_cast<std::size_t>(image.height + 1),
                         0);
    bool opaque = true;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in =
            &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4];
        std::uint32_t* out =
            &texels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texels.stride)];
        for (int x = 0; x < image.width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            opaque = opaque && a == 255u;
            out[x] = pack(a, mul255(in[0], a), mul255(in[1], a), mul255(in[2], a));
        }
        out[image.width] = out[image.width - 1];
    }
    std::memcpy(
        &texels.pixels[static_cast<std::size_t>(image.height) * static_cast<std::size_t>(texels.stride)],
        &texels.pixels[static_cast<std::size_t>(image.height - 1) * static_cast<std::size_t>(texels.stride)],
        static_cast<std::size_t>(texels.stride) * sizeof(std::uint32_t));
    texels.opaque = opaque;
    texels.litFirst.clear();
    texels.litLast.clear();
    texels.outline.clear();
    if (!opaque) {
        // Per row, the texels a bilinear sample there may read that are not fully transparent:
        // the row's and the next one's, the padding included.
        std::vector<int> first(static_cast<std::size_t>(image.height) + 1, texels.stride);
        std::vector<int> last(static_cast<std::size_t>(image.height) + 1, -1);
        for (int y = 0; y <= image.height; ++y) {
            const std::uint32_t* row =
                &texels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texels.stride)];
            int x = 0;
            while (x < texels.stride && row[x] == 0) ++x;
            if (x == texels.stride) continue;
            int end = texels.stride;
            while (row[end - 1] == 0) --end;
            first[static_cast<std::size_t>(y)] = x;
            last[static_cast<std::size_t>(y)] = end - 1;
        }
        texels.outline = convexOutline(first, last);
        texels.litFirst.resize(static_cast<std::size_t>(image.height));
        texels.litLast.resize(static_cast<std::size_t>(image.height));
        for (std::size_t y = 0; y < texels.litFirst.size(); ++y) {
            texels.litFirst[y] = std::min(first[y], first[y + 1]);
            texels.litLast[y] = std::max(last[y], last[y + 1]);
        }
    }
    // The copy is all the drawing needs: a picture that can be loaded again lets its own go.
    texture.releasePixels();
    return &texels;
}

namespace {

// Prescaling pays for pictures this large only (output pixels), and only this many are kept.
constexpr long long kSmallestPrescaled = 128 * 128;
constexpr long long kMostPrescaledPixels = 4 * 1024 * 1024;
constexpr std::size_t kMostPrescaled = 8;
// Draws after which a prescaled picture nobody asked for again is let go.
constexpr std::uint64_t kPrescaledLifetime = 120;

}  // namespace

bool SoftwareRaster::prescaled(const Texture& texture, const Texels& texels, const Plane& s, const Plane& t,
                               const PixelTarget& target, Sampled& sampled) {
    if (!m_prescaling || fixedOf(t.a * kOne) != 0) return false;
    const std::size_t n = m_points.size() / 2;
    float x0 = m_points[0], x1 = m_points[0], y0 = m_points[1], y1 = m_points[1];
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, m_points[2 * i]);
        x1 = std::max(x1, m_points[2 * i]);
        y0 = std::min(y0, m_points[2 * i + 1]);
        y1 = std::max(y1, m_points[2 * i + 1]);
    }
    const Clip extent = intersect(
        {static_cast<int>(std::max(-1.0f, std::floor(x0))), static_cast<int>(std::max(-1.0f, std::floor(y0))),
         static_cast<int>(std::min(1e7f, std::ceil(x1) + 1)),
         static_cast<int>(std::min(1e7f, std::ceil(y1) + 1))},
        {0, 0, target.width, target.height});
    if (empty(extent)) return false;
    const long long pixels = static_cast<long long>(extent.x1 - extent.x0) * (extent.y1 - extent.y0);
    if (pixels < kSmallestPrescaled || pixels > kMostPrescaledPixels) return false;
    const double planes[6] = {s.a, s.b, s.c, t.a, t.b, t.c};

    Prescaled* entry = nullptr;
    for (Prescaled& p : m_prescaled) {
        if (p.textureId == texture.id() && p.generation == texture.generation() &&
            p.targetWidth == target.width && p.targetHeight == target.height && p.points == m_points &&
            std::equal(planes, planes + 6, p.planes)) {
            entry = &p;
            break;
        }
    }
    if (!entry) {
        // Stale pictures go first, then the least recently drawn ones while there are too many.
        std::erase_if(m_prescaled,
                      [&](const Prescaled& p) { return p.lastDraw + kPrescaledLifetime < m_draws; });
        long long held = pixels;
        for (const Prescaled& p : m_prescaled) held += static_cast<long long>(p.texels.size());
        while (!m_prescaled.empty() &&
               (m_prescaled.size() >= kMostPrescaled || held > kMostPrescaledPixels)) {
            auto oldest = std::min_element(
                m_prescaled.begin(), m_prescaled.end(),
                [](const Prescaled& a, const Prescaled& b) { return a.lastDraw < b.lastDraw; });
            held -= static_cast<long long>(oldest->texels.size());
            m_prescaled.erase(oldest);
        }
        Prescaled p;
        p.textureId = texture.id();
        p.generation = texture.generation();
        p.targetWidth = target.width;
        p.targetHeight = target.height;
        p.points = m_points;
        std::copy(planes, planes + 6, p.planes);
        p.firstDraw = m_draws;
        m_prescaled.push_back(std::move(p));
        entry = &m_prescaled.back();
    }
    entry->lastDraw = m_draws;
    // A picture seen in one draw only may be moving; one that stays put is sampled once for all.
    if (entry->texels.empty() && entry->firstDraw != m_draws) {
        entry->x0 = extent.x0;
        entry->y0 = extent.y0;
        entry->width = extent.x1 - extent.x0;
        entry->texels.assign(static_cast<std::size_t>(pixels), 0);
        Shading store;
        store.tex = &texels;
        store.s = s;
        store.t = t;
        fillPolygon(m_points.data(), static_cast<int>(n), extent, store,
                    {entry->texels.data(), entry->width, entry->x0, entry->y0}, nullptr, true, m_blended,
                    m_rowLimits);
    }
    if (entry->texels.empty()) return false;
    sampled = {entry->texels.data(), entry->width, entry->x0, entry->y0};
    return true;
}

namespace {

// Lists that start with this many items alike, frame after frame, have those drawn once into the
// backdrop; and only after the same start was seen this many frames running, so that a scene in
// the middle of changing does not pay for a backdrop it throws away at once.
constexpr int kStillFramesForBackdrop = 8;

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

}  // namespace

void SoftwareRaster::ItemRecord::keep(const DrawList& list, std::size_t count) {
    items.clear();
    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = list.items()[i];
        const DrawCommand& command = list.commands()[static_cast<std::size_t>(item.command)];
        Item kept{item.textureId,  item.textureGeneration, item.vertexCount,
                  item.indexCount, command.clip >= 0,      {}};
        if (kept.clipped) kept.clip = list.clips()[static_cast<std::size_t>(command.clip)];
        items.push_back(kept);
        for (int v = 0; v < item.vertexCount; ++v)
            vertices.push_back(list.vertices()[static_cast<std::size_t>(item.firstVertex + v)]);
        for (int k = 0; k < item.indexCount; ++k)
            indices.push_back(list.indices()[static_cast<std::size_t>(item.firstIndex + k)] -
                              item.firstVertex);
    }
}

std::size_t SoftwareRaster::ItemRecord::alike(const DrawList& list) const {
    std::size_t vertex = 0, index = 0;
    const std::size_t most = std::min(items.size(), list.items().size());
    for (std::size_t i = 0; i < most; ++i) {
        const Item& kept = items[i];
        const DrawItem& item = list.items()[i];
        const DrawCommand& command = list.commands()[static_cast<std::size_t>(item.command)];
        if (kept.textureId != item.textureId || kept.generation != item.textureGeneration ||
            kept.vertexCount != item.vertexCount || kept.indexCount != item.indexCount ||
            kept.clipped != (command.clip >= 0) ||
            (kept.clipped && !(kept.clip == list.clips()[static_cast<std::size_t>(command.clip)])))
            return i;
        for (int v = 0; v < item.vertexCount; ++v)
            if (!sameVertex(vertices[vertex + static_cast<std::size_t>(v)],
                            list.vertices()[static_cast<std::size_t>(item.firstVertex + v)]))
                return i;
        for (int k = 0; k < item.indexCount; ++k)
            if (indices[index + static_cast<std::size_t>(k)] !=
                list.indices()[static_cast<std::size_t>(item.firstIndex + k)] - item.firstVertex)
                return i;
        vertex += static_cast<std::size_t>(item.vertexCount);
        index += static_cast<std::size_t>(item.indexCount);
    }
    return most;
}

std::size_t SoftwareRaster::backdropFor(const DrawList& list, Color4B clear, const PixelTarget& target) {
    // A new frame's list: how far it starts as the last one did.
    const std::size_t alike = m_last.alike(list);
    if (alike != m_last.items.size() || alike != list.items().size()) {
        m_stillFrames = alike == m_still ? m_stillFrames + 1 : 0;
        m_still = alike;
        m_last.keep(list, list.items().size());
    }
    const bool fits = m_backdropWidth == target.width && m_backdropHeight == target.height &&
                      m_backdropClear == clear && !m_backdropItems.items.empty();
    if (fits && m_backdropItems.alike(list) == m_backdropItems.items.size())
        return m_backdropItems.items.size();
    if (m_still == 0 || m_stillFrames < kStillFramesForBackdrop) return 0;
    // The items every frame starts with, drawn once over the whole target.
    m_backdropWidth = target.width;
    m_backdropHeight = target.height;
    m_backdropClear = clear;
    m_backdrop.assign(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height), 0);
    m_backdropItems.keep(list, m_still);
    const PixelTarget own{m_backdrop.data(), target.width, target.height, target.width};
    const IntRect all{0, 0, target.width, target.height};
    clearArea(clear, own, all);
    drawItems(list, 0, m_still, own, all);
    return m_still;
}

void SoftwareRaster::clearArea(Color4B clear, const PixelTarget& target, IntRect bounds) {
    const std::uint32_t clearPixel = pack(clear.a, clear.r, clear.g, clear.b);
    for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        std::fill(row + bounds.x, row + bounds.x + bounds.width, clearPixel);
    }
}

void SoftwareRaster::draw(const DrawList& list, Color4B clear, const PixelTarget& target, IntRect area) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    ++m_draws;
    const Clip cut = intersect({area.x, area.y, area.x + area.width, area.y + area.height},
                               {0, 0, target.width, target.height});
    if (empty(cut)) return;
    const IntRect bounds{cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0};
    const std::size_t first = m_shortcuts ? backdropFor(list, clear, target) : 0;
    if (first == 0) {
        clearArea(clear, target, bounds);
    } else {
        for (int y = bounds.y; y < bounds.y + bounds.height; ++y)
            std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + bounds.x,
                        &m_backdrop[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                    static_cast<std::size_t>(bounds.x)],
                        static_cast<std::size_t>(bounds.width) * sizeof(std::uint32_t));
    }
    drawItems(list, first, list.items().size(), target, bounds);
}

void SoftwareRaster::drawItems(const DrawList& list, std::size_t first, std::size_t end,
                               const PixelTarget& target, IntRect area) {
    const Clip bounds{area.x, area.y, area.x + area.width, area.y + area.height};
    // Exact fit, as the SDL renderer stretches the design area.
    const float sx = static_cast<float>(target.width) / kDesignSize.width;
    const float sy = static_cast<float>(target.height) / kDesignSize.height;
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (std::size_t itemIndex = first; itemIndex < end; ++itemIndex) {
        const DrawItem& item = list.items()[itemIndex];
        if (item.indexCount < 3 || item.vertexCount < 3) continue;
        const DrawCommand& command = list.commands()[static_cast<std::size_t>(item.command)];
        if (!command.texture) continue;
        Clip clip = bounds;
        if (command.clip >= 0) {
            const Rect& r = list.clips()[static_cast<std::size_t>(command.clip)];
            const Clip own = clipPixels(r, sx, sy);
            if (empty(own)) continue;
            clip = intersect(clip, own);
        }
        if (empty(clip)) continue;

        const DrawVertex* v = &vertices[static_cast<std::size_t>(item.firstVertex)];
        const int n = item.vertexCount;
        m_points.resize(static_cast<std::size_t>(n) * 2);
        float* xy = m_points.data();
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int i = 0; i < n; ++i) {
            xy[2 * i] = v[i].position.x * sx;
            xy[2 * i + 1] = (kDesignSize.height - v[i].position.y) * sy;
            x0 = i == 0 ? xy[0] : std::min(x0, xy[2 * i]);
            x1 = i == 0 ? xy[0] : std::max(x1, xy[2 * i]);
            y0 = i == 0 ? xy[1] : std::min(y0, xy[2 * i + 1]);
            y1 = i == 0 ? xy[1] : std::max(y1, xy[2 * i + 1]);
        }
        if (x1 < static_cast<float>(clip.x0) || x0 > static_cast<float>(clip.x1) ||
            y1 < static_cast<float>(clip.y0) || y0 > static_cast<float>(clip.y1))
            continue;
        const Texels* tex = texelsFor(*command.texture);
        if (!tex) continue;
        const double tw = tex->width, th = tex->height;
        // Texture coordinates in texels with the texel centres on whole numbers.
        auto sOf = [&](const DrawVertex& d) { return static_cast<double>(d.uv.x) * tw - 0.5; };
        auto tOf = [&](const DrawVertex& d) { return static_cast<double>(d.uv.y) * th - 0.5; };

        // Quads and fans whose picture maps affinely onto the whole outline, in one colour, are
        // filled as one polygon: one pass over every row, and no seam along inner edges.
        const int* idx = &indices[static_cast<std::size_t>(item.firstIndex)];
        bool whole = convex(xy, n) && item.indexCount == 3 * (n - 2);
        for (int i = 0; whole && i < n - 2; ++i) {
            // A quad's two triangles (0 1 2, 0 2 3) and a fan's (0 i i+1) cover the outline.
            whole = idx[3 * i] == item.firstVertex && idx[3 * i + 1] == item.firstVertex + i + 1 &&
                    idx[3 * i + 2] == item.firstVertex + i + 2;
        }
        for (int i = 1; whole && i < n; ++i) whole = v[i].color == v[0].color;
        if (whole && v[0].color.a == 0) continue;  // faded out: blending it changes nothing
        Shading shading;
        shading.tex = tex;
        shading.skipClear = m_shortcuts;
        shading.color = v[0].color;
        if (whole) {
            // The widest corner triangle gives the map; every corner must agree with it.
            int bi = 1, bj = 2;
            double best = -1;
            for (int i = 1; i < n; ++i)
                for (int j = i + 1; j < n; ++j) {
                    const double area2 =
                        std::fabs((static_cast<double>(xy[2 * i]) - xy[0]) * (xy[2 * j + 1] - xy[1]) -
                                  (static_cast<double>(xy[2 * j]) - xy[0]) * (xy[2 * i + 1] - xy[1]));
                    if (area2 > best) {
                        best = area2;
                        bi = i;
                        bj = j;
                    }
                }
            const double px[3] = {xy[0], xy[2 * bi], xy[2 * bj]};
            const double py[3] = {xy[1], xy[2 * bi + 1], xy[2 * bj + 1]};
            const double ps[3] = {sOf(v[0]), sOf(v[bi]), sOf(v[bj])};
            const double pt[3] = {tOf(v[0]), tOf(v[bi]), tOf(v[bj])};
            if (!fitPlane(px, py, ps, shading.s) || !fitPlane(px, py, pt, shading.t)) continue;
            constexpr double kTolerance = 1.0 / 64.0;  // texels
            for (int i = 0; whole && i < n; ++i) {
                whole = std::fabs(shading.s.at(xy[2 * i], xy[2 * i + 1]) - sOf(v[i])) < kTolerance &&
                        std::fabs(shading.t.at(xy[2 * i], xy[2 * i + 1]) - tOf(v[i])) < kTolerance;
            }
            if (whole) {
                const Output out{target.pixels, target.pitch, 0, 0};
                Sampled sampled;
                const bool usePrescaled =
                    prescaled(*command.texture, *tex, shading.s, shading.t, target, sampled);
                fillPolygon(xy, n, clip, shading, out, usePrescaled ? &sampled : nullptr, false, m_blended,
                            m_rowLimits);
                continue;
            }
        }
        // Anything else triangle by triangle, each with its own map and colours.
        for (int i = 0; i + 2 < item.indexCount; i += 3) {
            float tri[6] = {};
            double px[3] = {}, py[3] = {}, ps[3] = {}, pt[3] = {};
            const DrawVertex* corner[3];
            for (int k = 0; k < 3; ++k) {
                const int local = idx[i + k] - item.firstVertex;
                if (local < 0 || local >= n) {
                    corner[k] = nullptr;
                    continue;
                }
                corner[k] = &v[local];
                tri[2 * k] = xy[2 * local];
                tri[2 * k + 1] = xy[2 * local + 1];
                px[k] = tri[2 * k];
                py[k] = tri[2 * k + 1];
                ps[k] = sOf(*corner[k]);
                pt[k] = tOf(*corner[k]);
            }
            if (!corner[0] || !corner[1] || !corner[2]) continue;
            if (!fitPlane(px, py, ps, shading.s) || !fitPlane(px, py, pt, shading.t)) continue;
            shading.color = corner[0]->color;
            shading.varying = !(corner[1]->color == corner[0]->color && corner[2]->color == corner[0]->color);
            if (shading.varying) {
                for (int c = 0; c < 4; ++c) {
                    double value[3];
                    for (int k = 0; k < 3; ++k) {
                        const Color4B& col = corner[k]->color;
                        const std::uint8_t channels[4] = {col.r, col.g, col.b, col.a};
                        value[k] = channels[c];
                    }
                    (void)fitPlane(px, py, value, shading.colour[c]);
                }
            }
            fillPolygon(tri, 3, clip, shading, {target.pixels, target.pitch, 0, 0}, nullptr, false, m_blended,
                        m_rowLimits);
        }
    }
}

}  // namespace engine
