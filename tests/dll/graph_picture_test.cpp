// The graph pane's picture, read back from the window after the exports drew
// it: frames, a curve, a lane, time labels, the enlarge message and imported
// trends placed by their recorded times. Expected positions come from the
// layout rules and the extents of the graph's font measured here.
#include <gtest/gtest.h>
#include <windows.h>

#include <math.h>
#include <stdio.h>

#include <memory>
#include <string>

#include "kurvex.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "memory_surface.h"
#include "trend_fixtures.h"

namespace {

constexpr int kPaneFirst = 0xE900;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCurve = RGB(200, 0, 0);  // as COLORREF; handed to the exports as 0x00RRGGBB
constexpr COLORREF kLane = RGB(0, 0, 180);

uint32_t HostColor(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Text extents in the graph's font, the stock variable-pitch font.
class Font {
public:
    Font() : dc_(CreateCompatibleDC(nullptr)) { old_ = SelectObject(dc_, GetStockObject(ANSI_VAR_FONT)); }
    ~Font() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    SIZE Extent(const std::string& text) const {
        SIZE s;
        GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &s);
        return s;
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};


// What DrawText puts into box on a white background in the graph's font.
std::unique_ptr<kxtest::MemorySurface> Reference(int width, int height, const std::string& text, RECT box,
                                                 UINT format, COLORREF color) {
    auto s = std::make_unique<kxtest::MemorySurface>(width, height, kWhite);
    HGDIOBJ old = SelectObject(s->dc(), GetStockObject(ANSI_VAR_FONT));
    SetTextColor(s->dc(), color);
    DrawTextA(s->dc(), text.c_str(), -1, &box, format);
    SelectObject(s->dc(), old);
    return s;
}

// Pixels of the rectangle that differ between two pictures.
int Differences(const kxtest::MemorySurface& a, const kxtest::MemorySurface& b, RECT r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

int TextPixels(const kxtest::MemorySurface& s, RECT r) { return r.right > r.left ? (r.right - r.left) * (r.bottom - r.top) - s.Count(r.left, r.top, r.right, r.bottom, kWhite) : 0; }

// The layout of one analog and one digital channel with the right scale on
// and the default margins (8, 8, spacing 3, 8).
struct Layout {
    RECT analog, digital, time;
    int plotWidth, plotHeight, laneHeight;
    Layout(int w, int h, const Font& f, const std::string& laneName) {
        const SIZE s = f.Extent(" -888.888 ");
        const int cy = s.cy;
        const int nameW = std::max<int>(s.cx, f.Extent(laneName).cx);
        const int left = 8, right = w - 8 - nameW - 5;
        laneHeight = cy + 8;
        const int b = h - 8 - 1, d = laneHeight + 1;
        digital = RECT{left, b - d, right, b};
        time = RECT{left, digital.top - 3 - 2 * cy, right, digital.top - 3};
        analog = RECT{left, 8 + 3 + (3 * cy) / 2, right, time.top - 3};
        plotWidth = right - left - 2;
        plotHeight = analog.bottom - analog.top - 2;
    }
};

class GraphPicture : public kxtest::LibraryTest {
protected:
    GraphPicture() : LibraryTest(1700000000u), host_(true) {}
    void SetUp() override {
        LibraryTest::SetUp();
        MoveWindow(host_.Handle(), 0, 0, 1000, 700, TRUE);
        ASSERT_EQ(KurvexCreate(100, 1, 1), 1);
        KurvexConfig(-1, 0, 0);  // relative time, the right scale on channel 0
        KurvexConfigAnalog(0, 1, "Temp", HostColor(kCurve), 0.0f, 100.0f);
        KurvexConfigDigital(0, 1, "Pump", HostColor(kLane));
        ASSERT_EQ(KurvexCreateWindow(host_.Handle()), 0);
        KurvexMoveWindow(0, 0, 900, 600);
        HWND frame = GetWindow(host_.Handle(), GW_CHILD);
        graph_ = GetDlgItem(GetDlgItem(frame, kPaneFirst), kPaneFirst + 1);
        ASSERT_NE(graph_, nullptr);
        Pump();
    }
    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    void Cycles(int n, float value, short bit) {
        for (int i = 0; i < n; ++i) KurvexCycle(&value, &bit);
    }
    SIZE Client() const {
        RECT r;
        GetClientRect(graph_, &r);
        return SIZE{r.right, r.bottom};
    }

    kxtest::CountingWindow host_;
    HWND graph_ = nullptr;
    Font font_;
};

TEST_F(GraphPicture, LiveCurveLaneAndTheFirstTimeLabel) {
    Cycles(50, 37.0f, 1);
    const SIZE c = Client();
    const Layout l(c.cx, c.cy, font_, "Pump");
    auto pic = kxtest::CaptureClient(graph_);
    const TrendBlock* b = kxtest::LiveBlock();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->SampleCount, 50u);

    // Frames: black borders of the plot and of the lane.
    const int midY = (l.analog.top + l.analog.bottom) / 2;
    EXPECT_EQ(pic->Pixel(l.analog.left, midY), kBlack);
    EXPECT_EQ(pic->Pixel(l.analog.right - 1, midY), kBlack);
    EXPECT_EQ(pic->Pixel((l.digital.left + l.digital.right) / 2, l.digital.top), kBlack);
    EXPECT_EQ(pic->Pixel((l.digital.left + l.digital.right) / 2, l.digital.bottom - 1), kBlack);

    // The walk: 50 of 1440 visible samples (20 % of 7200) end at x = W - 1.
    const int w = l.plotWidth;
    const int xFrom = w - 1 - 49 * w / 1440;
    const int k = static_cast<int>(37.0f / 100.0f * static_cast<float>(l.plotHeight - 1));
    const int row = l.analog.top + 1 + (l.plotHeight - k - 1);
    for (int x = l.analog.left + 1 + xFrom; x < l.analog.left + w - 1; ++x)
        EXPECT_EQ(pic->Pixel(x, row), kCurve) << "curve at " << x;
    EXPECT_NE(pic->Pixel(l.analog.left + xFrom - 1, row), kCurve);
    // On: the upper level, two below the lane's top.
    const int onRow = l.digital.top + 1 + 2;
    for (int x = l.digital.left + 1 + xFrom; x < l.digital.left + w - 1; ++x)
        EXPECT_EQ(pic->Pixel(x, onRow), kLane) << "lane at " << x;

    // The grid time 0 s gets the label "00:00:00" under its line.
    const float now = static_cast<float>(b->ElapsedMs) / 1000.0f + static_cast<float>(b->ElapsedSec);
    const float start = now - 1440.0f * b->TimeSpan / 7200.0f;
    const int x0 = static_cast<int>((0.0f - start) * static_cast<float>(w) / (now - start));
    const int tw = font_.Extent("00:00:00").cx;
    const RECT box = {l.time.left + 1 + x0 - tw / 2, l.time.top + 1, l.time.left + 1 + x0 + tw / 2, l.time.bottom + 1};
    auto ref = Reference(c.cx, c.cy, "00:00:00", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kBlack);
    EXPECT_GT(TextPixels(*ref, box), 10);
    EXPECT_EQ(Differences(*pic, *ref, box), 0);
}

TEST_F(GraphPicture, RefreshAndHardResetShowTheWholeRing) {
    Cycles(50, 37.0f, 1);
    EXPECT_EQ(KurvexGetZoom(), 1);  // 20 % of the ring after KurvexCreate
    EXPECT_EQ(KurvexRefresh(), 0);
    EXPECT_EQ(KurvexGetZoom(), 0);
    const SIZE c = Client();
    const Layout l(c.cx, c.cy, font_, "Pump");
    auto pic = kxtest::CaptureClient(graph_);
    // 50 of 7200 samples: the curve begins 49 * W / 7200 left of the newest column.
    const int w = l.plotWidth;
    const int xFrom = w - 1 - 49 * w / 7200;
    const int k = static_cast<int>(37.0f / 100.0f * static_cast<float>(l.plotHeight - 1));
    const int row = l.analog.top + 1 + (l.plotHeight - k - 1);
    EXPECT_EQ(pic->Pixel(l.analog.left + 1 + xFrom, row), kCurve);
    EXPECT_NE(pic->Pixel(l.analog.left + xFrom - 1, row), kCurve);
    KurvexCycle(nullptr, nullptr);
    EXPECT_EQ(KurvexHardReset(), 1);
    EXPECT_EQ(KurvexGetZoom(), 0);
}

TEST_F(GraphPicture, EraseBackgroundLeavesThePictureStanding) {
    Cycles(20, 37.0f, 1);
    const SIZE c = Client();
    auto before = kxtest::CaptureClient(graph_);
    HDC dc = GetDC(graph_);
    const LRESULT erased = SendMessageA(graph_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(graph_, dc);
    auto after = kxtest::CaptureClient(graph_);
    EXPECT_NE(erased, 0);  // the background counts as erased: the picture is it
    EXPECT_EQ(Differences(*before, *after, RECT{0, 0, c.cx, c.cy}), 0);
}

TEST_F(GraphPicture, TooSmallAfterAHardResetShowsTheEnlargeMessageFromTheLibrarysStrings) {
    // The host program's own resources hold no such string: the message shows
    // only when the redraw runs in the library's module state.
    KurvexMoveWindow(0, 0, 900, 110);
    Pump();
    EXPECT_EQ(KurvexHardReset(), 1);
    const SIZE c = Client();
    auto pic = kxtest::CaptureClient(graph_);
    const RECT all = {0, 0, c.cx, c.cy};
    auto ref = Reference(c.cx, c.cy, "Please enlarge the window", all, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kBlack);
    EXPECT_GT(TextPixels(*ref, all), 50);
    EXPECT_EQ(Differences(*pic, *ref, all), 0);
}

// A trend file of one analog and one digital channel whose 50 samples carry
// their own times: the first 25 within 48 minutes (value 0), the rest over
// the next two days (value 100); in absolute time from startTime on.
std::string TimedTrend(int absTime, uint32_t startTime) {
    char line[160];
    std::string s = "%QV72 Logger%\n\n%BeginConfig%\n";
    snprintf(line, sizeof line, "Config;60000;50;1;1;%d;0;-1;0\n", absTime);
    s += line;
    snprintf(line, sizeof line, "Status;50;172800.000;172800;0;%lu\n", static_cast<unsigned long>(startTime));
    s += line;
    snprintf(line, sizeof line, "Analog.1;Temp;Temperature;1;%lu;0.000;100.000\n", static_cast<unsigned long>(kCurve));
    s += line;
    snprintf(line, sizeof line, "Digital.1;Pump;Pump on;1;%lu\n", static_cast<unsigned long>(kLane));
    s += line;
    s += "%EndConfig%\n\n%BeginData%\n;\"Temp\";\"Pump\"\n";
    for (int k = 0; k < 50; ++k) {
        const uint32_t t = k < 25 ? k * 120 : 3600 + (k - 25) * 7050;
        if (absTime) {
            // The row's date and time of day in UTC.
            const uint64_t ticks = (static_cast<uint64_t>(startTime) + t + 11644473600ull) * 10000000ull;
            FILETIME ft = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
            SYSTEMTIME st;
            FileTimeToSystemTime(&ft, &st);
            snprintf(line, sizeof line, "%02u.%02u.%04u %02u:%02u:%02u", st.wDay, st.wMonth, st.wYear, st.wHour,
                     st.wMinute, st.wSecond);
        } else {
            snprintf(line, sizeof line, "%02lu:%02lu:%02lu", static_cast<unsigned long>(t / 3600),
                     static_cast<unsigned long>(t / 60 % 60), static_cast<unsigned long>(t % 60));
        }
        s += line;
        s += k < 25 ? ";0,000;1\n" : ";100,000;1\n";
    }
    return s + "%EndData%\n";
}

class ImportedPicture : public GraphPicture {
protected:
    void Import(int absTime, uint32_t startTime) {
        const std::string path = dir_.File("timed.csv");
        kxtest::WriteFileBytes(path, TimedTrend(absTime, startTime));

        ASSERT_EQ(KurvexImport(path.c_str()), 0);
        b_ = kxtest::LiveBlock();
        ASSERT_NE(b_, nullptr);
        ASSERT_EQ(b_->SampleCount, 50u);
        Pump();
    }
    // x inside the plot of the recorded time t, as the whole trend shows it.
    int XOf(uint32_t t, int w) const {
        const float end = static_cast<float>(b_->ElapsedMs) / 1000.0f + static_cast<float>(b_->ElapsedSec);
        const float start = end - static_cast<float>(b_->Capacity) * b_->TimeSpan / static_cast<float>(b_->Capacity);
        const int fraction = static_cast<int>((static_cast<float>(t) - start) / (end - start) * 1000.0f);
        return fraction * w / 1000;
    }
    // The two-line label of a grid line at plot x: date over time.
    void ExpectLabel(const kxtest::MemorySurface& pic, const Layout& l, int x, const std::string& date,
                     const std::string& time) {
        const SIZE c = Client();
        const int w = std::max(font_.Extent(date).cx, font_.Extent(time).cx);
        const RECT box = {l.time.left + 1 + x - w / 2, l.time.top + 1, l.time.left + 1 + x + w / 2, l.time.bottom + 1};
        auto ref = Reference(c.cx, c.cy, date, box, DT_CENTER | DT_SINGLELINE, kBlack);
        RECT inner = box;
        HGDIOBJ old = SelectObject(ref->dc(), GetStockObject(ANSI_VAR_FONT));
        DrawTextA(ref->dc(), time.c_str(), -1, &inner, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        SelectObject(ref->dc(), old);
        EXPECT_GT(TextPixels(*ref, box), 10) << date << " " << time;
        EXPECT_EQ(Differences(pic, *ref, box), 0) << date << " " << time;
    }
    const TrendBlock* b_ = nullptr;
};

TEST_F(ImportedPicture, SamplesStandAtTheirRecordedTimes) {
    Import(0, 0);
    const SIZE c = Client();
    const Layout l(c.cx, c.cy, font_, "Pump");
    auto pic = kxtest::CaptureClient(graph_);
    const int w = l.plotWidth;
    const int low = l.analog.top + 1 + l.plotHeight - 1, high = l.analog.top + 1;
    // The value rises between the recorded times 2880 s and 3600 s, a few
    // percent into the two days; by index it would rise in the middle.
    const int x24 = XOf(2880, w), x25 = XOf(3600, w);
    EXPECT_LT(x25, w / 10);
    EXPECT_EQ(pic->Pixel(l.analog.left + x24 / 2, low), kCurve);
    for (int x = x25 + 1; x < w - 1; x += 7) {
        EXPECT_EQ(pic->Pixel(l.analog.left + x, high), kCurve) << x;
        EXPECT_NE(pic->Pixel(l.analog.left + x, low), kCurve) << x;
    }
}

TEST_F(ImportedPicture, RelativeLabelsCountDaysWithTheLetterOfTheLanguage) {
    Import(0, 0);
    const SIZE c = Client();
    const Layout l(c.cx, c.cy, font_, "Pump");
    const int x = XOf(86400, l.plotWidth);
    const struct {
        uint16_t language;
        const char* date;
    } languages[] = {{0, "1 T"}, {1, "1 d"}, {2, "1 d"}};
    for (const auto& lang : languages) {
        kxtest::LiveBlock()->Language = lang.language;
        EXPECT_EQ(KurvexRefresh(), 0);
        auto pic = kxtest::CaptureClient(graph_);
        ExpectLabel(*pic, l, x, lang.date, "00:00:00");
    }
}

TEST_F(ImportedPicture, AbsoluteLabelsShowTheUtcCalendar) {
    Import(1, 1561636800);  // 27-JUN-2019 12:00:00 UTC, a whole multiple of twelve hours
    const SIZE c = Client();
    const Layout l(c.cx, c.cy, font_, "Pump");
    auto pic = kxtest::CaptureClient(graph_);
    ExpectLabel(*pic, l, XOf(43200, l.plotWidth), "28-JUN-2019", "00:00:00");
    ExpectLabel(*pic, l, XOf(86400, l.plotWidth), "28-JUN-2019", "12:00:00");
}

}  // namespace
