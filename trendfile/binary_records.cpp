#include "trendfile/binary_records.h"

#include <emmintrin.h>
#include <string.h>

namespace {

uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);  // the file is little-endian, as this machine
    return v;
}

__m128i Load128(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store128(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The 32-bit fields of a record, the time and then the analog values, and
// the arrays they go to.
struct Fields {
    uint32_t count;
    uint8_t* to[1 + ZELVO_MAX_ANALOG];
};

// Fields first .. first + 3 of four records into four slots from `slot` on,
// by a 4 x 4 transposition; field 0 (the time) less the base.
inline void FourFieldsOfFour(const uint8_t* four, uint32_t size, uint32_t first, const Fields& fields, size_t slot,
                             __m128i base) {
    const uint8_t* at = four + 4 * first;
    const __m128 r0 = _mm_castsi128_ps(Load128(at)), r1 = _mm_castsi128_ps(Load128(at + size));
    const __m128 r2 = _mm_castsi128_ps(Load128(at + 2 * size)), r3 = _mm_castsi128_ps(Load128(at + 3 * size));
    const __m128 t0 = _mm_unpacklo_ps(r0, r1), t1 = _mm_unpackhi_ps(r0, r1);
    const __m128 t2 = _mm_unpacklo_ps(r2, r3), t3 = _mm_unpackhi_ps(r2, r3);
    __m128i c0 = _mm_castps_si128(_mm_movelh_ps(t0, t2));
    if (first == 0) c0 = _mm_sub_epi32(c0, base);
    const size_t offset = 4 * slot;
    Store128(fields.to[first] + offset, c0);
    Store128(fields.to[first + 1] + offset, _mm_castps_si128(_mm_movehl_ps(t2, t0)));
    Store128(fields.to[first + 2] + offset, _mm_castps_si128(_mm_movelh_ps(t1, t3)));
    Store128(fields.to[first + 3] + offset, _mm_castps_si128(_mm_movehl_ps(t3, t1)));
}

// Four records at a time in groups of four fields; a last group that would
// reach past the record overlaps the one before it (the fields in both are
// written twice alike). The records left over one by one. One group runs over
// all the records before the next: the arrays lie a power of two apart, so
// that more than a few of them written side by side evict each other's
// lines from the cache.
void UnpackFields(const uint8_t* records, uint32_t count, uint32_t size, uint32_t timeBase, const Fields& fields) {
    const uint32_t fours = fields.count >= 4 ? count / 4 * 4 : 0;
    if (fours > 0) {
        const __m128i base = _mm_set1_epi32(static_cast<int>(timeBase));
        for (uint32_t first = 0; first < fields.count; first += 4) {
            const uint32_t group = first + 4 <= fields.count ? first : fields.count - 4;
            for (uint32_t k = 0; k < fours; k += 4)
                FourFieldsOfFour(records + static_cast<size_t>(k) * size, size, group, fields, k, base);
        }
    }
    for (uint32_t k = fours; k < count; ++k) {
        const uint8_t* record = records + static_cast<size_t>(k) * size;
        const uint32_t time = Load32(record) - timeBase;
        memcpy(fields.to[0] + 4 * k, &time, 4);
        for (uint32_t f = 1; f < fields.count; ++f) memcpy(fields.to[f] + 4 * k, record + 4 * f, 4);
    }
}

// The arrays of the channels that each digital byte's bits carry; null for
// a bit without a channel.
struct BitTargets {
    uint32_t bytes;
    uint8_t* to[3][8];
};

// The states of sixteen records at a time, one digital byte after the other
// (for the cache, as above): the digital bytes end each record, so the
// record's last four bytes hold them; these are gathered side by side first,
// then each byte of sixteen records is packed into one vector and each bit
// of it masked out in one step.
void UnpackBits(const uint8_t* records, uint32_t count, uint32_t size, const BitTargets& bits) {
    if (bits.bytes == 0) return;
    const __m128i one = _mm_set1_epi8(1), low = _mm_set1_epi32(0xFF);
    const uint32_t kGather = 1024;
    uint32_t last4[kGather];
    for (uint32_t from = 0; from < count; from += kGather) {
        const uint32_t n = count - from < kGather ? count - from : kGather;
        const uint8_t* at = records + static_cast<size_t>(from) * size + size - 4;
        for (uint32_t k = 0; k < n; ++k) last4[k] = Load32(at + static_cast<size_t>(k) * size);
        const uint32_t sixteens = n / 16 * 16;
        for (uint32_t byte = 0; byte < bits.bytes; ++byte) {
            const int shift = static_cast<int>(8 * (4 - bits.bytes + byte));
            const __m128i by = _mm_cvtsi32_si128(shift);
            for (uint32_t k = 0; k < sixteens; k += 16) {
                const uint8_t* q = reinterpret_cast<const uint8_t*>(last4 + k);
                const __m128i b0 = _mm_and_si128(_mm_srl_epi32(Load128(q), by), low);
                const __m128i b1 = _mm_and_si128(_mm_srl_epi32(Load128(q + 16), by), low);
                const __m128i b2 = _mm_and_si128(_mm_srl_epi32(Load128(q + 32), by), low);
                const __m128i b3 = _mm_and_si128(_mm_srl_epi32(Load128(q + 48), by), low);
                const __m128i sixteen = _mm_packus_epi16(_mm_packs_epi32(b0, b1), _mm_packs_epi32(b2, b3));
                for (int bit = 0; bit < 8; ++bit) {
                    if (!bits.to[byte][bit]) continue;
                    const __m128i states = _mm_and_si128(_mm_srl_epi16(sixteen, _mm_cvtsi32_si128(bit)), one);
                    Store128(bits.to[byte][bit] + from + k, states);
                }
            }
            for (uint32_t k = sixteens; k < n; ++k) {
                const uint32_t value = last4[k] >> shift;
                for (int bit = 0; bit < 8; ++bit)
                    if (bits.to[byte][bit]) bits.to[byte][bit][from + k] = (value >> bit) & 1u;
            }
        }
    }
}

}  // namespace

void UnpackBinaryRecords(const uint8_t* records, uint32_t count, uint32_t timeBase, const RecordTargets& to) {
    const uint32_t size = BinaryRecordSize(to.analogCount, to.digitalCount);
    Fields fields;
    fields.count = 1 + to.analogCount;
    fields.to[0] = reinterpret_cast<uint8_t*>(to.times);
    for (uint32_t i = 0; i < to.analogCount; ++i) fields.to[1 + i] = reinterpret_cast<uint8_t*>(to.analog[i]);
    UnpackFields(records, count, size, timeBase, fields);

    BitTargets bits = {};
    bits.bytes = (to.digitalCount + 7) / 8;
    for (uint32_t byte = 0; byte < bits.bytes; ++byte)
        for (uint32_t bit = 0; bit < 8; ++bit) {
            const int c = ChannelOfBit(byte, bit);
            if (c >= 0 && static_cast<uint32_t>(c) < to.digitalCount) bits.to[byte][bit] = to.digital[c];
        }
    UnpackBits(records, count, size, bits);
}
