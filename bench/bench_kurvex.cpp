// What one sampling KurvexCycle costs (no trend window), against copying the
// host's values and storing them into a ring directly; and what a cycle change
// of a full 7200-sample ring costs, against copying its sample bytes once.
#include <stdio.h>
#include <string.h>

#include <vector>

#include "bench/bench_timer.h"
#include "kurvex.h"
#include "kurvex_testing.h"
#include "zelvo.h"

namespace {

constexpr uint32_t kCalls = 200000;
constexpr uint32_t kRounds = 7;
constexpr uint32_t kCapacity = 7200;
constexpr uint32_t kChangeRounds = 9;

struct HostValues {
    float analog[ZELVO_MAX_ANALOG] = {};
    short digital[ZELVO_MAX_DIGITAL] = {};
    void Next(uint32_t i) {
        analog[i % ZELVO_MAX_ANALOG] = static_cast<float>(i);
        digital[i % ZELVO_MAX_DIGITAL] = static_cast<short>(i & 1);
    }
};

// The baseline of a sampling call: the values copied as the store keeps them,
// then one slot of every channel array written.
struct PlainRecorder {
    float values[ZELVO_MAX_ANALOG];
    uint8_t bits[ZELVO_MAX_DIGITAL];
    std::vector<float> analog = std::vector<float>(ZELVO_MAX_ANALOG * kCapacity);
    std::vector<uint8_t> digital = std::vector<uint8_t>(ZELVO_MAX_DIGITAL * kCapacity);
    uint32_t writeIndex = 0;
};

__attribute__((noinline)) void RecordPlain(PlainRecorder& r, const float* analog, const short* digital) {
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) r.values[i] = analog[i];
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) r.bits[j] = static_cast<uint8_t>(digital[j] & 0xFF);
    const uint32_t slot = r.writeIndex;
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) r.analog[i * kCapacity + slot] = r.values[i];
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) r.digital[j * kCapacity + slot] = r.bits[j] != 0;
    r.writeIndex = (slot + 1) % kCapacity;
}

// The live block, found the way a host can: the name query points into it.
const TrendBlock* LiveBlock() {
    const char* name = KurvexGetName();
    return name ? reinterpret_cast<const TrendBlock*>(name - offsetof(TrendBlock, Name)) : nullptr;
}

void FillRing() {
    HostValues in;
    for (uint32_t i = 0; i < kCapacity; ++i) {
        in.Next(i);
        KurvexCycle(in.analog, in.digital);
    }
}

}  // namespace

int main() {
    char profile[MAX_PATH];
    GetTempPathA(sizeof profile, profile);
    strncat(profile, "bench_kurvex.ini", sizeof profile - strlen(profile) - 1);
    KxTestSetProfileName(profile);

    KurvexCreate(100, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    KurvexConfig(-1, 0, 0);  // relative time: every call with a host period of one cycle samples
    if (!LiveBlock()) {
        fprintf(stderr, "bench_kurvex: KurvexCreate made no recording\n");
        return 1;
    }
    HostValues in;
    PlainRecorder plain;
    Median plainNs, cycleNs;
    for (uint32_t r = 0; r < kRounds; ++r) {
        plainNs.Take(NsPerCall(kCalls, [&](uint32_t i) {
            in.Next(i);
            RecordPlain(plain, in.analog, in.digital);
        }));
        cycleNs.Take(NsPerCall(kCalls, [&](uint32_t i) {
            in.Next(i);
            KurvexCycle(in.analog, in.digital);
        }));
    }

    // A cycle change reads every stored sample once and writes the new ones.
    Median copyNs, downNs, upNs;
    std::vector<char> copy(LiveBlock()->TotalSize);
    for (uint32_t r = 0; r < kChangeRounds; ++r) {
        FillRing();
        const TrendBlock* b = LiveBlock();
        copyNs.Take(NsPerCall(1, [&](uint32_t) { memcpy(copy.data(), b, b->TotalSize); }));
        downNs.Take(NsPerCall(1, [&](uint32_t) { KurvexChangeCycle(1000); }));
        KurvexChangeCycle(100);
        FillRing();
        KurvexChangeCycle(1000);
        FillRing();
        upNs.Take(NsPerCall(1, [&](uint32_t) { KurvexChangeCycle(100); }));
    }
    const uint32_t samples = LiveBlock()->SampleCount;
    KxTestSetProfileName(nullptr);
    DeleteFileA(profile);

    printf("KurvexCycle, 12 analog + 22 digital channels, a sample on every call, no trend window\n");
    printf("%lu calls per round, median of %lu rounds\n\n", static_cast<unsigned long>(kCalls),
           static_cast<unsigned long>(kRounds));
    printf("%-52s %9.1f ns per call\n", "values copied and stored into a ring (baseline)", plainNs.Ns());
    printf("%-52s %9.1f ns per call  %6.2f x baseline\n", "KurvexCycle", cycleNs.Ns(), cycleNs.Ns() / plainNs.Ns());
    printf("\nCycle change of a full %lu-sample ring, median of %lu\n\n", static_cast<unsigned long>(kCapacity),
           static_cast<unsigned long>(kChangeRounds));
    printf("%-52s %9.1f us\n", "the block's bytes copied once (baseline)", copyNs.Ns() / 1000.0);
    printf("%-52s %9.1f us  %6.2f x baseline\n", "KurvexChangeCycle 100 -> 1000 ms (means of ten)",
           downNs.Ns() / 1000.0, downNs.Ns() / copyNs.Ns());
    printf("%-52s %9.1f us  %6.2f x baseline\n", "KurvexChangeCycle 1000 -> 100 ms (ten per sample)",
           upNs.Ns() / 1000.0, upNs.Ns() / copyNs.Ns());
    printf("\nThe baseline of a cycle change is one memcpy of the whole block (header and ring), the\n"
           "least a change that reads every sample must move. A change also writes the new cycle to\n"
           "the profile file, which is most of its time. Samples after the last change: %lu\n",
           static_cast<unsigned long>(samples));
    fflush(stdout);
    return 0;
}
