// Selections that undo themselves: the object selected before goes back into
// the DC (CSelectScope), the clipping region is removed (CClipScope), when the
// scope ends, so drawing code can delete its own objects afterwards.
#pragma once
#include "classlib/gdi/dc.h"

class CSelectScope {
public:
    CSelectScope(CDC& dc, CGdiObject* obj) : m_dc(dc), m_pOld(dc.SelectObject(obj)) {}
    CSelectScope(CDC& dc, int stockIndex) : m_dc(dc), m_pOld(dc.SelectStockObject(stockIndex)) {}
    ~CSelectScope() {
        if (m_pOld) m_dc.SelectObject(m_pOld);
    }
    CSelectScope(const CSelectScope&) = delete;
    CSelectScope& operator=(const CSelectScope&) = delete;

    // What was selected before, or null when the selection failed.
    CGdiObject* Old() const { return m_pOld; }

private:
    CDC& m_dc;
    CGdiObject* m_pOld;
};

class CClipScope {
public:
    CClipScope(CDC& dc, CRgn* rgn) : m_dc(dc) { dc.SelectClipRgn(rgn); }
    ~CClipScope() { m_dc.SelectClipRgn(nullptr); }
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

private:
    CDC& m_dc;
};
