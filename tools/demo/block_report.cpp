// Printing a trend block's state for the console.
#include "tools/demo/block_report.h"

#include <stdio.h>
#include <time.h>

#include "tools/demo/process_simulator.h"

namespace {

const char* RingModeText(const TrendBlock& b) { return b.RingMode ? "overwrite when full" : "stop when full"; }

// The tests build on each other: with a capacity of 10, a count of 0 is empty, 1 to 9 is filling,
// and only a count of 10 reaches the ring mode. BufferFull then tells a stopped ring from one that
// is full but has not yet refused a sample.
const char* RingStateText(const TrendBlock& b) {
    if (b.SampleCount == 0) return "empty";
    if (b.SampleCount < b.Capacity) return "filling";
    if (b.RingMode) return "full, overwriting the oldest samples";
    return b.BufferFull ? "full, recording stopped (BufferFull 1)" : "full, the next sample is refused";
}

// Seconds count from 1970, so 0 and 0 print as 1970-01-01 00:00:00.000 UTC. When gmtime cannot
// convert the value it returns null, and the plain number is printed instead. Its result is a
// shared buffer, so it is used up before any further call.
void PrintUtc(uint32_t seconds, uint32_t ms) {
    const time_t t = seconds;
    const struct tm* utc = gmtime(&t);
    if (!utc) {
        printf("%lu.%03lu", static_cast<unsigned long>(seconds), static_cast<unsigned long>(ms));
        return;
    }
    printf("%04d-%02d-%02d %02d:%02d:%02d.%03lu UTC", utc->tm_year + 1900, utc->tm_mon + 1, utc->tm_mday,
           utc->tm_hour, utc->tm_min, utc->tm_sec, static_cast<unsigned long>(ms));
}

// The ring slot that holds the sample `back` places before the newest one.
uint32_t SlotBeforeNewest(const TrendBlock& b, uint32_t back) {
    // WriteIndex is the slot after the newest sample. Capacity is added before subtracting so that
    // the unsigned sum cannot drop below zero: with index 3 and capacity 2000, back 0 gives slot 2
    // and back 5 gives slot 1997. Capacity must not be zero.
    return (b.WriteIndex + b.Capacity - 1 - back % b.Capacity) % b.Capacity;
}

// The block keeps array addresses as 32-bit numbers; the step through uintptr_t widens them to
// pointer size first. They mean something only inside the process that owns the block.
template <typename T>
const T* SampleArray(uint32_t address) {
    return reinterpret_cast<const T*>(static_cast<uintptr_t>(address));
}

}  // namespace

void PrintBlockGeometry(const TrendBlock& b) {
    printf("%u analog + %u digital channels, cycle %lu ms, capacity %u samples (%.1f s), %s, %lu bytes\n",
           b.AnalogCount, b.DigitalCount, static_cast<unsigned long>(b.CycleMs), b.Capacity, b.TimeSpan,
           RingModeText(b), static_cast<unsigned long>(b.TotalSize));
}

void PrintRingState(const TrendBlock& b) {
    printf("%5lu of %u stored, write index %5lu, %s, elapsed %lu.%03lu s\n",
           static_cast<unsigned long>(b.SampleCount), b.Capacity, static_cast<unsigned long>(b.WriteIndex),
           RingStateText(b), static_cast<unsigned long>(b.ElapsedSec), static_cast<unsigned long>(b.ElapsedMs));
}

void PrintClock(const TrendBlock& b) {
    printf("Start time     ");
    PrintUtc(b.StartTime, 0);
    printf("\nNewest sample  ");
    PrintUtc(b.StartTime + b.ElapsedSec, b.ElapsedMs);
    printf(" (start + %lu.%03lu s)\n", static_cast<unsigned long>(b.ElapsedSec),
           static_cast<unsigned long>(b.ElapsedMs));
}

void PrintNewestSamples(const TrendBlock& b, uint32_t count, const uint32_t* analogChannels,
                        uint32_t analogListed, const uint32_t* digitalChannels, uint32_t digitalListed) {
    // Slots beyond SampleCount hold no stored sample yet, so the request is cut down to what
    // exists.
    if (count > b.SampleCount) count = b.SampleCount;
    // Must come before the heading, where count - 1 would wrap round at zero.
    if (count == 0) return;
    printf("Newest %lu samples, oldest first (ring slots %lu to %lu):\n", static_cast<unsigned long>(count),
           static_cast<unsigned long>(SlotBeforeNewest(b, count - 1)),
           static_cast<unsigned long>(SlotBeforeNewest(b, 0)));
    for (uint32_t k = 0; k < analogListed; ++k) {
        const uint32_t i = analogChannels[k];
        if (i >= b.AnalogCount) continue;
        const float* samples = SampleArray<float>(b.AnalogData[i]);
        printf("  %-10s %-24s", b.Analog[i].Name, AnalogSignalName(i));
        // The test comes before the decrement, so a count of 6 visits 5 down to 0. A condition of
        // back >= 0 would hold forever for an unsigned value.
        for (uint32_t back = count; back-- > 0;) {
            const float v = samples[SlotBeforeNewest(b, back)];
            if (v == ZELVO_ANALOG_GAP)
                printf(" %9s", "gap");
            else
                printf(" %9.3f", v);
        }
        printf("\n");
    }
    for (uint32_t k = 0; k < digitalListed; ++k) {
        const uint32_t j = digitalChannels[k];
        if (j >= b.DigitalCount) continue;
        const uint8_t* samples = SampleArray<uint8_t>(b.DigitalData[j]);
        printf("  %-10s switches every %4.1f s    ", b.Digital[j].Name, DigitalSwitchMs(j) / 1000.0);
        for (uint32_t back = count; back-- > 0;) {
            const uint8_t v = samples[SlotBeforeNewest(b, back)];
            if (v == ZELVO_DIGITAL_GAP)
                printf(" %9s", "-");
            else
                printf(" %9u", v);
        }
        printf("\n");
    }
}
