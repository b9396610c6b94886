/*
 * Picks what a table row shows at the cursor and turns it into text. CursorInRing has to accept
 * the cursor first, because AnalogCellAt and DigitalCellAt index the ring arrays with its slot
 * directly. AnalogCellAt sorts the sample into gap, status or number, and FormatAnalogCell words
 * that result.
 */
#include "views/table/table_values.h"

#include <math.h>

#include "classlib/format_text.h"
#include "zelvo.h"

namespace {

const float kFailValue = -31000.0f;
const float kOffValue = -32000.0f;
const uint32_t kNoTime = 255;

// The ring closes on itself: slot 0 is preceded by capacity - 1.
int32_t SlotBefore(int32_t c, int32_t capacity) { return c > 0 ? c - 1 : capacity - 1; }

bool IsStatus(float v) { return v == kFailValue || v == kOffValue; }

// Fraction of the way from t0 to t1 at T; equal times count as all the way
// when T lies past them, as none of it otherwise.
float FractionAt(float T, float t0, float t1) {
    if (t1 == t0) return T > t0 ? 1.0f : 0.0f;
    return (T - t0) / (t1 - t0);
}

}  // namespace

bool CursorInRing(uint32_t sampleCount, int32_t capacity, int32_t cursorSample, float cursorTime) {
    return sampleCount > 0 && cursorSample >= 0 && cursorSample < capacity && floorf(cursorTime) >= 0.0f;
}

AnalogCell AnalogCellAt(const float* data, const uint32_t* times, int32_t capacity, bool timed, int32_t c,
                        float T) {
    float v = data[c];
    if (v == ZELVO_ANALOG_GAP) v = data[SlotBefore(c, capacity)];
    if (v == ZELVO_ANALOG_GAP) return {AnalogCell::kEmpty, 0.0f};
    if (v == kFailValue) return {AnalogCell::kFail, v};
    if (v == kOffValue) return {AnalogCell::kOff, v};
    if (timed && c + 1 < capacity) {
        // A missing time borrows the one before it. When only slot c + 1 lacks one, both ends are
        // equal and FractionAt answers 0 or 1 without dividing by zero.
        const uint32_t time0 = times[c] == kNoTime ? times[SlotBefore(c, capacity)] : times[c];
        const uint32_t time1 = times[c + 1] == kNoTime ? times[c] : times[c + 1];
        const float f = FractionAt(T, static_cast<float>(time0), static_cast<float>(time1));
        const float w = data[c + 1] == ZELVO_ANALOG_GAP ? data[c] : data[c + 1];
        // A status code is a marker, not a quantity, so v is kept rather than blended with it.
        // Otherwise v = 10, w = 20 and T halfway give 15.
        if (!IsStatus(w)) {
            if (f > 0.99f)
                v = w;
            else if (f > 0.01f)
                v = v + (w - v) * f;
        }
    }
    return {AnalogCell::kNumber, v};
}

void FormatAnalogCell(const AnalogCell& cell, char* out) {
    switch (cell.kind) {
    case AnalogCell::kEmpty: out[0] = '\0'; return;
    case AnalogCell::kFail: kx::FormatText(out, kValueTextSize, "FAIL"); return;
    case AnalogCell::kOff: kx::FormatText(out, kValueTextSize, "OFF"); return;
    case AnalogCell::kNumber: break;
    }
    if (fabsf(cell.value) > 999999.0f)
        kx::FormatText(out, kValueTextSize, "%.3e", static_cast<double>(cell.value));
    else
        kx::FormatText(out, 10, "%9.3f", static_cast<double>(cell.value));  // nine characters and the NUL
}

uint8_t DigitalCellAt(const uint8_t* data, int32_t capacity, int32_t c) {
    int32_t slot = c;
    while (slot >= 0 && data[slot] == ZELVO_DIGITAL_GAP) --slot;
    // Gaps all the way down to slot 0 leave slot at -1, which becomes capacity - 1.
    if (slot < 0) slot += capacity;
    return data[slot];
}
