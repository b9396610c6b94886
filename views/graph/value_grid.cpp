/*
 * Places the horizontal grid lines of a value scale and formats their labels. ValueGrid works out
 * which values the scroll and zoom leave visible, gets a step for them, and goes up from the first
 * multiple of that step inside the range. The label functions share one helper that cuts the text
 * to a fixed length.
 */
#include "views/graph/value_grid.h"

#include <math.h>
#include <string.h>

#include "classlib/format_text.h"

namespace {

const float kValueSteps[] = {0.00001f, 0.00002f, 0.00005f, 0.0001f, 0.0002f, 0.0005f, 0.001f,  0.002f,  0.005f,
                             0.01f,    0.02f,    0.05f,    0.1f,    0.2f,    0.5f,    1.0f,    2.0f,    5.0f,
                             10.0f,    20.0f,    50.0f,    100.0f,  200.0f,  500.0f,  1000.0f, 2000.0f, 5000.0f,
                             10000.0f, 20000.0f, 50000.0f, 100000.0f, 200000.0f, 500000.0f};

// The formats pad to at least 7 characters, so a cut at 6 or 7 falls inside the text. Digits are
// dropped, not rounded: 1234.568 cut at 6 reads 1234.5.
void CutLabel(char* text, float value, const char* format, size_t length) {
    char buffer[64];
    kx::FormatText(buffer, sizeof buffer, format, static_cast<double>(value));
    buffer[length] = '\0';
    memcpy(text, buffer, length + 1);
}

}  // namespace

float ChooseValueStep(int32_t height, float range, int32_t textHeight) {
    int32_t d = textHeight * 3;
    // Keeps the divisor above zero for a text height of 0. With height 300 and text 13, d is 39
    // and n is 7; a range of 100 then takes step 20, as step 10 would need 10 lines.
    if (d < 10) d = 10;
    const float n = static_cast<float>(height / d);
    for (float s : kValueSteps)
        if (n >= range / s) return s;
    return 0.0f;
}

int ValueGrid(float min, float max, const VerticalExtent& extent, int32_t plotHeight, int32_t stepHeight,
              int32_t textHeight, ValueGridLine* lines, int maxLines) {
    const float range = max - min;
    const float lo = static_cast<float>(extent.scrollY) * range / static_cast<float>(extent.totalY) + min;
    const float hi = static_cast<float>(extent.visibleY) * range / static_cast<float>(extent.totalY) + lo;
    // Only the divisor for the rows is kept from reaching zero; the step is chosen from the true
    // range.
    const float vr = hi - lo > 0.01f ? hi - lo : 0.01f;
    if (!isfinite(lo) || !isfinite(hi)) return 0;
    const float s = ChooseValueStep(stepHeight, hi - lo, textHeight);
    if (!(s > 0.0f)) return 0;
    // Rounds down to a multiple of the step, which the loop then lifts into view: lo -7.5 with
    // step 2 gives -8, then -6.
    float first = floorf(lo * 10000.0f / (s * 10000.0f)) * (s * 10000.0f) / 10000.0f;
    if (!isfinite(first)) return 0;
    while (first < lo) {
        // A step too small to change the float would loop forever.
        if (first + s == first) return 0;
        first += s;
    }
    const float rows = static_cast<float>(plotHeight - 1);
    const int32_t y0 = static_cast<int32_t>(rows * (first - lo) / vr);
    const bool atTop = extent.scrollY + extent.visibleY == extent.totalY;
    int n = 0;
    for (float v = first; v <= hi && n < maxLines; v += s) {
        // The row is worked out from the line number, so truncation does not add up from line to
        // line. A line exactly at the top of an unscrolled range is pinned to the highest row,
        // which truncation could miss by one.
        const int32_t y = v == hi && atTop ? plotHeight - 1
                                           : static_cast<int32_t>(static_cast<float>(n) * s * rows / vr +
                                                                  static_cast<float>(y0));
        lines[n].value = v;
        lines[n].y = y;
        ++n;
        if (v + s == v) break;
    }
    return n;
}

void RightScaleLabel(char* text, float value) { CutLabel(text, value, "%-7.3f", value >= 0.0f ? 6 : 7); }

void LeftScaleLabel(char* text, float value) { CutLabel(text, value, "%7.3f", 7); }
