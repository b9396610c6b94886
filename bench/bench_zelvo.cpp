// What one ZelvoCycle costs with 12 analog and 22 digital channels, against
// plain stores of the same bytes, and what the table's linear lookup adds
// when the block sits last in a full table.
#include <stdio.h>

#include "bench/bench_timer.h"
#include "zelvo.h"

namespace {

constexpr uint32_t kCalls = 1000000;
constexpr uint32_t kRounds = 11;
constexpr uint32_t kCapacity = 2000;
constexpr uint16_t kOverwrite = 1;

// The ring arrays of a block, written directly: the baseline.
struct PlainRing {
    float* analog[ZELVO_MAX_ANALOG];
    uint8_t* digital[ZELVO_MAX_DIGITAL];
    uint32_t capacity;
    uint32_t writeIndex;
};

// Out of line, so that the baseline pays one call per sample as ZelvoCycle
// does and the compiler cannot merge or drop the stores across samples.
__attribute__((noinline)) void StorePlain(PlainRing& ring, const float* analog, const uint8_t* digital) {
    const uint32_t slot = ring.writeIndex;
    for (uint32_t i = 0; i < ZELVO_MAX_ANALOG; ++i) ring.analog[i][slot] = analog[i];
    for (uint32_t j = 0; j < ZELVO_MAX_DIGITAL; ++j) ring.digital[j][slot] = digital[j];
    ring.writeIndex = (slot + 1) % ring.capacity;
}

// The inputs change on every call, the same way in every case.
struct Inputs {
    float analog[ZELVO_MAX_ANALOG] = {};
    uint8_t digital[ZELVO_MAX_DIGITAL] = {};
    void Next(uint32_t i) {
        analog[i % ZELVO_MAX_ANALOG] = static_cast<float>(i);
        digital[i % ZELVO_MAX_DIGITAL] = static_cast<uint8_t>(i & 1);
    }
};

uint32_t CreateBlock(uint32_t capacity, uint32_t analog, uint32_t digital) {
    const uint32_t h = ZelvoCreate(GetModuleHandleA(nullptr), 1, 100, capacity, kOverwrite, analog, digital);
    if (!h) fprintf(stderr, "bench_zelvo: ZelvoCreate failed\n");
    return h;
}

PlainRing RingOf(const TrendBlock* b) {
    PlainRing ring{};
    for (uint32_t i = 0; i < ZELVO_MAX_ANALOG; ++i)
        ring.analog[i] = reinterpret_cast<float*>(static_cast<uintptr_t>(b->AnalogData[i]));
    for (uint32_t j = 0; j < ZELVO_MAX_DIGITAL; ++j)
        ring.digital[j] = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(b->DigitalData[j]));
    ring.capacity = b->Capacity;
    return ring;
}

// Sum of every stored sample, printed, so that the stores are used.
double Checksum(const PlainRing& ring) {
    double sum = 0.0;
    for (uint32_t k = 0; k < ring.capacity; ++k) {
        for (uint32_t i = 0; i < ZELVO_MAX_ANALOG; ++i) sum += ring.analog[i][k];
        for (uint32_t j = 0; j < ZELVO_MAX_DIGITAL; ++j) sum += ring.digital[j][k];
    }
    return sum;
}

// ns per ZelvoCycle on the handle; counts the calls that did not store.
double TimeZelvoCycle(uint32_t handle, uint32_t& failures) {
    Inputs in;
    return NsPerCall(kCalls, [&](uint32_t i) {
        in.Next(i);
        failures += ZelvoCycle(handle, in.analog, in.digital, 1) != 0;
    });
}

}  // namespace

int main() {
    // A full table: the first entry is found on the first comparison, as an
    // only block is; the last one after all 61.
    const uint32_t first = CreateBlock(kCapacity, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    if (!first) return 1;
    uint32_t fillers[ZELVO_MAX_BLOCKS - 2];
    for (uint32_t& h : fillers) {
        h = CreateBlock(10, 1, 0);
        if (!h) return 1;
    }
    const uint32_t last = CreateBlock(kCapacity, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    if (!last) return 1;

    PlainRing plain = RingOf(ZelvoLock(first));
    Inputs in;
    Median plainNs, firstNs, lastNs;
    uint32_t failures = 0;
    // The cases take turns, so a slow phase of the machine hits all of them.
    for (uint32_t r = 0; r < kRounds; ++r) {
        plainNs.Take(NsPerCall(kCalls, [&](uint32_t i) {
            in.Next(i);
            StorePlain(plain, in.analog, in.digital);
        }));
        firstNs.Take(TimeZelvoCycle(first, failures));
        lastNs.Take(TimeZelvoCycle(last, failures));
    }
    const double checksum = Checksum(plain) + Checksum(RingOf(ZelvoLock(last)));

    ZelvoDestroy(last);
    for (uint32_t h : fillers) ZelvoDestroy(h);
    ZelvoDestroy(first);

    printf("ZelvoCycle, %u analog + %u digital channels, capacity %lu, overwrite ring\n", ZELVO_MAX_ANALOG,
           ZELVO_MAX_DIGITAL, static_cast<unsigned long>(kCapacity));
    printf("%lu calls per round, median of %lu rounds\n\n", static_cast<unsigned long>(kCalls),
           static_cast<unsigned long>(kRounds));
    printf("%-50s %7.1f ns per sample\n", "plain stores into the ring (baseline)", plainNs.Ns());
    printf("%-50s %7.1f ns per call  %5.2f x baseline  (goal: at most 2 x)\n",
           "ZelvoCycle, block found first (as an only block)", firstNs.Ns(), firstNs.Ns() / plainNs.Ns());
    printf("%-50s %7.1f ns per call  %5.2f x found first\n", "ZelvoCycle, block last of 61 in the table",
           lastNs.Ns(), lastNs.Ns() / firstNs.Ns());
    printf("\nchecksum %.0f, calls that did not store: %lu\n", checksum, static_cast<unsigned long>(failures));
    fflush(stdout);
    return failures == 0 ? 0 : 1;
}
