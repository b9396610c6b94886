// Reading trend files through KurvexImport: recognition, configuration
// section, regional variants, text and binary rows, result codes, and the
// live recording kept whole when a file is refused.
#include <gtest/gtest.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kurvex.h"
#include "kurvex_testing.h"
#include "kx_test.h"
#include "library_fixture.h"
#include "trend_fixtures.h"
#include "zelvo.h"

namespace {

using kxtest::BinaryRecord;
using kxtest::BinaryTrend;
using kxtest::LiveBlock;
using kxtest::LiveRecording;
using kxtest::TrendText;

// Seconds since 1970, handed to the base fixture as its clock. Tests that need another moment add
// seconds to it, so that record times and expected start times have one origin.
constexpr uint32_t kNow = 1700000000u;

// Most tests first call Record, so that an import has a live recording to replace or to leave
// alone, then hand bytes or lines to Import and compare its result code and the live block behind
// LiveBlock(). The block pointer is fetched again after an import, because a successful one puts
// other data in its place.
class TrendImport : public kxtest::LibraryTest {
protected:
    TrendImport() : LibraryTest(kNow) {}

    // A live recording of 2 analog and 2 digital channels with a few samples, relative time.
    void Record(int samples = 5) {
        // A cycle of 100 ms with two analog and two digital channels, the same geometry as
        // SmallTrend. A test that compares geometry alone could therefore not tell the two apart;
        // the samples, names and colours can.
        KurvexCreate(100, 2, 2);
        // The third argument chooses absolute time; 0 keeps the recording relative.
        // ExportedRecordingReadsBack switches it on through the same argument.
        KurvexConfig(-1, 0, 0);
        KurvexConfigAnalog(0, 1, "Live", 0x112233, -1.0f, 1.0f);
        for (int k = 0; k < samples; ++k) {
            // Analog channel 0 climbs 0, 0.5, 1.0 and so on, and digital channel 1 alternates 0
            // and 1. The other channels pass on whatever the arrays hold, zero unless the test has
            // set them.
            analog_[0] = 0.5f * k;
            digital_[1] = static_cast<short>(k & 1);
            KurvexCycle(analog_, digital_);
        }
    }

    // Writes the bytes unchanged into the test's folder and returns the import's code: 0 loaded,
    // -1 refused, -2 loaded with a checksum mismatch, above 0 a file error. The name matters: a
    // path containing ".csv" has its rows read as text, other paths as binary, so binary tests
    // must pass a name of their own.
    int Import(const std::string& bytes, const char* name = "trend.csv") {
        const std::string path = dir_.File(name);
        kxtest::WriteFileBytes(path, bytes);
        return KurvexImport(path.c_str());
    }
    // Joins the lines with the default line end; a test that needs a particular one calls Join
    // itself and uses the overload above.
    int Import(const TrendText& text, const char* name = "trend.csv") { return Import(text.Join(), name); }

    // SmallTrend's text lines up to the column header, for binary records to follow.
    static TrendText BinaryHeader(const std::string& config, const std::string& status) {
        // Config and Status are replaced whole. The channel lines stay SmallTrend's two and two,
        // so a caller with another channel count must remove or insert lines until they match its
        // Config.
        TrendText t = kxtest::SmallTrend();
        t.Line("Config") = config;
        t.Line("Status") = status;
        // The +1 keeps the column header as the last line; the text rows and the end marker after
        // it are dropped, since BinaryTrend appends records, marker and checksum.
        t.lines.resize(t.Find(";\"Temp\"") + 1);
        return t;
    }

    // Twelve analog and 22 digital values are the largest geometry the reader accepts (13 and 23
    // are refused below), so these arrays serve a recording of any permitted size.
    float analog_[12] = {};
    short digital_[22] = {};
};

// The basic round through the reader: each part of SmallTrend is looked up through the public
// getters or directly in the block, followed by the layout of the arrays and the clock.
TEST_F(TrendImport, OwnFileFillsTheBlock) {
    // The recording put here has five samples and the name "Live", so a value left over from it
    // would show up in the checks below.
    Record();
    ASSERT_EQ(Import(kxtest::SmallTrend()), 0);

    const TrendBlock* b = LiveBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(KurvexGetChannelsAnalog(), 2);
    EXPECT_EQ(KurvexGetChannelsDigital(), 2);
    EXPECT_EQ(KurvexGetCycle(), 100);
    EXPECT_EQ(KurvexGetAbsTime(), 0);
    EXPECT_EQ(KurvexGetScaleLeft(), -1);
    EXPECT_EQ(KurvexGetScaleRight(), 0);
    EXPECT_STREQ(KurvexGetAnalogName(0), "Temp");
    EXPECT_STREQ(b->Analog[0].Text, "Temperature");
    EXPECT_EQ(KurvexGetAnalogColor(0), 255u);
    EXPECT_EQ(KurvexGetAnalogVisible(1), 0);
    EXPECT_EQ(KurvexGetAnalogMin(1), -5.5f);
    EXPECT_EQ(KurvexGetAnalogMax(1), 5.5f);
    EXPECT_STREQ(KurvexGetDigitalName(1), "Valve");
    EXPECT_STREQ(b->Digital[0].Text, "Pump on");
    EXPECT_EQ(KurvexGetDigitalColor(0), 16711680u);
    EXPECT_EQ(b->DataSource, 1);
    EXPECT_EQ(b->StartTime, 1700000000u);

    // The ring is fitted to the three rows, its arrays laid out for three slots.
    EXPECT_EQ(b->Capacity, 3);
    EXPECT_EQ(b->SampleCount, 3u);
    // Three samples fill a ring of three, so the write position has come round to slot 0.
    EXPECT_EQ(b->WriteIndex, 0u);
    // All rows count as not yet drawn, so the next paint has to draw the whole trend.
    EXPECT_EQ(b->UndrawnCount, 3u);
    // The block stores the addresses of its arrays as 32-bit numbers, so its own address is cut to
    // the same width before offsets are added.
    const uint32_t base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b));
    // The arrays follow the header without gaps. Three floats take 12 bytes, so analog 1 starts at
    // 12 and the digital part at 24; a digital state takes one byte per slot, which puts digital 1
    // at 27 and the times at 30, not on a multiple of four.
    EXPECT_EQ(b->AnalogData[1], base + ZELVO_HEADER_SIZE + 12);
    EXPECT_EQ(b->DigitalData[0], base + ZELVO_HEADER_SIZE + 24);
    EXPECT_EQ(b->DigitalData[1], base + ZELVO_HEADER_SIZE + 27);
    EXPECT_EQ(b->TimeData, base + ZELVO_HEADER_SIZE + 30);

    const float temp[] = {1.5f, 2.0f, 3.25f}, flow[] = {-2.25f, 0.0f, 1.0f};
    // A digital state is a byte and is not reduced to 0 or 1, which the 255 in the third row
    // checks.
    const uint8_t pump[] = {1, 0, 255}, valve[] = {0, 1, 0};
    const uint32_t times[] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kxtest::AnalogArray(b, 0)[k], temp[k]);
        EXPECT_EQ(kxtest::AnalogArray(b, 1)[k], flow[k]);
        EXPECT_EQ(kxtest::DigitalArray(b, 0)[k], pump[k]);
        EXPECT_EQ(kxtest::DigitalArray(b, 1)[k], valve[k]);
        EXPECT_EQ(kxtest::TimeArray(b)[k], times[k]);
    }
    // The clock ends at the newest row and the window covers the rows.
    EXPECT_EQ(b->ElapsedSec, 2u);
    EXPECT_EQ(b->ElapsedMs, 0u);
    // Two seconds lie between first and last row. Three cycles of 100 ms would give 0.3, so here
    // the distance between the rows decides; in WrappedRecordingIsShownWhereItsRowsAre the cycles
    // are the larger figure and decide instead.
    EXPECT_EQ(b->TimeSpan, 2.0f);
}

// The first line must match to the character: a trailing blank, a missing percent sign or another
// case is enough to miss the trend reader. An empty first line is refused as well.
TEST_F(TrendImport, FirstLineDecidesTheFormat) {
    const struct {
        const char* line;
        int result;
    } cases[] = {
        {"%QV72 Logger%", 0},
        {"%Tarvik Trend%", 0},  // what KurvexExport writes
        {"%QV72 Logger% ", -1},
        {"%QV72 Logger", -1},
        {"%qv72 logger%", -1},
        {"%Tarvik Trend% ", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each pass starts from a fresh live recording, so an earlier successful import cannot
        // influence the next result.
        Record();
        TrendText t = kxtest::SmallTrend();
        // Nothing but the first line differs from a file that loads, so the result depends on that
        // line alone.
        t.lines[0] = c.line;
        EXPECT_EQ(Import(t), c.result);
    }
}

// Every other first line goes to a controller log reader; each loads a
// small log of its own kind, seen by the block's data source.
TEST_F(TrendImport, OtherFirstLinesGoToTheLogReaders) {
    // Puts the given first line in front of count generated rows. With a count of 0 the row
    // function is not called, which is why the dated log below may pass nullptr for it.
    auto rows = [](const std::string& first, int count, const std::function<std::string(int)>& row) {
        TrendText t{{first}};
        for (int k = 0; k < count; ++k) t.lines.push_back(row(k));
        return t;
    };
    // Gives "08:00:07" for k = 7. Two digits are enough because the callers stay below 60.
    auto clock = [](int k) {
        char text[16];
        snprintf(text, sizeof text, "08:00:%02d", k);
        return std::string(text);
    };
    // A row such as "08:00:07;12,5;3,5;1": time, two values with decimal comma and one digital
    // state, matching the three column names of the first lines it is used with.
    auto headerRow = [&](int k) { return clock(k) + ";12,5;3,5;1"; };
    // This log has a header of three lines, so the rows are added by hand after it instead of
    // through the helper.
    TrendText dated = rows("SerialNumber 4711", 0, nullptr);
    dated.lines.push_back("FileDate 24.12.2010");
    dated.lines.push_back("Date;Time;T1;Y");
    // substr(6) cuts the seconds out of the clock text, so row 3 reads
    // "24/12/2010;12:30:03;20,5;1". Date and time are separate columns here, unlike in the trend
    // files.
    for (int k = 0; k < 12; ++k) dated.lines.push_back("24/12/2010;12:30:" + clock(k).substr(6) + ";20,5;1");
    // Three different first lines lead to source 4: one containing ";Weff", one with ";Xeff" and
    // one that begins with a date. "SerialNumber" leads to 2. The plain "Serial" is not that
    // keyword, and its purely numeric rows end up as 3.
    const struct {
        const char* name;
        TrendText text;
        int dataSource;
    } cases[] = {
        {";Weff", rows("12.03.2010;Weff;Xeff;Y1", 12, headerRow), 4},
        {";Xeff", rows(";Xeff;T2;Y1", 12, headerRow), 4},
        {"a date first", rows("12.03.2010;T1;T2;Y1", 12, headerRow), 4},
        {"SerialNumber", dated, 2},
        {"numbers only", rows("Serial", 120, [](int k) { return std::to_string(k) + ".5;1;2;3;4;0;1"; }), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Catches message boxes for the duration of one pass, so that none can stop the run and
        // the check at the end can see whether a reader raised one.
        kxtest::MessageBoxSeam seam;
        Record();
        ASSERT_EQ(Import(c.text), 0);
        EXPECT_EQ(LiveBlock()->DataSource, c.dataSource);
        EXPECT_TRUE(seam.Calls().empty());
    }
}

// The value checked is in the last row, so all lines before it must have been split correctly. A
// carriage return left on a line would already spoil the exact comparisons of the first line and
// the section markers.
TEST_F(TrendImport, BothLineEndsRead) {
    for (const char* end : {"\r\n", "\n"}) {
        Record();
        ASSERT_EQ(Import(kxtest::SmallTrend().Join(end)), 0) << (end[0] == '\r' ? "CR LF" : "LF");
        EXPECT_EQ(kxtest::AnalogArray(LiveBlock(), 0)[2], 3.25f);
    }
}

// Each case makes one change, or a few that belong together, to a file that loads as it stands.
// The refusal must return -1 and leave the live recording equal to the copy taken before,
// whichever stage of reading finds the fault.
TEST_F(TrendImport, RefusedFilesLeaveTheRecording) {
    // One character beyond the limits: names of 16 and texts of 32 are accepted in
    // AcceptedConfigurationForms.
    const std::string longName(17, 'N'), longText(33, 'T');
    const struct {
        const char* name;
        std::function<void(TrendText&)> change;
    } cases[] = {
        {"no BeginConfig", [](TrendText& t) { t.lines[2] = "%BeginConfig% "; }},
        {"Config with 7 numbers", [](TrendText& t) { t.Line("Config") = "Config;100;7200;2;2;0;1;-1"; }},
        {"Config with 9 numbers", [](TrendText& t) { t.Line("Config") = "Config;100;7200;2;2;0;1;-1;0;0"; }},
        {"Config keyword", [](TrendText& t) { t.Line("Config") = "Konfig;100;7200;2;2;0;1;-1;0"; }},
        {"Config not a number", [](TrendText& t) { t.Line("Config") = "Config;100;7200;2;x;0;1;-1;0"; }},
        {"Config number with tail", [](TrendText& t) { t.Line("Config") = "Config;100;7200x;2;2;0;1;-1;0"; }},
        {"Config huge number", [](TrendText& t) { t.Line("Config") = "Config;100;99999999999;2;2;0;1;-1;0"; }},
        {"13 analog channels", [](TrendText& t) { t.Line("Config") = "Config;100;7200;13;2;0;1;-1;0"; }},
        {"23 digital channels", [](TrendText& t) { t.Line("Config") = "Config;100;7200;2;23;0;1;-1;0"; }},
        {"negative channel count", [](TrendText& t) { t.Line("Config") = "Config;100;7200;-1;2;0;1;-1;0"; }},
        {"cycle 0", [](TrendText& t) { t.Line("Config") = "Config;0;7200;2;2;0;1;-1;0"; }},
        {"negative cycle", [](TrendText& t) { t.Line("Config") = "Config;-100;7200;2;2;0;1;-1;0"; }},
        {"capacity above 65535", [](TrendText& t) { t.Line("Config") = "Config;100;65536;2;2;0;1;-1;0"; }},
        {"capacity 5, five rows", [](TrendText& t) {
             // The three rows of SmallTrend and two more make five, in agreement with Status, so
             // the refusal is due to the capacity of 5. The bound applies before the ring is
             // fitted to its rows: three rows under a Config of 7200 do give a block of capacity
             // 3.
             t.Line("Config") = "Config;100;5;2;2;0;1;-1;0";
             t.Line("Status") = "Status;5;0.500;0;400;0";
             for (int k = 0; k < 2; ++k) t.Insert("%EndData%", "00:00:03;1,0;1,0;1;1");
         }},
        {"capacity -1, five rows", [](TrendText& t) {
             // With -1 the capacity is counted from the rows. Five rows count to 5, which is
             // refused just like a 5 written in the Config line.
             t.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
             for (int k = 0; k < 2; ++k) t.Insert("%EndData%", "00:00:03;1,0;1,0;1;1");
         }},
        {"capacity -1 without EndData", [](TrendText& t) {
             // The rows are to be counted here, and nothing marks where they end.
             t.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
             t.Remove("%EndData%");
         }},
        {"Status keyword", [](TrendText& t) { t.Line("Status") = "State;3;720.000;0;200;1700000000"; }},
        {"Status with 4 values", [](TrendText& t) { t.Line("Status") = "Status;3;720.000;0;200"; }},
        {"negative sample count", [](TrendText& t) { t.Line("Status") = "Status;-3;720.000;0;200;0"; }},
        {"sample count above 65535", [](TrendText& t) { t.Line("Status") = "Status;65536;720.000;0;200;0"; }},
        {"span not a number", [](TrendText& t) { t.Line("Status") = "Status;3;7,5;0;200;0"; }},
        {"Analog keyword", [](TrendText& t) { t.Line("Analog.1") = "Analog1;Temp;Temperature;1;255;0.000;100.000"; }},
        {"Analog extra field", [](TrendText& t) { t.Line("Analog.1") = "Analog.1;Te;mp;Temperature;1;255;0.000;100.000"; }},
        {"Analog name of 17", [&](TrendText& t) { t.Line("Analog.1") = "Analog.1;" + longName + ";T;1;255;0.000;100.000"; }},
        {"Analog text of 33", [&](TrendText& t) { t.Line("Analog.1") = "Analog.1;T;" + longText + ";1;255;0.000;100.000"; }},
        {"Analog empty name", [](TrendText& t) { t.Line("Analog.1") = "Analog.1;;Temperature;1;255;0.000;100.000"; }},
        {"Analog name with #", [](TrendText& t) { t.Line("Analog.1") = "Analog.1;Te#mp;Temperature;1;255;0.000;100.000"; }},
        {"Analog minimum", [](TrendText& t) { t.Line("Analog.1") = "Analog.1;Temp;Temperature;1;255;low;100.000"; }},
        {"missing Analog line", [](TrendText& t) { t.Remove("Analog.2"); }},
        {"Digital fields", [](TrendText& t) { t.Line("Digital.2") = "Digital.2;Valve;Valve open;0"; }},
        {"Digital name of 17", [&](TrendText& t) { t.Line("Digital.2") = "Digital.2;" + longName + ";V;0;0"; }},
        {"no EndConfig", [](TrendText& t) { t.Remove("%EndConfig%"); }},
        {"no BeginData", [](TrendText& t) { t.Line("%BeginData%") = "%Begin Data%"; }},
        {"fewer rows than counted", [](TrendText& t) { t.Line("Status") = "Status;4;720.000;0;200;1700000000"; }},
        {"row with a field too many", [](TrendText& t) { t.Line("00:00:01") = "00:00:01;2,0;0,0;0;1;1"; }},
        {"row with a field too few", [](TrendText& t) { t.Line("00:00:01") = "00:00:01;2,0;0,0;0"; }},
        {"no EndData", [](TrendText& t) { t.Remove("%EndData%"); }},
        {"EndData with a blank", [](TrendText& t) { t.Line("%EndData%") = "%EndData% "; }},
        {"file ends in the channels", [](TrendText& t) { t.lines.resize(t.Find("Analog.2")); }},
        {"second line is BeginConfig", [](TrendText& t) { t.lines.erase(t.lines.begin() + 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record();
        // Taken after Record and before the import, so the comparison covers the recording exactly
        // as the import found it.
        const LiveRecording before = LiveRecording::Capture();
        // A new SmallTrend for each case keeps the changes from adding up.
        TrendText t = kxtest::SmallTrend();
        c.change(t);
        EXPECT_EQ(Import(t), -1);
        EXPECT_TRUE(LiveRecording::Capture() == before);
        // Still live: the next cycle records a sample.
        const uint32_t samples = LiveBlock()->SampleCount;
        // After a successful import KurvexCycle returns 0 and adds nothing. A refused one must not
        // leave the recorder in that state, so the sample count has to rise by exactly one.
        KurvexCycle(analog_, digital_);
        EXPECT_EQ(LiveBlock()->SampleCount, samples + 1);
    }
}

// The counterpart to the refused files: unusual but valid forms, and values exactly on a limit.
// Each case brings its own check of the block, run after the import has returned 0.
TEST_F(TrendImport, AcceptedConfigurationForms) {
    // The longest serial number that reaches the block's Name. With one character more the file
    // still loads, but Name stays empty; it is not cut to fit.
    const std::string serial255(255, 'S');
    const struct {
        const char* name;
        std::function<void(TrendText&)> change;
        std::function<void(const TrendBlock&)> check;
    } cases[] = {
        {"serial number", [](TrendText& t) { t.Insert("Analog.1", "SerialNumber;QV-0815 rest"); },
         [](const TrendBlock& b) { EXPECT_STREQ(b.Name, "QV-0815"); }},
        {"serial of 255", [&](TrendText& t) { t.Insert("Analog.1", "SerialNumber; " + serial255); },
         [&](const TrendBlock& b) { EXPECT_EQ(std::string(b.Name), serial255); }},
        {"serial of 256 is not stored", [&](TrendText& t) { t.Insert("Analog.1", "SerialNumber;" + serial255 + "S"); },
         [](const TrendBlock& b) { EXPECT_STREQ(b.Name, ""); }},
        {"names of 16 and 32", [](TrendText& t) {
             // Both fields are exactly at their limits, one character short of the lengths refused
             // above.
             t.Line("Analog.2") = "Analog.2;" + std::string(16, 'n') + ";" + std::string(32, 't') + ";0;0;0.000;1.000";
         },
         [](const TrendBlock& b) {
             // Building a string from the field also shows that a terminating zero follows the
             // sixteenth character; without it the text would run on into what comes next.
             EXPECT_EQ(std::string(b.Analog[1].Name), std::string(16, 'n'));
             EXPECT_EQ(std::string(b.Analog[1].Text), std::string(32, 't'));
         }},
        {"digital comma becomes point", [](TrendText& t) { t.Line("Digital.1") = "Digital.1;Pump 1,2;Pump 1,2;1;0"; },
         [](const TrendBlock& b) {
             // The comma is replaced in the name and in the text alike.
             EXPECT_STREQ(b.Digital[0].Name, "Pump 1.2");
             EXPECT_STREQ(b.Digital[0].Text, "Pump 1.2");
         }},
        {"visible keeps its low 16 bits", [](TrendText& t) { t.Line("Analog.1") = "Analog.1;T;T;65537;-1;1e2;inf"; },
         [](const TrendBlock& b) {
             // 65537 is 0x10001, whose low 16 bits are 1. The other fields of the same line show
             // that -1 is taken as a colour with all bits set, that 1e2 reads as 100 and that
             // "inf" is accepted as a maximum.
             EXPECT_EQ(b.Analog[0].Visible, 1);
             EXPECT_EQ(b.Analog[0].Color, 0xFFFFFFFFu);
             EXPECT_EQ(b.Analog[0].Min, 100.0f);
             EXPECT_TRUE(b.Analog[0].Max > 1e38f);
         }},
        {"Format FR is variant 0", [](TrendText& t) { t.Insert("Config", "Format FR"); }, [](const TrendBlock&) {}},
        {"Format with two blanks is variant 0", [](TrendText& t) { t.Insert("Config", "Format  EN"); },
         [](const TrendBlock&) {}},
        {"capacity -1 counts the rows", [](TrendText& t) {
             // Status claims no samples at all, so the 12 found in the block can only come from
             // counting the rows: SmallTrend's three and nine inserted ones.
             t.Line("Config") = "Config;100;-1;2;2;0;1;-1;0";
             t.Line("Status") = "Status;0;0.000;0;0;1700000000";
             // For k = 10 and 11 the remainder makes the times start again at 00:00:00. That reads
             // as a passed midnight and does not disturb the count, which is what this case looks
             // at.
             for (int k = 3; k < 12; ++k) t.Insert("%EndData%", "00:00:0" + std::to_string(k % 10) + ";1,0;1,0;1;1");
         },
         [](const TrendBlock& b) {
             EXPECT_EQ(b.Capacity, 12);
             EXPECT_EQ(b.SampleCount, 12u);
             // The getter answers one less than the block's SampleCount.
             EXPECT_EQ(KurvexGetSamples(), 11);
         }},
        {"sample count above the capacity", [](TrendText& t) {
             // Capacity 5 alone would be refused. The larger sample count of 12 raises the ring to
             // 12 slots, so all rows have room and the file loads.
             t.Line("Config") = "Config;100;5;2;2;0;1;-1;0";
             t.Line("Status") = "Status;12;0.500;0;0;0";
             for (int k = 3; k < 12; ++k) t.Insert("%EndData%", "00:00:1" + std::to_string(k % 10) + ";1,0;1,0;1;1");
         },
         [](const TrendBlock& b) {
             EXPECT_EQ(b.Capacity, 12);
             EXPECT_EQ(b.SampleCount, 12u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record();
        TrendText t = kxtest::SmallTrend();
        // The change goes in before the lines are joined, so a case can find lines by their
        // beginning and need not know their positions.
        c.change(t);
        ASSERT_EQ(Import(t), 0);
        const TrendBlock* b = LiveBlock();
        c.check(*b);
        // The first value of the first row shows that the reader found its way from the altered
        // configuration to the data.
        EXPECT_EQ(kxtest::AnalogArray(b, 0)[0], 1.5f);
    }
}

// One and the same trend written three ways. Without a Format line fields are split at semicolons,
// decimals use a comma and dates are day.month.year; EN splits at commas, uses a decimal point and
// day/month/year; US differs from EN in putting the month first.
TEST_F(TrendImport, RegionalVariants) {
    const struct {
        const char* format;
        std::vector<std::string> lines;  // Config to the last row
    } cases[] = {
        {nullptr,
         {"Config;100;7200;1;1;1;0;-1;0", "Status;2;720.000;1;0;0", "Analog.1;Temp;Temp;1;255;0.000;100.000",
          "Digital.1;Pump;Pump;1;0", "%EndConfig%", "", "%BeginData%", ";\"Temp\";\"Pump\"",
          "27.06.2019 12:00:00;1,5;0", "27.06.2019 12:01:00;2,5;1"}},
        {"Format EN",
         {"Config,100,7200,1,1,1,0,-1,0", "Status,2,720.000,1,0,0", "Analog.1,Temp,Temp,1,255,0.000,100.000",
          "Digital.1,Pump,Pump,1,0", "%EndConfig%", "", "%BeginData%", ",\"Temp\",\"Pump\"",
          "27/06/2019 12:00:00,1.5,0", "27/06/2019 12:01:00,2.5,1"}},
        {"Format US",
         {"Config,100,7200,1,1,1,0,-1,0", "Status,2,720.000,1,0,0", "Analog.1,Temp,Temp,1,255,0.000,100.000",
          "Digital.1,Pump,Pump,1,0", "%EndConfig%", "", "%BeginData%", ",\"Temp\",\"Pump\"",
          "06/27/2019 12:00:00,1.5,0", "06/27/2019 12:01:00,2.5,1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "no Format line");
        Record();
        // Built line by line, because SmallTrend is written with semicolons and would need its
        // separators changed throughout.
        TrendText t{{"%QV72 Logger%", "", "%BeginConfig%"}};
        // The Format line has to stand before Config, since it decides how Config itself is split.
        // A null format leaves it out and so tests the default.
        if (c.format) t.lines.push_back(c.format);
        t.lines.insert(t.lines.end(), c.lines.begin(), c.lines.end());
        t.lines.push_back("%EndData%");
        ASSERT_EQ(Import(t), 0);
        const TrendBlock* b = LiveBlock();
        EXPECT_EQ(b->AbsTime, 1);
        EXPECT_EQ(b->StartTime, 1561636800u);  // 27 June 2019 12:00:00, taken as UTC
        // The first row's date becomes the start time, although Status says 0, and row times are
        // kept as seconds after it: 0 for 12:00 and 60 for 12:01.
        EXPECT_EQ(kxtest::TimeArray(b)[0], 0u);
        EXPECT_EQ(kxtest::TimeArray(b)[1], 60u);
        EXPECT_EQ(kxtest::AnalogArray(b, 0)[0], 1.5f);
        EXPECT_EQ(kxtest::AnalogArray(b, 0)[1], 2.5f);
        EXPECT_EQ(kxtest::DigitalArray(b, 0)[1], 1);
        EXPECT_EQ(b->ElapsedSec, 60u);
        // The 60 seconds between the rows, not the 720 given in Status.
        EXPECT_EQ(b->TimeSpan, 60.0f);
    }
}

// In relative time a row gives just a time of day. Whenever it is earlier than the row before, the
// reader adds a day and keeps it for all rows that follow, so stored times never run backwards.
TEST_F(TrendImport, RelativeTimesCountOn) {
    Record();
    TrendText t = kxtest::SmallTrend();
    const std::vector<std::string> rows = {
        "23:59:59", "00:00:00", "23:00:00", "08:00:00",  // two midnights
        "27.06.2019 09:00:00",                           // a date before the time is not used
        "99:59:59", "100:00:00", "1234:05:06",           // the writer folds days into the hours
    };
    // 23:59:59 is 86399; 00:00:00 is earlier, so the first day is added: 86400. 23:00:00 stays in
    // that day, and 08:00:00 falls back again, giving 2 * 86400 + 28800. From then on two days are
    // carried. Hours are not limited to 24 or to two digits: 1234:05:06 is 1234 * 3600 + 306
    // seconds on top of them.
    const uint32_t expected[] = {86399, 86400, 86400 + 82800, 2 * 86400 + 28800, 2 * 86400 + 32400,
                                 2 * 86400 + 359999, 2 * 86400 + 360000, 2 * 86400 + 1234 * 3600 + 306};
    // Cuts off SmallTrend's rows together with its end marker, which is therefore appended again
    // after the new rows.
    t.lines.resize(t.Find("00:00:00"));
    for (const auto& time : rows) t.lines.push_back(time + ";1,0;2,0;1;0");
    t.lines.push_back("%EndData%");
    // The count has to follow the rows, because a file with fewer rows than Status announces is
    // refused.
    t.Line("Status") = "Status;" + std::to_string(rows.size()) + ";720.000;0;0;0";
    ASSERT_EQ(Import(t), 0);
    const TrendBlock* b = LiveBlock();
    for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(kxtest::TimeArray(b)[k], expected[k]) << rows[k];
    EXPECT_EQ(b->ElapsedSec, expected[rows.size() - 1]);
    // The span reaches from the first row to the last, carried days included.
    EXPECT_EQ(b->TimeSpan, static_cast<float>(expected[rows.size() - 1] - expected[0]));
}

// A recording that wrapped: its rows begin long after the start. The window
// must end at the newest row, not at one ring span after the start.
TEST_F(TrendImport, WrappedRecordingIsShownWhereItsRowsAre) {
    Record();
    TrendText t = kxtest::SmallTrend();
    // A cycle of 1000 ms, so that the cycles of three rows together outlast the two seconds
    // between first and last row.
    t.Line("Config") = "Config;1000;7200;2;2;0;1;-1;0";
    t.Line("Status") = "Status;3;7200.000;10002;0;0";
    // 2 * 3600 + 46 * 60 + 40 = 10000 seconds, which is the time expected in slot 0. It is not
    // shifted to zero.
    t.Line("00:00:00") = "02:46:40;1,0;1,0;1;0";
    t.Line("00:00:01") = "02:46:41;1,0;1,0;1;0";
    t.Line("00:00:02") = "02:46:42;1,0;1,0;1;0";
    ASSERT_EQ(Import(t), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(kxtest::TimeArray(b)[0], 10000u);
    EXPECT_EQ(b->ElapsedSec, 10002u);
    EXPECT_EQ(b->TimeSpan, 3.0f);  // three cycles of one second
}

// A file without rows is valid as long as Status counts none. With nothing to fit the ring to, the
// block keeps the capacity from Config and the span from Status, and stands ready as an empty
// ring.
TEST_F(TrendImport, EmptyDataSectionIsAnEmptyTrend) {
    Record();
    TrendText t = kxtest::SmallTrend();
    t.Line("Status") = "Status;0;720.000;0;0;1700000000";
    // Everything from the first row on goes, the end marker too; the next line puts the marker
    // back, as a file without it is refused.
    t.lines.resize(t.Find("00:00:00"));
    t.lines.push_back("%EndData%");
    ASSERT_EQ(Import(t), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->Capacity, 7200);
    EXPECT_EQ(b->SampleCount, 0u);
    EXPECT_EQ(b->WriteIndex, 0u);
    EXPECT_EQ(b->UndrawnCount, 0u);
    EXPECT_EQ(b->ElapsedSec, 0u);
    EXPECT_EQ(b->TimeSpan, 720.0f);
    EXPECT_EQ(b->DataSource, 1);
}

// How digital states are packed: the first byte holds channels 0 to 3 in its low four bits, each
// further byte eight channels, lowest bit first. A record has (digital + 7) / 8 bytes, so some
// counts leave the last channels without a bit, and those read as 0.
TEST_F(TrendImport, BinaryRows) {
    // Three bytes carry 4 + 8 + 8 = 20 states, hence channels 20 and 21 have none. The middle byte
    // 0xA5 has bits 0, 2, 5 and 7 set, so channels 4, 6, 9 and 11 are 1 and their neighbours 0.
    const uint8_t bits22[] = {0xFF, 0xA5, 0xFF};
    const struct {
        const char* name;
        int digital;
        // The record's digital bytes. For 22 channels the two pointers in the table are the begin
        // and end of a range; the other entries list the bytes themselves.
        std::vector<uint8_t> bits;
        std::vector<uint8_t> expected;  // channels 0 .. digital - 1
    } cases[] = {
        {"22 channels: 20 and 21 stay 0", 22, {bits22, bits22 + 3},
         {1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"2 channels: bits 2 and 3 ignored", 2, {0x0E}, {0, 1}},
        {"5 channels: the fifth stays 0", 5, {0xFF}, {1, 1, 1, 1, 0}},
        {"12 channels: all twelve", 12, {0x05, 0x81}, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record();
        // Config carries the changed digital count, so the two Digital lines of SmallTrend are
        // removed and one line per channel is put in, numbered from 1 and in order.
        TrendText header = BinaryHeader("Config;100;7200;2;" + std::to_string(c.digital) + ";0;1;-1;0",
                                        "Status;3;720.000;0;200;1700000000");
        header.Remove("Digital.1");
        header.Remove("Digital.2");
        for (int j = 0; j < c.digital; ++j)
            header.Insert("%EndConfig%", "Digital." + std::to_string(j + 1) + ";D" + std::to_string(j) + ";D;1;0");
        // The middle record has all states off. Between two records with the same bits it shows
        // that states are taken from their own record and are not carried over.
        const std::vector<uint8_t> zero(c.bits.size(), 0);
        const std::vector<BinaryRecord> records = {{5, {1.5f, -2.0f}, c.bits}, {6, {2.5f, 0.0f}, zero},
                                                   {7, {-1e30f, 3.0f}, c.bits}};
        // The name has no ".csv" in it, which is what makes the reader take the rows as binary.
        ASSERT_EQ(Import(BinaryTrend(header, records), "trend.bin"), 0);
        const TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->DigitalCount, c.digital);
        EXPECT_EQ(b->Capacity, 3);
        for (int j = 0; j < c.digital; ++j) {
            EXPECT_EQ(kxtest::DigitalArray(b, j)[0], c.expected[static_cast<size_t>(j)]) << "channel " << j;
            EXPECT_EQ(kxtest::DigitalArray(b, j)[1], 0) << "channel " << j;
            EXPECT_EQ(kxtest::DigitalArray(b, j)[2], c.expected[static_cast<size_t>(j)]) << "channel " << j;
        }
        EXPECT_EQ(kxtest::AnalogArray(b, 0)[0], 1.5f);
        EXPECT_EQ(kxtest::AnalogArray(b, 1)[0], -2.0f);
        EXPECT_EQ(kxtest::AnalogArray(b, 0)[2], -1e30f);
        // Relative record times are stored as they are, 5 and not 0, while the start time still
        // comes from Status.
        EXPECT_EQ(kxtest::TimeArray(b)[0], 5u);
        EXPECT_EQ(kxtest::TimeArray(b)[2], 7u);
        EXPECT_EQ(b->StartTime, 1700000000u);
        EXPECT_EQ(b->ElapsedSec, 7u);
    }
}

// More records than one read takes: every value, bit and time lands in its slot.
TEST_F(TrendImport, BinaryRowsOverManyReads) {
    Record();
    // A record is 4 + 8 + 2 = 14 bytes, so the rows take 140098 bytes. 14 is no power of two, so
    // blocks of such a size end in the middle of a record.
    const uint32_t rows = 10007;
    TrendText header = BinaryHeader("Config;100;10007;2;12;0;1;-1;0", "Status;10007;1000.700;0;0;0");
    header.Remove("Digital.1");
    header.Remove("Digital.2");
    for (int j = 0; j < 12; ++j)
        header.Insert("%EndConfig%", "Digital." + std::to_string(j + 1) + ";D" + std::to_string(j) + ";D;1;0");
    std::vector<BinaryRecord> records;
    // Quarters and whole numbers of this size are exact in a float, so plain comparison is enough.
    // Time, values and bits all depend on r in different ways, so a record that is shifted or torn
    // apart does not match.
    for (uint32_t r = 0; r < rows; ++r)
        records.push_back({r * 3, {static_cast<float>(r) * 0.25f, -static_cast<float>(r)},
                           {static_cast<uint8_t>(r * 7), static_cast<uint8_t>(r * 13 + 1)}});
    ASSERT_EQ(Import(BinaryTrend(header, records), "many.bin"), 0);
    const TrendBlock* b = LiveBlock();
    ASSERT_EQ(b->Capacity, rows);
    ASSERT_EQ(b->SampleCount, rows);
    // Counts all wrong rows but reports the first five, so that a shift through the whole file
    // does not produce thousands of messages.
    int wrong = 0;
    for (uint32_t r = 0; r < rows; ++r) {
        const BinaryRecord& rec = records[r];
        bool same = kxtest::TimeArray(b)[r] == rec.time && kxtest::AnalogArray(b, 0)[r] == rec.analog[0] &&
                    kxtest::AnalogArray(b, 1)[r] == rec.analog[1];
        for (int j = 0; j < 12; ++j) {
            // Channel 3 is bit 3 of the first byte, channel 4 already bit 0 of the second, and
            // channel 11 its bit 7. The upper half of the first byte is not used.
            const uint8_t bit = j < 4 ? (rec.bits[0] >> j) & 1 : (rec.bits[1] >> (j - 4)) & 1;
            same = same && kxtest::DigitalArray(b, j)[r] == bit;
        }
        if (!same && ++wrong <= 5) ADD_FAILURE() << "row " << r;
    }
    EXPECT_EQ(wrong, 0);
}

// Binary rows into the memory of a released block of the same size, left as
// that block had it: the import writes every slot and channel, zeros where no
// record reaches, so the block equals one made zero-filled, and every value
// (NaN payloads and gaps bit for bit), bit and time lands in its slot. Record
// counts fall on and beside the pieces the file is read in.
TEST_F(TrendImport, BinaryRowsIntoUsedMemoryAsIntoNew) {
    // With 12 analog and 22 digital channels a record has 4 + 48 + 3 = 55 bytes: 2383 of them make
    // 131065, just under 131072, and 1191 make 65505, just under 65536. With 13 digital channels
    // alone it has 6 bytes, and 10923 of them make 65538, just over. The other cases leave slots
    // unused or have their capacity counted.
    const struct {
        uint32_t analog, digital;
        int32_t capacity;  // of the Config line; -1: counted from the file
        uint32_t rows;
    } cases[] = {
        {12, 22, 7200, 100}, {12, 22, 2383, 2383}, {12, 22, 1191, 1191}, {0, 13, 10923, 10923},
        {3, 1, 50, 17},      {5, 8, -1, 33},       {1, 20, 2000, 1999},  {11, 5, -1, 1300},
    };
    // A fixed seed gives the same records on each run, so a failing row can be found again.
    std::mt19937 random(99);
    // Bit patterns, not numbers to compare: there are NaNs and a negative zero among them, which a
    // comparison of float values cannot check.
    const uint32_t awkward[] = {0x7F800001u, 0xFFC00001u, 0x4F800000u, 0x80000000u, 0x7F7FFFFFu, 0xFFFFFFFFu};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.analog) + " analog, " + std::to_string(c.digital) + " digital, " +
                     std::to_string(c.rows) + " rows");
        Record();
        TrendText header = BinaryHeader("Config;100;" + std::to_string(c.capacity) + ";" + std::to_string(c.analog) +
                                            ";" + std::to_string(c.digital) + ";0;1;-1;0",
                                        "Status;" + std::to_string(c.rows) + ";1.000;0;0;0");
        // All four channel lines are replaced, since both counts vary from case to case and may be
        // zero for analog.
        header.Remove("Analog.1");
        header.Remove("Analog.2");
        header.Remove("Digital.1");
        header.Remove("Digital.2");
        for (uint32_t i = 0; i < c.analog; ++i)
            header.Insert("%EndConfig%", "Analog." + std::to_string(i + 1) + ";A;A;1;0;0.000;1.000");
        for (uint32_t j = 0; j < c.digital; ++j)
            header.Insert("%EndConfig%", "Digital." + std::to_string(j + 1) + ";D;D;1;0");
        std::vector<BinaryRecord> records;
        uint32_t time = 0;
        for (uint32_t r = 0; r < c.rows; ++r) {
            // The running time grows by 0, 1 or 2 per record. It may stand still but does not go
            // back, so no midnight is read into it.
            BinaryRecord rec{time += random() % 3, {}, {}};
            for (uint32_t i = 0; i < c.analog; ++i) {
                // Each fifth record draws from the awkward patterns, the others take any 32 bits,
                // which may be NaNs as well.
                const uint32_t bits = r % 5 == 0 ? awkward[random() % 6] : static_cast<uint32_t>(random());
                float v;
                // Copies the bits without a conversion, so that the file holds exactly the pattern
                // that was drawn.
                memcpy(&v, &bits, 4);
                rec.analog.push_back(v);
            }
            // Rounds up to whole bytes: 22 channels need 3, 8 need 1. All bits are random,
            // including those that belong to no channel and must be ignored.
            for (uint32_t k = 0; k < (c.digital + 7) / 8; ++k) rec.bits.push_back(static_cast<uint8_t>(random()));
            records.push_back(rec);
        }
        const std::string file = BinaryTrend(header, records);
        // The capacity the block is made with: the row count if Config says -1, otherwise the
        // larger of the two, as the ring must hold all rows.
        const uint32_t capacity = c.capacity < 0 ? c.rows : std::max<uint32_t>(c.capacity, c.rows);
        // A slot takes 4 bytes per analog channel, 4 for the time and 1 per digital channel. For
        // 12 and 22 channels that is 74 bytes, times 7200 plus 3312 gives 536112. The size follows
        // the configured capacity even if 100 rows fill just a part of it.
        const uint32_t size = 3312 + (4 * (c.analog + 1) + c.digital) * capacity;

        // Without this step the first import might itself receive used memory, and the comparison
        // below would have no clean side.
        ZelvoDestroy(ZelvoAlloc(0, 4000));  // nothing of this size is kept for reuse
        ASSERT_EQ(Import(file, "fresh.bin"), 0);
        const TrendBlock* fresh = LiveBlock();
        ASSERT_EQ(fresh->TotalSize, size);
        // A copy, because the next Record replaces the block. The length is given explicitly,
        // since the data contains zero bytes.
        const std::string freshData(reinterpret_cast<const char*>(fresh) + 3312, size - 3312);

        Record();
        const uint32_t used = ZelvoAlloc(0, size);
        // Covers the rest of the block with a value that is neither zero nor the expected data,
        // leaving the first 12 bytes as they were allocated. It must happen before the block is
        // released, while its handle can still be locked.
        memset(reinterpret_cast<char*>(ZelvoLock(used)) + 12, 0xA5, size - 12);
        ZelvoDestroy(used);
        ASSERT_EQ(Import(file, "used.bin"), 0);
        const TrendBlock* b = LiveBlock();
        // The core of the test depends on this: had the import received other memory, the
        // comparison with the fresh block would say nothing about leftover bytes.
        ASSERT_EQ(b->Heap, used);  // the released block's memory was taken
        // Compared as a single truth value, so a failure does not print hundreds of kilobytes.
        // Unused slots take part as well, so a byte of 0xA5 left anywhere in the arrays fails
        // here.
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(b) + 3312, size - 3312) == freshData);
        ASSERT_EQ(b->SampleCount, c.rows);
        int wrong = 0;
        for (uint32_t r = 0; r < c.rows; ++r) {
            const BinaryRecord& rec = records[r];
            bool same = kxtest::TimeArray(b)[r] == rec.time;
            // Compared byte by byte, since a NaN is not equal to itself and negative zero is equal
            // to zero.
            for (uint32_t i = 0; i < c.analog; ++i)
                same = same && memcmp(&kxtest::AnalogArray(b, static_cast<int>(i))[r], &rec.analog[i], 4) == 0;
            for (uint32_t j = 0; j < c.digital; ++j) {
                // Channel 4 gives byte 1, bit 0; channel 19 byte 2, bit 7; channel 20 byte 3.
                // Channels 0 to 3 need the separate branch because the first byte carries half as
                // many.
                const uint32_t byte = j < 4 ? 0 : (j + 4) / 8, bit = j < 4 ? j : (j + 4) % 8;
                // For 22 channels a record has 3 bytes, so byte 3 does not exist and channels 20
                // and 21 must read 0. With 13 channels the same happens to channel 12.
                const uint8_t state = byte < rec.bits.size() ? (rec.bits[byte] >> bit) & 1 : 0;
                same = same && kxtest::DigitalArray(b, static_cast<int>(j))[r] == state;
            }
            if (!same && ++wrong <= 5) ADD_FAILURE() << "row " << r;
        }
        EXPECT_EQ(wrong, 0);

        // A mismatch in the last record: loaded, and the changed byte shows.
        std::string late = file;
        // Behind the records come the marker line with 10 bytes and the checksum with 4, so this
        // is the last byte of the last record. Its lowest bit belongs to a channel in each of the
        // cases: 0, 4 or 12, depending on the number of digital bytes. The change must therefore
        // be visible in the block.
        late[late.size() - 15] ^= 0x01;
        // The mismatch is known only after the records have been read; the result is -2, and the
        // trend is shown nevertheless.
        ASSERT_EQ(Import(late, "late.bin"), -2);
        const TrendBlock* d = LiveBlock();
        EXPECT_EQ(d->SampleCount, c.rows);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(d) + 3312, size - 3312) == freshData, false);
    }
}

// Text rows past the file's first read: wherever the read's edge falls in a
// row (in a number, before a CR LF, between CR and LF), every row reads whole.
TEST_F(TrendImport, TextRowsCutByTheReadEdge) {
    const uint32_t rows = 3000;
    // Row 7 reads "00:00:07;1,75;-7;1;0": the number of the row in quarters, its negative
    // remainder by 1000, whether it is odd, and whether it is divisible by 3. All values are exact
    // in a float.
    auto rowText = [](uint32_t r) {
        char text[80];
        snprintf(text, sizeof text, "%02u:%02u:%02u;%u,%02u;-%u;%u;%u", r / 3600, r / 60 % 60, r % 60, r / 4,
                 r % 4 * 25, r % 1000, r % 2, r % 3 == 0);
        return std::string(text);
    };
    // Each pass moves the rest of the file on by one byte. The longest row has 24 characters and a
    // line end, so 40 passes bring a fixed edge to all positions within a row.
    for (int shift = 0; shift < 40; ++shift) {
        SCOPED_TRACE(shift);
        Record();
        TrendText text = kxtest::SmallTrend();
        text.Line("Config") = "Config;100;3000;2;2;0;1;-1;0";
        text.Line("Status") = "Status;3000;300.000;0;0;0";
        const size_t first = text.Find("00:00:00");
        // Takes out SmallTrend's three rows but leaves the end marker, in front of which the new
        // rows are inserted.
        text.lines.erase(text.lines.begin() + static_cast<long>(first), text.lines.begin() + static_cast<long>(first) + 3);
        std::vector<std::string> data;
        for (uint32_t r = 0; r < rows; ++r) data.push_back(rowText(r));
        data[0] = "00:00:00;" + std::string(static_cast<size_t>(shift), ' ') + "0,00;-0;0;1";  // blanks before a value are read past
        text.lines.insert(text.lines.begin() + static_cast<long>(first), data.begin(), data.end());
        ASSERT_EQ(Import(text, "edge.csv"), 0);
        const TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->SampleCount, rows);
        // Reports at most three rows per pass; the sum is checked once at the end of it.
        int wrong = 0;
        for (uint32_t r = 0; r < rows; ++r) {
            // The row number serves as the time, and the values are calculated again from it, so a
            // row that was split or dropped also shows in those after it.
            const bool same = kxtest::TimeArray(b)[r] == r &&
                              kxtest::AnalogArray(b, 0)[r] == static_cast<float>(r) / 4.0f &&
                              kxtest::AnalogArray(b, 1)[r] == -static_cast<float>(r % 1000) &&
                              kxtest::DigitalArray(b, 0)[r] == r % 2 && kxtest::DigitalArray(b, 1)[r] == (r % 3 == 0);
            if (!same && ++wrong <= 3) ADD_FAILURE() << "row " << r;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Rows as the writer makes them and rows of other forms between them: each
// value as the general reading gives it (the double, then the float).
TEST_F(TrendImport, RowsOfOtherFormsAmongCommonOnes) {
    // Among the forms: leading blanks, exponents, a plus sign, an empty field that reads 0, and
    // "1,2,3", which is read up to its second comma as 1.2. A point works as decimal sign next to
    // the comma, and "-,5" needs no digit in front.
    const struct {
        const char* fields;
        double temp, flow;
        // Digital numbers keep their low byte: 300 becomes 300 - 256 = 44, and -1 becomes 255.
        uint8_t pump, valve;
    } rows[] = {
        {"1,5;-2,250;1;0", 1.5, -2.25, 1, 0},
        {"  7,25;5;1;1", 7.25, 5.0, 1, 1},
        {"1e2;+0,5;12;0", 100.0, 0.5, 12, 0},
        {"-0,000;12345,678;1;3", -0.0, 12345.678, 1, 3},
        {";1,2,3;;7", 0.0, 1.2, 0, 7},
        {"1,5;2.5;1; 1", 1.5, 2.5, 1, 1},
        {"-9999,999;0,001;300;1", -9999.999, 0.001, 44, 1},
        {"0,0000000000000001;+9999,999;-1;0", 1e-16, 9999.999, 255, 0},
        {"3,4028235e38;-1,17549435e-38;0;9", 3.4028235e38, -1.17549435e-38, 0, 9},
        {"1,05;-,5;1;0", 1.05, -0.5, 1, 0},
        {"0,1;0,7;1;0", 0.1, 0.7, 1, 0},
    };
    const size_t n = sizeof rows / sizeof *rows;
    Record();
    TrendText t = kxtest::SmallTrend();
    t.lines.resize(t.Find("00:00:00"));
    for (size_t k = 0; k < n; ++k) {
        char time[16];
        // The row's index doubles as its second, which the time check relies on; eleven rows stay
        // well below 60.
        snprintf(time, sizeof time, "00:00:%02u;", static_cast<unsigned>(k));
        t.lines.push_back(time + std::string(rows[k].fields));
    }
    t.lines.push_back("%EndData%");
    t.Line("Status") = "Status;" + std::to_string(n) + ";720.000;0;0;0";
    ASSERT_EQ(Import(t), 0);
    const TrendBlock* b = LiveBlock();
    ASSERT_EQ(b->SampleCount, n);
    for (size_t k = 0; k < n; ++k) {
        SCOPED_TRACE(rows[k].fields);
        // Rounded from double to float, the same two steps as in the reader. Rounding the text
        // straight to a float could differ in the last bit.
        const float temp = static_cast<float>(rows[k].temp), flow = static_cast<float>(rows[k].flow);
        // A comparison of the bytes also tells -0 from 0, which the row with "-0,000" needs.
        EXPECT_EQ(memcmp(&kxtest::AnalogArray(b, 0)[k], &temp, 4), 0) << kxtest::AnalogArray(b, 0)[k];
        EXPECT_EQ(memcmp(&kxtest::AnalogArray(b, 1)[k], &flow, 4), 0) << kxtest::AnalogArray(b, 1)[k];
        EXPECT_EQ(kxtest::DigitalArray(b, 0)[k], rows[k].pump);
        EXPECT_EQ(kxtest::DigitalArray(b, 1)[k], rows[k].valve);
        EXPECT_EQ(kxtest::TimeArray(b)[k], k);
    }
}

// In absolute time the records carry seconds since 1970. The first becomes the start time, in
// place of the 0 from Status, and the block stores the distances from it, 0 and 60.
TEST_F(TrendImport, BinaryRowsInAbsoluteTime) {
    Record();
    const TrendText header = BinaryHeader("Config;100;7200;2;2;1;0;-1;0", "Status;2;720.000;0;0;0");
    ASSERT_EQ(Import(BinaryTrend(header, {{kNow, {1, 2}, {3}}, {kNow + 60, {3, 4}, {0}}}), "trend.bin"), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->StartTime, kNow);
    EXPECT_EQ(kxtest::TimeArray(b)[0], 0u);
    EXPECT_EQ(kxtest::TimeArray(b)[1], 60u);
    EXPECT_EQ(b->ElapsedSec, 60u);
}

TEST_F(TrendImport, BinaryChecksumAndEnd) {
    const TrendText header = BinaryHeader("Config;100;7200;2;2;0;1;-1;0", "Status;2;720.000;0;0;0");
    const std::vector<BinaryRecord> records = {{0, {1, 2}, {1}}, {1, {3, 4}, {2}}};
    // Ends with the marker line of 10 bytes and the 4 bytes of the checksum. The cases below count
    // back from this end.
    const std::string good = BinaryTrend(header, records);
    // A checksum properly made, but over other data.
    const uint32_t wrong = kxtest::ReferenceChecksum("x");
    // Size - 5 is the place in front of the marker's line feed, so the inserted return makes it CR
    // LF, which binary files do not allow. Size - 14 takes away marker and checksum, and size - 20
    // six bytes of the last record besides. A damaged checksum gives -2, a damaged structure -1.
    const struct {
        const char* name;
        std::string bytes;
        int result;
    } cases[] = {
        {"checksum right", good, 0},
        {"checksum wrong", BinaryTrend(header, records, &wrong), -2},
        {"checksum cut short", good.substr(0, good.size() - 2), -2},
        {"marker with CR LF", BinaryTrend(header, records).insert(good.size() - 5, "\r"), -1},
        {"marker missing", good.substr(0, good.size() - 14), -1},
        {"records cut short", good.substr(0, good.size() - 20), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record();
        const LiveRecording before = LiveRecording::Capture();
        ASSERT_EQ(Import(c.bytes, "trend.bin"), c.result);
        // -1 means that nothing was taken over, so the old recording must still be there and there
        // are no imported rows to check.
        if (c.result == -1) {
            EXPECT_TRUE(LiveRecording::Capture() == before);
            continue;
        }
        // Loaded, also with a wrong checksum.
        const TrendBlock* b = LiveBlock();
        // The second record's last values, 4.0 and the bit of channel 1, show that the rows were
        // read to the end.
        EXPECT_EQ(b->SampleCount, 2u);
        EXPECT_EQ(kxtest::AnalogArray(b, 1)[1], 4.0f);
        EXPECT_EQ(kxtest::DigitalArray(b, 1)[1], 1);
    }
}

// Config gives -1 and Status no samples, so the number of rows has to come from the bytes between
// column header and end marker: 100 records of 13 bytes are 1300.
TEST_F(TrendImport, BinaryRowCountFromTheFileLength) {
    Record();
    // Record size 13: time, two floats, one byte for five digital channels.
    TrendText header = BinaryHeader("Config;100;-1;2;5;0;1;-1;0", "Status;0;0.000;0;0;0");
    // SmallTrend brings Digital.1 and Digital.2; the remaining three make up the five that Config
    // announces.
    for (int j = 3; j <= 5; ++j) header.Insert("%EndConfig%", "Digital." + std::to_string(j) + ";D;D;1;0");
    std::vector<BinaryRecord> records;
    for (uint32_t k = 0; k < 100; ++k) records.push_back({k, {static_cast<float>(k), 0}, {static_cast<uint8_t>(k & 1)}});
    ASSERT_EQ(Import(BinaryTrend(header, records), "trend.bin"), 0);
    const TrendBlock* b = LiveBlock();
    EXPECT_EQ(b->Capacity, 100);
    // Slot 99 is the last record. A count that was one too small, or a record size wrong by a
    // byte, would not give 99 here.
    EXPECT_EQ(kxtest::AnalogArray(b, 0)[99], 99.0f);
    EXPECT_EQ(kxtest::DigitalArray(b, 0)[99], 1);
}

// The rows' form is taken from the path and not from the content: the same binary file loads under
// two names and is refused under the third. The search for ".csv" heeds case, so "trend.CSV"
// counts as binary, and it does not ask for the end of the name.
TEST_F(TrendImport, RowFormFollowsThePath) {
    const TrendText header = BinaryHeader("Config;100;7200;2;2;0;1;-1;0", "Status;1;720.000;0;0;0");
    const std::string binary = BinaryTrend(header, {{0, {1, 2}, {1}}});
    for (const char* name : {"trend.CSV", "trend", "trend.csv.bin"}) {
        SCOPED_TRACE(name);
        Record();
        // Repeats the reader's rule for these names: with ".csv" the binary records are taken for
        // text rows and refused.
        const int expected = std::string(name).find(".csv") != std::string::npos ? -1 : 0;
        EXPECT_EQ(Import(binary, name), expected);
    }
    Record();
    EXPECT_EQ(Import(kxtest::SmallTrend(), "trend.csv.bin"), 0);  // text rows: ".csv" anywhere after the start
}

// A recording written by the exporter with the reader's first line comes back
// with the same samples, also after its ring wrapped and in absolute time.
TEST_F(TrendImport, ExportedRecordingReadsBack) {
    const struct {
        const char* name;
        int samples;
        BOOL absTime;
    } cases[] = {{"relative", 50, 0}, {"absolute", 50, 1}, {"wrapped ring", 7250, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KurvexCreate(100, 3, 4);
        KurvexConfig(-1, 0, 0);
        KurvexConfigAnalog(2, 1, "Level", 0x0000FF, -10.0f, 10.0f);
        KurvexConfigDigital(3, 1, "Alarm", 0xFF0000);
        for (int k = 0; k < c.samples; ++k) {
            // Steps of a quarter between -50 and 49.75, with another stride per channel. They can
            // be written exactly with two decimals, so they survive the way through text.
            for (int i = 0; i < 3; ++i) analog_[i] = 0.25f * static_cast<float>((k * (i + 3)) % 400) - 50.0f;
            // The four channels show the low four bits of the sample number, so neighbouring
            // samples differ.
            for (int j = 0; j < 4; ++j) digital_[j] = static_cast<short>((k >> j) & 1);
            KurvexCycle(analog_, digital_);
        }
        // Absolute time is switched on after recording, so all three cases record in the same way
        // and differ in what is exported.
        KurvexConfig(-1, 0, c.absTime);
        const TrendBlock* live = LiveBlock();
        // The oldest sample lies n slots behind the write position. Adding the capacity first
        // keeps the unsigned difference from going below zero; in a full ring the result is the
        // write position itself.
        const uint32_t n = live->SampleCount, capacity = live->Capacity, oldest = (live->WriteIndex + capacity - n) % capacity;
        // Values are copied out, oldest first, three analog and four digital per sample, because
        // the import replaces the block they are read from.
        std::vector<float> analog;
        std::vector<uint8_t> digital;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t slot = (oldest + k) % capacity;
            for (int i = 0; i < 3; ++i) analog.push_back(kxtest::AnalogArray(live, i)[slot]);
            for (int j = 0; j < 4; ++j) digital.push_back(kxtest::DigitalArray(live, j)[slot]);
        }
        // The end of the recording in milliseconds, from which the expected row times are counted
        // back.
        const uint32_t startTime = live->StartTime, newestMs = live->ElapsedSec * 1000 + live->ElapsedMs;

        const std::string path = dir_.File("exported.csv");
        // The first line is passed in, so the exporter writes one that the trend reader
        // recognises.
        ASSERT_EQ(KurvexExportTrendByType(path.c_str(), "%QV72 Logger%\n"), 0);
        ASSERT_EQ(KurvexImport(path.c_str()), 0);

        const TrendBlock* b = LiveBlock();
        ASSERT_EQ(b->SampleCount, n);
        // The ring is fitted to the rows and starts at slot 0, so sample k is in slot k even if
        // the exported ring had wrapped.
        EXPECT_EQ(b->Capacity, n);
        EXPECT_STREQ(b->Analog[2].Name, "Level");
        EXPECT_EQ(b->Analog[2].Min, -10.0f);
        EXPECT_STREQ(b->Digital[3].Name, "Alarm");
        EXPECT_EQ(b->AbsTime, c.absTime);
        for (uint32_t k = 0; k < n; ++k) {
            for (int i = 0; i < 3; ++i) ASSERT_EQ(kxtest::AnalogArray(b, i)[k], analog[k * 3 + i]) << k;
            for (int j = 0; j < 4; ++j) ASSERT_EQ(kxtest::DigitalArray(b, j)[k], digital[k * 4 + j]) << k;
        }
        // Rows are written in whole seconds, the newest at the recording's end.
        const uint32_t oldestSec = (newestMs - (n - 1) * 100) / 1000, newestSec = newestMs / 1000;
        // In absolute time the first row becomes the new start and its stored time 0. In relative
        // time the start stays that of the recording and the times count from there.
        const uint32_t base = c.absTime ? startTime + oldestSec : 0;
        EXPECT_EQ(b->StartTime, c.absTime ? base : startTime);
        EXPECT_EQ(kxtest::TimeArray(b)[0], oldestSec + (c.absTime ? startTime : 0) - base);
        EXPECT_EQ(kxtest::TimeArray(b)[n - 1], newestSec + (c.absTime ? startTime : 0) - base);
        EXPECT_EQ(b->ElapsedSec, kxtest::TimeArray(b)[n - 1]);
    }
}

// The pause snapshot and every other reader of a block copy find the fitted data.
// Every channel of a full geometry, over rows that do not fill their last
// block, with values of every width the writer gives.
TEST_F(TrendImport, EveryChannelReadsBackAcrossRowBlocks) {
    // The largest geometry there is, so the export has 34 value columns and no channel is left
    // untested.
    KurvexCreate(100, 12, 22);
    KurvexConfig(-1, 0, 0);
    const int samples = 1001;
    for (int k = 0; k < samples; ++k) {
        for (int i = 0; i < 12; ++i) {
            const float step = static_cast<float>((k * 7 + i * 13) % 2000) - 1000.0f;
            // Eighths up to 125, multiples of 37.5 up to 37500 and thousandths up to 1, by
            // channel. Thousandths are mostly not exact in a float, so reading them back must
            // round to the same float again.
            analog_[i] = i % 3 == 0 ? step / 8.0f : i % 3 == 1 ? step * 37.5f : step / 1000.0f;
        }
        // Channel j changes every 1, 2, 4, 8 or 16 samples and is shifted by its own number, so
        // that two channels cannot easily be mistaken for each other.
        for (int j = 0; j < 22; ++j) digital_[j] = static_cast<short>(((k + j) >> (j % 5)) & 1);
        KurvexCycle(analog_, digital_);
    }
    const TrendBlock* live = LiveBlock();
    const uint32_t n = live->SampleCount;
    std::vector<std::vector<float>> analog(12);
    std::vector<std::vector<uint8_t>> digital(22);
    // Slot k is taken as sample k, which holds as long as these 1001 samples have not wrapped the
    // ring. A larger number would need the search for the oldest slot used in the test above.
    for (uint32_t k = 0; k < n; ++k) {
        for (int i = 0; i < 12; ++i) analog[i].push_back(kxtest::AnalogArray(live, i)[k]);
        for (int j = 0; j < 22; ++j) digital[j].push_back(kxtest::DigitalArray(live, j)[k]);
    }
    const std::string path = dir_.File("wide.csv");
    ASSERT_EQ(KurvexExportTrendByType(path.c_str(), "%QV72 Logger%\n"), 0);
    ASSERT_EQ(KurvexImport(path.c_str()), 0);
    const TrendBlock* b = LiveBlock();
    ASSERT_EQ(b->SampleCount, n);
    int wrong = 0;
    for (uint32_t k = 0; k < n; ++k) {
        for (int i = 0; i < 12; ++i)
            if (kxtest::AnalogArray(b, i)[k] != analog[i][k] && ++wrong <= 5)
                ADD_FAILURE() << "analog " << i << " row " << k << ": " << kxtest::AnalogArray(b, i)[k];
        for (int j = 0; j < 22; ++j)
            if (kxtest::DigitalArray(b, j)[k] != digital[j][k] && ++wrong <= 5)
                ADD_FAILURE() << "digital " << j << " row " << k;
    }
    EXPECT_EQ(wrong, 0);
}

// The imported block's arrays are laid out for three slots. A copy has to keep that layout, or its
// channels and times would be looked for in the wrong places.
TEST_F(TrendImport, CopyOfAnImportedBlockHoldsItsRows) {
    Record();
    ASSERT_EQ(Import(kxtest::SmallTrend()), 0);
    const TrendBlock* b = LiveBlock();
    const uint32_t copy = ZelvoCopy(b->Heap);
    ASSERT_NE(copy, 0u);
    const TrendBlock* c = ZelvoLock(copy);
    EXPECT_EQ(c->Capacity, 3);
    EXPECT_EQ(kxtest::AnalogArray(c, 0)[2], 3.25f);
    EXPECT_EQ(kxtest::AnalogArray(c, 1)[0], -2.25f);
    EXPECT_EQ(kxtest::DigitalArray(c, 1)[1], 1);
    EXPECT_EQ(kxtest::TimeArray(c)[2], 2u);
    // The copy is a block of its own and has to be released by its owner; the live block is not
    // affected.
    ZelvoDestroy(copy);
}

// Positive results name the cause of a file error, apart from the negative codes for bad content:
// 2 for a missing file and 3 for a missing folder, the numbers of fileNotFound and badPath in
// CFileException. None of them may touch the recording.
TEST_F(TrendImport, FileCauses) {
    Record();
    const LiveRecording before = LiveRecording::Capture();
    EXPECT_EQ(KurvexImport(dir_.File("missing.csv").c_str()), 2);
    EXPECT_EQ(KurvexImport(dir_.File("no folder\\trend.csv").c_str()), 3);
    EXPECT_GT(KurvexImport(nullptr), 0);
    EXPECT_TRUE(LiveRecording::Capture() == before);
}

// A read error after the file was opened comes back as its cause: here the
// "file" is a pipe whose writer goes away in the middle of the configuration.
TEST_F(TrendImport, ReadErrorIsReturnedAsItsCause) {
    Record();
    const LiveRecording before = LiveRecording::Capture();
    const char* name = "\\\\.\\pipe\\kurvex_import_test";
    // Created before the import starts, since the import could not open a name that does not exist
    // yet. It is outbound: this side writes and the import reads.
    HANDLE pipe = CreateNamedPipeA(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // Needs a thread of its own, because ConnectNamedPipe waits for the import to open the pipe,
    // and the import then waits for data.
    std::thread writer([pipe] {
        ConnectNamedPipe(pipe, nullptr);
        const char part[] = "%QV72 Logger%\r\n\r\n%BeginConfig%\r\n";
        DWORD done = 0;
        // The length leaves out the terminating zero, so the import sees nothing but complete
        // lines up to the start of the configuration.
        WriteFile(pipe, part, sizeof part - 1, &done, nullptr);
        // Waits until the import has read everything, so the break falls after these lines and not
        // before them.
        FlushFileBuffers(pipe);
        CloseHandle(pipe);
    });
    const int result = KurvexImport(name);
    // Joined before the checks, because destroying a thread that can still be joined ends the
    // program.
    writer.join();
    EXPECT_EQ(result, 1);  // genericException: the broken pipe
    EXPECT_TRUE(LiveRecording::Capture() == before);
}

// An imported trend is closed to new samples: KurvexCycle returns 0 and changes nothing in the
// block, until a reset or a new create starts a live recording again.
TEST_F(TrendImport, NoHostSamplesIntoAnImportedTrend) {
    Record();
    ASSERT_EQ(Import(kxtest::SmallTrend()), 0);
    // Even with the wall-clock lock far behind the clock.
    KurvexConfig(-1, 0, 1);
    KxTestSetClock(1, kNow + 100000, 0);
    // Taken after the time mode and clock have been changed, so that any difference later on comes
    // from the cycles.
    const LiveRecording imported = LiveRecording::Capture();
    digital_[0] = 1;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(KurvexCycle(analog_, digital_), 0);
    EXPECT_TRUE(LiveRecording::Capture() == imported);
    short seen[22] = {};
    KurvexGetDigital(seen);  // the host's values still reach the store
    EXPECT_EQ(seen[0], 1);

    // A reset records again.
    KurvexHardReset();
    KurvexCycle(analog_, digital_);
    // One sample, not four: the reset has emptied the trend before recording resumes.
    EXPECT_EQ(LiveBlock()->SampleCount, 1u);

    // So does a new create after another import.
    ASSERT_EQ(Import(kxtest::SmallTrend()), 0);
    KurvexCreate(100, 2, 2);
    KurvexConfig(-1, 0, 0);
    KurvexCycle(analog_, digital_);
    EXPECT_EQ(LiveBlock()->SampleCount, 1u);
    EXPECT_EQ(LiveBlock()->DataSource, 0);  // live data again, placed by index
}

// -2 still means that a trend was loaded, so it is closed to host samples just as one with a
// correct checksum.
TEST_F(TrendImport, ChecksumMismatchIsShownAndNotSampled) {
    Record();
    const TrendText header = BinaryHeader("Config;100;7200;2;2;0;1;-1;0", "Status;1;720.000;0;0;0");
    const uint32_t wrong = 0;
    ASSERT_EQ(Import(BinaryTrend(header, {{0, {1, 2}, {1}}}, &wrong), "trend.bin"), -2);
    const LiveRecording imported = LiveRecording::Capture();
    KurvexCycle(analog_, digital_);
    EXPECT_TRUE(LiveRecording::Capture() == imported);
}

// While an import waits in a message box (here the full block table's), the
// host's timer may call other exports: they leave both blocks alone.
struct Reentry {
    // Results in the order of the calls in Answer; the test compares them with its list position
    // by position.
    std::vector<int> results;
    // The live recording as it stood while the import was still waiting.
    LiveRecording during;
    float analog[12] = {};
    short digital[22] = {};
    // Called in place of a message box, on behalf of the import that wants to show it. ctx is the
    // Reentry object given at registration.
    static int __stdcall Answer(void* ctx, HWND, const char*, const char*, UINT) {
        auto* self = static_cast<Reentry*>(ctx);
        // The elements of a braced list are evaluated from left to right, so the exports run in
        // exactly this order.
        self->results = {KurvexCycle(self->analog, self->digital),
                         KurvexCreate(100, 4, 4),
                         KurvexChangeCycle(1000),
                         KurvexConfig(0, 1, 1),
                         KurvexConfigAnalog(0, 0, "x", 0, 0, 1),
                         KurvexConfigDigital(0, 0, "x", 0),
                         KurvexHardReset(),
                         KurvexReset(),
                         KurvexImport("unused.csv")};
        // Captured after all the calls, so a change made by any one of them would be seen.
        self->during = LiveRecording::Capture();
        return IDOK;
    }
};

// The import is brought to a halt inside a message box, and from there the host's calls are made.
// They must be turned away without effect, the import itself must fail cleanly, and afterwards
// everything has to work as before.
TEST_F(TrendImport, ExportsWaitWhileAnImportRuns) {
    Record();
    const int32_t instances = KurvexGetInstance();
    // Fill the block table so that the import's new block cannot be made.
    std::vector<uint32_t> filler;
    {
        // Limited to this block, so that its own answer is gone before the test installs another
        // one below.
        kxtest::MessageBoxSeam seam;  // answers the full table's message
        // Creates small blocks until the table has no room and 0 comes back. The handles are kept,
        // because the table has to stay full during the import and be emptied after it.
        for (uint32_t h; (h = ZelvoCreate(nullptr, 0, 100, 10, 1, 1, 0)) != 0;) filler.push_back(h);
    }
    const LiveRecording before = LiveRecording::Capture();

    Reentry reentry;
    // Registered after the table has been filled, so Answer is reached through the import's
    // message and not through the filling.
    KxTestSetMessageBoxAnswer(&Reentry::Answer, &reentry);
    const std::string path = dir_.File("trend.csv");
    kxtest::WriteFileBytes(path, kxtest::SmallTrend().Join());
    EXPECT_EQ(KurvexImport(path.c_str()), -1);
    // Removed at once, as it points to a local object and no later message may reach it.
    KxTestSetMessageBoxAnswer(nullptr, nullptr);

    EXPECT_TRUE(reentry.during == before);
    // KurvexCreate answers with the unchanged instance number and the nested KurvexImport with -1;
    // the other calls return 0.
    const std::vector<int> refused = {0, instances, 0, 0, 0, 0, 0, 0, -1};
    EXPECT_EQ(reentry.results, refused);
    EXPECT_TRUE(LiveRecording::Capture() == before);
    EXPECT_EQ(KurvexGetInstance(), instances);
    for (uint32_t h : filler) ZelvoDestroy(h);

    // The import is over: the exports work again.
    const uint32_t samples = LiveBlock()->SampleCount;
    // Shows that the block on exports was lifted although the import failed; if it stayed, the
    // host could record nothing more.
    KurvexCycle(analog_, digital_);
    EXPECT_EQ(LiveBlock()->SampleCount, samples + 1);
}

}  // namespace
