/*
 * Registers window classes on first use and takes the library's windows and classes down at
 * unload. A class name is built from the attributes, so equal attributes lead back to the same
 * class, and the list of names serves both as cache and as the record of what to unregister. At
 * unload the windows must go first, because a class with a window left cannot be unregistered.
 */
#include "classlib/wnd/wnd_class.h"

#include <deque>
#include <string>
#include <vector>

#include "classlib/format_text.h"
#include "classlib/wnd/wnd.h"

namespace {

// A deque: the names handed out stay where they are when more are added.
std::deque<std::string>& RegisteredClasses() {
    static std::deque<std::string> names;
    return names;
}

// Windows of this thread attached to objects of the library whose parent is
// not: destroying them destroys every other window of the library too.
BOOL CALLBACK CollectRoots(HWND hwnd, LPARAM roots) {
    if (CWnd::FromHandlePermanent(hwnd) && !CWnd::FromHandlePermanent(GetParent(hwnd)))
        reinterpret_cast<std::vector<HWND>*>(roots)->push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK CollectThreadWindow(HWND hwnd, LPARAM roots) {
    CollectRoots(hwnd, roots);
    // EnumThreadWindows reports no child windows; this walk finds, at any depth, library windows
    // placed inside a foreign parent.
    EnumChildWindows(hwnd, &CollectRoots, roots);
    return TRUE;
}

}  // namespace

HINSTANCE AfxGetLibraryInstance() {
    HMODULE module = nullptr;
    // The function's own address picks the module, and the unchanged count means no FreeLibrary is
    // owed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&AfxGetLibraryInstance), &module);
    return module;
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    const HINSTANCE instance = AfxGetLibraryInstance();
    char name[96];
    kx::FormatText(name, sizeof name, "Kx:%p:%x:%p:%p:%p", static_cast<void*>(instance), classStyle,
               static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon));
    std::deque<std::string>& names = RegisteredClasses();
    for (const std::string& known : names) {
        if (known == name) return known.c_str();
    }
    WNDCLASSA wc = {};
    // A class already registered under this name is used as it is, since registering it again
    // would fail.
    if (!GetClassInfoA(instance, name, &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = &DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = name;
        if (!RegisterClassA(&wc)) return nullptr;
    }
    // Stored only after success, so a failed registration is tried again on the next call.
    names.emplace_back(name);
    return names.back().c_str();
}

void AfxWinTerm() {
    std::vector<HWND> roots;
    EnumThreadWindows(GetCurrentThreadId(), &CollectThreadWindow, reinterpret_cast<LPARAM>(&roots));
    for (HWND hwnd : roots) {
        // Destroying one root can take a later one with it, so each handle is tested first.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    const HINSTANCE instance = AfxGetLibraryInstance();
    for (const std::string& name : RegisteredClasses()) UnregisterClassA(name.c_str(), instance);
    RegisteredClasses().clear();
}
