// The graph drawn into its off-screen surface, read back pixel by pixel:
// curves and lanes drawn from every sample and from the decimated walk give
// the same pixels; curves, grid rows and lane levels stand where the
// layout and the mappings put them.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "kx_test.h"
#include "store/trend_memory.h"
#include "views/graph/trend_graph.h"
#include "views/graph/value_grid.h"
#include "views/steep_lines.h"

namespace {

// Pixels of a surface's bitmap, top row first, as 0x00BBGGRR.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture Read(CBitmapDC& surface) {
    Picture p;
    p.width = surface.GetWidth();
    p.height = surface.GetHeight();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> bits(static_cast<size_t>(p.width) * p.height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, static_cast<HBITMAP>(surface.GetBitmap()->GetSafeHandle()), 0, p.height, bits.data(), &info,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    p.pixels.resize(bits.size());
    for (size_t i = 0; i < bits.size(); ++i)
        p.pixels[i] = RGB((bits[i] >> 16) & 0xFF, (bits[i] >> 8) & 0xFF, bits[i] & 0xFF);
    return p;
}

// The first pixel where two pictures differ, and how many do.
::testing::AssertionResult SamePixels(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
    int differ = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y) && differ++ == 0) {
                fx = x;
                fy = y;
            }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << fx << ", " << fy << "): "
                                         << std::hex << a.At(fx, fy) << " against " << b.At(fx, fy);
}

// A deterministic sequence for test data.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    uint32_t Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return s_ >> 8;
    }
    float Unit() { return static_cast<float>(Next() % 100000) / 100000.0f; }

private:
    uint32_t s_;
};

class GraphDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        kx::SetProfileNameOverride(dir_.File("Kurvex.INI").c_str());
        kx::SetTestClock(true, 1000000, 0);
        measure_.CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        kx::SetTestClock(false, 0, 0);
        kx::SetProfileNameOverride(nullptr);
    }

    // A store of 12 analog and 22 digital channels, all visible, with a ring of capacity slots.
    TrendBlock* Start(int capacity) {
        m_.m_strCycleList = "100";
        m_.m_nCycleMs = 100;
        m_.m_nCapacity = capacity;
        m_.m_nAnalogCount = ZELVO_MAX_ANALOG;
        m_.m_nDigitalCount = ZELVO_MAX_DIGITAL;
        m_.m_nVisiblePercent = 100;
        for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
            m_.m_bAnalogVisible[i] = 1;
            m_.m_fAnalogMin[i] = -10.0f;
            m_.m_fAnalogMax[i] = 10.0f + i;
            m_.m_crAnalog[i] = RGB(20 * i, 255 - 20 * i, 7 * i);
            m_.m_strAnalogName[i].Format("A%d", i);
        }
        for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
            m_.m_bDigitalVisible[j] = 1;
            m_.m_crDigital[j] = RGB(10 * j, 5 * j, 200 - 9 * j);
            m_.m_strDigitalName[j].Format("D%d", j);
        }
        m_.m_nScaleLeft = 1;
        m_.m_nScaleRight = 0;
        EXPECT_TRUE(m_.Start());
        TrendBlock* b = m_.GetTrendData();
        graph_.m_pMemory = &m_;
        return b;
    }

    // count samples of noisy waves with gaps, ending at writeIndex, one cycle apart.
    void Fill(TrendBlock* b, uint32_t count, uint32_t writeIndex) {
        Noise noise(7);
        const uint32_t c = b->Capacity;
        for (uint32_t k = 0; k < c; ++k) {
            for (int i = 0; i < ZELVO_MAX_ANALOG; ++i)
                m_.m_pAnalogData[i][k] = noise.Next() % 97 == 0
                                             ? ZELVO_ANALOG_GAP
                                             : 9.0f * sinf(0.001f * k * (i + 1)) + 3.0f * noise.Unit() - 1.5f;
            for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
                const uint32_t r = noise.Next() % 1000;
                m_.m_pDigitalData[j][k] = r < 5 ? ZELVO_DIGITAL_GAP : (((k / (j + 3)) + (r < 100)) & 1);
            }
            m_.m_pTimeData[k] = 0;
        }
        b->SampleCount = count;
        b->WriteIndex = writeIndex;
        b->ElapsedSec = count / 10;
        b->ElapsedMs = (count % 10) * 100;
    }

    // Recorded times: steps of 0.1 to 0.5 s from the oldest sample on.
    void RecordedTimes(TrendBlock* b) {
        Noise noise(11);
        const uint32_t c = b->Capacity, n = b->SampleCount;
        uint32_t tenths = 0;
        for (uint32_t k = 0; k < n; ++k) {
            tenths += 1 + noise.Next() % 5;
            m_.m_pTimeData[(b->WriteIndex + c - n + k) % c] = tenths / 10;
        }
        b->ElapsedSec = tenths / 10;
        b->ElapsedMs = 0;
        b->TimeSpan = tenths / 10.0f * c / n;
        b->DataSource = ZELVO_SOURCE_TREND_FILE;
    }

    void Prepare(TrendBlock* b, int w, int h) {
        graph_.RebuildGdi(b);
        graph_.MakeChannelPens(b);
        graph_.MakeSurface(w, h, nullptr);
        graph_.CalcLayoutOn(measure_, nullptr, b);
    }

    Picture Render(TrendBlock* b, BOOL decimate, BOOL directSpans = TRUE) {
        graph_.m_bDecimate = decimate;
        graph_.m_bDirectSpans = directSpans;
        graph_.RenderSurface(b);
        return Read(graph_.m_bitmapDC);
    }

    // Drawn from every sample, and decimated with the spans written into the
    // surface's pixels and drawn by GDI: all three the same. Gives the first.
    Picture ExpectEveryWayAlike(TrendBlock* b, const std::string& what, const char* spans) {
        const Picture every = Render(b, FALSE);
        const Picture written = Render(b, TRUE);
        const Picture drawn = Render(b, TRUE, FALSE);
        EXPECT_TRUE(SamePixels(every, written)) << what << ", " << spans << " written";
        EXPECT_TRUE(SamePixels(every, drawn)) << what << ", " << spans << " drawn";
        return every;
    }

    // How many channels' colours cover more than 100 pixels of the plot.
    int CurvesShown(TrendBlock* b, const Picture& p) const {
        int shown = 0;
        for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
            int ink = 0;
            for (int y = graph_.m_rcAnalog.top + 1; y < graph_.m_rcAnalog.bottom - 1; ++y)
                for (int x = graph_.m_rcAnalog.left + 1; x < graph_.m_rcAnalog.right - 1; ++x)
                    ink += p.At(x, y) == b->Analog[i].Color;
            shown += ink > 100;
        }
        return shown;
    }

    kxtest::TempDir dir_;
    CWinApp app_;
    CTrendMemory m_;
    CTrendGraph graph_;
    CDC measure_;
};

TEST_F(GraphDrawing, DecimatedCurvesAndLanesGiveThePixelsOfEverySample) {
    struct Case {
        const char* what;
        uint32_t capacity, count, writeIndex;
        bool byTime;
        int32_t visibleX, scrollX, visibleY, scrollY;  // 0: as the rebuild leaves them
    } cases[] = {
        {"live, whole ring", 20000, 20000, 1234, false, 0, 0, 0, 0},
        {"live, part filled", 20000, 7000, 7000, false, 0, 0, 0, 0},
        {"live, zoomed and scrolled", 20000, 20000, 500, false, 3000, 1234, 0, 0},
        {"live, zoomed in both ways", 20000, 20000, 19999, false, 900, 77, 3000, 2500},
        {"live, few samples a column", 20000, 20000, 3, false, 1500, 0, 0, 0},
        {"recorded times, whole ring", 20000, 20000, 1234, true, 0, 0, 0, 0},
        {"recorded times, zoomed and scrolled", 20000, 20000, 4321, true, 2500, 3000, 0, 0},
        {"recorded times, scrolled to the start", 20000, 15000, 15000, true, 5000, 10000, 4000, 1000},
    };
    for (const Case& c : cases) {
        TrendBlock* b = Start(c.capacity);
        Fill(b, c.count, c.writeIndex);
        if (c.byTime) RecordedTimes(b);
        Prepare(b, 1000, 600);
        if (c.visibleX) graph_.m_nVisibleX = c.visibleX;
        graph_.m_nScrollX = c.scrollX;
        if (c.visibleY) graph_.m_nVisibleY = c.visibleY;
        graph_.m_nScrollY = c.scrollY;
        const Picture every = Render(b, FALSE);
        const Picture decimated = Render(b, TRUE);
        EXPECT_TRUE(SamePixels(every, decimated)) << c.what;
        // The curves were drawn at all: the plot holds more than its background.
        int drawn = 0;
        for (int y = graph_.m_rcAnalog.top + 1; y < graph_.m_rcAnalog.bottom - 1; ++y)
            for (int x = graph_.m_rcAnalog.left + 1; x < graph_.m_rcAnalog.right - 1; ++x)
                if (every.At(x, y) != b->BackColor && every.At(x, y) != b->AxisColor) ++drawn;
        EXPECT_GT(drawn, 5000) << c.what;
    }
}

// Lanes whose recorded times now and then step back draw lines to the left
// and over columns they filled before: the pixels still match.
TEST_F(GraphDrawing, LanesOfTimesSteppingBackGiveThePixelsOfEverySample) {
    struct Case {
        uint32_t back;          // seconds a time steps back
        int32_t visibleX;       // 0: the whole ring
    } cases[] = {{3, 0}, {40, 0}, {2, 1500}, {30, 1500}};
    for (const Case& d : cases) {
        TrendBlock* b = Start(20000);
        Fill(b, 20000, 777);
        RecordedTimes(b);
        const uint32_t c = b->Capacity;
        for (uint32_t k = 100; k < c; k += 997) {
            uint32_t& t = m_.m_pTimeData[(b->WriteIndex + k) % c];
            t = t > d.back ? t - d.back : 0;
        }
        Prepare(b, 1000, 600);
        if (d.visibleX) {
            graph_.m_nVisibleX = d.visibleX;
            graph_.m_nScrollX = 2000;
        }
        const Picture every = Render(b, FALSE);
        const Picture decimated = Render(b, TRUE);
        EXPECT_TRUE(SamePixels(every, decimated)) << d.back << " s back, " << d.visibleX << " samples shown";
    }
}

// Analog samples that the column walk must not take at their stored value,
// one kind per channel, over noisy waves.
void Spoil(CTrendMemory& m, TrendBlock* b) {
    const uint32_t c = b->Capacity;
    Noise noise(5);
    for (uint32_t k = 0; k < c; ++k) {
        const uint32_t r = noise.Next() % 1000;
        float* a = nullptr;
        // Far beyond the range, clamped at the plot's edges, and infinite.
        a = m.m_pAnalogData[0];
        if (r < 60) a[k] = r < 20 ? 1e6f : (r < 40 ? -3e38f : (r < 50 ? INFINITY : -INFINITY));
        // NaN, which has no position.
        a = m.m_pAnalogData[1];
        if (r % 50 == 0) a[k] = nanf("");
        // Gaps alone and two in a row, the second showing the minimum.
        a = m.m_pAnalogData[2];
        if (r % 40 == 0) a[k] = ZELVO_ANALOG_GAP;
        if (r % 120 == 1 && k + 1 < c) a[k] = a[k + 1] = ZELVO_ANALOG_GAP;
        // Infinite values where the range itself overflows (inf / inf has no position).
        if (r > 900) m.m_pAnalogData[6][k] = r > 950 ? INFINITY : -INFINITY;
        // A flat line.
        m.m_pAnalogData[7][k] = 1.0f;
        // A square wave from edge to edge.
        m.m_pAnalogData[8][k] = (k / 37) % 2 ? 30.0f : -30.0f;
    }
    // Gaps in the ring's first and last slot.
    m.m_pAnalogData[2][0] = m.m_pAnalogData[2][c - 1] = ZELVO_ANALOG_GAP;
    m.m_pAnalogData[3][0] = ZELVO_ANALOG_GAP;
    // Ranges that map no value monotonically or map it upside down.
    b->Analog[3].Max = b->Analog[3].Min;
    b->Analog[4].Min = -INFINITY;
    b->Analog[5].Min = 15.0f;
    b->Analog[5].Max = -5.0f;
    b->Analog[6].Max = 3e38f;
    b->Analog[6].Min = -3e38f;
}

// The surface of its own pixels shows what a bitmap compatible with the
// display shows: frames, texts, grid, curves and lanes.
TEST_F(GraphDrawing, ASurfaceOfItsOwnPixelsShowsThePictureOfACompatibleOne) {
    TrendBlock* b = Start(20000);
    Fill(b, 20000, 4321);
    Prepare(b, 1000, 600);
    const Picture own = Render(b, TRUE);
    ASSERT_TRUE(graph_.m_bitmapDC.Create(1000, 600));
    const Picture compatible = Render(b, TRUE);
    EXPECT_TRUE(SamePixels(own, compatible));
}

// A trend of one kind of time, and the part of it the graph shows.
struct CurveCase {
    const char* what;
    uint32_t count, writeIndex;
    bool byTime;
    int32_t visibleX, scrollX, visibleY, scrollY;  // 0: as the rebuild leaves them
};

// Curves drawn from their columns' rows, with the spans written into the
// surface's pixels or drawn by GDI, give the pixels of every sample drawn.
TEST_F(GraphDrawing, CurvesFromColumnRowsGiveThePixelsOfEverySample) {
    const CurveCase cases[] = {
        {"live, the ring wraps in the window", 20000, 700, false, 0, 0, 0, 0},
        {"live, part filled", 9000, 9000, false, 0, 0, 0, 0},
        {"live, more pixels than samples, scrolled", 20000, 150, false, 400, 300, 0, 0},
        {"live, zoomed and scrolled both ways", 20000, 19990, false, 2500, 17000, 2000, 5000},
        {"live, scrolled past the ring's start", 20000, 5, false, 3000, 1000, 0, 0},
        {"recorded times, the ring wraps", 20000, 1234, true, 0, 0, 0, 0},
        {"recorded times, zoomed and scrolled both ways", 20000, 300, true, 1200, 8000, 3000, 4500},
        {"recorded times, few samples a column", 20000, 19000, true, 1100, 40, 0, 0},
    };
    for (const CurveCase& c : cases) {
        TrendBlock* b = Start(20000);
        m_.m_crAnalog[9] = 0x01000005;  // a palette colour: drawn by GDI only
        Fill(b, c.count, c.writeIndex);
        b->Analog[9].Color = m_.m_crAnalog[9];
        Spoil(m_, b);
        if (c.byTime) {
            RecordedTimes(b);
            for (uint32_t k = 50; k < b->Capacity; k += 1999) {
                uint32_t& t = m_.m_pTimeData[(b->WriteIndex + k) % b->Capacity];
                t = t > 30 ? t - 30 : 0;
            }
        }
        Prepare(b, 1000, 600);
        if (c.visibleX) graph_.m_nVisibleX = c.visibleX;
        graph_.m_nScrollX = c.scrollX;
        if (c.visibleY) graph_.m_nVisibleY = c.visibleY;
        graph_.m_nScrollY = c.scrollY;
        // The surface hands out its pixels while the plot is clipped.
        ASSERT_TRUE(graph_.m_bitmapDC.Begin(nullptr));
        graph_.m_bitmapDC.SelectClipRgn(&graph_.m_rgnAnalog);
        SurfacePixels pixels;
        EXPECT_TRUE(graph_.m_bitmapDC.DirectPixels(&pixels)) << c.what;
        RECT inside;
        graph_.m_rgnAnalog.GetRgnBox(&inside);
        EXPECT_TRUE(EqualRect(&pixels.clip, &inside)) << c.what;
        graph_.m_bitmapDC.End();
        const Picture every = ExpectEveryWayAlike(b, c.what, "spans");
        // The curves were drawn at all: most channels show in the plot.
        EXPECT_GE(CurvesShown(b, every), 6) << c.what;
    }
}

// About one sample a pixel column: the curves are steep lines from column to
// column, which the surface writes as GDI would draw them, against every
// sample drawn by GDI: live and recorded times, zoomed and scrolled, rings that
// wrap, values clamped at the plot's edges, gaps and NaN.
TEST_F(GraphDrawing, SteepLinesBetweenSparseColumnsGiveThePixelsOfEverySample) {
    const CurveCase cases[] = {
        {"live, the ring wraps in the window", 1000, 300, false, 0, 0, 0, 0},
        {"live, a sample a column", 20000, 19999, false, 0, 0, 0, 0},
        {"live, fewer samples than columns, scrolled", 20000, 640, false, 700, 500, 0, 0},
        {"live, zoomed and scrolled both ways", 20000, 11, false, 960, 4000, 2500, 3000},
        {"recorded times, the ring wraps", 1000, 450, true, 0, 0, 0, 0},
        {"recorded times, zoomed and scrolled both ways", 20000, 7000, true, 950, 900, 3000, 4200},
    };
    for (const CurveCase& c : cases) {
        TrendBlock* b = Start(c.count < 20000 ? c.count : 20000);
        Fill(b, c.count, c.writeIndex);
        Spoil(m_, b);
        // Values that change a lot from sample to sample.
        Noise noise(3);
        for (uint32_t k = 0; k < b->Capacity; ++k)
            for (int i = 9; i < ZELVO_MAX_ANALOG; ++i) m_.m_pAnalogData[i][k] = -10.0f + (20.0f + i) * noise.Unit();
        if (c.byTime) RecordedTimes(b);
        Prepare(b, 1000, 600);
        graph_.m_nVisibleX = c.visibleX ? c.visibleX : graph_.m_nPlotWidth + 1;
        graph_.m_nScrollX = c.scrollX;
        if (c.visibleY) graph_.m_nVisibleY = c.visibleY;
        graph_.m_nScrollY = c.scrollY;
        ASSERT_NE(GdiSteepSplits(graph_.m_nPlotHeight + 16), nullptr) << "the steep lines are written";
        const Picture every = ExpectEveryWayAlike(b, c.what, "steep lines");
        EXPECT_GE(CurvesShown(b, every), 8) << c.what;
    }
}

// Lanes of every kind of level pattern, written into the surface's pixels a
// pixel column at a time (or drawn by GDI where their colour is a palette
// entry), against drawing every sample: lanes that change in every column and lanes
// that never change, gaps (also in the ring's first and last slots, where the
// value a gap shows wraps), values other than 0 and 1, rings that wrap, and
// from fewer samples than columns to many samples a column.
TEST_F(GraphDrawing, LaneColumnsGiveThePixelsOfEverySample) {
    struct Case {
        const char* what;
        uint32_t capacity, count, writeIndex;
        bool byTime;
        int32_t visibleX, scrollX;  // 0: the whole ring
    } cases[] = {
        {"live, 7 samples a column, ring wrapped", 7200, 7200, 3001, false, 0, 0},
        {"live, 65 samples a column", 65535, 65535, 40000, false, 0, 0},
        {"live, fewer samples than columns, scrolled", 7200, 7200, 100, false, 300, 50},
        {"live, part filled", 5000, 1234, 1234, false, 0, 0},
        {"live, the newest sample in the ring's first slot", 7200, 7200, 1, false, 0, 0},
        {"live, zoomed onto the ring's first slots", 7200, 7200, 2500, false, 1200, 1900},
        {"recorded times, 7 samples a column", 7200, 7200, 5000, true, 0, 0},
        {"recorded times, zoomed and scrolled", 7200, 7200, 5000, true, 700, 2000},
        {"recorded times, fewer samples than columns", 7200, 7200, 6000, true, 400, 300},
    };
    for (const Case& d : cases) {
        TrendBlock* b = Start(static_cast<int>(d.capacity));
        m_.m_crDigital[9] = 0x01000003;  // a palette colour: drawn by GDI only
        Fill(b, d.count, d.writeIndex);
        b->Digital[9].Color = m_.m_crDigital[9];
        if (d.byTime) RecordedTimes(b);
        Noise noise(5);
        const uint32_t c = b->Capacity;
        for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
            uint8_t* lane = m_.m_pDigitalData[j];
            for (uint32_t k = 0; k < c; ++k) {
                const uint32_t r = noise.Next() % 100;
                switch (j % 8) {
                case 0: lane[k] = k & 1; break;                                          // changes every sample
                case 1: lane[k] = 1; break;                                              // always on
                case 2: lane[k] = 0; break;                                              // always off
                case 3: lane[k] = (k / 37) & 1; break;                                   // now and then
                case 4: lane[k] = r < 30 ? ZELVO_DIGITAL_GAP : r & 1; break;             // many gaps
                case 5: lane[k] = (k / 500) & 1 ? 2 : 1; break;                          // 2 is off
                case 6: lane[k] = r < 97 ? ZELVO_DIGITAL_GAP : (k / 3) & 1; break;       // nearly all gaps
                default: lane[k] = r < 20 ? ZELVO_DIGITAL_GAP : (k / (3 + j)) & 1; break;
                }
            }
            // A gap in the first slot shows the last slot's value, or off when that is a gap too.
            if (j % 3 == 0) lane[0] = ZELVO_DIGITAL_GAP;
            if (j % 2 == 0) lane[c - 1] = j % 4 == 0 ? ZELVO_DIGITAL_GAP : 1;
        }
        // Always on but for gaps in the first and last slots: off in the first slot only.
        m_.m_pDigitalData[1][0] = m_.m_pDigitalData[1][c - 1] = ZELVO_DIGITAL_GAP;
        Prepare(b, 1000, 600);
        if (d.visibleX) {
            graph_.m_nVisibleX = d.visibleX;
            graph_.m_nScrollX = d.scrollX;
        }
        const Picture every = ExpectEveryWayAlike(b, d.what, "lanes");
        // The lanes were drawn at all: the lane plot holds more than its background.
        int ink = 0;
        for (int y = graph_.m_rcDigital.top + 1; y < graph_.m_rcDigital.bottom - 1; ++y)
            for (int x = graph_.m_rcDigital.left + 1; x < graph_.m_rcDigital.right - 1; ++x)
                if (every.At(x, y) != b->BackColor && every.At(x, y) != b->AxisColor) ++ink;
        EXPECT_GT(ink, 5000) << d.what;
    }
}

}  // namespace

namespace {

// Extents in the graph's font.
SIZE Extent(const char* text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SIZE s;
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &s);
    SelectObject(dc, old);
    DeleteDC(dc);
    return s;
}

TEST_F(GraphDrawing, ValueGridRowsAndRightScaleLabels) {
    TrendBlock* b = Start(1000);
    Fill(b, 0, 0);  // no samples: frames, grid and labels only
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) b->Analog[i].Visible = i == 0;
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) b->Digital[j].Visible = 0;
    b->Analog[0].Min = 0.0f;
    b->Analog[0].Max = 50.0f;
    b->ScaleLeft = -1;
    b->ScaleRight = 0;
    Prepare(b, 800, 500);
    const Picture pic = Render(b, TRUE);
    // The rows from the step rule: text height from the label template,
    // a label every three text heights over the plot's height less one.
    const int32_t h = graph_.m_nPlotHeight, top = graph_.m_rcAnalog.top, left = graph_.m_rcAnalog.left;
    const int32_t cy = Extent("28-MAY-2000 ").cy;
    const float step = ChooseValueStep(h - 1, 50.0f, cy);
    ASSERT_GT(step, 0.0f);
    int lines = 0;
    for (float v = 0.0f; v <= 50.0f; v += step, ++lines) {
        const int32_t y = v == 50.0f ? h - 1 : static_cast<int32_t>(lines * step * (h - 1) / 50.0f);
        const int32_t row = top + h - y;
        EXPECT_EQ(graph_.m_anValueGridY[lines], row) << v;
        EXPECT_EQ(pic.At(left + 1 + graph_.m_nPlotWidth / 2, row), b->AxisColor) << v;
        EXPECT_NE(pic.At(left + 1 + graph_.m_nPlotWidth / 2, row + 1), b->AxisColor) << v;
        // The label right of the plot, in the scale channel's colour.
        char label[16];
        RightScaleLabel(label, v);
        const SIZE e = Extent(label);
        const int32_t x0 = left + graph_.m_nPlotWidth + 6;
        int ink = 0;
        for (int yy = row - e.cy / 2 - 1; yy < row + e.cy / 2 + 1; ++yy)
            for (int xx = x0; xx < x0 + 1 + e.cx; ++xx) ink += pic.At(xx, yy) == b->Analog[0].Color;
        EXPECT_GT(ink, 5) << label;
    }
    EXPECT_EQ(graph_.m_anValueGridY[lines], 0);
    EXPECT_GE(lines, 3);
}

TEST_F(GraphDrawing, HostWrittenFieldsDrawWithoutFault) {
    struct Case {
        const char* what;
        void (*spoil)(TrendBlock*, CTrendMemory&);
    } cases[] = {
        {"zero ranges and NaN samples",
         [](TrendBlock* b, CTrendMemory& m) {
             for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) b->Analog[i].Max = b->Analog[i].Min;
             for (uint32_t k = 0; k < b->Capacity; k += 3) m.m_pAnalogData[1][k] = nanf("");
             b->Analog[2].Min = -INFINITY;
         }},
        {"scale channels past the records", [](TrendBlock* b, CTrendMemory&) {
             b->ScaleLeft = 300;
             b->ScaleRight = -7;
         }},
        {"names without their end", [](TrendBlock* b, CTrendMemory&) {
             for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) memset(b->Analog[i].Name, 'N', sizeof b->Analog[i].Name + sizeof b->Analog[i].Text);
             for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) memset(b->Digital[j].Name, 'D', sizeof b->Digital[j].Name + sizeof b->Digital[j].Text);
         }},
        {"a time span of no length", [](TrendBlock* b, CTrendMemory&) { b->TimeSpan = 0.0f; }},
        {"a time span that is no number", [](TrendBlock* b, CTrendMemory&) { b->TimeSpan = nanf(""); }},
        {"a huge time span", [](TrendBlock* b, CTrendMemory&) { b->TimeSpan = 3e38f; }},
        {"more samples than slots, far write index", [](TrendBlock* b, CTrendMemory&) {
             b->SampleCount = 0xFFFFFFF0u;
             b->WriteIndex = 0x7FFFFFFFu;
         }},
        {"no slots at all", [](TrendBlock* b, CTrendMemory&) { b->Capacity = 0; }},
        {"recorded times of no time", [](TrendBlock* b, CTrendMemory& m) {
             b->DataSource = ZELVO_SOURCE_TREND_FILE;
             for (uint32_t k = 0; k < b->Capacity; ++k) m.m_pTimeData[k] = k % 2 ? 0xFFFFFFFFu : 255;
         }},
    };
    for (const Case& c : cases) {
        TrendBlock* b = Start(2000);
        Fill(b, 2000, 17);
        Prepare(b, 900, 800);
        ASSERT_FALSE(graph_.m_bTooSmall);
        c.spoil(b, m_);
        graph_.CalcLayoutOn(measure_, nullptr, b);
        const Picture every = Render(b, FALSE);
        const Picture decimated = Render(b, TRUE);
        EXPECT_TRUE(SamePixels(every, decimated)) << c.what;
        // The frames are still there.
        EXPECT_EQ(decimated.At(graph_.m_rcAnalog.left, (graph_.m_rcAnalog.top + graph_.m_rcAnalog.bottom) / 2),
                  RGB(0, 0, 0))
            << c.what;
        // The incremental drawing counts down to 0 and no further.
        b->UndrawnCount = 1;
        ASSERT_TRUE(graph_.m_bitmapDC.Begin(nullptr));
        graph_.AppendSamples(&graph_.m_bitmapDC, b);
        graph_.AppendSamples(&graph_.m_bitmapDC, b);
        graph_.m_bitmapDC.End();
        EXPECT_EQ(b->UndrawnCount, 0u) << c.what;
    }
}

}  // namespace
