// The library's one window procedure and the hook that attaches a window
// object to its window before the window's first message.
#pragma once
#include <windows.h>

class CWnd;

// Serves every window of the library: in the library's module state, through
// the object's WindowProc; no exception leaves it. After WM_NCDESTROY the
// object is detached and its PostNcDestroy runs.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The next window created on this thread gets the object attached and its
// messages routed through AfxWndProc. Every hook is ended by one unhook after
// the creation call returns; TRUE when the window was attached.
void AfxHookWindowCreate(CWnd* wnd);
BOOL AfxUnhookWindowCreate();

// The message the innermost running window procedure serves, or null.
const MSG* AfxGetCurrentMessage();
