// The export table: every export under its plain name, nothing decorated.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kx_test.h"

namespace {

const char* const kExports[] = {
    "ZelvoAlloc",
    "ZelvoCreate",
    "ZelvoSetDefault",
    "ZelvoDestroy",
    "ZelvoLock",
    "ZelvoUnlock",
    "ZelvoCopy",
    "ZelvoCycle",
    "ZelvoReset",
    "ZelvoGetChannelConfig",
    "ZelvoSetChannelConfig",
    "ZelvoGetDefault",
    "ZelvoIsChannelConfigChanged",
    "ZelvoSetTitle",
    "ZelvoSetLanguage",
    "ZelvoWriteProfile",
    "ZelvoGetProfile",
    "ZelvoChannelConfigDialog",
    "ZelvoShowFrame",
    "ZelvoIsVisible",
    "ZelvoIsAvailable",
    "ZelvoShowEmptyFrame",
    "DllRegisterServer",
    "DllUnregisterServer",
    "DllGetClassObject",
    "DllCanUnloadNow",
};

std::vector<std::string> KurvexExports() { return kxtest::ExportedNames(GetModuleHandleA("Kurvex.dll")); }

TEST(Exports, EveryExportHasItsPlainName) {
    const std::vector<std::string> names = KurvexExports();
    for (const char* expected : kExports)
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(Exports, NoDecoratedName) {
    for (const std::string& name : KurvexExports()) EXPECT_EQ(name.find('@'), std::string::npos) << name;
}

}  // namespace
