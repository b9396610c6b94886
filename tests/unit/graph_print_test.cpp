// Printing the trend window on a test printer: the page with its header, frame,
// the table's block and the graph beside it; monochrome printers; a cancelled
// dialog, a missing printer and a failing print job; the print preview in the
// frame's pane; printing handed to a view named "Table".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classlib/classlib_res.h"
#include "classlib/wnd/preview_view.h"
#include "test_printer.h"
#include "trend_window_fixture.h"
#include "views/named_views.h"
#include "views/trend_messages.h"

namespace {

using kxtest::TestPrinter;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const int kPageW = 1400, kPageH = 1000, kDpi = 150;

struct Messages {
    int shown = 0;
};

int __stdcall CountMessage(void* ctx, HWND, const char*, const char*, UINT) {
    ++static_cast<Messages*>(ctx)->shown;
    return IDOK;
}

class Printing : public kxtest::TrendWindowTest {
protected:
    void SetUp() override {
        kxtest::TrendWindowTest::SetUp();
        kx::SetTestClock(true, 1709622489, 0);  // 5-MAR-2024 07:08:09
        kx::SetMessageBoxAnswer(&CountMessage, &messages_);
        KurvexConfigAnalog(0, TRUE, "Temp", 0xFF0000, 0.0f, 100.0f);
        KurvexConfigAnalog(1, FALSE, "Flow", 0x00FF00, 0.0f, 10.0f);
        Cycles(30);
    }
    void TearDown() override {
        kx::SetMessageBoxAnswer(nullptr, nullptr);
        kx::SetTestClock(false, 0, 0);
        kxtest::TrendWindowTest::TearDown();
    }
    void Print() { graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0); }
    // The stroke print font of the given height, made here as a printer driver would get it.
    static HFONT PrintFont(int dpi) {
        return CreateFontA(MulDiv(9, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    }
    // The host's client area holds the whole trend window, so the screen shows all of it.
    void ShowWholeFrame() {
        RECT r = {0, 0, 600, 400};
        AdjustWindowRect(&r, GetWindowLongA(host_.Handle(), GWL_STYLE), FALSE);
        SetWindowPos(host_.Handle(), HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
        RECT client;
        GetClientRect(host_.Handle(), &client);
        ASSERT_GE(client.right, 600);
        ASSERT_GE(client.bottom, 400);
    }
    // Paints the preview and answers its client area as the screen shows it, and where the page lies.
    static std::unique_ptr<kxtest::MemorySurface> PreviewShot(HWND preview, CRect* page) {
        auto* view = dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(preview));
        if (!view) return nullptr;
        RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        *page = view->PageRect();
        return kxtest::CaptureClient(preview);
    }
    // Pixels whose red stands clearly above green and blue: red ink, also where a
    // small text's smoothed edges blend it with the paper.
    static int CountReddish(const kxtest::MemorySurface& s, const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = s.Pixel(x, y);
                n += GetRValue(c) > GetGValue(c) + 32 && GetRValue(c) > GetBValue(c) + 32;
            }
        return n;
    }
    // Pixels that are not a shade of grey.
    static int CountColoured(const kxtest::MemorySurface& s, const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = s.Pixel(x, y);
                n += GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c);
            }
        return n;
    }
    Messages messages_;
};

TEST_F(Printing, OnePageWithHeaderFrameTableAndGraph) {
    TestPrinter printer(kPageW, kPageH, kDpi, 24);
    Print();
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_EQ(printer.docs, 1);
    EXPECT_EQ(printer.pages, 1);  // no page count: one page
    EXPECT_EQ(printer.endedDocs, 1);
    EXPECT_TRUE(printer.printingDuringPage);
    EXPECT_EQ(messages_.shown, 0);
    const kxtest::MemorySurface& page = printer.Page();

    const int mx = MulDiv(2000, kDpi, 2540), my = mx;
    const int w0 = kPageW - (7 * mx) / 4, h = std::min(kPageH, MulDiv(w0, 20, 28));
    // The header above the frame, in the 9-point print font of this printer's resolution.
    kxtest::MemorySurface expected(kPageW, kPageH);
    HFONT font = PrintFont(kDpi);
    HGDIOBJ old = SelectObject(expected.dc(), font);
    SIZE cy;
    GetTextExtentPoint32A(expected.dc(), " -888.888 ", 10, &cy);
    const char* header = "Zelvo   5-MAR-2024 07:08:09";
    TextOutA(expected.dc(), mx, my - 3 * cy.cy, header, static_cast<int>(strlen(header)));
    SIZE hs;
    GetTextExtentPoint32A(expected.dc(), header, static_cast<int>(strlen(header)), &hs);
    SelectObject(expected.dc(), old);
    DeleteObject(font);
    for (int y = my - 3 * cy.cy; y < my - 2 * cy.cy; ++y)
        for (int x = 0; x < kPageW; ++x) ASSERT_EQ(page.Pixel(x, y), expected.Pixel(x, y)) << "header " << x << "," << y;
    EXPECT_LT(expected.Count(mx, my - 3 * cy.cy, mx + hs.cx, my - 2 * cy.cy, kWhite), hs.cx * cy.cy);

    // The page frame, and the table's block left of the separator.
    for (int x = mx; x < mx + w0; ++x) ASSERT_EQ(page.Pixel(x, my), kBlack) << "frame top " << x;
    for (int y = my; y < h; ++y) ASSERT_EQ(page.Pixel(mx, y), kBlack) << "frame left " << y;
    const int separator = mx + graph_->m_nTextBlockWidth;  // block width plus the 2 mm gap
    ASSERT_GT(graph_->m_nTextBlockWidth, MulDiv(200, kDpi, 2540));
    for (int y = my + 1; y < h - 1; ++y) ASSERT_EQ(page.Pixel(separator, y), kBlack) << "separator " << y;
    const TrendBlock* b = g_TrendMemory.GetTrendData();
    const int tableTop = my + b->MarginTop;
    EXPECT_LT(page.Count(mx + 1, tableTop, separator, tableTop + 2 * cy.cy, kWhite),
              (separator - mx - 1) * 2 * cy.cy);                                  // "t = " and the time
    EXPECT_GT(page.Count(mx + 1, my + 1, separator, h - 1, kRed), 0);             // the red channel's row
    EXPECT_GT(page.Count(separator + 1, my + 1, mx + w0 - 1, h - 1, kRed), 0);   // its curve

    // The screen is back: stock font, colour, laid out for the window.
    EXPECT_EQ(graph_->m_font.GetSafeHandle(), GetStockObject(ANSI_VAR_FONT));
    EXPECT_FALSE(graph_->m_bMonochrome);
    UpdateWindow(graph_->m_hWnd);  // the print left the view to be painted again
    EXPECT_EQ(graph_->m_nPrintOffsetX, 0);
}

TEST_F(Printing, MonochromePrinterGetsBlackTexts) {
    TestPrinter printer(kPageW, kPageH, kDpi, 1);
    Print();
    ASSERT_EQ(printer.pages, 1);
    EXPECT_EQ(printer.Page().Count(0, 0, kPageW, kPageH, kRed), 0);
    EXPECT_GT(printer.Page().Count(0, 0, kPageW, kPageH, kBlack), 0);
    EXPECT_FALSE(graph_->m_bMonochrome);
    EXPECT_FALSE(table_->m_bitmapDC.IsOpen());
}

TEST_F(Printing, CancelMissingPrinterAndFailedJobLeaveTheWindowWorking) {
    TestPrinter printer(kPageW, kPageH, kDpi, 24);
    printer.answer = IDCANCEL;
    Print();
    EXPECT_EQ(printer.docs, 0);
    EXPECT_EQ(messages_.shown, 0);

    printer.answer = 0;  // no printer
    Print();
    EXPECT_EQ(printer.docs, 0);
    EXPECT_EQ(messages_.shown, 1);

    printer.answer = IDOK;
    printer.failStartDoc = true;
    Print();
    EXPECT_EQ(printer.pages, 0);
    EXPECT_EQ(messages_.shown, 2);
    EXPECT_EQ(graph_->m_font.GetSafeHandle(), GetStockObject(ANSI_VAR_FONT));

    // The window goes on working: it records, repaints and prints.
    Cycles(3);
    UpdateWindow(graph_->m_hWnd);
    printer.failStartDoc = false;
    Print();
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(printer.endedDocs, 1);
}

TEST_F(Printing, PreviewTakesThePaneAndGivesItBack) {
    TestPrinter printer(kPageW, kPageH, kDpi, 24);
    ShowWholeFrame();
    HWND frame = g_pFrame->m_hWnd;
    HWND splitter = g_pSplitter->m_hWnd;
    RECT before;
    GetWindowRect(splitter, &before);
    graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    HWND preview = GetDlgItem(frame, AFX_IDW_PANE_FIRST);
    ASSERT_NE(preview, splitter);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(IsWindowVisible(splitter));
    EXPECT_TRUE(IsWindowVisible(preview));
    RECT area;
    GetWindowRect(preview, &area);
    EXPECT_TRUE(EqualRect(&area, &before));
    EXPECT_EQ(printer.docs, 0);

    // Painting the preview draws the page through the views' printing.
    graph_->m_nTextBlockWidth = 0;
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(graph_->m_nTextBlockWidth, 0);
    EXPECT_EQ(graph_->m_font.GetSafeHandle(), GetStockObject(ANSI_VAR_FONT));
    // The page, scaled into the preview: white paper of the printer's proportions inside the
    // workspace colour, with the page's frame and texts on it, and the channels' colours of a
    // colour printer: the red channel's label in the table's block, its curve right of the block.
    {
        CRect pageRect;
        const auto shot = PreviewShot(preview, &pageRect);
        ASSERT_TRUE(shot);
        EXPECT_NEAR(static_cast<double>(pageRect.Width()) / pageRect.Height(), double(kPageW) / kPageH, 0.01);
        EXPECT_EQ(shot->Pixel(pageRect.left - 2, pageRect.top + 5), GetSysColor(COLOR_APPWORKSPACE));
        const CRect paper(pageRect.left + 1, pageRect.top + 1, pageRect.right - 1, pageRect.bottom - 1);
        EXPECT_GT(shot->Count(paper.left, paper.top, paper.right, paper.bottom, kWhite),
                  pageRect.Width() * pageRect.Height() / 2);
        EXPECT_GT(shot->Count(paper.left, paper.top, paper.right, paper.bottom, kBlack), 0);
        const int mx = MulDiv(2000, kDpi, 2540);
        const int separator = pageRect.left + MulDiv(mx + graph_->m_nTextBlockWidth, pageRect.Width(), kPageW);
        EXPECT_GT(CountReddish(*shot, CRect(paper.left, paper.top, separator - 1, paper.bottom)), 0);
        EXPECT_GT(shot->Count(separator + 1, paper.top, paper.right, paper.bottom, kRed), 0);
    }

    // Close: the splitter is the pane again, where it was.
    SendMessageA(preview, WM_COMMAND, MAKEWPARAM(CPreviewView::kCloseButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(preview, CPreviewView::kCloseButtonId)));
    EXPECT_FALSE(IsWindow(preview));
    EXPECT_EQ(GetDlgItem(frame, AFX_IDW_PANE_FIRST), splitter);
    EXPECT_TRUE(IsWindowVisible(splitter));
    RECT after;
    GetWindowRect(splitter, &after);
    EXPECT_TRUE(EqualRect(&after, &before));

    // Print from the preview: it closes, and the page is printed.
    graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    preview = GetDlgItem(frame, AFX_IDW_PANE_FIRST);
    ASSERT_NE(preview, splitter);
    SendMessageA(preview, WM_COMMAND, MAKEWPARAM(CPreviewView::kPrintButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(preview, CPreviewView::kPrintButtonId)));
    EXPECT_FALSE(IsWindow(preview));
    EXPECT_EQ(GetDlgItem(frame, AFX_IDW_PANE_FIRST), splitter);
    EXPECT_EQ(printer.pages, 1);
}

TEST_F(Printing, MonochromePrinterPreviewStaysBlackAndWhite) {
    TestPrinter printer(kPageW, kPageH, kDpi, 1);
    ShowWholeFrame();
    graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    HWND preview = GetDlgItem(g_pFrame->m_hWnd, AFX_IDW_PANE_FIRST);
    ASSERT_NE(preview, g_pSplitter->m_hWnd);
    CRect pageRect;
    const auto shot = PreviewShot(preview, &pageRect);
    ASSERT_TRUE(shot);
    const CRect paper(pageRect.left + 1, pageRect.top + 1, pageRect.right - 1, pageRect.bottom - 1);
    EXPECT_EQ(CountColoured(*shot, paper), 0);
    // The curves are there, in black: the plot right of the table's block has ink.
    const int mx = MulDiv(2000, kDpi, 2540);
    const int separator = pageRect.left + MulDiv(mx + graph_->m_nTextBlockWidth, pageRect.Width(), kPageW);
    EXPECT_GT(shot->Count(separator + 1, paper.top, paper.right, paper.bottom, kBlack), 0);
    EXPECT_FALSE(graph_->m_bMonochrome);
    SendMessageA(preview, WM_COMMAND, MAKEWPARAM(CPreviewView::kCloseButtonId, BN_CLICKED), 0);
    EXPECT_EQ(printer.docs, 0);
}

TEST_F(Printing, PreviewWithoutAPrinterShowsTheMessage) {
    TestPrinter printer(kPageW, kPageH, kDpi, 24);
    printer.answer = 0;
    graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    EXPECT_EQ(messages_.shown, 1);
    EXPECT_EQ(GetDlgItem(g_pFrame->m_hWnd, AFX_IDW_PANE_FIRST), g_pSplitter->m_hWnd);
}

// A frame that keeps views by name, standing in for the frame kit's child frame.
class NamedFrame : public CFrameWnd, public CNamedViews {
public:
    HWND NamedViewWindow(const char* name) const override {
        return std::string(name) == "Table" ? table : nullptr;
    }
    HWND table = nullptr;
};

// A view that counts the print commands it gets.
class CountingView : public CView {
public:
    void OnDraw(CDC*) override {}
    int prints = 0, previews = 0;

protected:
    DECLARE_MESSAGE_MAP()
    void OnPrint() { ++prints; }
    void OnPreview() { ++previews; }
};

BEGIN_MESSAGE_MAP(CountingView, CView)
ON_COMMAND(ID_FILE_PRINT, &CountingView::OnPrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CountingView::OnPreview)
END_MESSAGE_MAP()

TEST_F(Printing, HandedToTheTableViewOfAFrameThatNamesOne) {
    TestPrinter printer(kPageW, kPageH, kDpi, 24);
    auto* frame = new NamedFrame;
    ASSERT_TRUE(frame->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                              CWnd::FromHandle(host_.Handle())));
    auto* graph = static_cast<CTrendGrafView*>(RUNTIME_CLASS(CTrendGrafView)->CreateObject());
    ASSERT_TRUE(graph->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), frame, 1));
    graph->m_pMemory = &g_TrendMemory;
    auto* table = new CountingView;
    ASSERT_TRUE(table->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 0, 300, 150), frame, 2));
    frame->table = table->m_hWnd;

    graph->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
    graph->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    EXPECT_EQ(table->prints, 1);
    EXPECT_EQ(table->previews, 1);
    EXPECT_EQ(printer.dialogs, 0);

    // Named under "Table" itself, the graph prints as any view does.
    frame->table = graph->m_hWnd;
    graph->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_EQ(printer.pages, 1);

    // A table view that is gone is not used.
    frame->table = table->m_hWnd;
    table->DestroyWindow();
    graph->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
    EXPECT_EQ(printer.dialogs, 2);
    EXPECT_EQ(printer.pages, 2);
    frame->DestroyWindow();
}

}  // namespace

namespace {

// Each print and preview round gives back what it made; the first round may
// leave what the views and the platform keep for later rounds.
TEST_F(Printing, PrintingAndPreviewLeaveNoGdiObjects) {
    auto round = [&] {
        for (int bits : {24, 1}) {
            TestPrinter printer(kPageW, kPageH, kDpi, bits);
            Print();
            EXPECT_EQ(printer.pages, 1);
            graph_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
            HWND preview = GetDlgItem(g_pFrame->m_hWnd, AFX_IDW_PANE_FIRST);
            ASSERT_NE(preview, g_pSplitter->m_hWnd);
            RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            SendMessageA(preview, WM_COMMAND, MAKEWPARAM(CPreviewView::kCloseButtonId, BN_CLICKED), 0);
        }
        UpdateWindow(graph_->m_hWnd);
        UpdateWindow(table_->m_hWnd);
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
    };
    round();
    const DWORD before = kxtest::GdiObjectCount();
    round();
    round();
    EXPECT_EQ(kxtest::GdiObjectCount(), before);
}

}  // namespace
