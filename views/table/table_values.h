// What the value table shows at the ruler cursor: the analog value of a row
// (with the in-between value for samples placed by their recorded times), its
// text, and the state of a digital lamp. Plain functions over the ring arrays
// of one trend block, indexed by ring slot.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Bytes of the text of one value cell, its NUL included.
const int kValueTextSize = 16;

// True when the cursor names a sample the block holds: a recording with
// samples, a cursor slot inside the ring (a smaller block after a reset, an
// import or a cycle change must not be read past its end) and a cursor time
// that is not negative.
bool CursorInRing(uint32_t sampleCount, int32_t capacity, int32_t cursorSample, float cursorTime);

struct AnalogCell {
    enum Kind { kEmpty, kFail, kOff, kNumber };
    Kind kind;
    float value;  // for kNumber
};

// The value of one analog channel at the cursor slot c (inside the ring) and
// cursor time T. A gap at c shows the slot before it; two gaps leave the row
// empty. With recorded times (timed), the value between slot c and c + 1 at T.
AnalogCell AnalogCellAt(const float* data, const uint32_t* times, int32_t capacity, bool timed, int32_t c,
                        float T);

// "FAIL", "OFF", "%.3e" above 999999 in magnitude, else "%9.3f" cut to nine
// characters; an empty text for an empty row. out holds kValueTextSize bytes.
void FormatAnalogCell(const AnalogCell& cell, char* out);

// The digital value at the cursor slot c: the slot steps back over gaps; past
// slot 0 it wraps once to the ring's end and takes whatever byte is there.
uint8_t DigitalCellAt(const uint8_t* data, int32_t capacity, int32_t c);
