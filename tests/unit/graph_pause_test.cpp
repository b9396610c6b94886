// Pausing the graph on a snapshot of the recording while the recording goes on.
#include <gtest/gtest.h>

#include <fstream>

#include "classlib/wnd/cmd_target.h"
#include "trend_window_fixture.h"
#include "trendblock/block_table.h"
#include "views/trend_messages.h"

namespace {

// These tests drive KurvexTogglePause on a trend window and check which store the graph and table
// views read. Toggling during a recording moves both views from g_TrendMemory to a copy in a block
// of its own, while the graph keeps the live store in m_pLiveMemory; toggling again points them
// back and releases the copy. g_TrendBlockCount makes that allocation and release visible. A store
// that is already frozen, by an import or at the end of a recording, takes another path: the
// toggle clears its flag and no copy is made.
const char kImportedTrend[] =
    "%QV72 Logger%\r\n\r\n%BeginConfig%\r\nConfig;100;7200;2;2;0;1;-1;0\r\n"
    "Status;3;720.000;0;200;1700000000\r\nAnalog.1;Temp;Temperature;1;255;0.000;100.000\r\n"
    "Analog.2;Flow;Flow rate;0;65280;-5.500;5.500\r\nDigital.1;Pump;Pump on;1;16711680\r\n"
    "Digital.2;Valve;Valve open;0;0\r\n%EndConfig%\r\n\r\n%BeginData%\r\n"
    ";\"Temp\";\"Flow\";\"Pump\";\"Valve\"\r\n00:00:00;1,5;-2,250;1;0\r\n00:00:01;2,0;0,0;0;1\r\n"
    "00:00:02;3,25;1,0;255;0\r\n%EndData%\r\n";

class Pause : public kxtest::TrendWindowTest {
protected:
    // Read anew after a toggle, because pausing and resuming replace the graph's pointer.
    CTrendMemory* Shown() const { return graph_->m_pMemory; }
    // Half-open byte range: TotalSize counts from the block's own start, so an address one past
    // the end is outside.
    bool InBlock(const void* p, const TrendBlock* b) const {
        const char* c = static_cast<const char*>(p);
        const char* start = reinterpret_cast<const char*>(b);
        return c >= start && c < start + b->TotalSize;
    }
};

// Records the state an update handler gives a command.
class UpdateState : public CCmdUI {
public:
    UpdateState() : CCmdUI(ID_TREND_PAUSE) {}
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // -1 means the handler never made the call, which neither FALSE nor an unchecked 0 could show.
    int enabled = -1, checked = -1;
};

UpdateState PauseCommandState(CTrendGrafView* graph) {
    UpdateState state;
    state.DoUpdate(graph, FALSE);
    return state;
}

TEST_F(Pause, SnapshotStaysWhileRecordingGoesOnAndGoesWithTheToggleBack) {
    Cycles(5);
    // Taken after recording has begun, so the later difference of one is the snapshot alone.
    const int blocks = g_TrendBlockCount;
    EXPECT_EQ(KurvexGetPause(), 0);
    ASSERT_EQ(KurvexTogglePause(), 0);
    EXPECT_EQ(KurvexGetPause(), 1);
    ASSERT_NE(Shown(), &g_TrendMemory);
    EXPECT_EQ(table_->m_pMemory, Shown());
    EXPECT_EQ(graph_->m_pLiveMemory, &g_TrendMemory);
    EXPECT_EQ(g_TrendBlockCount, blocks + 1);
    // Usable until the toggle back, which releases this block.
    TrendBlock* snap = Shown()->GetTrendData();
    ASSERT_NE(snap, nullptr);
    EXPECT_NE(snap, g_TrendMemory.GetTrendData());
    EXPECT_EQ(snap->SampleCount, 5u);

    // A different value from the first run: sample 4 must still read 1.0 in the copy, while the
    // live count goes to 5 + 7 = 12.
    Cycles(7, 9.0f);
    EXPECT_EQ(snap->SampleCount, 5u);
    EXPECT_EQ(Shown()->m_pAnalogData[0][4], 1.0f);
    EXPECT_EQ(g_TrendMemory.GetTrendData()->SampleCount, 12u);

    ASSERT_EQ(KurvexTogglePause(), 0);
    EXPECT_EQ(KurvexGetPause(), 0);
    EXPECT_EQ(Shown(), &g_TrendMemory);
    EXPECT_EQ(table_->m_pMemory, &g_TrendMemory);
    EXPECT_EQ(graph_->m_pLiveMemory, nullptr);
    EXPECT_EQ(g_TrendBlockCount, blocks);
}

TEST_F(Pause, SnapshotOfAnImportedTrendReadsItsOwnArrays) {
    const std::string path = dir_.File("trend.csv");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // import opens it. Binary mode keeps the \r\n pairs as written.
    std::ofstream(path, std::ios::binary) << kImportedTrend;
    ASSERT_EQ(KurvexImport(path.c_str()), 0);
    EXPECT_EQ(KurvexGetPause(), 1);  // the imported trend stands still
    KurvexTogglePause();             // only its flag is cleared
    EXPECT_EQ(Shown(), &g_TrendMemory);
    KurvexTogglePause();  // now a snapshot of the imported trend
    ASSERT_NE(Shown(), &g_TrendMemory);
    const TrendBlock* snap = Shown()->GetTrendData();
    const TrendBlock* live = g_TrendMemory.GetTrendData();
    ASSERT_NE(snap, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(InBlock(Shown()->m_pAnalogData[i], snap)) << i;
        // The block header holds its array addresses as integers, separately from the store's
        // pointers. Both sets must lead into the copy, or the snapshot would still read the live
        // arrays.
        EXPECT_TRUE(InBlock(reinterpret_cast<const void*>(static_cast<uintptr_t>(snap->AnalogData[i])), snap)) << i;
        EXPECT_TRUE(InBlock(Shown()->m_pDigitalData[i], snap)) << i;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown()->m_pAnalogData[i][k], g_TrendMemory.m_pAnalogData[i][k]);
    }
    EXPECT_TRUE(InBlock(Shown()->m_pTimeData, snap));
    EXPECT_EQ(Shown()->m_pTimeData[2], g_TrendMemory.m_pTimeData[2]);
    EXPECT_NE(snap, live);
}

TEST_F(Pause, AnEndedRecordingOnlyLosesItsFrozenFlag) {
    Cycles(3);
    // Set by hand: the flag alone makes KurvexGetPause answer 1, with the views still on the live
    // store.
    g_TrendMemory.m_bFrozen = 1;
    g_TrendMemory.m_bStopped = 1;
    const int blocks = g_TrendBlockCount;
    EXPECT_EQ(KurvexGetPause(), 1);
    KurvexTogglePause();
    EXPECT_EQ(Shown(), &g_TrendMemory);
    EXPECT_FALSE(g_TrendMemory.m_bFrozen);
    EXPECT_EQ(g_TrendBlockCount, blocks);
    EXPECT_EQ(graph_->m_pLiveMemory, nullptr);
}

TEST_F(Pause, CommandStateFollowsTheShownStore) {
    UpdateState s = PauseCommandState(graph_);
    EXPECT_EQ(s.enabled, TRUE);
    EXPECT_EQ(s.checked, 0);
    KurvexTogglePause();
    s = PauseCommandState(graph_);
    EXPECT_EQ(s.enabled, TRUE);
    EXPECT_EQ(s.checked, 1);
    KurvexTogglePause();
    g_TrendMemory.m_bStopped = 1;  // an ended recording
    EXPECT_EQ(PauseCommandState(graph_).enabled, FALSE);
    // Cleared first, so that the next check depends on m_bPauseAllowed alone.
    g_TrendMemory.m_bStopped = 0;
    g_TrendMemory.m_bPauseAllowed = 0;  // as after an import
    EXPECT_EQ(PauseCommandState(graph_).enabled, FALSE);
    // The command reaches the view as a menu would send it.
    g_TrendMemory.m_bPauseAllowed = 1;
    graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TREND_PAUSE, 0), 0);
    EXPECT_EQ(KurvexGetPause(), 1);
}

TEST_F(Pause, ClosingTheWindowWhilePausedFreesTheSnapshot) {
    Cycles(2);
    const int blocks = g_TrendBlockCount;
    KurvexTogglePause();
    EXPECT_EQ(g_TrendBlockCount, blocks + 1);
    // Destroys the child windows too before it returns. The checks after it use globals, not
    // graph_ or table_.
    DestroyWindow(host_.Handle());
    EXPECT_EQ(g_pGrafView, nullptr);
    EXPECT_EQ(g_TrendBlockCount, blocks);
    EXPECT_EQ(KurvexTogglePause(), 0);  // without a view: nothing
    EXPECT_EQ(KurvexGetPause(), 0);
}

}  // namespace

namespace {

TEST_F(Pause, ImportShowsTheFilesWholeTrendInBothViews) {
    Cycles(50);
    ASSERT_EQ(graph_->m_nTotalX, 7200);
    const std::string path = dir_.File("small.csv");
    std::ofstream(path, std::ios::binary) << kImportedTrend;
    ASSERT_EQ(KurvexImport(path.c_str()), 0);
    const int ring = g_TrendMemory.GetTrendData()->Capacity;  // fitted to the file's rows
    // Without this difference the next check would also pass on a width left over from the
    // recording.
    ASSERT_NE(ring, 7200);
    EXPECT_EQ(graph_->m_nTotalX, ring);
    EXPECT_EQ(graph_->m_nVisibleX, graph_->m_nTotalX);
    EXPECT_EQ(KurvexGetZoom(), 0);
    EXPECT_EQ(table_->m_pMemory, &g_TrendMemory);
    // The table shows the file's first value at the cursor on its first sample.
    graph_->m_nCursorSample = 0;
    graph_->m_fCursorTime = 0.0f;
    table_->SendMessage(WM_TREND_DATACHANGED);
    // The file's first row has "1,5", with a decimal comma, which must arrive as 1.5.
    EXPECT_EQ(g_TrendMemory.m_pAnalogData[0][0], 1.5f);
}

}  // namespace
