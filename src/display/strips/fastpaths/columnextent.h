#pragma once

// Fast path of the trace bands: the smallest and the largest of the samples
// that share one pixel column, eight at a time where SSE2 is there.
//
// Why: at a coarse scale a pixel column holds about twenty samples of each
// trace, and finding their extent is the inner loop of painting a strip. The
// result is the plain minimum and maximum, so the pixels do not depend on it.
//
// Guarded by: tests/display/strips/test_strippixels.cpp (columns against one
// drawLine per sample, at scales from one to many samples per column) and
// test_directpainting.cpp (raw and analysed strips); timed by
// bench/display/bench_strippaint.cpp and bench_views.cpp.

#include <algorithm>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace columnextent {

// The smallest and the largest of n > 0 samples.
template <typename Sample>
inline void extentOf(const Sample* s, long long n, Sample& low, Sample& high)
{
    Sample a = s[0], b = s[0], c = s[0], d = s[0];
    long long i = 1;
    for (; i + 1 < n; i += 2) {
        a = std::min(a, s[i]);
        b = std::max(b, s[i]);
        c = std::min(c, s[i + 1]);
        d = std::max(d, s[i + 1]);
    }
    if (i < n) {
        a = std::min(a, s[i]);
        b = std::max(b, s[i]);
    }
    low = std::min(a, c);
    high = std::max(b, d);
}

#ifdef __SSE2__
// Eight samples at a time, the last eight overlapping the ones before; n >= 8.
template <typename Sample>
inline void extentOf8(const Sample* s, long long n, Sample& low, Sample& high)
{
    static_assert(sizeof(Sample) == 2);
    // Unsigned samples are compared as signed ones with the top bit flipped.
    const __m128i flip = _mm_set1_epi16(std::is_signed_v<Sample> ? 0 : short(0x8000));
    auto load = [&](long long i) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), flip);
    };
    __m128i lo = load(0), hi = lo;
    for (long long i = 8; i + 8 <= n; i += 8) {
        const __m128i v = load(i);
        lo = _mm_min_epi16(lo, v);
        hi = _mm_max_epi16(hi, v);
    }
    const __m128i tail = load(n - 8);
    lo = _mm_min_epi16(lo, tail);
    hi = _mm_max_epi16(hi, tail);
    lo = _mm_min_epi16(lo, _mm_shuffle_epi32(lo, 0x4e));
    hi = _mm_max_epi16(hi, _mm_shuffle_epi32(hi, 0x4e));
    lo = _mm_min_epi16(lo, _mm_shuffle_epi32(lo, 0xb1));
    hi = _mm_max_epi16(hi, _mm_shuffle_epi32(hi, 0xb1));
    lo = _mm_min_epi16(lo, _mm_shufflelo_epi16(lo, 0xb1));
    hi = _mm_max_epi16(hi, _mm_shufflelo_epi16(hi, 0xb1));
    const int f = _mm_cvtsi128_si32(flip) & 0xffff;
    low = Sample((_mm_cvtsi128_si32(lo) ^ f) & 0xffff);
    high = Sample((_mm_cvtsi128_si32(hi) ^ f) & 0xffff);
}
#endif

} // namespace columnextent

// The smallest and the largest of n > 0 samples of one pixel column.
template <typename Sample>
inline void columnExtent(const Sample* s, long long n, Sample& low, Sample& high)
{
#ifdef __SSE2__
    if constexpr (sizeof(Sample) == 2) {
        if (n >= 8) {
            columnextent::extentOf8(s, n, low, high);
            return;
        }
    }
#endif
    columnextent::extentOf(s, n, low, high);
}
