// Whose resources the class library uses: the library's own while one of its
// exports runs (KX_MANAGE_STATE), the calling program's otherwise. One thread.
#pragma once
#include <windows.h>

struct CModuleState {
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
};

// The state in force now.
CModuleState* AfxGetModuleState();
// The library's own state; its handles are recorded when the library is loaded.
CModuleState* AfxGetStaticModuleState();

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);

// Makes a state current for its lifetime and then restores the one before.
class CModuleStateGuard {
public:
    explicit CModuleStateGuard(CModuleState* state);
    ~CModuleStateGuard();
    CModuleStateGuard(const CModuleStateGuard&) = delete;
    CModuleStateGuard& operator=(const CModuleStateGuard&) = delete;

private:
    CModuleState* m_pPrevious;
};

// The first statement of every export that uses the class library.
#define KX_MANAGE_STATE() CModuleStateGuard kxModuleStateGuard_(AfxGetStaticModuleState())
