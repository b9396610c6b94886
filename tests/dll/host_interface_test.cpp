// The host interface without a window: create, cycle with the wall-clock lock,
// configure, query, reset.
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <string>

#include "kurvex.h"
#include "kurvex_testing.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "trend_fixtures.h"
#include "view_commands.h"
#include "zelvo.h"

namespace {

using kxtest::LiveBlock;

// Drives the exported Kurvex functions as a host program would and checks the outcome through the
// getters or straight in the live block. A test creates a recording with a host period and channel
// counts, feeds values through KurvexCycle and then compares samples, settings or counts.
// KurvexCreate leaves absolute time on, and in that mode the number of samples a call takes
// depends on the test clock. Tests that count samples per call therefore first switch to relative
// time with KurvexConfig(-1, 0, 0). LiveBlock() has to be asked after the create, because a create
// starts a new block and an import can replace it.
class HostInterface : public kxtest::LibraryTest {
protected:
    HostInterface() : LibraryTest(kNow) {}
    static constexpr uint32_t kNow = 1700000000u;
    // Sized for the largest counts the tests create, 12 analog and 22 digital, so KurvexCycle can
    // be given these arrays whatever the recording's counts are.
    float analog_[12] = {};
    short digital_[22] = {};
};

TEST_F(HostInterface, NothingBeforeCreate) {
    EXPECT_EQ(KurvexGetName(), nullptr);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 0);
    EXPECT_EQ(KurvexGetCycleTime(), 0);
    EXPECT_EQ(KurvexGetAnalogName(0), nullptr);
    EXPECT_EQ(KurvexGetAnalogMax(0), 0.0f);
    // Without a block these two getters still answer with the default figures, while the channel
    // and name getters give 0 or null. A nonzero answer here is no sign that a recording exists.
    EXPECT_EQ(KurvexGetSamples(), 7199);
    EXPECT_EQ(KurvexGetCycle(), 100);
    EXPECT_EQ(KurvexGetInstance(), 0);
    EXPECT_EQ(KurvexCycle(analog_, digital_), 0);
    EXPECT_EQ(KurvexReset(), 0);
}

TEST_F(HostInterface, CreateStartsTheRecording) {
    // The result is the running instance number, not a success flag.
    EXPECT_EQ(KurvexCreate(100, 4, 6), 1);
    EXPECT_EQ(KurvexGetInstance(), 1);
    EXPECT_EQ(KurvexGetSamples(), 7199);
    EXPECT_EQ(KurvexGetCycleTime(), 7200);
    EXPECT_EQ(KurvexGetCycle(), 100);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 4);
    EXPECT_EQ(KurvexGetChannelsDigital(), 6);
    EXPECT_EQ(KurvexGetAbsTime(), 1);
    EXPECT_EQ(KurvexGetScaleLeft(), -1);
    EXPECT_EQ(KurvexGetScaleRight(), 0);
    EXPECT_STREQ(KurvexGetName(), "");
    EXPECT_STREQ(KurvexGetAnalogName(3), "Analog 4");
    // Not every created channel starts visible: analog index 2 is shown and 3 is not, and for
    // digital channels the cut lies between 0 and 1.
    EXPECT_EQ(KurvexGetAnalogVisible(2), 1);
    EXPECT_EQ(KurvexGetAnalogVisible(3), 0);
    EXPECT_EQ(KurvexGetDigitalVisible(0), 1);
    EXPECT_EQ(KurvexGetDigitalVisible(1), 0);
    const TrendBlock* b = LiveBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->VisiblePercent, 20);
    EXPECT_STREQ(b->Title, "-");
    // The block keeps the module handle in 32 bits, so the expected handle is cut to the same
    // width before comparing.
    EXPECT_EQ(b->OwnerModule, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetModuleHandleA("Kurvex.dll"))));

    // A second create starts a new block and counts another instance.
    EXPECT_EQ(KurvexCreate(100, 1, 1), 2);
    // Asked through the getter, because b still points at the first block.
    EXPECT_EQ(KurvexGetChannelsAnalog(), 1);
}

TEST_F(HostInterface, RefusedCountsLeaveNoBlock) {
    // 13 is one past the 12 analog channels allowed. The instance is counted all the same, so the
    // result is 1 although the calls below find no block.
    EXPECT_EQ(KurvexCreate(100, 13, 0), 1);
    EXPECT_EQ(KurvexGetName(), nullptr);
    EXPECT_EQ(KurvexCycle(analog_, digital_), 0);
    EXPECT_EQ(KurvexConfigAnalog(0, 1, "x", 0, 0, 1), 0);
}

// Calls add up to 30, 60, 90 and 120 ms against a cycle of 100 ms, so the fourth one samples. The
// 20 ms left over are dropped: carried on, they would give 50, 80, 110 and a sample at call 7
// instead of 8.
TEST_F(HostInterface, AccumulatorTakesASampleEveryFourthCallAt30ms) {
    KurvexCreate(30, 1, 1);
    KurvexConfig(-1, 0, 0);  // relative time: no wall-clock lock
    const TrendBlock* b = LiveBlock();
    std::string taken;
    for (int call = 1; call <= 12; ++call) {
        const uint32_t before = b->SampleCount;
        KurvexCycle(analog_, digital_);
        taken += b->SampleCount != before ? 'x' : '.';
    }
    EXPECT_EQ(taken, "...x...x...x");
}

TEST_F(HostInterface, ValuesReachTheSamples) {
    KurvexCreate(100, 2, 3);
    KurvexConfig(-1, 0, 0);
    const float analog[2] = {1.5f, -7.25f};
    const short digital[3] = {256, 2, 511};  // only the low byte counts
    KurvexCycle(analog, digital);
    const TrendBlock* b = LiveBlock();
    ASSERT_EQ(b->SampleCount, 1u);
    // AnalogData holds an address as an integer, one per channel, with a float for each sample.
    // The first index is the channel, the second the sample.
    EXPECT_EQ(reinterpret_cast<const float*>(b->AnalogData[1])[0], -7.25f);
    // Samples hold 0 or 1: 256 has a low byte of 0, while 2 and 511 (low byte 255) both become 1.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(b->DigitalData[0])[0], 0);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(b->DigitalData[1])[0], 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(b->DigitalData[2])[0], 1);
    short out[3] = {-1, -1, -1};
    // The store keeps the low byte itself, so 2 and 255 come back here although their samples are
    // 1. The -1 filled in before shows that even the 0 was really written.
    KurvexGetDigital(out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 255);

    const float put[2] = {9.0f, 8.0f};
    KurvexGetAnalog(put);  // into the store: the next sample takes them
    // With null arrays the store keeps its values and a sample is still taken from them.
    KurvexCycle(nullptr, nullptr);
    EXPECT_EQ(reinterpret_cast<const float*>(b->AnalogData[0])[1], 9.0f);
}

TEST_F(HostInterface, NeverReadsBeyondTheHostsArrays) {
    // After a hard reset the store has 12 and 22 channels; the host's arrays hold 1 and 1.
    KurvexCreate(100, 1, 1);
    // The reset also starts an empty recording, so the value cycled in below lands at sample 0.
    KurvexHardReset();
    EXPECT_EQ(KurvexGetChannelsAnalog(), 1);
    EXPECT_EQ(KurvexGetChannelsDigital(), 1);
    EXPECT_EQ(KurvexGetSamples(), 7199);
    // Guard pages around one value each: reading more would fault.
    char* page = static_cast<char*>(VirtualAlloc(nullptr, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(page + 4096, 4096, PAGE_NOACCESS, &old);
    // The float fills the last 4 bytes before the guarded page, at offset 4092. The short lies at
    // 4086, so taking 22 of them would run up to 4130 and into that page.
    float* oneFloat = reinterpret_cast<float*>(page + 4096 - sizeof(float));
    short* oneShort = reinterpret_cast<short*>(page + 4096 - 8 - sizeof(short));
    *oneFloat = 3.0f;
    *oneShort = 1;
    KurvexConfig(-1, 0, 0);
    EXPECT_EQ(KurvexCycle(oneFloat, oneShort), 0);
    EXPECT_EQ(KurvexGetDigital(oneShort), 0);
    EXPECT_EQ(KurvexGetAnalog(oneFloat), 0);
    EXPECT_EQ(reinterpret_cast<const float*>(LiveBlock()->AnalogData[0])[0], 3.0f);
    // MEM_RELEASE demands a size of 0 and frees the whole reservation, the guarded page included.
    VirtualFree(page, 0, MEM_RELEASE);
}

TEST_F(HostInterface, HardResetRestoresDefaultsButKeepsTheHostsPeriod) {
    KurvexCreate(50, 2, 2);
    KurvexConfigAnalog(0, 0, "Temperature", 0x00FF0000, -10.0f, 50.0f);
    // Moves the recording's cycle away from both the default of 100 and the host's 50, so the
    // check below can tell which one the reset brings back.
    KurvexChangeCycle(200);
    EXPECT_EQ(KurvexHardReset(), 0);  // no trend window
    EXPECT_EQ(KurvexGetCycle(), 100);
    EXPECT_STREQ(KurvexGetAnalogName(0), "Analog 1");
    EXPECT_EQ(KurvexGetAnalogColor(0), 0u);
    // A create leaves 1 here, a hard reset 0. The loop below therefore needs no KurvexConfig call
    // to be free of the clock.
    EXPECT_EQ(KurvexGetAbsTime(), 0);
    EXPECT_EQ(LiveBlock()->VisiblePercent, 100);
    // Host period 50 ms against 100 ms: every second call samples.
    const TrendBlock* b = LiveBlock();
    for (int i = 0; i < 8; ++i) KurvexCycle(analog_, digital_);
    EXPECT_EQ(b->SampleCount, 4u);
}

TEST_F(HostInterface, ConfigurationReachesTheBlock) {
    KurvexCreate(100, 4, 4);
    EXPECT_EQ(KurvexConfigAnalog(1, 1, "Pressure of the main steam line", 0x00123456, 2.0f, 8.0f), 0);
    // The name is cut to 16 characters, the trailing space being the sixteenth. The block's Text
    // keeps the full string.
    EXPECT_STREQ(KurvexGetAnalogName(1), "Pressure of the ");
    EXPECT_STREQ(LiveBlock()->Analog[1].Text, "Pressure of the main steam line");
    // Red and blue change places on the way in: 0x123456 is kept as 0x563412.
    EXPECT_EQ(KurvexGetAnalogColor(1), 0x00563412u);
    EXPECT_EQ(KurvexGetAnalogMin(1), 2.0f);
    EXPECT_EQ(KurvexGetAnalogMax(1), 8.0f);
    EXPECT_EQ(KurvexGetAnalogVisible(1), 1);
    EXPECT_EQ(KurvexConfigDigital(3, 1, nullptr, 0x00FF0000), 0);
    EXPECT_EQ(KurvexGetDigitalColor(3), 0x000000FFu);
    EXPECT_STREQ(KurvexGetDigitalName(3), "");
    EXPECT_EQ(KurvexGetDigitalVisible(3), 1);
    EXPECT_EQ(KurvexConfig(2, 3, 0), 0);
    EXPECT_EQ(KurvexGetScaleLeft(), 2);
    EXPECT_EQ(KurvexGetScaleRight(), 3);
    EXPECT_EQ(KurvexGetAbsTime(), 0);
    EXPECT_EQ(KurvexConfig(9, -4, 1), 0);  // clamped by the block
    EXPECT_EQ(KurvexGetScaleLeft(), 3);
    EXPECT_EQ(KurvexGetScaleRight(), 0);
}

TEST_F(HostInterface, OutOfRangeChannelsDoNothing) {
    KurvexCreate(100, 12, 22);
    // 12 is the first index past the analog channels. 22 would still be wrong for digital ones,
    // and INT32_MIN catches a check that looks at the upper end alone.
    const int32_t bad[] = {-1, 12, 22, 1000, INT32_MIN};
    for (int32_t ch : bad) {
        EXPECT_EQ(KurvexConfigAnalog(ch, 1, "x", 1, 0, 1), 0);
        EXPECT_EQ(KurvexGetAnalogName(ch), nullptr) << ch;
        EXPECT_EQ(KurvexGetAnalogColor(ch), 0u);
        EXPECT_EQ(KurvexGetAnalogMin(ch), 0.0f);
        EXPECT_EQ(KurvexGetAnalogVisible(ch), 0);
    }
    for (int32_t ch : {-1, 22, 23, 5000}) {
        EXPECT_EQ(KurvexConfigDigital(ch, 1, "x", 1), 0);
        EXPECT_EQ(KurvexGetDigitalName(ch), nullptr) << ch;
        EXPECT_EQ(KurvexGetDigitalColor(ch), 0u);
        EXPECT_EQ(KurvexGetDigitalVisible(ch), 0);
    }
    // The refused calls have not spilled into the last valid channels, which keep their default
    // names.
    EXPECT_STREQ(KurvexGetAnalogName(11), "Analog 12");
    EXPECT_STREQ(KurvexGetDigitalName(21), "Digital 22");
}

TEST_F(HostInterface, WallClockLockCatchesUpAtMost100Extra) {
    KurvexCreate(100, 1, 1);
    const TrendBlock* b = LiveBlock();
    KurvexCycle(analog_, digital_);
    EXPECT_EQ(b->SampleCount, 1u);
    EXPECT_EQ(b->StartTime, kNow);
    KurvexCycle(analog_, digital_);  // within a second of the clock: one sample
    EXPECT_EQ(b->SampleCount, 2u);

    KxTestSetClock(1, kNow + 5, 0);  // the recording is 5 s behind
    KurvexCycle(analog_, digital_);
    // Start time plus elapsed seconds may trail the clock by one second at most. At 100 ms that
    // takes about 40 samples, so the bound of 30 below is a loose one.
    EXPECT_LE(static_cast<int64_t>(kNow + 5) - b->StartTime, static_cast<int64_t>(b->ElapsedSec) + 1);
    EXPECT_GT(b->SampleCount, 30u);

    KxTestSetClock(1, kNow + 1000, 0);  // far behind: one sample and 100 more
    const uint32_t before = b->SampleCount;
    KurvexCycle(analog_, digital_);
    // 1000 s would need about 10000 samples, but one call stops at 1 + 100. The rest is left to
    // later calls.
    EXPECT_EQ(b->SampleCount - before, 101u);
}

// A viewer window whose handler of the new-sample message replaces the
// recording's block by importing a trend file (a block of another size, so it
// cannot take the old one's place in memory).
std::string g_replacementFile;
LRESULT CALLBACK ReplacingViewer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // A path in the global arms one import. Clearing it afterwards keeps later messages from
    // importing again.
    if (msg == WM_TREND_DATACHANGED && !g_replacementFile.empty()) {
        EXPECT_EQ(KurvexImport(g_replacementFile.c_str()), 0);
        g_replacementFile.clear();
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(HostInterface, ViewerThatReplacesTheBlockDuringCatchUp) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReplacingViewer;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KxTestReplacingViewer";
    RegisterClassA(&wc);
    HWND viewer = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr, wc.hInstance, nullptr);
    KurvexCreate(100, 1, 1);
    KurvexCycle(analog_, digital_);
    // Entered after the first cycle and directly in the block, so the handler first hears of the
    // sample taken in the catch-up call.
    LiveBlock()->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(viewer));
    g_replacementFile = dir_.File("replacement.csv");
    kxtest::WriteFileBytes(g_replacementFile, kxtest::SmallTrend().Join());
    KxTestSetClock(1, kNow + 1000, 0);  // far behind: catch-up would sample 100 more times
    EXPECT_EQ(KurvexCycle(analog_, digital_), 0);
    // The import replaced the block after the first sample; catching up stopped
    // there and never touched the released block.
    ASSERT_NE(LiveBlock(), nullptr);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);
    // Three is the file's own row count: nothing was added to the new block after the import.
    EXPECT_EQ(LiveBlock()->SampleCount, 3u);
    DestroyWindow(viewer);
}

TEST_F(HostInterface, WallClockLockWaitsWhileAhead) {
    KurvexCreate(100, 1, 1);
    const TrendBlock* b = LiveBlock();
    // 40 calls would make 4 s of recording, but sampling pauses once it runs more than a second
    // ahead of the clock.
    for (int i = 0; i < 40; ++i) KurvexCycle(analog_, digital_);  // the clock stands still
    const uint32_t count = b->SampleCount;
    EXPECT_LE(b->ElapsedSec, 2u);  // no sample while more than a second ahead
    KurvexCycle(analog_, digital_);
    EXPECT_EQ(b->SampleCount, count);
    KxTestSetClock(1, kNow + 10, 0);
    KurvexCycle(analog_, digital_);
    EXPECT_GT(b->SampleCount, count);
}

TEST_F(HostInterface, StopWhenFullStopsTheRecording) {
    KurvexCreate(100, 1, 1);
    // Needed here: with the clock standing still the lock would hold the recording back long
    // before 7200 samples.
    KurvexConfig(-1, 0, 0);
    TrendBlock* b = LiveBlock();
    b->RingMode = 0;  // as the settings dialog leaves it for stop-when-full
    // The last 100 calls come after the buffer has filled and add nothing.
    for (int i = 0; i < 7300; ++i) KurvexCycle(analog_, digital_);
    EXPECT_EQ(b->SampleCount, 7200u);
    EXPECT_EQ(b->BufferFull, 1);
}

TEST_F(HostInterface, CycleChangeResamplesAndSavesTheProfile) {
    KurvexCreate(100, 1, 1);
    KurvexConfig(-1, 0, 0);
    for (int i = 0; i < 100; ++i) {
        // A ramp from 0 to 9 for each ten samples. Going from 100 to 1000 ms merges ten into one,
        // so 100 samples become 10, the first being the mean 4.5.
        analog_[0] = static_cast<float>(i % 10);
        KurvexCycle(analog_, digital_);
    }
    EXPECT_EQ(KurvexChangeCycle(1000), 0);
    EXPECT_EQ(KurvexGetCycle(), 1000);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->CycleMs, 1000u);
    EXPECT_EQ(b->SampleCount, 10u);
    EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(b->AnalogData[0])[0], 4.5f);
    const std::string ini = dir_.File("Kurvex.INI");
    EXPECT_EQ(GetPrivateProfileIntA("", "Cycle", 0, ini.c_str()), 1000u);
    EXPECT_EQ(GetPrivateProfileIntA("", "Infinite", 0, ini.c_str()), 1u);
    char conf[5000];
    // The result counts the characters copied, without the terminator. The buffer is larger than
    // 4024, so that figure is the text's length and not a cut at the buffer's end.
    EXPECT_EQ(GetPrivateProfileStringA("", "Conf", "", conf, sizeof conf, ini.c_str()), 4024u);
}

TEST_F(HostInterface, ViewCommandsWithoutAWindow) {
    KurvexCreate(100, 1, 1);
    EXPECT_EQ(KurvexCreateWindow(nullptr), 0);
    kxtest::ExpectViewCommandsWithoutAWindow();
    // In place before the reset, so that a question asked by it would appear among the calls.
    kxtest::MessageBoxSeam boxes;
    EXPECT_EQ(KurvexReset(), 0);  // no question without a graph view
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_NE(KurvexGetName(), nullptr);
}

}  // namespace
