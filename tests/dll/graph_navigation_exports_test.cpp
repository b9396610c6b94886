// Zoom, scroll and ruler of the graph as a host sees them: mouse, scroll and
// command messages to the graph's window, its scroll bars, and the view
// command exports.
#include <gtest/gtest.h>
#include <windows.h>

#include "kurvex.h"
#include "kx_test.h"
#include "library_fixture.h"

namespace {

// Sets up a trend window with two analog and two digital channels, feeds it 20 cycles and checks
// how its view reacts to input. Messages go straight to the graph pane with SendMessageA, so they
// have been handled when the call returns and no pumping is needed. The drag tests call
// KurvexNozoom first, because a new recording is already zoomed and a drag would prove nothing.
// Results are read through the getter exports and the state of the scroll bars.
constexpr int kPaneFirst = 0xE900;
constexpr UINT kCursorCommand = 33007, kNoZoomCommand = 33008;

class GraphNavigationExports : public kxtest::LibraryTest {
protected:
    GraphNavigationExports() : LibraryTest(1700000000u) {}
    void SetUp() override {
        LibraryTest::SetUp();
        MoveWindow(host_.Handle(), 0, 0, 1000, 700, FALSE);
        // Success is 1 for KurvexCreate but 0 for KurvexCreateWindow.
        ASSERT_EQ(KurvexCreate(100, 2, 2), 1);
        KurvexConfig(-1, 0, FALSE);
        ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
        KurvexMoveWindow(0, 0, 900, 600);
        // The library's window is the host's first child, the splitter sits inside it, and the
        // graph is the pane one id above the first. A missing link gives null and ends in the
        // assertion below.
        const HWND splitter = GetDlgItem(GetWindow(host_.Handle(), GW_CHILD), kPaneFirst);
        graph_ = GetDlgItem(splitter, kPaneFirst + 1);
        ASSERT_NE(graph_, nullptr);
        for (int i = 0; i < 20; ++i) {
            const float a[2] = {static_cast<float>(i), 2.0f};
            const short d[2] = {static_cast<short>(i & 1), 0};
            KurvexCycle(a, d);
        }
        // Measured after KurvexMoveWindow, since At() and the scroll limits work with this size. A
        // client rectangle starts at 0, so right and bottom are its width and height.
        GetClientRect(graph_, &client_);
    }
    void TearDown() override {
        // Destroys the library's child windows along with the host before the base class tears
        // down; left to the host_ member, they would outlive that step.
        DestroyWindow(host_.Handle());
        LibraryTest::TearDown();
    }
    // A point of the client area at the given fractions of its size: the
    // middle of the client area lies in the analog plot.
    POINT At(double fx, double fy) const {
        return POINT{static_cast<LONG>(client_.right * fx), static_cast<LONG>(client_.bottom * fy)};
    }
    // Points are in client coordinates. Equal points make a plain click.
    void Drag(POINT from, POINT to) {
        SendMessageA(graph_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        SendMessageA(graph_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        SendMessageA(graph_, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    bool BarEnabled(LONG object) const { return kxtest::ScrollBarEnabled(graph_, object); }

    kxtest::CountingWindow host_{true};
    HWND graph_ = nullptr;
    RECT client_{};
};

TEST_F(GraphNavigationExports, NewRecordingShowsAFifthOfItsRingUntilNozoom) {
    EXPECT_EQ(KurvexGetZoom(), 1);
    EXPECT_TRUE(BarEnabled(OBJID_HSCROLL));
    // The initial zoom narrows time only, so there is nothing to scroll vertically.
    EXPECT_FALSE(BarEnabled(OBJID_VSCROLL));
    EXPECT_EQ(KurvexNozoom(), 0);
    EXPECT_EQ(KurvexGetZoom(), 0);
    EXPECT_FALSE(BarEnabled(OBJID_HSCROLL));
    EXPECT_FALSE(BarEnabled(OBJID_VSCROLL));
}

TEST_F(GraphNavigationExports, RectangleDraggedOverThePlotZoomsAndTheCommandUndoesIt) {
    KurvexNozoom();
    // The rectangle covers a fifth of the width and of the height, so both axes are narrowed and
    // both bars come on.
    Drag(At(0.4, 0.3), At(0.6, 0.5));
    EXPECT_EQ(KurvexGetZoom(), 1);
    EXPECT_TRUE(BarEnabled(OBJID_HSCROLL));
    EXPECT_TRUE(BarEnabled(OBJID_VSCROLL));
    SendMessageA(graph_, WM_COMMAND, kNoZoomCommand, 0);
    EXPECT_EQ(KurvexGetZoom(), 0);
    // A click zooms nothing.
    Drag(At(0.5, 0.4), At(0.5, 0.4));
    EXPECT_EQ(KurvexGetZoom(), 0);
}

TEST_F(GraphNavigationExports, ScrollMessagesMoveTheThumbsBetweenTheirEnds) {
    KurvexNozoom();
    Drag(At(0.4, 0.3), At(0.6, 0.5));
    // The zoomed part lies inside the trend: older samples toward 0, the
    // newest at the range's end less the client width.
    const int zoomed = GetScrollPos(graph_, SB_HORZ);
    EXPECT_GT(zoomed, 0);
    SendMessageA(graph_, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);  // no such step: nothing moves
    EXPECT_EQ(GetScrollPos(graph_, SB_HORZ), zoomed);
    SendMessageA(graph_, WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    EXPECT_LT(GetScrollPos(graph_, SB_HORZ), zoomed);
    // The high word carries the thumb position, here 0, so the view jumps to the oldest samples; a
    // further step left then has to stay there.
    SendMessageA(graph_, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(GetScrollPos(graph_, SB_HORZ), 0);
    SendMessageA(graph_, WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
    EXPECT_EQ(GetScrollPos(graph_, SB_HORZ), 0);  // the oldest part
    // Far more pages than the trend has, to show that the position stops at the end.
    for (int i = 0; i < 100; ++i) SendMessageA(graph_, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
    int lowest = 0, highest = 0;
    GetScrollRange(graph_, SB_HORZ, &lowest, &highest);
    EXPECT_EQ(GetScrollPos(graph_, SB_HORZ), highest - client_.right);

    const int vertical = GetScrollPos(graph_, SB_VERT);
    // The drag began below the top of the plot, which leaves room for a step up; one step down has
    // to undo it exactly.
    SendMessageA(graph_, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    EXPECT_NE(GetScrollPos(graph_, SB_VERT), vertical);
    SendMessageA(graph_, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(GetScrollPos(graph_, SB_VERT), vertical);
    EXPECT_EQ(KurvexGetZoom(), 1);  // scrolling keeps the zoom
}

TEST_F(GraphNavigationExports, RulerSwitchedByExportAndByCommand) {
    EXPECT_EQ(KurvexGetCursor(), 0);
    // The result is 0 whether the ruler goes on or off, so the state is read separately. Export
    // and command switch the same state.
    EXPECT_EQ(KurvexToggleCursor(), 0);
    EXPECT_EQ(KurvexGetCursor(), 1);
    SendMessageA(graph_, WM_COMMAND, kCursorCommand, 0);
    EXPECT_EQ(KurvexGetCursor(), 0);
    SendMessageA(graph_, WM_COMMAND, kCursorCommand, 0);
    EXPECT_EQ(KurvexGetCursor(), 1);
    EXPECT_EQ(KurvexToggleCursor(), 0);
    EXPECT_EQ(KurvexGetCursor(), 0);
}

TEST_F(GraphNavigationExports, CrossCursorOverTheGraph) {
    // TRUE tells Windows that the cursor has been set and stops further processing, which could
    // put back the class cursor.
    EXPECT_EQ(SendMessageA(graph_, WM_SETCURSOR, reinterpret_cast<WPARAM>(graph_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    // Handles can be compared because LoadCursor returns the same shared handle for a predefined
    // cursor.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
}

}  // namespace
