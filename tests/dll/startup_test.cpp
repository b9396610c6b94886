// What loading the library does: sockets started, no window, its resources.
#include <gtest/gtest.h>
#include <windows.h>
#include <winsock2.h>

#include <string>
#include <vector>

#include "kx_test.h"

namespace {

// Finds the library only if it is already in the process and does not load it. A null result would
// make the resource calls below search the test program itself.
HMODULE Kurvex() { return GetModuleHandleA("Kurvex.dll"); }

// Windows refuses to create a socket until the sockets layer has been started in the process, so a
// valid one shows that loading the library did it.
TEST(Startup, LoadStartsWindowsSockets) {
    // This program never starts the sockets layer itself.
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_NE(s, INVALID_SOCKET) << WSAGetLastError();
    closesocket(s);
}

TEST(Startup, LoadCreatesNoWindow) {
    EXPECT_EQ(kxtest::OwnWindows(), 0);
}

TEST(Startup, SocketsFailureTextIsInStringTable) {
    char text[256] = "";
    // The result is the number of characters copied, 0 for a missing entry, which stops the test
    // before the comparison.
    ASSERT_GT(LoadStringA(Kurvex(), 101, text, sizeof text), 0);
    EXPECT_STREQ(text, "Windows Sockets could not be started. The trend recorder cannot be loaded.");
}

// A value of the version block, through the system's version functions.
const void* VersionValue(const std::vector<char>& block, const std::wstring& path) {
    typedef BOOL(WINAPI * QueryFn)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
    const QueryFn query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("version.dll"), "VerQueryValueW")));
    void* value = nullptr;
    UINT size = 0;
    // A missing function, an unknown path and an empty value all end as null. Otherwise the result
    // points into block, which must outlive it.
    if (!query || !query(block.data(), path.c_str(), &value, &size) || !size) return nullptr;
    return value;
}

std::wstring VersionText(const std::vector<char>& block, const wchar_t* name) {
    // The path selects one language and code page table; a text filed under another comes back as
    // "<missing>".
    const void* value = VersionValue(block, std::wstring(L"\\StringFileInfo\\040904B0\\") + name);
    return value ? static_cast<const wchar_t*>(value) : L"<missing>";
}

TEST(Startup, VersionBlockNamesKurvexDll) {
    HRSRC res = FindResourceA(Kurvex(), MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(16));
    ASSERT_NE(res, nullptr);
    // The query functions want a block of their own.
    const char* data = static_cast<const char*>(LockResource(LoadResource(Kurvex(), res)));
    const std::vector<char> block(data, data + SizeofResource(Kurvex(), res));

    auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(VersionValue(block, L"\\"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
    EXPECT_EQ(VersionText(block, L"ProductName"), L"Kurvex");
    EXPECT_EQ(VersionText(block, L"OriginalFilename"), L"Kurvex.dll");
    EXPECT_EQ(VersionText(block, L"FileVersion"), L"1.0.0.0");
}

}  // namespace
