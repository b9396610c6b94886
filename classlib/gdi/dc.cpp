/*
 * Wraps Windows device contexts so that a C++ object owns each handle and a shared map leads from
 * the handle back to the object. Attach and Detach are where ownership changes: the create calls
 * end in Attach, while DeleteDC and the destructor let go through Detach before deleting. Setters
 * run through OnBoth, which keeps a split pair of DCs in step and answers with the attribute DC's
 * old value. Size conversions build on each other, with device units as the middle step between
 * HIMETRIC and logical units.
 */
#include "classlib/gdi/dc.h"

#include <cstdlib>

#include "classlib/gdi/handle_map.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

kx::HandleMap<HDC, CDC>& Map() { return kx::HandleMapOf<HDC, CDC>(); }

// Fixed metric and English mapping modes (MM_LOMETRIC to MM_TWIPS).
bool IsFixedMetricMode(int mode) { return mode > MM_TEXT && mode < MM_ISOTROPIC; }

}  // namespace

// Virtual calls made by Detach reach CDC's own Release functions here, since the derived part is
// already gone. A temporary must have been emptied by ReleaseTemporary first, or its borrowed DC
// would be deleted.
CDC::~CDC() {
    if (m_hDC) ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC h) {
    // A null handle, as from a failed create call, leaves the DC held before untouched.
    if (!h) return FALSE;
    if (m_hDC) DeleteDC();
    m_hDC = m_hAttribDC = h;
    Map().SetPermanent(h, this);
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    // The map entry goes first, while the handle is still known; the virtual Release calls then
    // clear the fields.
    if (h) Map().RemovePermanent(h, this);
    ReleaseOutputDC();
    ReleaseAttribDC();
    return h;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detach runs before the platform call, so the map no longer leads to this object once Windows
    // may reuse the handle's value.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateDC(const char* driver, const char* device, const char* output, const DEVMODEA* init) {
    return Attach(::CreateDCA(driver, device, output, init));
}

BOOL CDC::CreateIC(const char* driver, const char* device, const char* output, const DEVMODEA* init) {
    return Attach(::CreateICA(driver, device, output, init));
}

// The new DC exists before Attach deletes the old one, so dc may be this very object. A fresh
// memory DC holds a 1 by 1 monochrome bitmap; select a real bitmap before drawing.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

CDC* CDC::FromHandle(HDC h) {
    return Map().FromHandle(
        h, [](const CDC&) { return true; },
        [](HDC handle) {
            CDC* temp = new CDC;
            // The fields are set directly, because Attach would enter the temporary as a permanent
            // owner.
            temp->m_hDC = temp->m_hAttribDC = handle;
            return temp;
        });
}

void CDC::DeleteTempMap() { Map().DeleteTemporaries(); }

size_t CDC::TempMapCount() { return Map().TemporaryCount(); }

// A split DC saves both; the answer is the attribute DC's level, and the output
// DC goes back to its latest saved state.
int CDC::SaveDC() {
    int saved = 0;
    // Overwritten below when there is an attribute DC, so its level is the one answered.
    if (m_hDC && m_hDC != m_hAttribDC) saved = ::SaveDC(m_hDC);
    if (m_hAttribDC) saved = ::SaveDC(m_hAttribDC);
    return saved;
}

BOOL CDC::RestoreDC(int saved) {
    BOOL ok = TRUE;
    // The two DCs may be at different save levels, so saved fits just the attribute DC; -1 undoes
    // the output DC's latest save.
    if (m_hDC && m_hDC != m_hAttribDC) ok = ::RestoreDC(m_hDC, -1);
    // The platform call stands before && so that it runs even when the output DC failed.
    if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, saved) && ok;
    return ok;
}

// The answer may be a temporary, valid until CGdiObject::DeleteTempMap, so don't keep it longer.
CGdiObject* CDC::SelectGdiObject(CGdiObject* obj) {
    if (!obj || !obj->m_hObject) return nullptr;
    HGDIOBJ old = OnBoth([obj](HDC h) { return ::SelectObject(h, obj->m_hObject); });
    return CGdiObject::FromHandle(old);
}

// Goes through the virtual SelectClipRgn, so a derived class's scaling applies to this route too.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CGdiObject* CDC::SelectStockObject(int index) {
    HGDIOBJ stock = ::GetStockObject(index);
    if (!stock) return nullptr;
    return CGdiObject::FromHandle(OnBoth([stock](HDC h) { return ::SelectObject(h, stock); }));
}

CGdiObject* CDC::CurrentObject(UINT kind) const {
    return CGdiObject::FromHandle(::GetCurrentObject(m_hDC, kind));
}

// The unchecked casts in these four rely on CGdiObject::FromHandle choosing a temporary's class by
// the handle's kind.
CPen* CDC::GetCurrentPen() const { return static_cast<CPen*>(CurrentObject(OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return static_cast<CBrush*>(CurrentObject(OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return static_cast<CFont*>(CurrentObject(OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return static_cast<CBitmap*>(CurrentObject(OBJ_BITMAP)); }

int CDC::SelectClipRgn(CRgn* rgn) {
    HRGN h = rgn ? static_cast<HRGN>(*rgn) : nullptr;
    return OnBoth([h](HDC dc) { return ::SelectClipRgn(dc, h); });
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    return OnBoth([=](HDC dc) { return ::IntersectClipRect(dc, left, top, right, bottom); });
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    return OnBoth([=](HDC dc) { return ::ExcludeClipRect(dc, left, top, right, bottom); });
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return OnBoth([color](HDC dc) { return ::SetTextColor(dc, color); });
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return OnBoth([color](HDC dc) { return ::SetBkColor(dc, color); });
}

int CDC::SetBkMode(int mode) { return OnBoth([mode](HDC dc) { return ::SetBkMode(dc, mode); }); }
int CDC::SetROP2(int mode) { return OnBoth([mode](HDC dc) { return ::SetROP2(dc, mode); }); }
UINT CDC::SetTextAlign(UINT flags) { return OnBoth([flags](HDC dc) { return ::SetTextAlign(dc, flags); }); }
int CDC::SetStretchBltMode(int mode) { return OnBoth([mode](HDC dc) { return ::SetStretchBltMode(dc, mode); }); }
int CDC::SetMapMode(int mode) { return OnBoth([mode](HDC dc) { return ::SetMapMode(dc, mode); }); }

CPoint CDC::SetViewportOrg(int x, int y) {
    return OnBothOld<CPoint>([=](HDC dc, CPoint* old) { ::SetViewportOrgEx(dc, x, y, old); });
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return OnBothOld<CPoint>([=](HDC dc, CPoint* old) { ::SetWindowOrgEx(dc, x, y, old); });
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    return OnBothOld<CPoint>([=](HDC dc, CPoint* old) { ::OffsetViewportOrgEx(dc, dx, dy, old); });
}

CPoint CDC::GetViewportOrg() const {
    CPoint p;
    ::GetViewportOrgEx(m_hAttribDC, &p);
    return p;
}

CPoint CDC::GetWindowOrg() const {
    CPoint p;
    ::GetWindowOrgEx(m_hAttribDC, &p);
    return p;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    return OnBothOld<CSize>([=](HDC dc, CSize* old) { ::SetViewportExtEx(dc, cx, cy, old); });
}

CSize CDC::SetWindowExt(int cx, int cy) {
    return OnBothOld<CSize>([=](HDC dc, CSize* old) { ::SetWindowExtEx(dc, cx, cy, old); });
}

namespace {

// A size converted as the distance between two converted points, so that every
// part of the DC's mapping (extents, world transform) applies; the sign of each
// part stays that of the size given, whatever the direction of the axes.
void ConvertSize(HDC dc, SIZE* size, BOOL(WINAPI* convert)(HDC, POINT*, int)) {
    // Subtracting the converted origin cancels any offset. With a viewport origin of (10, 20), one
    // pixel per unit and y pointing up, the size (30, -5) gives the points (10, 20) and (40, 25);
    // the distances 30 and 5 then take back their signs as (30, -5).
    POINT p[2] = {{0, 0}, {size->cx, size->cy}};
    convert(dc, p, 2);
    const LONG cx = std::abs(p[1].x - p[0].x), cy = std::abs(p[1].y - p[0].y);
    size->cx = size->cx < 0 ? -cx : cx;
    size->cy = size->cy < 0 ? -cy : cy;
}

}  // namespace

void CDC::LPtoDP(SIZE* size) const { ConvertSize(m_hAttribDC, size, ::LPtoDP); }

void CDC::DPtoLP(SIZE* size) const { ConvertSize(m_hAttribDC, size, ::DPtoLP); }

void CDC::HIMETRICtoDP(SIZE* size) const {
    const int mode = GetMapMode();
    // Fixed modes bring their own extents, so switching and switching back loses nothing.
    // MM_ISOTROPIC and MM_ANISOTROPIC have extents set by the caller, which a switch would
    // overwrite. The switch touches the attribute DC alone, as LPtoDP reads no other.
    if (IsFixedMetricMode(mode)) {
        // The DC's own mapping knows the device's physical size.
        ::SetMapMode(m_hAttribDC, MM_HIMETRIC);
        LPtoDP(size);
        ::SetMapMode(m_hAttribDC, mode);
    } else {
        // An inch is 2540 HIMETRIC units. At 96 pixels per inch, 1270 becomes 48 and 1000 becomes
        // 38, as MulDiv rounds 37.8 to the nearest. The virtual GetDeviceCaps lets a derived class
        // supply its own resolution.
        size->cx = ::MulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), 2540);
        size->cy = ::MulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), 2540);
    }
}

void CDC::DPtoHIMETRIC(SIZE* size) const {
    const int mode = GetMapMode();
    if (IsFixedMetricMode(mode)) {
        ::SetMapMode(m_hAttribDC, MM_HIMETRIC);
        DPtoLP(size);
        ::SetMapMode(m_hAttribDC, mode);
    } else {
        // Rounding makes a round trip inexact: at 96 pixels per inch, 1000 became 38, which comes
        // back as 1005.
        size->cx = ::MulDiv(size->cx, 2540, GetDeviceCaps(LOGPIXELSX));
        size->cy = ::MulDiv(size->cy, 2540, GetDeviceCaps(LOGPIXELSY));
    }
}

void CDC::HIMETRICtoLP(SIZE* size) const {
    // Converts in place, so the order matters: DPtoLP needs the device units left by the first
    // step. Anything finer than a device unit is lost between them.
    HIMETRICtoDP(size);
    DPtoLP(size);
}

void CDC::LPtoHIMETRIC(SIZE* size) const {
    LPtoDP(size);
    DPtoHIMETRIC(size);
}

CPoint CDC::MoveTo(int x, int y) {
    return OnBothOld<CPoint>([=](HDC dc, CPoint* old) { ::MoveToEx(dc, x, y, old); });
}

CPoint CDC::GetCurrentPosition() const {
    CPoint p;
    ::GetCurrentPositionEx(m_hAttribDC, &p);
    return p;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    // ETO_OPAQUE with no text fills the rectangle in the background colour, so no brush is needed.
    // The platform calls change just the output DC, whose old colour is put back.
    const COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    // Pixels are read from the source's output DC. A null src suits raster operations that use no
    // source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, srcWidth, srcHeight,
                        rop);
}

BOOL CDC::ScrollDC(int dx, int dy, const RECT* scroll, const RECT* clip, CRgn* update, RECT* updateRect) {
    return ::ScrollDC(m_hDC, dx, dy, scroll, clip, update ? static_cast<HRGN>(*update) : nullptr, updateRect);
}

CSize CDC::GetTextExtent(const char* text, int count) const {
    CSize size;
    ::GetTextExtentPoint32A(m_hAttribDC, text, count, &size);
    return size;
}

// Differs from GetTextExtent just when the DCs are split: this is the size the text really takes
// where it is drawn.
CSize CDC::GetOutputTextExtent(const char* text, int count) const {
    CSize size;
    ::GetTextExtentPoint32A(m_hDC, text, count, &size);
    return size;
}
