// Pausing the trend window through the DLL's exports, as a host does: the shown
// recording stands still while the host's cycle goes on, and the window's end
// leaves the exports as they are without one.
#include <gtest/gtest.h>
#include <windows.h>

#include "kurvex.h"
#include "kx_test.h"
#include "library_fixture.h"

namespace {

class PauseExports : public kxtest::LibraryTest {
protected:
    PauseExports() : LibraryTest(1700000000u) {}
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_EQ(KurvexCreate(100, 2, 2), 1);
        KurvexConfig(-1, 0, 0);
    }
    void Cycles(int n) {
        const float a[2] = {1.0f, 2.0f};
        const short d[2] = {1, 0};
        for (int i = 0; i < n; ++i) KurvexCycle(a, d);
    }
};

TEST_F(PauseExports, PauseTogglesOnTheWindowAndEndsWithIt) {
    {
        kxtest::CountingWindow host(true);
        ASSERT_EQ(KurvexCreateWindow(host.Handle()), 0);
        KurvexMoveWindow(0, 0, 500, 300);
        Cycles(5);
        EXPECT_EQ(KurvexGetPause(), 0);
        EXPECT_EQ(KurvexTogglePause(), 0);
        EXPECT_EQ(KurvexGetPause(), 1);
        Cycles(20);  // recording goes on into the live store
        EXPECT_EQ(KurvexGetPause(), 1);
        EXPECT_EQ(KurvexTogglePause(), 0);
        EXPECT_EQ(KurvexGetPause(), 0);
        EXPECT_EQ(KurvexGetSamples(), 7199);
        KurvexTogglePause();
        EXPECT_EQ(KurvexGetPause(), 1);
    }  // the host's window goes while paused
    EXPECT_EQ(KurvexGetPause(), 0);
    EXPECT_EQ(KurvexTogglePause(), 0);
    Cycles(3);
    // A new window shows the live recording, not paused.
    kxtest::CountingWindow host(true);
    ASSERT_EQ(KurvexCreateWindow(host.Handle()), 0);
    EXPECT_EQ(KurvexGetPause(), 0);
}

}  // namespace
