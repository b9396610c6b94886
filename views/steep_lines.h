// How the platform's GDI draws a solid one-pixel line one column to the right
// and two or more rows up or down: one pixel a row, the rows nearest its
// start in its left column and the others in its right one, the end point
// left out. Where the rows split is the rasteriser's own, so it is learnt by
// drawing such lines with GDI and reading their pixels back.
#pragma once
#include <stdint.h>

#include <vector>

#include "classlib/gdi/dc.h"

class SteepSplits {
public:
    // The largest |dy| whose split is known; 0 for none.
    int32_t Rows() const { return static_cast<int32_t>(down_.size()) - 1; }
    // Of the line from (x, y) to (x + 1, y + dy), 2 <= |dy| <= Rows(): how many
    // of its rows, counted from its start, lie in its left column.
    int32_t LeftRows(int32_t dy) const { return dy > 0 ? down_[dy] : up_[-dy]; }

    // Learns every |dy| up to rows (at most kMaxRows) not known yet, drawing
    // with GDI into a bitmap of its own; false, and nothing known from then
    // on, when a line does not have the shape above.
    bool Learn(int32_t rows);
    // The learning costs about the square of the rows (some 40 ms for 1024
    // under Wine, half a second for 4096) and runs inside a host's cycle:
    // taller lines are rare and stay with GDI.
    static const int32_t kMaxRows = 1024;

    // The calibration lines for dy = from .. to - 1, down and up, drawn with
    // the pen selected into dc within a bitmap of Extent(from, to): each of
    // the kPasses at columns and rows of another parity, the first two every
    // dy, the others a sample.
    static const int kPasses = 4;
    static SIZE Extent(int32_t from, int32_t to);
    static void Draw(CDC& dc, int32_t from, int32_t to, int pass);
    // Reads the lines Draw drew from a 32-bit top-down bitmap (0 where not
    // drawn): pass 0 learns their splits (from must be Rows() + 1), a later
    // pass checks them. false, and nothing known from then on, when any line
    // has another shape, another split, or a pixel lies elsewhere.
    bool Read(const uint32_t* bits, int32_t width, int32_t from, int32_t to, int pass);

private:
    bool Refuse();
    bool refused_ = false;
    std::vector<int32_t> down_ = {0};
    std::vector<int32_t> up_ = {0};
};

// The splits of this process's GDI, learnt once up to at least rows (more are
// learnt as later callers need them); null when GDI's lines do not all have
// the shape, or rows exceeds what is learnt.
const SteepSplits* GdiSteepSplits(int32_t rows);
