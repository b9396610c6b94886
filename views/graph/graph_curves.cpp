// The full drawing of the graph, and its analog curves and digital lanes.
#include <algorithm>
#include <vector>

#include "classlib/gdi/select_scope.h"
#include "res/resource.h"
#include "store/trend_memory.h"
#include "trendblock/block_table.h"
#include "views/graph/curve_columns.h"
#include "views/graph/graph_layout.h"
#include "views/graph/lane_levels.h"
#include "views/graph/lane_pixels.h"
#include "views/graph/lane_raster.h"
#include "views/graph/sample_walk.h"
#include "views/graph/trend_graph.h"
#include "views/graph/value_mapping.h"

// Where a curve or lane begins: its oldest sample i at x, and the newest
// sample s it goes to, all counted back from the newest.
struct CTrendGraph::CurveStart {
    int32_t i;
    int32_t s;
    int32_t x;
    uint32_t samples;
    bool byTime;
};

namespace {

// x of a sample at the given thousandths of the window.
int32_t XOfFraction(int32_t fraction, int32_t plotWidth) {
    // Where the product fits in 32 bits it needs no 64-bit division (a library call on this target).
    if (fraction >= -2147 && fraction <= 2147 && plotWidth >= 0 && plotWidth <= 1000000)
        return fraction * plotWidth / 1000;
    return static_cast<int32_t>(static_cast<int64_t>(fraction) * plotWidth / 1000);
}

void DrawReduced(CDC& dc, const PolylineReducer& line) {
    if (!line.LineCounts().empty())
        dc.PolyPolyline(line.Lines().data(), line.LineCounts().data(), static_cast<int>(line.LineCounts().size()));
}

}  // namespace

void CTrendGraph::CalcVisibleRange(TrendBlock* block) {
    const VisibleRange r = CalcVisibleRangeOf(DrawnSamples(block), block->DataSource, m_nPlotWidth,
                                              HorizontalExtent{m_nScrollX, m_nVisibleX, m_nTotalX});
    m_xFrom = r.xFrom;
    m_nStepRemainder = r.remainder;
    m_nVisibleCount = r.visibleCount;
    if (r.walked) m_nStripWidth = r.stripWidth;
}

CTrendGraph::CurveStart CTrendGraph::StartCurve(TrendBlock* block) {
    CurveStart c;
    c.samples = DrawnSamples(block);
    c.byTime = HasRecordedTimes(*block);
    c.s = m_nScrollX;
    c.x = m_xFrom;
    const int32_t e = m_nVisibleCount + c.s;
    m_nStepRemainder = 0;
    c.i = e - 1;
    if (c.byTime) {
        // A curve of recorded times enters from the left edge and leaves at the right one.
        c.x = XOfFraction(TimeToX(block, c.i), m_nPlotWidth);
        if (c.i < static_cast<int64_t>(c.samples) - 1 && c.x > 0) {
            c.i = e;
            c.x = XOfFraction(TimeToX(block, e), m_nPlotWidth);
        }
        if (c.s > 0) --c.s;
    }
    return c;
}

int32_t CTrendGraph::NextX(CurveStart& c, int32_t k, int32_t fraction) {
    if (k >= 0 && static_cast<uint32_t>(k) < c.samples) m_nStepRemainder += static_cast<uint32_t>(m_nPlotWidth);
    if (c.byTime) {
        c.x = XOfFraction(fraction, m_nPlotWidth);
    } else if (m_nVisibleX > 0) {
        const uint32_t v = static_cast<uint32_t>(m_nVisibleX);
        const uint32_t q = m_nStepRemainder / v;
        m_nStepRemainder -= q * v;
        c.x += static_cast<int32_t>(q);
    }
    return c.x;
}

int32_t CTrendGraph::NextX(TrendBlock* block, CurveStart& c, int32_t k) {
    return NextX(c, k, c.byTime ? TimeToX(block, k) : 0);
}

// The ring slots of the samples a curve walks, from its oldest one on, and
// where their recorded times lie: the same as TimeToX per sample, without
// looking the block up again for each.
class CTrendGraph::SlotWalk {
public:
    SlotWalk(CTrendGraph& g, TrendBlock* block, const CurveStart& c)
        : capacity_(LayoutCapacity(block)),
          slot_(RingSlot(block->WriteIndex, c.i, capacity_)),
          times_(g.m_pMemory->m_pTimeData),
          window_(VisibleTimeWindow(*block, HorizontalExtent{g.m_nScrollX, g.m_nVisibleX, g.m_nTotalX})) {}
    // Moves to the next newer sample.
    int32_t Next() {
        if (slot_ >= 0 && ++slot_ == static_cast<int32_t>(capacity_)) slot_ = 0;
        return slot_;
    }
    int32_t Fraction() const { return SlotTimeFraction(times_, capacity_, slot_, window_); }
    uint32_t Capacity() const { return capacity_; }

private:
    uint32_t capacity_;
    int32_t slot_;
    const uint32_t* times_;
    TimeWindow window_;
};

const std::vector<int32_t>& CTrendGraph::SampleXs(TrendBlock* block, CurveStart& c) {
    if (!m_bSampleXsReady) {
        // Every curve and lane walks the same samples: their x are worked out once.
        m_sampleXs.clear();
        m_columnRuns.clear();
        SlotWalk walk(*this, block, c);
        for (int32_t k = c.i - 1; k >= c.s; --k) {
            walk.Next();
            const int32_t x = NextX(c, k, c.byTime ? walk.Fraction() : 0);
            m_sampleXs.push_back(x);
            if (!m_columnRuns.empty() && m_columnRuns.back().x == x)
                ++m_columnRuns.back().count;
            else
                m_columnRuns.push_back(ColumnRun{x, 1});
        }
        m_nSampleXsRemainder = m_nStepRemainder;
        m_bSampleXsReady = TRUE;
    }
    m_nStepRemainder = m_nSampleXsRemainder;
    return m_sampleXs;
}

void CTrendGraph::DrawAnalogCurve(CDC* dc, TrendBlock* block, int32_t channel) {
    if (!block || !m_pMemory || channel < 0 || channel >= AnalogChannels(*block)) return;
    CSelectScope pen(*dc, &m_penAnalog[channel]);
    if (block->AnalogCount == 1)
        m_dotPen.SetStyle(0);
    else
        m_dotPen.SetStyle(channel + 2);
    CurveStart c = StartCurve(block);
    const int32_t left = m_rcAnalog.left, top = m_rcAnalog.top + 1;
    const POINT first = {left + 1 + c.x, top + ValueToY(block, channel, c.i)};
    if (m_bMonochrome) {
        m_dotPen.Begin(dc, first.x, first.y);
        for (int32_t k = c.i - 1; k >= c.s; --k)
            m_dotPen.LineTo(dc, left + NextX(block, c, k), top + ValueToY(block, channel, k));
        return;
    }
    if (!m_bDecimate) {
        dc->MoveTo(first);
        for (int32_t k = c.i - 1; k >= c.s; --k) dc->LineTo(left + NextX(block, c, k), top + ValueToY(block, channel, k));
        return;
    }
    const AnalogChannelRec& rec = block->Analog[channel];
    const RowMapper rows(rec.Min, rec.Max, VerticalExtent{m_nScrollY, m_nVisibleY, m_nTotalY}, m_nPlotHeight);
    SampleXs(block, c);
    const std::vector<ColumnRun>& runs = m_columnRuns;
    const uint32_t capacity = LayoutCapacity(block);
    const CurveColumns columns(m_pMemory->m_pBlock ? m_pMemory->m_pAnalogData[channel] : nullptr, capacity, rec.Min,
                               0.0f - rec.Min, rows);
    // Every column but the last from the rows of its samples; the last one,
    // where the curve ends, point by point.
    uint32_t pixel = 0;
    const bool direct = m_pCurvePixels && SurfacePixels::PixelOf(m_crAnalogPen[channel], &pixel);
    int32_t slot = RingSlot(block->WriteIndex, c.i - 1, capacity);
    PolylineReducer line;
    line.Start(first, direct, m_pSteepSplits);
    for (size_t r = 0; r + 1 < runs.size(); ++r) {
        ColumnRows span = columns.Rows(slot, runs[r].count);
        span.first += top;
        span.last += top;
        span.low += top;
        span.high += top;
        line.AddColumn(left + runs[r].x, span);
        if (slot >= 0) slot = static_cast<int32_t>((static_cast<uint32_t>(slot) + runs[r].count) % capacity);
    }
    if (!runs.empty())
        for (uint32_t k = 0; k < runs.back().count; ++k) {
            line.Add(left + runs.back().x, top + columns.Row(slot));
            if (slot >= 0 && ++slot == static_cast<int32_t>(capacity)) slot = 0;
        }
    line.Finish();
    if (direct) {
        // The lines drawn so far are in the pixels before the spans go there.
        ::GdiFlush();
        for (const RECT& s : line.Spans()) {
            if (s.right - s.left == 1)
                m_pCurvePixels->FillColumn(s.left, s.top, s.bottom, pixel);
            else
                m_pCurvePixels->FillRow(s.top, s.left, s.right, pixel);
        }
    }
    DrawReduced(*dc, line);
}

void CTrendGraph::DrawDigitalLane(CDC* dc, TrendBlock* block, int32_t channel, int32_t lane) {
    if (!block || !m_pMemory || channel < 0 || channel >= DigitalChannels(*block)) return;
    CSelectScope pen(*dc, m_bMonochrome ? &m_penBlack : &m_penDigital[channel]);
    CurveStart c = StartCurve(block);
    const int32_t left = m_rcDigital.left, top = m_rcDigital.top + 1;
    int32_t level = DigitalToY(dc, block, channel, lane, c.i);
    const POINT first = {left + c.x + 1, top + level};
    if (!m_bDecimate) {
        dc->MoveTo(first);
        for (int32_t k = c.i - 1; k >= c.s; --k) {
            const int32_t x = left + NextX(block, c, k);
            dc->LineTo(x, top + level);
            level = DigitalToY(dc, block, channel, lane, k);
            dc->LineTo(x, top + level);
        }
        return;
    }
    // Walking toward the newest sample the slots rise, so the value a gap
    // shows is the one the sample before it showed (unless the gap stands in
    // the ring's first slot, where the search wraps once).
    const uint8_t* data = m_pMemory->m_pBlock ? m_pMemory->m_pDigitalData[channel] : nullptr;
    const bool printing = dc->IsPrinting();
    const int32_t on = top + DigitalLevel(1, lane, m_nLaneHeight, m_nLaneInset, printing);
    const int32_t off = top + DigitalLevel(0, lane, m_nLaneHeight, m_nLaneInset, printing);
    const std::vector<int32_t>& xs = SampleXs(block, c);
    uint32_t pixel = 0;
    if (m_pLanePixels && SurfacePixels::PixelOf(m_crDigitalPen[channel], &pixel)) {
        const uint32_t capacity = LayoutCapacity(block);
        const int32_t slot = RingSlot(block->WriteIndex, c.i, capacity);
        const LaneStart start{first, DigitalValueAt(data, capacity, slot) == 1,
                              SlotAfter(slot, 1, capacity), on, off, left};
        // What GDI drew so far is in the pixels before the lane goes there.
        ::GdiFlush();
        DrawLaneColumns(*m_pLanePixels, pixel, start, m_columnRuns, LaneLevels(data, capacity));
        return;
    }
    const int32_t xFirst = xs.empty() ? first.x : std::min<int32_t>(first.x, left + xs.front());
    const int32_t xLast = xs.empty() ? first.x : std::max<int32_t>(first.x, left + xs.back());
    const auto walkLane = [&](auto add) {
        SlotWalk walk(*this, block, c);
        uint8_t value = DigitalValueAt(data, walk.Capacity(), RingSlot(block->WriteIndex, c.i, walk.Capacity()));
        int32_t y = top + level;
        for (int32_t x : xs) {
            const int32_t slot = walk.Next();
            if (!add(left + x, y)) return false;
            if (data && slot >= 0) {
                if (data[slot] != ZELVO_DIGITAL_GAP)
                    value = data[slot];
                else if (slot == 0)
                    value = DigitalValueAt(data, walk.Capacity(), slot);
            }
            y = value == 1 ? on : off;
            if (!add(left + x, y)) return false;
        }
        return true;
    };
    // Columns the lane covers from level to level are filled as rectangles
    // where a brush gives the pen's pixels and the lane stays within a few
    // plot widths.
    LanePixels pixels;
    bool gathered = false;
    if (m_bFillLanes && xLast - xFirst <= 4 * (m_nPlotWidth + 2)) {
        pixels.Start(first, on, off, xFirst, xLast);
        gathered = walkLane([&](int32_t x, int32_t y) { return pixels.Add(x, y); });
    }
    if (gathered) {
        pixels.Finish(&m_laneRects);
        if (!m_laneRects.empty()) {
            CBrush fill;
            fill.CreateSolidBrush(block->Digital[channel].Color);
            for (const RECT& r : m_laneRects) dc->FillRect(&r, &fill);
        }
        LaneChain chain(pixels);
        chain.Build();
            if (!chain.Counts().empty())
            dc->PolyPolyline(chain.Points().data(), chain.Counts().data(), static_cast<int>(chain.Counts().size()));
    } else {
        PolylineReducer line;
        line.Start(first);
        walkLane([&](int32_t x, int32_t y) {
            line.Add(x, y);
            return true;
        });
        line.Finish();
        DrawReduced(*dc, line);
    }
}

// The lanes are written into the surface's pixels when every lane's polyline
// runs from column to column toward the right (its samples' x never go back).
bool CTrendGraph::LanesGoRight(TrendBlock* block) {
    if (!m_pMemory || !m_pMemory->m_pBlock || LayoutCapacity(block) == 0) return false;
    CurveStart c = StartCurve(block);
    SampleXs(block, c);
    return RunsGoRight(c.x + 1, m_columnRuns);
}

void CTrendGraph::DrawAll(CDC* dc, TrendBlock* block) {
    if (!block) return;
    m_bSampleXsReady = FALSE;
    if (m_bTooSmall) {
        CString text;
        text.LoadString(IDS_ENLARGE_WINDOW);
        CSelectScope font(*dc, &m_font);
        dc->SetTextColor(RGB(0, 0, 0));
        RECT box = {0, 0, m_bitmapDC.GetWidth(), m_bitmapDC.GetHeight()};
        dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    CSelectScope pen(*dc, BLACK_PEN);
    CSelectScope brush(*dc, &m_brBack);
    if (block->ShownAnalog > 0) dc->Rectangle(&m_rcAnalog);
    if (block->ShownDigital > 0) dc->Rectangle(&m_rcDigital);
    DrawTimeAxis(dc, block, 0, m_nPlotWidth - 1);
    DrawValueScales(dc, block);
    CalcVisibleRange(block);
    if (m_nPlotWidth > 0 && DrawnSamples(block) >= 2) {
        // A brush gives a solid pen's pixels in a solid colour on a surface of more than 256 colours.
        m_bFillLanes = !m_bMonochrome && !dc->IsPrinting() && dc->GetDeviceCaps(BITSPIXEL) > 8;
        {
            CClipScope clip(*dc, &m_rgnAnalog);
            // The analog pens are solid and one pixel wide: on the surface's own
            // pixels their vertical spans are the rows they cover, and their
            // steep lines to the next column the rows GDI puts in each column
            // (learnt once, for a little more than the plot's height).
            SurfacePixels pixels;
            if (m_bDirectSpans && dc == &m_bitmapDC && m_bitmapDC.DirectPixels(&pixels)) {
                m_pCurvePixels = &pixels;
                m_pSteepSplits = GdiSteepSplits(m_nPlotHeight + 16);
            }
            for (int32_t i = 0; i < AnalogChannels(*block); ++i)
                if (block->Analog[i].Visible) DrawAnalogCurve(dc, block, i);
            m_pCurvePixels = nullptr;
            m_pSteepSplits = nullptr;
        }
        {
            CClipScope clip(*dc, &m_rgnDigital);
            // The lanes are horizontal and vertical lines of solid one-pixel
            // pens: on the surface's own pixels they are rows and spans.
            SurfacePixels pixels;
            if (m_bDirectSpans && !m_bMonochrome && dc == &m_bitmapDC && m_bitmapDC.DirectPixels(&pixels) &&
                LanesGoRight(block))
                m_pLanePixels = &pixels;
            int32_t lane = 0;
            for (int32_t j = 0; j < DigitalChannels(*block); ++j)
                if (block->Digital[j].Visible) DrawDigitalLane(dc, block, j, lane++);
            m_pLanePixels = nullptr;
        }
        block->UndrawnCount = 0;
    }
    m_bSampleXsReady = FALSE;
}
