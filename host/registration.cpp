// The library's COM server exports. It registers only its type library; it
// has no classes, so there is nothing to hand out and nothing that holds it.
#include <windows.h>
#include <olectl.h>

#include "classlib/module_state.h"

namespace {

// The type library in the library's own resources, loaded without
// registering it, and the library's path that registration records.
ITypeLib* LoadOwnTypeLib(wchar_t (&path)[MAX_PATH]) {
    const DWORD n = GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    ITypeLib* lib = nullptr;
    if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &lib))) return nullptr;
    return lib;
}

}  // namespace

STDAPI DllRegisterServer() {
    KX_MANAGE_STATE();
    wchar_t path[MAX_PATH];
    ITypeLib* lib = LoadOwnTypeLib(path);
    if (!lib) return SELFREG_E_TYPELIB;
    const HRESULT hr = RegisterTypeLib(lib, path, nullptr);
    lib->Release();
    return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

STDAPI DllUnregisterServer() {
    KX_MANAGE_STATE();
    wchar_t path[MAX_PATH];
    ITypeLib* lib = LoadOwnTypeLib(path);
    if (!lib) return SELFREG_E_TYPELIB;
    // Registration files the library under the locale it carries (0x0409);
    // removing it under any other locale would leave its key behind.
    TLIBATTR* attr = nullptr;
    HRESULT hr = lib->GetLibAttr(&attr);
    if (SUCCEEDED(hr)) {
        hr = UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

STDAPI DllGetClassObject(REFCLSID, REFIID, LPVOID* ppv) {
    KX_MANAGE_STATE();
    if (ppv) *ppv = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() {
    KX_MANAGE_STATE();
    return S_OK;
}
