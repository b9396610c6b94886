/*
 * Creates the concrete GDI objects by passing each new platform handle to Attach, or to
 * AttachBorrowed when Windows keeps ownership. The new handle is made before the old one is
 * dropped, so a failed creation returns FALSE and leaves the object as it was. The region
 * operations instead work on the handle already held.
 */
#include "classlib/gdi/gdi_objects.h"

#include "classlib/gdi/dc.h"

// Dynamic creation is required here: CGdiObject::FromHandle makes its temporaries of these classes
// through CreateObject.
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }

BOOL CPen::CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }

BOOL CBrush::CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }

// System colour brushes belong to Windows and must not be deleted, hence the borrowed handle.
BOOL CBrush::CreateSysColorBrush(int index) { return AttachBorrowed(::GetSysColorBrush(index)); }

// Success doesn't prove that the face exists, as Windows picks the closest match when the font is
// selected.
BOOL CFont::CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName) {
    return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // The format follows the bitmap selected in a memory DC, so a fresh one yields a monochrome
    // bitmap.
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateDIBSection(CDC* dc, const BITMAPINFO* info, UINT usage, void** bits) {
    // Without a file mapping, Windows allocates the pixel memory; the pointer stored in bits dies
    // with the bitmap.
    return Attach(::CreateDIBSection(dc ? dc->m_hDC : nullptr, info, usage, bits, nullptr, 0));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }

void CRgn::SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(*this, left, top, right, bottom); }

// This object must already hold a region, whose contents are replaced. It may also be a or b;
// RGN_COPY needs just a.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
}

int CRgn::GetRgnBox(RECT* rect) const { return ::GetRgnBox(*this, rect); }

// Right and bottom edges lie outside: a region made from (0, 0, 10, 10) contains (9, 9) but not
// (10, 10).
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
