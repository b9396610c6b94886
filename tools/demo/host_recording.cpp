/*
 * Takes a recording through its life by way of the function table: create, configure, feed, change
 * the cycle, hard reset. No call passes a handle, so the recording's state stays behind the
 * interface and the order of calls decides what each query answers. The settings are printed after
 * each of the main stages and the channels before feeding and after the reset, so the output shows
 * what the reset changed. Simulated plant samples supply the data.
 */
#include "tools/demo/host_recording.h"

#include <stdio.h>

#include "tools/demo/process_simulator.h"

namespace {

constexpr int32_t kHostCycleMs = 50;
constexpr int kHostCycles = 6000;  // five minutes of plant time

struct ChannelSetup {
    const char* name;
    uint32_t rgb;
    float min, max;
};

const ChannelSetup kAnalog[] = {
    {"Boiler temp", 0x00FF0000, 0.0f, 100.0f},
    {"Feed flow", 0x0000A000, 0.0f, 100.0f},
    {"Drum level", 0x000000FF, 0.0f, 100.0f},
};

void PrintSettings(const KurvexApi& api) {
    // The ring size shown is the answer of GetCycleTime; the sampling cycle in milliseconds comes
    // from GetCycle.
    printf("  instance %ld, ring %ld samples (GetSamples %ld), cycle %ld ms, %s time\n",
           static_cast<long>(api.GetInstance()), static_cast<long>(api.GetCycleTime()),
           static_cast<long>(api.GetSamples()), static_cast<long>(api.GetCycle()),
           api.GetAbsTime() ? "absolute" : "relative");
    printf("  %ld analog and %ld digital channels, left scale %ld, right scale %ld\n",
           static_cast<long>(api.GetChannelsAnalog()), static_cast<long>(api.GetChannelsDigital()),
           static_cast<long>(api.GetScaleLeft()), static_cast<long>(api.GetScaleRight()));
}

void PrintChannels(const KurvexApi& api) {
    for (int ch = 0; ch < 3; ++ch) {
        const char* name = api.GetAnalogName(ch);
        // A name can be null, which must not reach %s, so a dash takes its place.
        printf("  analog %d  %-16s colour 0x%06lX (COLORREF)  range %.1f .. %.1f\n", ch, name ? name : "-",
               static_cast<unsigned long>(api.GetAnalogColor(ch)), api.GetAnalogMin(ch), api.GetAnalogMax(ch));
    }
    const char* pump = api.GetDigitalName(0);
    printf("  digital 0 %s\n", pump ? pump : "-");
}

}  // namespace

bool RecordThroughHostInterface(const KurvexApi& api) {
    printf("\n== The recording through the host interface ==\n");
    const int32_t instance = api.Create(kHostCycleMs, ZELVO_MAX_ANALOG, ZELVO_MAX_DIGITAL);
    printf("KurvexCreate(%ld ms host cycle, 12, 22) = %ld\n", static_cast<long>(kHostCycleMs),
           static_cast<long>(instance));
    PrintSettings(api);
    // A null name is the sign that no recording exists. The settings are printed before this test,
    // so they appear even when creation failed.
    if (!api.GetName()) {
        fprintf(stderr, "demo_host: KurvexCreate made no recording\n");
        return false;
    }

    for (int ch = 0; ch < 3; ++ch)
        api.ConfigAnalog(ch, 1, kAnalog[ch].name, kAnalog[ch].rgb, kAnalog[ch].min, kAnalog[ch].max);
    api.ConfigDigital(0, 1, "Feed pump on", 0x00FF8000);
    // Relative time: the demo feeds faster than the wall clock, which would hold back absolute time.
    api.Config(0, 1, 0);
    printf("After KurvexConfig and KurvexConfigAnalog/Digital:\n");
    PrintSettings(api);
    PrintChannels(api);

    // Cycle receives bare pointers without lengths, so both arrays are as large as the channel
    // counts given to Create.
    float analog[ZELVO_MAX_ANALOG];
    short digital[ZELVO_MAX_DIGITAL];
    for (int n = 0; n < kHostCycles; ++n) {
        // Only the values go on to Cycle; the sample's valid flag has no argument there.
        const ProcessSample s = SimulateProcess(static_cast<uint32_t>(n), kHostCycleMs);
        for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) analog[i] = s.analog[i];
        for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) digital[j] = s.digital[j];
        api.Cycle(analog, digital);
    }
    // The sample count is plant time divided by the sampling cycle: at 100 ms, 6000 * 50 / 100 =
    // 3000, one sample for every two host cycles.
    printf("Fed %d host cycles of %ld ms: one sample every %ld ms, %d samples\n", kHostCycles,
           static_cast<long>(kHostCycleMs), static_cast<long>(api.GetCycle()),
           kHostCycles * kHostCycleMs / api.GetCycle());
    short now[ZELVO_MAX_DIGITAL];
    api.GetDigital(now);
    printf("  current digital values 0..7:");
    for (int j = 0; j < 8; ++j) printf(" %d", now[j]);
    printf("\n");

    api.ChangeCycle(1000);
    printf("KurvexChangeCycle(1000): cycle now %ld ms; the stored samples were resampled (means of ten)\n",
           static_cast<long>(api.GetCycle()));

    api.HardReset();
    printf("KurvexHardReset: every setting back to its default, the host's channel counts kept:\n");
    PrintSettings(api);
    PrintChannels(api);
    // A cycle of 100 shows that the reset undid the 1000 set above, and the analog count must
    // still be the one given to Create.
    return api.GetCycle() == 100 && api.GetChannelsAnalog() == ZELVO_MAX_ANALOG;
}
