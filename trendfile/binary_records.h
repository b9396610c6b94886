// The binary records of a trend file's data section, unpacked into a block's
// arrays: time, analog values, and the digital states packed into bits.
#pragma once
#include <stdint.h>

#include "trendfile/trend_row_form.h"
#include "zelvo.h"

// Where the records go: slot 0 of each array receives the first record.
struct RecordTargets {
    uint32_t analogCount, digitalCount;
    float* analog[ZELVO_MAX_ANALOG];
    uint8_t* digital[ZELVO_MAX_DIGITAL];
    uint32_t* times;
};

// The channel of bit b (0..7) of digital byte k, as the writer packs them:
// byte 0 carries channels 0 to 3 in its bits 0 to 3, byte k from 1 on
// channels 8k - 4 to 8k + 3; a bit that carries no channel gives -1.
inline int ChannelOfBit(uint32_t k, uint32_t b) {
    if (k == 0) return b < 4 ? static_cast<int>(b) : -1;
    return static_cast<int>(8 * k - 4 + b);
}

// How many of digitalCount channels the record's bytes carry (the first ones).
inline uint32_t CarriedDigitalChannels(uint32_t digitalCount) {
    const uint32_t bytes = (digitalCount + 7u) / 8u;
    const uint32_t carried = bytes ? 8u * bytes - 4u : 0u;
    return carried < digitalCount ? carried : digitalCount;
}

// Slots 0 .. count - 1 from count records that follow each other: every time
// less timeBase, every analog value bit for bit, and every digital state 0 or
// 1 from its bit. A channel that no byte of the record carries (channels 20
// and 21 of 22) is not written.
void UnpackBinaryRecords(const uint8_t* records, uint32_t count, uint32_t timeBase, const RecordTargets& to);
