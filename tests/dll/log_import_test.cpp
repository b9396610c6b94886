// Reading the three controller log formats through KurvexImport: numeric
// lines, header-row files and dated files with their messages.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "kurvex.h"
#include "kurvex_testing.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "trend_fixtures.h"
#include "zelvo.h"

namespace {

using kxtest::AnalogArray;
using kxtest::DigitalArray;
using kxtest::LiveBlock;
using kxtest::LiveRecording;
using kxtest::TimeArray;

using Lines = std::vector<std::string>;

using kxtest::JoinLines;

// "12.345" for 12345 thousandths, written without the C runtime's locale.
std::string Thousandths(long long value) {
    char text[32];
    // The sign is printed apart from the digits, because -500 / 1000 is 0 and would lose it: -500
    // becomes "-0.500". The remainder is padded to three digits, so 1005 gives "1.005" and not
    // "1.5".
    snprintf(text, sizeof text, "%s%lld.%03lld", value < 0 ? "-" : "", (value < 0 ? -value : value) / 1000,
             (value < 0 ? -value : value) % 1000);
    return text;
}

// The time of day, seconds counted on from a midnight.
std::string Clock(int seconds) { return kxtest::Clock(static_cast<uint32_t>(seconds) % 86400); }

constexpr uint32_t kNow = 1700000000u;
// 24 December 2010, 00:00:00, counted without time zone.
constexpr uint32_t kChristmas2010 = 1293148800u;

// The tests build a log as lines of text, hand it to Import and read the result from the live
// block. Tests of a refusal call Record first and compare the recording before and after, either
// through ExpectRefused or by hand where the message matters too.
class LogImport : public kxtest::LibraryTest {
protected:
    // The fixture base gets a fixed time, so no expected value here hangs on the day the tests
    // run.
    LogImport() : LibraryTest(kNow) {}

    // A live recording with a few samples, which a refused log must leave as it is.
    void Record() {
        KurvexCreate(100, 2, 2);
        KurvexConfig(-1, 0, 0);
        // The arrays are as long as the most channels a trend takes, 12 analog and 22 digital,
        // although this recording has two of each kind.
        float analog[12] = {};
        short digital[22] = {};
        for (int k = 0; k < 5; ++k) {
            // The first channel changes from cycle to cycle (0, 0.5, 1, 1.5, 2), so the samples
            // differ from one another and a changed or lost one can show in the comparison.
            analog[0] = 0.5f * k;
            KurvexCycle(analog, digital);
        }
    }

    std::string Path(const char* name = "plant.log") const { return dir_.File(name); }
    // Writes the bytes into the test's folder and imports that path; the answer is KurvexImport's
    // own, 0 for a loaded log and -1 for a refused one. Imports without a name share plant.log, so
    // a later one in the same test takes the place of the earlier file.
    int Import(const std::string& bytes, const char* name = "plant.log") {
        kxtest::WriteFileBytes(Path(name), bytes);
        return KurvexImport(Path(name).c_str());
    }
    int Import(const Lines& lines, const char* name = "plant.log") { return Import(JoinLines(lines), name); }

    // The log is refused, silently unless boxes are expected, and the live recording stays.
    void ExpectRefused(const Lines& lines, size_t boxes = 0) {
        // There must be a recording to lose: without this call the comparison below could pass on
        // an empty library. The capture then has to come before the import.
        Record();
        const LiveRecording before = LiveRecording::Capture();
        // The seam is set up before the import so that it catches the boxes. With the default of 0
        // boxes the count below also proves that the refusal was silent.
        kxtest::MessageBoxSeam seam;
        EXPECT_EQ(Import(lines), -1);
        EXPECT_TRUE(LiveRecording::Capture() == before);
        EXPECT_EQ(seam.Calls().size(), boxes);
    }

};

// ---- Numeric lines ----

// A line of the numeric log: time in thousandths of a second, then Ypid, Weff, Xeff, e and the bits.
std::string NumericLine(long long timeMs, int k, const char* bits = ";1;0") {
    // With timeMs 300, k 2 and bits ";0;1" the line is "0.300;-2;2.5;4;2;0;1". Each of the four
    // values follows k in its own way, so a mixed-up column shows up as a wrong number.
    return Thousandths(timeMs) + ";" + std::to_string(-k) + ";" + std::to_string(k) + ".5;" +
           std::to_string(2 * k) + ";" + std::to_string(k % 7) + bits;
}

// Line k stands at firstMs + k * stepMs. Odd lines set Y1 and even lines Y2, so exactly one of the
// two bits is 1 and an exchange of the channels is noticed. A step of 0 or below is allowed and
// used by the refusal tests.
Lines NumericLog(int count, long long stepMs, long long firstMs) {
    Lines lines;
    for (int k = 0; k < count; ++k) lines.push_back(NumericLine(firstMs + k * stepMs, k, k % 2 ? ";1;0" : ";0;1"));
    return lines;
}

TEST_F(LogImport, NumericLinesFillTheBlock) {
    Record();
    Lines lines = NumericLog(150, 100, 100);  // 0.1 s, 0.2 s, ... 15.0 s
    // Lines without five numbers are skipped: a comment, the channel names, a blank line.
    lines.insert(lines.begin(), "Controller 7");
    // Both extra lines go in front of the data, so the data line k now has index k + 2.
    lines.insert(lines.begin() + 1, "Time;Ypid;Weff;Xeff;e;Y1;Y2");
    // Index 60 is the data line k = 58 by now, so the blank line falls between k = 57 and k = 58.
    // If it took up a sample, the checks of samples 59, 60 and 149 below would find shifted
    // values.
    lines.insert(lines.begin() + 60, "");
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(lines), 0);
    EXPECT_TRUE(seam.Calls().empty());

    // The block is fetched after the import, since it is the imported trend that is checked, not
    // the recording made by Record.
    const TrendBlock* b = LiveBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(KurvexGetCycle(), 100);
    EXPECT_EQ(b->CycleMs, 100u);
    EXPECT_EQ(b->Capacity, 150);
    EXPECT_EQ(b->SampleCount, 150u);
    // 150 samples fill the capacity of 150 exactly, so the next write position has wrapped round
    // to 0.
    EXPECT_EQ(b->WriteIndex, 0u);
    EXPECT_EQ(b->UndrawnCount, 0u);
    // Cycle times lines, 150 * 0.1 s. The elapsed time below comes to the same 15 s here because
    // the last line stands at 15.0 s; NumericClockEndsAtTheLastLine tells the two apart.
    EXPECT_FLOAT_EQ(b->TimeSpan, 15.0f);
    EXPECT_EQ(b->ElapsedSec, 15u);
    EXPECT_EQ(b->ElapsedMs, 0u);
    // Numeric lines carry seconds but no date, so there is no start time and the trend is shown in
    // relative time.
    EXPECT_EQ(b->StartTime, 0u);
    EXPECT_EQ(b->DataSource, 3);
    EXPECT_EQ(b->AbsTime, 0);
    EXPECT_EQ(b->bChangeTime, 0);
    EXPECT_EQ(b->ScaleLeft, -1);
    EXPECT_EQ(b->ScaleRight, 0);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 4);
    EXPECT_EQ(KurvexGetChannelsDigital(), 2);

    // The table is in channel order, which differs from the column order of the file: the second
    // column, Ypid, becomes the third channel, behind Weff and Xeff. Its range reaches below 0
    // because it is the one that takes negative values.
    const struct {
        const char* name;
        uint32_t color;
        float min, max;
    } analog[] = {{"Weff", 0x008000, 0, 1000}, {"Xeff", 0x000080, 0, 1000}, {"Ypid", 0x800000, -100, 100},
                  {"e", 0, 0, 1000}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(b->Analog[i].Name, analog[i].name);
        EXPECT_STREQ(b->Analog[i].Text, analog[i].name);
        EXPECT_EQ(b->Analog[i].Visible, 1);
        EXPECT_EQ(b->Analog[i].Color, analog[i].color);
        EXPECT_EQ(b->Analog[i].Min, analog[i].min);
        EXPECT_EQ(b->Analog[i].Max, analog[i].max);
    }
    for (int j = 0; j < 2; ++j) {
        EXPECT_STREQ(b->Digital[j].Name, j ? "Y2" : "Y1");
        EXPECT_STREQ(b->Digital[j].Text, j ? "Y2" : "Y1");
        EXPECT_EQ(b->Digital[j].Visible, 1);
        EXPECT_EQ(b->Digital[j].Color, 0u);
    }
    // The first two samples, two behind the blank line and the last one. The expected values are
    // small multiples of 0.5, which a float holds exactly, so plain equality will do.
    for (int k : {0, 1, 59, 60, 149}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(AnalogArray(b, 0)[k], k + 0.5f);  // Weff, the third field
        EXPECT_EQ(AnalogArray(b, 1)[k], 2.0f * k);  // Xeff
        EXPECT_EQ(AnalogArray(b, 2)[k], -1.0f * k); // Ypid, the second field
        EXPECT_EQ(AnalogArray(b, 3)[k], k % 7);     // e
        EXPECT_EQ(DigitalArray(b, 0)[k], k % 2);
        EXPECT_EQ(DigitalArray(b, 1)[k], 1 - k % 2);
    }
}

// One line to be tried among good ones. The expected values count when valid is set; for an
// invalid line they are filled with 0 and not looked at.
struct NumericCase {
    const char* line;
    bool valid;
    float weff;
    int y1, y2;
};

TEST_F(LogImport, NumericLineForms) {
    // Bits are whole numbers cut to 8 bits: 256 leaves 0 and -1 leaves 255. In "1.5;1" the first
    // bit reads as 1 and the reading ends at the point, so the second stays 0. The valid lines
    // share the values 1, 3 and 4 around Weff, which is what the fixed checks in the loop rely on.
    const NumericCase cases[] = {
        {"100;1;2,5;3;4", true, 2.5f, 0, 0},          // decimal commas, no bits
        {"100;1;2.5;3;4;1", true, 2.5f, 1, 0},
        {"100;1;1.5e3;3;4;1;1", true, 1500.0f, 1, 1},
        {"100; 1; 2;3;4; 1; 1;junk", true, 2.0f, 1, 1},  // blanks before numbers, rest ignored
        {"100;1;2;3;4;256;255", true, 2.0f, 0, 255},    // low 8 bits
        {"100;1;2;3;4;-1;x", true, 2.0f, 255, 0},
        {"100;1;2;3;4;1.5;1", true, 2.0f, 1, 0},        // the second bit is not read
        {"1e2;1;2;3;4", true, 2.0f, 0, 0},
        {"100;1;2;3", false, 0, 0, 0},
        {"100;1;2;3;x", false, 0, 0, 0},
        {"100 ;1;2;3;4", false, 0, 0, 0},  // no blank before a separator
        {"100;1;2;3;;4", false, 0, 0, 0},
        {"a100;1;2;3;4", false, 0, 0, 0},
        {".;1;2;3;4", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // 100 good lines are enough for a log by themselves, so an invalid extra line is dropped
        // without the whole file being refused.
        Lines lines = NumericLog(100, 100, 100);
        // The time of this line, 100 s, is far off from its neighbours, and yet a valid one is
        // expected as a sample at its place in the file. A numeric line is thus not left out for
        // its time, unlike a row of a dated file.
        lines.insert(lines.begin() + 3, c.line);  // fourth line of the file, between 0.3 s and 0.4 s
        ASSERT_EQ(Import(lines), 0);
        const TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->SampleCount, c.valid ? 101u : 100u);
        if (!c.valid) {
            // Without the extra line, slot 3 belongs to the line k = 3, whose Weff is 3.5.
            EXPECT_EQ(AnalogArray(b, 0)[3], 3.5f);
            continue;
        }
        EXPECT_EQ(AnalogArray(b, 0)[3], c.weff);
        EXPECT_EQ(AnalogArray(b, 2)[3], 1.0f);
        EXPECT_EQ(AnalogArray(b, 1)[3], 3.0f);
        EXPECT_EQ(AnalogArray(b, 3)[3], 4.0f);
        EXPECT_EQ(DigitalArray(b, 0)[3], c.y1);
        EXPECT_EQ(DigitalArray(b, 1)[3], c.y2);
        EXPECT_EQ(AnalogArray(b, 0)[4], 3.5f);  // the next line follows on
    }
}

// The cycle is not written in a numeric log but found from the steps between its times. The cases
// put different steps at different places in the file to show which of them decide.
TEST_F(LogImport, NumericCycleFromTheFirstTimes) {
    const struct {
        const char* name;
        std::function<Lines()> log;
        uint32_t cycle;
    } cases[] = {
        // With a leading 0 the first time is the first step: 0, 0, 500, ... finds 500 later on.
        {"half seconds from 0", [] { return NumericLog(120, 500, 0); }, 500},
        {"first time is one step", [] { return NumericLog(100, 250, 250); }, 250},
        {"the last run wins",
         [] {
             // 50 lines end at 5.0 s and the next 60 begin at 5.2 s, so the step changes from 100
             // to 200 ms without an odd step between. Both steps occur among the first hundred
             // lines, and the later one is expected.
             Lines l = NumericLog(50, 100, 100);
             for (const auto& more : NumericLog(60, 200, 5200)) l.push_back(more);
             return l;
         },
         200},
        {"later lines do not count",
         [] {
             Lines l = NumericLog(99, 100, 100);
             for (const auto& more : NumericLog(50, 1000, 20000)) l.push_back(more);
             return l;
         },
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Import(c.log()), 0);
        EXPECT_EQ(LiveBlock()->CycleMs, c.cycle);
        EXPECT_EQ(KurvexGetCycle(), static_cast<int32_t>(c.cycle));
    }
}

TEST_F(LogImport, NumericClockEndsAtTheLastLine) {
    // The 100 regular lines end at 100.0 s; one more at 123.456 s pulls the last time away from
    // cycle times lines. The clock follows that last line (123 s and 456 ms), the time span the
    // 101 lines of 1 s.
    Lines lines = NumericLog(100, 1000, 1000);
    lines.push_back(NumericLine(123456, 7));
    ASSERT_EQ(Import(lines), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->ElapsedSec, 123u);
    EXPECT_EQ(b->ElapsedMs, 456u);
    EXPECT_FLOAT_EQ(b->TimeSpan, 101.0f);  // cycle x lines
}

TEST_F(LogImport, NumericLogsRefused) {
    const struct {
        const char* name;
        std::function<Lines()> log;
    } cases[] = {
        {"99 valid lines", [] { return NumericLog(99, 100, 100); }},
        {"no three equal steps",
         [] {
             Lines l;
             long long t = 0;
             // The steps go 110, 120, 100 and round again after the first time of 100 ms, so no
             // two neighbouring steps are equal and no cycle can be found. The 150 lines are
             // otherwise good and numerous enough.
             for (int k = 0; k < 150; ++k) l.push_back(NumericLine(t += 100 + k % 3 * 10, k));
             return l;
         }},
        {"times that stand still", [] { return NumericLog(150, 0, 100); }},
        // Steps back give no cycle of their own.
        {"times that go back", [] { return NumericLog(150, -100, 100000); }},
        // A trend block holds at most 65535 samples.
        {"65536 valid lines", [] { return NumericLog(65536, 100, 100); }},
        {"empty file", [] { return Lines{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recording is made for every case, and no box may appear: numeric logs are refused
        // silently.
        ExpectRefused(c.log());
    }
}

TEST_F(LogImport, NumericLogOfAFullBlock) {
    // 100 s steps: cycle x lines in milliseconds is beyond 32 bits.
    ASSERT_EQ(Import(NumericLog(65535, 100000, 100000)), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->CycleMs, 100000u);
    EXPECT_EQ(b->Capacity, 65535);
    EXPECT_EQ(b->SampleCount, 65535u);
    EXPECT_EQ(AnalogArray(b, 1)[65534], 2.0f * 65534);
    // 65535 * 100 s is 6,553,500,000 ms, more than the 4,294,967,295 that 32 bits hold, while the
    // same span in seconds fits. A product formed in 32-bit milliseconds would give a wrong span
    // here. The value is still exact as a float.
    EXPECT_EQ(b->TimeSpan, 6553500.0f);
    EXPECT_EQ(b->ElapsedSec, 6553500u);
}

// ---- Header-row files ----

// Twelve rows one second apart from first (seconds of the day), values 12,5 + k, 3,0 and k % 2.
Lines HeaderRowLog(const std::string& header, int first, int rows = 12) {
    // With first at 8 * 3600 the row for k = 1 reads "08:00:01;13,5;3,0;1". The commas make two
    // analog columns and the plain integer a digital one. The default of 12 rows is above the ten
    // that a file needs, so tests can go below that on purpose.
    Lines lines{header};
    for (int k = 0; k < rows; ++k)
        lines.push_back(Clock(first + k) + ";" + std::to_string(12 + k) + ",5;3,0;" + std::to_string(k % 2));
    return lines;
}

TEST_F(LogImport, HeaderRowFileFillsTheBlock) {
    Record();
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(HeaderRowLog("12.03.2010;Weff;Xeff;Y1", 8 * 3600)), 0);
    EXPECT_TRUE(seam.Calls().empty());

    const TrendBlock* b = LiveBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);
    EXPECT_EQ(KurvexGetChannelsDigital(), 1);
    EXPECT_EQ(b->CycleMs, 1000u);
    EXPECT_EQ(b->Capacity, 12);
    EXPECT_EQ(b->SampleCount, 12u);
    // Other than after a numeric log, where this count is 0, the samples still count as undrawn.
    EXPECT_EQ(b->UndrawnCount, 12u);
    EXPECT_EQ(b->WriteIndex, 0u);
    // The span runs from the first row to the last: 12 rows have 11 steps between them. The
    // numeric format counts cycle times lines instead, which would give 12 s.
    EXPECT_EQ(b->ElapsedSec, 11u);
    EXPECT_EQ(b->ElapsedMs, 0u);
    EXPECT_EQ(b->TimeSpan, 11.0f);
    EXPECT_EQ(b->StartTime, 1268380800u);  // 12 March 2010 08:00:00
    EXPECT_EQ(b->DataSource, 4);
    EXPECT_EQ(b->AbsTime, 1);
    EXPECT_EQ(b->bChangeTime, 0);
    EXPECT_EQ(b->ScaleLeft, -1);
    EXPECT_EQ(b->ScaleRight, 0);
    EXPECT_STREQ(b->Analog[0].Name, "Weff");
    EXPECT_STREQ(b->Analog[1].Text, "Xeff");
    EXPECT_EQ(b->Analog[0].Color, 0x008000u);
    EXPECT_EQ(b->Analog[1].Color, 0x000080u);
    EXPECT_EQ(b->Analog[1].Max, 1000.0f);
    EXPECT_STREQ(b->Digital[0].Name, "Y1");
    EXPECT_EQ(b->Digital[0].Visible, 1);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        // The time array holds whole seconds after the start time, not times of day; 08:00:00 is 0
        // here.
        EXPECT_EQ(TimeArray(b)[k], static_cast<uint32_t>(k));
        EXPECT_EQ(AnalogArray(b, 0)[k], 12.5f + k);
        EXPECT_EQ(AnalogArray(b, 1)[k], 3.0f);
        EXPECT_EQ(DigitalArray(b, 0)[k], k % 2);
    }
}

TEST_F(LogImport, HeaderRowColumnKindsAndPresets) {
    // Kinds come from the first row: a comma makes an analog column, a point
    // or an integer a digital one; a channel's preset follows its place among the analog ones.
    Lines lines{"12.03.2010;A;B;C;D;E;F;Long name of a column, more than 32 chars"};
    // The field of column E is left empty in row 3, which is not the first row, so the column is
    // already known to be analog. By the first row A, C, E and the last column are analog and B, D
    // and F digital.
    for (int k = 0; k < 10; ++k)
        lines.push_back(Clock(3600 + k) + ";1,0;1.5;-2,5;0;" + (k == 3 ? "" : "4,25") + ";-0.5;7,0");
    lines.back() += ";extra";  // more fields than columns: ignored
    ASSERT_EQ(Import(lines, "first.log"), 0);
    const TrendBlock* b = LiveBlock();
    ASSERT_EQ(b->AnalogCount, 4);
    ASSERT_EQ(b->DigitalCount, 3);
    // A name keeps 16 characters and a text 32, so the long heading is cut at two different
    // places.
    const char* analogNames[] = {"A", "C", "E", "Long name of a c"};
    const uint32_t colors[] = {0x008000, 0x000080, 0x800000, 0};
    // The presets go by the analog place, whatever the column is called: the third analog channel
    // gets -100 to 100. The fourth ends at 100, where the numeric format gives its fourth channel,
    // e, a maximum of 1000.
    const float mins[] = {0, 0, -100, 0}, maxs[] = {1000, 1000, 100, 100};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(b->Analog[i].Name, analogNames[i]);
        EXPECT_EQ(b->Analog[i].Color, colors[i]);
        EXPECT_EQ(b->Analog[i].Min, mins[i]);
        EXPECT_EQ(b->Analog[i].Max, maxs[i]);
    }
    EXPECT_STREQ(b->Analog[3].Text, "Long name of a column, more than");
    const char* digitalNames[] = {"B", "D", "F"};
    for (int j = 0; j < 3; ++j) EXPECT_STREQ(b->Digital[j].Name, digitalNames[j]);
    EXPECT_EQ(AnalogArray(b, 1)[0], -2.5f);
    EXPECT_EQ(AnalogArray(b, 2)[0], 4.25f);
    EXPECT_EQ(AnalogArray(b, 2)[3], 0.0f);  // an empty field reads 0
    EXPECT_EQ(DigitalArray(b, 0)[0], 1);     // 1.5 > 0
    EXPECT_EQ(DigitalArray(b, 1)[0], 0);
    EXPECT_EQ(DigitalArray(b, 2)[0], 0);     // -0.5 is not above 0
}

TEST_F(LogImport, HeaderRowTimesCountOnPastMidnight) {
    // The rows start at 23:59:55, so the sixth shows 00:00:00. Taken as a bare time of day it
    // would lie 86395 s before the first row; a time smaller than the one before has to count as
    // the next day.
    ASSERT_EQ(Import(HeaderRowLog("01.03.2010;Weff;Xeff;Y1", 86400 - 5)), 0);
    const TrendBlock* b = LiveBlock();
    for (int k = 0; k < 12; ++k) EXPECT_EQ(TimeArray(b)[k], static_cast<uint32_t>(k)) << k;
    EXPECT_EQ(b->ElapsedSec, 11u);
    EXPECT_EQ(b->CycleMs, 1000u);

    // Two midnights: 10 rows 8 hours apart, from 20:00 on.
    Lines lines{"01.03.2010;Weff"};
    // Clock wraps at 24 hours, so the file shows 20:00, 04:00, 12:00, 20:00 and so on. The reader
    // has to add a day at each return to 04:00 for the steps to stay at 8 hours.
    for (int k = 0; k < 10; ++k) lines.push_back(Clock(20 * 3600 + k * 8 * 3600) + ";1,0");
    ASSERT_EQ(Import(lines), 0);
    // The second import makes a new trend, so the block is asked for again instead of using the
    // pointer from before.
    b = LiveBlock();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(TimeArray(b)[k], static_cast<uint32_t>(k * 8 * 3600)) << k;
    EXPECT_EQ(TimeArray(b)[6] - TimeArray(b)[3], 86400u);  // the same time of day, one day on
    EXPECT_EQ(b->CycleMs, 8u * 3600 * 1000);
}

TEST_F(LogImport, HeaderRowRowsThatBeginWithADate) {
    // The time of day stands behind the row's own date, which is not read.
    Lines lines{"12.03.2010;Weff;Y1"};
    // The rows' date is years away from the one in the header row. The start time checked below
    // therefore shows which of the two was used.
    for (int k = 0; k < 10; ++k) lines.push_back("27.06.2019 " + Clock(8 * 3600 + 5 * k) + ";2,5;1");
    ASSERT_EQ(Import(lines), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->StartTime, 1268380800u);  // 12 March 2010 08:00:00
    EXPECT_EQ(b->CycleMs, 5000u);
    EXPECT_EQ(TimeArray(b)[9], 45u);
    EXPECT_EQ(AnalogArray(b, 0)[9], 2.5f);
    EXPECT_EQ(DigitalArray(b, 0)[9], 1);
}

TEST_F(LogImport, HeaderRowDayBeyondTheMonth) {
    ASSERT_EQ(Import(HeaderRowLog("31.04.2010;Weff;Xeff;Y1", 0)), 0);
    // A day of 31 is accepted in a month of 30 days and runs over into the next month, whereas a
    // day of 32 is refused (see HeaderRowFilesRefused).
    EXPECT_EQ(LiveBlock()->StartTime, 1272672000u);  // 1 May 2010
}

// The file's last change at a wall-clock time of the zone minutesEast of UTC.
void SetWriteTimeInZone(const std::string& path, int minutesEast, int year, int month, int day, int hour,
                        int minute) {
    SYSTEMTIME wall = {};
    wall.wYear = static_cast<WORD>(year);
    wall.wMonth = static_cast<WORD>(month);
    wall.wDay = static_cast<WORD>(day);
    wall.wHour = static_cast<WORD>(hour);
    wall.wMinute = static_cast<WORD>(minute);
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&wall, &ft));
    // A FILETIME is two 32-bit halves; the union joins them to one 64-bit number for the
    // subtraction.
    ULARGE_INTEGER ticks;
    ticks.LowPart = ft.dwLowDateTime;
    ticks.HighPart = ft.dwHighDateTime;
    // File times are UTC in steps of 100 ns, 10,000,000 to a second. For a zone 120 minutes east,
    // 7200 s come off and a wall clock of 10:00 is stored as 08:00 UTC. West of UTC the product is
    // negative, and subtracting it as an unsigned number wraps round to an addition: -300 minutes
    // add five hours. The product needs 64 bits.
    ticks.QuadPart -= static_cast<ULONGLONG>(static_cast<LONGLONG>(minutesEast) * 60 * 10000000);
    ft = {ticks.LowPart, ticks.HighPart};
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The two null pointers leave the creation and access times as they are; the last write time
    // is the one that is set.
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
}

TEST_F(LogImport, HeaderRowWithoutDateEndsAtTheFilesLastChange) {
    // The date is the local one of the change less the rows' span, in the
    // library's time zone (fixed here, east and west of UTC): the same
    // wall-clock change gives the same trend in every zone, the same instant
    // the date of each zone's own calendar.
    const struct {
        // The time of day comes from the first row and the date alone from the file's change. In
        // the fifth case the change at 01:30 on 5 May less one hour of rows is still 5 May, so
        // rows beginning at 22:30 start at 22:30 on 5 May.
        int minutesEast;
        int startOfDay, endDay, endHour, endMinute;
        uint32_t startTime;
    } cases[] = {
        {120, 9 * 3600, 5, 10, 0, 1430816400u},           // 5 May 2015 09:00:00
        {-300, 9 * 3600, 5, 10, 0, 1430816400u},
        {120, 23 * 3600 + 1800, 5, 0, 30, 1430782200u},   // began the day before: 4 May 2015 23:30:00
        {-300, 23 * 3600 + 1800, 5, 0, 30, 1430782200u},
        // 4 May 2015 23:30 UTC: 5 May 01:30 at UTC+2, 4 May 18:30 at UTC-5.
        {120, 22 * 3600 + 1800, 5, 1, 30, 1430865000u},   // 5 May 2015 22:30:00
        {-300, 22 * 3600 + 1800, 4, 18, 30, 1430778600u}, // 4 May 2015 22:30:00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutesEast) + " " + std::to_string(c.startTime));
        // The zone must be set before the import, which turns the file's UTC time into a local
        // date with it.
        KxTestSetTimeZone(1, c.minutesEast);
        Lines lines{";Weff;Y1"};  // 3600 s of rows
        // Eleven rows have ten steps of 360 s, which makes the hour taken off the file's change.
        // Rows that begin at 23:30 pass midnight on the way.
        for (int k = 0; k <= 10; ++k) lines.push_back(Clock(c.startOfDay + 360 * k) + ";1,5;1");
        kxtest::WriteFileBytes(Path(), JoinLines(lines));
        // The time is set after the file is written, because writing would change it again. For
        // this reason the test imports the path itself and does not use Import, which writes the
        // file first.
        SetWriteTimeInZone(Path(), c.minutesEast, 2015, 5, c.endDay, c.endHour, c.endMinute);
        ASSERT_EQ(KurvexImport(Path().c_str()), 0);
        EXPECT_EQ(LiveBlock()->StartTime, c.startTime);
        EXPECT_EQ(LiveBlock()->CycleMs, 360000u);
    }
}

TEST_F(LogImport, HeaderRowFilesRefused) {
    // Three logs that are one over a limit: 13 analog columns against 12, 23 digital ones against
    // 22, and 65536 rows against 65535.
    Lines thirteen{"12.03.2010"}, twentyThree{"12.03.2010"}, tooMany{"12.03.2010;Weff"};
    for (int i = 0; i < 13; ++i) thirteen[0] += ";A" + std::to_string(i);
    for (int i = 0; i < 23; ++i) twentyThree[0] += ";D" + std::to_string(i);
    // Ten rows are enough for a valid file, so the number of columns is what gets these two
    // refused. The values "1,5" and "1" fix the kind of the columns.
    for (int k = 0; k < 10; ++k) {
        thirteen.push_back(Clock(k));
        twentyThree.push_back(Clock(k));
        for (int i = 0; i < 13; ++i) thirteen.back() += ";1,5";
        for (int i = 0; i < 23; ++i) twentyThree.back() += ";1";
    }
    for (int k = 0; k < 65536; ++k) tooMany.push_back(Clock(k) + ";1,0");
    const struct {
        const char* name;
        Lines log;
    } cases[] = {
        {"13 analog columns", thirteen},
        {"23 digital columns", twentyThree},
        {"year 2007", HeaderRowLog("01.01.2007;Weff;Xeff;Y1", 0)},
        {"year 2038", HeaderRowLog("01.01.2038;Weff;Xeff;Y1", 0)},
        {"month 13", HeaderRowLog("01.13.2010;Weff;Xeff;Y1", 0)},
        {"day 32", HeaderRowLog("32.01.2010;Weff;Xeff;Y1", 0)},
        {"other text than a date", HeaderRowLog("Datum;Weff;Xeff;Y1", 0)},
        {"nine rows", HeaderRowLog("12.03.2010;Weff;Xeff;Y1", 0, 9)},
        {"one row", HeaderRowLog("12.03.2010;Weff;Xeff;Y1", 0, 1)},
        {"header only", {"12.03.2010;Weff;Xeff;Y1"}},
        {"all rows at one time", {"12.03.2010;Weff", "08:00:00;1,0", "08:00:00;1,0", "08:00:00;1,0",
                                  "08:00:00;1,0", "08:00:00;1,0", "08:00:00;1,0", "08:00:00;1,0",
                                  "08:00:00;1,0", "08:00:00;1,0", "08:00:00;1,0"}},
        {"65536 rows", tooMany},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Header-row files are refused without a box, also when they have too many columns. A
        // dated file with too many columns is loaded with a message instead.
        ExpectRefused(c.log);
    }
}

// ---- Dated files ----

// "dd/mm/yyyy;hh:mm:ss" of seconds after 24 December 2010 00:00:00, or month first.
std::string DateTime(int seconds, bool monthFirst = false, char separator = ';') {
    // 90000 s give day 25 and 01:00:00. The month is fixed, so seconds must stay below 8 * 86400,
    // or the day would pass 31.
    const int day = 24 + seconds / 86400;
    char text[40];
    if (monthFirst)
        snprintf(text, sizeof text, "12/%02d/2010%c", day, separator);
    else
        snprintf(text, sizeof text, "%02d/12/2010%c", day, separator);
    return text + Clock(seconds);
}

// SerialNumber, FileDate and the header, then rows one second apart from 12:30:00, values k,5 and 21,0 and k % 2.
Lines DatedLog(int rows = 12, const std::string& header = "Date;Time;T1;T2;Y") {
    Lines lines{"SerialNumber;4711", "FileDate;24.12.2010", header};
    for (int k = 0; k < rows; ++k)
        lines.push_back(DateTime(45000 + k) + ";" + std::to_string(k) + ",5;21,0;" + std::to_string(k % 2));
    return lines;
}

constexpr uint32_t kFirstRow = kChristmas2010 + 45000;  // 24 December 2010 12:30:00

TEST_F(LogImport, DatedFileFillsTheBlock) {
    Record();
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(DatedLog()), 0);
    EXPECT_TRUE(seam.Calls().empty());

    const TrendBlock* b = LiveBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);
    EXPECT_EQ(KurvexGetChannelsDigital(), 1);
    EXPECT_EQ(b->StartTime, kFirstRow);
    EXPECT_EQ(b->Capacity, 12);
    EXPECT_EQ(b->SampleCount, 12u);
    EXPECT_EQ(b->UndrawnCount, 12u);
    EXPECT_EQ(b->WriteIndex, 0u);
    EXPECT_EQ(b->ElapsedSec, 11u);
    EXPECT_EQ(b->ElapsedMs, 0u);
    EXPECT_EQ(b->TimeSpan, 11.0f);
    // The mean step between the rows, in milliseconds.
    EXPECT_EQ(b->CycleMs, 1000u);
    EXPECT_EQ(KurvexGetCycle(), 1000);
    // The source differs by format: 2 for a dated file, 3 for numeric lines, 4 for a header-row
    // file. The other tests of this format need not check it again.
    EXPECT_EQ(b->DataSource, 2);
    EXPECT_EQ(b->AbsTime, 1);
    EXPECT_EQ(b->bChangeTime, 0);
    EXPECT_EQ(b->ScaleLeft, -1);
    EXPECT_STREQ(b->Analog[0].Name, "T1");
    EXPECT_STREQ(b->Analog[1].Name, "T2");
    EXPECT_EQ(b->Analog[0].Color, 0x008000u);
    EXPECT_EQ(b->Analog[1].Color, 0x000080u);
    EXPECT_EQ(b->Analog[0].Max, 1000.0f);
    EXPECT_STREQ(b->Digital[0].Name, "Y");
    EXPECT_STREQ(b->Digital[0].Text, "Y");
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(TimeArray(b)[k], static_cast<uint32_t>(k));
        EXPECT_EQ(AnalogArray(b, 0)[k], k + 0.5f);
        EXPECT_EQ(AnalogArray(b, 1)[k], 21.0f);
        EXPECT_EQ(DigitalArray(b, 0)[k], k % 2);
    }
}

TEST_F(LogImport, DatedHeaderForms) {
    const struct {
        const char* header;
        bool monthFirst;
        char separator;
    } cases[] = {
        {"Date;Time;T1;T2;Y", false, ';'},
        {"Date(en);Time;T1;T2;Y", false, ';'},
        {"Date(us);Time;T1;T2;Y", true, ';'},
        {"Date,Time,T1,T2,Y", false, ','},  // decimal points
        {"Date(us),Time,T1,T2,Y", true, ','},
        {"Date\tTime\tT1\tT2\tY", false, '\t'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // The decimal sign goes with the separator: where commas separate the fields, the numbers
        // have points. With the first header the row for k = 1 is
        // "24/12/2010;13:00:02;1,5;-3,0;2".
        const char point = c.separator == ',' ? '.' : ',';
        const std::string s(1, c.separator);
        // The first two lines are given with their first word alone, which shows that no value has
        // to follow it.
        Lines lines{"SerialNumber", "FileDate", c.header};
        for (int k = 0; k < 10; ++k)
            lines.push_back(DateTime(3600 * 13 + 2 * k, c.monthFirst, c.separator) + s + std::to_string(k) + point +
                            "5" + s + "-3" + point + "0" + s + "2");
        kxtest::MessageBoxSeam seam;
        ASSERT_EQ(Import(lines), 0);
        EXPECT_TRUE(seam.Calls().empty());
        const TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->AnalogCount, 2);
        ASSERT_EQ(b->DigitalCount, 1);
        EXPECT_EQ(b->StartTime, kChristmas2010 + 13 * 3600);
        EXPECT_EQ(b->CycleMs, 2000u);
        EXPECT_EQ(TimeArray(b)[9], 18u);
        EXPECT_EQ(AnalogArray(b, 0)[9], 9.5f);
        EXPECT_EQ(AnalogArray(b, 1)[9], -3.0f);
        // The file holds a 2 in this column. A digital value is stored as 0 or 1, not as the
        // number that was read.
        EXPECT_EQ(DigitalArray(b, 0)[9], 1);  // not 0
    }
}

TEST_F(LogImport, DatedDateOrderFoundInTheRows) {
    // Read day first, 01/13/2010 fails; the rows are read again month first,
    // 12 January 23:59:55 to 13 January 00:00:05, and none is listed.
    Lines lines{"SerialNumber", "FileDate", "Date;Time;T1"};
    // The first five rows also make sense day first, as 1 December; the sixth, with 13 in the
    // place of the month, is the first to fail. The start time then shows that the earlier rows
    // were read again too.
    for (int k = 0; k < 11; ++k) {
        const int s = 86400 - 5 + k;
        lines.push_back(std::string(s < 86400 ? "01/12/2010;" : "01/13/2010;") + Clock(s) + ";1,0");
    }
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(lines), 0);
    EXPECT_TRUE(seam.Calls().empty());
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->StartTime, 1263340795u);
    EXPECT_EQ(b->SampleCount, 11u);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(TimeArray(b)[k], static_cast<uint32_t>(k)) << k;

    // A first row that reads only month first switches at once.
    lines = {"SerialNumber", "FileDate", "Date;Time;T1"};
    // 31 cannot be a month, so here the very first row settles the order and no row has been taken
    // the wrong way before.
    for (int k = 0; k < 10; ++k) lines.push_back("12/31/2009;" + Clock(k) + ";1,0");
    ASSERT_EQ(Import(lines), 0);
    EXPECT_EQ(LiveBlock()->StartTime, 1262217600u);

    // With the order given, a row of the other order is only left out.
    lines = DatedLog(12, "Date(en);Time;T1;T2;Y");
    lines[8] = "12/24/2010;12:30:05;5,5;21,0;1";
    // A new seam gives this import a list of its own, apart from the seam above that must stay
    // empty.
    kxtest::MessageBoxSeam listed;
    ASSERT_EQ(Import(lines), 0);
    ASSERT_EQ(listed.Calls().size(), 1u);
    EXPECT_NE(listed.Calls()[0].text.find(" line(s) 9 cannot"), std::string::npos) << listed.Calls()[0].text;
    EXPECT_EQ(LiveBlock()->SampleCount, 11u);
}

TEST_F(LogImport, DatedMessagesTellThePathAndTheLines) {
    const std::string path = Path();
    // Each case spoils a fresh good log and gives the full text, the box type and the result. With
    // MB_OK alone the log is refused with -1 in these cases. The two that ask with MB_OKCANCEL end
    // with 0, since no answer is queued and the seam's own one lets the loading go on.
    const struct {
        const char* name;
        std::function<void(Lines&)> change;
        std::string text;
        UINT type;
        int result;
    } cases[] = {
        {"line 2", [](Lines& l) { l[1] = "Filedate"; },
         "The log file " + path + " does not fit its format in line(s) 2; these lines are not loaded.", MB_OK, -1},
        {"line 3", [](Lines& l) { l[2] = "Time;Date;T1;T2;Y"; },
         "The log file " + path + " does not fit its format in line(s) 3; these lines are not loaded.", MB_OK, -1},
        {"line 3 without a separator", [](Lines& l) { l[2] = "Date(us)"; },
         "The log file " + path + " does not fit its format in line(s) 3; these lines are not loaded.", MB_OK, -1},
        {"nine good rows", [](Lines& l) { l.resize(3 + 9); },
         "The log file " + path + " has only 9 rows with a readable time. A trend needs at least 10 rows.", MB_OK, -1},
        {"no data row", [](Lines& l) { l.resize(3); },
         "The log file " + path + " has only 0 rows with a readable time. A trend needs at least 10 rows.", MB_OK, -1},
        {"rows that stand still",
         [](Lines& l) {
             // The rows stay well formed and numerous enough; what they lack is a step between
             // their times, from which a cycle could be made.
             for (size_t k = 3; k < l.size(); ++k) l[k] = DateTime(45000) + ";1,0;2,0;1";
         },
         "No trend can be made of the log file: it has more rows than a trend can hold, no time step between its "
         "rows, or no trend is free.",
         MB_OK, -1},
        {"unreadable time", [](Lines& l) { l[6] = "24/12/2010;12:61:00;1,0;2,0;1"; },
         "In the log file " + path + " the time of line(s) 7 cannot be read, goes back or follows a gap of more "
         "than 30 minutes. Load the log without these lines?",
         MB_OKCANCEL | MB_ICONQUESTION, 0},
        {"a row with a value too few", [](Lines& l) { l[5] = DateTime(45002) + ";1,0;2,0"; },
         "The log file " + path + " does not fit its format in line(s) 6; these lines are not loaded.",
         MB_OKCANCEL | MB_ICONQUESTION, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = DatedLog();
        c.change(lines);
        kxtest::MessageBoxSeam seam;
        EXPECT_EQ(Import(lines), c.result);
        // This has to be an ASSERT, because the lines below read the first entry.
        ASSERT_EQ(seam.Calls().size(), 1u);
        EXPECT_EQ(seam.Calls()[0].text, c.text);
        EXPECT_EQ(seam.Calls()[0].type, c.type);
    }
}

TEST_F(LogImport, DatedLinesLeftOutByTheTimeCheck) {
    // Row 8 follows a gap of 2000 s; row 10 goes back; row 12 cannot be read.
    Lines lines = DatedLog(16);
    // Row 4 moves to 2000 s after the first row while row 3 stays at 3 s, a gap of more than half
    // an hour. The rows behind it move along and keep their steps of one second.
    for (int k = 4; k < 16; ++k) lines[3 + k] = DateTime(45000 + 1996 + k) + ";" + std::to_string(k) + ",5;21,0;1";
    lines[9] = DateTime(45000) + ";9,9;9,9;1";
    lines[11] = "24/12/2010;noon;9,9;9,9;1";
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(lines), 0);
    ASSERT_EQ(seam.Calls().size(), 1u);
    EXPECT_NE(seam.Calls()[0].text.find(" line(s) 8, 10, 12 cannot"), std::string::npos) << seam.Calls()[0].text;

    const TrendBlock* b = LiveBlock();
    // Three of the 16 rows are left out. Rows dropped by the time check do not count for the
    // capacity either, unlike rows dropped by their fields in DatedRowsDroppedByTheirFields.
    EXPECT_EQ(b->Capacity, 13);
    EXPECT_EQ(b->SampleCount, 13u);
    // The time array jumps at the row after the gap; the clock holds the gap.
    const uint32_t times[] = {0, 1, 2, 3, 2001, 2003, 2005, 2006, 2007, 2008, 2009, 2010, 2011};
    for (int k = 0; k < 13; ++k) EXPECT_EQ(TimeArray(b)[k], times[k]) << k;
    // Slot 4 holds row 5, since row 4 at the gap was left out. Row 5 itself is kept although the
    // last kept row is 1998 s away: the gap is measured from the row that was left out.
    EXPECT_EQ(AnalogArray(b, 0)[4], 5.5f);
    EXPECT_EQ(b->ElapsedSec, 2011u);
    // The cycle is the mean of the 12 steps between good rows, without the gap: 14 s.
    EXPECT_EQ(b->CycleMs, 14u * 1000 / 12);
}

TEST_F(LogImport, DatedGapBeginsAboveHalfAnHour) {
    for (int step : {1801, 1802}) {
        SCOPED_TRACE(step);
        Lines lines = DatedLog(12);
        // Row 5 is at 5 s and row 6 at step + 5, so the gap is exactly step seconds. 1801 s still
        // pass without a message; at 1802 s the row after the gap is left out and asked about.
        for (int k = 6; k < 12; ++k) lines[3 + k] = DateTime(45000 + step - 1 + k) + ";1,0;2,0;1";
        kxtest::MessageBoxSeam seam;
        ASSERT_EQ(Import(lines), 0);
        EXPECT_EQ(seam.Calls().size(), step == 1801 ? 0u : 1u);
        EXPECT_EQ(LiveBlock()->SampleCount, step == 1801 ? 12u : 11u);
        // The last row stands at step - 1 + 11 s. The clock includes the gap in both cases,
        // whether or not a row was left out there.
        EXPECT_EQ(LiveBlock()->ElapsedSec, static_cast<uint32_t>(step + 10));
    }
}

TEST_F(LogImport, DatedListNamesTenLines) {
    Lines lines = DatedLog(22);
    // Twelve of 22 rows are spoilt, so the ten good ones are just enough for a trend.
    for (int k = 0; k < 12; ++k) lines[3 + 10 + k] = "24/12/2010;--:--:--;1,0;2,0;1";  // lines 14 to 25
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(lines), 0);
    ASSERT_EQ(seam.Calls().size(), 1u);
    // Ten numbers are listed and ".." stands for the two that remain.
    EXPECT_NE(seam.Calls()[0].text.find(" line(s) 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, .. cannot"),
              std::string::npos)
        << seam.Calls()[0].text;
}

TEST_F(LogImport, DatedCancelLeavesTheRecording) {
    // Two logs that lead to the two different questions: one has a row with a gap in time, the
    // other a row with too few values. Cancel must stop the loading in both.
    Lines gap = DatedLog(12), shortRow = DatedLog(12);
    gap[7] = DateTime(50000) + ";1,0;2,0;1";
    shortRow[7] = DateTime(45004) + ";1,0";
    for (const Lines* lines : {&gap, &shortRow}) {
        Record();
        const LiveRecording before = LiveRecording::Capture();
        kxtest::MessageBoxSeam seam;
        // The answer has to be queued before the import, which asks its question while it runs.
        seam.QueueAnswer(IDCANCEL);
        EXPECT_EQ(Import(*lines), -1);
        EXPECT_EQ(seam.Calls().size(), 1u);
        EXPECT_TRUE(LiveRecording::Capture() == before);
    }
}

TEST_F(LogImport, DatedRowsDroppedByTheirFields) {
    Lines lines = DatedLog(14);
    lines[5] = DateTime(45002) + ";7,0";                       // a value too few
    lines[7] = DateTime(45004) + ";4,5;21,0;0;9";              // a field too many
    // The row is broken off at the backspace and begun anew behind it. The values 9,0 before it
    // must not appear; the checks below expect 6.5 and 22.0 from the second part.
    lines[9] = DateTime(45006) + ";9,0;9,0;1\b" + DateTime(45006) + ";6,5;22,0;1";  // the rest is the row
    lines[10] = DateTime(45007) + ";7,5;21,0;1;";              // a closing separator is allowed
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(lines), 0);
    ASSERT_EQ(seam.Calls().size(), 1u);
    EXPECT_NE(seam.Calls()[0].text.find(" line(s) 6, 8; "), std::string::npos) << seam.Calls()[0].text;

    const TrendBlock* b = LiveBlock();
    // The capacity counts all 14 rows, as their times are good; the two dropped for their fields
    // leave room at the end. The write index therefore stands at 12 and has not wrapped to 0 as it
    // does in a full block.
    EXPECT_EQ(b->Capacity, 14);
    EXPECT_EQ(b->SampleCount, 12u);
    EXPECT_EQ(b->WriteIndex, 12u);
    EXPECT_EQ(b->UndrawnCount, 12u);
    const uint32_t times[] = {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const float t1[] = {0.5f, 1.5f, 3.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f, 11.5f, 12.5f, 13.5f};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(TimeArray(b)[k], times[k]);
        // The values of a dropped row never reach the next row.
        EXPECT_EQ(AnalogArray(b, 0)[k], t1[k]);
    }
    EXPECT_EQ(AnalogArray(b, 1)[4], 22.0f);
}

TEST_F(LogImport, DatedDateAndTimeInOneField) {
    // The first row decides the kinds once its time is split off: T2 stays analog.
    Lines lines = DatedLog(12);
    // Character 10 is the separator behind the date, so the row becomes "24/12/2010
    // 12:30:00;0,5;21,0;0". It has one field fewer than the header, and the columns must still not
    // shift against their names.
    for (size_t k = 3; k < lines.size(); ++k) lines[k][10] = ' ';
    kxtest::MessageBoxSeam seam;
    ASSERT_EQ(Import(lines), 0);
    EXPECT_TRUE(seam.Calls().empty());
    const TrendBlock* b = LiveBlock();
    ASSERT_EQ(b->AnalogCount, 2);
    ASSERT_EQ(b->DigitalCount, 1);
    EXPECT_EQ(b->StartTime, kFirstRow);
    EXPECT_EQ(TimeArray(b)[11], 11u);
    EXPECT_EQ(AnalogArray(b, 0)[11], 11.5f);
    EXPECT_EQ(AnalogArray(b, 1)[11], 21.0f);
    EXPECT_EQ(DigitalArray(b, 0)[11], 1);
}

TEST_F(LogImport, DatedColumnsBeyondTheChannels) {
    const struct {
        int analog, digital;
        std::string text;
    } cases[] = {
        {14, 1, "The log file has more analog columns than a trend can show. Only the first 12 are loaded."},
        {1, 23, "The log file has more digital columns than a trend can show. Only the first 22 are loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Columns alternate between the kinds while both last.
        std::string header = "Date;Time", row;
        // Remembers the kind of each column behind the time, so that the rows and the final check
        // follow the same order as the header.
        std::vector<bool> analogColumn;
        for (int a = 0, d = 0; a < c.analog || d < c.digital;) {
            // For 14 analog and 1 digital column the order is A0, D0, A1, A2 and on to A13; for 1
            // and 23 it is A0, D0, D1 and on to D22. Once one kind is used up, the other fills the
            // rest.
            const bool analog = a < c.analog && (d >= c.digital || (a + d) % 2 == 0);
            analogColumn.push_back(analog);
            header += analog ? ";A" + std::to_string(a++) : ";D" + std::to_string(d++);
        }
        Lines lines{"SerialNumber", "FileDate", header};
        for (int k = 0; k < 10; ++k) {
            // An analog field holds its own column number plus a half, so a value tells which
            // column it came from.
            row = DateTime(k);
            for (size_t col = 0; col < analogColumn.size(); ++col)
                row += analogColumn[col] ? ";" + std::to_string(col) + ",5" : std::string(";1");
            lines.push_back(row);
        }
        kxtest::MessageBoxSeam seam;
        ASSERT_EQ(Import(lines), 0);
        // Surplus columns are reported once and without a question; the log is loaded all the
        // same.
        ASSERT_EQ(seam.Calls().size(), 1u);
        EXPECT_EQ(seam.Calls()[0].text, c.text);
        EXPECT_EQ(seam.Calls()[0].type, static_cast<UINT>(MB_OK));
        const TrendBlock* b = LiveBlock();
        EXPECT_EQ(b->AnalogCount, c.analog < 12 ? c.analog : 12);
        EXPECT_EQ(b->DigitalCount, c.digital < 22 ? c.digital : 22);
        // The kept channels hold their own columns.
        int a = 0;
        for (size_t col = 0; col < analogColumn.size(); ++col)
            if (analogColumn[col] && a < 12) {
                EXPECT_STREQ(b->Analog[a].Name, ("A" + std::to_string(a)).c_str());
                // The counter of channels and the column number part after the digital column: A1
                // is column 2, so channel 1 must hold 2.5. A reader that counted columns as
                // channels would fail here.
                EXPECT_EQ(AnalogArray(b, a++)[9], col + 0.5f);
            }
    }
}

TEST_F(LogImport, DatedFileOfMoreRowsThanABlockHolds) {
    Lines lines{"SerialNumber", "FileDate", "Date;Time;T1"};
    // The rows start at midnight and end at 18:12:15, so they stay within one day and their number
    // is the one thing wrong with them.
    for (int k = 0; k < 65536; ++k) lines.push_back(DateTime(k) + ";1,0");
    Record();
    const LiveRecording before = LiveRecording::Capture();
    kxtest::MessageBoxSeam seam;
    EXPECT_EQ(Import(lines), -1);
    ASSERT_EQ(seam.Calls().size(), 1u);
    // Position 0 means that the text begins with these words. The refusal is announced here, while
    // the other two formats refuse too many rows silently.
    EXPECT_EQ(seam.Calls()[0].text.find("No trend can be made"), 0u);
    EXPECT_TRUE(LiveRecording::Capture() == before);

    // One row fewer makes 65535, the most a block holds, and the same log loads in full up to its
    // last row.
    lines.pop_back();
    ASSERT_EQ(Import(lines), 0);
    EXPECT_EQ(LiveBlock()->Capacity, 65535);
    EXPECT_EQ(TimeArray(LiveBlock())[65534], 65534u);
}

}  // namespace
