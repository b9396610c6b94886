// The trend-block functions of Kurvex.dll, found at run time as a host finds them.
#pragma once
#include <windows.h>

#include "zelvo.h"

struct ZelvoApi {
    decltype(&ZelvoCreate) Create = nullptr;
    decltype(&ZelvoCycle) Cycle = nullptr;
    decltype(&ZelvoReset) Reset = nullptr;
    decltype(&ZelvoLock) Lock = nullptr;
    decltype(&ZelvoUnlock) Unlock = nullptr;
    decltype(&ZelvoDestroy) Destroy = nullptr;
};

// Loads the library by name (the program's folder comes first in the search
// order) and resolves every function. On failure prints what is missing,
// releases the library and returns null.
HMODULE LoadZelvoApi(const char* library, ZelvoApi& api);
