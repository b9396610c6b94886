#include "views/graph/curve_columns.h"

CurveColumns::CurveColumns(const float* data, uint32_t capacity, float min, float noData, const RowMapper& rows)
    : data_(data),
      capacity_(capacity),
      min_(min),
      noData_(noData),
      rows_(rows),
      // The value's offset x - min is monotone in x for every x but NaN only with a finite minimum.
      monotone_(rows.Monotone() && std::isfinite(min)) {}

ColumnRows CurveColumns::Rows(int32_t slot, uint32_t count) const {
    if (!data_ || slot < 0 || count == 0) {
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
        const float* p = data_ + i;
        for (uint32_t k = 0; k < n; ++k) {
            const float x = p[k];
            plain &= x == x && x != ZELVO_ANALOG_GAP;
            lo = x < lo ? x : lo;
            hi = x > hi ? x : hi;
        }
        last = p[n - 1];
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
