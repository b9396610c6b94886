#include "views/graph/curve_columns.h"

#include <emmintrin.h>

namespace {

struct ValueSpan {
    float lo, hi;
    bool plain;  // no gap and no NaN among the values
};

// The lowest and highest of n > 0 values, four at a time.
ValueSpan SpanOf(const float* p, uint32_t n) {
    ValueSpan s = {p[0], p[0], true};
    uint32_t k = 0;
    if (n >= 4) {
        __m128 lo = _mm_loadu_ps(p), hi = lo, odd = _mm_setzero_ps();
        const __m128 gap = _mm_set1_ps(ZELVO_ANALOG_GAP);
        for (k = 0; k + 4 <= n; k += 4) {
            const __m128 x = _mm_loadu_ps(p + k);
            lo = _mm_min_ps(lo, x);
            hi = _mm_max_ps(hi, x);
            odd = _mm_or_ps(odd, _mm_or_ps(_mm_cmpunord_ps(x, x), _mm_cmpeq_ps(x, gap)));
        }
        float l[4], h[4];
        _mm_storeu_ps(l, lo);
        _mm_storeu_ps(h, hi);
        s.plain = _mm_movemask_ps(odd) == 0;
        for (int j = 0; j < 4; ++j) {
            s.lo = l[j] < s.lo ? l[j] : s.lo;
            s.hi = h[j] > s.hi ? h[j] : s.hi;
        }
    }
    for (; k < n; ++k) {
        const float x = p[k];
        s.plain &= x == x && x != ZELVO_ANALOG_GAP;
        s.lo = x < s.lo ? x : s.lo;
        s.hi = x > s.hi ? x : s.hi;
    }
    return s;
}

}  // namespace

CurveColumns::CurveColumns(const float* data, uint32_t capacity, float min, float noData, const RowMapper& rows)
    : data_(data),
      capacity_(capacity),
      min_(min),
      noData_(noData),
      rows_(rows),
      // The value's offset x - min is monotone in x for every x but NaN only with a finite minimum.
      monotone_(rows.Monotone() && std::isfinite(min)) {}

ColumnRows CurveColumns::Rows(int32_t slot, uint32_t count) const {
    if (!data_ || slot < 0 || count <= 1) {
        const int32_t y = Row(slot);
        return ColumnRows{y, y, y, y};
    }
    if (!monotone_) return RowsOneByOne(slot, count);
    // Gaps (shown as the sample before) and NaN (no position) are no values
    // to compare: a column holding one is mapped sample by sample.
    float lo = data_[slot], hi = lo, last = lo;
    bool plain = true;
    uint32_t left = count;
    int32_t i = slot;
    while (left > 0) {
        const uint32_t n = left < capacity_ - static_cast<uint32_t>(i) ? left : capacity_ - static_cast<uint32_t>(i);
        const ValueSpan span = SpanOf(data_ + i, n);
        plain &= span.plain;
        lo = span.lo < lo ? span.lo : lo;
        hi = span.hi > hi ? span.hi : hi;
        last = data_[i + n - 1];
        left -= n;
        i = 0;
    }
    if (!plain) return RowsOneByOne(slot, count);
    const int32_t a = rows_.Row(lo - min_), b = rows_.Row(hi - min_);
    return ColumnRows{rows_.Row(data_[slot] - min_), rows_.Row(last - min_), a < b ? a : b, a < b ? b : a};
}

ColumnRows CurveColumns::RowsOneByOne(int32_t slot, uint32_t count) const {
    const int32_t y = Row(slot);
    ColumnRows r = {y, y, y, y};
    for (uint32_t k = 1; k < count; ++k) {
        if (++slot == static_cast<int32_t>(capacity_)) slot = 0;
        const int32_t row = Row(slot);
        r.low = row < r.low ? row : r.low;
        r.high = row > r.high ? row : r.high;
        r.last = row;
    }
    return r;
}
