// The trend window in a window of the host, through the exports: its window
// tree, its panes after moves and after the bar is dragged with the mouse, the
// host destroying its window, and unloading the library with windows made.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "kurvex.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "memory_surface.h"
#include "view_commands.h"

namespace {

constexpr int kPaneFirst = 0xE900;
constexpr int kBar = 7;  // the splitter's bar between the table and the graph

// A host's top-level window, large enough for the moves below.
class HostWindow {
public:
    HostWindow() : window_(true) { MoveWindow(window_.Handle(), 0, 0, 1100, 700, FALSE); }
    HWND Handle() const { return window_.Handle(); }

private:
    kxtest::CountingWindow window_;
};

struct TrendTree {
    HWND frame = nullptr, splitter = nullptr, table = nullptr, graph = nullptr;
};

TrendTree FindTree(HWND host) {
    TrendTree t;
    t.frame = GetWindow(host, GW_CHILD);
    if (!t.frame) return t;
    t.splitter = GetDlgItem(t.frame, kPaneFirst);
    if (!t.splitter) return t;
    t.table = GetDlgItem(t.splitter, kPaneFirst);
    t.graph = GetDlgItem(t.splitter, kPaneFirst + 1);
    return t;
}

// A window's rectangle in its parent's client coordinates.
RECT InParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void ExpectRect(HWND hwnd, int left, int top, int right, int bottom, const std::string& what) {
    const RECT r = InParent(hwnd);
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
}

class TrendWindow : public kxtest::LibraryTest {
protected:
    TrendWindow() : LibraryTest(1700000000u) {}
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_EQ(KurvexCreate(100, 4, 4), 1);
        ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
        tree_ = FindTree(host_.Handle());
        ASSERT_NE(tree_.graph, nullptr);
    }
    void Drag(int fromX, int toX, int y = 100) {
        SendMessageA(tree_.splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, y));
        SendMessageA(tree_.splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((fromX + toX) / 2, y));
        SendMessageA(tree_.splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, y));
        SendMessageA(tree_.splitter, WM_LBUTTONUP, 0, MAKELPARAM(toX, y));
    }

    HostWindow host_;
    TrendTree tree_;
};

TEST_F(TrendWindow, AFrameInTheHostsWindowHoldsASplitterWithTheTableLeftAndTheGraphRight) {
    EXPECT_EQ(GetParent(tree_.frame), host_.Handle());
    EXPECT_TRUE(GetWindowLongA(tree_.frame, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(tree_.splitter), tree_.frame);
    EXPECT_EQ(GetDlgCtrlID(tree_.splitter), kPaneFirst);
    EXPECT_EQ(GetParent(tree_.table), tree_.splitter);
    EXPECT_EQ(GetParent(tree_.graph), tree_.splitter);
    EXPECT_EQ(GetWindow(tree_.frame, GW_CHILD), tree_.splitter);  // the frame's one child
    // The frame starts empty; the host places it.
    ExpectRect(tree_.frame, 0, 0, 0, 0, "frame before the first move");
    // Only the graph answers the graph's commands: the hard reset reports it.
    EXPECT_EQ(KurvexHardReset(), 1);
}

TEST_F(TrendWindow, PanesFollowTheHostsMoves) {
    struct Move {
        int x, y, cx, cy;
        int tableRight, graphLeft;
    };
    const Move moves[] = {
        {0, 0, 600, 400, 150, 150 + kBar},  // the table keeps its 150 pixels
        {20, 30, 1000, 300, 150, 150 + kBar},
        {5, 5, 200, 100, 150, 150 + kBar},  // a narrow graph
        {0, 0, 100, 50, 100 - kBar, 100},   // the table gives way, the graph has nothing
        {0, 0, 600, 400, 150, 150 + kBar},  // and both come back
    };
    for (const Move& m : moves) {
        const std::string what = std::to_string(m.cx) + "x" + std::to_string(m.cy);
        EXPECT_EQ(KurvexMoveWindow(m.x, m.y, m.cx, m.cy), 0);
        ExpectRect(tree_.frame, m.x, m.y, m.x + m.cx, m.y + m.cy, what + " frame");
        ExpectRect(tree_.splitter, 0, 0, m.cx, m.cy, what + " splitter");
        ExpectRect(tree_.table, 0, 0, m.tableRight, m.cy, what + " table");
        ExpectRect(tree_.graph, m.graphLeft, 0, m.cx, m.cy, what + " graph");
    }
}

TEST_F(TrendWindow, TheBarDraggedWithTheMouseResizesBothPanes) {
    KurvexMoveWindow(0, 0, 600, 400);
    Drag(153, 253);  // taken 3 pixels into the bar
    ExpectRect(tree_.table, 0, 0, 250, 400, "table after the drag");
    ExpectRect(tree_.graph, 250 + kBar, 0, 600, 400, "graph after the drag");
    EXPECT_NE(GetCapture(), tree_.splitter);  // released at the button's release

    // A later move keeps the width the user gave the table.
    KurvexMoveWindow(0, 0, 800, 300);
    ExpectRect(tree_.table, 0, 0, 250, 300, "table after a move");

    // Beyond the right edge the graph shrinks to nothing; back to the left edge the table does.
    Drag(253, 900);
    ExpectRect(tree_.table, 0, 0, 800 - kBar, 300, "table pushing the graph out");
    ExpectRect(tree_.graph, 800, 0, 800, 300, "graph pushed out");
    Drag(800 - kBar + 1, -40);
    ExpectRect(tree_.table, 0, 0, 0, 300, "table pushed out");
    ExpectRect(tree_.graph, kBar, 0, 800, 300, "graph after the table was pushed out");
}

TEST_F(TrendWindow, MouseMovesWithoutAGripOnTheBarChangeNothing) {
    KurvexMoveWindow(0, 0, 600, 400);
    SendMessageA(tree_.splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 100));
    SendMessageA(tree_.splitter, WM_LBUTTONUP, 0, MAKELPARAM(300, 100));
    ExpectRect(tree_.table, 0, 0, 150, 400, "table");
}

// Every host-interface export after the host destroyed its window: none may
// touch the gone windows, and the commands answer as without a graph view.
TEST_F(TrendWindow, EveryExportIsSafeAfterTheHostDestroyedItsWindow) {
    KurvexMoveWindow(0, 0, 600, 400);
    DestroyWindow(host_.Handle());
    EXPECT_FALSE(IsWindow(tree_.graph));
    kxtest::MessageBoxSeam boxes;
    const std::string file = dir_.File("after.csv");

    kxtest::ExpectViewCommandsWithoutAWindow();
    const float analog[4] = {1, 2, 3, 4};
    const short digital[4] = {1, 0, 1, 0};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(KurvexCycle(analog, digital), 0);
    EXPECT_EQ(KurvexConfig(-1, 0, 0), 0);
    EXPECT_EQ(KurvexConfigAnalog(0, 1, "Level", 0x00FF00, 0, 10), 0);
    EXPECT_EQ(KurvexConfigDigital(0, 1, "Pump", 0x0000FF), 0);
    EXPECT_EQ(KurvexChangeCycle(200), 0);
    EXPECT_EQ(KurvexReset(), 0);  // no graph view: no question
    EXPECT_EQ(KurvexHardReset(), 0);
    EXPECT_EQ(KurvexGetInstance(), KurvexGetInstance());
    KurvexGetScaleLeft();
    KurvexGetScaleRight();
    EXPECT_NE(KurvexGetName(), nullptr);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 4);
    EXPECT_EQ(KurvexGetChannelsDigital(), 4);
    KurvexGetCycleTime();
    KurvexGetAbsTime();
    KurvexGetSamples();
    KurvexGetCycle();
    KurvexGetAnalogColor(0);
    KurvexGetDigitalColor(0);
    KurvexGetAnalogMin(0);
    KurvexGetAnalogMax(0);
    KurvexGetAnalogVisible(0);
    KurvexGetDigitalVisible(0);
    EXPECT_NE(KurvexGetAnalogName(0), nullptr);
    EXPECT_NE(KurvexGetDigitalName(0), nullptr);
    short digitalOut[22] = {};
    EXPECT_EQ(KurvexGetDigital(digitalOut), 0);
    float analogIn[12] = {};
    EXPECT_EQ(KurvexGetAnalog(analogIn), 0);
    EXPECT_EQ(KurvexExport(file.c_str()), 0);
    EXPECT_EQ(KurvexExportTrendByType(file.c_str(), "%Tarvik Trend%\n"), 0);
    EXPECT_EQ(KurvexImport(file.c_str()), 0);
    EXPECT_EQ(KurvexCreate(100, 4, 4), 2);
    EXPECT_EQ(KurvexGetPause(), 0);

    // A new host window gets a new trend window.
    HostWindow second;
    EXPECT_EQ(KurvexCreateWindow(second.Handle()), 0);
    EXPECT_NE(FindTree(second.Handle()).graph, nullptr);
    EXPECT_EQ(KurvexHardReset(), 1);
}

TEST_F(TrendWindow, ASecondWindowLeavesTheFirstAndAFailedOneLeavesNoPointer) {
    HostWindow second;
    EXPECT_EQ(KurvexCreateWindow(second.Handle()), 0);
    const TrendTree newer = FindTree(second.Handle());
    ASSERT_NE(newer.graph, nullptr);
    EXPECT_TRUE(IsWindow(tree_.graph));  // the first one stays
    KurvexMoveWindow(0, 0, 400, 300);
    ExpectRect(newer.frame, 0, 0, 400, 300, "the newer frame moves");
    ExpectRect(tree_.frame, 0, 0, 0, 0, "the first frame stays");

    // Destroying the first window leaves the pointers at the second.
    DestroyWindow(tree_.frame);
    EXPECT_EQ(KurvexHardReset(), 1);

    // A parent that is no window: nothing is made and nothing is named.
    HWND gone;
    {
        kxtest::CountingWindow temporary(false);
        gone = temporary.Handle();
    }
    EXPECT_EQ(KurvexCreateWindow(gone), 0);
    EXPECT_EQ(KurvexCreateWindow(nullptr), 0);
    EXPECT_EQ(KurvexHardReset(), 0);
    EXPECT_EQ(KurvexMoveWindow(0, 0, 10, 10), 0);
    ExpectRect(newer.frame, 0, 0, 400, 300, "no frame is moved");
}

TEST_F(TrendWindow, PaintingAndMovingMakeNoGdiObjectsThatStay) {
    KurvexMoveWindow(0, 0, 600, 400);
    UpdateWindow(host_.Handle());
    const DWORD before = kxtest::GdiObjectCount();
    const float analog[4] = {1, 2, 3, 4};
    const short digital[4] = {1, 0, 1, 0};
    for (int i = 0; i < 400; ++i) {
        if (i % 20 == 0) KurvexMoveWindow(0, 0, 600 - i / 4, 400 - i / 8);
        KurvexCycle(analog, digital);
        RedrawWindow(tree_.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    Drag(153, 203);
    kxtest::PumpMessages();
    EXPECT_EQ(kxtest::GdiObjectCount(), before);
}

// A copy of the library in the folder, loaded, with its profile there too.
HMODULE LoadCopy(const kxtest::TempDir& dir, const std::string& name) {
    const std::string copy = dir.File(name);
    CopyFileA((kxtest::ProgramFolder() + "\\Kurvex.dll").c_str(), copy.c_str(), TRUE);
    HMODULE module = LoadLibraryA(copy.c_str());
    if (module)
        kxtest::ExportOf<decltype(&KxTestSetProfileName)>(module, "KxTestSetProfileName")(dir.File("copy.INI").c_str());
    return module;
}

class TrendWindowModule : public kxtest::LibraryTest {
protected:
    TrendWindowModule() : LibraryTest(1700000000u) {}
};

std::string ClassOf(HWND hwnd) {
    char name[128] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// A copy of the library, loaded and unloaded like a plug-in, twice in a row:
// each load makes a working trend window, and the classes of an unloaded copy
// are gone with it.
TEST_F(TrendWindowModule, UnloadAndLoadAgainMakesWorkingWindowsEachTime) {
    kxtest::TempDir dir;
    for (int round = 0; round < 2; ++round) {
        HostWindow host;
        HMODULE module = LoadCopy(dir, "KurvexReload.dll");
        ASSERT_NE(module, nullptr);
        auto create = kxtest::ExportOf<decltype(&KurvexCreate)>(module, "KurvexCreate");
        auto createWindow = kxtest::ExportOf<decltype(&KurvexCreateWindow)>(module, "KurvexCreateWindow");
        auto moveWindow = kxtest::ExportOf<decltype(&KurvexMoveWindow)>(module, "KurvexMoveWindow");
        ASSERT_EQ(create(100, 2, 2), 1);
        ASSERT_EQ(createWindow(host.Handle()), 0);
        ASSERT_EQ(moveWindow(0, 0, 500, 300), 0);
        const TrendTree tree = FindTree(host.Handle());
        ASSERT_NE(tree.graph, nullptr) << "round " << round;
        ExpectRect(tree.graph, 150 + kBar, 0, 500, 300, "graph");
        UpdateWindow(host.Handle());
        kxtest::PumpMessages();
        const std::string cls = ClassOf(tree.graph);
        WNDCLASSA wc;
        EXPECT_TRUE(GetClassInfoA(module, cls.c_str(), &wc));  // the copy's own class
        EXPECT_FALSE(GetClassInfoA(GetModuleHandleA("Kurvex.dll"), cls.c_str(), &wc));
        if (round == 1) {
            EXPECT_TRUE(IsWindow(tree.frame));
            // Unloaded with its window still there: the library takes its windows along.
            EXPECT_TRUE(FreeLibrary(module));
            EXPECT_FALSE(IsWindow(tree.frame));
            EXPECT_TRUE(IsWindow(host.Handle()));
            kxtest::PumpMessages();
        } else {
            DestroyWindow(host.Handle());
            EXPECT_TRUE(FreeLibrary(module));
            EXPECT_FALSE(GetClassInfoA(module, cls.c_str(), &wc));
        }
    }
}

// The copy beside the library the tests link: two trend windows, each with
// the classes of its own module.
TEST_F(TrendWindowModule, ASecondCopyMakesItsOwnWindows) {
    HostWindow first, second;
    ASSERT_EQ(KurvexCreate(100, 2, 2), 1);
    ASSERT_EQ(KurvexCreateWindow(first.Handle()), 0);
    HMODULE module = LoadCopy(dir_, "KurvexSecond.dll");
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(kxtest::ExportOf<decltype(&KurvexCreate)>(module, "KurvexCreate")(100, 2, 2), 1);
    ASSERT_EQ(kxtest::ExportOf<decltype(&KurvexCreateWindow)>(module, "KurvexCreateWindow")(second.Handle()), 0);
    const HWND one = FindTree(first.Handle()).graph, two = FindTree(second.Handle()).graph;
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(ClassOf(one), ClassOf(two));
    DestroyWindow(second.Handle());
    EXPECT_TRUE(FreeLibrary(module));
    // The linked library's window still works after the copy went.
    EXPECT_EQ(KurvexMoveWindow(0, 0, 400, 200), 0);
    ExpectRect(one, 150 + kBar, 0, 400, 200, "graph of the linked library");
    EXPECT_EQ(KurvexHardReset(), 1);
}

}  // namespace
