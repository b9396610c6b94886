#include "trendfile/trend_checksum.h"

#include <cpuid.h>
#include <string.h>
#include <wmmintrin.h>

#include <array>

namespace {

// One step is G(c ^ byte) complemented, where G(x) = (x >> 8) ^ T[x & 0xFF] is
// the plain reflected CRC-32 step, which is linear. For K = 0xFF00FF00,
// G(K) = K >> 8 = ~K, so the register d = c ^ K takes plain steps:
// G(d ^ byte) = G(c ^ byte) ^ ~K = ~G(c ^ byte) ^ K. Plain steps over a word
// of k bytes fold into G^k(d ^ word), taken byte by byte from tables, or by
// carry-less multiplication over long pieces.
constexpr uint32_t kPlainOffset = 0xFF00FF00u;
constexpr uint32_t kPoly = 0xEDB88320u;
constexpr size_t kSlice = 8;  // bytes folded per step

using Table = std::array<uint32_t, 256>;
using Tables = std::array<Table, kSlice>;

constexpr uint32_t PlainStep(uint32_t x, const Table& t) { return (x >> 8) ^ t[x & 0xFFu]; }

constexpr Tables MakeTables() {
    Tables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ kPoly : c >> 1;
        tables[0][n] = c;
    }
    // tables[s][n]: G^(s+1) of byte n in the lowest place.
    for (size_t s = 1; s < kSlice; ++s)
        for (uint32_t n = 0; n < 256; ++n) tables[s][n] = PlainStep(tables[s - 1][n], tables[0]);
    return tables;
}

constexpr Tables kTables = MakeTables();

}  // namespace

uint32_t TrendChecksumBytewise(uint32_t c, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) c = ~(c >> 8) ^ kTables[0][(c ^ p[i]) & 0xFFu];
    return c;
}

namespace {

// The plain step G over size bytes from register c (no complements).
uint32_t PlainSteps(uint32_t c, const uint8_t* p, size_t size) {
    for (size_t i = 0; i < size; ++i) c = PlainStep(c ^ p[i], kTables[0]);
    return c;
}

// One 128-bit fold: the low half times one constant, the high half times the other.
__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

inline __m128i Load(const uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); }

// The plain steps over whole 16-byte blocks (at least four) by carry-less
// multiplication: the leading 128 bits are folded into the next ones until
// 16 bytes remain, which then take the table steps from 0.
__attribute__((target("pclmul,sse2"))) uint32_t PlainFolded(uint32_t c, const uint8_t* p, size_t blocks) {
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
    p += 64;
    blocks -= 4;
    const __m128i by4 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
    for (; blocks >= 4; blocks -= 4, p += 64) {
        x1 = _mm_xor_si128(Fold(x1, by4), Load(p));
        x2 = _mm_xor_si128(Fold(x2, by4), Load(p + 16));
        x3 = _mm_xor_si128(Fold(x3, by4), Load(p + 32));
        x4 = _mm_xor_si128(Fold(x4, by4), Load(p + 48));
    }
    const __m128i by1 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
    x1 = _mm_xor_si128(Fold(x1, by1), x2);
    x1 = _mm_xor_si128(Fold(x1, by1), x3);
    x1 = _mm_xor_si128(Fold(x1, by1), x4);
    for (; blocks > 0; --blocks, p += 16) x1 = _mm_xor_si128(Fold(x1, by1), Load(p));
    uint8_t rest[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), x1);
    return PlainSteps(0, rest, sizeof rest);
}

bool HasCarrylessMultiply() {
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_PCLMUL);
}

const bool kCarryless = HasCarrylessMultiply();

}  // namespace

uint32_t TrendChecksumUpdate(uint32_t c, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    c ^= kPlainOffset;
    if (kCarryless && size >= 1024) {
        const size_t blocks = size / 16;
        c = PlainFolded(c, p, blocks);
        p += blocks * 16;
        size -= blocks * 16;
    }
    const auto& t = kTables;
    for (; size >= kSlice; size -= kSlice, p += kSlice) {
        uint32_t lo, hi;
        memcpy(&lo, p, 4);
        memcpy(&hi, p + 4, 4);
        lo ^= c;
        c = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFFu] ^ t[2][(hi >> 8) & 0xFFu] ^ t[1][(hi >> 16) & 0xFFu] ^ t[0][hi >> 24];
    }
    return PlainSteps(c, p, size) ^ kPlainOffset;
}
