// The ruler's column for the mouse, and the time and slot of the sample under the cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "trendblock/block_table.h"
#include "views/graph/graph_cursor.h"

namespace {

const RECT kAnalog{60, 30, 562, 433};
const RECT kDigital{60, 460, 562, 520};
const RECT kNone{0, 0, 0, 0};

TEST(RulerColumn, FollowsTheMouseInsidePlotsAndNeverStandsOnAFrame) {
    const struct {
        POINT pt;
        bool inPlot;
        RECT analog;
        int32_t expected;
    } cases[] = {
        {{300, 200}, false, kAnalog, 300},
        {{60, 200}, false, kAnalog, 61},    // on the left frame
        {{561, 200}, false, kAnalog, 560},  // on the right frame
        {{562, 200}, false, kAnalog, 7},    // right of the plot: stays
        {{20, 200}, false, kAnalog, 7},
        {{20, 200}, true, kAnalog, 61},     // left the plot sideways: held at its edge
        {{700, 200}, true, kAnalog, 560},
        {{700, 30}, true, kAnalog, 7},      // on the frame's top row: outside the rows
        {{300, 440}, true, kAnalog, 7},     // between the plots
        {{300, 470}, false, kAnalog, 300},  // in the lanes
        {{60, 470}, false, kAnalog, 61},
        {{900, 470}, true, kAnalog, 560},
        {{300, 470}, false, kNone, 300},    // lanes alone
        {{300, 0}, true, kNone, 7},         // no analog plot has rows
    };
    for (const auto& c : cases)
        EXPECT_EQ(RulerColumnFor(c.pt, c.analog, kDigital, c.inPlot, 7), c.expected)
            << c.pt.x << "," << c.pt.y << " inPlot " << c.inPlot;
}

// A block with a ring of the given length and no channels.
class CursorBlock {
public:
    explicit CursorBlock(uint16_t capacity) : bytes_(BlockSizeFor(capacity, 0, 0)), times_(capacity) {
        block().TotalSize = static_cast<uint32_t>(bytes_.size());
        block().Capacity = capacity;
        block().TimeSpan = capacity / 10.0f;  // 100 ms per sample
    }
    TrendBlock& block() { return *reinterpret_cast<TrendBlock*>(bytes_.data()); }
    uint32_t* times() { return times_.data(); }

private:
    std::vector<char> bytes_;
    std::vector<uint32_t> times_;
};

CursorView Unzoomed(bool ruler, int32_t rulerX) {
    return CursorView{7200, 7200, 0, ruler, rulerX, kAnalog.left, 500};
}

TEST(CursorSample, LiveRecordingCountsBackFromTheNewest) {
    CursorBlock b(7200);
    b.block().WriteIndex = 5000;
    b.block().ElapsedSec = 1234;
    b.block().ElapsedMs = 500;
    const struct {
        CursorView view;
        int32_t sample;
        float time;
    } cases[] = {
        {Unzoomed(false, 0), 4999, 1234.5f},
        {Unzoomed(true, kAnalog.left + 500), 4999, 1234.5f},  // ruler on the newest column
        // 250 columns from the right of 500: half of the 7200 visible samples back.
        {Unzoomed(true, kAnalog.left + 250), 4999 - 3600, 1234.5f - 360.0f},
        // Back past the ring's first slot: around to its end.
        {Unzoomed(true, kAnalog.left + 1), 4999 - MulDiv(499, 7200, 500) + 7200,
         1234.5f - 720.0f + 1.0f * 720.0f / 500.0f},
        // Scrolled back 100 samples (10 s), 1000 visible.
        {CursorView{7200, 1000, 100, false, 0, kAnalog.left, 500}, 4899, 1224.5f},
        {CursorView{7200, 1000, 100, true, kAnalog.left + 100, kAnalog.left, 500}, 4899 - 800,
         1224.5f - 100.0f + 100.0f * 100.0f / 500.0f},
    };
    for (const auto& c : cases) {
        const CursorPlace place = CursorAt(b.block(), nullptr, c.view);
        EXPECT_EQ(place.sample, c.sample) << c.view.rulerX;
        EXPECT_NEAR(place.time, c.time, 0.01f) << c.view.rulerX;
    }
}

TEST(CursorSample, OffsetsFarBeyondTheRingWrapOnce) {
    // A true modulo: offsets of several rings, and a write index a host set
    // past the ring, still give a slot of the ring.
    CursorBlock b(100);
    b.block().WriteIndex = 3;
    EXPECT_EQ(CursorAt(b.block(), nullptr, CursorView{100, 100, 1000004, false, 0, 0, 500}).sample, 98);
    b.block().WriteIndex = 0xFFFFFFFFu;
    const int32_t sample = CursorAt(b.block(), nullptr, CursorView{100, 100, 0, false, 0, 0, 500}).sample;
    EXPECT_EQ(sample, static_cast<int32_t>((0xFFFFFFFFull - 1) % 100));
}

TEST(CursorSample, RingWithoutSlotsHasNoSample) {
    CursorBlock b(0);
    b.block().ElapsedSec = 9;
    const CursorPlace place = CursorAt(b.block(), nullptr, CursorView{0, 0, 0, true, 100, 60, 500});
    EXPECT_EQ(place.sample, -1);
    EXPECT_EQ(place.time, 9.0f);
}

TEST(CursorSample, TimeStaysANumberWhateverTheBlockHolds) {
    const float spans[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), 3e38f};
    for (float span : spans) {
        CursorBlock b(7200);
        b.block().TimeSpan = span;
        b.block().ElapsedSec = 50;
        for (bool ruler : {false, true}) {
            const CursorPlace place = CursorAt(b.block(), nullptr, CursorView{7200, 7200, 3, ruler, 200, 60, 500});
            EXPECT_TRUE(std::isfinite(place.time)) << span << " ruler " << ruler;
        }
    }
    CursorBlock b(7200);
    EXPECT_TRUE(std::isfinite(CursorAt(b.block(), nullptr, CursorView{7200, 7200, 0, true, 200, 60, 0}).time));
}

TEST(CursorSample, RecordedTimesFindTheNewestSampleBeforeTheCursor) {
    // Ten samples 1 s apart at times 10 .. 19 in slots 0 .. 9 of a ring of
    // ten; the window (rel. times 10 .. 20) spans the plot's 500 columns.
    const struct {
        uint16_t source;
        int32_t column;
        int32_t sample;
    } cases[] = {
        {ZELVO_SOURCE_DATED_LOG, 500, 9},  // 20 s: slot 9 (19 s) is the newest before it
        {ZELVO_SOURCE_TREND_FILE, 500, 8},  // own trend files start the search one slot lower
        {ZELVO_SOURCE_HEADER_ROW_LOG, 500, 9},
        {ZELVO_SOURCE_DATED_LOG, 250, 4},  // 15 s: 14 s in slot 4
        {ZELVO_SOURCE_DATED_LOG, 275, 5},  // 15.5 s
        {ZELVO_SOURCE_DATED_LOG, 25, 0},   // 10.5 s
        {ZELVO_SOURCE_DATED_LOG, 0, -1},   // 10 s: no time before it
        {ZELVO_SOURCE_NUMERIC_LOG, 250, 4},  // numeric logs count slots like the live recording
    };
    for (const auto& c : cases) {
        CursorBlock b(10);
        b.block().DataSource = c.source;
        b.block().TimeSpan = 10.0f;
        b.block().ElapsedSec = 20;
        for (int i = 0; i < 10; ++i) b.times()[i] = 10 + i;
        const CursorView view{10, 10, 0, true, 60 + c.column, 60, 500};
        b.block().WriteIndex = 0;
        EXPECT_EQ(CursorAt(b.block(), b.times(), view).sample, c.sample) << c.source << " at " << c.column;
    }
}

TEST(CursorSample, TimeEntryOf255StandsForTheOneBefore) {
    CursorBlock b(10);
    b.block().DataSource = ZELVO_SOURCE_DATED_LOG;
    b.block().TimeSpan = 1000.0f;
    b.block().ElapsedSec = 1000;
    for (int i = 0; i < 10; ++i) b.times()[i] = 100 * (i + 1);
    b.times()[9] = 255;  // counts as slot 8's time, 900
    b.times()[0] = 255;  // counts as slot 9's entry, itself 255: not below 255
    const auto at = [&](float seconds) {
        return CursorAt(b.block(), b.times(), CursorView{10, 10, 0, true, 60 + int32_t(seconds / 2), 60, 500})
            .sample;
    };
    EXPECT_EQ(at(950), 9);  // slot 9 reads slot 8's 900
    EXPECT_EQ(at(900), 7);  // slots 9 and 8 read 900, not below; slot 7 reads 800
    EXPECT_EQ(at(150), -1);
    EXPECT_EQ(at(300), 1);
}

TEST(CursorSample, WithoutTimeArrayEveryRecordedTimeIsZero) {
    CursorBlock b(10);
    b.block().DataSource = ZELVO_SOURCE_TREND_FILE;
    b.block().TimeSpan = 10.0f;
    b.block().ElapsedSec = 20;
    EXPECT_EQ(CursorAt(b.block(), nullptr, CursorView{10, 10, 0, true, 300, 60, 500}).sample, 8);
}

TEST(CursorSample, SearchStaysInsideTheRingWhenTheExtentIsLonger) {
    // Extents from before a smaller block came in: the search starts at the ring's end.
    CursorBlock b(10);
    b.block().DataSource = ZELVO_SOURCE_DATED_LOG;
    b.block().TimeSpan = 10.0f;
    b.block().ElapsedSec = 20;
    for (int i = 0; i < 10; ++i) b.times()[i] = 10 + i;
    EXPECT_EQ(CursorAt(b.block(), b.times(), CursorView{7200, 10, 0, false, 0, 60, 500}).sample, 9);
}

}  // namespace
