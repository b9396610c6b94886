#include "views/bitmap_dc.h"

#include <initializer_list>

CBitmapDC::CBitmapDC() : m_pBitmap(new CBitmap) {
    m_penBlack.CreateStockObject(BLACK_PEN);
    m_brushWhite.CreateStockObject(WHITE_BRUSH);
    m_fontSystem.CreateStockObject(SYSTEM_FONT);
}

CBitmapDC::~CBitmapDC() {
    if (m_bOpen) End();
}

BOOL CBitmapDC::Create(int cx, int cy) {
    // The bitmap cannot be deleted while the open surface holds it selected.
    if (m_bOpen) return FALSE;
    CDC display;
    if (!display.CreateIC("DISPLAY", nullptr, nullptr, nullptr)) return FALSE;
    m_pBitmap->DeleteObject();
    return m_pBitmap->CreateCompatibleBitmap(&display, cx, cy);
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
