// The pixels of a digital lane: a polyline of horizontal and vertical lines
// between two rows, drawn with a solid one-pixel pen, gathered per pixel
// column, so that runs of columns it covers from row to row can be filled
// as rectangles instead of drawn line by line.
#pragma once
#include <stdint.h>
#include <windows.h>

#include <vector>

class LanePixels {
   public:
    // Columns from xLow to xHigh, rows between the lane's two levels.
    void Start(POINT first, int32_t rowA, int32_t rowB, int32_t xLow, int32_t xHigh);
    // The polyline's next point; false when it lies outside the columns or
    // rows, or the line to it is neither horizontal nor vertical.
    bool Add(int32_t x, int32_t y) { return (x == at_.x && y == at_.y) || AddLine(x, y); }
    // The runs of at least two columns in which the polyline (its end point
    // not drawn) covers every row from one level to the other.
    void Finish(std::vector<RECT>* rects);
    // The polyline's points, lines going on in the same direction joined.
    const std::vector<POINT>& Points() const { return points_; }
    // Whether the columns from a to b all lie in those runs.
    bool Filled(int32_t a, int32_t b) const;

   private:
    struct Column {
        bool rowLow = false, rowHigh = false;  // a horizontal line's pixel on the low / high row
        int32_t from = 1, to = 0;              // rows the vertical lines cover (none while from > to)
    };
    bool AddLine(int32_t x, int32_t y);
    bool Full(const Column& c) const;

    POINT at_ = {0, 0};
    int32_t low_ = 0, high_ = 0, xLow_ = 0;
    std::vector<Column> columns_;
    std::vector<bool> filled_;
    std::vector<POINT> points_;
};

// The same polyline drawn around those runs: its lines inside them left out
// (the rectangles give their pixels).
class LaneChain {
   public:
    explicit LaneChain(const LanePixels& filled) : filled_(filled) {}
    void Build();
    // Polylines one after the other, and their point counts (for PolyPolyline).
    const std::vector<POINT>& Points() const { return points_; }
    const std::vector<DWORD>& Counts() const { return counts_; }

   private:
    const LanePixels& filled_;
    std::vector<POINT> points_;
    std::vector<DWORD> counts_;
};
