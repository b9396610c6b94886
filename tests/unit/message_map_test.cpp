// Message maps and window objects: dispatch through the chained tables,
// cracked handler arguments, commands and their routing, the creation hook,
// subclassing, self-deleting objects and the window procedure's exception
// barrier. Windows are driven with real messages.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "classlib/exceptions.h"
#include "classlib/module_state.h"
#include "classlib/winapp.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/view.h"
#include "classlib/wnd/wnd.h"
#include "kx_test.h"

namespace {

// Handlers log here in the order they run, and tests compare the whole list, so an extra or
// missing call fails as well as a wrong one.
std::vector<std::string> g_calls;

constexpr UINT WM_PROBE_A = WM_USER + 1;
constexpr UINT WM_PROBE_B = WM_USER + 2;
// Neither probe map has an entry for this one, so it shows where a message goes when the search
// finds nothing.
constexpr UINT WM_PROBE_UNMAPPED = WM_USER + 3;
constexpr UINT WM_PROBE_THROW = WM_USER + 4;
constexpr UINT WM_PROBE_DEFAULT = WM_USER + 5;
constexpr UINT WM_PROBE_STATE = WM_USER + 6;

// The lower half of the chain. WM_PROBE_A is mapped here and again in CProbe, while WM_SIZE and
// WM_PROBE_B are mapped only here, so one probe window shows both overriding and falling through
// to the base map.
class CBaseProbe : public CWnd {
protected:
    DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy) {
        g_calls.push_back("base size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    LRESULT OnProbeA(WPARAM, LPARAM) { return 11; }
    // Both arguments enter the result, so a lost or swapped-out one shows: 3 and 4 give 27.
    LRESULT OnProbeB(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l + 20); }
};

BEGIN_MESSAGE_MAP(CBaseProbe, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_PROBE_A, &CBaseProbe::OnProbeA)
ON_MESSAGE(WM_PROBE_B, &CBaseProbe::OnProbeB)
END_MESSAGE_MAP()

class CProbe : public CBaseProbe {
public:
    // 0 means that no message has come yet. The flag below is set once, together with this, and
    // later messages leave both alone.
    int firstMessage = 0;
    bool attachedAtFirstMessage = false;
    int createResult = 0;
    bool throwInCreate = false;

    // Overridden because it runs ahead of the map search and so sees the very first message,
    // whether or not a map has an entry for it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!firstMessage) {
            firstMessage = static_cast<int>(message);
            attachedAtFirstMessage = m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this;
        }
        return CBaseProbe::WindowProc(message, wParam, lParam);
    }

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnProbeAFirst(WPARAM, LPARAM) { return 12; }
    // Mapped after OnProbeAFirst for the same message; a result of 13 would mean that the search
    // did not stop at the first match.
    LRESULT OnProbeASecond(WPARAM, LPARAM) { return 13; }
    LRESULT OnThrow(WPARAM, LPARAM) { throw new CInvalidArgException; }
    // Default() hands on the message being handled without being given it again, so it depends on
    // the current message being remembered during the dispatch.
    LRESULT OnDefault(WPARAM, LPARAM) { return Default() + 1; }
    LRESULT OnState(WPARAM, LPARAM) { return AfxGetModuleState() == AfxGetStaticModuleState(); }
    // Offers two ways to fail a creation: an exception, or -1 as the result. Both have to end in a
    // failed Create with the object detached.
    int OnCreate(LPCREATESTRUCTA cs) {
        if (throwInCreate) throw new CInvalidArgException;
        if (CBaseProbe::OnCreate(cs) == -1) return -1;
        return createResult;
    }
    void OnMouseMove(UINT flags, CPoint point) {
        g_calls.push_back("move " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    // A scroll bar control sends its handle in lParam, while the window's own bar sends 0, which
    // arrives here as a null pointer.
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        g_calls.push_back("hscroll " + std::to_string(code) + " " + std::to_string(pos) + (bar ? " bar" : " own"));
    }
    // Comparing with this checks that the handle in wParam was turned back into the very object
    // attached to it, not into a temporary one.
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
        g_calls.push_back(std::string("cursor ") + (wnd == this ? "self " : "other ") + std::to_string(hitTest) + " " +
                          std::to_string(message));
        return TRUE;
    }
    void OnClicked() { g_calls.push_back("clicked"); }
    // The value stored through result becomes what SendMessage returns for WM_NOTIFY, here 7.
    void OnPicked(NMHDR* header, LRESULT* result) {
        g_calls.push_back("picked " + std::to_string(header->idFrom));
        *result = 7;
    }
};

// The order of the two WM_PROBE_A entries matters: the first one has to win, and exchanging them
// would change the result from 12 to 13.
BEGIN_MESSAGE_MAP(CProbe, CBaseProbe)
ON_MESSAGE(WM_PROBE_A, &CProbe::OnProbeAFirst)
ON_MESSAGE(WM_PROBE_A, &CProbe::OnProbeASecond)
ON_MESSAGE(WM_PROBE_THROW, &CProbe::OnThrow)
ON_MESSAGE(WM_PROBE_DEFAULT, &CProbe::OnDefault)
ON_MESSAGE(WM_PROBE_STATE, &CProbe::OnState)
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_HSCROLL()
ON_WM_SETCURSOR()
ON_BN_CLICKED(41, &CProbe::OnClicked)
ON_NOTIFY(NM_CLICK, 42, &CProbe::OnPicked)
END_MESSAGE_MAP()

// Counts its deletions; deletes itself after its window like a view.
class CSelfDeleting : public CWnd {
public:
    // Static, because the count must still be readable after the object is gone.
    static int s_deleted;
    ~CSelfDeleting() override { ++s_deleted; }

protected:
    // Objects of this class must come from new. Once their window is destroyed the pointer is
    // dead, and a creator may delete the object itself only if no window was made.
    void PostNcDestroy() override { delete this; }
};
int CSelfDeleting::s_deleted = 0;

// Refuses its window in WM_CREATE while keeping the self-deleting behaviour of its base, so a test
// can tell who owns the object after a failed creation.
class CFailingSelfDeleting : public CSelfDeleting {
protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA) { return -1; }
};

BEGIN_MESSAGE_MAP(CFailingSelfDeleting, CSelfDeleting)
ON_WM_CREATE()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Works for any CWnd, as a visible child of the host window with the id 7. It returns the
    // result of Create instead of asserting, because some tests expect the creation to fail.
    BOOL CreateProbe(CWnd& wnd) {
        return wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), CWnd::FromHandle(host_.Handle()),
                          7);
    }
    // A member of the fixture, so it outlives the probes that are local to a test body: those
    // destroy their windows while the parent still exists.
    kxtest::CountingWindow host_{false};
};

TEST_F(MessageMapTest, FirstEntryOfTheMostDerivedMapWinsThenTheBaseMapsServe) {
    CProbe probe;
    ASSERT_TRUE(CreateProbe(probe));
    EXPECT_EQ(probe.SendMessage(WM_PROBE_A), 12);  // not 13 (later entry), not 11 (base)
    EXPECT_EQ(probe.SendMessage(WM_PROBE_B, 3, 4), 27);
    EXPECT_EQ(probe.SendMessage(WM_PROBE_UNMAPPED, 1, 1), 0);  // the platform's default
}

TEST_F(MessageMapTest, HandlersRunInTheLibrarysModuleState) {
    CProbe probe;
    ASSERT_TRUE(CreateProbe(probe));
    // Without this check the test would prove nothing, since the handler would see the library's
    // state even if no one switched to it.
    ASSERT_NE(AfxGetModuleState(), AfxGetStaticModuleState());  // the caller's state out here
    EXPECT_EQ(probe.SendMessage(WM_PROBE_STATE), 1);
    EXPECT_NE(AfxGetModuleState(), AfxGetStaticModuleState());  // and back
}

TEST_F(MessageMapTest, StandardHandlersGetTheirArgumentsCracked) {
    CProbe probe;
    ASSERT_TRUE(CreateProbe(probe));
    // Creating a visible window already sends messages such as WM_SIZE that the handlers log, so
    // the log starts afresh here.
    g_calls.clear();
    probe.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200));
    // Mouse coordinates are signed 16-bit values. Read as unsigned, -5 would arrive as 65531.
    probe.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, 70));
    probe.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1234), 0);
    // Any window handle will do as the scroll bar, because the handler looks only at whether the
    // pointer is null.
    probe.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), reinterpret_cast<LPARAM>(host_.Handle()));
    EXPECT_EQ(probe.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(probe.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    const std::vector<std::string> expected = {
        "base size 2 300x200", "move 1 -5,70", "hscroll 5 1234 own", "hscroll 0 0 bar", "cursor self 1 512"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(MessageMapTest, ControlNotificationsMatchIdAndCode) {
    CProbe probe;
    ASSERT_TRUE(CreateProbe(probe));
    g_calls.clear();
    // A non-zero lParam marks WM_COMMAND as a control's notification; with 0 it would be a menu or
    // accelerator command.
    const LPARAM control = reinterpret_cast<LPARAM>(host_.Handle());
    probe.SendMessage(WM_COMMAND, MAKEWPARAM(41, BN_CLICKED), control);
    probe.SendMessage(WM_COMMAND, MAKEWPARAM(41, BN_DBLCLK), control);  // another code
    probe.SendMessage(WM_COMMAND, MAKEWPARAM(40, BN_CLICKED), control);  // another id
    NMHDR header = {host_.Handle(), 42, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(probe.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&header)), 7);
    header.code = static_cast<UINT>(NM_DBLCLK);
    // The id still matches but the code does not, so OnPicked does not run and the result is 0
    // instead of 7.
    EXPECT_EQ(probe.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&header)), 0);
    const std::vector<std::string> expected = {"clicked", "picked 42"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(MessageMapTest, TheObjectIsAttachedBeforeTheWindowsFirstMessage) {
    CProbe probe;
    ASSERT_TRUE(CreateProbe(probe));
    EXPECT_NE(probe.firstMessage, 0);
    EXPECT_TRUE(probe.attachedAtFirstMessage);
    EXPECT_EQ(CWnd::FromHandlePermanent(probe.m_hWnd), &probe);
    EXPECT_EQ(GetParent(probe.m_hWnd), host_.Handle());
    EXPECT_EQ(probe.GetDlgCtrlID(), 7);
}

TEST_F(MessageMapTest, AFailedCreationLeavesTheObjectDetachedAndToItsCreator) {
    CProbe refused;
    // -1 from WM_CREATE makes the system give up the window, so Create fails and the handle must
    // be cleared again.
    refused.createResult = -1;
    EXPECT_FALSE(CreateProbe(refused));
    EXPECT_EQ(refused.m_hWnd, nullptr);

    CSelfDeleting::s_deleted = 0;
    auto* failing = new CFailingSelfDeleting;
    EXPECT_FALSE(CreateProbe(*failing));
    EXPECT_EQ(CSelfDeleting::s_deleted, 0);  // no PostNcDestroy for a window that was never made
    // The object is still alive and belongs to its creator. Had the failed creation deleted it,
    // this would be a second delete; the count of 1 shows that it happens once.
    delete failing;
    EXPECT_EQ(CSelfDeleting::s_deleted, 1);
}

TEST_F(MessageMapTest, NoExceptionLeavesTheWindowProcedure) {
    CProbe probe;
    ASSERT_TRUE(CreateProbe(probe));
    EXPECT_EQ(probe.SendMessage(WM_PROBE_THROW), 0);
    EXPECT_EQ(probe.SendMessage(WM_PROBE_A), 12);  // the window goes on working

    CProbe throwing;
    throwing.throwInCreate = true;
    EXPECT_FALSE(CreateProbe(throwing));  // an exception in WM_CREATE fails the creation
    EXPECT_EQ(throwing.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, PostNcDestroyDeletesASelfDeletingObjectOnce) {
    CSelfDeleting::s_deleted = 0;
    auto* wnd = new CSelfDeleting;
    ASSERT_TRUE(CreateProbe(*wnd));
    // Copied beforehand, because wnd is deleted during DestroyWindow and must not be read
    // afterwards.
    const HWND hwnd = wnd->m_hWnd;
    DestroyWindow(host_.Handle());  // with its parent, as a host destroys its window
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CSelfDeleting::s_deleted, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(MessageMapTest, AnObjectDestroysItsWindowWhenItGoesFirst) {
    HWND hwnd;
    {
        CProbe probe;
        ASSERT_TRUE(CreateProbe(probe));
        hwnd = probe.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

// Tells the two procedures apart by counting: what the map takes never reaches the old procedure,
// and everything else arrives there once. After unsubclassing, WM_PROBE_A reaches it too, which
// raises its count from 0 to 1.
TEST_F(MessageMapTest, SubclassedWindowKeepsItsOldProcedureAsTheDefault) {
    kxtest::CountingWindow other(false);
    CProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(other.Handle()));
    EXPECT_EQ(probe.SendMessage(WM_PROBE_A), 12);
    EXPECT_EQ(other.Count(WM_PROBE_A), 0);  // taken by the map
    probe.SendMessage(WM_PROBE_UNMAPPED);
    EXPECT_EQ(other.Count(WM_PROBE_UNMAPPED), 1);  // not in the map: the old procedure
    probe.SendMessage(WM_PROBE_DEFAULT);
    EXPECT_EQ(other.Count(WM_PROBE_DEFAULT), 1);  // Default() from a handler: the old procedure
    EXPECT_EQ(probe.UnsubclassWindow(), other.Handle());
    SendMessageA(other.Handle(), WM_PROBE_A, 0, 0);
    EXPECT_EQ(other.Count(WM_PROBE_A), 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(other.Handle()), nullptr);
}

TEST_F(MessageMapTest, ForeignHandlesGetOneTemporaryObjectWhileLocked) {
    // Declared first so that it is still in force at the last use of temp; the test relies on the
    // same pointer coming back for the same handle.
    CTempMapLock lock;
    CWnd* temp = CWnd::FromHandle(host_.Handle());
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, host_.Handle());
    EXPECT_EQ(CWnd::FromHandle(host_.Handle()), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(host_.Handle()), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

// Commands: handlers, update handlers and the routing of a frame.

struct RecordingCmdUI : CCmdUI {
    explicit RecordingCmdUI(UINT id) : CCmdUI(id) {}
    // Calls the base as well, so recording the state does not replace what the base does with it.
    void Enable(BOOL on) override {
        CCmdUI::Enable(on);
        enabled = on;
    }
    void SetCheck(int check) override { checked = check; }
    // -1 means never called, which keeps "left alone" apart from "disabled" (0) and "unchecked"
    // (0).
    int enabled = -1;
    int checked = -1;
};

// The handlers overlap on purpose. The view, the frame and the application all map the first id,
// the frame and the application the second, only the application the third, and none the last. The
// handler that logs therefore shows where the route stopped.
constexpr UINT ID_VIEW_ONLY = 31001, ID_FRAME_TOO = 31002, ID_APP_TOO = 31003, ID_NOBODY = 31004;

class CRouteView : public CView {
public:
    void OnDraw(CDC*) override {}

protected:
    DECLARE_MESSAGE_MAP()
    void OnViewCmd() { g_calls.push_back("view"); }
    // Sets only the check mark, so the enabled state stays at -1 and shows that nothing else
    // touched it.
    void OnUpdateViewCmd(CCmdUI* ui) { ui->SetCheck(1); }
};

BEGIN_MESSAGE_MAP(CRouteView, CView)
ON_COMMAND(ID_VIEW_ONLY, &CRouteView::OnViewCmd)
ON_UPDATE_COMMAND_UI(ID_VIEW_ONLY, &CRouteView::OnUpdateViewCmd)
END_MESSAGE_MAP()

class CRouteFrame : public CFrameWnd {
protected:
    DECLARE_MESSAGE_MAP()
    void OnFrameCmd() { g_calls.push_back("frame"); }
};

BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
ON_COMMAND(ID_VIEW_ONLY, &CRouteFrame::OnFrameCmd)
ON_COMMAND(ID_FRAME_TOO, &CRouteFrame::OnFrameCmd)
END_MESSAGE_MAP()

class CRouteApp : public CWinApp {
public:
    CRouteApp() : CWinApp("RouteApp") {}

protected:
    DECLARE_MESSAGE_MAP()
    void OnAppCmdRange(UINT id) { g_calls.push_back("app " + std::to_string(id)); }
};

// The range includes both ends, 31001 to 31003, so the application could take the view's and the
// frame's commands too if the route ever reached it first.
BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
ON_COMMAND_RANGE(ID_VIEW_ONLY, ID_APP_TOO, &CRouteApp::OnAppCmdRange)
END_MESSAGE_MAP()

class CommandRouting : public MessageMapTest {
protected:
    // The order counts: the frame needs its window before it can be the view's parent, and the
    // view needs its own before it becomes the active one. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override {
        MessageMapTest::SetUp();
        frame_ = new CRouteFrame;
        ASSERT_TRUE(frame_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                                   CWnd::FromHandle(host_.Handle())));
        view_ = new CRouteView;
        // The id of the first pane is what lets the frame find this child and size it to its
        // client area.
        ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame_,
                                  AFX_IDW_PANE_FIRST));
        frame_->SetActiveView(view_, FALSE);
    }
    // Notification code and lParam are both 0, as in a menu command, so the message is routed and
    // not treated as coming from a control.
    void Command(UINT id) { frame_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // No test passes it to the frame: constructing it is enough for the routing to find it as the
    // last stop.
    CRouteApp app_;
    CRouteFrame* frame_ = nullptr;  // both delete themselves with the host window
    CRouteView* view_ = nullptr;
};

TEST_F(CommandRouting, ACommandGoesToTheActiveViewThenTheFrameThenTheApplication) {
    Command(ID_VIEW_ONLY);
    Command(ID_FRAME_TOO);
    Command(ID_APP_TOO);
    Command(ID_NOBODY);
    const std::vector<std::string> expected = {"view", "frame", "app " + std::to_string(ID_APP_TOO)};
    EXPECT_EQ(g_calls, expected);

    // Without an active view the frame comes first.
    g_calls.clear();
    // The view's window still exists; it only stops being the active view, and that alone takes it
    // off the route.
    frame_->SetActiveView(nullptr, FALSE);
    Command(ID_VIEW_ONLY);
    EXPECT_EQ(g_calls, std::vector<std::string>{"frame"});
}

// DoUpdate returns TRUE only for a real update handler. Otherwise it looks for a command handler
// along the same route and, if asked to, enables or disables the item by whether one was found.
TEST_F(CommandRouting, UpdateRequestsFollowTheSameRoute) {
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL handled;
        int enabled;
        int checked;
    };
    const Case cases[] = {
        {ID_VIEW_ONLY, TRUE, TRUE, -1, 1},   // the view's update handler
        {ID_FRAME_TOO, TRUE, FALSE, 1, -1},  // no update handler, a command handler: enabled
        {ID_APP_TOO, TRUE, FALSE, 1, -1},    // the application's command handler counts too
        {ID_NOBODY, TRUE, FALSE, 0, -1},     // no handler at all: disabled
        {ID_NOBODY, FALSE, FALSE, -1, -1},   // left alone when asked to
    };
    for (const Case& c : cases) {
        RecordingCmdUI ui(c.id);
        EXPECT_EQ(ui.DoUpdate(frame_, c.disableIfNoHandler), c.handled) << c.id;
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
        EXPECT_EQ(ui.checked, c.checked) << c.id;
    }
    EXPECT_TRUE(g_calls.empty());  // asking runs no command
}

TEST_F(CommandRouting, TheViewLeavesItsFrameWhenItsWindowGoes) {
    // The view deletes itself with its window, so view_ must not be used after this. The frame has
    // to drop its own pointer, or the next command would go to a deleted object.
    view_->DestroyWindow();
    EXPECT_EQ(frame_->GetActiveView(), nullptr);
    Command(ID_VIEW_ONLY);
    EXPECT_EQ(g_calls, std::vector<std::string>{"frame"});
}

TEST_F(CommandRouting, TheFramesPaneFillsItsClientArea) {
    // The view was created 10 x 10, so it can match the client area only if the frame lays it out
    // again when its size changes.
    frame_->MoveWindow(0, 0, 320, 240);
    RECT client, pane;
    GetClientRect(frame_->m_hWnd, &client);
    GetWindowRect(view_->m_hWnd, &pane);
    // GetWindowRect gives screen coordinates. Treating the rectangle as two points converts both
    // corners to the frame's client coordinates, where a pane that fills it starts at 0,0.
    MapWindowPoints(nullptr, frame_->m_hWnd, reinterpret_cast<POINT*>(&pane), 2);
    EXPECT_EQ(pane.left, 0);
    EXPECT_EQ(pane.top, 0);
    EXPECT_EQ(pane.right, client.right);
    EXPECT_EQ(pane.bottom, client.bottom);
    // The frame is a child window without a border, so its client area is as wide as the window;
    // this also rules out a match between two sizes that never changed.
    EXPECT_EQ(client.right, 320);
}

}  // namespace
