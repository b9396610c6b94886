/*
 * Binds window objects to their windows from creation to the last message. AfxHookWindowCreate
 * leaves an object waiting, and the CBT hook attaches it to the next window created and installs
 * AfxWndProc there. From then on messages reach the object's WindowProc, with exceptions turned
 * into a result. WM_NCDESTROY puts the old procedure back and releases the object. The hook state
 * is shared, so each hook call needs its unhook.
 */
#include "classlib/wnd/wnd_proc.h"

#include "classlib/exceptions.h"
#include "classlib/module_state.h"
#include "classlib/wnd/wnd.h"

namespace {

const MSG* g_pCurrentMsg = nullptr;

HHOOK g_hCbtHook = nullptr;
int g_nHookDepth = 0;
CWnd* g_pWndInit = nullptr;

// What a message answers when its handler failed with an exception: a window
// whose creation failed is not made, a failed paint is not asked again.
LRESULT ResultAfterException(HWND hwnd, UINT message) {
    if (message == WM_CREATE || message == WM_NCCREATE) return message == WM_CREATE ? -1 : FALSE;
    if (message == WM_PAINT) ValidateRect(hwnd, nullptr);
    return 0;
}

LRESULT CallObject(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG msg = {hwnd, message, wParam, lParam, 0, {0, 0}};
    // A handler may send further messages; restoring the outer one afterwards gives its handler
    // the right current message again.
    const MSG* previous = g_pCurrentMsg;
    g_pCurrentMsg = &msg;
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        e->Delete();
        result = ResultAfterException(hwnd, message);
    } catch (...) {
        result = ResultAfterException(hwnd, message);
    }
    g_pCurrentMsg = previous;
    return result;
}

// The window's last message is over: the object lets go of it.
void FinishWindow(CWnd* wnd, HWND hwnd) {
    // The handler may have detached the object, so wnd is only compared until the handle map
    // confirms it.
    if (CWnd::FromHandlePermanent(hwnd) != wnd) return;
    if (wnd->m_pfnSuper) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wnd->m_pfnSuper));
    wnd->m_pfnSuper = nullptr;
    wnd->Detach();
    if (wnd->m_bInCreate) return;
    try {
        // An override may delete the object here, so nothing touches wnd afterwards.
        wnd->PostNcDestroy();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_pWndInit) {
        CWnd* wnd = g_pWndInit;
        // Cleared at once, so a child created while this window is being made does not take the
        // same object.
        g_pWndInit = nullptr;
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        wnd->Attach(hwnd);
        const WNDPROC old = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // With AfxWndProc stored as the old procedure, default processing would call itself
        // without end.
        if (old != &AfxWndProc) wnd->m_pfnSuper = old;
    }
    return CallNextHookEx(g_hCbtHook, code, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    KX_MANAGE_STATE();
    CTempMapLock tempMaps;
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) return DefWindowProcA(hwnd, message, wParam, lParam);
    const LRESULT result = CallObject(wnd, hwnd, message, wParam, lParam);
    // Runs after the object's own handling, which still needs the handle and the old procedure.
    if (message == WM_NCDESTROY) FinishWindow(wnd, hwnd);
    return result;
}

void AfxHookWindowCreate(CWnd* wnd) {
    if (g_nHookDepth++ == 0) g_hCbtHook = SetWindowsHookExA(WH_CBT, &CbtHook, nullptr, GetCurrentThreadId());
    g_pWndInit = wnd;
}

BOOL AfxUnhookWindowCreate() {
    // Read before the clearing below: a pointer still set means no window took the object.
    const BOOL attached = g_pWndInit == nullptr;
    g_pWndInit = nullptr;
    if (--g_nHookDepth == 0 && g_hCbtHook) {
        UnhookWindowsHookEx(g_hCbtHook);
        g_hCbtHook = nullptr;
    }
    return attached;
}

const MSG* AfxGetCurrentMessage() { return g_pCurrentMsg; }
