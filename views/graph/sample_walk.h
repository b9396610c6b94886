// The walk over the visible samples, and the drawing of a long polyline from
// as few points as give the same pixels.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <vector>

#include "views/graph/time_grid.h"
#include "views/steep_lines.h"

struct VisibleRange {
    int32_t xFrom;         // x of the oldest visible sample
    uint32_t remainder;    // remainder of the pixel walk
    uint32_t stripWidth;   // the walk's last pixel step
    int32_t visibleCount;  // samples in the visible window
    bool walked;           // false: xFrom and remainder are the start values and stripWidth is untouched
};

// Walks from the newest visible sample (at x = plotWidth - 1) to the oldest,
// spreading the visible window's samples over the plot width with a carried
// integer remainder.
VisibleRange CalcVisibleRangeOf(uint32_t sampleCount, uint32_t dataSource, int32_t plotWidth,
                                const HorizontalExtent& extent);

// Samples that follow each other in a walk and share one pixel column.
struct ColumnRun {
    int32_t x;
    uint32_t count;
};

// A polyline's points within one pixel column: the row it enters the column
// at, the row it leaves it at, and the lowest and highest rows between.
struct ColumnRows {
    int32_t first, last, low, high;
};

// The rows a solid one-pixel polyline covers in the column where it ends:
// every row between its lowest and highest point there, except the end point
// when no line before it passes over it. rows are the column's points in
// drawing order; false when they cover none (all points on one row).
bool EndColumnRows(const int32_t* rows, size_t count, int32_t* low, int32_t* high);

// Reduces a polyline drawn with a solid one-pixel pen to fewer lines that
// give the same pixels. Within a pixel column the polyline covers every row
// from its lowest to its highest point, so each column becomes one vertical
// span, and the line between two columns is kept only where it can put a
// pixel outside their spans (a line's pixels lie within the box of its end
// points, so a line to the next column whose rows both spans cover adds
// nothing). Lines along one row that follow each other become one. The
// column where the polyline ends is given by all its points: whether the end
// point is drawn depends on its last lines.
class PolylineReducer {
public:
    // With spansApart the columns' spans are collected in Spans() instead of
    // being drawn as lines (for a caller that fills them itself), and so are
    // the lines along one row and the lines of a single pixel (one step across
    // and one up or down: their start). With splits as well, so are the
    // lines one column to the right and up or down as many rows as splits
    // knows: their pixels in each of their two columns.
    void Start(POINT p, bool spansApart = false, const SteepSplits* splits = nullptr);
    // The polyline's next point.
    void Add(int32_t x, int32_t y) {
        if (x == column_.x) {
            column_.rows.low = y < column_.rows.low ? y : column_.rows.low;
            column_.rows.high = y > column_.rows.high ? y : column_.rows.high;
            column_.rows.last = y;
            points_.push_back(y);
            return;
        }
        NextColumn(x, ColumnRows{y, y, y, y}, true);
    }
    // The polyline's points within column x, by their rows; never the column
    // where the polyline ends.
    void AddColumn(int32_t x, const ColumnRows& rows);
    // Ends the walk; the lines are complete afterwards.
    void Finish();
    // Polylines one after the other, and their point counts (for PolyPolyline).
    const std::vector<POINT>& Lines() const { return lines_; }
    const std::vector<DWORD>& LineCounts() const { return counts_; }
    // With spansApart: the pixels to fill, the columns' spans and, in place of
    // lines, runs along a row and single pixels.
    const std::vector<RECT>& Spans() const { return spans_; }

private:
    struct Column {
        int32_t x = 0;
        ColumnRows rows = {0, 0, 0, 0};
        bool covers = false;  // drawn rows low..high (none when false); set once the column is complete
    };
    void NextColumn(int32_t x, const ColumnRows& rows, bool byPoints);
    // The column before the one gathered is complete: its span and the line
    // out of it are drawn.
    void Close(bool last);
    void Span(const Column& c, bool lineOut);
    void Line(POINT from, POINT to);

    // Whether the line from the done column to the next one is written as spans.
    bool SteepSpans(POINT from, POINT to);

    bool spansApart_ = false;
    const SteepSplits* splits_ = nullptr;
    bool hasDone_ = false;
    Column done_;     // the last column whose rows are complete
    Column column_;   // the column being gathered
    bool byPoints_ = true;        // column_ was given point by point (points_ holds them)
    std::vector<int32_t> points_;
    std::vector<POINT> lines_;
    std::vector<DWORD> counts_;
    std::vector<RECT> spans_;
};
