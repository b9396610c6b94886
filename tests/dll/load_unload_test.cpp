// Loading and unloading a copy of the library as a fresh module: it creates no
// window, no trend block and no file, and unloads cleanly.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "kurvex.h"
#include "kx_test.h"

namespace {

using kxtest::OwnWindows;

int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    int files = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        const std::string name = fd.cFileName;
        if (name != "." && name != "..") ++files;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

TEST(LoadUnload, FreshCopyLeavesNothingBehind) {
    kxtest::TempDir dir;
    const std::string copy = dir.File("KurvexCopy.dll");
    ASSERT_TRUE(CopyFileA((kxtest::ProgramFolder() + "\\Kurvex.dll").c_str(), copy.c_str(), FALSE));
    char before[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);
    SetCurrentDirectoryA(dir.Path().c_str());
    const int windowsBefore = OwnWindows();

    HMODULE module = LoadLibraryA(copy.c_str());
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module, GetModuleHandleA("Kurvex.dll"));
    EXPECT_EQ(OwnWindows(), windowsBefore);
    // The live store of the fresh copy holds no block until a host creates the recording.
    auto getName = kxtest::ExportOf<decltype(&KurvexGetName)>(module, "KurvexGetName");
    auto getInstance = kxtest::ExportOf<decltype(&KurvexGetInstance)>(module, "KurvexGetInstance");
    ASSERT_NE(getName, nullptr);
    EXPECT_EQ(getName(), nullptr);
    EXPECT_EQ(getInstance(), 0);
    EXPECT_TRUE(FreeLibrary(module));

    EXPECT_EQ(OwnWindows(), windowsBefore);
    EXPECT_EQ(FilesIn(dir.Path()), 1);  // only the copy itself
    SetCurrentDirectoryA(before);
}

TEST(LoadUnload, UnloadReleasesTheRecordingsBlock) {
    kxtest::TempDir dir;
    const std::string copy = dir.File("KurvexCopy.dll");
    ASSERT_TRUE(CopyFileA((kxtest::ProgramFolder() + "\\Kurvex.dll").c_str(), copy.c_str(), FALSE));
    HMODULE module = LoadLibraryA(copy.c_str());
    ASSERT_NE(module, nullptr);
    auto create = kxtest::ExportOf<decltype(&KurvexCreate)>(module, "KurvexCreate");
    auto getName = kxtest::ExportOf<decltype(&KurvexGetName)>(module, "KurvexGetName");
    ASSERT_EQ(create(100, 12, 22), 1);
    const char* name = getName();
    ASSERT_NE(name, nullptr);
    // The block lives in a private heap of its own; the unload must release it.
    MEMORY_BASIC_INFORMATION info;
    ASSERT_NE(VirtualQuery(name, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
    EXPECT_TRUE(FreeLibrary(module));
    ASSERT_NE(VirtualQuery(name, &info, sizeof info), 0u);
    EXPECT_NE(info.State, static_cast<DWORD>(MEM_COMMIT));
}

}  // namespace
