// CBitmapDC: an off-screen drawing surface, a memory DC over a bitmap the
// surface owns. Each drawing pass opens it (Begin), draws into it as into any
// CDC and closes it (End); End selects back everything the pass selected, so the
// drawing code may delete its own objects afterwards. Between passes the bitmap
// is free to be copied from another DC.
#pragma once
#include <stdint.h>

#include <memory>

#include "classlib/gdi/dc.h"

// The pixels of a 32-bit top-down bitmap (0x00RRGGBB), and the rectangle that
// drawing into it may touch.
struct SurfacePixels {
    uint32_t* bits = nullptr;
    int width = 0;
    RECT clip = {0, 0, 0, 0};
    // The pixel of a colour given as red, green and blue; false for a palette
    // colour, which only GDI can resolve.
    static bool PixelOf(COLORREF colour, uint32_t* pixel);
    // Sets rows top .. bottom - 1 of column x, as far as they lie in the clip rectangle.
    void FillColumn(int x, int top, int bottom, uint32_t pixel) const;
    // Sets columns left .. right - 1 of row y, as far as they lie in the clip rectangle.
    void FillRow(int y, int left, int right, uint32_t pixel) const;
};

class CBitmapDC : public CDC {
public:
    CBitmapDC();
    ~CBitmapDC() override;

    // A new bitmap of cx by cy pixels compatible with the display, pixels
    // undefined; FALSE (and no bitmap) when it cannot be made, or while open.
    BOOL Create(int cx, int cy);
    // The same, but where a bitmap of the surface's own gives the same pixels
    // (a display of 24 or 32 bits per pixel), a 32-bit top-down DIB section
    // whose pixels DirectPixels hands out.
    BOOL CreateWithPixels(int cx, int cy);
    int GetWidth() const;
    int GetHeight() const;
    CBitmap* GetBitmap() const { return m_pBitmap.get(); }
    BOOL IsOpen() const { return m_bOpen; }

    // Fills rect, or the whole bitmap when rect is null or not wider than 0.
    void Fill(const RECT* rect, CBrush* brush);

    // Opens the surface on a memory DC compatible with ref's output DC (the
    // screen when ref is null); FALSE when already open or no DC can be made.
    BOOL Begin(CDC* ref);
    // Closes the surface; FALSE when it is not open, else whether the memory DC was deleted.
    BOOL End();

    // The open surface's own pixels, for writing what a solid one-pixel pen
    // would draw with the copy raster op, when drawing lands on them one to
    // one: MM_TEXT without offsets or world transform, the copy raster op, and
    // a clip region of one rectangle (the clip). FALSE otherwise, or when the
    // bitmap is not the surface's own. GDI may hold back drawing: GdiFlush
    // before writing pixels after drawing with GDI.
    BOOL DirectPixels(SurfacePixels* pixels);

private:
    BOOL m_bOpen = FALSE;
    std::unique_ptr<CBitmap> m_pBitmap;
    uint32_t* m_pBits = nullptr;  // the pixels of a bitmap made by CreateWithPixels
    CGdiObject* m_pOldPen = nullptr;
    CGdiObject* m_pOldBrush = nullptr;
    CGdiObject* m_pOldFont = nullptr;
    CGdiObject* m_pOldBitmap = nullptr;
    CPen m_penBlack;
    CBrush m_brushWhite;
    CFont m_fontSystem;
};
