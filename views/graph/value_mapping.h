// Where a sample of the ring lands in the graph: the ring slot of a sample
// counted back from the newest, the row of an analog value and the level of a
// digital one.
#pragma once
#include <stdint.h>

#include <cmath>

#include "zelvo.h"

// Vertical extent of the analog plot: the whole value range is totalY units,
// visibleY of them are shown, scrollY is the shown part's distance from the bottom.
struct VerticalExtent {
    int32_t scrollY;
    int32_t visibleY;
    int32_t totalY;
};

// Slot of the sample `back` samples before the newest (the one before
// writeIndex), taken modulo the ring so that any back and any write index give
// a slot inside it; -1 for a ring of no slots.
inline int32_t RingSlot(uint32_t writeIndex, int64_t back, uint32_t capacity) {
    if (capacity == 0) return -1;
    int64_t i = (static_cast<int64_t>(writeIndex) - back - 1) % static_cast<int64_t>(capacity);
    if (i < 0) i += capacity;
    return static_cast<int32_t>(i);
}

// The slot count slots after a slot, wrapping at the ring's end; without a
// division where it wraps at most once (walks call it per pixel column).
inline int32_t SlotAfter(int32_t slot, uint32_t count, uint32_t capacity) {
    uint32_t s = static_cast<uint32_t>(slot) + count;
    if (s >= capacity) s -= capacity;
    if (s >= capacity) s %= capacity;
    return static_cast<int32_t>(s);
}

// The slot before a slot, the ring's last slot before the first.
inline int32_t PreviousSlot(int32_t slot, uint32_t capacity) {
    return slot > 0 ? slot - 1 : static_cast<int32_t>(capacity) - 1;
}

// The value above the channel minimum that an analog slot shows: its sample; for
// a gap the sample before it; 0 when that is a gap too or there is no slot.
inline float AnalogOffsetAt(const float* data, uint32_t capacity, int32_t slot, float min) {
    if (!data || slot < 0) return 0.0f;
    float x = data[slot];
    if (x == ZELVO_ANALOG_GAP) {
        x = data[PreviousSlot(slot, capacity)];
        if (x == ZELVO_ANALOG_GAP) return 0.0f;
    }
    return x - min;
}

// The rows of one channel's values (see AnalogRow), with the factors that do
// not change from sample to sample worked out once.
class RowMapper {
public:
    RowMapper(float min, float max, const VerticalExtent& extent, int32_t plotHeight)
        : range_(max - min),
          offset_(static_cast<float>(extent.scrollY) / static_cast<float>(extent.totalY)),
          zoom_(static_cast<float>(extent.totalY) / static_cast<float>(extent.visibleY)),
          rows_(static_cast<float>(plotHeight - 1)),
          plotHeight_(plotHeight) {}
    int32_t Row(float v) const {
        float f = v / range_ - offset_;
        f = f * zoom_ * rows_;
        if (f != f) f = 0.0f;
        if (f < -30000.0f) f = -30000.0f;
        if (f > 30000.0f) f = 30000.0f;
        return plotHeight_ - static_cast<int32_t>(f) - 1;
    }
    // Whether Row is monotone over every value but NaN (falling as the value
    // rises, or rising for a range below zero): its factors are finite, the
    // range and the scale not zero, so no step makes a NaN of another value.
    bool Monotone() const {
        return std::isfinite(range_) && range_ != 0.0f && std::isfinite(offset_) && std::isfinite(zoom_) &&
               zoom_ > 0.0f && std::isfinite(rows_) && rows_ > 0.0f;
    }

private:
    float range_, offset_, zoom_, rows_;
    int32_t plotHeight_;
};

// The row (0 = top of the plot's inside) of a value v above the channel minimum,
// for the range min..max shown over plotHeight rows. Mapped values are held to
// -30000..30000 units; a value with no position (a NaN sample, or a zero range
// at its own value) lies on the minimum's row.
int32_t AnalogRow(float v, float min, float max, const VerticalExtent& extent, int32_t plotHeight);

// The value of a digital slot: the sample; for a gap the nearest earlier sample
// that is none, looking back to the ring's first slot and then once at its last
// (a gap there counts as 0). 0 when there is no slot.
uint8_t DigitalValueAt(const uint8_t* data, uint32_t capacity, int32_t slot);

// The level (0 = top of the lane frame's inside) of a digital value in a lane:
// on is the upper level, on the screen and on paper.
int32_t DigitalLevel(uint8_t value, int32_t lane, int32_t laneHeight, int32_t laneInset, bool printing);
