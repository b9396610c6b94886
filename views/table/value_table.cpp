/*
 * Draws the table from a layout computed beforehand: CalcLayout measures with m_font and fills
 * m_layout, and DrawLabels and DrawValues then place their text by it. The font must therefore be
 * the same for measuring and drawing, and a layout made for one device does not fit another.
 * Labels, values, lamps and legend lines each walk the channels in the same order and step down
 * one row per visible channel, which is what keeps a name beside its value. PrintBlock runs the
 * whole sequence with a temporary font.
 */
#include "views/table/value_table.h"

#include <math.h>

#include <algorithm>

#include "classlib/format_text.h"
#include "classlib/gdi/select_scope.h"
#include "classlib/time_label.h"
#include "trendblock/block_table.h"
#include "views/dot_pen.h"
#include "views/print_font.h"
#include "views/table/table_values.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);

// A channel name field, which need not end in a NUL.
template <size_t N>
int NameLength(const char (&name)[N]) {
    // The search stops at the field's size, so a name that fills it completely is not read past
    // its end.
    return static_cast<int>(strnlen(name, N));
}

int TextWidth(CDC& dc, const char* text, int n) { return dc.GetTextExtent(text, n).cx; }

void DrawLine(CDC& dc, const char* text, RECT box, UINT format) {
    dc.DrawText(text, static_cast<int>(strlen(text)), &box, format | DT_SINGLELINE | DT_NOPREFIX);
}

int RowHeight(const RECT& r) { return r.bottom - r.top; }

// The analog channels' ring arrays are bound for these slots.
int32_t RingOf(const TrendBlock& block) { return static_cast<int32_t>(LayoutCapacity(&block)); }

}  // namespace

CValueTable::CValueTable() : m_crBack(RGB(255, 255, 255)) {
    m_font.CreateStockObject(ANSI_VAR_FONT);
    m_brBack.CreateSolidBrush(m_crBack);
}

CBrush& CValueTable::BackBrush(const TrendBlock& block) {
    // The brush is kept between calls and remade only for a new colour. Callers get a reference to
    // the table's own brush, which a later call may change.
    if (block.BackColor != m_crBack || !m_brBack.GetSafeHandle()) {
        m_crBack = block.BackColor;
        m_brBack.CreateSolidBrush(m_crBack);
    }
    return m_brBack;
}

void CValueTable::CalcLayout(CDC& dc, const TrendBlock& block, POINT origin, int surfaceHeight) {
    CSelectScope font(dc, &m_font);
    int labelWidth = TextWidth(dc, "t", 1);
    int visibleDigital = 0;
    // The loop is bounded by the block's count and by the array's size, so a count above
    // ZELVO_MAX_ANALOG cannot index past the records.
    for (int i = 0; i < block.AnalogCount && i < ZELVO_MAX_ANALOG; ++i)
        if (block.Analog[i].Visible)
            labelWidth = std::max(labelWidth, TextWidth(dc, block.Analog[i].Name, NameLength(block.Analog[i].Name)));
    for (int j = 0; j < block.DigitalCount && j < ZELVO_MAX_DIGITAL; ++j)
        if (block.Digital[j].Visible) {
            labelWidth =
                std::max(labelWidth, TextWidth(dc, block.Digital[j].Name, NameLength(block.Digital[j].Name)));
            // Only visible channels take a row, so only they count towards the height reserved
            // above the surface's lower edge.
            ++visibleDigital;
        }
    TableTextExtents e;
    // The separator is added once, after the widest name is known: names of 25 and 40 with a
    // separator of 12 give a column 52 wide.
    e.labelWidth = labelWidth + TextWidth(dc, " = ", 3);
    e.timeLabel = dc.GetTextExtent("t = ", 4);
    e.valueWidth = TextWidth(dc, "-00000.000", 10);
    e.dateText = dc.GetTextExtent("28-MAY-2000 ", 12);
    e.zeroWidth = TextWidth(dc, "0", 1);
    // The taller rows need both conditions, the same test that makes DrawLabels and
    // DrawAnalogValues print in black.
    m_layout = LayOutTable(e, origin, visibleDigital, surfaceHeight, m_bMonochrome && dc.IsPrinting());
}

void CValueTable::DrawLabels(CDC& dc, const TrendBlock& block) {
    if (!dc.GetSafeHdc()) return;
    CSelectScope font(dc, &m_font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const bool black = m_bMonochrome && dc.IsPrinting();
    dc.SetTextColor(black ? kBlack : block.TextColor);
    DrawLine(dc, "t = ", m_layout.timeLabel, DT_RIGHT);

    char text[80];
    RECT row = m_layout.analogLabel;
    for (int i = 0; i < block.AnalogCount && i < ZELVO_MAX_ANALOG; ++i) {
        const AnalogChannelRec& ch = block.Analog[i];
        if (!ch.Visible) continue;
        dc.SetTextColor(black ? kBlack : ch.Color);
        // The precision limits the copy to the name's own length, since the field may lack a NUL.
        kx::FormatText(text, sizeof text, "%.*s = ", NameLength(ch.Name), ch.Name);
        DrawLine(dc, text, row, DT_RIGHT);
        // Hidden channels are skipped before this step, so they leave no empty row.
        // DrawAnalogValues and DrawLegend have to skip the same ones.
        OffsetRect(&row, 0, RowHeight(row));
    }
    if (!dc.IsPrinting()) {
        row = m_layout.digitalLabel;
        for (int j = 0; j < block.DigitalCount && j < ZELVO_MAX_DIGITAL; ++j) {
            const DigitalChannelRec& ch = block.Digital[j];
            if (!ch.Visible) continue;
            dc.SetTextColor(ch.Color);
            kx::FormatText(text, sizeof text, "%.*s = ", NameLength(ch.Name), ch.Name);
            DrawLine(dc, text, row, DT_RIGHT);
            OffsetRect(&row, 0, RowHeight(row));
        }
    }
    dc.SetBkMode(oldMode);
}

void CValueTable::DrawValues(CDC& dc, const CTrendMemory& store, const TrendBlock& block, TableCursor cursor) {
    if (!dc.GetSafeHdc()) return;
    CSelectScope font(dc, &m_font);
    CBrush& back = BackBrush(block);
    // The cells are cleared before the cursor is checked, so a cursor outside the ring leaves them
    // blank instead of showing old values.
    dc.FillRect(&m_layout.timeValue, &back);
    RECT column = m_layout.analogValue;
    // Hidden channels are counted too, so the area covers at least the visible rows: 5 channels, 3
    // of them visible, with rows 16 high clear 80 pixels where 48 hold text.
    column.bottom = column.top + block.AnalogCount * RowHeight(m_layout.analogValue);
    dc.FillRect(&column, &back);
    column = m_layout.lamp;
    column.bottom = column.top + 2 * block.DigitalCount * RowHeight(m_layout.lamp);
    dc.FillRect(&column, &back);

    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // This check guards the drawing below, which uses cursor.sample as an index into the store's
    // arrays.
    if (CursorInRing(block.SampleCount, RingOf(block), cursor.sample, cursor.time)) {
        DrawTime(dc, block, cursor.time);
        DrawAnalogValues(dc, store, block, cursor);
        if (!dc.IsPrinting()) DrawLamps(dc, store, block, cursor.sample);
    }
    // The legend depends on the channels alone, so it is drawn even when the cursor names no
    // sample.
    if (m_bMonochrome) DrawLegend(dc, block);
    dc.SetBkMode(oldMode);
}

void CValueTable::DrawTime(CDC& dc, const TrendBlock& block, float time) {
    char date[kTimeLabelSize], clock[kTimeLabelSize];
    // The time is rounded down to whole seconds, so 12.9 shows as 12. Without AbsTime the start
    // passed is 0.
    FormatTimeLabel(date, clock, static_cast<int32_t>(floorf(time)),
                    block.AbsTime ? static_cast<int32_t>(block.StartTime) : 0, block.Language, 0);
    dc.SetTextColor(kBlack);
    // With a date, the two-line box holds the date at its top and the clock at its bottom. Without
    // one, the clock moves up to the first line, level with "t = ".
    if (date[0]) {
        DrawLine(dc, date, m_layout.timeValue, DT_LEFT);
        DrawLine(dc, clock, m_layout.timeValue, DT_LEFT | DT_BOTTOM);
    } else {
        DrawLine(dc, clock, m_layout.timeValue, DT_LEFT);
    }
}

void CValueTable::DrawAnalogValues(CDC& dc, const CTrendMemory& store, const TrendBlock& block,
                                   TableCursor cursor) {
    const bool timed = HasRecordedTimes(block);
    const bool black = m_bMonochrome && dc.IsPrinting();
    RECT row = m_layout.analogValue;
    char text[kValueTextSize];
    for (int i = 0; i < block.AnalogCount && i < ZELVO_MAX_ANALOG; ++i) {
        const AnalogChannelRec& ch = block.Analog[i];
        if (!ch.Visible) continue;
        // The slot and time passed CursorInRing in DrawValues. A gap gives an empty text, but the
        // row is still stepped over, so the later values stay beside their names.
        FormatAnalogCell(
            AnalogCellAt(store.m_pAnalogData[i], store.m_pTimeData, RingOf(block), timed, cursor.sample, cursor.time),
            text);
        dc.SetTextColor(black ? kBlack : ch.Color);
        DrawLine(dc, text, row, DT_RIGHT);
        OffsetRect(&row, 0, RowHeight(row));
    }
}

// A lamp is a circle as wide as its cell at the cell's top, drawn with the
// DC's pen and filled inside only: the channel's colour when on, the table's
// background when off.
void CValueTable::DrawLamps(CDC& dc, const CTrendMemory& store, const TrendBlock& block, int32_t sample) {
    RECT row = m_layout.lamp;
    for (int j = 0; j < block.DigitalCount && j < ZELVO_MAX_DIGITAL; ++j) {
        const DigitalChannelRec& ch = block.Digital[j];
        if (!ch.Visible) continue;
        const bool on = DigitalCellAt(store.m_pDigitalData[j], RingOf(block), sample) != 0;
        CBrush fill;
        fill.CreateSolidBrush(on ? ch.Color : block.BackColor);
        {
            // The inner scope puts the old brush back before fill is destroyed; a brush still
            // selected into a DC cannot be deleted properly.
            CSelectScope brush(dc, &fill);
            // The height comes from the width, not from the row: a cell 14 wide at top 304 gets a
            // circle from 304 to 318, whatever the row height.
            dc.Ellipse(row.left, row.top, row.right, row.top + (row.right - row.left));
        }
        OffsetRect(&row, 0, RowHeight(row));
    }
}

// On a monochrome printout each analog row gets the curve's pattern as its legend line.
void CValueTable::DrawLegend(CDC& dc, const TrendBlock& block) {
    CDotPen pen;
    RECT row = m_layout.analogValue;
    for (int i = 0; i < block.AnalogCount && i < ZELVO_MAX_ANALOG; ++i) {
        if (!block.Analog[i].Visible) continue;
        if (block.AnalogCount == 1)
            pen.SetPattern("10000");
        else
            pen.SetStyle(i + 2);
        // The line runs just under the text, in the half line added to each printed row: with text
        // 16 high the row is 24 high and the line lies 16 below its top.
        const int y = row.top + m_layout.lineHeight;
        pen.Begin(&dc, m_layout.analogLabel.left, y);
        pen.LineTo(&dc, m_layout.analogValue.right, y);
        OffsetRect(&row, 0, RowHeight(row));
    }
}

int CValueTable::PrintBlock(CDC& printer, const CTrendMemory& store, const TrendBlock& block, TableCursor cursor,
                            POINT origin) {
    // The saved state brings back the text colour, which the drawing methods set and do not
    // restore.
    const int saved = printer.SaveDC();
    // The print font replaces the screen font in m_font, so it has to be made before CalcLayout
    // measures with it.
    CreatePrintFont(m_font, printer);
    m_bMonochrome = printer.IsPrinting() && IsMonochromeDevice(printer);
    // The digital names and lamps are not drawn on paper, so no surface height is needed to anchor
    // them. The monochrome flag must be set by now, because it decides the row height.
    CalcLayout(printer, block, origin, 0);
    const int width = TableBlockWidth(m_layout);
    DrawLabels(printer, block);
    DrawValues(printer, store, block, cursor);
    // The font and the flag return to their screen state, but m_layout keeps the printer's
    // positions, so the caller has to lay out again before drawing on the screen.
    m_font.CreateStockObject(ANSI_VAR_FONT);
    m_bMonochrome = FALSE;
    printer.RestoreDC(saved);
    return width;
}
