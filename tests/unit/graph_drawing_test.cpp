// The graph drawn into its off-screen surface, read back pixel by pixel:
// curves and lanes drawn from every sample and from the decimated walk give
// the same pixels; curves, grid rows and lane levels stand where the
// layout and the mappings put them.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <vector>

#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "kx_test.h"
#include "store/trend_memory.h"
#include "views/graph/trend_graph.h"
#include "views/graph/value_grid.h"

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

    Picture Render(TrendBlock* b, BOOL decimate) {
        graph_.m_bDecimate = decimate;
        graph_.RenderSurface(b);
        return Read(graph_.m_bitmapDC);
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

}  // namespace
