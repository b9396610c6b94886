// The unit test program holds the one copy of the library's code that its
// tests reach: Kurvex.dll is not loaded, and the shared test helpers set the
// seams that this copy reads.
#include <gtest/gtest.h>
#include <windows.h>

#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "host/host_state.h"
#include "kurvex.h"
#include "kx_test.h"
#include "trend_fixtures.h"

namespace {

TEST(OwnLibrary, KurvexDllIsNotLoaded) { EXPECT_EQ(GetModuleHandleA("Kurvex.dll"), nullptr); }

TEST(OwnLibrary, SharedHelpersReachThisCopy) {
    kxtest::MessageBoxSeam seam;
    seam.QueueAnswer(IDNO);
    EXPECT_EQ(kx::ShowMessageBox(nullptr, "asked", "here", MB_YESNO), IDNO);
    ASSERT_EQ(seam.Calls().size(), 1u);
    EXPECT_EQ(seam.Calls()[0].text, "asked");
    // The live block the helpers find is this copy's recording.
    kxtest::TempDir dir;
    CWinApp app;
    kx::SetProfileNameOverride(dir.File("Kurvex.INI").c_str());
    KurvexCreate(100, 1, 1);
    ASSERT_NE(kxtest::LiveBlock(), nullptr);
    EXPECT_EQ(kxtest::LiveBlock(), g_TrendMemory.GetTrendData());
    kx::SetProfileNameOverride(nullptr);
}

}  // namespace
