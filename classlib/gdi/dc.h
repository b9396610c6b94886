// CDC: a device context of the class library. Output goes to the output DC
// (m_hDC); questions about the device, text measuring and coordinate mapping go
// to the attribute DC (m_hAttribDC); state that both need (selected objects,
// colours, modes, mapping) is set on both. The two are the same handle except
// where a derived class (a print preview) splits them. A CDC deletes the DC it
// made or was given with Attach when it dies.
#pragma once
#include <windows.h>

#include "classlib/cstring.h"
#include "classlib/gdi/gdi_objects.h"
#include "classlib/geometry.h"
#include "classlib/object.h"

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    ~CDC() override;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }

    // Both DCs become h, owned by this object; one held before is deleted first.
    BOOL Attach(HDC h);
    // Lets go of both DCs without deleting them; answers the output DC.
    HDC Detach();
    // Deletes the DC; FALSE without one.
    BOOL DeleteDC();
    virtual void SetAttribDC(HDC h) { m_hAttribDC = h; }
    virtual void SetOutputDC(HDC h) { m_hDC = h; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }

    BOOL CreateDC(const char* driver, const char* device, const char* output, const DEVMODEA* init);
    BOOL CreateIC(const char* driver, const char* device, const char* output, const DEVMODEA* init);
    // A memory DC compatible with dc's output DC, or with the screen when dc is null.
    BOOL CreateCompatibleDC(CDC* dc);

    // The object that stands for h: the one holding it, else a temporary that
    // borrows h until DeleteTempMap.
    static CDC* FromHandle(HDC h);
    static void DeleteTempMap();
    static size_t TempMapCount();
    void ReleaseTemporary() { m_hDC = m_hAttribDC = nullptr; }

    int SaveDC();
    BOOL RestoreDC(int saved);
    // Virtual, so that a test's stand-in printer can answer its own resolution,
    // page size and colour depth.
    virtual int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

    // A print job on the output DC; virtual for the same stand-in printer.
    virtual int StartDoc(const DOCINFOA* doc) { return ::StartDocA(m_hDC, doc); }
    virtual int StartPage() { return ::StartPage(m_hDC); }
    virtual int EndPage() { return ::EndPage(m_hDC); }
    virtual int EndDoc() { return ::EndDoc(m_hDC); }
    virtual int AbortDoc() { return ::AbortDoc(m_hDC); }
    virtual int SetAbortProc(ABORTPROC proc) { return ::SetAbortProc(m_hDC, proc); }

    // Selection: each answers the object selected before (a temporary object
    // when no class-library object holds that handle), or null on failure.
    CPen* SelectObject(CPen* pen) { return static_cast<CPen*>(SelectGdiObject(pen)); }
    CBrush* SelectObject(CBrush* brush) { return static_cast<CBrush*>(SelectGdiObject(brush)); }
    CFont* SelectObject(CFont* font) { return static_cast<CFont*>(SelectGdiObject(font)); }
    CBitmap* SelectObject(CBitmap* bitmap) { return static_cast<CBitmap*>(SelectGdiObject(bitmap)); }
    CGdiObject* SelectObject(CGdiObject* obj) { return SelectGdiObject(obj); }
    // A region is copied in as the clipping region; answers the region's kind.
    int SelectObject(CRgn* rgn);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Clipping. SelectClipRgn(nullptr) removes the clipping region. Virtual, so
    // that a DC drawing a scaled page (the print preview) can scale regions too.
    virtual int SelectClipRgn(CRgn* rgn);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }

    // Colours and modes.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int mode);
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetROP2(int mode);
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int GetGraphicsMode() const { return ::GetGraphicsMode(m_hDC); }
    UINT SetTextAlign(UINT flags);
    int SetStretchBltMode(int mode);

    // Coordinate mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint GetWindowOrg() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetWindowExt(int cx, int cy);
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hAttribDC, points, count); }
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hAttribDC, points, count); }
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(SIZE* size) const;
    // Hundredths of a millimetre to device units and back: through the DC's
    // mapping in a fixed metric or English mapping mode, else by the device's
    // pixels per inch.
    void HIMETRICtoDP(SIZE* size) const;
    void DPtoHIMETRIC(SIZE* size) const;
    void HIMETRICtoLP(SIZE* size) const;
    void LPtoHIMETRIC(SIZE* size) const;

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int lines) {
        return ::PolyPolyline(m_hDC, points, counts, lines);
    }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
    BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL FloodFill(int x, int y, COLORREF border) { return ::FloodFill(m_hDC, x, y, border); }

    // Areas and bitmaps.
    void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
    void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL ScrollDC(int dx, int dy, const RECT* scroll, const RECT* clip, CRgn* update, RECT* updateRect);

    // Text. Extents are measured on the attribute DC.
    BOOL TextOut(int x, int y, const char* text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx) {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
    }
    int DrawText(const char* text, int count, RECT* rect, UINT format) {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, RECT* rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(const char* text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hAttribDC, metrics); }

private:
    // Runs set on the output DC and, when it is another one, on the attribute DC;
    // answers what the attribute DC (else the output DC) answered.
    template <class Set>
    auto OnBoth(Set set) -> decltype(set(HDC{})) {
        if (m_hDC && m_hDC != m_hAttribDC) {
            auto result = set(m_hDC);
            if (!m_hAttribDC) return result;
        }
        return set(m_hAttribDC);
    }
    // The same for a platform setter that gives the old point or size back
    // through its last argument.
    template <class Old, class Set>
    Old OnBothOld(Set set) {
        return OnBoth([&set](HDC dc) {
            Old old;
            set(dc, &old);
            return old;
        });
    }
    CGdiObject* SelectGdiObject(CGdiObject* obj);
    CGdiObject* CurrentObject(UINT kind) const;
};
