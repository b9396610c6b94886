#include "views/graph/lane_levels.h"

#include <emmintrin.h>

#include "views/graph/value_mapping.h"

namespace {

// The first of n bytes that is no gap and whose level is not `on`; n for none.
// Sixteen bytes are compared at a time: a lane that holds its level over a
// column of many samples is read at little more than memory speed.
uint32_t FirstOtherLevel(const uint8_t* p, uint32_t n, bool on) {
    const __m128i one = _mm_set1_epi8(1);
    const __m128i gap = _mm_set1_epi8(static_cast<char>(ZELVO_DIGITAL_GAP));
    uint32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int isOne = _mm_movemask_epi8(_mm_cmpeq_epi8(b, one));
        const int other = on ? ~(isOne | _mm_movemask_epi8(_mm_cmpeq_epi8(b, gap))) & 0xFFFF : isOne;
        if (other) return i + static_cast<uint32_t>(__builtin_ctz(static_cast<unsigned>(other)));
    }
    for (; i < n; ++i)
        if (p[i] != ZELVO_DIGITAL_GAP && (p[i] == 1) != on) return i;
    return n;
}

}  // namespace

LaneLevels::LaneLevels(const uint8_t* data, uint32_t capacity)
    : data_(data), capacity_(capacity), first_(DigitalValueAt(data, capacity, 0)) {}

int32_t LaneLevels::Value(int32_t slot) const {
    const uint8_t v = data_[slot];
    if (v != ZELVO_DIGITAL_GAP) return v;
    return slot == 0 ? first_ : -1;
}

bool LaneLevels::Leaves(int32_t slot, uint32_t count, bool on) const {
    while (count > 0) {
        if (slot == 0 && data_[0] == ZELVO_DIGITAL_GAP && (first_ == 1) != on) return true;
        const uint32_t n = count < capacity_ - static_cast<uint32_t>(slot) ? count : capacity_ - static_cast<uint32_t>(slot);
        if (FirstOtherLevel(data_ + slot, n, on) < n) return true;
        count -= n;
        slot = 0;
    }
    return false;
}

bool LaneLevels::After(int32_t slot, uint32_t count, bool on) const {
    // The last sample that is no gap decides; the search stays within the run.
    int32_t s = SlotAfter(slot, count - 1, capacity_);
    for (uint32_t k = 0; k < count; ++k) {
        const int32_t v = Value(s);
        if (v >= 0) return v == 1;
        s = PreviousSlot(s, capacity_);
    }
    return on;
}

int LaneLevels::Changes(int32_t slot, uint32_t count, bool on, int most) const {
    int changes = 0;
    for (uint32_t k = 0; k < count && changes < most; ++k) {
        const int32_t v = Value(slot);
        if (v >= 0 && (v == 1) != on) {
            on = !on;
            ++changes;
        }
        if (static_cast<uint32_t>(++slot) == capacity_) slot = 0;
    }
    return changes;
}
