/*
 * Keeps one bitmap across drawing passes and lends it to a memory DC only while a pass is open.
 * The bitmap is made or replaced while the surface is closed; Begin then selects it with stock
 * tools, and End puts the earlier objects back and drops the DC. m_pBits is set only once a DIB
 * section has been made, and it decides whether DirectPixels can fill in a SurfacePixels, whose
 * fill methods write to memory without GDI.
 */
#include "views/bitmap_dc.h"

#include <initializer_list>

CBitmapDC::CBitmapDC() : m_pBitmap(new CBitmap) {
    m_penBlack.CreateStockObject(BLACK_PEN);
    m_brushWhite.CreateStockObject(WHITE_BRUSH);
    m_fontSystem.CreateStockObject(SYSTEM_FONT);
}

CBitmapDC::~CBitmapDC() {
    // Runs before the members are destroyed, so the pen, brush, font and bitmap are out of the DC
    // by then.
    if (m_bOpen) End();
}

BOOL CBitmapDC::Create(int cx, int cy) {
    // The bitmap cannot be deleted while the open surface holds it selected.
    if (m_bOpen) return FALSE;
    CDC display;
    if (!display.CreateIC("DISPLAY", nullptr, nullptr, nullptr)) return FALSE;
    m_pBitmap->DeleteObject();
    // Deleting a DIB section frees its pixels, so the old pointer must not outlive it.
    m_pBits = nullptr;
    return m_pBitmap->CreateCompatibleBitmap(&display, cx, cy);
}

BOOL CBitmapDC::CreateWithPixels(int cx, int cy) {
    if (m_bOpen) return FALSE;
    CDC display;
    if (!display.CreateIC("DISPLAY", nullptr, nullptr, nullptr)) return FALSE;
    // Below 24 bits per pixel a compatible bitmap holds fewer colours than 32 bits do.
    if (display.GetDeviceCaps(BITSPIXEL) * display.GetDeviceCaps(PLANES) < 24 || cx <= 0 || cy <= 0)
        return Create(cx, cy);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    // A negative height puts row 0 first in memory. Rows of 32-bit pixels need no padding, so row
    // y starts at y * width, as the fill methods assume.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_pBitmap->DeleteObject();
    void* bits = nullptr;
    m_pBits = nullptr;
    // The fallback leaves m_pBits null, so the surface still works through GDI while DirectPixels
    // refuses.
    if (!m_pBitmap->CreateDIBSection(&display, &info, DIB_RGB_COLORS, &bits) || !bits) return Create(cx, cy);
    m_pBits = static_cast<uint32_t*>(bits);
    return TRUE;
}

int CBitmapDC::GetWidth() const {
    BITMAP bm{};
    return m_pBitmap->GetBitmap(&bm) ? bm.bmWidth : 0;
}

int CBitmapDC::GetHeight() const {
    BITMAP bm{};
    return m_pBitmap->GetBitmap(&bm) ? bm.bmHeight : 0;
}

void CBitmapDC::Fill(const RECT* rect, CBrush* brush) {
    if (rect && rect->right - rect->left > 0) {
        FillRect(rect, brush);
    } else {
        const CRect all(0, 0, GetWidth(), GetHeight());
        FillRect(&all, brush);
    }
}

BOOL CBitmapDC::Begin(CDC* ref) {
    if (m_bOpen) return FALSE;
    if (!CreateCompatibleDC(ref)) return FALSE;
    m_bOpen = TRUE;
    // A new memory DC holds these stock objects; selecting them keeps them and
    // gives back what End must select again.
    m_pOldPen = SelectObject(&m_penBlack);
    m_pOldBrush = SelectObject(&m_brushWhite);
    m_pOldFont = SelectObject(&m_fontSystem);
    m_pOldBitmap = SelectObject(m_pBitmap.get());
    return TRUE;
}

BOOL CBitmapDC::End() {
    if (!m_bOpen) return FALSE;
    m_bOpen = FALSE;
    for (CGdiObject* old : {m_pOldBitmap, m_pOldFont, m_pOldBrush, m_pOldPen})
        if (old) SelectObject(old);
    m_pOldBitmap = m_pOldFont = m_pOldBrush = m_pOldPen = nullptr;
    SelectClipRgn(nullptr);
    return DeleteDC();
}

BOOL CBitmapDC::DirectPixels(SurfacePixels* pixels) {
    if (!m_bOpen || !m_pBits) return FALSE;
    if (GetROP2() != R2_COPYPEN || GetMapMode() != MM_TEXT || GetGraphicsMode() != GM_COMPATIBLE) return FALSE;
    const CPoint viewport = GetViewportOrg(), window = GetWindowOrg();
    if (viewport.x != 0 || viewport.y != 0 || window.x != 0 || window.y != 0) return FALSE;
    RECT clip;
    // An empty or complex region is refused too, since one rectangle could not describe it.
    if (GetClipBox(&clip) != SIMPLEREGION) return FALSE;
    const int width = GetWidth(), height = GetHeight();
    pixels->bits = m_pBits;
    pixels->width = width;
    // Logical and device units agree here, so the clip box can be cut to the bitmap: columns -5 to
    // 300 on a width of 200 become 0 to 200.
    pixels->clip = RECT{clip.left > 0 ? clip.left : 0, clip.top > 0 ? clip.top : 0,
                        clip.right < width ? clip.right : width, clip.bottom < height ? clip.bottom : height};
    return TRUE;
}

bool SurfacePixels::PixelOf(COLORREF colour, uint32_t* pixel) {
    // COLORREF keeps red in the low byte, the pixel keeps blue there: RGB(255, 128, 0) is
    // 0x000080FF and becomes 0x00FF8000.
    if (colour >> 24) return false;
    *pixel = static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
             GetBValue(colour);
    return true;
}

void SurfacePixels::FillColumn(int x, int top, int bottom, uint32_t pixel) const {
    if (x < clip.left || x >= clip.right) return;
    // Clamping comes before the address is formed, so a negative top never reaches the cast to
    // size_t.
    if (top < clip.top) top = clip.top;
    if (bottom > clip.bottom) bottom = clip.bottom;
    if (top >= bottom) return;
    uint32_t* p = bits + static_cast<size_t>(top) * width + x;
    for (int y = top; y < bottom; ++y, p += width) *p = pixel;
}

void SurfacePixels::FillRow(int y, int left, int right, uint32_t pixel) const {
    if (y < clip.top || y >= clip.bottom) return;
    if (left < clip.left) left = clip.left;
    if (right > clip.right) right = clip.right;
    uint32_t* row = bits + static_cast<size_t>(y) * width;
    for (int x = left; x < right; ++x) row[x] = pixel;
}
