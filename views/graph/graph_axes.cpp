// The time axis and the value scales of the graph: grid lines, labels, lane
// separators and the names of scale channels and lanes.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "classlib/format_text.h"
#include "classlib/gdi/select_scope.h"
#include "classlib/time_label.h"
#include "store/trend_memory.h"
#include "trendblock/block_table.h"
#include "views/graph/graph_layout.h"
#include "views/graph/time_grid.h"
#include "views/graph/trend_graph.h"
#include "views/graph/value_grid.h"
#include "views/graph/value_mapping.h"

namespace {

// Draws what surrounds the curves: the time axis with its labels, the value scales and the digital
// lanes. DrawTimeAxis serves both full and incremental drawing: a start column of 0 chooses the
// time step and resets the last grid column, and ScrollPlot later passes just the new strip and
// reuses both, so a full pass has to come first. DrawValueScales and DrawLanes record the rows of
// their horizontal lines in zero-terminated lists, from which ScrollPlot continues those lines. On
// a monochrome device the text is black instead of channel or block colours.
const COLORREF kBlack = RGB(0, 0, 0);
const int kGridPattern = 1;  // CDotPen style "15,15"
const int32_t kGridGap = 10;  // a time grid line this close to the last one is not drawn

int32_t Width(CDC& dc, const char* text) { return dc.GetTextExtent(text, static_cast<int>(strlen(text))).cx; }

}  // namespace

// Places a sample, counted back from the write index, relative to the visible time window; the
// plot width takes no part. A store without a block is treated as time 0, and a missing store or
// block gives 0.
int32_t CTrendGraph::TimeToX(TrendBlock* block, int32_t back) {
    if (!m_pMemory || !block) return 0;
    const TimeWindow window = VisibleTimeWindow(*block, HorizontalExtent{m_nScrollX, m_nVisibleX, m_nTotalX});
    if (!m_pMemory->m_pBlock) return TimeFraction(0, window);
    const uint32_t capacity = LayoutCapacity(block);
    return SlotTimeFraction(m_pMemory->m_pTimeData, capacity, RingSlot(block->WriteIndex, back, capacity), window);
}

// On a colour screen the line uses whatever pen the caller has selected. For printing and
// monochrome output m_dotPen draws it, so callers must both select a pen and set the dot style
// beforehand.
void CTrendGraph::DrawGridLine(CDC& dc, int x1, int y1, int x2, int y2) {
    if (!dc.IsPrinting() && !m_bMonochrome) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    } else {
        m_dotPen.Begin(&dc, x1, y1);
        m_dotPen.LineTo(&dc, x2, y2);
    }
}

void CTrendGraph::DrawTimeLabel(CDC& dc, TrendBlock* block, int64_t g, int32_t x) {
    char date[kTimeLabelSize], time[kTimeLabelSize];
    const int32_t start = static_cast<int32_t>(block->StartTime);
    // For g >= 0 the label gets g as its time and the start time as base if times are absolute.
    // Before the start, t stays 0 and the base moves back instead: start 1000 and g = -10 give
    // base 990. With relative times a negative g leaves both at 0.
    int32_t t = 0, base = 0;
    if (g >= 0) {
        t = static_cast<int32_t>(std::min<int64_t>(g, INT32_MAX));
        base = block->AbsTime ? start : 0;
    } else if (block->AbsTime) {
        base = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(start) + g, INT32_MIN));
    }
    FormatTimeLabel(date, time, t, base, block->Language, 0);
    const int32_t cx = m_rcTime.left + 1 + x;
    // With a date the label has two lines, date at the top and time at the bottom, in a box as
    // wide as the wider one. Without a date the time is centred vertically.
    if (date[0]) {
        const int32_t w = std::max(Width(dc, date), Width(dc, time));
        RECT box = {cx - w / 2, m_rcTime.top + 1, cx + w / 2, m_rcTime.bottom + 1};
        dc.DrawText(date, -1, &box, DT_CENTER | DT_SINGLELINE);
        dc.DrawText(time, -1, &box, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        return;
    }
    const int32_t w = Width(dc, time);
    RECT box = {cx - w / 2, m_rcTime.top + 1, cx + w / 2, m_rcTime.bottom + 1};
    if (dc.IsPrinting()) {
        CRgn clip;
        // On paper the label is cut at a left limit measured from the print offset, so the first
        // label cannot run further left.
        clip.CreateRectRgn(std::max<int32_t>(box.left, m_nPrintOffsetX + 5), box.top, box.right, box.bottom);
        CClipScope scope(dc, &clip);
        dc.DrawText(time, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        dc.DrawText(time, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CTrendGraph::DrawTimeAxis(CDC* dc, TrendBlock* block, int32_t xFrom, int32_t xTo) {
    if (!block || m_nVisibleX == 0) return;
    CSelectScope pen(*dc, &m_penAxis);
    CSelectScope font(*dc, &m_font);
    dc->SetTextColor(m_bMonochrome ? kBlack : block->TextColor);
    const TimeWindow window = VisibleTimeWindow(*block, HorizontalExtent{m_nScrollX, m_nVisibleX, m_nTotalX});
    if (!window.Usable()) return;
    // A full pass. A strip keeps the step chosen here, so new lines continue the spacing of those
    // already in the picture.
    if (xFrom == 0) {
        m_nTimeStep = ChooseTimeStep(window.end - window.start, m_nPlotWidth, m_sizeTimeLabel.cx);
        m_nLastGridX = 0;
    }
    const int32_t step = m_nTimeStep;
    if (step <= 0) return;
    int64_t slack = 0;
    int64_t g = FirstGridTime(window.end, step, m_bAbsTime != 0, block->StartTime, &slack);
    m_dotPen.SetStyle(kGridPattern);
    // The step leaves at least a pixel between lines, so the window holds no
    // more lines than pixels; the first ones may lie right of it.
    const int32_t most = std::max<int32_t>(m_nPlotWidth, 0) + 4;
    // Walks from the newest grid time leftwards: lines right of the range are skipped, and the
    // first one left of it ends the loop.
    for (int32_t n = 0; n < most; ++n, g -= step) {
        const int32_t x = GridX(g, window, m_nPlotWidth);
        if (x < xFrom) break;
        if (x > xTo) continue;
        // Keeps a strip from repeating a line that has just been moved. With a plot 500 wide and a
        // step of 2, a line at 499 moves to 497, where the new strip begins; found there again,
        // its distance is 0 and it is left out.
        if (abs(x - m_nLastGridX) > kGridGap) {
            if (block->ShownAnalog > 0)
                DrawGridLine(*dc, m_rcAnalog.left + 1 + x, m_rcAnalog.top + 1, m_rcAnalog.left + 1 + x,
                             m_rcAnalog.top + 1 + m_nPlotHeight);
            if (block->ShownDigital > 0)
                DrawGridLine(*dc, m_rcDigital.left + 1 + x, m_rcDigital.top + 1, m_rcDigital.left + 1 + x,
                             m_rcDigital.bottom - 1);
            if (g + slack >= 0) DrawTimeLabel(*dc, block, g, x);
        }
        // The walk goes leftwards, so the maximum keeps the rightmost line, the one nearest to the
        // next strip. Lines left out for being too close count as well.
        m_nLastGridX = std::max(m_nLastGridX, x);
    }
}

void CTrendGraph::DrawScaleNames(CDC& dc, TrendBlock* block) {
    const struct {
        BOOL on;
        int16_t channel;
        RECT* box;
        UINT align;
    } scales[] = {{m_bScaleLeft, block->ScaleLeft, &m_rcScaleNameLeft, DT_LEFT},
                  {m_bScaleRight, block->ScaleRight, &m_rcScaleNameRight, DT_RIGHT}};
    for (const auto& s : scales) {
        if (!s.on || !IsScaleChannel(*block, s.channel)) continue;
        const AnalogChannelRec& rec = block->Analog[s.channel];
        const int n = NameLength(rec.Name, sizeof rec.Name);
        if (n == 0) continue;
        char text[40];
        // The precision limits the read to n characters, so a name that fills its field needs no
        // terminating zero.
        kx::FormatText(text, sizeof text, "[%.*s]", n, rec.Name);
        dc.SetTextColor(m_bMonochrome ? kBlack : rec.Color);
        dc.DrawText(text, -1, s.box, s.align | DT_VCENTER | DT_SINGLELINE);
    }
}

void CTrendGraph::DrawLanes(CDC& dc, TrendBlock* block) {
    CSelectScope pen(dc, &m_penAxis);
    m_dotPen.SetStyle(kGridPattern);
    const int32_t shown = std::min<int32_t>(block->ShownDigital, ZELVO_MAX_DIGITAL);
    // Separators lie between lanes, one fewer than the lanes. With top 100, lane height 20 and 3
    // lanes, the rows are 120 and 140, followed by the 0 that ends the list.
    int32_t k = 1;
    for (; k < shown; ++k) {
        const int32_t row = m_rcDigital.top + k * m_nLaneHeight;
        DrawGridLine(dc, m_rcDigital.left + 1, row, m_rcDigital.right - 1, row);
        m_anLaneGridY[k - 1] = row;
    }
    m_anLaneGridY[std::max<int32_t>(k - 1, 0)] = 0;
    int32_t lane = 0;
    for (int32_t j = 0; j < DigitalChannels(*block); ++j) {
        const DigitalChannelRec& rec = block->Digital[j];
        // Hidden channels take no lane, so lane and j drift apart; AppendSamples counts lanes the
        // same way, which keeps names beside their curves.
        if (!rec.Visible) continue;
        const int n = NameLength(rec.Name, sizeof rec.Name);
        const int32_t cx = dc.GetTextExtent(rec.Name, n).cx;
        const int32_t top = m_rcDigital.top + lane * m_nLaneHeight;
        ++lane;
        RECT box;
        UINT align;
        // Lane names stand on the right when the right scale is shown, otherwise on the left, 6
        // pixels from the plot.
        if (m_bScaleRight) {
            box = RECT{m_rcDigital.left + m_nPlotWidth + 6, top, m_rcDigital.left + m_nPlotWidth + 6 + cx,
                       top + m_nLaneHeight};
            align = DT_LEFT;
        } else {
            box = RECT{m_rcDigital.left - cx - 6, top, m_rcDigital.left - 6, top + m_nLaneHeight};
            align = DT_RIGHT;
        }
        dc.SetTextColor(m_bMonochrome ? kBlack : rec.Color);
        dc.DrawText(rec.Name, n, &box, align | DT_VCENTER | DT_SINGLELINE);
    }
}

void CTrendGraph::DrawValueScales(CDC* dc, TrendBlock* block) {
    if (!block) return;
    CSelectScope pen(*dc, &m_penAxis);
    CSelectScope font(*dc, &m_font);
    const COLORREF textColor = m_bMonochrome ? kBlack : block->TextColor;
    dc->SetTextColor(textColor);
    // Emptied first: without a usable scale channel, ScrollPlot would otherwise continue the rows
    // of an earlier layout.
    m_anValueGridY[0] = 0;
    if (block->ShownAnalog > 0) {
        DrawScaleNames(*dc, block);
        // One channel supplies the grid lines, the right scale's if that is shown. The left scale
        // gets ticks instead, as its round values may fall on other rows.
        const int32_t g = m_bScaleRight ? block->ScaleRight : block->ScaleLeft;
        const VerticalExtent extent = {m_nScrollY, m_nVisibleY, m_nTotalY};
        const int32_t left = m_rcAnalog.left, cyText = m_sizeTimeLabel.cy;
        ValueGridLine lines[kMaxValueGridLines];
        if (IsScaleChannel(*block, g)) {
            const AnalogChannelRec& rec = block->Analog[g];
            dc->SetTextColor(m_bMonochrome ? kBlack : rec.Color);
            m_dotPen.SetStyle(kGridPattern);
            const int n = ValueGrid(rec.Min, rec.Max, extent, m_nPlotHeight, m_nPlotHeight - 1, cyText, lines,
                                    kMaxValueGridLines);
            for (int i = 0; i < n; ++i) {
                // Grid heights count upwards from the bottom of the plot, rows downwards: top 10,
                // height 300 and y 60 give row 250.
                const int32_t row = m_rcAnalog.top + m_nPlotHeight - lines[i].y;
                DrawGridLine(*dc, left + 1, row, left + 1 + m_nPlotWidth, row);
                m_anValueGridY[i] = row;
                if (m_bScaleRight) {
                    char label[16];
                    RightScaleLabel(label, lines[i].value);
                    const CSize e = dc->GetTextExtent(label, static_cast<int>(strlen(label)));
                    RECT box = {left + m_nPlotWidth + 6, row - e.cy / 2 - 1, left + m_nPlotWidth + 7 + e.cx,
                                row + e.cy / 2 + 1};
                    dc->DrawText(label, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
                }
            }
            // Ends the list that ScrollArea reads; with no lines it is simply empty.
            m_anValueGridY[n] = 0;
        }
        if (m_bScaleLeft && IsScaleChannel(*block, block->ScaleLeft)) {
            const AnalogChannelRec& rec = block->Analog[block->ScaleLeft];
            dc->SetTextColor(m_bMonochrome ? kBlack : rec.Color);
            CSelectScope tickPen(*dc, &m_penText);
            const int n = ValueGrid(rec.Min, rec.Max, extent, m_nPlotHeight, m_nPlotHeight, cyText, lines,
                                    kMaxValueGridLines);
            for (int i = 0; i < n; ++i) {
                const int32_t row = m_rcAnalog.top + m_nPlotHeight - lines[i].y;
                char label[16];
                LeftScaleLabel(label, lines[i].value);
                // A 4-pixel tick that stops just short of the frame, since LineTo leaves out its
                // end point.
                dc->MoveTo(left - 4, row);
                dc->LineTo(left, row);
                const CSize e = dc->GetTextExtent(label, static_cast<int>(strlen(label)));
                RECT box = {left - e.cx - 8, row - e.cy / 2 - 1, left - 7, row + e.cy / 2 - 1};
                dc->DrawText(label, -1, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }
    dc->SetTextColor(textColor);
    if (block->ShownDigital > 0) DrawLanes(*dc, block);
}
