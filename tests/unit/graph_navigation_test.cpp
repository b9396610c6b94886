// Zoom, scrolling and the ruler cursor of the graph in a real trend window,
// driven by mouse, scroll and command messages and by the host's exports.
#include <gtest/gtest.h>

#include <algorithm>

#include "classlib/seams.h"
#include "host/host_state.h"
#include "kurvex.h"
#include "kx_test.h"
#include "memory_surface.h"
#include "trend_fixtures.h"
#include "store/trend_memory.h"
#include "views/graph/graph_cursor.h"
#include "views/graph/graph_scroll.h"
#include "views/graph/graph_zoom.h"
#include "views/graph/trend_graf_view.h"
#include "views/graph/value_mapping.h"
#include "views/trend_messages.h"

namespace {

// Each coordinate is cut to 16 bits, so a negative one such as -40 survives only if the receiver
// reads the word as signed.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// What an update request of a command was answered with.
class RecordingCmdUI : public CCmdUI {
public:
    // DoUpdate hands this object to the view's update handler, whose calls to Enable and SetCheck
    // are stored here instead of changing a menu item.
    explicit RecordingCmdUI(UINT id) : CCmdUI(id) {}
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // -1 means not answered; it equals neither TRUE nor FALSE, so a handler that stays silent
    // fails the comparison.
    int enabled = -1, checked = -1;
};

// Runs each test against a real view inside a host window, with two analog and two digital
// channels and 30 samples already taken. Tests send messages or call the exports, then read the
// view's fields directly. A failed ASSERT in SetUp skips the test body, but TearDown still runs.
class GraphNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before KurvexCreate, so start-up already sees the override to a file in the test's
        // own directory.
        kx::SetProfileNameOverride(dir_.File("Kurvex.INI").c_str());
        MoveWindow(host_.Handle(), 0, 0, 1000, 700, FALSE);
        ASSERT_EQ(KurvexCreate(100, 2, 2), 1);
        KurvexConfig(-1, 0, FALSE);  // relative time: every call takes one sample
        ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
        KurvexMoveWindow(0, 0, 900, 600);
        ASSERT_NE(g_pGrafView, nullptr);
        // Borrowed from the global that window creation fills in; the fixture does not delete it.
        view_ = g_pGrafView;
        Cycles(30);
        ASSERT_GT(view_->m_nPlotWidth, 100);
        ASSERT_GT(view_->m_nPlotHeight, 100);
        // Tests use these totals as plain numbers, for example 7200 - 1000 as the largest
        // horizontal offset, so a changed default has to stop here.
        ASSERT_EQ(view_->m_nTotalX, 7200);
        ASSERT_EQ(view_->m_nTotalY, 8000);
        // A new recording shows a fifth of its ring.
        ASSERT_EQ(view_->m_nVisibleX, 1440);
        ASSERT_EQ(view_->m_nVisibleY, 8000);
    }
    void TearDown() override {
        // The window goes while the profile override is still in force; the override is global and
        // would otherwise reach into the next test.
        DestroyWindow(host_.Handle());
        kx::SetProfileNameOverride(nullptr);
    }

    // Feeds n samples of a fixed pattern that starts afresh at each call: two sawtooths of period
    // 50 and 7, a digital channel that flips every sample and one that flips every fourth. Sample
    // 13 gives 13, 6, 1, 1.
    void Cycles(int n) {
        for (int i = 0; i < n; ++i) {
            const float a[2] = {static_cast<float>(i % 50), static_cast<float>(i % 7)};
            const short d[2] = {static_cast<short>(i & 1), static_cast<short>((i >> 2) & 1)};
            KurvexCycle(a, d);
        }
    }
    HWND Hwnd() const { return view_->m_hWnd; }
    // SendMessage returns after the view has handled the message, so the zoom is done or refused
    // when this returns. The halfway move makes the rubber band change more than once.
    void Drag(POINT from, POINT to) {
        SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(from.x, from.y));
        SendMessageA(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At((from.x + to.x) / 2, (from.y + to.y) / 2));
        SendMessageA(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(to.x, to.y));
        SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(to.x, to.y));
    }
    // The focus comes first because the view ignores ruler moves without it, as
    // RulerStaysWithoutFocusOrWhenOff shows.
    void MoveMouse(int x, int y) {
        SetFocus(Hwnd());
        SendMessageA(Hwnd(), WM_MOUSEMOVE, 0, At(x, y));
    }
    // A copy, so a test can keep the state before an action or run the zoom arithmetic on it
    // without touching the view. The values are matched by position: total, visible, scroll for x,
    // then for y.
    GraphExtents Extents() const {
        return GraphExtents{view_->m_nTotalX, view_->m_nVisibleX, view_->m_nScrollX,
                            view_->m_nTotalY, view_->m_nVisibleY, view_->m_nScrollY};
    }
    // Client point of inside column a, inside row c of the analog plot.
    POINT Inside(int a, int c) const {
        // The 1 steps over the plot's frame, so column 0 is the first one that shows samples.
        return POINT{view_->m_rcAnalog.left + 1 + a, view_->m_rcAnalog.top + 1 + c};
    }
    SCROLLINFO Bar(int bar) const {
        SCROLLINFO si{};
        // GetScrollInfo needs the size filled in to accept the structure. It gives full 32-bit
        // positions, where a scroll message carries 16 bits.
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        GetScrollInfo(Hwnd(), bar, &si);
        return si;
    }
    bool BarEnabled(LONG object) const { return kxtest::ScrollBarEnabled(Hwnd(), object); }
    // One bar's range, thumb and state against the axis it shows.
    void ExpectBar(int bar, LONG object, const ScrollAxis& axis, int32_t client, int32_t range) const {
        // The same function that is called here gives the expected range, thumb and state, so this
        // checks that the view has passed them on to the window after a change of its extents.
        const ScrollBarState state = ScrollBarFor(axis, client);
        EXPECT_EQ(range, state.range) << bar;
        EXPECT_EQ(BarEnabled(object), state.enabled) << bar;
        // For a disabled bar only the stored range and the state are compared; the window's own
        // range and thumb are left out.
        if (!state.enabled) return;
        EXPECT_EQ(Bar(bar).nMax, state.range) << bar;
        EXPECT_EQ(Bar(bar).nPos, state.position) << bar;
    }
    void ExpectBarsFollowTheExtents() const {
        // The last member is the bar's current range. It is 0 here because ScrollBarFor works the
        // range out and returns it.
        ExpectBar(SB_HORZ, OBJID_HSCROLL, ScrollAxis{view_->m_nTotalX, view_->m_nVisibleX, view_->m_nScrollX, 0},
                  view_->m_cxClient, view_->m_nRangeX);
        ExpectBar(SB_VERT, OBJID_VSCROLL, ScrollAxis{view_->m_nTotalY, view_->m_nVisibleY, view_->m_nScrollY, 0},
                  view_->m_cyClient, view_->m_nRangeY);
    }

    // Members are destroyed in reverse order, so the directory outlives the host window object.
    kxtest::TempDir dir_;
    kxtest::CountingWindow host_{true};
    CTrendGrafView* view_ = nullptr;
};

TEST_F(GraphNavigation, DraggedRectangleZoomsBothAxesAndEnablesTheBars) {
    ExpectBarsFollowTheExtents();
    // At first 1440 of 7200 samples show, so there is something to scroll sideways, while all 8000
    // vertical units are in view.
    EXPECT_TRUE(BarEnabled(OBJID_HSCROLL));
    EXPECT_FALSE(BarEnabled(OBJID_VSCROLL));
    const int w = view_->m_nPlotWidth, h = view_->m_nPlotHeight;
    const POINT from = Inside(w / 4, h / 5), to = Inside(w / 2, h / 2);
    GraphExtents expected = Extents();
    // Works on a copy and gives the extents the messages must lead to, so the test covers the way
    // from mouse to view and not the arithmetic itself.
    ZoomExtentsToRect(expected, view_->m_rcAnalog, view_->m_rcDigital, w, h, from.x, from.y, to.x, to.y);
    // Makes sure the chosen rectangle really narrows both axes; otherwise a view that ignored the
    // drag could pass.
    ASSERT_LT(expected.visibleX, 1440);
    ASSERT_LT(expected.visibleY, 8000);
    const GraphExtents before = Extents();

    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(from.x, from.y));
    EXPECT_TRUE(view_->m_bZoomDrag);
    EXPECT_EQ(GetCapture(), Hwnd());
    SendMessageA(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(to.x, to.y));
    EXPECT_EQ(Extents().visibleX, before.visibleX);  // nothing zoomed while dragging
    EXPECT_EQ(Extents().visibleY, before.visibleY);
    // Letting go of the button is what applies the zoom and releases the mouse capture.
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(to.x, to.y));
    EXPECT_FALSE(view_->m_bZoomDrag);
    EXPECT_NE(GetCapture(), Hwnd());

    const GraphExtents e = Extents();
    EXPECT_EQ(e.visibleX, expected.visibleX);
    EXPECT_EQ(e.scrollX, expected.scrollX);
    EXPECT_EQ(e.visibleY, expected.visibleY);
    EXPECT_EQ(e.scrollY, expected.scrollY);
    EXPECT_EQ(KurvexGetZoom(), 1);
    ExpectBarsFollowTheExtents();
    EXPECT_TRUE(BarEnabled(OBJID_HSCROLL));
    EXPECT_TRUE(BarEnabled(OBJID_VSCROLL));

    // Removing the zoom shows the whole ring of 7200 samples, not the 1440 the view began with, so
    // both bars end up disabled.
    EXPECT_EQ(KurvexNozoom(), 0);
    EXPECT_EQ(KurvexGetZoom(), 0);
    EXPECT_EQ(view_->m_nVisibleX, 7200);
    EXPECT_EQ(view_->m_nScrollX, 0);
    EXPECT_EQ(view_->m_nVisibleY, 8000);
    EXPECT_EQ(view_->m_nScrollY, 0);
    EXPECT_FALSE(BarEnabled(OBJID_HSCROLL));
    EXPECT_FALSE(BarEnabled(OBJID_VSCROLL));
}

TEST_F(GraphNavigation, RubberBandEndStaysInsideTheClientArea) {
    RECT client;
    GetClientRect(Hwnd(), &client);
    const POINT from = Inside(10, 10);
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(from.x, from.y));
    // Read as unsigned, -40 would be 65496 and end at the right edge instead of the left.
    SendMessageA(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(-40, client.bottom + 300));
    EXPECT_EQ(view_->m_ptZoomEnd.x, client.left);
    // The band may reach client.bottom and client.right themselves, one past the last pixel.
    EXPECT_EQ(view_->m_ptZoomEnd.y, client.bottom);
    SendMessageA(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(client.right + 5, -3));
    EXPECT_EQ(view_->m_ptZoomEnd.x, client.right);
    EXPECT_EQ(view_->m_ptZoomEnd.y, client.top);
    // A release outside the client area still completes the zoom, with the end point held at the
    // edge.
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(client.right + 5, -3));
    EXPECT_LT(view_->m_nVisibleY, 8000);
}

TEST_F(GraphNavigation, ClickOrOnePixelDragZoomsNothing) {
    Drag(Inside(100, 50), Inside(100, 50));
    // One column of movement is too little, and it stops the vertical zoom as well, although 100
    // rows were crossed. The next drag does the same with one row and 100 columns.
    Drag(Inside(100, 50), Inside(101, 150));
    Drag(Inside(100, 50), Inside(200, 51));
    EXPECT_EQ(view_->m_nVisibleX, 1440);
    EXPECT_EQ(view_->m_nScrollX, 0);
    EXPECT_EQ(view_->m_nVisibleY, 8000);
    EXPECT_NE(GetCapture(), Hwnd());
}

TEST_F(GraphNavigation, RebuildDuringTheDragEndsItWithoutZoomAndFreesTheMouse) {
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Inside(10, 10).x, Inside(10, 10).y));
    ASSERT_EQ(GetCapture(), Hwnd());
    // The reset arrives while the button is down. The drag state is dropped at once, so the
    // release that follows finds no drag to finish.
    KurvexHardReset();
    EXPECT_FALSE(view_->m_bZoomDrag);
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(Inside(200, 200).x, Inside(200, 200).y));
    EXPECT_EQ(KurvexGetZoom(), 0);  // the reset shows the whole trend
    EXPECT_EQ(view_->m_nVisibleY, 8000);
    EXPECT_NE(GetCapture(), Hwnd());
}

TEST_F(GraphNavigation, MouseTakenByAnotherWindowEndsTheDragWithoutZoom) {
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(Inside(10, 10).x, Inside(10, 10).y));
    SendMessageA(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(Inside(200, 150).x, Inside(200, 150).y));
    ASSERT_TRUE(view_->m_bZoomDrag);
    // Windows tells the view that it has lost the capture, and that ends the drag before any
    // button message arrives.
    SetCapture(host_.Handle());
    EXPECT_FALSE(view_->m_bZoomDrag);
    ReleaseCapture();
    // A late release must not zoom to the rectangle that was open when the capture went away.
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(Inside(200, 150).x, Inside(200, 150).y));
    EXPECT_EQ(view_->m_nVisibleX, 1440);
    EXPECT_EQ(view_->m_nVisibleY, 8000);
    // A drag of the view's own ends as usual.
    Drag(Inside(10, 10), Inside(200, 150));
    EXPECT_LT(view_->m_nVisibleY, 8000);
}

TEST_F(GraphNavigation, ScrollMessagesMoveBothAxesWithinTheirEnds) {
    // The extents are set directly, so the bars have to be updated before messages are sent that
    // depend on their ranges.
    view_->m_nVisibleX = 1000;
    view_->m_nVisibleY = 2000;
    view_->UpdateScrollBars();
    // Each step starts from the offsets the one before it left. A line is a twentieth of the
    // visible part and a page two fifths: 50 and 400 of 1000 samples, 100 and 800 of 2000 units.
    // Left and up raise the offset, as it counts from the newest sample and the lowest value; the
    // repeated steps at 0 show that it stops there.
    const struct {
        UINT message, code;
        int32_t scrollX, scrollY;
    } steps[] = {
        {WM_HSCROLL, SB_LINELEFT, 50, 0},      {WM_HSCROLL, SB_PAGELEFT, 450, 0},
        {WM_HSCROLL, SB_LINERIGHT, 400, 0},    {WM_HSCROLL, SB_PAGERIGHT, 0, 0},
        {WM_HSCROLL, SB_PAGERIGHT, 0, 0},      {WM_VSCROLL, SB_LINEUP, 0, 100},
        {WM_VSCROLL, SB_PAGEUP, 0, 900},       {WM_VSCROLL, SB_LINEDOWN, 0, 800},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 0},       {WM_VSCROLL, SB_LINEDOWN, 0, 0},
        {WM_VSCROLL, SB_ENDSCROLL, 0, 0},
    };
    for (const auto& s : steps) {
        SendMessageA(Hwnd(), s.message, MAKEWPARAM(s.code, 0), 0);
        EXPECT_EQ(view_->m_nScrollX, s.scrollX) << s.message << " " << s.code;
        EXPECT_EQ(view_->m_nScrollY, s.scrollY) << s.message << " " << s.code;
        ExpectBarsFollowTheExtents();
    }
    // The thumb at the left or bottom end shows the oldest samples or the
    // highest values, at the other end the newest or the lowest.
    SendMessageA(Hwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(view_->m_nScrollX, 7200 - 1000);
    SendMessageA(Hwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(view_->m_nScrollY, 8000 - 2000);
    ExpectBarsFollowTheExtents();
    EXPECT_EQ(Bar(SB_HORZ).nPos, 0);
    for (UINT code : {UINT(SB_THUMBTRACK), UINT(SB_THUMBPOSITION)}) {
        // The range less the client width is the thumb's last position, which stands for offset 0.
        SendMessageA(Hwnd(), WM_HSCROLL, MAKEWPARAM(code, view_->m_nRangeX - view_->m_cxClient), 0);
        EXPECT_EQ(view_->m_nScrollX, 0);
        // Moves off 0 first, so that the position past the end has something to bring back.
        SendMessageA(Hwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
        SendMessageA(Hwnd(), WM_HSCROLL, MAKEWPARAM(code, view_->m_nRangeX), 0);  // past the end
        EXPECT_EQ(view_->m_nScrollX, 0);
        SendMessageA(Hwnd(), WM_VSCROLL, MAKEWPARAM(code, view_->m_nRangeY - view_->m_cyClient), 0);
        EXPECT_EQ(view_->m_nScrollY, 0);
    }
    // Arrows at the oldest part stay there.
    SendMessageA(Hwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    SendMessageA(Hwnd(), WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
    // The offset is already 7200 - 1000 = 6200, its largest value, so a further line to the left
    // changes nothing.
    EXPECT_EQ(view_->m_nScrollX, 6200);
}

TEST_F(GraphNavigation, ThumbOfABarLongerThanSixteenBitsIsReadFromTheBar) {
    // The whole height shows 16 of the 8000 units: the vertical bar is
    // hundreds of thousands of positions long.
    view_->m_nVisibleY = 16;
    view_->UpdateScrollBars();
    ASSERT_GT(view_->m_nRangeY, 0x20000);
    const int32_t position = 0x1A0A5;
    // The position must lie within the thumb's travel, or it would be held at the end and no
    // longer tell the two readings apart.
    ASSERT_LT(position, view_->m_nRangeY - view_->m_cyClient);
    SetScrollPos(Hwnd(), SB_VERT, position, FALSE);  // where a drag of the thumb stands
    // The message can carry only the low word: 0x1A0A5 arrives as 0xA0A5. The view has to ask the
    // bar itself for the rest.
    SendMessageA(Hwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position & 0xFFFF), 0);
    const ScrollAxis axis{8000, 16, 0, view_->m_nRangeY};
    EXPECT_EQ(view_->m_nScrollY, ScrollOffsetAfter(axis, view_->m_cyClient, SB_THUMBPOSITION, position));
    // Shows that the cut-off position would give a different offset, so the check above cannot
    // pass by chance.
    EXPECT_NE(view_->m_nScrollY, ScrollOffsetAfter(axis, view_->m_cyClient, SB_THUMBPOSITION, position & 0xFFFF));
}

TEST_F(GraphNavigation, CommandsShowTheWholeTrendAndSwitchTheRuler) {
    Drag(Inside(20, 20), Inside(120, 120));
    ASSERT_EQ(KurvexGetZoom(), 1);
    RecordingCmdUI zoomed(ID_TREND_NOZOOM);
    // DoUpdate sends the request through the view's command routing and is true when a handler
    // took it.
    EXPECT_TRUE(zoomed.DoUpdate(view_, FALSE));
    EXPECT_EQ(zoomed.enabled, TRUE);
    SendMessageA(Hwnd(), WM_COMMAND, ID_TREND_NOZOOM, 0);
    EXPECT_EQ(KurvexGetZoom(), 0);
    RecordingCmdUI whole(ID_TREND_NOZOOM);
    EXPECT_TRUE(whole.DoUpdate(view_, FALSE));
    EXPECT_EQ(whole.enabled, FALSE);

    // The same command switches the ruler on and then off; `on` is both the exported state and the
    // expected check mark.
    for (int on : {1, 0}) {
        SendMessageA(Hwnd(), WM_COMMAND, ID_TREND_CURSOR, 0);
        EXPECT_EQ(KurvexGetCursor(), on);
        RecordingCmdUI ruler(ID_TREND_CURSOR);
        EXPECT_TRUE(ruler.DoUpdate(view_, FALSE));
        EXPECT_EQ(ruler.checked, on);
    }
}

TEST_F(GraphNavigation, ToggleCursorExportSwitchesTheRulerAndPutsTheCursorOnSlotZero) {
    EXPECT_EQ(KurvexGetCursor(), 0);
    // A marker other than 0, so that the reset to slot 0 can be seen.
    view_->m_nCursorSample = 55;
    EXPECT_EQ(KurvexToggleCursor(), 0);
    EXPECT_EQ(KurvexGetCursor(), 1);
    EXPECT_EQ(view_->m_nCursorSample, 0);
    view_->m_bRuler = 7;  // any value but 0 counts as on
    EXPECT_EQ(KurvexGetCursor(), 1);
    // Switching off from 7 must end at exactly FALSE, which flipping the bits of the value would
    // not give.
    EXPECT_EQ(KurvexToggleCursor(), 0);
    EXPECT_EQ(KurvexGetCursor(), 0);
    EXPECT_EQ(view_->m_bRuler, FALSE);
    EXPECT_EQ(view_->m_nCursorSample, 0);
}

TEST_F(GraphNavigation, EveryCycleMovesTheCursorToTheNewestSample) {
    const TrendBlock* block = g_TrendMemory.GetTrendData();
    // WriteIndex is the slot to be written next, so the newest sample stands one before it; a
    // WriteIndex of 30 means slot 29.
    EXPECT_EQ(view_->m_nCursorSample, static_cast<int32_t>(block->WriteIndex) - 1);
    EXPECT_FLOAT_EQ(view_->m_fCursorTime, block->ElapsedSec + block->ElapsedMs / 1000.0f);
    KurvexToggleCursor();
    MoveMouse(Inside(30, 30).x, Inside(30, 30).y);
    // The mouse must have taken the cursor away from the newest sample, or its return after the
    // cycles would prove nothing.
    ASSERT_NE(view_->m_nCursorSample, static_cast<int32_t>(block->WriteIndex) - 1);
    Cycles(3);
    // The right edge is exclusive and the column before it is the frame, so the last column for
    // the ruler is right - 2.
    EXPECT_EQ(view_->m_nRulerX, std::max(view_->m_rcAnalog.right, view_->m_rcDigital.right) - 2);
    EXPECT_EQ(view_->m_nCursorSample, static_cast<int32_t>(block->WriteIndex) - 1);
}

TEST_F(GraphNavigation, RulerFollowsTheMouseOverThePlotsAndGivesTheSampleUnderIt) {
    KurvexToggleCursor();
    Cycles(1);
    const RECT a = view_->m_rcAnalog, d = view_->m_rcDigital;
    const int32_t w = view_->m_nPlotWidth;
    const TrendBlock* block = g_TrendMemory.GetTrendData();
    // The order matters: the last move, between the plots, expects the ruler where the move before
    // it left it. The other columns are held between left + 1 and right - 2, inside the frame.
    const struct {
        int x, y, rulerX;
    } moves[] = {
        {a.left + 1 + w / 3, (a.top + a.bottom) / 2, a.left + 1 + w / 3},
        {a.left, a.top + 5, a.left + 1},           // on the left frame
        {a.right - 1, a.top + 5, a.right - 2},     // on the right frame
        {a.right + 30, a.top + 5, a.right - 2},    // out sideways: held at the edge
        {a.left + 1 + w / 2, d.top + 3, a.left + 1 + w / 2},  // in the lanes
        {a.left - 20, d.top + 3, d.left + 1},
        {a.left + 1 + w / 5, a.bottom + 2, d.left + 1},  // between the plots: stays
    };
    for (const auto& m : moves) {
        MoveMouse(m.x, m.y);
        EXPECT_EQ(view_->m_nRulerX, m.rulerX) << m.x << "," << m.y;
        EXPECT_EQ(view_->m_nRulerDrawnX, m.rulerX);
        // Counted back from the newest by the ruler's distance from the right edge.
        const int64_t back = MulDiv(w - (m.rulerX - a.left), view_->m_nVisibleX, w);
        // The remainder of a negative number is negative in C++, so 7200 is added and the
        // remainder taken again. With WriteIndex 31 and back 1439 the difference is -1409, which
        // is slot 5791. On the last inside column back is 0 and the newest sample is chosen.
        const int32_t slot = static_cast<int32_t>(((static_cast<int64_t>(block->WriteIndex) - 1 - back) % 7200 + 7200) % 7200);
        EXPECT_EQ(view_->m_nCursorSample, slot) << m.x;
        const float newest = block->ElapsedSec + block->ElapsedMs / 1000.0f;
        // With 1440 of 7200 samples visible this is a fifth of TimeSpan.
        const float shown = view_->m_nVisibleX * block->TimeSpan / 7200;  // seconds across the plot
        EXPECT_NEAR(view_->m_fCursorTime, newest - shown + (m.rulerX - a.left) * shown / w, 0.01f);
    }
}

TEST_F(GraphNavigation, RulerStaysWithoutFocusOrWhenOff) {
    MoveMouse(Inside(40, 40).x, Inside(40, 40).y);  // ruler off
    // Read after a move with the ruler off; the next check shows that the move did not take it to
    // column 40.
    const int32_t newest = view_->m_nRulerX;
    EXPECT_NE(newest, Inside(40, 40).x);
    KurvexToggleCursor();
    SetFocus(host_.Handle());
    // Sent directly, since MoveMouse would give the view its focus back.
    SendMessageA(Hwnd(), WM_MOUSEMOVE, 0, At(Inside(40, 40).x, Inside(40, 40).y));
    EXPECT_EQ(view_->m_nRulerX, newest);
    MoveMouse(Inside(40, 40).x, Inside(40, 40).y);
    EXPECT_EQ(view_->m_nRulerX, Inside(40, 40).x);
}

TEST_F(GraphNavigation, RulerLineIsDottedOnTheWindowAndItsOldColumnComesBack) {
    KurvexToggleCursor();
    Cycles(1);
    const RECT a = view_->m_rcAnalog, d = view_->m_rcDigital;
    const int cx = view_->m_bitmapDC.GetWidth(), cy = view_->m_bitmapDC.GetHeight();
    // The window's pixels, stood in for by a copy of the surface.
    kxtest::MemorySurface picture(cx, cy), window(cx, cy);
    {
        CDC source;
        ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
        HGDIOBJ old = SelectObject(source.m_hDC, view_->m_bitmapDC.GetBitmap()->m_hObject);
        BitBlt(picture.dc(), 0, 0, cx, cy, source.m_hDC, 0, 0, SRCCOPY);
        BitBlt(window.dc(), 0, 0, cx, cy, source.m_hDC, 0, 0, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so it is let go here before the
        // view needs it again.
        SelectObject(source.m_hDC, old);
    }
    CDC dc;
    ASSERT_TRUE(dc.Attach(window.dc()));
    // The gaps of the dotted line take the DC's background colour.
    const COLORREF gap = GetBkColor(window.dc());
    // Compares one column with the reference in both plots. With `line` set, a changed pixel has
    // to be black or the gap colour; without it, the column must be exactly as it was.
    const auto expectColumn = [&](int x, bool line) {
        for (const RECT* r : {&a, &d}) {
            int black = 0, other = 0;
            for (int y = r->top; y < r->bottom - 1; ++y) {
                const COLORREF p = window.Pixel(x, y), under = picture.Pixel(x, y);
                // Black already in the picture, such as that of a frame or text, does not count as
                // part of the line.
                if (p == RGB(0, 0, 0) && under != RGB(0, 0, 0)) ++black;
                else if (p != under && !(line && p == gap)) ++other;
            }
            EXPECT_EQ(other, 0) << x;
            if (line) {
                // Dotted: some pixels black, some left as they were.
                EXPECT_GT(black, (r->bottom - r->top) / 5) << x;
                EXPECT_LT(black, (r->bottom - r->top) * 4 / 5) << x;
            } else {
                EXPECT_EQ(black, 0) << x;
            }
            // Nothing below the line's end.
            EXPECT_EQ(window.Pixel(x, r->bottom - 1), picture.Pixel(x, r->bottom - 1));
        }
    };
    const int x1 = a.left + 1 + view_->m_nPlotWidth / 3, x2 = a.left + 1 + view_->m_nPlotWidth / 2;
    // -1 stands for no ruler drawn yet, so the first call has no old column to restore.
    view_->m_nRulerDrawnX = -1;
    view_->m_nRulerX = x1;
    view_->DrawCursorLine(&dc);
    expectColumn(x1, true);
    // Black pixels on either side of the column stay the same in number, so the line is one pixel
    // wide.
    EXPECT_EQ(window.Count(0, 0, x1, cy, RGB(0, 0, 0)), picture.Count(0, 0, x1, cy, RGB(0, 0, 0)));
    EXPECT_EQ(window.Count(x1 + 1, 0, cx, cy, RGB(0, 0, 0)), picture.Count(x1 + 1, 0, cx, cy, RGB(0, 0, 0)));
    view_->m_nRulerX = x2;
    // This one call puts column x1 back from the view's surface and draws the line at x2.
    view_->DrawCursorLine(&dc);
    expectColumn(x1, false);
    expectColumn(x2, true);
    // On a frame the ruler draws nothing there.
    view_->m_nRulerX = a.left;
    view_->DrawCursorLine(&dc);
    // The line at x2 is still there: a ruler on the frame neither draws nor removes the old one.
    expectColumn(x2, true);
    expectColumn(a.left, false);
    // With the ruler off nothing is drawn.
    view_->m_bRuler = FALSE;
    view_->m_nRulerX = x1;
    view_->DrawCursorLine(&dc);
    expectColumn(x1, false);
    // The DC belongs to the surface, so it is given back before `dc` goes out of scope.
    dc.Detach();
}

TEST_F(GraphNavigation, CrossCursorOverTheClientAreaArrowElsewhere) {
    const struct {
        UINT hit;
        LPCSTR cursor;
    } cases[] = {{HTCLIENT, IDC_CROSS}, {HTHSCROLL, IDC_ARROW}, {HTVSCROLL, IDC_ARROW}};
    for (const auto& c : cases) {
        // Clears the cursor first, so the one found afterwards comes from this message and not
        // from the case before it.
        SetCursor(nullptr);
        EXPECT_EQ(SendMessageA(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(c.hit, WM_MOUSEMOVE)),
                  TRUE);
        // The system's cursors are shared, so loading one again gives the same handle and the two
        // can be compared.
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.hit;
    }
}

TEST_F(GraphNavigation, RingOfNoSlotsGivesNoCursorSample) {
    // A host may write any Capacity into the block it locked.
    TrendBlock* block = g_TrendMemory.GetTrendData();
    const uint16_t capacity = block->Capacity;
    block->Capacity = 0;
    KurvexToggleCursor();
    // With a capacity of 0 there is no slot to wrap to, and a remainder by it would be a division
    // by zero; -1 says that there is no sample.
    view_->UpdateCursorSample();
    EXPECT_EQ(view_->m_nCursorSample, -1);
    // Put back so that tearing the window down works with the ring's real size.
    block->Capacity = capacity;
}

TEST_F(GraphNavigation, RulerOverAnImportedTrendFindsTheSampleByItsRecordedTime) {
    // Ten rows one second apart: the ring is fitted to them, slot i recorded at i s.
    kxtest::TrendText file = kxtest::SmallTrend();
    file.Line("Status;") = "Status;10;10.000;0;200;1700000000";
    // Drops the fixture's own sample rows, so that the ten below are the whole recording.
    for (const char* row : {"00:00:00;", "00:00:01;", "00:00:02;"}) file.Remove(row);
    for (int i = 0; i < 10; ++i) {
        char row[40];
        // Semicolons separate the columns and commas are decimal signs: i = 5 gives
        // 00:00:05;5,0;0,0;1;0.
        snprintf(row, sizeof row, "00:00:%02d;%d,0;0,0;1;0", i, i);
        file.Insert("%EndData%", row);
    }
    const std::string path = dir_.File("ten.csv");
    kxtest::WriteFileBytes(path, file.Join());
    ASSERT_EQ(KurvexImport(path.c_str()), 0);
    const TrendBlock* block = g_TrendMemory.GetTrendData();
    ASSERT_EQ(block->DataSource, ZELVO_SOURCE_TREND_FILE);
    ASSERT_EQ(block->Capacity, 10);
    // The search below uses slot numbers as times in seconds, which holds only if this does.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(g_TrendMemory.m_pTimeData[i], static_cast<uint32_t>(i));
    ASSERT_EQ(view_->m_nVisibleX, 10);
    KurvexToggleCursor();
    const RECT a = view_->m_rcAnalog;
    const int32_t w = view_->m_nPlotWidth;
    // The ring fills the whole plot, so the time axis runs from ElapsedSec less TimeSpan up to
    // ElapsedSec.
    const float start = block->ElapsedSec - block->TimeSpan, span = block->TimeSpan;
    // Counted from the frame: 1 is the first inside column and w the last, whose time is the end
    // of the recording.
    for (int column : {1, w / 7, w / 3, w / 2, w - 1, w}) {
        MoveMouse(a.left + column, (a.top + a.bottom) / 2);
        const float time = start + column * span / w;
        EXPECT_NEAR(view_->m_fCursorTime, time, 0.001f) << column;
        // The newest slot before the cursor time; own trend files are searched from the second newest.
        int expected = -1;
        // Starts at slot 8, the second newest of ten. The comparison is strict: 4.5 s gives slot
        // 4, exactly 3 s gives slot 2, and a time not after 0 leaves -1. It uses the view's own
        // cursor time, so rounding cannot put the two on different sides of a sample.
        for (int i = 8; i >= 0; --i)
            if (static_cast<float>(i) < view_->m_fCursorTime) {
                expected = i;
                break;
            }
        EXPECT_EQ(view_->m_nCursorSample, expected) << column;
    }
}

// The picture follows the scroll offset and the vertical zoom: one channel
// stood at 20 for 500 samples and at 70 for the newest 100.
TEST(GraphNavigationPicture, ScrolledAndZoomedPartIsWhatTheCurveShows) {
    // Sets up its own window instead of using the fixture, since it needs a single channel from 0
    // to 100 and a ring that is filled before the view exists.
    kxtest::TempDir dir;
    kx::SetProfileNameOverride(dir.File("Kurvex.INI").c_str());
    kxtest::CountingWindow host(true);
    MoveWindow(host.Handle(), 0, 0, 1000, 700, FALSE);
    ASSERT_EQ(KurvexCreate(100, 1, 0), 1);
    KurvexConfig(-1, 0, FALSE);
    KurvexConfigAnalog(0, TRUE, "Level", 0xFF0000, 0.0f, 100.0f);
    for (int i = 0; i < 600; ++i) {
        const float a[1] = {i < 500 ? 20.0f : 70.0f};
        KurvexCycle(a, nullptr);
    }
    ASSERT_EQ(KurvexCreateWindow(host.Handle()), 0);
    KurvexMoveWindow(0, 0, 900, 600);
    CTrendGrafView* view = g_pGrafView;
    ASSERT_NE(view, nullptr);
    // Brings the view's bitmap up to date, as the pixel counts below read that bitmap and not the
    // screen.
    view->Redraw(nullptr);
    // The channel's colour was given as 0xFF0000 with red in the high byte, whereas a COLORREF
    // keeps red in the low byte, hence RGB().
    const COLORREF red = RGB(255, 0, 0);
    const RECT a = view->m_rcAnalog;
    const int32_t w = view->m_nPlotWidth, h = view->m_nPlotHeight;
    // Rows of a value in the plot as it is scrolled and zoomed now.
    const auto row = [&](float v) {
        // Reads the scroll offset and the visible height at the time of the call, so the same
        // lambda gives the new row after the zoom. AnalogRow counts from the first inside row,
        // which is why top + 1 is added.
        return a.top + 1 + AnalogRow(v, 0.0f, 100.0f, VerticalExtent{view->m_nScrollY, view->m_nVisibleY, 8000}, h);
    };
    // Red pixels at a row in the plot's rightmost inside columns.
    const auto redAtRightEdge = [&](int y) {
        const int cx = view->m_bitmapDC.GetWidth(), cy = view->m_bitmapDC.GetHeight();
        kxtest::MemorySurface surface(cx, cy);
        CDC source;
        EXPECT_TRUE(source.CreateCompatibleDC(nullptr));
        HGDIOBJ old = SelectObject(source.m_hDC, view->m_bitmapDC.GetBitmap()->m_hObject);
        BitBlt(surface.dc(), 0, 0, cx, cy, source.m_hDC, 0, 0, SRCCOPY);
        SelectObject(source.m_hDC, old);
        // Takes four columns, a.left + w - 3 to a.left + w, the last one inside the frame, and a
        // single row.
        return surface.Count(a.left + w - 3, y, a.left + w + 1, y + 1, red);
    };
    ASSERT_EQ(view->m_nVisibleX, 1440);
    EXPECT_GT(redAtRightEdge(row(70)), 0);
    EXPECT_EQ(redAtRightEdge(row(20)), 0);
    // Back by a page (576 samples): the right edge shows the older level.
    SendMessageA(view->m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    // A page is two fifths of 1440. Going back 576 of the 600 samples passes the newest 100, so
    // the edge lands among those at 20.
    ASSERT_EQ(view->m_nScrollX, 576);
    EXPECT_GT(redAtRightEdge(row(20)), 0);
    EXPECT_EQ(redAtRightEdge(row(70)), 0);
    // The lower half of the values over the whole height, dragged across the
    // plot's whole width (the time axis stays): 20 moves up from 4/5 of the height to 3/5.
    view->ZoomToRect(a.left - 5, a.top + 1 + (h - 1) / 2, a.right + 5, a.bottom - 1);
    view->Redraw(nullptr);
    // Half of 8000 units is 4000; the slack up to 4100 allows for the rounding of rows to units.
    ASSERT_LT(view->m_nVisibleY, 4100);
    // The lower half begins at the lowest value, so there is no vertical offset, and the sideways
    // scroll must have survived the zoom.
    ASSERT_EQ(view->m_nScrollY, 0);
    ASSERT_EQ(view->m_nScrollX, 576);
    const int y20 = row(20);
    // With about 0 to 50 on show, 20 lies two fifths above the bottom. The limits of 1/2 and 7/10
    // enclose that row and leave out its old place at 4/5.
    EXPECT_LT(y20, a.top + 1 + h * 7 / 10);
    EXPECT_GT(y20, a.top + 1 + h / 2);
    EXPECT_GT(redAtRightEdge(y20), 0);
    // Same order as the fixture's TearDown: the window first, then the override.
    DestroyWindow(host.Handle());
    kx::SetProfileNameOverride(nullptr);
}

}  // namespace
