// CWnd: a window object of the class library, bound to its window's handle.
#pragma once
#include <windows.h>

#include "classlib/object.h"

class CWnd : public CObject {
public:
    HWND m_hWnd = nullptr;
};
