// Device contexts of a window: the client area (CClientDC), the whole window
// with its frame (CWindowDC), and the painting of an update (CPaintDC, between
// BeginPaint and EndPaint). A null window means the screen for the first two.
// Each gives its DC back to the window when it dies.
#pragma once
#include <windows.h>

#include "classlib/gdi/dc.h"
#include "classlib/wnd/wnd.h"

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};
