// Self-registration: the COM server exports and the type library resource.
#include <gtest/gtest.h>
#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <string>

#include "kx_test.h"

namespace {

// The library id of Kurvex_new.
const GUID kLibId = {0xCFEBC77D, 0xDCBC, 0x40BB, {0x8B, 0x95, 0xB4, 0x56, 0xF6, 0x82, 0x0C, 0xC0}};
const std::string kLibKey = "TypeLib\\{CFEBC77D-DCBC-40BB-8B95-B456F6820CC0}";
const std::string kVersionKey = kLibKey + "\\1.0";

typedef HRESULT(__stdcall* NoArgExport)();
typedef HRESULT(__stdcall* GetClassObjectExport)(REFCLSID, REFIID, void**);

HMODULE Kurvex() { return GetModuleHandleA("Kurvex.dll"); }

std::string KurvexPath() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(Kurvex(), path, sizeof path);
    return std::string(path, n);
}

// The COM exports are not in the import library: hosts find them by name.
template <typename F>
F Export(const char* name) {
    return kxtest::ExportOf<F>(Kurvex(), name);
}

HRESULT CallExport(const char* name) {
    const NoArgExport f = Export<NoArgExport>(name);
    return f ? f() : E_NOTIMPL;
}

bool KeyExists(const std::string& subKey) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::string DefaultValue(const std::string& subKey) {
    char value[MAX_PATH * 2] = "";
    DWORD size = sizeof value - 1;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
    const LONG rc = RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(value) : "<no value>";
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(tolower(c)); });
    return s;
}

// Tests run in parallel in one Wine prefix; those that write the library's
// registration take turns.
class RegistrationLock {
public:
    RegistrationLock() : mutex_(CreateMutexA(nullptr, FALSE, "KurvexTestTypeLibRegistration")) {
        WaitForSingleObject(mutex_, INFINITE);
    }
    ~RegistrationLock() {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }

private:
    HANDLE mutex_;
};

// Runs a command line with the given current folder and answers its exit
// code; a program that hangs (say, on a message box) is ended and fails.
DWORD RunProgram(std::string commandLine, const std::string& folder) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return ~0u;
    DWORD code = ~0u;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

bool FolderIsEmpty(const std::string& folder) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return true;
    bool empty = true;
    do {
        const std::string name = fd.cFileName;
        if (name != "." && name != "..") empty = false;
    } while (empty && FindNextFileA(h, &fd));
    FindClose(h);
    return empty;
}

TEST(Registration, NoClassObjectForAnyClass) {
    const GetClassObjectExport getClassObject = Export<GetClassObjectExport>("DllGetClassObject");
    ASSERT_NE(getClassObject, nullptr);
    const CLSID classes[] = {GUID_NULL, kLibId, IID_IUnknown, IID_IClassFactory};
    for (const CLSID& clsid : classes) {
        void* object = &object;
        EXPECT_EQ(getClassObject(clsid, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(getClassObject(kLibId, IID_IUnknown, nullptr), CLASS_E_CLASSNOTAVAILABLE);
    // Nothing was handed out, so nothing keeps the library loaded.
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

TEST(Registration, RegisterThenUnregisterLeavesNoTypeLibKey) {
    RegistrationLock lock;
    ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    EXPECT_EQ(DefaultValue(kVersionKey), "Kurvex_new");
    EXPECT_EQ(Lower(DefaultValue(kVersionKey + "\\409\\win32")), Lower(KurvexPath()));

    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
    EXPECT_FALSE(KeyExists(kLibKey));
    // A second removal finds nothing to remove, and says so.
    EXPECT_EQ(CallExport("DllUnregisterServer"), SELFREG_E_TYPELIB);
}

// A separate host process loads the library, registers or unregisters it and
// unloads it again, without leaving a file in its current folder.
TEST(Registration, RegistersFromAnotherProcess) {
    RegistrationLock lock;
    kxtest::TempDir folder;
    const std::string dll = "\"" + KurvexPath() + "\"";
    ASSERT_EQ(RunProgram("regsvr32.exe /s " + dll, folder.Path()), 0u);
    EXPECT_EQ(Lower(DefaultValue(kVersionKey + "\\409\\win32")), Lower(KurvexPath()));
    EXPECT_EQ(RunProgram("regsvr32.exe /u /s " + dll, folder.Path()), 0u);
    EXPECT_FALSE(KeyExists(kLibKey));
    EXPECT_TRUE(FolderIsEmpty(folder.Path()));
}

TEST(Registration, TypeLibResourceIsEmptyKurvexNew) {
    ASSERT_NE(FindResourceA(Kurvex(), MAKEINTRESOURCEA(1), "TYPELIB"), nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(Kurvex(), path, MAX_PATH), 0u);
    ITypeLib* lib = nullptr;
    ASSERT_EQ(LoadTypeLibEx(path, REGKIND_NONE, &lib), S_OK);

    TLIBATTR* attr = nullptr;
    ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualGUID(attr->guid, kLibId));
    EXPECT_EQ(attr->wMajorVerNum, 1);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    EXPECT_EQ(attr->lcid, 0x0409u);
    EXPECT_EQ(attr->syskind, SYS_WIN32);
    lib->ReleaseTLibAttr(attr);

    BSTR name = nullptr;
    ASSERT_EQ(lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_STREQ(name, L"Kurvex_new");
    SysFreeString(name);
    EXPECT_EQ(lib->GetTypeInfoCount(), 0u);
    lib->Release();
}

}  // namespace
