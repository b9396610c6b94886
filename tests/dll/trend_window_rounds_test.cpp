// A host that makes its window and the trend window in it, uses it and
// destroys its window, again and again: each round gives back every window,
// GDI object and heap block it took.
#include <gtest/gtest.h>
#include <windows.h>

#include "kurvex.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "memory_surface.h"

namespace {

struct Footprint {
    int windows;
    DWORD gdiObjects;
    size_t heapBytes;
};

Footprint Measure() {
    kxtest::PumpMessages();
    return Footprint{kxtest::ThreadWindowsWithChildren(), kxtest::GdiObjectCount(), kxtest::HeapBytesInUse()};
}

class TrendWindowRounds : public kxtest::LibraryTest {
protected:
    TrendWindowRounds() : LibraryTest(1700000000u) {}

    // The host's window is a child of its main window, made and destroyed each round.
    void Round(int round) {
        const HWND host = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                          main_.Handle(), nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(KurvexCreateWindow(host), 0);
        ASSERT_NE(GetWindow(host, GW_CHILD), nullptr) << "round " << round;
        KurvexMoveWindow(0, 0, 700 - round % 7 * 10, 500);
        const float analog[4] = {1, 2, 3, static_cast<float>(round)};
        const short digital[4] = {1, 0, 1, 0};
        for (int i = 0; i < 5; ++i) KurvexCycle(analog, digital);
        UpdateWindow(host);
        DestroyWindow(host);
        EXPECT_EQ(KurvexMoveWindow(0, 0, 100, 100), 0);
    }

    kxtest::CountingWindow main_{true};
};

TEST_F(TrendWindowRounds, FiftyRoundsOfMakingAndDestroyingLeaveNoWindowGdiObjectOrHeapBlock) {
    ASSERT_EQ(KurvexCreate(100, 4, 4), 1);
    const int windowsBefore = Measure().windows;
    Round(0);  // first use fills the caches of the system and the library
    const Footprint before = Measure();
    EXPECT_EQ(before.windows, windowsBefore);
    for (int round = 1; round < 50; ++round) Round(round);
    const Footprint after = Measure();
    EXPECT_EQ(after.windows, windowsBefore);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    // Less than a small block per round: a frame, splitter, view or surface left behind is far more.
    EXPECT_LT(after.heapBytes, before.heapBytes + 49 * 16) << "before " << before.heapBytes;
}

}  // namespace
