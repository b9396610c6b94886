/*
 * Composes a new bitmap from finished surface bitmaps, copying them through a second memory DC.
 * The graph sets the height and must have a size; table and ruler are optional. The steps paint
 * over one another, so their order counts: black area, white inside, graph, separator and table,
 * then the ruler.
 */
#include "views/graph/clipboard_picture.h"

#include <algorithm>

#include "classlib/gdi/select_scope.h"

namespace {

CSize SizeOf(const CBitmap* bitmap) {
    BITMAP bm{};
    if (!bitmap || !bitmap->GetBitmap(&bm)) return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

}  // namespace

std::unique_ptr<CBitmap> MakeClipboardPicture(CDC& ref, const ClipboardParts& parts) {
    const CSize g = SizeOf(parts.graph);
    if (g.cx <= 0 || g.cy <= 0) return nullptr;
    const CSize t = SizeOf(parts.table);
    const int left = parts.table ? t.cx + 1 : 0;

    auto picture = std::make_unique<CBitmap>();
    // Made from ref, not from target: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    if (!picture->CreateCompatibleBitmap(&ref, left + g.cx + 2, g.cy + 2)) return nullptr;
    CDC source, target;
    if (!source.CreateCompatibleDC(&ref) || !target.CreateCompatibleDC(&ref)) return nullptr;
    {
        CSelectScope into(target, picture.get());
        CSelectScope from(source, parts.graph);
        const CRect all(0, 0, left + g.cx + 2, g.cy + 2);
        target.FillRect(&all, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
        const CRect inside(1, 1, all.right - 1, all.bottom - 1);
        target.FillRect(&inside, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
        target.BitBlt(left, 1, g.cx, g.cy, &source, 0, 0, SRCCOPY);
        if (parts.table) {
            // A table taller than the graph (which has a horizontal bar) is cut
            // at the graph's height, so the frame stays whole.
            const int th = std::min<int>(t.cy, g.cy);
            target.MoveTo(t.cx + 1, 0);
            // LineTo leaves out its end point, so the line covers rows 0 to th + 1.
            target.LineTo(t.cx + 1, th + 2);
            CSelectScope table(source, parts.table);
            target.BitBlt(1, 1, t.cx, th, &source, 0, 0, SRCCOPY);
        }
        if (parts.ruler) {
            // Declared before the scope that selects it, so it is destroyed after that scope ends.
            CPen dotted;
            dotted.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
            CSelectScope pen(target, &dotted);
            for (const RECT& r : parts.plots)
                if (parts.rulerX > r.left && parts.rulerX < r.right) {
                    // Shifted like the graph itself: beside a table 50 wide, left is 51 and ruler
                    // column 30 lands on 81.
                    target.MoveTo(left + parts.rulerX, r.top + 1);
                    target.LineTo(left + parts.rulerX, r.bottom - 1);
                }
        }
    }
    return picture;
}
