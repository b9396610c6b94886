// The kinds of GDI object: pens, brushes, fonts, bitmaps and regions. Each
// Create member makes a new handle for the object (deleting one it held before)
// and answers FALSE when the platform makes none.
#pragma once
#include <windows.h>

#include "classlib/gdi/gdi_object.h"

class CDC;

// m_hObject is the base's general handle. The operator and FromHandle give it the pen's type with
// static_cast, which checks nothing at run time, so a handle of another kind would go unnoticed.
// The four classes below follow the same pattern.
class CPen : public CGdiObject {
    DECLARE_DYNCREATE(CPen)
public:
    // CreateObject of the run-time class does a plain new CPen, which needs a constructor without
    // arguments.
    CPen() = default;
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }

    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNCREATE(CBrush)
public:
    CBrush() = default;
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int index, COLORREF color);
    // The system's brush of a COLOR_ index; shared by the system, so borrowed.
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
};

class CFont : public CGdiObject {
    DECLARE_DYNCREATE(CFont)
public:
    CFont() = default;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }

    // windows.h defines CreateFontIndirect, CreateFont and GetObject as macros for suffixed names,
    // so the members really bear those. Code that calls them must have seen windows.h, or the
    // names do not match.
    BOOL CreateFontIndirect(const LOGFONTA* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName);
    int GetLogFont(LOGFONTA* font) const { return GetObject(sizeof(LOGFONTA), font); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNCREATE(CBitmap)
public:
    CBitmap() = default;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }

    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // The platform's call goes by the bitmap selected into a memory DC. A new memory DC holds a
    // monochrome one, so pass a window or screen DC to get colours.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The pixel memory put into *bits belongs to the bitmap and goes when the bitmap is deleted.
    BOOL CreateDIBSection(CDC* dc, const BITMAPINFO* info, UINT usage, void** bits);
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
};

class CRgn : public CGdiObject {
    DECLARE_DYNCREATE(CRgn)
public:
    CRgn() = default;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }

    // GDI leaves the right and bottom edges out of the region: 0, 0, 10, 5 covers x 0 to 9 and y 0
    // to 4.
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    void SetRectRgn(int left, int top, int right, int bottom);
    // As in GDI, the answer is the kind of region that results, with ERROR for failure; NULLREGION
    // is a success with an empty result.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int GetRgnBox(RECT* rect) const;
    BOOL PtInRegion(int x, int y) const;
};
