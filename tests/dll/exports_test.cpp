// The export table: every export under its plain name, nothing decorated.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kx_test.h"

namespace {

// Compares the names found in the export table of Kurvex.dll with a fixed list and looks for
// decoration in them. The comparison runs one way: a listed name that is missing fails, but an
// additional export goes unnoticed, so a new one is covered only once it is added here.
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
    "KurvexCreate",
    "KurvexChangeCycle",
    "KurvexCycle",
    "KurvexConfig",
    "KurvexConfigAnalog",
    "KurvexConfigDigital",
    "KurvexHardReset",
    "KurvexReset",
    "KurvexCreateWindow",
    "KurvexMoveWindow",
    "KurvexToggleCursor",
    "KurvexGetCursor",
    "KurvexTogglePause",
    "KurvexGetPause",
    "KurvexCopy",
    "KurvexNozoom",
    "KurvexGetZoom",
    "KurvexRefresh",
    "KurvexGetInstance",
    "KurvexGetScaleLeft",
    "KurvexGetScaleRight",
    "KurvexGetName",
    "KurvexGetChannelsAnalog",
    "KurvexGetChannelsDigital",
    "KurvexGetCycleTime",
    "KurvexGetAbsTime",
    "KurvexGetSamples",
    "KurvexGetCycle",
    "KurvexGetAnalogColor",
    "KurvexGetDigitalColor",
    "KurvexGetAnalogMin",
    "KurvexGetAnalogMax",
    "KurvexGetAnalogVisible",
    "KurvexGetDigitalVisible",
    "KurvexGetAnalogName",
    "KurvexGetDigitalName",
    "KurvexGetDigital",
    "KurvexGetAnalog",
    "KurvexExport",
    "KurvexExportTrendByType",
    "KurvexImport",
    "DllRegisterServer",
    "DllUnregisterServer",
    "DllGetClassObject",
    "DllCanUnloadNow",
};

// GetModuleHandleA loads nothing and takes no reference; it finds the DLL only if the test process
// has it loaded already.
std::vector<std::string> KurvexExports() { return kxtest::ExportedNames(GetModuleHandleA("Kurvex.dll")); }

TEST(Exports, EveryExportHasItsPlainName) {
    const std::vector<std::string> names = KurvexExports();
    for (const char* expected : kExports)
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

// On 32-bit Windows a stdcall function with two pointer arguments would be exported as
// _KurvexCycle@8 unless a plain name is set, and C++ mangled names contain '@' as well. An empty
// list would pass here; the test above catches that.
TEST(Exports, NoDecoratedName) {
    for (const std::string& name : KurvexExports()) EXPECT_EQ(name.find('@'), std::string::npos) << name;
}

}  // namespace
