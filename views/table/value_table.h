// The value table's drawing: the time at the ruler cursor and one row per
// visible channel with its name and value (analog) or lamp (digital), drawn
// into any CDC (the table's surface, the printer). The table view owns one and
// keeps the window side: surface, scrolling, messages.
#pragma once
#include "classlib/gdi/dc.h"
#include "store/trend_memory.h"
#include "views/table/table_layout.h"

struct TableCursor {
    int32_t sample;  // ring slot at the ruler
    float time;      // seconds at the ruler
};

class CValueTable {
public:
    // The screen font and the background brush exist from here on, so a value
    // repaint before the first paint has objects to draw with.
    CValueTable();

    // Lays out the cells for block from origin (the block's margins, less the
    // horizontal scroll position, on the screen), measuring with m_font on dc.
    // surfaceHeight anchors the digital rows.
    void CalcLayout(CDC& dc, const TrendBlock& block, POINT origin, int surfaceHeight);
    // "t = " and the names of the visible channels (digital ones not on paper).
    void DrawLabels(CDC& dc, const TrendBlock& block);
    // Clears the value cells and draws the cursor's time, values and (not on
    // paper) lamps from the store's arrays.
    void DrawValues(CDC& dc, const CTrendMemory& store, const TrendBlock& block, TableCursor cursor);

    // The printed block at origin (the page margin): laid out and drawn with
    // the 9-point print font; answers its width. The screen font is back afterwards.
    int PrintBlock(CDC& printer, const CTrendMemory& store, const TrendBlock& block, TableCursor cursor,
                   POINT origin);

    const TableLayout& Layout() const { return m_layout; }
    // Moves the digital rows down (below a horizontal scroll bar).
    void LowerDigitalRows(int dy) { ::LowerDigitalRows(m_layout, dy); }
    CFont& Font() { return m_font; }
    // The background brush in the block's BackColor, made again when that changes.
    CBrush& BackBrush(const TrendBlock& block);

    BOOL m_bMonochrome = FALSE;  // printing on a device with fewer than 4 colour bits

private:
    void DrawTime(CDC& dc, const TrendBlock& block, float time);
    void DrawAnalogValues(CDC& dc, const CTrendMemory& store, const TrendBlock& block, TableCursor cursor);
    void DrawLamps(CDC& dc, const CTrendMemory& store, const TrendBlock& block, int32_t sample);
    void DrawLegend(CDC& dc, const TrendBlock& block);

    CFont m_font;
    CBrush m_brBack;
    COLORREF m_crBack;
    TableLayout m_layout{};
};
