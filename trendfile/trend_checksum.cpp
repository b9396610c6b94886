#include "trendfile/trend_checksum.h"

#include <string.h>

#include <array>

namespace {

// One step is G(c ^ byte) complemented, where G(x) = (x >> 8) ^ T[x & 0xFF] is
// the plain reflected CRC-32 step, which is linear. Over a word of k bytes the
// steps therefore fold into G^k(c ^ word), taken byte by byte from tables, and
// one constant: the complements carried through the remaining steps.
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

// The complement of every step, as it stands after kSlice steps.
constexpr uint32_t MakeSliceConstant() {
    uint32_t k = 0;
    for (size_t s = 0; s < kSlice; ++s) k = PlainStep(k, kTables[0]) ^ 0xFFFFFFFFu;
    return k;
}

constexpr uint32_t kSliceConstant = MakeSliceConstant();

}  // namespace

uint32_t TrendChecksumBytewise(uint32_t c, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) c = ~(c >> 8) ^ kTables[0][(c ^ p[i]) & 0xFFu];
    return c;
}

uint32_t TrendChecksumUpdate(uint32_t c, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    const auto& t = kTables;
    for (; size >= kSlice; size -= kSlice, p += kSlice) {
        uint32_t lo, hi;
        memcpy(&lo, p, 4);
        memcpy(&hi, p + 4, 4);
        lo ^= c;
        c = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFFu] ^ t[2][(hi >> 8) & 0xFFu] ^ t[1][(hi >> 16) & 0xFFu] ^ t[0][hi >> 24] ^ kSliceConstant;
    }
    return TrendChecksumBytewise(c, p, size);
}
