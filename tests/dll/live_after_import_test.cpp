// Back to the live recording after an import: a reset gives the defaults with
// the host's channel counts and period, a new create the live recording's own
// settings from before the import; the file's settings stay with the file.
#include <gtest/gtest.h>
#include <stdio.h>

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

constexpr uint32_t kNow = 1700000000u;
constexpr int kHostPeriod = 50, kHostAnalog = 3, kHostDigital = 4;

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Own trend file: 2 analog and 1 digital channel, cycle 1000 ms, ring of 10.
std::string OwnTrendFile() {
    kxtest::TrendText t = kxtest::SmallTrend();
    t.Line("Config") = "Config;1000;10;2;1;0;1;-1;0";
    t.Remove("Digital.2");
    t.Line(";\"Temp\"") = ";\"Temp\";\"Flow\";\"Pump\"";
    t.Line("00:00:00") = "00:00:00;1,5;-2,250;1";
    t.Line("00:00:01") = "00:00:01;2,0;0,0;0";
    t.Line("00:00:02") = "00:00:02;3,25;1,0;1";
    return t.Join();
}

// Numeric controller log: 120 lines half a second apart (4 analog, 2 digital channels).
std::string NumericLogFile() {
    std::vector<std::string> lines;
    for (int k = 1; k <= 120; ++k) {
        char line[80];
        snprintf(line, sizeof line, "%d.%03d;%d;%d.5;%d;%d;%d;%d", k * 500 / 1000, k * 500 % 1000, -k, k, 2 * k,
                 k % 7, k % 2, 1 - k % 2);
        lines.push_back(line);
    }
    return JoinLines(lines);
}

// Dated controller log: 12 rows two seconds apart (2 analog, 1 digital channel).
std::string DatedLogFile() {
    std::vector<std::string> lines{"SerialNumber;4711", "FileDate;24.12.2010", "Date;Time;T1;T2;Y"};
    for (int k = 0; k < 12; ++k) {
        char line[80];
        snprintf(line, sizeof line, "24/12/2010;12:30:%02d;%d,5;21,0;%d", 2 * k, k, k % 2);
        lines.push_back(line);
    }
    return JoinLines(lines);
}

struct ImportCase {
    const char* name;
    std::function<std::string()> bytes;
    const char* fileName;
    int32_t analog, digital;
    int32_t cycle;
};

const ImportCase kImports[] = {
    {"own trend file", OwnTrendFile, "trend.csv", 2, 1, 1000},
    {"numeric log", NumericLogFile, "numeric.log", 4, 2, 500},
    {"dated log", DatedLogFile, "dated.log", 2, 1, 2000},
};

class LiveAfterImport : public kxtest::LibraryTest {
protected:
    LiveAfterImport() : LibraryTest(kNow) {}

    // The host's recording: its own names, colours, ranges and a cycle of 200 ms.
    void RecordLive() {
        ASSERT_GT(KurvexCreate(kHostPeriod, kHostAnalog, kHostDigital), 0);
        KurvexConfigAnalog(1, 1, "Pressure", 0x00FF00, -1.0f, 9.0f);
        KurvexConfigDigital(2, 1, "Door", 0x0000FF);
        KurvexChangeCycle(200);
        KurvexConfig(-1, 0, 0);
        Feed(8);
        profile_ = kxtest::ReadFileBytes(dir_.File("Kurvex.INI"));
        ASSERT_FALSE(profile_.empty());
    }

    void Import(const ImportCase& c) {
        const std::string path = dir_.File(c.fileName);
        kxtest::WriteFileBytes(path, c.bytes());
        kxtest::MessageBoxSeam seam;  // answers any box of the readers
        ASSERT_EQ(KurvexImport(path.c_str()), 0);
        // The imported trend carries the file's settings.
        ASSERT_EQ(KurvexGetChannelsAnalog(), c.analog);
        ASSERT_EQ(KurvexGetChannelsDigital(), c.digital);
        ASSERT_EQ(KurvexGetCycle(), c.cycle);
        ASSERT_NE(KurvexGetCycleTime(), 7200);
        ASSERT_NE(LiveBlock()->DataSource, 0);
    }

    // n host cycles with a value of its own in every host channel; answers the samples taken.
    uint32_t Feed(int n) {
        const TrendBlock* b = LiveBlock();
        const uint32_t before = b ? b->SampleCount : 0;
        for (int k = 0; k < n; ++k) {
            ++fed_;
            for (int i = 0; i < kHostAnalog; ++i) analog_[i] = 10.0f * i + fed_;
            for (int j = 0; j < kHostDigital; ++j) digital_[j] = static_cast<short>((j + fed_) % 2);
            KurvexCycle(analog_, digital_);
        }
        return LiveBlock()->SampleCount - before;
    }

    // The newest sample holds the last values of every host channel.
    void ExpectEveryHostChannelRecorded() {
        const TrendBlock* b = LiveBlock();
        ASSERT_GT(b->SampleCount, 0u);
        const uint32_t slot = (b->WriteIndex + b->Capacity - 1) % b->Capacity;
        for (int i = 0; i < kHostAnalog; ++i) EXPECT_EQ(AnalogArray(b, i)[slot], analog_[i]) << "analog " << i;
        for (int j = 0; j < kHostDigital; ++j) EXPECT_EQ(DigitalArray(b, j)[slot], digital_[j]) << "digital " << j;
    }

    void ExpectProfileUnchanged() { EXPECT_EQ(kxtest::ReadFileBytes(dir_.File("Kurvex.INI")), profile_); }

    // The defaults of a reset, with the host's counts and period.
    void ExpectResetDefaults() {
        EXPECT_EQ(KurvexGetCycle(), 100);
        EXPECT_EQ(KurvexGetSamples(), 7199);
        EXPECT_EQ(KurvexGetCycleTime(), 7200);
        EXPECT_EQ(KurvexGetChannelsAnalog(), kHostAnalog);
        EXPECT_EQ(KurvexGetChannelsDigital(), kHostDigital);
        EXPECT_EQ(KurvexGetAbsTime(), 0);
        EXPECT_STREQ(KurvexGetAnalogName(1), "Analog 2");
        EXPECT_EQ(KurvexGetAnalogMax(1), 100.0f);
        EXPECT_STREQ(KurvexGetDigitalName(2), "Digital 3");
        EXPECT_EQ(LiveBlock()->DataSource, 0);
        EXPECT_EQ(LiveBlock()->RingMode, 1);
        EXPECT_EQ(Feed(8), 4u);  // 50 ms against 100 ms: every second call
        ExpectEveryHostChannelRecorded();
        ExpectProfileUnchanged();
    }

    // The live recording's settings from before the import, with what KurvexCreate sets.
    void ExpectLiveSettings(int analog, int digital) {
        EXPECT_EQ(KurvexGetCycle(), 200);
        EXPECT_EQ(KurvexGetSamples(), 7199);
        EXPECT_EQ(KurvexGetCycleTime(), 7200);
        EXPECT_EQ(KurvexGetChannelsAnalog(), analog);
        EXPECT_EQ(KurvexGetChannelsDigital(), digital);
        EXPECT_EQ(KurvexGetAbsTime(), 1);
        EXPECT_STREQ(KurvexGetAnalogName(1), "Pressure");
        EXPECT_EQ(KurvexGetAnalogColor(1), static_cast<uint32_t>(RGB(0, 0xFF, 0)));
        EXPECT_EQ(KurvexGetAnalogMin(1), -1.0f);
        EXPECT_EQ(KurvexGetAnalogMax(1), 9.0f);
        EXPECT_STREQ(KurvexGetDigitalName(2), "Door");
        EXPECT_EQ(KurvexGetDigitalColor(2), static_cast<uint32_t>(RGB(0, 0, 0xFF)));
        EXPECT_EQ(LiveBlock()->DataSource, 0);
        EXPECT_EQ(LiveBlock()->SampleCount, 0u);
        KurvexConfig(-1, 0, 0);  // relative time: no wall-clock lock for the count below
        EXPECT_EQ(Feed(16), 4u);  // 50 ms against 200 ms: every fourth call
        ExpectEveryHostChannelRecorded();
        ExpectProfileUnchanged();
    }

    float analog_[12] = {};
    short digital_[22] = {};
    int fed_ = 0;
    std::string profile_;
};

TEST_F(LiveAfterImport, HardResetGivesTheDefaultsWithTheHostsChannels) {
    for (const ImportCase& c : kImports) {
        SCOPED_TRACE(c.name);
        RecordLive();
        Import(c);
        EXPECT_EQ(KurvexHardReset(), 0);  // no trend window
        ExpectResetDefaults();
        // A second reset keeps them.
        KurvexHardReset();
        ExpectResetDefaults();
    }
}

TEST_F(LiveAfterImport, ResetAnsweredYesInTheTrendWindowGivesTheDefaults) {
    kxtest::CountingWindow host;
    for (const ImportCase& c : kImports) {
        SCOPED_TRACE(c.name);
        RecordLive();
        ASSERT_EQ(KurvexCreateWindow(host.Handle()), 0);
        Import(c);
        kxtest::MessageBoxSeam seam;
        seam.QueueAnswer(IDYES);
        EXPECT_EQ(KurvexReset(), 1);
        EXPECT_EQ(seam.Calls().size(), 1u);
        ExpectResetDefaults();
    }
}

TEST_F(LiveAfterImport, CreateRestoresTheLiveRecordingsSettings) {
    for (const ImportCase& c : kImports) {
        SCOPED_TRACE(c.name);
        RecordLive();
        Import(c);
        ASSERT_GT(KurvexCreate(kHostPeriod, kHostAnalog, kHostDigital), 1);
        ExpectLiveSettings(kHostAnalog, kHostDigital);
        KurvexHardReset();
    }
}

TEST_F(LiveAfterImport, CreateAfterAnImportAppliesItsOwnCounts) {
    RecordLive();
    Import(kImports[0]);
    KurvexCreate(kHostPeriod, 5, 6);
    ExpectLiveSettings(5, 6);
}

TEST_F(LiveAfterImport, FileAfterFileStillReturnsToTheLiveRecording) {
    RecordLive();
    Import(kImports[1]);
    Import(kImports[2]);
    KurvexCreate(kHostPeriod, kHostAnalog, kHostDigital);
    ExpectLiveSettings(kHostAnalog, kHostDigital);
    // And a later import and reset start from these settings again.
    Import(kImports[0]);
    KurvexHardReset();
    ExpectResetDefaults();
}

}  // namespace
