// Points, sizes and rectangles of the class library: the platform's POINT, SIZE
// and RECT with constructors and the few helpers drawing and layout code uses.
#pragma once
#include <windows.h>

// Adds no fields and no virtual functions, so the layout stays that of POINT; CSize and CRect keep
// to the same rule.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(POINT p) : POINT(p) {}  // NOLINT: converts like the platform type
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int w, int h) : SIZE{w, h} {}
    CSize(SIZE s) : SIZE(s) {}  // NOLINT
    bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const SIZE& o) const { return !(*this == o); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}  // NOLINT
    // Points at this object itself, so a platform call that fills a RECT writes straight into the
    // rectangle.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    // Negative when the edges are reversed; nothing here puts them in order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CSize Size() const { return CSize(Width(), Height()); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Left and top are inside, right and bottom are not: in 0, 0, 10, 5 the point 9, 4 is a hit
    // and 10, 5 is not.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    // Each side moves, so the width grows by 2 * dx: 10 to 20 with dx = 2 becomes 8 to 22, 14
    // wide.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    // Taking off more than half reverses the edges: 0 to 10 with dx = 6 gives 6 to 4, which
    // IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
};
