// The library's entry point: records its module and runs the application
// object's start and end; at unload it ends the library's windows and window
// classes. No exception may leave it.
#include <windows.h>

#include "classlib/exceptions.h"
#include "classlib/module_state.h"
#include "classlib/winapp.h"
#include "classlib/wnd/wnd_class.h"

namespace {

// Set while the application object has started: a failed start has run its
// end already and the detach that follows must not run it again.
bool g_appStarted = false;

BOOL Attach(HINSTANCE instance) {
    AfxWinInit(instance);
    KX_MANAGE_STATE();
    CWinApp* app = AfxGetApp();
    if (!app) return TRUE;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return FALSE;
    }
    g_appStarted = true;
    return TRUE;
}

// unloading: FreeLibrary, not the end of the process (whose windows are
// gone or go with it).
void Detach(bool unloading) {
    KX_MANAGE_STATE();
    CWinApp* app = AfxGetApp();
    if (app && g_appStarted) app->ExitInstance();
    g_appStarted = false;
    if (unloading) AfxWinTerm();
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    try {
        if (reason == DLL_PROCESS_ATTACH) return Attach(instance);
        if (reason == DLL_PROCESS_DETACH) Detach(reserved == nullptr);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
