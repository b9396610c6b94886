// A view printing while its windows are served (the spooler's abort
// procedure) and the host destroying its window meanwhile: the job stops, the
// view ends its printing and is deleted afterwards, not in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/wnd/print_dialog.h"
#include "classlib/wnd/view.h"
#include "classlib/winapp.h"
#include "kx_test.h"
#include "test_printer.h"

namespace {

std::vector<std::string> g_events;

class PrintedView : public CView {
public:
    ~PrintedView() override { g_events.push_back("deleted"); }
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo*) override { g_events.push_back("begin"); }
    // A job of three pages.
    void OnPrepareDC(CDC*, CPrintInfo* info) override {
        if (info) info->m_bContinuePrinting = info->m_nCurPage <= 3;
    }
    void OnPrint(CDC*, CPrintInfo* info) override { g_events.push_back("page " + std::to_string(info->m_nCurPage)); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_events.push_back("end"); }
};

TEST(ViewPrintLifetime, HostWindowDestroyedWhilePrintingStopsTheJobAndDeletesTheViewAfterIt) {
    g_events.clear();
    CWinApp app;
    kxtest::MessageBoxSeam boxes;
    kxtest::TestPrinter printer(400, 300, 300, 24);
    printer.askAbortProcAtEndPage = true;
    kxtest::CountingWindow host(true);
    auto* view = new PrintedView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                             CWnd::FromHandle(host.Handle()), 1));
    const HWND viewWindow = view->m_hWnd;
    kxtest::PumpMessages();
    // Served by the abort procedure after page 1: the host closes its window.
    PostMessageA(host.Handle(), WM_CLOSE, 0, 0);
    view->OnFilePrint();

    EXPECT_FALSE(IsWindow(host.Handle()));
    EXPECT_FALSE(IsWindow(viewWindow));
    EXPECT_EQ(g_events, (std::vector<std::string>{"begin", "page 1", "end", "deleted"}));
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(printer.abortedDocs, 1);
    EXPECT_EQ(printer.endedDocs, 0);
    EXPECT_TRUE(boxes.Calls().empty());  // the host went away: nobody to tell
}

TEST(ViewPrintLifetime, AbortProcedureServingWindowsLetsAJobOfALiveViewFinish) {
    g_events.clear();
    CWinApp app;
    kxtest::MessageBoxSeam boxes;
    kxtest::TestPrinter printer(400, 300, 300, 24);
    printer.askAbortProcAtEndPage = true;
    kxtest::CountingWindow host(true);
    auto* view = new PrintedView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                             CWnd::FromHandle(host.Handle()), 1));
    view->OnFilePrint();
    EXPECT_EQ(g_events, (std::vector<std::string>{"begin", "page 1", "page 2", "page 3", "end"}));
    EXPECT_EQ(printer.endedDocs, 1);
    EXPECT_EQ(printer.abortedDocs, 0);
    EXPECT_TRUE(boxes.Calls().empty());
    view->DestroyWindow();
    EXPECT_EQ(g_events.back(), "deleted");
}

}  // namespace
