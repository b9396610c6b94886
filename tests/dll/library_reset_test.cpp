// The test programs' reset between tests: after it the library is as loaded,
// whatever a test made or set.
#include <gtest/gtest.h>
#include <time.h>
#include <windows.h>

#include "kurvex.h"
#include "kurvex_testing.h"
#include "kx_test.h"
#include "trend_fixtures.h"
#include "zelvo.h"

namespace {

TEST(LibraryReset, LeavesTheLibraryAsLoaded) {
    kxtest::TempDir dir;
    kxtest::CountingWindow host(false);
    KxTestSetProfileName(dir.File("Kurvex.INI").c_str());
    KxTestSetClock(1, 1000, 0);
    ASSERT_EQ(KurvexCreate(100, 2, 2), 1);
    ASSERT_EQ(KurvexCreate(100, 2, 2), 2);
    KurvexConfigAnalog(0, 1, "Level", 0x123456, 0, 10);
    const float analog[2] = {1, 2};
    const short digital[2] = {1, 0};
    for (int k = 0; k < 3; ++k) KurvexCycle(analog, digital);
    KurvexCreateWindow(host.Handle());
    const HWND frame = GetWindow(host.Handle(), GW_CHILD);
    ASSERT_NE(frame, nullptr);
    uint32_t blocks[ZELVO_MAX_BLOCKS - 1];
    for (uint32_t& h : blocks) ASSERT_NE(h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 0), 0u);

    KxTestResetLibrary();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(KurvexGetName(), nullptr);
    EXPECT_EQ(KurvexGetInstance(), 0);
    for (uint32_t h : blocks) EXPECT_EQ(ZelvoLock(h), nullptr);
    // The table is empty again: every one of its entries can be taken.
    for (uint32_t& h : blocks) ASSERT_NE(h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 0), 0u);
    for (uint32_t h : blocks) ZelvoDestroy(h);
    // The host interface and the store start over, on the real clock.
    KxTestSetProfileName(dir.File("Kurvex.INI").c_str());
    EXPECT_EQ(KurvexCreate(100, 2, 2), 1);
    EXPECT_STREQ(KurvexGetAnalogName(0), "Analog 1");
    const TrendBlock* live = kxtest::LiveBlock();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->SampleCount, 0u);
    const uint32_t before = static_cast<uint32_t>(time(nullptr));
    KurvexCycle(analog, digital);
    ASSERT_EQ(live->SampleCount, 1u);
    EXPECT_GE(live->StartTime + 1, before - 1);  // the start time less the cycle in whole seconds
    KxTestResetLibrary();
}

}  // namespace
