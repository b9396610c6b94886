/*
 * Keeps one pointer to the state in force, which the getters and the resource setter go through;
 * null stands for the calling program. Each guard remembers the pointer it found and puts it back,
 * so guards nest as long as they end in reverse order.
 */
#include "classlib/module_state.h"

namespace {
CModuleState g_libraryState = {nullptr, nullptr};
CModuleState* g_pCurrent = nullptr;  // null: the calling program's state

CModuleState* CallerState() {
    // A null name gives the module of the process's executable, even when this code runs inside a
    // DLL.
    static CModuleState caller = {GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)};
    return &caller;
}
}  // namespace

CModuleState* AfxGetModuleState() { return g_pCurrent ? g_pCurrent : CallerState(); }

CModuleState* AfxGetStaticModuleState() { return &g_libraryState; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE resources) { AfxGetModuleState()->m_hCurrentResourceHandle = resources; }

CModuleStateGuard::CModuleStateGuard(CModuleState* state) : m_pPrevious(g_pCurrent) { g_pCurrent = state; }

CModuleStateGuard::~CModuleStateGuard() { g_pCurrent = m_pPrevious; }
