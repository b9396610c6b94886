// Scroll views, static splitters and the trend window's objects, made in real
// windows and driven with real messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "classlib/gdi/dc.h"
#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/scroll_view.h"
#include "classlib/wnd/splitter_wnd.h"
#include "host/host_state.h"
#include "kurvex.h"
#include "kx_test.h"

namespace {

// Calls LayoutSplitterPanes on plain size arrays with bars 7 wide, so the arithmetic is checked
// without a window. Panes are served in order, each bar takes its width after its pane, and no
// size goes below 0.
TEST(SplitterLayout, PanesTakeTheirIdealSizesAndTheLastTheRest) {
    struct Case {
        std::vector<int> ideal;
        int space;
        std::vector<int> expected;
    };
    // The first row gives 600 - 150 - 7 = 443 to the last pane. In the row with 400 and three
    // panes, 300 and a bar leave 93, so the middle pane gets 93 - 7 = 86 and the last one 0. A
    // single pane has no bar and takes the whole 120.
    const Case cases[] = {
        {{150, 150}, 600, {150, 443}},
        {{150, 150}, 157, {150, 0}},
        {{150, 150}, 100, {93, 0}},  // the bar keeps its place
        {{150, 150}, 3, {0, 0}},
        {{150, 150}, 0, {0, 0}},
        {{100, 50, 0}, 400, {100, 50, 236}},
        {{300, 300, 0}, 400, {300, 86, 0}},
        {{0}, 120, {120}},
    };
    for (const Case& c : cases) {
        std::vector<CSplitterPaneSize> panes(c.ideal.size());
        for (size_t i = 0; i < panes.size(); ++i) panes[i].nIdealSize = c.ideal[i];
        LayoutSplitterPanes(panes, c.space, 7);
        std::vector<int> sizes;
        for (const CSplitterPaneSize& p : panes) sizes.push_back(p.nCurSize);
        EXPECT_EQ(sizes, c.expected) << "space " << c.space;
    }
}

// Counted over all probe views, whichever window they sit in. Being global it outlives a test, so
// SplitterTest::SetUp sets it back to 0.
int g_initialUpdates = 0;

// The smallest scroll view that CreateView can make from its run-time class, which is why it needs
// DECLARE_DYNCREATE. The using declarations let the tests read the page and line steps directly.
class CProbeView : public CScrollView {
    DECLARE_DYNCREATE(CProbeView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override {
        ++g_initialUpdates;
        CScrollView::OnInitialUpdate();
    }
    using CScrollView::m_lineDev;
    using CScrollView::m_pageDev;
};
IMPLEMENT_DYNCREATE(CProbeView, CScrollView)

// A view whose window refuses to be made; counts its objects' deletions.
class CRefusingView : public CProbeView {
    DECLARE_DYNCREATE(CRefusingView)
public:
    // Static because the object is already gone when the test asks. The test resets it itself, as
    // SetUp does not.
    static int s_deleted;
    ~CRefusingView() override { ++s_deleted; }

protected:
    // The map routes WM_CREATE to OnCreate, whose -1 makes Windows destroy the new window and fail
    // the creation. The failure thus comes after the C++ object exists, when its deletion is
    // somebody's duty.
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA) { return -1; }
};
IMPLEMENT_DYNCREATE(CRefusingView, CProbeView)
BEGIN_MESSAGE_MAP(CRefusingView, CProbeView)
ON_WM_CREATE()
END_MESSAGE_MAP()
int CRefusingView::s_deleted = 0;

// Can be created from its run-time class like a view but does not derive from CWnd, so only a
// check of the class's kind can turn it down.
class CNotAWindow : public CObject {
    DECLARE_DYNCREATE(CNotAWindow)
};
IMPLEMENT_DYNCREATE(CNotAWindow, CObject)

class SplitterTest : public ::testing::Test {
protected:
    // The frame is a visible child of 400 by 300, and the pane positions expected in the tests
    // follow from that size. It must come from new because it deletes itself when its window goes.
    void SetUp() override {
        g_initialUpdates = 0;
        MoveWindow(host_.Handle(), 0, 0, 700, 500, FALSE);
        frame_ = new CFrameWnd;
        ASSERT_TRUE(frame_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300),
                                   CWnd::FromHandle(host_.Handle())));
    }
    // Members are destroyed in reverse order, so the splitter goes first, while the host and frame
    // windows still exist. The host goes last and takes the frame with it.
    kxtest::CountingWindow host_{true};
    CFrameWnd* frame_ = nullptr;  // deletes itself with the host window
    CSplitterWnd splitter_;
};

// Builds a 2 by 2 splitter and checks identity, control IDs, initial updates and the final
// placing. The null context means that CreateView has nothing but the run-time class to go by.
TEST_F(SplitterTest, ViewsMadeByRunTimeClassSitInTheirPanesAndGetOneInitialUpdate) {
    ASSERT_TRUE(splitter_.CreateStatic(frame_, 2, 2));
    EXPECT_EQ(GetDlgCtrlID(splitter_.m_hWnd), static_cast<int>(AFX_IDW_PANE_FIRST));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            ASSERT_TRUE(splitter_.CreateView(row, col, RUNTIME_CLASS(CProbeView), CSize(100, 80), nullptr));
            CWnd* pane = splitter_.GetPane(row, col);
            ASSERT_NE(pane, nullptr);
            EXPECT_TRUE(pane->IsKindOf(RUNTIME_CLASS(CProbeView)));
            // Rows are 16 IDs apart: pane (0, 1) is 0xE901 and pane (1, 1) is 0xE911.
            EXPECT_EQ(pane->GetDlgCtrlID(), static_cast<int>(0xE900 + 16 * row + col));
        }
    }
    EXPECT_EQ(g_initialUpdates, 4);
    EXPECT_FALSE(splitter_.CreateView(0, 0, RUNTIME_CLASS(CProbeView), CSize(10, 10), nullptr));  // taken
    EXPECT_FALSE(splitter_.CreateView(2, 0, RUNTIME_CLASS(CProbeView), CSize(10, 10), nullptr));  // no such pane
    // The count must not have moved: a refused call sends no initial update, neither to a new view
    // nor to the one already in the pane.
    EXPECT_EQ(g_initialUpdates, 4);
    // The splitter is the frame's pane and fills it; the panes fill the splitter.
    RECT rc;
    GetWindowRect(splitter_.GetPane(1, 1)->m_hWnd, &rc);
    // A RECT is two POINTs in a row, hence the count of 2. This turns screen coordinates into the
    // splitter's own.
    MapWindowPoints(nullptr, splitter_.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // Column 0 is 100 wide and row 0 is 80 high, so after a bar of 7 the last pane starts at (107,
    // 87). It then runs to the frame's full 400 by 300, whatever its ideal size.
    EXPECT_EQ(rc.left, 107);
    EXPECT_EQ(rc.top, 87);
    EXPECT_EQ(rc.right, 400);
    EXPECT_EQ(rc.bottom, 300);
    // The minimum starts at -1 so that the 0 expected below must have been written by
    // GetColumnInfo.
    int current = 0, minimum = -1;
    splitter_.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 100);
    EXPECT_EQ(minimum, 0);
}

TEST_F(SplitterTest, AClassThatIsNoWindowMakesNoPane) {
    ASSERT_TRUE(splitter_.CreateStatic(frame_, 1, 2));
    EXPECT_FALSE(splitter_.CreateView(0, 0, RUNTIME_CLASS(CNotAWindow), CSize(10, 10), nullptr));
    EXPECT_EQ(splitter_.GetPane(0, 0), nullptr);
    // The refusal must leave the pane free: the same place takes a proper view afterwards.
    EXPECT_TRUE(splitter_.CreateView(0, 0, RUNTIME_CLASS(CProbeView), CSize(10, 10), nullptr));
}

// Ownership when creation fails: the view is deleted exactly once, so it is neither leaked nor
// deleted a second time by the caller, and no initial update is sent.
TEST_F(SplitterTest, AViewThatFailsIsDeletedOnceAndLeavesNoPane) {
    ASSERT_TRUE(splitter_.CreateStatic(frame_, 1, 2));
    CRefusingView::s_deleted = 0;
    EXPECT_FALSE(splitter_.CreateView(0, 1, RUNTIME_CLASS(CRefusingView), CSize(10, 10), nullptr));
    EXPECT_EQ(CRefusingView::s_deleted, 1);
    // 0xE901 is the ID pane (0, 1) would have had, so this looks for a window left behind.
    EXPECT_EQ(::GetDlgItem(splitter_.m_hWnd, 0xE901), nullptr);
    EXPECT_EQ(g_initialUpdates, 0);

    // A frame whose context names such a view is not made either, and deletes the view once.
    CCreateContext context;
    // The frame makes the view named here during its own creation, so the view's failure has to
    // travel up and fail the frame too. The deletion count goes on from 1 to 2.
    context.m_pNewViewClass = RUNTIME_CLASS(CRefusingView);
    auto* frame = new CFrameWnd;
    EXPECT_FALSE(frame->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), CWnd::FromHandle(host_.Handle()),
                               nullptr, 0, &context));
    EXPECT_EQ(CRefusingView::s_deleted, 2);
    delete frame;  // a failed creation leaves the frame to its creator
}

TEST_F(SplitterTest, TheBarStopsAtThePanesMinimum) {
    ASSERT_TRUE(splitter_.CreateStatic(frame_, 1, 2));
    ASSERT_TRUE(splitter_.CreateView(0, 0, RUNTIME_CLASS(CProbeView), CSize(150, 150), nullptr));
    ASSERT_TRUE(splitter_.CreateView(0, 1, RUNTIME_CLASS(CProbeView), CSize(150, 150), nullptr));
    // Sets an ideal width of 150 and a minimum of 60. RecalcLayout has to follow for the bar to
    // stand at x = 150, where the mouse button goes down.
    splitter_.SetColumnInfo(0, 150, 60);
    splitter_.RecalcLayout();
    splitter_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
    // Letting go at x = 10 asks for a column far narrower than allowed, so the width is held at
    // the minimum of 60.
    splitter_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 20));
    int current = 0, minimum = 0;
    splitter_.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 60);
}

// Adds one scroll view of 300 by 200 directly in the frame. The splitter of the base fixture is
// never created here.
class ScrollViewTest : public SplitterTest {
protected:
    void SetUp() override {
        SplitterTest::SetUp();
        view_ = new CProbeView;
        ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame_, 5));
        view_->MoveWindow(0, 0, 300, 200);
    }
    SCROLLINFO Bar(int bar) {
        // Zeroed first, so that a field the query does not fill reads as 0 and not as whatever was
        // on the stack.
        SCROLLINFO info = {};
        view_->GetScrollInfo(bar, &info);
        return info;
    }
    CProbeView* view_ = nullptr;
};

TEST_F(ScrollViewTest, BarsCoverTheTotalSizeWithAPageOfTheClientSize) {
    view_->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    RECT client;
    GetClientRect(view_->m_hWnd, &client);
    EXPECT_TRUE(view_->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(view_->GetStyle() & WS_VSCROLL);
    // nMax is the last position and not the count: 1000 units run from 0 to 999.
    EXPECT_EQ(Bar(SB_HORZ).nMax, 999);
    EXPECT_EQ(Bar(SB_VERT).nMax, 799);
    EXPECT_EQ(Bar(SB_HORZ).nPage, static_cast<UINT>(client.right));
    EXPECT_EQ(Bar(SB_VERT).nPage, static_cast<UINT>(client.bottom));
    EXPECT_LT(client.right, 300);  // the bars took their room

    // A total that fits needs no bars.
    view_->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_FALSE(view_->GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(view_->GetStyle() & WS_VSCROLL);
}

TEST_F(ScrollViewTest, ScrollingStepsByLineAndPageAndStopsAtTheEnds) {
    struct Case {
        SIZE page, line;
        SIZE expectPage, expectLine;
    };
    // A zero size is replaced for each axis on its own. In the third row the width keeps its page
    // of 50 and gets a line of 50 / 10 = 5, while the height gets a page of 800 / 10 = 80 and
    // keeps its line of 3.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {100, 80}, {10, 8}},  // a tenth of the total, a tenth of the page
        {{50, 40}, {5, 4}, {50, 40}, {5, 4}},
        {{50, 0}, {0, 3}, {50, 80}, {5, 3}},
    };
    for (const Case& c : cases) {
        // The case before leaves the view one page to the right, and the positions expected below
        // count from the origin.
        view_->ScrollToPosition(CPoint(0, 0));
        view_->SetScrollSizes(MM_TEXT, CSize(1000, 800), c.page, c.line);
        EXPECT_EQ(CSize(view_->m_pageDev), CSize(c.expectPage));
        EXPECT_EQ(CSize(view_->m_lineDev), CSize(c.expectLine));
        view_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        view_->SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
        // One line down and one page right: the first case ends at (100, 8).
        EXPECT_EQ(view_->GetDeviceScrollPosition(), CPoint(c.expectPage.cx, c.expectLine.cy));
        view_->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        // The first line up returns to 0; the second has nowhere to go and must not make the
        // position negative.
        view_->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(view_->GetDeviceScrollPosition().y, 0);
    }
    // The thumb's position travels in the high word of wParam.
    view_->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 321), 0);
    EXPECT_EQ(view_->GetDeviceScrollPosition().x, 321);
    view_->SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view_->GetDeviceScrollPosition().x, view_->GetScrollLimit(SB_HORZ));
    // The furthest position is where the page's end meets the total's end, so it is the total less
    // one page and not nMax.
    EXPECT_EQ(view_->GetScrollLimit(SB_HORZ), 1000 - static_cast<int>(Bar(SB_HORZ).nPage));
    EXPECT_FALSE(view_->OnScrollBy(CSize(5, 0)));  // at the end already
}

// A viewport origin of minus the scroll position brings the logical point (120, 30) to the
// client's corner. Memory DCs are enough, since only the origin and the mapping mode are read.
TEST_F(ScrollViewTest, TheDcsOriginFollowsTheScrollPositionExceptWhenPrinting) {
    view_->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    view_->ScrollToPosition(CPoint(120, 30));
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(120, 30));
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    view_->OnPrepareDC(&screen);
    EXPECT_EQ(screen.GetViewportOrg(), CPoint(-120, -30));
    CDC printer;
    ASSERT_TRUE(printer.CreateCompatibleDC(nullptr));
    // Set by hand to stand for a print job; the view's scroll position is still (120, 30), yet the
    // origin has to stay at 0.
    printer.m_bPrinting = TRUE;
    view_->OnPrepareDC(&printer);
    EXPECT_EQ(printer.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(printer.GetMapMode(), MM_TEXT);
}

// The trend window's objects as KurvexCreateWindow leaves them.
class TrendWindowObjects : public ::testing::Test {
protected:
    // Destroys the window while the profile override still holds, then undoes the two global
    // settings, which would otherwise reach later tests.
    void TearDown() override {
        DestroyWindow(host_.Handle());
        g_TrendMemory.m_bFrozen = FALSE;
        kx::SetProfileNameOverride(nullptr);
    }
    // Points the profile at a file in a temporary directory, so the tests neither read nor change
    // a real one. The directory is declared first and therefore outlives the application object
    // and the host.
    void SetUp() override { kx::SetProfileNameOverride(dir_.File("Kurvex.INI").c_str()); }
    kxtest::TempDir dir_;
    CWinApp app_;  // the exports' profile
    kxtest::CountingWindow host_{true};
};

TEST_F(TrendWindowObjects, TheSplittersPanesHoldTheTableAndTheGraphLinkedToEachOtherAndTheLiveStore) {
    // Nothing destroys the window between the rounds, so the second call of KurvexCreateWindow
    // meets the first one's window in the same host. All the links must hold after either call.
    for (BOOL frozen : {FALSE, TRUE}) {
        g_TrendMemory.m_bFrozen = frozen;  // after an import or a stopped recording
        ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
        ASSERT_NE(g_pFrame, nullptr);
        EXPECT_EQ(GetParent(g_pFrame->m_hWnd), host_.Handle());
        ASSERT_NE(g_pSplitter, nullptr);
        // GetDlgItem searches direct children only, so this finds the splitter and not the table,
        // whose pane (0, 0) bears the same ID one level down.
        EXPECT_EQ(::GetDlgItem(g_pFrame->m_hWnd, 0xE900), g_pSplitter->m_hWnd);
        ASSERT_TRUE(g_pSplitter->GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CTrendTextView)));
        ASSERT_TRUE(g_pSplitter->GetPane(0, 1)->IsKindOf(RUNTIME_CLASS(CTrendGrafView)));
        EXPECT_EQ(g_pSplitter->GetPane(0, 0), g_pTextView);
        EXPECT_EQ(g_pSplitter->GetPane(0, 1), g_pGrafView);
        EXPECT_EQ(g_pGrafView->m_pTextView, g_pTextView);
        EXPECT_EQ(g_pTextView->m_pGrafView, g_pGrafView);
        EXPECT_EQ(g_pGrafView->m_pMemory, &g_TrendMemory) << "frozen " << frozen;
        EXPECT_EQ(g_pTextView->m_pMemory, &g_TrendMemory) << "frozen " << frozen;
        // The graph keeps both bars, the horizontal one disabled until zoomed.
        EXPECT_TRUE(g_pGrafView->GetStyle() & WS_VSCROLL);
        EXPECT_TRUE(g_pGrafView->GetStyle() & WS_HSCROLL);
    }
}

// Destroying a window sends its children their messages before DestroyWindow returns, so the
// pointers can be checked at once, without a message loop.
TEST_F(TrendWindowObjects, DestroyingTheHostsWindowClearsEveryPointer) {
    ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
    DestroyWindow(host_.Handle());
    EXPECT_EQ(g_pFrame, nullptr);
    EXPECT_EQ(g_pSplitter, nullptr);
    EXPECT_EQ(g_pTextView, nullptr);
    EXPECT_EQ(g_pGrafView, nullptr);
}

TEST_F(TrendWindowObjects, TheGraphHasTheFocusAndClickingTheTableKeepsItActive) {
    SetActiveWindow(host_.Handle());
    ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
    KurvexMoveWindow(0, 0, 400, 300);
    EXPECT_EQ(GetFocus(), g_pGrafView->m_hWnd);  // given at the initial update
    // The focus is moved away before each click, so that finding it on the graph again proves the
    // click brought it there.
    SetFocus(host_.Handle());
    // WM_MOUSEACTIVATE carries the hit-test code in the low word and the mouse message in the high
    // word; wParam is the top-level window.
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    SendMessageA(g_pTextView->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host_.Handle()), click);
    EXPECT_EQ(g_pFrame->GetActiveView(), g_pGrafView);
    EXPECT_EQ(GetFocus(), g_pGrafView->m_hWnd);
    SetFocus(host_.Handle());
    SendMessageA(g_pGrafView->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host_.Handle()), click);
    EXPECT_EQ(g_pFrame->GetActiveView(), g_pGrafView);
    EXPECT_EQ(GetFocus(), g_pGrafView->m_hWnd);  // active already: the focus comes back
}

TEST_F(TrendWindowObjects, AViewGoingOnItsOwnTakesItsPointersWithIt) {
    ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
    // Local copies, because the globals are cleared as the views go. Neither copy is used once its
    // own view has been destroyed.
    CTrendGrafView* graph = g_pGrafView;
    CTrendTextView* table = g_pTextView;
    table->DestroyWindow();
    EXPECT_EQ(graph->m_pTextView, nullptr);
    EXPECT_EQ(g_pTextView, nullptr);
    EXPECT_EQ(g_pGrafView, graph);
    // KurvexHardReset answers 1 while the graph exists, even without its table, and 0 once the
    // graph is gone.
    EXPECT_EQ(KurvexHardReset(), 1);
    graph->DestroyWindow();
    EXPECT_EQ(g_pGrafView, nullptr);
    EXPECT_EQ(KurvexHardReset(), 0);
    // Here 0 goes with a move that took place, as the width of 300 read back below shows.
    EXPECT_EQ(KurvexMoveWindow(0, 0, 300, 200), 0);  // the frame is still there
    RECT rc;
    GetWindowRect(g_pFrame->m_hWnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 300);
}

}  // namespace
