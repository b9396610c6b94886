/*
 * Converts recorded samples to plot rows and lane levels, resolving digital gaps on the way.
 */
#include "views/graph/value_mapping.h"


int32_t AnalogRow(float v, float min, float max, const VerticalExtent& extent, int32_t plotHeight) {
    return RowMapper(min, max, extent, plotHeight).Row(v);
}

uint8_t DigitalValueAt(const uint8_t* data, uint32_t capacity, int32_t slot) {
    if (!data || slot < 0) return 0;
    int32_t i = slot;
    while (data[i] == ZELVO_DIGITAL_GAP) {
        // Wraps only once and then stops, so a ring full of gaps cannot loop forever.
        if (--i < 0) {
            i += static_cast<int32_t>(capacity);
            break;
        }
    }
    return data[i] == ZELVO_DIGITAL_GAP ? 0 : data[i];
}

int32_t DigitalLevel(uint8_t value, int32_t lane, int32_t laneHeight, int32_t laneInset, bool printing) {
    // Lane 2 with height 20 and inset 3 has its levels at rows 43 and 55.
    const int32_t a = laneHeight * lane + laneInset;
    const int32_t b = a + laneHeight - 2 * laneInset - 2;
    return (value == 1) != printing ? a : b;
}
