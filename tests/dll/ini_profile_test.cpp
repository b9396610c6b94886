// Channel settings written to and read from a host's INI file.
#include <gtest/gtest.h>
#include <locale.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "kx_test.h"
#include "zelvo.h"

namespace {

// Writes channel settings to an INI file in a temporary folder with ZelvoWriteProfile, reads them
// back with ZelvoGetProfile and compares the file's text or the fields. Tests begin with a full
// default configuration and change the fields they are about. The structure given to a read is
// both target and fallback: a key that is missing leaves its field's value, apart from the
// rounding of floats. Channel keys carry a channel number from 1 and the instance number, whereas
// the scale and time keys carry neither and are shared by the instances of a section.
TrendChannelConfig Defaults() {
    TrendChannelConfig cfg;
    EXPECT_EQ(ZelvoGetDefault(&cfg, nullptr), 0);
    return cfg;
}

// Splits at line feeds and strips the carriage return the INI file has before them. A line feed at
// the very end gives no extra empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The 131 lines (section and 130 keys) that the default configuration gives.
std::vector<std::string> ExpectedDefaultLines(const std::string& section, unsigned instance) {
    // 1 section line, 4 shared keys, 12 x 5 analog keys and 22 x 3 digital keys make 131.
    std::vector<std::string> lines = {"[" + section + "]", "ScaleLeft=-1", "ScaleRight=0", "AbsTime=0",
                                      "bChangeTime=1"};
    const std::string in = "_" + std::to_string(instance);
    for (int i = 1; i <= 12; ++i) {
        // Channel first, then instance: channel 3 of instance 1 gives 3_1.
        const std::string n = std::to_string(i) + in;
        lines.push_back("ColorAnalog_" + n + "=0");
        lines.push_back("NameAnalog_" + n + "=Analog " + std::to_string(i));
        lines.push_back("VisibleAnalog_" + n + "=1");
        lines.push_back("AnalogMin_" + n + "=0.000");
        lines.push_back("AnalogMax_" + n + "=100.000");
    }
    for (int j = 1; j <= 22; ++j) {
        const std::string n = std::to_string(j) + in;
        lines.push_back("ColorDigital_" + n + "=0");
        lines.push_back("NameDigital_" + n + "=Digital " + std::to_string(j));
        lines.push_back("VisibleDigital_" + n + "=1");
    }
    return lines;
}

TEST(IniProfile, DefaultConfigurationWritesEveryKeyInOrder) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("trend.ini");
    const TrendChannelConfig cfg = Defaults();
    EXPECT_EQ(ZelvoWriteProfile(&cfg, 1, "Trend", ini.c_str()), 0);
    // Comparing whole lists also fixes the order of the keys and rules out extra or blank lines.
    EXPECT_EQ(Lines(kxtest::ReadFileBytes(ini)), ExpectedDefaultLines("Trend", 1));
}

TEST(IniProfile, ValueTexts) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("v.ini");
    TrendChannelConfig cfg = Defaults();
    cfg.ScaleLeft = 3;
    cfg.Analog[0].Min = -0.5f;
    cfg.Analog[0].Max = 0.05f;
    cfg.Analog[1].Min = -2.25f;
    cfg.Analog[1].Max = 1.23456f;
    // A float this large is written out in full, 39 digits before the point and no exponent, so
    // the text buffer must hold 43 characters.
    cfg.Analog[2].Max = 3.0e38f;
    // Colours are written as signed decimals without swapping bytes: 0x00FF8040 is 16744512, and
    // 0xFFFFFFFF becomes -1.
    cfg.Analog[0].Color = 0x00FF8040;
    cfg.Digital[0].Color = 0xFFFFFFFFu;
    // Written as it stands. Reading is what turns a number other than 0 into 1.
    cfg.Digital[0].Visible = 7;
    // Above the signed 32-bit range: printed as signed, the key would end in -294967296.
    ZelvoWriteProfile(&cfg, 4000000000u, "S", ini.c_str());
    const std::string text = kxtest::ReadFileBytes(ini);
    // The line end belongs to each pattern, so a value with further digits would not match.
    for (const char* want : {"ScaleLeft=3\r\n", "AnalogMin_1_4000000000=-0.500\r\n", "AnalogMax_1_4000000000=0.050\r\n",
                             "AnalogMin_2_4000000000=-2.250\r\n", "AnalogMax_2_4000000000=1.235\r\n",
                             "AnalogMax_3_4000000000=300000000549775575777803994281145270272.000\r\n",
                             "ColorAnalog_1_4000000000=16744512\r\n", "ColorDigital_1_4000000000=-1\r\n",
                             "VisibleDigital_1_4000000000=7\r\n"}) {
        EXPECT_NE(text.find(want), std::string::npos) << want;
    }
}

TEST(IniProfile, FloatTextsIgnoreTheCLocale) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("l.ini");
    TrendChannelConfig cfg = Defaults();
    cfg.Analog[0].Max = 2.5f;
    ASSERT_NE(setlocale(LC_ALL, "German_Germany.1252"), nullptr);
    // Makes sure that the comma is really in force, since otherwise the test would prove nothing.
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    ZelvoWriteProfile(&cfg, 1, "S", ini.c_str());
    TrendChannelConfig back = Defaults();
    // Read under the same locale. A conversion that followed it would stop at the point and give 2
    // instead of 2.5.
    ZelvoGetProfile(&back, 1, "S", ini.c_str());
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    setlocale(LC_ALL, "C");
    EXPECT_NE(kxtest::ReadFileBytes(ini).find("AnalogMax_1_1=2.500\r\n"), std::string::npos);
    EXPECT_EQ(back.Analog[0].Max, 2.5f);
}

TEST(IniProfile, RoundTripThroughTheFile) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("r.ini");
    TrendChannelConfig cfg = Defaults();
    cfg.ScaleLeft = -1;
    cfg.ScaleRight = 5;
    cfg.AbsTime = 1;
    cfg.bChangeTime = 0;
    strcpy(cfg.Analog[4].Name, "Pressure");
    cfg.Analog[4].Visible = 0;
    cfg.Analog[4].Min = -1.5f;
    // Has an exact binary form and needs no more than three decimals, so the value read back can
    // be compared for equality.
    cfg.Analog[4].Max = 250.125f;
    cfg.Analog[11].Color = 0x0000FF00;
    strcpy(cfg.Digital[21].Name, "Pump on");
    cfg.Digital[21].Visible = 0;
    cfg.Digital[21].Color = 0x00FF0000;
    ZelvoWriteProfile(&cfg, 2, "Plant", ini.c_str());

    // The defaults differ from what was written in each field checked below, so a key that was not
    // read would show.
    TrendChannelConfig back = Defaults();
    EXPECT_EQ(ZelvoGetProfile(&back, 2, "Plant", ini.c_str()), 0);
    EXPECT_EQ(back.ScaleRight, 5);
    EXPECT_EQ(back.AbsTime, 1);
    EXPECT_EQ(back.bChangeTime, 0);
    EXPECT_STREQ(back.Analog[4].Name, "Pressure");
    EXPECT_EQ(back.Analog[4].Visible, 0);
    EXPECT_EQ(back.Analog[4].Min, -1.5f);
    EXPECT_EQ(back.Analog[4].Max, 250.125f);
    EXPECT_EQ(back.Analog[11].Color, 0x0000FF00u);
    EXPECT_STREQ(back.Digital[21].Name, "Pump on");
    EXPECT_EQ(back.Digital[21].Visible, 0);
    EXPECT_EQ(back.Digital[21].Color, 0x00FF0000u);
}

TEST(IniProfile, MissingFileKeepsFieldsButRoundsFloats) {
    kxtest::TempDir dir;
    TrendChannelConfig cfg = Defaults();
    cfg.Analog[0].Min = 1.23456f;
    cfg.Analog[0].Color = 0x00ABCDEF;
    // The whole field is cleared first because the comparison below covers its bytes after the
    // terminator too.
    memset(cfg.Digital[3].Name, 0, sizeof cfg.Digital[3].Name);
    strcpy(cfg.Digital[3].Name, "keep");
    TrendChannelConfig before = cfg;
    ZelvoGetProfile(&cfg, 1, "S", dir.File("none.ini").c_str());
    // Even without a file the float passes through its text of three decimals and comes back
    // rounded.
    EXPECT_EQ(cfg.Analog[0].Min, 1.235f);
    // Puts back the one field expected to change, so the byte comparison can cover the rest. The
    // default limits 0 and 100 survive the rounding unchanged.
    cfg.Analog[0].Min = before.Analog[0].Min;
    EXPECT_EQ(memcmp(&cfg, &before, sizeof cfg), 0);
}

TEST(IniProfile, ReadingOddTexts) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("odd.ini");
    kxtest::WriteFileBytes(ini,
                           "[S]\r\n"
                           "NameAnalog_1_1=ABCDEFGHIJKLMNOPQRST\r\n"
                           "VisibleAnalog_1_1=7\r\n"
                           "VisibleAnalog_2_1=yes\r\n"
                           "AnalogMin_1_1=abc\r\n"
                           "AnalogMax_1_1=  12.5e1xyz\r\n"
                           "ColorAnalog_1_1=99999999999\r\n"
                           "ScaleLeft=-2\r\n"
                           "NameDigital_1_1=\r\n");
    TrendChannelConfig cfg = Defaults();
    ZelvoGetProfile(&cfg, 1, "S", ini.c_str());
    // 20 letters are cut to the first 16.
    EXPECT_STREQ(cfg.Analog[0].Name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(cfg.Analog[0].Visible, 1);
    // A text that is no number counts as 0 and does not fall back to the default of 1.
    EXPECT_EQ(cfg.Analog[1].Visible, 0);
    EXPECT_EQ(cfg.Analog[0].Min, 0.0f);
    // Leading blanks are skipped, the exponent is taken and the letters after it are ignored:
    // 12.5e1 is 125.
    EXPECT_EQ(cfg.Analog[0].Max, 125.0f);
    // Too large for 32 bits, the number stops at the highest signed value instead of wrapping.
    EXPECT_EQ(cfg.Analog[0].Color, 0x7FFFFFFFu);
    EXPECT_EQ(cfg.ScaleLeft, -2);
    // A key that is present but empty replaces the default name, unlike a missing key.
    EXPECT_STREQ(cfg.Digital[0].Name, "");
}

TEST(IniProfile, InstancesShareTheUnnumberedKeys) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("two.ini");
    TrendChannelConfig one = Defaults(), two = Defaults();
    one.ScaleLeft = 1;
    strcpy(one.Analog[0].Name, "first");
    two.ScaleLeft = 2;
    strcpy(two.Analog[0].Name, "second");
    ZelvoWriteProfile(&one, 1, "S", ini.c_str());
    // The order matters: the second write replaces the shared ScaleLeft, so both instances read 2,
    // while their numbered names stay apart.
    ZelvoWriteProfile(&two, 2, "S", ini.c_str());
    TrendChannelConfig a = Defaults(), b = Defaults();
    ZelvoGetProfile(&a, 1, "S", ini.c_str());
    ZelvoGetProfile(&b, 2, "S", ini.c_str());
    EXPECT_STREQ(a.Analog[0].Name, "first");
    EXPECT_STREQ(b.Analog[0].Name, "second");
    EXPECT_EQ(a.ScaleLeft, 2);
    EXPECT_EQ(b.ScaleLeft, 2);
}

TEST(IniProfile, NullArgumentsDoNothing) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("n.ini");
    TrendChannelConfig cfg = Defaults();
    ZelvoWriteProfile(&cfg, 1, "S", ini.c_str());
    const std::string before = kxtest::ReadFileBytes(ini);
    // A null section would delete sections, a null file name would reach win.ini.
    EXPECT_EQ(ZelvoWriteProfile(&cfg, 1, nullptr, ini.c_str()), 0);
    EXPECT_EQ(ZelvoWriteProfile(&cfg, 1, "S", nullptr), 0);
    EXPECT_EQ(ZelvoWriteProfile(nullptr, 1, "S", ini.c_str()), 0);
    TrendChannelConfig back = cfg;
    EXPECT_EQ(ZelvoGetProfile(&back, 1, nullptr, ini.c_str()), 0);
    EXPECT_EQ(ZelvoGetProfile(&back, 1, "S", nullptr), 0);
    // Null arguments give 0, not the -1 that names of excessive length get.
    EXPECT_EQ(ZelvoGetProfile(nullptr, 1, "S", ini.c_str()), 0);
    EXPECT_EQ(kxtest::ReadFileBytes(ini), before);
    EXPECT_EQ(memcmp(&back, &cfg, sizeof cfg), 0);
}

TEST(IniProfile, NamesThePlatformCannotTakeAreRefused) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("p.ini");
    TrendChannelConfig cfg = Defaults();
    ASSERT_EQ(ZelvoWriteProfile(&cfg, 1, "S", ini.c_str()), 0);
    const std::string before = kxtest::ReadFileBytes(ini);
    // A path of exactly n characters in the test's folder.
    auto pathOf = [&](size_t n) { return ini + std::string(n - ini.size() - 4, 'p') + ".ini"; };
    const std::string section255(255, 's');
    // MAX_PATH counts the terminator, so one character less is the longest path accepted. A
    // section may have 255 characters. The accepted case that writes to ini has to stay last,
    // because the refused ones compare that file with its first contents.
    const struct {
        std::string section, file;
        int32_t result;
    } cases[] = {
        {"S", pathOf(MAX_PATH), -1},
        {"S", pathOf(MAX_PATH - 1), 0},
        {"S", std::string(5000, 'f'), -1},
        {section255 + "s", ini, -1},
        {std::string(1 << 20, 's'), ini, -1},
        {section255, ini, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section.size() << ", file " << c.file.size());
        EXPECT_EQ(ZelvoWriteProfile(&cfg, 1, c.section.c_str(), c.file.c_str()), c.result);
        if (c.result != 0) {
            EXPECT_EQ(kxtest::ReadFileBytes(ini), before);
        }
        TrendChannelConfig back = cfg;
        // Differs from the -1 in the file, so the field shows whether a read took place.
        back.ScaleLeft = 5;
        EXPECT_EQ(ZelvoGetProfile(&back, 1, c.section.c_str(), c.file.c_str()), c.result);
        EXPECT_EQ(back.ScaleLeft, c.result == 0 ? -1 : 5);  // read back, or left alone
    }
    // The accepted longest names were written.
    EXPECT_EQ(Lines(kxtest::ReadFileBytes(pathOf(MAX_PATH - 1)))[0], "[S]");
    EXPECT_NE(kxtest::ReadFileBytes(ini).find("[" + section255 + "]\r\nScaleLeft=-1\r\n"), std::string::npos);
}

TEST(IniProfile, UnterminatedNameIsWrittenBounded) {
    kxtest::TempDir dir;
    const std::string ini = dir.File("u.ini");
    TrendChannelConfig cfg = Defaults();
    // Fills the field to its last byte and leaves no room for a terminator. The write has to stop
    // after 16 characters by itself, and the line end in the pattern below shows that nothing
    // follows them.
    memset(cfg.Analog[0].Name, 'N', sizeof cfg.Analog[0].Name);
    ZelvoWriteProfile(&cfg, 1, "S", ini.c_str());
    EXPECT_NE(kxtest::ReadFileBytes(ini).find("NameAnalog_1_1=NNNNNNNNNNNNNNNN\r\n"), std::string::npos);
}

}  // namespace
