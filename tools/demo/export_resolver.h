// Finding one export of a loaded library as a host does.
#pragma once
#include <stdio.h>
#include <windows.h>

// FARPROC passes through the generic function pointer type, which converts to
// any other without a cast-function-type warning. Prints what is missing.
template <typename Fn>
bool ResolveExport(HMODULE module, const char* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    if (fn) return true;
    fprintf(stderr, "demo_host: %s has no export %s (error %lu)\n", library, name, GetLastError());
    return false;
}
