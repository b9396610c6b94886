// Scroll steps, offsets from scroll-bar messages and the bars' ranges.
#include "views/graph/graph_scroll.h"

#include <algorithm>

int32_t ScrollLineStep(int32_t visible) {
    return visible >= 40 ? visible / 20 : 1;
}

int32_t ScrollPageStep(int32_t visible) {
    return 4 * visible >= 50 ? (4 * visible) / 10 : 4;
}

namespace {
// Thumb position 0 is the oldest part, range - client the newest; the bar is
// too short to place anything when that span is not positive.
int32_t OffsetOfThumb(const ScrollAxis& axis, int32_t client, UINT position) {
    const int32_t span = axis.range - client;
    if (span <= 0) return axis.scroll;
    // Unsigned, in 64 bits: a bar longer than 16 bits gives positions whose
    // product with the extent no longer fits 32.
    const uint64_t moved = static_cast<uint64_t>(std::max(axis.total - axis.visible, 0)) * position /
                           static_cast<uint32_t>(span);
    const int64_t offset = static_cast<int64_t>(axis.total) - static_cast<int64_t>(moved) - axis.visible;
    return offset < 0 ? 0 : static_cast<int32_t>(offset);
}
}  // namespace

int32_t ScrollOffsetAfter(const ScrollAxis& axis, int32_t client, UINT code, UINT position) {
    // The oldest offset is 0 too when the visible part is not smaller than the
    // whole axis: no arrow may scroll to a negative offset.
    const int32_t oldest = std::max(axis.total - axis.visible, 0);
    switch (code) {
    case SB_LINELEFT:
        return std::min(axis.scroll + ScrollLineStep(axis.visible), oldest);
    case SB_LINERIGHT:
        return std::max(axis.scroll - ScrollLineStep(axis.visible), 0);
    case SB_PAGELEFT:
        return std::min(axis.scroll + ScrollPageStep(axis.visible), oldest);
    case SB_PAGERIGHT:
        return std::max(axis.scroll - ScrollPageStep(axis.visible), 0);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return OffsetOfThumb(axis, client, position);
    default:
        return axis.scroll;
    }
}

ScrollBarState ScrollBarFor(const ScrollAxis& axis, int32_t client) {
    ScrollBarState bar{false, 0, 0};
    if (axis.visible == 0) return bar;
    // 64-bit products: a host's block may hold any capacity, and a wide client.
    bar.range = static_cast<int32_t>(static_cast<int64_t>(client) * axis.total / axis.visible);
    if (axis.visible < axis.total) {
        bar.enabled = true;
        bar.position = static_cast<int32_t>(static_cast<int64_t>(axis.total - axis.scroll - axis.visible) *
                                            (bar.range - client) / (axis.total - axis.visible));
    }
    return bar;
}
