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

// A view in a host's window, printing three pages on a test printer whose
// EndPage serves the windows through the job's abort procedure.
class ViewPrintLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        printer_.askAbortProcAtEndPage = true;
        view_ = new PrintedView;
        ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                                  CWnd::FromHandle(host_.Handle()), 1));
        viewWindow_ = view_->m_hWnd;
        kxtest::PumpMessages();
    }

    CWinApp app_;
    kxtest::MessageBoxSeam boxes_;
    kxtest::TestPrinter printer_{400, 300, 300, 24};
    kxtest::CountingWindow host_{true};
    PrintedView* view_ = nullptr;
    HWND viewWindow_ = nullptr;
};

TEST_F(ViewPrintLifetime, HostWindowDestroyedWhilePrintingStopsTheJobAndDeletesTheViewAfterIt) {
    // Served by the abort procedure after page 1: the host closes its window.
    PostMessageA(host_.Handle(), WM_CLOSE, 0, 0);
    view_->OnFilePrint();

    EXPECT_FALSE(IsWindow(host_.Handle()));
    EXPECT_FALSE(IsWindow(viewWindow_));
    EXPECT_EQ(g_events, (std::vector<std::string>{"begin", "page 1", "end", "deleted"}));
    EXPECT_EQ(printer_.pages, 1);
    EXPECT_EQ(printer_.abortedDocs, 1);
    EXPECT_EQ(printer_.endedDocs, 0);
    EXPECT_TRUE(boxes_.Calls().empty());  // the host went away: nobody to tell
}

TEST_F(ViewPrintLifetime, AbortProcedureServingWindowsLetsAJobOfALiveViewFinish) {
    view_->OnFilePrint();
    EXPECT_EQ(g_events, (std::vector<std::string>{"begin", "page 1", "page 2", "page 3", "end"}));
    EXPECT_EQ(printer_.endedDocs, 1);
    EXPECT_EQ(printer_.abortedDocs, 0);
    EXPECT_TRUE(boxes_.Calls().empty());
    view_->DestroyWindow();
    EXPECT_EQ(g_events.back(), "deleted");
}

}  // namespace
