/*
 * Keeps the GDI objects, extents and layout of the graph and turns samples into pixel rows with
 * them. For the screen, RebuildGdi and MakeSurface have to come before CalcLayoutOn, which
 * measures with m_font and takes its size from the surface; RenderSurface then draws the picture.
 * A printed page uses the same layout code, but its size is what the page frame leaves beside the
 * table. ValueToY and DigitalToY read the results, so their rows are valid only for the latest
 * layout and scroll position.
 */
#include "views/graph/trend_graph.h"

#include <algorithm>
#include <initializer_list>

#include "classlib/gdi/select_scope.h"
#include "classlib/seams.h"
#include "classlib/time_label.h"
#include "store/trend_memory.h"
#include "trendblock/block_table.h"
#include "views/graph/graph_layout.h"
#include "views/graph/value_grid.h"
#include "views/graph/value_mapping.h"

namespace {

const int32_t kTotalY = 8000;
const int kPrintMargin = 2000;    // hundredths of a millimetre
const int kPrintTableGap = 200;

// Lets the layout code measure text through a DC. Sizes depend on the font selected there at the
// time of the call, and the DC is held by reference, so it must outlive this object. The using
// declaration keeps the base's other Extent overloads visible beside the override.
class DcMeasure : public TextMeasure {
public:
    explicit DcMeasure(CDC& dc) : dc_(dc) {}
    using TextMeasure::Extent;
    SIZE Extent(const char* text, int length) const override { return dc_.GetTextExtent(text, length); }

private:
    CDC& dc_;
};

// Takes one pixel off each side: 0,0,100,50 becomes 1,1,99,49. A region leaves out its right and
// bottom edges, so columns 1 to 98 remain and the border pixels are clipped away.
RECT Inside(const RECT& r) { return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

void Offset(RECT& r, const POINT& by) { OffsetRect(&r, by.x, by.y); }

}  // namespace

CTrendGraph::CTrendGraph() = default;
CTrendGraph::~CTrendGraph() = default;

void CTrendGraph::RebuildGdi(TrendBlock* block) {
    m_font.DeleteObject();
    m_font.CreateStockObject(ANSI_VAR_FONT);
    m_penAxis.CreatePen(PS_SOLID, 0, block->AxisColor);
    m_penText.CreatePen(PS_SOLID, 0, block->TextColor);
    m_penDot.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    m_brBack.CreateSolidBrush(block->BackColor);
    m_bAbsTime = block->AbsTime;
    m_penBlack.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    m_nScrollX = m_nScrollY = 0;
    m_nTotalX = block->Capacity;
    m_nTotalY = kTotalY;
    // The part of the ring shown at first: a capacity of 2000 at 25 percent gives 500 samples. Any
    // earlier zoom or scroll is lost here.
    m_nVisibleX = MulDiv(block->Capacity, block->VisiblePercent, 100);
    m_nVisibleY = kTotalY;
}

// The handle is tested as well as the colour because the remembered colours start at 0, which is
// black; a black channel would otherwise never get its first pen.
void CTrendGraph::MakeChannelPens(TrendBlock* block) {
    for (int32_t i = 0; i < AnalogChannels(*block); ++i)
        if (!m_penAnalog[i].GetSafeHandle() || m_crAnalogPen[i] != block->Analog[i].Color) {
            m_penAnalog[i].CreatePen(PS_SOLID, 0, block->Analog[i].Color);
            m_crAnalogPen[i] = block->Analog[i].Color;
        }
    for (int32_t j = 0; j < DigitalChannels(*block); ++j)
        if (!m_penDigital[j].GetSafeHandle() || m_crDigitalPen[j] != block->Digital[j].Color) {
            m_penDigital[j].CreatePen(PS_SOLID, 1, block->Digital[j].Color);
            m_crDigitalPen[j] = block->Digital[j].Color;
        }
}

void CTrendGraph::MakeSurface(int cx, int cy, CDC* ref) {
    // With an unchanged size the surface keeps its last picture, so this can be called before
    // every repaint at little cost.
    if (m_bitmapDC.GetWidth() == cx && m_bitmapDC.GetHeight() == cy) return;
    m_bitmapDC.CreateWithPixels(cx, cy);
    if (!m_bitmapDC.Begin(ref)) return;
    CBrush window;
    window.CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    m_bitmapDC.Fill(nullptr, &window);
    m_bitmapDC.End();
}

// Fills with m_brBack, so RebuildGdi must have run first. If the surface cannot be opened, nothing
// is drawn on it.
void CTrendGraph::RenderSurface(TrendBlock* block) {
    if (!m_bitmapDC.Begin(nullptr)) return;
    m_bitmapDC.Fill(nullptr, &m_brBack);
    DrawAll(&m_bitmapDC, block);
    m_bitmapDC.End();
}

void CTrendGraph::PrintPageFrame(CDC& dc, TrendBlock* /*block*/, int32_t* w, int32_t* h, POINT* origin) {
    SIZE margin = {kPrintMargin, kPrintMargin};
    dc.HIMETRICtoDP(&margin);
    // The left margin is whole and the right one three quarters of it. With 4960 dots across and a
    // margin of 472, the frame is 4960 - 826 = 4134 wide and ends at 4606, leaving 354. The bottom
    // is a page coordinate, not a height: 4134 * 20 / 28 gives 2953, or the page's end if that
    // comes first.
    const int32_t w0 = dc.GetDeviceCaps(HORZRES) - (7 * margin.cx) / 4;
    const int32_t pageBottom = std::min<int32_t>(dc.GetDeviceCaps(VERTRES), MulDiv(w0, 20, 28));
    {
        CSelectScope pen(dc, BLACK_PEN);
        // The hollow brush leaves the inside of the frame unpainted.
        CSelectScope brush(dc, NULL_BRUSH);
        dc.Rectangle(margin.cx, margin.cy, margin.cx + w0, pageBottom);
        // A width of 0 means no table, hence no dividing line. Otherwise the gap is added to the
        // member itself, so the table's width must be set afresh before each page layout or the
        // gap would be counted twice.
        if (m_nTextBlockWidth != 0) {
            SIZE gap = {kPrintTableGap, 0};
            dc.HIMETRICtoDP(&gap);
            const int32_t x = margin.cx + m_nTextBlockWidth + gap.cx;
            dc.MoveTo(x, margin.cy);
            dc.LineTo(x, pageBottom);
            m_nTextBlockWidth += gap.cx;
        }
    }
    *w = w0 - m_nTextBlockWidth;
    *h = pageBottom - margin.cy;
    *origin = POINT{margin.cx + m_nTextBlockWidth, margin.cy};
}

void CTrendGraph::CalcLayoutOn(CDC& measure, CDC* printDC, TrendBlock* block) {
    if (!block) return;
    const bool printing = printDC && printDC->IsPrinting();
    int32_t w = 0, h = 0;
    POINT origin = {0, 0};
    SIZE margin = {0, 0};
    if (printing) {
        PrintPageFrame(*printDC, block, &w, &h, &origin);
        margin = SIZE{kPrintMargin, kPrintMargin};
        printDC->HIMETRICtoDP(&margin);
    } else {
        w = m_bitmapDC.GetWidth();
        h = m_bitmapDC.GetHeight();
    }
    // The font has to be selected before the layout is calculated, since the text extents come
    // from this DC.
    CSelectScope font(measure, &m_font);
    const GraphLayout l = CalcGraphLayout(*block, w, h, printing, DcMeasure(measure));
    m_rcAnalog = l.analog;
    m_rcDigital = l.digital;
    m_rcTime = l.time;
    m_rcScaleNameLeft = l.scaleNameLeft;
    m_rcScaleNameRight = l.scaleNameRight;
    m_nLaneHeight = l.laneHeight;
    m_nLaneInset = l.laneInset;
    m_nPlotWidth = l.plotWidth;
    m_nPlotHeight = l.plotHeight;
    m_sizeTimeLabel = l.timeLabel;
    m_bScaleLeft = l.scaleLeft;
    m_bScaleRight = l.scaleRight;
    m_bTooSmall = l.tooSmall;
    // The layout is calculated from 0,0, so on paper its rectangles are moved to the place the
    // page frame left for the graph.
    if (printing) {
        for (RECT* r : {&m_rcAnalog, &m_rcDigital, &m_rcTime, &m_rcScaleNameLeft, &m_rcScaleNameRight})
            Offset(*r, origin);
        m_nPrintOffsetX = origin.x;
        const int32_t cy = measure.GetTextExtent(" -888.888 ", 10).cy;
        char date[kTimeLabelSize], time[kTimeLabelSize];
        // Held to the largest signed value, because a later time would turn negative in the cast
        // below.
        const uint32_t now = std::min<uint32_t>(kx::CalendarTimeNow(), INT32_MAX);
        FormatTimeLabel(date, time, 0, static_cast<int32_t>(now), block->Language, 0);
        CString header;
        header.Format("Zelvo   %s %s", date, time);
        CSelectScope printFont(*printDC, &m_font);
        // The two header lines stand above the frame: with a margin of 472 and text 40 high they
        // start at 352 and 392.
        printDC->TextOut(margin.cx, margin.cy - 3 * cy, header);
        printDC->TextOut(margin.cx, margin.cy - 2 * cy, "[" + PrintTitle() + "]");
    } else {
        m_nPrintOffsetX = 0;
    }
    // The clip regions are made last, from rectangles already moved for printing.
    const RECT a = Inside(m_rcAnalog), d = Inside(m_rcDigital);
    m_rgnAnalog.CreateRectRgnIndirect(&a);
    m_rgnDigital.CreateRectRgnIndirect(&d);
}

int32_t CTrendGraph::ValueToY(TrendBlock* block, int32_t channel, int32_t back) {
    if (!m_pMemory || !block || channel < 0 || channel >= AnalogChannels(*block)) return 0;
    const AnalogChannelRec& rec = block->Analog[channel];
    // Without a block in the store the row is that of the value 0: for a range of -10 to 10 the
    // offset is 10, half way up the full range.
    float v = 0.0f - rec.Min;
    if (m_pMemory->m_pBlock) {
        const uint32_t capacity = LayoutCapacity(block);
        v = AnalogOffsetAt(m_pMemory->m_pAnalogData[channel], capacity, RingSlot(block->WriteIndex, back, capacity),
                           rec.Min);
    }
    return AnalogRow(v, rec.Min, rec.Max, VerticalExtent{m_nScrollY, m_nVisibleY, m_nTotalY}, m_nPlotHeight);
}

// A null dc counts as the screen. A channel out of range, or a store without a block, is drawn as
// value 0.
int32_t CTrendGraph::DigitalToY(CDC* dc, TrendBlock* block, int32_t channel, int32_t lane, int32_t back) {
    if (!m_pMemory || !block) return 0;
    uint8_t value = 0;
    if (m_pMemory->m_pBlock && channel >= 0 && channel < DigitalChannels(*block)) {
        const uint32_t capacity = LayoutCapacity(block);
        value = DigitalValueAt(m_pMemory->m_pDigitalData[channel], capacity,
                               RingSlot(block->WriteIndex, back, capacity));
    }
    return DigitalLevel(value, lane, m_nLaneHeight, m_nLaneInset, dc && dc->IsPrinting());
}

float CTrendGraph::ChooseValueStep(int32_t height, float range) {
    // The :: is needed because the member hides the free function of the same name. Before the
    // first layout the label height is 0, and the free function then falls back to its smallest
    // spacing.
    return ::ChooseValueStep(height, range, m_sizeTimeLabel.cy);
}

uint32_t CTrendGraph::DrawnSamples(const TrendBlock* block) const {
    // The sample count may exceed the ring, which holds no more than its capacity: 5000 counted in
    // 2000 slots gives 2000.
    return std::min<uint32_t>(block->SampleCount, LayoutCapacity(block));
}
