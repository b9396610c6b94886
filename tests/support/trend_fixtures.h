// Trend files written by tests, and the live recording as a host sees it.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "zelvo.h"

namespace kxtest {

// The lines, each followed by lineEnd.
std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd = "\r\n");

// "hh:mm:ss" of seconds, the hours not folded into days (at least two digits).
std::string Clock(uint32_t seconds);

// The lines of a text trend file, changed by a test before it is written.
struct TrendText {
    std::vector<std::string> lines;

    std::string Join(const char* lineEnd = "\r\n") const;
    // The index of the first line that begins with prefix; fails the test when there is none.
    size_t Find(const std::string& prefix) const;
    std::string& Line(const std::string& prefix) { return lines[Find(prefix)]; }
    void Insert(const std::string& beforePrefix, const std::string& line);
    void Remove(const std::string& prefix);
};

// Relative time, cycle 100 ms, capacity 7200, 2 analog and 2 digital channels, three rows.
TrendText SmallTrend();

// One binary record: time, analog values, digital bytes as packed in the file.
struct BinaryRecord {
    uint32_t time;
    std::vector<float> analog;
    std::vector<uint8_t> bits;
};

// The checksum after "%EndData%": reflected CRC-32 steps, each complemented, no final step.
uint32_t ReferenceChecksum(const std::string& bytes);

// A trend file with binary rows: the text lines (LF ends), the records, the
// end marker and the checksum (the right one unless a value is given).
std::string BinaryTrend(const TrendText& header, const std::vector<BinaryRecord>& records,
                        const uint32_t* checksum = nullptr);

// The live recording's block, found through the name query.
TrendBlock* LiveBlock();

inline const float* AnalogArray(const TrendBlock* b, int i) {
    return reinterpret_cast<const float*>(static_cast<uintptr_t>(b->AnalogData[i]));
}
inline const uint8_t* DigitalArray(const TrendBlock* b, int j) {
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(b->DigitalData[j]));
}
inline const uint32_t* TimeArray(const TrendBlock* b) {
    return reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(b->TimeData));
}

// Everything a host can see of the live recording: its block byte for byte
// and the store's settings through the queries.
struct LiveRecording {
    const TrendBlock* block = nullptr;
    std::string bytes;
    int32_t cycle = 0, samples = 0, ringLength = 0, analog = 0, digital = 0;

    static LiveRecording Capture();
    bool operator==(const LiveRecording& o) const {
        return block == o.block && bytes == o.bytes && cycle == o.cycle && samples == o.samples &&
               ringLength == o.ringLength && analog == o.analog && digital == o.digital;
    }
};

}  // namespace kxtest
