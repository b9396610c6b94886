// Finding the trend-block exports with LoadLibrary and GetProcAddress.
#include "tools/demo/zelvo_api.h"

#include <stdio.h>

namespace {

// FARPROC passes through the generic function pointer type, which converts to
// any other without a cast-function-type warning.
template <typename Fn>
bool Resolve(HMODULE module, const char* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    if (fn) return true;
    fprintf(stderr, "demo_host: %s has no export %s (error %lu)\n", library, name, GetLastError());
    return false;
}

}  // namespace

HMODULE LoadZelvoApi(const char* library, ZelvoApi& api) {
    HMODULE module = LoadLibraryA(library);
    if (!module) {
        fprintf(stderr, "demo_host: cannot load %s (error %lu); it belongs beside demo_host.exe\n", library,
                GetLastError());
        return nullptr;
    }
    // & rather than &&: every missing export is named, not only the first.
    const bool complete = Resolve(module, library, "ZelvoCreate", api.Create) &
                          Resolve(module, library, "ZelvoCycle", api.Cycle) &
                          Resolve(module, library, "ZelvoReset", api.Reset) &
                          Resolve(module, library, "ZelvoLock", api.Lock) &
                          Resolve(module, library, "ZelvoUnlock", api.Unlock) &
                          Resolve(module, library, "ZelvoDestroy", api.Destroy);
    if (complete) return module;
    FreeLibrary(module);
    return nullptr;
}
