// The messages a trend block sends to the graph when a host records the graph's
// window as the block's viewer, and the refresh message.
#include <gtest/gtest.h>

#include "trend_window_fixture.h"
#include "views/trend_messages.h"

namespace {

class BlockMessages : public kxtest::TrendWindowTest {
protected:
    TrendBlock* Live() { return g_TrendMemory.GetTrendData(); }
    void Sample() {
        const float a[2] = {3.0f, 4.0f};
        const uint8_t d[2] = {1, 1};
        ZelvoCycle(g_TrendMemory.m_hTrend, a, d, 1);
    }
};

TEST_F(BlockMessages, NewSampleIsDrawnByTheViewerWindow) {
    Cycles(10);
    UpdateWindow(graph_->m_hWnd);
    ASSERT_FALSE(graph_->m_bRebuildGdi);
    Live()->UndrawnCount = 0;
    Sample();  // no viewer recorded: nothing draws it
    EXPECT_EQ(Live()->UndrawnCount, 1u);

    Live()->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(graph_->m_hWnd));
    Live()->UndrawnCount = 0;
    Sample();
    EXPECT_EQ(Live()->UndrawnCount, 0u);  // drawn at once into the surface

    // While paused the snapshot is shown: the live block's samples wait.
    KurvexTogglePause();
    Sample();
    EXPECT_EQ(Live()->UndrawnCount, 1u);
    KurvexTogglePause();
    Live()->ViewerWnd = 0;
}

TEST_F(BlockMessages, ResetAndRefreshDrawTheWholeGraph) {
    Cycles(10);
    UpdateWindow(graph_->m_hWnd);
    Live()->ViewerWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(graph_->m_hWnd));
    graph_->m_nCursorSample = 5;
    EXPECT_EQ(ZelvoReset(g_TrendMemory.m_hTrend), 0);
    EXPECT_EQ(Live()->SampleCount, 0u);
    EXPECT_EQ(Live()->UndrawnCount, 0u);
    Live()->ViewerWnd = 0;

    Cycles(4);
    Live()->UndrawnCount = 3;
    EXPECT_EQ(graph_->SendMessage(WM_TREND_REFRESH), 0);
    EXPECT_EQ(Live()->UndrawnCount, 0u);  // rendered whole
    // A frozen store is not refreshed.
    g_TrendMemory.m_bFrozen = 1;
    Live()->UndrawnCount = 3;
    graph_->SendMessage(WM_TREND_REFRESH);
    EXPECT_EQ(Live()->UndrawnCount, 3u);
    g_TrendMemory.m_bFrozen = 0;
}

}  // namespace
