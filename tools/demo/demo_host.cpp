// Demo host: loads Kurvex.dll at run time as a host program does, records a
// simulated plant into trend blocks and through the host interface, shows
// what the blocks and the queries hold, then opens the trend window in a
// window of its own and feeds it until the window is closed.
//   demo_host [--seconds N] [--png FILE]
//   --seconds N  the window closes itself after N seconds
//   --png FILE   a picture of the window is saved just before it closes
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tools/demo/block_report.h"
#include "tools/demo/host_recording.h"
#include "tools/demo/kurvex_api.h"
#include "tools/demo/process_simulator.h"
#include "tools/demo/trend_window_demo.h"
#include "tools/demo/zelvo_api.h"

namespace {

constexpr uint16_t kTag = 1;
constexpr uint16_t kOverwrite = 1;
constexpr uint16_t kStopWhenFull = 0;
constexpr uint32_t kCycleMs = 100;

// Twice around the ring and a little more, so that it wraps and the newest
// samples include a dropout.
constexpr uint32_t kPlantCapacity = 2000;
constexpr uint32_t kPlantSamples = 4003;

void Fail(const char* what, long result) {
    fflush(stdout);
    fprintf(stderr, "demo_host: %s (result %ld)\n", what, result);
}

uint32_t CreateBlock(const ZelvoApi& api, uint32_t capacity, uint16_t ringMode, uint32_t analog,
                     uint32_t digital) {
    const uint32_t h = api.Create(GetModuleHandleA(nullptr), kTag, kCycleMs, capacity, ringMode, analog, digital);
    if (!h) Fail("ZelvoCreate made no trend block", 0);
    return h;
}

// All channels of a plant into an overwrite ring, with the state at milestones.
bool RecordPlant(const ZelvoApi& api) {
    printf("\n== Recording a plant into an overwrite ring ==\n");
    const uint32_t h = CreateBlock(api, kPlantCapacity, kOverwrite, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    if (!h) return false;
    const TrendBlock* block = api.Lock(h);
    printf("Trend block %08lX: ", static_cast<unsigned long>(h));
    PrintBlockGeometry(*block);
    printf("Feeding %lu samples, one in %lu invalid (stored as a gap):\n",
           static_cast<unsigned long>(kPlantSamples), static_cast<unsigned long>(kDropoutEvery));

    const uint32_t milestones[] = {1, kPlantCapacity / 2, kPlantCapacity, kPlantCapacity + 1, kPlantSamples};
    size_t next = 0;
    bool ok = true;
    for (uint32_t n = 0; n < kPlantSamples && ok; ++n) {
        const ProcessSample s = SimulateProcess(n, kCycleMs);
        const int32_t result = api.Cycle(h, s.analog, s.digital, s.valid ? 1 : 0);
        if (result != 0) {
            Fail("ZelvoCycle refused a sample of an overwrite ring", result);
            ok = false;
        } else if (n + 1 == milestones[next]) {
            printf("  after %5lu: ", static_cast<unsigned long>(n + 1));
            PrintRingState(*block);
            ++next;
        }
    }
    if (ok) {
        PrintClock(*block);
        const uint32_t analog[] = {0, 3, 4, 6, 9};
        const uint32_t digital[] = {0, 1, 5};
        PrintNewestSamples(*block, 6, analog, sizeof analog / sizeof *analog, digital,
                           sizeof digital / sizeof *digital);
    }
    api.Unlock(h);
    api.Destroy(h);
    return ok;
}

// A small stop-when-full ring takes exactly its capacity, refuses more with
// result 1 and BufferFull, and records again after a reset.
bool StopWhenFull(const ZelvoApi& api) {
    printf("\n== A stop-when-full ring ==\n");
    constexpr uint32_t capacity = 10;
    const uint32_t h = CreateBlock(api, capacity, kStopWhenFull, 2, 2);
    if (!h) return false;
    const TrendBlock* block = api.Lock(h);
    printf("Trend block %08lX: ", static_cast<unsigned long>(h));
    PrintBlockGeometry(*block);

    constexpr uint32_t calls = capacity + 3;
    int32_t results[calls];
    for (uint32_t n = 0; n < calls; ++n) {
        const ProcessSample s = SimulateProcess(n, kCycleMs);
        results[n] = api.Cycle(h, s.analog, s.digital, 1);
    }
    printf("ZelvoCycle results of calls 1 to %lu:", static_cast<unsigned long>(calls));
    for (uint32_t n = 0; n < calls; ++n) printf(" %ld", static_cast<long>(results[n]));
    printf("   (0 stored, 1 refused: buffer full)\n  ");
    PrintRingState(*block);
    const bool refused = block->SampleCount == capacity && block->BufferFull == 1 && results[capacity] == 1;

    const int32_t reset = api.Reset(h);
    printf("ZelvoReset: %ld\n  ", static_cast<long>(reset));
    PrintRingState(*block);
    const ProcessSample s = SimulateProcess(0, kCycleMs);
    const int32_t again = api.Cycle(h, s.analog, s.digital, 1);
    printf("ZelvoCycle after the reset: %ld\n  ", static_cast<long>(again));
    PrintRingState(*block);

    api.Unlock(h);
    api.Destroy(h);
    if (!refused) Fail("the full stop-when-full ring did not refuse the next sample", results[capacity]);
    if (reset != 0 || again != 0) Fail("the ring did not record again after ZelvoReset", again);
    return refused && reset == 0 && again == 0;
}

bool ParseOptions(int argc, char** argv, TrendWindowOptions& options) {
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            options.closeAfterSeconds = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            options.pngPath = argv[++i];
        } else {
            fprintf(stderr, "usage: demo_host [--seconds N] [--png FILE]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    TrendWindowOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    ZelvoApi api;
    HMODULE kurvex = LoadZelvoApi("Kurvex.dll", api);
    if (!kurvex) return 1;
    char path[MAX_PATH] = "";
    GetModuleFileNameA(kurvex, path, sizeof path);
    printf("Kurvex demo host: loaded %s\n", path);

    KurvexApi host;
    const bool ok = RecordPlant(api) && StopWhenFull(api) && ResolveKurvexApi(kurvex, "Kurvex.dll", host) &&
                    RecordThroughHostInterface(host) && ShowTrendWindow(host, options);
    FreeLibrary(kurvex);
    printf("\n%s\n", ok ? "Done." : "Stopped on an error.");
    fflush(stdout);
    return ok ? 0 : 1;
}
