/*
 * Computes the visible window in seconds, picks a grid step that suits its length, and turns grid
 * times into pixel columns. The functions keep no state; results pass from one to the next through
 * the caller. A step of 0 from ChooseTimeStep must not reach FirstGridTime, which divides by it.
 */
#include "views/graph/time_grid.h"

#include <math.h>

namespace {

// Must stay ascending: ChooseTimeStep takes the first step that fits.
const int32_t kTimeSteps[] = {1,        2,        5,        10,        15,        20,        30,        60,
                              120,      300,      600,      900,       1200,      1800,      3600,      7200,
                              21600,    43200,    86400,    172800,    432000,    864000,    1296000,   1728000,
                              2592000,  5184000,  10368000, 21600000,  86400000,  172800000, 432000000, 864000000,
                              1728000000};

// Beyond this many seconds (30 million years) grid times no longer fit the arithmetic.
const float kTimeLimit = 1e15f;

}  // namespace

// NaN edges fail these comparisons too.
bool TimeWindow::Usable() const {
    return fabsf(start) < kTimeLimit && fabsf(end) < kTimeLimit && end > start;
}

// A totalX of 0 yields infinite or NaN edges, which Usable rejects.
TimeWindow VisibleTimeWindow(const TrendBlock& block, const HorizontalExtent& extent) {
    const float now = static_cast<float>(block.ElapsedMs) / 1000.0f + static_cast<float>(block.ElapsedSec);
    TimeWindow w;
    w.end = now - static_cast<float>(extent.scrollX) * block.TimeSpan / static_cast<float>(extent.totalX);
    w.start = w.end - static_cast<float>(extent.visibleX) * block.TimeSpan / static_cast<float>(extent.totalX);
    return w;
}

int32_t ChooseTimeStep(float spanSeconds, int32_t plotWidth, int32_t labelWidth) {
    if (!isfinite(spanSeconds) || plotWidth <= 0) return 0;
    // One and a half label widths, rounded up: 61 gives 92.
    int32_t d = static_cast<int32_t>((static_cast<int64_t>(labelWidth) * 3 + 1) / 2);
    if (d < 10) d = 10;
    const int64_t n = plotWidth / d;
    const int64_t span = static_cast<int64_t>(spanSeconds);
    // With 900 pixels, labels 60 wide and 3600 s, n is 10: 300 gives 12 lines, 600 gives 6 and is
    // chosen.
    for (int32_t s : kTimeSteps)
        if (span / s <= n) return s;
    for (int32_t s : kTimeSteps)
        if (span / s <= plotWidth) return s;
    return 0;
}

int64_t FirstGridTime(float end, int32_t step, bool absTime, uint32_t startTime, int64_t* slack) {
    int64_t g = static_cast<int64_t>(truncf(end / static_cast<float>(step))) * step + step;
    *slack = 0;
    // Shifts g so that startTime + g is a multiple of step: remainder 20 at step 60 turns 180 into
    // 160.
    if (absTime) {
        const int32_t r = static_cast<int32_t>(startTime) % step;
        if (r != 0) {
            g -= r;
            *slack = step;
        }
    }
    return g;
}

int32_t GridX(int64_t g, const TimeWindow& window, int32_t plotWidth) {
    float x = (static_cast<float>(g) - window.start) * static_cast<float>(plotWidth) / (window.end - window.start);
    // Only NaN differs from itself; the clamp below keeps the cast within int32_t.
    if (x != x) return -1;
    if (x < -kTimeFractionLimit) x = -kTimeFractionLimit;
    if (x > kTimeFractionLimit) x = kTimeFractionLimit;
    return static_cast<int32_t>(x);
}
