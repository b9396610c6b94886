// The clipboard picture of the trend window through KurvexCopy, pixel by pixel
// against the two views' surfaces. The clipboard is shared by every process on
// the desktop, so all cases run in one test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trend_window_fixture.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * width + x]; }
};

Picture PixelsOf(HBITMAP bitmap) {
    Picture p;
    BITMAP bm{};
    if (!GetObject(bitmap, sizeof bm, &bm)) return p;
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> raw(static_cast<size_t>(p.width) * p.height);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, p.height, raw.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    for (uint32_t v : raw) p.pixels.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    return p;
}

Picture ClipboardPicture() {
    Picture p;
    if (!OpenClipboard(nullptr)) return p;
    if (HANDLE h = GetClipboardData(CF_BITMAP)) p = PixelsOf(static_cast<HBITMAP>(h));
    CloseClipboard();
    return p;
}

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

void PutText(const char* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    strcpy(static_cast<char*>(GlobalLock(h)), text);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

class Clipboard : public kxtest::TrendWindowTest {
protected:
    void SetSplit(int tableWidth) {
        g_pSplitter->SetColumnInfo(0, tableWidth, 0);
        g_pSplitter->RecalcLayout();
        Cycles(1);  // the graph repaints its surface at its new size
    }
    // The picture is the graph's surface from column x0 on at (left + x, 1 + y).
    void ExpectGraphAt(const Picture& p, const Picture& graph, int left, int x0, const char* what) {
        for (int y = 0; y < graph.height; ++y)
            for (int x = x0; x < graph.width; ++x)
                ASSERT_EQ(p.At(left + x, 1 + y), graph.At(x, y)) << what << " graph pixel " << x << "," << y;
    }
    void ExpectFrame(const Picture& p, const char* what) {
        for (int x = 0; x < p.width; ++x) {
            ASSERT_EQ(p.At(x, 0), RGB(0, 0, 0)) << what << " top " << x;
            ASSERT_EQ(p.At(x, p.height - 1), RGB(0, 0, 0)) << what << " bottom " << x;
        }
        for (int y = 0; y < p.height; ++y) ASSERT_EQ(p.At(p.width - 1, y), RGB(0, 0, 0)) << what << " right " << y;
    }
};

TEST_F(Clipboard, PictureOfBothViewsInItsFrame) {
    Cycles(20);

    // The table at least 10 pixels wide: table, separator, graph.
    SetSplit(150);
    ASSERT_EQ(KurvexCopy(), 0);
    Picture p = ClipboardPicture();
    const Picture graph = PixelsOf(*graph_->m_bitmapDC.GetBitmap());
    const Picture table = PixelsOf(*table_->m_bitmapDC.GetBitmap());
    ASSERT_GT(graph.width, 0);
    ASSERT_GT(table.width, 10);
    const int tw = table.width;
    const int th = std::min(table.height, graph.height);  // a taller table is cut at the graph's height
    ASSERT_EQ(p.width, tw + graph.width + 3);
    ASSERT_EQ(p.height, graph.height + 2);
    ExpectFrame(p, "with table");
    for (int y = 0; y < p.height; ++y) ASSERT_EQ(p.At(0, y), RGB(0, 0, 0)) << "left " << y;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) ASSERT_EQ(p.At(1 + x, 1 + y), table.At(x, y)) << "table " << x << "," << y;
    for (int y = 0; y < th + 2 && y < p.height; ++y) ASSERT_EQ(p.At(tw + 1, y), RGB(0, 0, 0)) << "separator " << y;
    ExpectGraphAt(p, graph, tw + 1, 1, "with table");  // its first column lies under the separator

    // The ruler inside the plot: a dotted line in its column from the plot's top + 1 to its bottom - 1.
    graph_->m_bRuler = TRUE;
    const RECT plot = graph_->m_rcAnalog;
    graph_->m_nRulerX = (plot.left + plot.right) / 2;
    KurvexCopy();
    p = ClipboardPicture();
    const int column = tw + 1 + graph_->m_nRulerX;
    int black = 0;
    for (int y = plot.top + 1; y < plot.bottom - 1; ++y) black += p.At(column, 1 + y) == RGB(0, 0, 0);
    EXPECT_GT(black, (plot.bottom - plot.top - 2) / 4);
    EXPECT_LT(black, plot.bottom - plot.top - 2);  // dotted, not solid
    for (int y = 0; y < graph.height; ++y) {
        const RECT lanes = graph_->m_rcDigital;  // the lanes' part of the line is drawn as well
        const bool inLanes = graph_->m_nRulerX > lanes.left && graph_->m_nRulerX < lanes.right &&
                             y >= lanes.top + 1 && y < lanes.bottom - 1;
        if ((y < plot.top + 1 || y >= plot.bottom - 1) && !inLanes) {
            ASSERT_EQ(p.At(column, 1 + y), graph.At(graph_->m_nRulerX, y)) << "outside the plot " << y;
        }
    }

    // The ruler on the plot's edge: no line.
    graph_->m_nRulerX = plot.left;
    KurvexCopy();
    p = ClipboardPicture();
    for (int y = 0; y < graph.height; ++y)
        ASSERT_EQ(p.At(tw + 1 + plot.left, 1 + y), graph.At(plot.left, y)) << "ruler on the edge " << y;
    graph_->m_bRuler = FALSE;

    // The table narrower than 10 pixels: the graph alone, at (0, 1).
    SetSplit(6);
    KurvexCopy();
    p = ClipboardPicture();
    const Picture graphAlone = PixelsOf(*graph_->m_bitmapDC.GetBitmap());
    ASSERT_EQ(p.width, graphAlone.width + 2);
    ASSERT_EQ(p.height, graphAlone.height + 2);
    ExpectFrame(p, "without table");
    ExpectGraphAt(p, graphAlone, 0, 0, "without table");

    // No picture can be made (the graph has no surface): the clipboard keeps what it held.
    PutText("kept");
    graph_->m_bitmapDC.GetBitmap()->DeleteObject();
    EXPECT_EQ(KurvexCopy(), 0);
    EXPECT_EQ(ClipboardText(), "kept");
}

}  // namespace
