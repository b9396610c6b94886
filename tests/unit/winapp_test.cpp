// The application object: its registration, its names after the module, and
// its profile (checked in the INI file itself, redirected into a TempDir).
#include <gtest/gtest.h>

#include <string>

#include "classlib/module_state.h"
#include "classlib/seams.h"
#include "classlib/winapp.h"
#include "kx_test.h"

namespace {

// Declaration order matters here: ini_ is built from dir_, and the constructor body sets the
// redirection only after both exist, so tests in this fixture work on a file in the temporary
// folder. The destructor body runs before the members go, so the redirection ends while ini_ is
// still alive.
class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() { kx::SetProfileNameOverride(ini_.c_str()); }
    ~ProfileTest() override { kx::SetProfileNameOverride(nullptr); }
    // Raw bytes of the file, so tests see the exact letters, line ends and section order without
    // going through the class's own reading.
    std::string Ini() const { return kxtest::ReadFileBytes(ini_); }

    kxtest::TempDir dir_;
    std::string ini_ = dir_.File("Kurvex.INI");
    CWinApp app_;
};

// A plain TEST, because the null checks need a moment with no CWinApp alive and the fixture holds
// one. The inner block ends the object's life before the last check.
TEST(WinApp, RegistersItselfAsTheApplication) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app("Trend");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(app.m_pszAppName, "Trend");
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(WinApp, NamesFollowTheLibrarysModule) {
    CWinApp app;
    // Before the library's module is known: the program's own file.
    EXPECT_STREQ(app.m_pszAppName, "unit_tests");
    EXPECT_STREQ(app.m_pszProfileName, "unit_tests.INI");
    // GetModuleHandleA adds no reference, so there is nothing to free; kernel32 stands in for the
    // library because it is loaded in every Win32 process.
    HMODULE module = GetModuleHandleA("kernel32.dll");
    AfxWinInit(module);
    EXPECT_EQ(app.m_hInstance, module);
    EXPECT_EQ(AfxGetStaticModuleState()->m_hCurrentInstanceHandle, module);
    EXPECT_STREQ(app.m_pszAppName, "kernel32");
    EXPECT_STREQ(app.m_pszProfileName, "kernel32.INI");  // no folder: the system's INI folder
    // A name given to the constructor survives AfxWinInit, while the profile name still follows
    // the module.
    CWinApp named("Trend");
    AfxWinInit(module);
    EXPECT_STREQ(named.m_pszAppName, "Trend");
    EXPECT_STREQ(named.m_pszProfileName, "kernel32.INI");
}

TEST_F(ProfileTest, BinaryDataIsTwoLettersPerByte) {
    const BYTE data[] = {0x3F, 0x00, 0xFF, 0xA5, 0x10};
    ASSERT_TRUE(app_.WriteProfileBinary("Trend", "Conf", data, sizeof data));
    // Each byte gives its low half first, then its high half, counted from 'A': 0x3F is 15 and 3,
    // so "PD", and 0xA5 is 5 and 10, so "FK".
    EXPECT_EQ(Ini(), "[Trend]\r\nConf=PDAAPPFKAB\r\n");
    ASSERT_TRUE(app_.WriteProfileBinary("S", "Empty", data, 0));
    // An entry of zero bytes still exists: reading it gives the empty text, not the default
    // "none".
    EXPECT_STREQ(app_.GetProfileString("S", "Empty", "none"), "");
}

TEST_F(ProfileTest, ARecordOf2012BytesIs4024LettersAToP) {
    BYTE record[2012];
    // The cast keeps the low eight bits. As 7 is odd, any 256 entries in a row hold every byte
    // value once, so all letter pairs occur.
    for (int i = 0; i < 2012; ++i) record[i] = static_cast<BYTE>(i * 7);
    ASSERT_TRUE(app_.WriteProfileBinary("", "Conf", record, sizeof record));
    const CString text = app_.GetProfileString("", "Conf");
    ASSERT_EQ(text.GetLength(), 4024);
    for (int i = 0; i < 2012; ++i) {
        ASSERT_EQ(text[2 * i], 'A' + (record[i] & 15)) << i;
        ASSERT_EQ(text[2 * i + 1], 'A' + (record[i] >> 4)) << i;
    }
}

TEST_F(ProfileTest, IntegersAndTextsRoundTrip) {
    ASSERT_TRUE(app_.WriteProfileInt("Trend", "Cycle", 100));
    ASSERT_TRUE(app_.WriteProfileInt("Trend", "Infinite", 1));
    ASSERT_TRUE(app_.WriteProfileInt("Grid", "Neg", -5));
    EXPECT_EQ(Ini(), "[Trend]\r\nCycle=100\r\nInfinite=1\r\n[Grid]\r\nNeg=-5\r\n");
    EXPECT_EQ(app_.GetProfileInt("Trend", "Cycle", 7), 100u);
    // The section with an empty name, where the store keeps its values.
    ASSERT_TRUE(app_.WriteProfileInt("", "Cycle", 500));
    EXPECT_EQ(app_.GetProfileInt("", "Cycle", 7), 500u);
    EXPECT_EQ(app_.GetProfileInt("", "Missing", 7), 7u);
    // The value comes back unsigned, as 4294967291; the cast restores -5.
    EXPECT_EQ(static_cast<int>(app_.GetProfileInt("Grid", "Neg", 0)), -5);
    ASSERT_TRUE(app_.WriteProfileString("WindowSettings", "Name", "Trend window"));
    EXPECT_STREQ(app_.GetProfileString("WindowSettings", "Name"), "Trend window");
    EXPECT_STREQ(app_.GetProfileString("WindowSettings", "Missing"), "");
    EXPECT_STREQ(app_.GetProfileString("WindowSettings", "Missing", "dflt"), "dflt");
}

TEST_F(ProfileTest, LongValuesAreReadWhole) {
    const std::string value(3000, 'v');
    ASSERT_TRUE(app_.WriteProfileString("S", "Long", value.c_str()));
    EXPECT_EQ(std::string(app_.GetProfileString("S", "Long").GetString()), value);
}

TEST_F(ProfileTest, RedirectEndsWithNull) {
    EXPECT_STREQ(kx::ProfileNameOverride(), ini_.c_str());
    kx::SetProfileNameOverride(nullptr);
    EXPECT_EQ(kx::ProfileNameOverride(), nullptr);
    // An empty name counts as no redirection, so the getter answers null rather than "".
    kx::SetProfileNameOverride("");
    EXPECT_EQ(kx::ProfileNameOverride(), nullptr);
}

}  // namespace
