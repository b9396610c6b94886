// CBitmapDC: an off-screen drawing surface, a memory DC over a bitmap the
// surface owns. Each drawing pass opens it (Begin), draws into it as into any
// CDC and closes it (End); End selects back everything the pass selected, so the
// drawing code may delete its own objects afterwards. Between passes the bitmap
// is free to be copied from another DC.
#pragma once
#include <memory>

#include "classlib/gdi/dc.h"

class CBitmapDC : public CDC {
public:
    CBitmapDC();
    ~CBitmapDC() override;

    // A new bitmap of cx by cy pixels compatible with the display, pixels
    // undefined; FALSE (and no bitmap) when it cannot be made, or while open.
    BOOL Create(int cx, int cy);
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

private:
    BOOL m_bOpen = FALSE;
    std::unique_ptr<CBitmap> m_pBitmap;
    CGdiObject* m_pOldPen = nullptr;
    CGdiObject* m_pOldBrush = nullptr;
    CGdiObject* m_pOldFont = nullptr;
    CGdiObject* m_pOldBitmap = nullptr;
    CPen m_penBlack;
    CBrush m_brushWhite;
    CFont m_fontSystem;
};
