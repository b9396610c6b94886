// Incremental drawing: one new sample at the right edge, the picture moved
// left by its pixel step instead of drawn again.
#include <algorithm>

#include "classlib/gdi/select_scope.h"
#include "views/graph/graph_layout.h"
#include "views/graph/trend_graph.h"

namespace {

// Moves the inside rectangle left by q and clears the new strip at its right.
void ScrollArea(CDC& dc, const RECT& inside, int32_t q, CBrush* back, const int32_t* rows, int maxRows) {
    // The inside rectangle is also the clip, so the frame around the plot stays put.
    dc.ScrollDC(-q, 0, &inside, &inside, nullptr, nullptr);
    const RECT strip = {inside.right - q, inside.top, inside.right, inside.bottom};
    dc.FillRect(&strip, back);
    // The fill wiped the horizontal grid lines in the strip, so they are continued here with the
    // pen the caller selected. A row of 0 ends the list.
    for (int i = 0; i < maxRows && rows[i] != 0; ++i) {
        dc.MoveTo(strip.left, rows[i]);
        dc.LineTo(strip.right, rows[i]);
    }
}

// One undrawn sample less; the count never goes below 0.
void CountDownUndrawn(TrendBlock* block) {
    if (block->UndrawnCount > 0) --block->UndrawnCount;
}

}  // namespace

void CTrendGraph::ScrollPlot(CDC* dc, TrendBlock* block) {
    if (!block || m_nVisibleX == 0) return;
    const int32_t w = m_nPlotWidth, h = m_nPlotHeight;
    // A sample is w / m_nVisibleX pixels wide, and the remainder is carried so that rounding does
    // not add up. With w = 500 and 300 visible samples, three calls step 1, 2 and 2 pixels,
    // leaving remainders 200, 100 and 0: 5 pixels for 3 samples.
    const uint32_t r = m_nStepRemainder + static_cast<uint32_t>(w);
    const uint32_t q = r / static_cast<uint32_t>(m_nVisibleX);
    m_xTo = w - 1;
    m_nStripWidth = q;
    m_xFrom = w - 1 - static_cast<int32_t>(q);
    m_nStepRemainder = r - q * static_cast<uint32_t>(m_nVisibleX);
    // With more samples than pixels many steps are 0. Nothing moves, but m_xFrom and m_xTo are
    // already set, both to the last column, where AppendSamples then draws.
    if (q == 0) return;
    const int32_t step = static_cast<int32_t>(q);
    // The last grid line moved with the picture; DrawTimeAxis measures its gap from here.
    m_nLastGridX -= step;
    CSelectScope pen(*dc, &m_penAxis);
    if (block->ShownAnalog > 0) {
        const RECT inside = {m_rcAnalog.left + 1, m_rcAnalog.top + 1, m_rcAnalog.left + 1 + w, m_rcAnalog.top + 1 + h};
        ScrollArea(*dc, inside, step, &m_brBack, m_anValueGridY, 100);
    }
    if (block->ShownDigital > 0) {
        const RECT inside = {m_rcDigital.left + 1, m_rcDigital.top + 1, m_rcDigital.left + 1 + w,
                             m_rcDigital.bottom - 1};
        ScrollArea(*dc, inside, step, &m_brBack, m_anLaneGridY, 22);
    }
    const int32_t cx = m_sizeTimeLabel.cx;
    // Half a label wider on both sides, since labels centred on the outermost lines overhang the
    // plot.
    const RECT band = {m_rcTime.left - cx / 2, m_rcTime.top, m_rcTime.right + 10 + cx / 2, m_rcTime.bottom};
    dc->ScrollDC(-step, 0, &band, &band, nullptr, nullptr);
    DrawTimeAxis(dc, block, w - step - 1, w - 1);
}

void CTrendGraph::AppendSamples(CDC* dc, TrendBlock* block) {
    if (!block || m_bTooSmall) return;
    ScrollPlot(dc, block);
    // Scrolled back beyond the stored samples: there is no curve to draw, but the sample still
    // counts as handled.
    if (m_nScrollX >= 0 && static_cast<uint32_t>(m_nScrollX) >= block->SampleCount) {
        CountDownUndrawn(block);
        return;
    }
    // The newest sample drawn so far; the oldest undrawn one is b - 1.
    const int32_t b = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(block->UndrawnCount) + m_nScrollX, INT32_MAX));
    {
        CClipScope clip(*dc, &m_rgnAnalog);
        for (int32_t i = 0; i < AnalogChannels(*block); ++i) {
            if (!block->Analog[i].Visible) continue;
            CSelectScope pen(*dc, &m_penAnalog[i]);
            const int32_t y1 = ValueToY(block, i, b), y2 = ValueToY(block, i, b - 1);
            // The first sample has no predecessor, so its segment starts at its own height and is
            // flat.
            dc->MoveTo(m_rcAnalog.left + m_xFrom + 1, m_rcAnalog.top + 1 + (block->SampleCount < 2 ? y2 : y1));
            dc->LineTo(m_rcAnalog.left + m_xTo + 1, m_rcAnalog.top + 1 + y2);
        }
    }
    {
        CClipScope clip(*dc, &m_rgnDigital);
        int32_t lane = 0;
        for (int32_t j = 0; j < DigitalChannels(*block); ++j) {
            if (!block->Digital[j].Visible) continue;
            CSelectScope pen(*dc, &m_penDigital[j]);
            const int32_t from = DigitalToY(dc, block, j, lane, b), to = DigitalToY(dc, block, j, lane, b - 1);
            const int32_t x = m_rcDigital.left + m_xFrom + 1, top = m_rcDigital.top + 1;
            // A digital change is drawn as a vertical edge at the old column, then a level line to
            // the new one.
            dc->MoveTo(x, top + from);
            if (from != to) dc->LineTo(x, top + to);
            dc->LineTo(m_rcDigital.left + m_xTo + 1, top + to);
            ++lane;
        }
    }
    // One sample per call: with 3 waiting and no scroll offset, successive calls draw the segments
    // 3 to 2, 2 to 1 and 1 to 0, counted back from the newest.
    CountDownUndrawn(block);
}
