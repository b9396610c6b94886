// Finding the trend-block exports with LoadLibrary and GetProcAddress.
#include "tools/demo/zelvo_api.h"

#include <stdio.h>

#include "tools/demo/export_resolver.h"

// On success the caller holds the reference to the module, and the pointers in api stay usable
// only while it is loaded.
HMODULE LoadZelvoApi(const char* library, ZelvoApi& api) {
    HMODULE module = LoadLibraryA(library);
    if (!module) {
        fprintf(stderr, "demo_host: cannot load %s (error %lu); it belongs beside demo_host.exe\n", library,
                GetLastError());
        return nullptr;
    }
    // & rather than &&: every missing export is named, not only the first.
    const bool complete = ResolveExport(module, library, "ZelvoCreate", api.Create) &
                          ResolveExport(module, library, "ZelvoCycle", api.Cycle) &
                          ResolveExport(module, library, "ZelvoReset", api.Reset) &
                          ResolveExport(module, library, "ZelvoLock", api.Lock) &
                          ResolveExport(module, library, "ZelvoUnlock", api.Unlock) &
                          ResolveExport(module, library, "ZelvoDestroy", api.Destroy);
    if (complete) return module;
    // Some exports may have been resolved by now. Unloading can leave their addresses dangling, so
    // api must not be used after a null result.
    FreeLibrary(module);
    return nullptr;
}
